/*
 * Builds the target grading rows from the record and writes edited rows back. Load derives each
 * used sieve's centre from its range text and shows the stored target, or the centre while none is
 * stored; Store writes the range, centre and target into the per-sieve arrays at index Sieve − 1.
 */
#include "design/MokuhyoRyudo.h"

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/SieveTable.h"
#include "foundation/Trim.h"

using namespace Qt::StringLiterals;

QString TMokuhyoRyudo::CentreOfRange(const QString& range)
{
    const QString text = TrimBlanks(range);
    // A bare "-" or "_" has no ends to average, so it is shown unchanged.
    if (text == QLatin1String("-") || text == QLatin1String("_"))
        return text;
    double centre;
    const qsizetype cut = text.indexOf(QLatin1Char('_'));
    if (cut < 0)
        centre = StrToFloatDef0(text);
    else
        centre = (StrToFloatDef0(text.left(cut)) + StrToFloatDef0(text.mid(cut + 1))) / 2;
    return FormatFloat(QStringLiteral("0.0"), RoundDigits(1, centre));
}

QList<MokuhyoRyudoRow> TMokuhyoRyudo::Load(const GozaiRecord& r)
{
    QList<MokuhyoRyudoRow> rows;
    for (int sieve : UsedSieves(r)) {
        MokuhyoRyudoRow row;
        row.Sieve = sieve;
        row.Label = SieveColumnHeading(sieve);
        row.Range = GradingRangeText(r, sieve);
        // The first lambda words the message that names the sieve and range, for a centre beyond
        // what can be computed.
        row.Centre = NamingOutOfRange(
            [&] {
                return u"フルイ目 %1 の粒度範囲 %2 では、中央粒度が計算できる数値の範囲を超えます。"_s.arg(
                    row.Label, row.Range.trimmed());
            },
            [&] { return CentreOfRange(row.Range); });
        const QString stored = r.MokuhyoRyudo[sieve - 1].Str();
        row.Target = stored.isEmpty() ? row.Centre : stored;
        rows.append(row);
    }
    return rows;
}

void TMokuhyoRyudo::Store(GozaiRecord& r, const QList<MokuhyoRyudoRow>& rows)
{
    for (int k = 0; k < rows.size(); ++k) {
        const MokuhyoRyudoRow& row = rows[k];
        // Rows whose sieve lies outside 1 to kSieveCount are skipped, which keeps the index in
        // bounds.
        if (row.Sieve < 1 || row.Sieve > kSieveCount)
            continue;
        const int i = row.Sieve - 1;
        r.GradingStandardData.Range[i].Set(row.Range);
        r.ChuoRyudo[i].Set(row.Centre);
        const QString next = k + 1 < rows.size() ? rows[k + 1].Target : QString();
        // Targets of 100, 100 and 95 on three sieves are stored as "-", "100" and "95", because
        // only a 100 followed by another 100 turns into "-".
        const bool whole = row.Sieve != kPanSieve && StrToFloatDef0(row.Target) == 100 && StrToFloatDef0(next) == 100;
        r.MokuhyoRyudo[i].Set(whole ? QStringLiteral("-") : row.Target);
    }
}
