/*
 * Gathers the mixture helpers that the summary sheet and the step windows share: tolerant number
 * conversions, which material slots and grading sieves take part, the header check run before a
 * save, remarks split and joined at carriage returns, and the text form of a grid block for copy
 * and paste. Each test or count takes a record, and its overload without arguments applies it to
 * the working mixture Gozai->Data. Sieve use and the modifier-rate format also read a stored
 * setting at every call.
 */
#include "data/Sokatuhyo.h"

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/SieveTable.h"
#include "foundation/Trim.h"
#include "platform/DateTime.h"
#include "platform/MessageDlg.h"

namespace {

// The no-argument overloads below read the working mixture through this, and it asserts that Gozai
// is set.
const GozaiRecord& Current()
{
    Q_ASSERT(Gozai);
    return Gozai->Data;
}

// A material slot is in use when the name of its header holds more than
// blanks: a name of blanks only (a file may hold one) names no material, as
// the blend takes it.
template <class Master>
bool SlotInUse(const Master& master)
{
    return !TrimBlanks(master.Name.Str()).isEmpty();
}

}  // namespace

double StrToFloatDef0(const QString& s)
{
    double v = 0.0;
    // Whatever TryStrToFloat leaves in v on failure is discarded, so "abc" and "" both give 0.0.
    return TryStrToFloat(s, v) ? v : 0.0;
}

int32_t SafeStrToInt(const QString& s)
{
    int32_t v = 0;
    return TryStrToInt(s, v) ? v : 0;
}

bool UsesRecycledAggregate(const GozaiRecord& r)
{
    return SlotInUse(r.RecycledMaster[0]) || SlotInUse(r.RecycledMaster[1]);
}
bool UsesRecycledAggregate()
{
    return UsesRecycledAggregate(Current());
}

bool ModifierRatesThreeDecimals(const GozaiRecord& r)
{
    return !r.ModifierMaster.Name.Str().trimmed().isEmpty() && ReadRegString("KaisituKetaCheck") == "true";
}
bool ModifierRatesThreeDecimals()
{
    return ModifierRatesThreeDecimals(Current());
}

int CountMaterials(const GozaiRecord& r)
{
    int n = 0;
    // Each bool adds as 0 or 1, so the sum is the number of slots in use: asphalt, two new
    // aggregates and one stone powder give 4.
    n += SlotInUse(r.AsphaltMaster) + SlotInUse(r.ModifierMaster) + SlotInUse(r.RecyclingAdditiveMaster) +
         SlotInUse(r.PigmentMaster) + SlotInUse(r.AdditiveMaterialMaster);
    for (const auto& master : r.StonePowderMaster)
        n += SlotInUse(master);
    for (const auto& master : r.NewAggregateMaster)
        n += SlotInUse(master);
    for (const auto& master : r.RecycledMaster)
        n += SlotInUse(master);
    return n;
}
int CountMaterials()
{
    return CountMaterials(Current());
}

bool IsSieveUsed(const QString& rangeText)
{
    // The text is trimmed first, so " - " is treated like "-" and depends on the setting.
    const QString s = rangeText.trimmed();
    if (s.isEmpty())
        return false;
    if (s != "-" && s != "_")
        return true;
    return ReadRegString("value1") == "true";
}

QString GradingRangeText(const GozaiRecord& r, int sieve)
{
    // Sieve numbers start at 1 and Range starts at 0, so sieve 1 reads Range[0]; sieve must be 1
    // to kSieveCount.
    return r.GradingStandardData.Range[sieve - 1].Str();
}

QList<int> UsedSieves(const GozaiRecord& r)
{
    QList<int> used;
    for (int j = 1; j <= kSieveCount; ++j) {
        if (IsSieveUsed(GradingRangeText(r, j).trimmed()))
            used.append(j);
    }
    return used;
}

int CountUsedSieves(const GozaiRecord& r)
{
    return int(UsedSieves(r).size());
}
int CountUsedSieves()
{
    return CountUsedSieves(Current());
}

