#include "design/gui/StepWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <memory>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/GridAccess.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/FitCaptions.h"
#include "platform/gui/OpenEdit.h"
#include "platform/gui/PhraseLabel.h"
#include "platform/gui/VaSpread.h"
#include "platform/gui/WholeGrids.h"

using namespace Qt::StringLiterals;

StepWindow::StepWindow(QWidget* owner) : QDialog(owner)
{
    // Fixed in size, without minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

QString StepWindow::StepCaption(const QString& title, const QString& suffix)
{
    const QString name = Gozai ? Gozai->Data.MixtureName.Str() : QString();
    return title + name + suffix;
}

bool StepWindow::Compute(const std::function<void()>& computation)
{
    // A value told of and not yet mended is not told again when the next
    // handler of the same key or command meets it.
    const QString told = failure_;
    failure_.clear();
    // What a failed computation had stored so far is taken back: the record
    // keeps the figures of the last computation that went through, never
    // half of them (a blend emptied before its sum failed, a table stored
    // without the total it could not make).
    std::unique_ptr<GozaiRecord> before;
    if (Gozai)
        before = std::make_unique<GozaiRecord>(Gozai->Data);
    try {
        computation();
        return true;
    } catch (const AppError& e) {
        if (before && Gozai)
            Gozai->Data = *before;
        failure_ = e.Message();
        if (failure_ != told)
            ShowWarning(failure_);
        return false;
    }
}

bool StepWindow::ComputePart(const std::function<void()>& computation)
{
    const QString standing = failure_;
    const bool computed = Compute(computation);
    if (computed)
        failure_ = standing;
    return computed;
}

QString StepWindow::ComputationBlockedText() const
{
    if (failure_.isEmpty())
        return QString();
    return u"計算できない値があるため、「次へ＞」には進めません。\r"_s + failure_;
}

void StepWindow::NextClick()
{
    // Half-made figures are not stored, nor the file saved over.
    if (!failure_.isEmpty()) {
        ShowWarning(ComputationBlockedText());
        return;
    }
    const bool stored = ReportErrors([this] {
        StoreStep();
        Gozai->SaveAgain();
    });
    if (stored)
        done(StepNext);
}

namespace {

const QString kCloseQuestion = u"入力した値は保存されません。\r閉じますか？"_s;
const QString kBackQuestion = u"入力した値は保存されません。\r前の手順に戻りますか？"_s;

}  // namespace

void StepWindow::BackClick()
{
    if (MayLeave(StepBack, kBackQuestion))
        done(StepBack);
}

void StepWindow::CloseClick()
{
    if (MayLeave(StepClose, kCloseQuestion))
        done(StepClose);
}

void StepWindow::reject()
{
    if (MayLeave(StepClose, kCloseQuestion))
        done(StepClose);
}

bool StepWindow::Entered() const
{
    return enteredAsOpened_ || HeldValues() != held_;
}

bool StepWindow::MayLeave(int answer, const QString& question)
{
    if (!Entered() || KeepsEnteredOn(answer))
        return true;
    return AskBeforeErasing(question);
}

void StepWindow::done(int result)
{
    const bool givesBack = result != StepNext && found_ && Gozai;
    leftUnmade_ = givesBack && KeepsEnteredOn(result) && Entered();
    const std::unique_ptr<GozaiRecord> found = std::move(found_);
    enteredAsOpened_ = false;
    // Hidden first: an entry that ends as the window goes (a box losing the
    // focus) computes into the record before it is given back.
    QDialog::done(result);
    if (givesBack && !leftUnmade_) {
        // Fields kept however the window is left go into the record given
        // back before it replaces the one left.
        KeepOnLeaving(Gozai->Data, *found);
        Gozai->Data = *found;
    }
}

void StepWindow::setVisible(bool visible)
{
    // The show (FormShow) has run when the window comes back from here.
    const bool showing = visible && !isVisible();
    QDialog::setVisible(visible);
    if (showing)
        held_ = HeldValues();
}

void StepWindow::TakeHeldValues()
{
    held_ = HeldValues();
    if (found_ && Gozai)
        *found_ = Gozai->Data;
}

void StepWindow::KeptOnClose(QWidget* control)
{
    control->setProperty("keptOnClose", true);
}

QString StepWindow::HeldValues() const
{
    const auto own = [this](const QWidget* w) { return w->window() == this && !w->property("keptOnClose").toBool(); };
    QStringList parts;
    for (const QLineEdit* e : findChildren<QLineEdit*>()) {
        // A cell editor is read through its grid.
        bool inGrid = false;
        for (const QWidget* p = e->parentWidget(); p && p != this && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<const QAbstractItemView*>(p) != nullptr;
        if (own(e) && !inGrid)
            parts << e->text();
    }
    for (const QComboBox* box : findChildren<QComboBox*>())
        if (own(box) && !box->isEditable())
            parts << box->currentText();
    for (const QAbstractButton* b : findChildren<QAbstractButton*>())
        if (own(b) && b->isCheckable())
            parts << (b->isChecked() ? u"1"_s : u"0"_s);
    for (const QTableWidget* grid : findChildren<QTableWidget*>()) {
        if (!own(grid))
            continue;
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < grid->columnCount(); ++col) {
                const QTableWidgetItem* cell = grid->item(row, col);
                parts << (cell ? cell->text() + QString::number(int(cell->checkState())) : QString());
            }
    }
    return parts.join(QChar(0x1f));
}

void StepWindow::keyPressEvent(QKeyEvent* event)
{
    // A cell editor or a box that uses Escape has taken it before it comes
    // here; what is left would close the window.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StepWindow::WatchDataGrid(QWidget* grid)
{
    ImeOffOnEnter(grid, this);
}

QMenu* StepWindow::AddBlockMenu(TvaSpread* grid, const QString& pasteText)
{
    auto* menu = new QMenu(grid);
    menu->addAction(QString::fromUtf8("切り取り(&T)"), grid, &TvaSpread::CutBlock);
    menu->addAction(QString::fromUtf8("コピー(&C)"), grid, &TvaSpread::CopyBlock);
    menu->addAction(pasteText, grid, &TvaSpread::PasteBlock);
    grid->SetPopupMenu(menu);
    return menu;
}

void StepWindow::ShowNextState(QPushButton* next, QLabel* total, const QString& totalText, bool totalMakesHundred,
                               QLabel* reason, const QString& reasonText)
{
    const QString black = QStringLiteral("color: black;"), red = QStringLiteral("color: #c00000;");
    next->setEnabled(reasonText.isEmpty());
    next->setToolTip(reasonText);
    total->setText(totalText);
    total->setStyleSheet(totalMakesHundred ? black : red);
    reason->setText(reasonText);
    reason->setStyleSheet(reasonText.isEmpty() ? black : red);
}

void StepWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // Filled and fitted anew as laid out, not as the last visit left it.
        UnfitFromScreen(this);
        setFixedSize(size());
        CentreOnScreen(this);
        // Its notes and reasons keep their words whole.
        for (QLabel* label : findChildren<QLabel*>())
            if (label->wordWrap())
                WrapBetweenPhrases(label);
        // What the show writes is given back when the step is left
        // without "次へ＞".
        enteredAsOpened_ = false;
        leftUnmade_ = false;
        if (Gozai)
            found_ = std::make_unique<GozaiRecord>(Gozai->Data);
        Compute([this] { FormShow(); });
        if (auto* next = findChild<QPushButton*>(u"BitBtn3"_s, Qt::FindDirectChildrenOnly); next && !nextWatched_) {
            next->installEventFilter(this);
            nextWatched_ = true;
        }
        // Its grids show every cell and its captions take the room the
        // desktop's font needs, once their texts are set; a window larger
        // than the screen then keeps its title bar and step buttons on it and scrolls the rest. A window
        // grown or fitted is centred again.
        const bool gridsGrown = ShowWholeGrids(this, ScreenRoomFor(this));
        const bool grown = FitCaptions(this) || gridsGrown;
        if (FitToScreen(this, StepButtons(), LeastSize()) || grown)
            CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

bool StepWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A grey button takes no click: the value it waits for may be the one
    // still in a cell editor (a ratio typed and not entered), which only an
    // entry computes from.
    auto* next = qobject_cast<QPushButton*>(watched);
    if (next && !next->isEnabled() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && next->rect().contains(mouse->position().toPoint()) && EndEdits(this) &&
            next->isEnabled()) {
            next->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QList<QWidget*> StepWindow::StepButtons() const
{
    QList<QWidget*> buttons;
    for (const char* name : {"BitBtn1", "BitBtn3", "BitBtn4"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            buttons << b;
    return buttons;
}

bool StepWindow::event(QEvent* event)
{
    // Every activation lines the window's top edge up with its owner's (the
    // main window); the left edge stays where the window was placed. No
    // part of it goes off the screen for that: its buttons would be out of
    // reach, the window being fixed in size.
    if (event->type() == QEvent::WindowActivate && parentWidget()) {
        QWidget* owner = parentWidget()->window();
        if (owner->isVisible())
            MoveOnScreen(this, QPoint(x(), owner->y()));
    }
    return QDialog::event(event);
}
