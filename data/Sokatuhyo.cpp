#include "data/Sokatuhyo.h"

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/SieveTable.h"
#include "platform/DateTime.h"
#include "platform/MessageDlg.h"

using namespace SokatuhyoOffsets;

namespace {

const GozaiRecord& Current()
{
    Q_ASSERT(Gozai);
    return Gozai->Data;
}

bool SlotInUse(const GozaiRecord& r, int nameOffset)
{
    return !RecordText<32>(r, nameOffset).IsEmpty();
}

}  // namespace

double StrToFloatDef0(const QString& s)
{
    double v = 0.0;
    return TryStrToFloat(s, v) ? v : 0.0;
}

int32_t SafeStrToInt(const QString& s)
{
    int32_t v = 0;
    return TryStrToInt(s, v) ? v : 0;
}

bool UsesRecycledAggregate(const GozaiRecord& r)
{
    return SlotInUse(r, RecycledName) || SlotInUse(r, RecycledName + 340);
}
bool UsesRecycledAggregate() { return UsesRecycledAggregate(Current()); }

bool ModifierRatesThreeDecimals(const GozaiRecord& r)
{
    return !RecordText<32>(r, ModifierName).Str().trimmed().isEmpty()
           && ReadRegString("KaisituKetaCheck") == "true";
}
bool ModifierRatesThreeDecimals() { return ModifierRatesThreeDecimals(Current()); }

int CountMaterials(const GozaiRecord& r)
{
    int n = 0;
    for (int offset : {AsphaltName, ModifierName, RecyclingAdditiveName, PigmentName, AdditiveMaterialName})
        n += SlotInUse(r, offset);
    for (int i = 0; i < 2; ++i)
        n += SlotInUse(r, StonePowderName + 439 * i);
    for (int k = 0; k < 7; ++k)
        n += SlotInUse(r, NewAggregateName + 340 * k);
    for (int k = 0; k < 2; ++k)
        n += SlotInUse(r, RecycledName + 340 * k);
    return n;
}
int CountMaterials() { return CountMaterials(Current()); }

bool IsSieveUsed(const QString& rangeText)
{
    const QString s = rangeText.trimmed();
    if (s.isEmpty())
        return false;
    if (s != "-" && s != "_")
        return true;
    return ReadRegString("value1") == "true";
}

QString GradingRangeText(const GozaiRecord& r, int sieve)
{
    return RecordText<16>(r, GradingStandardRanges + 17 * (sieve - 1)).Str();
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

int CountUsedSieves(const GozaiRecord& r) { return int(UsedSieves(r).size()); }
int CountUsedSieves() { return CountUsedSieves(Current()); }

QString SieveColumnHeading(int sieve)
{
    if (sieve == kPanSieve)
        return SieveName(sieve);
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
    if (UsesRecycledAggregate(r) && SlotInUse(r, RecyclingAdditiveName)
        && RecordText<16>(r, AsphaltDesignPenetration).IsEmpty()) {
        warn("アスファルトの設計針入度を入力してください");
        return false;
    }
    return ok;
}

QStringList RemarksLines(const GozaiRecord& r)
{
    QStringList lines = r.Remarks.Str().split(QChar('\r'));
    // A text ending with a carriage return leaves an empty last part, which is no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void StoreRemarks(GozaiRecord& r, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QChar('\r');
    r.Remarks.Set(text);
}

void ClearRecyclingDose(GozaiRecord& r)
{
    for (int i = 0; i < 3; ++i) {
        RecordText<8>(r, TenkaRyo + 9 * i).Clear();
        RecordText<8>(r, TenkaSinnyudo + 9 * i).Clear();
    }
    RecordText<8>(r, SekkeiSinnyudo).Clear();
    RecordText<8>(r, SaiyoTenkaRyo).Clear();
    RecordText<9>(r, SinnyudoKikaku).Clear();
}

QString BlockToText(int left, int top, int cols, int rows, const std::function<QString(int col, int row)>& cell)
{
    QString text;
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

void PasteBlockText(const QString& text, int col, int row, const std::function<void(int col, int row, const QString&)>& write)
{
    QString cellText;
    int c = col;
    int r = row;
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
