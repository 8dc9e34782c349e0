#pragma once
#include <QString>

class QWidget;

// The one-line input box: caption, prompt and a value shown first; on OK
// the value becomes what was typed and the answer is true.
bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value);