QString SieveColumnHeading(int sieve)
{
    if (sieve == kPanSieve)
        return SieveName(sieve);
    // Exactly 1 mm is not above 1.0, so it takes the micrometre branch: 0.6 gives "600μ" and 1.0
    // gives "1000μ".
    if (SieveSize(sieve) > 1.0)
        return SieveName(sieve);
    return FormatFloat("0", SieveSize(sieve) * 1000.0) + QString::fromUtf8("μ");
}

bool ValidateMixtureHeader(const QString& mixtureName, const QString& dateText, const GozaiRecord& r)
{
    auto warn = [](const char* text) {
        MessageBeep();
        ShowWarning(QString::fromUtf8(text));
    };
    if (mixtureName.isEmpty()) {
        warn("混合物名を入力して下さい");
        return false;
    }
    // A name is never cut to fit: the cut name can be another mixture's.
    if (!CheckMixtureNameLength(mixtureName.trimmed()))
        return false;
    // From here the warnings add up: a forbidden character and a bad date are both shown before
    // false is returned, while the name and penetration checks return at once.
    bool ok = true;
    const QString forbidden = QString::fromUtf16(kForbiddenNameCharacters);
    for (QChar c : mixtureName) {
        if (forbidden.contains(c)) {
            warn("混合物名には \\/:,;*?\"<>| の文字は使用できません");
            ok = false;
            break;
        }
    }
    TDateTime date = 0;
    if (!dateText.isEmpty() && !TryStrToDate(dateText, date)) {
        warn("正しい日付を入力して下さい");
        ok = false;
    }
    // Checked only when a recycled slot and the recycling additive are both in use; a missing
    // design penetration fails the save even when the earlier checks passed.
    if (UsesRecycledAggregate(r) && SlotInUse(r.RecyclingAdditiveMaster) &&
        r.AsphaltTest.Value.AfterMixing[kAsfaltDesignPenetration].IsEmpty()) {
        warn("アスファルトの設計針入度を入力してください");
        return false;
    }
    return ok;
}

QStringList RemarksLines(const GozaiRecord& r)
{
    // "a\rb\r" splits into "a", "b" and "" and yields two lines; empty remarks yield no lines.
    QStringList lines = r.Remarks.Str().split(QChar('\r'));
    // A text ending with a carriage return leaves an empty last part, which is no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void StoreRemarks(GozaiRecord& r, const QStringList& lines)
{
    QString text;
    // Every line gets its own terminator, so RemarksLines gives the same list back, an empty last
    // line included, as long as no line holds a carriage return and nothing is cut.
    for (const QString& line : lines)
        text += line + QChar('\r');
    r.Remarks.Set(text);
}

void ClearRecyclingDose(GozaiRecord& r)
{
    for (int i = 0; i < 3; ++i) {
        r.TenkaRyo[i].Clear();
        r.TenkaSinnyudo[i].Clear();
    }
    r.SekkeiSinnyudo.Clear();
    r.SaiyoTenkaRyo.Clear();
    r.SinnyudoKikaku.Clear();
}

QString BlockToText(int left, int top, int cols, int rows, const std::function<QString(int col, int row)>& cell)
{
    QString text;
    // Two columns by two rows holding a, b and c, d give "a\nb\rc\nd\r".
    for (int r = top; r < top + rows; ++r) {
        for (int c = left; c < left + cols; ++c) {
            if (c > left)
                text += QChar('\n');
            text += cell(c, r);
        }
        text += QChar('\r');
    }
    return text;
}

void PasteBlockText(const QString& text, int col, int row,
                    const std::function<void(int col, int row, const QString&)>& write)
{
    QString cellText;
    int c = col;
    int r = row;
    // The write callback decides what happens to cells outside its target; separators in a row
    // write empty cells, so "a\n\nb\r" writes a, then an empty cell, then b.
    for (QChar ch : text) {
        if (ch == QChar('\n')) {
            write(c, r, cellText);
            cellText.clear();
            ++c;
        } else if (ch == QChar('\r')) {
            write(c, r, cellText);
            cellText.clear();
            c = col;
            ++r;
        } else {
            cellText += ch;
        }
    }
}
