/*
 * The widget side of the number box. NValEditModel keeps the value and the formatting rules and
 * builds the text. Each setter hands its rule to the model and then calls Show, which writes the
 * model's text into the box. Keys, clipboard commands and mouse clicks are redirected so that
 * every change passes through the model. The textChanged handler tells the box's own writes
 * (assigning_) from outside text, which it parses back into a number.
 */
#include "foundation/gui/NValEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>

#include "platform/MessageDlg.h"

TNValEdit::TNValEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Numbers are typed in single-byte characters.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The text colour at construction counts as normal; MinusColor starts equal, so negative
    // numbers look the same until it is set.
    normalColor_ = palette().color(QPalette::Text);
    minusColor_ = normalColor_;
    connect(this, &QLineEdit::textChanged, this, &TNValEdit::OnTextChanged);
    // Shows the model's starting value straight away.
    Show();
}

void TNValEdit::SetValue(double v)
{
    model_.SetValue(v);
    Show();
}

void TNValEdit::ShowValue(double v)
{
    model_.ShowValue(v);
    Show();
}

void TNValEdit::StoreAndShow(double v)
{
    model_.StoreAndShow(v);
    Show();
}

void TNValEdit::SetMaxDigits(int n)
{
    // Every setter rebuilds the text, because a new limit may change the value shown.
    model_.SetMaxDigits(n);
    Show();
}

void TNValEdit::SetFixDecimal(int f)
{
    model_.SetFixDecimal(f);
    Show();
}

void TNValEdit::SetPrmtNegative(bool on)
{
    model_.SetPrmtNegative(on);
    Show();
}

void TNValEdit::SetPutAComma(bool on)
{
    model_.SetPutAComma(on);
    Show();
}

void TNValEdit::SetZeroDisplay(bool on)
{
    model_.SetZeroDisplay(on);
    Show();
}

void TNValEdit::SetLeadingChar(QChar c)
{
    model_.SetLeadingChar(c);
    Show();
}

void TNValEdit::SetMinusColor(const QColor& c)
{
    minusColor_ = c;
    UpdateColour();
}

void TNValEdit::UpdateColour()
{
    const QColor wanted = model_.ShowsNegative() ? minusColor_ : normalColor_;
    // The palette is only replaced when the colour actually differs, not on every rebuild.
    if (palette().color(QPalette::Text) != wanted) {
        QPalette p = palette();
        p.setColor(QPalette::Text, wanted);
        setPalette(p);
    }
}

void TNValEdit::Show()
{
    // The flag tells OnTextChanged that this text came from the model; Change still fires for it.
    assigning_ = true;
    setText(model_.Text());
    assigning_ = false;
    // Caret at the end with nothing selected, as calculator-style entry needs.
    end(false);
    UpdateColour();
}

void TNValEdit::OnTextChanged(const QString& text)
{
    // Outside text is parsed. If the model would show it differently (for example "abc", which
    // becomes 0), Show rewrites the box. That nested change has already fired Change, so the
    // return avoids a second one.
    if (!assigning_ && text != model_.Text()) {
        // Text from outside (setText, redo, a drop): it stands for a number.
        model_.SetValue(model_.TextToValue(text));
        if (model_.Text() != text) {
            Show();  // the box's own text fires Change
            return;
        }
        UpdateColour();
    }
    setModified(true);
    emit Change();
}

void TNValEdit::PasteValue()
{
    if (isReadOnly())
        return;
    SetValue(model_.TextToValue(QGuiApplication::clipboard()->text()));
}

void TNValEdit::CutValue()
{
    if (isReadOnly())
        return;
    copy();
    SetValue(0);
}

void TNValEdit::ClearValue()
{
    if (isReadOnly())
        return;
    SetValue(0);
}

void TNValEdit::UndoValue()
{
    if (isReadOnly())
        return;
    // QLineEdit's undo restores an earlier text. The guard keeps the handler from parsing it
    // midway; the restored text is then parsed and rebuilt through SetValue.
    assigning_ = true;
    undo();
    assigning_ = false;
    SetValue(model_.TextToValue(text()));
}

