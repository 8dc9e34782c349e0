/*
 * Applies entry forms to grids, to batches of grid cells and to line edits. Grids get callbacks
 * that ask formOf for each cell's form and hand the text to EntryRefusal and EntryTaken. A line
 * edit gets a TEntryGuard that filters Enter and focus-out, keeps the last accepted or program-set
 * text in held_ for rollback, and keeps a refusal in pending_ until ShowPending shows it.
 */
#include "foundation/gui/EntryGuard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

#include "platform/MessageDlg.h"
#include "platform/gui/OpenEdit.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"

void AcceptEntries(TvaSpread* grid, std::function<EntryForm(int col, int row)> formOf)
{
    // formOf is copied into the first two lambdas and moved only into the last, so it is still
    // intact when the earlier ones capture it.
    grid->SetTextCells([formOf](int col, int row) { return formOf(col, row) == EntryForm::Text; });
    grid->SetEntryCheck(
        [formOf](int col, int row, const QString& text) { return EntryRefusal(formOf(col, row), text); });
    grid->SetEntryTaken([formOf = std::move(formOf)](int col, int row, const QString& text) {
        return EntryTaken(formOf(col, row), text);
    });
}

void AcceptEntries(TStringGrid* grid, std::function<EntryForm(int col, int row)> formOf)
{
    grid->SetEntryCheck(
        [formOf](int col, int row, const QString& text) { return EntryRefusal(formOf(col, row), text); });
    grid->SetEntryTaken([formOf = std::move(formOf)](int col, int row, const QString& text) {
        return EntryTaken(formOf(col, row), text);
    });
}

bool CheckGridEntries(TStringGrid* grid, EntryForm form, const QList<GridEntry>& entries)
{
    for (const GridEntry& e : entries) {
        if (e.stored == e.held)
            continue;
        const QString why = EntryRefusal(form, e.stored);
        if (why.isEmpty())
            continue;
        // The refused cell becomes current and takes the focus before the modal message, so the
        // user is on it after OK.
        grid->setCurrentCell(e.row, e.col);
        grid->setFocus();
        MessageBeep();
        MessageDlg(e.label + u'\n' + why, MsgType::Warning, mbOK);
        return false;
    }
    return true;
}

void AcceptEntries(QLineEdit* edit, EntryForm form, std::function<void()> entered)
{
    // The guard is parented to the edit and is deleted with it, so no pointer to it needs keeping.
    new TEntryGuard(edit, form, std::move(entered));
}

TEntryGuard::TEntryGuard(QLineEdit* edit, EntryForm form, std::function<void()> entered)
    : QObject(edit), edit_(edit), form_(form), held_(edit->text()), entered_(std::move(entered))
{
    edit->installEventFilter(this);
    new TOpenEdit(this, edit, [this] { return End(); });
    // A text the program sets (an up-down's step included) is what the box holds.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Only a text set by the program (isModified false) replaces held_; typing leaves held_ as
        // the value to roll back to.
        if (!edit_->isModified())
            held_ = text;
    });
}

bool TEntryGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Check()) {
            ShowPending();
            // Returning true consumes the key, so nothing else handles a refused Enter.
            return true;
        }
    } else if (watched == edit_ && event->type() == QEvent::FocusOut) {
        // Another window taking over, or the box's own pop-up menu, ends no edit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const QWidget* popup = QApplication::activePopupWidget();
        const bool ownMenu = reason == Qt::PopupFocusReason && popup && popup->parentWidget() == edit_;
        // The focus is on its way elsewhere (perhaps with a button press):
        // the message waits until it has arrived.
        if (reason != Qt::ActiveWindowFocusReason && !ownMenu && !Leave())
            QMetaObject::invokeMethod(this, &TEntryGuard::ShowPending, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

bool TEntryGuard::Check()
{
    const QString text = edit_->text();
    if (text == held_)
        return true;
    const QString why = EntryRefusal(form_, text);
    if (why.isEmpty()) {
        // The box shows what it keeps of the entry ("+20" as 20).
        held_ = EntryTaken(form_, text);
        if (held_ != text)
            edit_->setText(held_);
        return true;
    }
    pending_ = why;
    edit_->setText(held_);
    return false;
}

bool TEntryGuard::Leave()
{
    // edited is read before Check, because Check may overwrite the text with held_ or with the
    // taken form.
    const bool edited = edit_->text() != held_;
    if (!Check())
        return false;
    if (edited && entered_)
        entered_();
    return true;
}

bool TEntryGuard::End()
{
    // A message still pending from an earlier focus-out refuses the command, even though the text
    // was already rolled back.
    if (pending_.isEmpty() && Leave())
        return true;
    ShowPending();
    return false;
}

void TEntryGuard::ShowPending()
{
    if (pending_.isEmpty())
        return;
    const QString message = pending_;
    // pending_ is cleared before the modal dialog, so a queued or nested ShowPending running
    // during it has nothing to show again.
    pending_.clear();
    MessageBeep();
    MessageDlg(message, MsgType::Warning, mbOK);
    // Back in the box, ready for the number.
    if (edit_->isVisible()) {
        edit_->setFocus();
        edit_->selectAll();
    }
}
