#pragma once
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/DateTime.h"
#include "platform/Errors.h"

// Settings store and the tolerant conversions every value of the program goes
// through: almost every number is kept as text and converted where it is used.

// ---- settings (key "\Software\velmont" of the current user) ----
void WriteRegString(const QString& name, const QString& value);
// Several values written at once (one write of the settings file).
void WriteRegStrings(const QList<std::pair<QString, QString>>& values);
QString ReadRegString(const QString& name);
// True when the developer switch holds the access code (setting
// "DeveloperAccessCode" of the velmont key, a neutral default when absent).
bool SimulationEnabled();
inline constexpr const char* kDeveloperAccessCodeSetting = "DeveloperAccessCode";
inline constexpr const char* kDefaultDeveloperAccessCode = "0000";

// ---- strict conversions (the standard ones the tolerant ones build on) ----
// A decimal number with optional sign, point and exponent, blanks around it
// allowed; false for anything else and for values beyond the double range.
bool TryStrToFloat(const QString& s, double& out);
// A 32-bit decimal integer with optional sign and leading blanks.
bool TryStrToInt(const QString& s, int32_t& out);

// ---- tolerant conversions ----
double StrToFloatLoose(const QString& s);
double StrToFloatSafe(const QString& s);
// Whether the tolerant conversion finds a number in the text at all: false
// for a blank, "-" or a word, which it reads as 0.
bool HoldsNumberLoose(const QString& s);
// StrToFloatLoose of a record's CP932 text, read from its bytes.
double StrToFloatLooseCp932(const char* bytes, int size);
int32_t StrToIntLoose(const QString& s);
double StrToFloatOrHuge(const QString& s);
int32_t StrToIntSafe(const QString& s);
// Fixed point with four decimals (value x 10000).
int64_t StrToCurrSafe(const QString& s);
TDateTime StrToDateLoose(const QString& s);
TDateTime StrToTimeLoose(const QString& s);
TDateTime StrToDateTimeLoose(const QString& s);
int DecimalCount(const QString& s);

// ---- rounding ----
// Throws EOutOfRange when the scaled magnitude exceeds 2^31 - 1.
double RoundDigits(int digits, double value);
// The same rule for a figure of any size, as a print shows what a file
// holds: the step's parity and the fraction over it decide, so that no
// scaled value is too large. Only a value that is no number (an infinity
// or NaN) still throws EOutOfRange.
double RoundDigitsAnySize(int digits, double value);
int32_t RoundHalfAway(double value);
QString DecimalMask(int n);
double RandomInRange(const QString& s);

// The program's one random generator: a uniform number in [0, 1). The windows
// that draw values seed it from the clock once; tests seed it fixed.
double RandomUnit();
void Randomize();
void SetRandomSeed(uint64_t seed);

// The one float-to-int conversion: truncates toward zero and clamps to the
// int32 range (NaN gives 0) instead of undefined behaviour.
int32_t TruncToInt(double value);

// ---- four-decimal fixed point (the currency type: value x 10000) ----
inline constexpr int64_t kCurrencyUnit = 10000;
// The one conversion into the fixed point: the product taken in 80-bit
// precision and rounded half to even, as the currency type does. NaN and a
// value beyond 2^53 / 10000 (about 9 x 10^11) throw EOutOfRange instead of
// overflowing: within that bound the fixed point stays exact as a double,
// and sums of a table's values stay far inside 64 bits. No ratio, passing or
// mass comes near it.
int64_t ToCurrency(double value);
inline double FromCurrency(int64_t amount)
{
    return double(amount) / double(kCurrencyUnit);
}

// Runs a computation with a value the user gave. A number it makes beyond
// what the rounding or the fixed point can hold (EOutOfRange) ends it with
// the message `refusal()` gives, naming that value in the user's terms (the
// material, the sieve, the specimen), in place of the conversion's own,
// which shows a number the user never typed. The message is a conversion
// error that a naming further out leaves as it is.
template <class R, class F>
decltype(auto) NamingOutOfRange(R&& refusal, F&& compute)
{
    try {
        return std::forward<F>(compute)();
    } catch (const EOutOfRange&) {
    }
    throw EConvertError(std::forward<R>(refusal)());
}

// ---- range texts ----
inline constexpr double kMissingLower = -1e12;
inline constexpr double kMissingUpper = 1e12;
double RangeLower(const QString& s);
double RangeUpper(const QString& s);
QString FormatSpecRange(const QString& s);
// The display form of a standard range ("a_b" → "a～b", "a_" → "a以上",
// "_b" → "b以下"); texts of 0 or 1 character stay as they are, so "-" stays.
QString FormatSpecRangeKeepShort(const QString& text);

// ---- field splitters ----
QString SplitField(const QString& s, const QString& separator, int n);
QString TextBefore(const QString& s, const QString& separator);
QString TextAfter(const QString& s, const QString& separator);
QString TextBeforeColon(const QString& s);
QString TextAfterColon(const QString& s);

// ---- database alias, ids, confirmation, version ----
// The folder of the master tables for an alias (setting "AliasPath_" + alias;
// when empty, "db" inside the data folder), always with a trailing "/".
QString GetAliasPath(const QString& alias = "velmont");
// Returns false (after the "Failed" message) when the folder cannot be used.
bool SetAliasPath(const QString& alias, const QString& path);
// Max(ID) of a table in the alias database; 0 for an empty table. Throws
// EDatabaseError when the table is missing.
int32_t MaxTableId(const QString& table);
bool ConfirmDelete(const QString& prompt = {});
// Asked before a save replaces a stored record other than the one the window
// shows; `what` names it with its kind ("材料 砕石6号"). True for "はい".
bool ConfirmReplace(const QString& what);
// The same, for a save under a typed name: `isAnother` says whether the name
// is a stored record's other than the one on show; run as a command, an error
// there ends the save with its message. True when the save may go on.
bool MayReplaceStored(const QString& what, const std::function<bool()>& isAnother);
// "FileVersion" (and the other version values) of the program itself.
QString GetVersionString(const QString& fileName, const QString& valueName);
