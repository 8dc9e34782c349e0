#pragma once
#include <QMap>
#include <QString>
#include <utility>

class QLineEdit;

// Keeps what the user enters in a text box within `bytes` bytes of CP932, the
// room of the record field the text is stored in (a full-width character
// takes two), and to characters that CP932 has (any other would be stored as
// "?"). A key, a paste or an input-method commit that would overflow or
// brings such a character is refused as it comes, with a beep and a tip that
// names the limit or the character, so the user sees at once why it did not
// go in. The box's tooltip names the limit too.
// A text the program puts into the box is never cut: a longer name from a file
// stays whole, for the save to refuse with its message, and can be shortened.
// 0 removes the limit.
void LimitBytes(QLineEdit* edit, int bytes);
// The same without a count of bytes: a box (a grid's cell) whose text is
// stored in Shift-JIS in a field the box does not measure takes only the
// characters CP932 has. LimitBytes replaces it.
void LimitToStorable(QLineEdit* edit);
// The limit of the box, 0 when it has none.
int ByteLimitOf(const QLineEdit* edit);
// The tooltip that names a limit of `bytes`: "全角16文字（半角32文字）まで".
QString ByteLimitTip(int bytes);
// What the user is told when an entry does not fit:
// "入力できるのは全角16文字（半角32文字）までです。".
QString ByteLimitMessage(int bytes);

// What the user is told when an entry holds characters that CP932 does not
// have: "使えない文字があります：𠮷（U+20BB7）".
QString UnstorableCharactersMessage(const QString& characters);
// Why a field of `bytes` bytes (0: any length) cannot take `text`: its
// characters without a CP932 form, or its length; empty when it can.
QString EntryRefusal(const QString& text, int bytes);

// The byte limits of a grid's cells by (col, row), -1 standing for every
// column or every row.
using CellLimits = QMap<std::pair<int, int>, int>;
// Sets or (0) removes one entry.
void SetCellLimit(CellLimits& limits, int col, int row, int bytes);
// The limit of a cell: its own before its column's, a column's before its
// row's; 0 without one.
int CellLimit(const CellLimits& limits, int col, int row);
