#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>

#include "platform/LineBreak.h"
#include "platform/MessageDlg.h"

namespace {

// Room a window manager's title bar takes beside the title: the window's
// icon, its buttons and margins.
constexpr int kTitleBarExtras = 160;

// A window manager cuts a title wider than its window ("KojiInf…"): the box
// is made wide enough for its whole title as the title bar shows it, in a
// bold face, with the program's name that the window system adds after it.
void RoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QString title = box.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && !title.endsWith(program))
        title += QString::fromUtf8(" — ") + program;
    QFont font = box.font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The box wraps a line wider than about half the screen (at most 500
// pixels, its icon included) at any character, splitting words. Its lines
// are broken here between phrases (BreakBetweenPhrases) within that width,
// so the box has nothing left to wrap.
void BreakLinesBetweenPhrases(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
        return;
    const QScreen* screen = box.screen();
    const int half = screen ? screen->availableGeometry().width() / 2 : 500;
    // Room for the icon and the margins beside the text.
    const int room = qMin(half, 500) - 100;
    const QFontMetrics metrics(label->font());
    const QStringList lines =
        BreakTextBetweenPhrases(label->text(), room, [&](const QString& s) { return metrics.horizontalAdvance(s); });
    label->setText(lines.join(u'\n'));
}

// A key that answers a box is the box's. The box closes on its press (Enter
// or Escape, a button's letter), and its release then goes to the window
// under the box, where it would count as a key of that window's own: an
// Enter released in a grid recomputes the value the box has just told of,
// and the box comes back as long as the user answers with Enter. Each key
// pressed while a box is open and not yet released has its release dropped
// once the box is gone; pressed again, the key is the window's.
class KeysOfTheBox : public QObject {
public:
    static KeysOfTheBox& Instance()
    {
        static KeysOfTheBox* keys = [] {
            auto* k = new KeysOfTheBox(qApp);
            qApp->installEventFilter(k);
            return k;
        }();
        return *keys;
    }
    void Opened() { ++open_; }
    void Closed()
    {
        --open_;
        pending_ += down_;
        down_.clear();
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return QObject::eventFilter(object, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (type == QEvent::KeyRelease && pending_.contains(k)) {
            if (!key->isAutoRepeat())
                pending_.remove(k);
            return true;
        }
        if (type == QEvent::KeyPress && !key->isAutoRepeat())
            pending_.remove(k);
        if (open_ > 0 && !key->isAutoRepeat()) {
            if (type == QEvent::KeyPress)
                down_.insert(k);
            else
                down_.remove(k);
        }
        return QObject::eventFilter(object, event);
    }

private:
    using QObject::QObject;
    int open_ = 0;
    QSet<int> down_;
    QSet<int> pending_;
};

}  // namespace

int ShowMessageBox(const MessageRequest& r)
{
    QMessageBox box(QApplication::activeWindow());
    switch (r.type) {
    case MsgType::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgType::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgType::Information: box.setIcon(QMessageBox::Information); break;
    case MsgType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MsgType::Custom: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setWindowTitle(r.caption.isEmpty() ? QApplication::applicationDisplayName() : r.caption);
    box.setText(r.text);
    BreakLinesBetweenPhrases(box);
    struct B {
        MsgButton flag;
        QMessageBox::StandardButton std;
        const char* text;
        int result;
    };
    const B buttons[] = {
        {mbYes, QMessageBox::Yes, "はい(&Y)", mrYes},
        {mbNo, QMessageBox::No, "いいえ(&N)", mrNo},
        {mbOK, QMessageBox::Ok, "OK", mrOk},
        {mbCancel, QMessageBox::Cancel, "キャンセル", mrCancel},
    };
    QMap<QAbstractButton*, int> results;
    const int enter = DefaultAnswer(r);
    for (const B& b : buttons) {
        if (r.buttons & b.flag) {
            QPushButton* p = box.addButton(b.std);
            p->setText(QString::fromUtf8(b.text));
            results.insert(p, b.result);
            if (b.result == enter)
                box.setDefaultButton(p);
        }
    }
    RoomForTitle(box);
    KeysOfTheBox& keys = KeysOfTheBox::Instance();
    keys.Opened();
    box.exec();
    keys.Closed();
    return results.value(box.clickedButton(), (r.buttons & mbCancel) ? int(mrCancel) : int(mrNo));
}

void InstallWidgetMessageBoxes()
{
    SetMessageHandler(&ShowMessageBox);
    SetBeepHandler([] { QApplication::beep(); });
}