void TNValEdit::keyPressEvent(QKeyEvent* e)
{
    const bool readOnly = isReadOnly();
    // Copy goes to QLineEdit even when read-only. Paste, cut and undo go to the value commands, so
    // the text never changes outside the model.
    if (e->matches(QKeySequence::Copy)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        PasteValue();
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        CutValue();
        return;
    }
    if (e->matches(QKeySequence::Undo)) {
        UndoValue();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Backspace:
        if (!readOnly) {
            // The model is told whether a selection exists, and the text is then rebuilt.
            model_.KeyBackspace(hasSelectedText());
            Show();
        }
        return;
    case Qt::Key_Left: return;  // the caret stays at the end
    // Without EnterNext, Enter falls through to QLineEdit's own handling.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (enterNext_) {
            focusNextChild();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (!readOnly) {
            // In a read-only box Escape is left to QLineEdit.
            SetValue(focusValue_);
            return;
        }
        break;
    case Qt::Key_Home: selectAll(); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (arrowNext_) {
            if (e->key() == Qt::Key_Up)
                focusPreviousChild();
            else
                focusNextChild();
            return;
        }
        break;
    case Qt::Key_Delete:
        // With nothing selected, Delete does nothing unless DelAllClear is on; both acting cases
        // use the same model call.
        if (readOnly || (!hasSelectedText() && !delAllClear_))
            return;
        model_.KeyDelete(true, true);
        Show();
        return;
    default: break;
    }

    const QString typed = e->text();
    // Control, Alt and Meta combinations are not typed as characters; they reach QLineEdit's
    // shortcuts.
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && typed[0].isPrint() && !command) {
        if (readOnly)
            return;
        bool selected = hasSelectedText();
        // Only the first character sees the selection, so typing over a selection replaces it once
        // and the rest are entered after it. Each refused character beeps.
        for (QChar c : typed) {
            if (!model_.KeyChar(c, selected))
                MessageBeep();
            selected = false;
        }
        Show();
        return;
    }
    // Keys not handled above (Tab, Right, End and the like) keep QLineEdit's behaviour.
    QLineEdit::keyPressEvent(e);
}

void TNValEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Focus from the keyboard selects everything, so the first key replaces the value; after a
    // mouse click the release decides.
    focusValue_ = model_.Value();
    if (e->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TNValEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Leaving tidies the text: "12." becomes "12", fixed decimals are padded.
    if (e->reason() != Qt::PopupFocusReason)
        SetValue(model_.Value());
}

void TNValEdit::mousePressEvent(QMouseEvent* e)
{
    // Recorded before QLineEdit's press handling changes the selection.
    wholeSelectedAtPress_ = hasSelectedText() && selectedText() == text();
    QLineEdit::mousePressEvent(e);
}

void TNValEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    // A double click's release keeps QLineEdit's word selection.
    if (doubleClicked_) {
        doubleClicked_ = false;
        return;
    }
    // A click on a fully selected box keeps it selected; any other click puts the caret at the
    // end, never inside the number.
    if (wholeSelectedAtPress_)
        selectAll();
    else
        end(false);
}

void TNValEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    doubleClicked_ = true;
    QLineEdit::mouseDoubleClickEvent(e);
}

void TNValEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The usual edit menu (with Qt's own translated captions), but its
    // commands change the value, not the text.
    QMenu* menu = new QMenu(this);
    // Each menu deletes itself once closed, so opening menus does not pile them up.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    // Captions go through QLineEdit::tr to pick up Qt's translations. The shortcut text follows a
    // tab, and UnknownKey gives an empty shortcut, so Delete shows none.
    const auto add = [menu](const char* name, const char* caption, QKeySequence::StandardKey key, bool enabled) {
        QString text = QLineEdit::tr(caption);
        const QString keys = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!keys.isEmpty())
            text += u'\t' + keys;
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setEnabled(enabled);
        return a;
    };
    connect(add("edit-undo", "&Undo", QKeySequence::Undo, editable && isUndoAvailable()), &QAction::triggered, this,
            &TNValEdit::UndoValue);
    menu->addSeparator();
    connect(add("edit-cut", "Cu&t", QKeySequence::Cut, editable && selected), &QAction::triggered, this,
            &TNValEdit::CutValue);
    // Copy stays available in a read-only box; it copies only the selected text.
    connect(add("edit-copy", "&Copy", QKeySequence::Copy, selected), &QAction::triggered, this, &QLineEdit::copy);
    connect(
        add("edit-paste", "&Paste", QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty()),
        &QAction::triggered, this, &TNValEdit::PasteValue);
    connect(add("edit-delete", "Delete", QKeySequence::UnknownKey, editable && selected), &QAction::triggered, this,
            &TNValEdit::ClearValue);
    menu->addSeparator();
    connect(add("select-all", "Select All", QKeySequence::SelectAll, !text().isEmpty()), &QAction::triggered, this,
            &QLineEdit::selectAll);
    // popup does not block, so the handler returns while the menu stays open.
    menu->popup(e->globalPos());
}
