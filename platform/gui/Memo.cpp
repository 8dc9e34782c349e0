#include "platform/gui/Memo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QToolTip>

#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/gui/ByteLimit.h"

namespace {

// The text as it is stored: every line followed by one line end; a line end
// at the very end starts no further line.
QString StoredForm(QString text)
{
    if (text.isEmpty())
        return text;
    if (!text.endsWith(QChar('\n')))
        text += QChar('\n');
    return text;
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemo::SetMaxBytes(int bytes)
{
    if (bytes_ > 0 && toolTip() == ByteLimitTip(bytes_))
        setToolTip(QString());
    bytes_ = bytes;
    if (bytes_ > 0 && toolTip().isEmpty())
        setToolTip(ByteLimitTip(bytes_));
}

bool TMemo::Takes(const QString& inserted) const
{
    if (inserted.isEmpty())
        return true;
    // What is typed is checked alone for its characters (the text may hold
    // one from the program), the whole text for its length.
    QString why = EntryRefusal(inserted, 0);
    if (why.isEmpty() && bytes_ > 0) {
        const QTextCursor cursor = textCursor();
        QString text = toPlainText();
        text.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), inserted);
        if (!NameLimit::Fits(StoredForm(text), bytes_))
            why = ByteLimitMessage(bytes_);
    }
    if (why.isEmpty())
        return true;
    MessageBeep();
    const QRect at = cursorRect();
    QToolTip::showText(viewport()->mapToGlobal(at.bottomLeft()), why, viewport());
    return false;
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    QString inserted;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        inserted = QStringLiteral("\n");
    else if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
             !event->text().isEmpty() && (event->text().front().isPrint() || event->text().front() == QChar('\t')))
        inserted = event->text();
    if (!Takes(inserted)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    if (!Takes(event->commitString())) {
        // The composition ends without its text.
        QInputMethodEvent none;
        QPlainTextEdit::inputMethodEvent(&none);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !Takes(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}
