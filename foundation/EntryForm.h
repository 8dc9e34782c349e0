#pragma once
#include <QString>

// The forms a typed value may take. Values are kept as texts and read where
// they are used, mostly by the tolerant conversions, which drop every
// character that is not a digit, "-" or "."; so "11a4.8" reads as 114.8 and
// "2.5E3" as 2.53. What the user types is therefore checked against the form
// its field takes before the field takes it: an accepted text reads as the
// number it shows, with the tolerant and, where a field has such a reader,
// the strict conversion alike. Blank is accepted in every form (no value).
// Texts already stored are never checked: they read as they always did.
enum class EntryForm {
    Text,          // anything: names, free texts, values only printed as typed
    Number,        // a decimal number; thousands may be grouped by commas ("1,234.5")
    PlainNumber,   // a decimal number without commas (fields also read by the strict conversion)
    NumberOrDash,  // a plain number, or "-" for a value not given
    WholeNumber,   // a whole number (codes read by the strict integer conversion)
    Range,         // a plain number, or a lower and an upper bound joined by "_" ("1_2")
    Standard,      // a standard value: as Range, or one bound only ("2.50_", "_12"), or "-" for none
    Ratio,         // a share of a blend in per cent: a plain number from 0 to 100
    Amount,        // a mass or a share of a mix: a plain number not below 0, without a minus sign ("-0")
};

bool EntryAccepted(EntryForm form, const QString& text);

// What a field of `form` keeps of an accepted entry: a number without the
// "+" sign it may have been typed with ("+20" is kept, shown and printed as
// the 20 every reader takes it for; a range's bounds alike), any other text
// as typed.
QString EntryTaken(EntryForm form, const QString& text);

// A ratio the calculations read (StrToFloatSafe) as a number outside 0 to 100.
bool RatioOutOfRange(const QString& text);

// The message that refuses `text` for a field of `form`, saying what the field
// takes; empty when the text is accepted.
QString EntryRefusal(EntryForm form, const QString& text);

// The message that stops a calculation at a stored value it reads strictly
// and cannot: `where` names the value as the user sees it (the material, the
// row and column captions, the field's label), the lines after it say why
// `text` is no value of `form` and how to enter it; a blank is told as
// missing.
QString UnreadableValue(const QString& where, const QString& text, EntryForm form = EntryForm::PlainNumber);
