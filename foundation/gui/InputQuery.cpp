/*
 * Wraps QInputDialog::getText; on Cancel the caller's value stays unchanged and false is returned.
 */
#include "foundation/gui/InputQuery.h"

#include <QInputDialog>

bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}
