#include "platform/gui/OpenEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

namespace {

// The gate on the application: it sees each event before its receiver does.
class CommandGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut:
            // A button's accelerator clicks it without taking the focus; an
            // action's shortcut acts in the active window.
            return !EndEdits(receiver->isWidgetType() ? static_cast<QWidget*>(receiver)->window()
                                                      : QApplication::activeWindow());
        case QEvent::MouseButtonPress:
            // The menu bar takes no focus: an item chosen from it would
            // read the window with the edit still open.
            if (auto* bar = qobject_cast<QMenuBar*>(receiver))
                return !EndEdits(bar->window());
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            if (auto* button = qobject_cast<QAbstractButton*>(receiver); button && Clicks(button, event)) {
                if (EndEdits(button->window()))
                    break;
                button->setDown(false);
                return true;
            }
            break;
        case QEvent::Close:
            // The close box; the program's own closing has decided already.
            if (event->spontaneous() && receiver->isWidgetType() && !EndEdits(static_cast<QWidget*>(receiver))) {
                event->ignore();
                return true;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    // The release that makes the pressed button click.
    static bool Clicks(const QAbstractButton* button, QEvent* event)
    {
        if (!button->isDown())
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const auto* key = static_cast<QKeyEvent*>(event);
        return !key->isAutoRepeat() && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select);
    }
};

void InstallGate()
{
    static QPointer<CommandGate> gate;
    if (gate || !qApp)
        return;
    gate = new CommandGate(qApp);
    qApp->installEventFilter(gate);
}

}  // namespace

TOpenEdit::TOpenEdit(QObject* owner, QWidget* control, std::function<bool()> end)
    : QObject(owner), control_(control), end_(std::move(end))
{
    InstallGate();
}

bool EndEdits(QWidget* window)
{
    if (!window)
        return true;
    for (TOpenEdit* edit : window->findChildren<TOpenEdit*>())
        if (edit->Control()->window() == window && !edit->End())
            return false;
    return true;
}
