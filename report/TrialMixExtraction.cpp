// Report item 17 "試験練り混合物の抽出試験": the asphalt content and grading
// extracted from the trial mix, and the penetration of the recovered asphalt,
// as the extraction step stored them.
#include "foundation/PageRecorder.h"
#include "foundation/SieveTable.h"
#include "platform/Canvas.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

void TDesignReport::DrawTrialMixExtraction(TPageRecorder& prev, int itemNo, int subItemNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);
    const int ns = SieveRowCount(r);
    const double w = 11.5 / ns;
    auto col = [&](int c) { return 3.5 + c * w; };

    p.Text(QString::number(itemNo) + u"）試験練り混合物の抽出試験"_s, 0, 0, 0, 15, 0.4);
    p.Text(u"抽出骨材粒度（通過質量百分率）"_s, 3, 6, 1.2, 12.5, 1.6);
    p.Text(u"抽出再生"_s, 1, 1, 1.2, 3.5, 1.6);
    p.Text(u"アスファルト量"_s, 1, 1, 1.6, 3.5, 2.0);
    p.Text(u"（％）"_s, 1, 1, 2.0, 3.5, 2.4);
    p.Text(QString::number(subItemNo) + u"）回収アスファルトの針入度"_s, 0, 0, 3.2, 18, 3.6);

    p.Pen(10);
    p.Frame(1, 1.2, 15, 2.8);
    p.Pen(5);
    p.Line(1, 2.4, 15, 2.4);
    p.Line(3.5, 1.2, 3.5, 2.8);
    p.Line(3.5, 1.6, 15, 1.6);
    p.Pen(2);
    for (int k = 1; k < ns; ++k)
        p.Line(col(k), 1.6, col(k), 2.8);

    // Sieve labels; the pan takes a column but never a label.
    p.Fit(QStringLiteral("0.000"), w);
    QList<int> sieves = ReportSieves(r);
    sieves.removeAll(kPanSieve);
    const QStringList units = ReportSieveUnits(sieves);
    for (int c = 0; c < sieves.size(); ++c) {
        p.Text(ReportSieveLabel(sieves[c]), 1, col(c), 1.6, col(c + 1), 2.0);
        p.Text(units[c], 1, col(c), 2.0, col(c + 1), 2.4);
    }

    for (int k = 0; k < ns && k < 19; ++k) {
        const QString value = r.ChusyutuRyudo[k].Str();
        p.Fit(value, w);
        p.Text(value, 1, col(k), 2.4, col(k + 1), 2.8);
    }
    p.Fit(r.ChusyutuAsRyo.Str(), 2.5);
    p.Text(r.ChusyutuAsRyo.Str(), 1, 1, 2.4, 3.5, 2.8);

    p.Size(10);
    const QString line =
        (u"試験練り時の混合物から回収したアスファルトの針入度　Ｐ＝　"_s + r.ChusyutuSinnyudo.Str()).left(66) +
        u"　(1/10mm)"_s;
    p.Text(line.left(76), 0, 2, 4.0, 15, 4.4);
    // A result the user kept over a change of the mix says of which.
    if (const QString note = KeptResultsNote(r, 14); !note.isEmpty()) {
        p.Fit(note, 16, 9);
        p.Text(note, 0, 2, 4.5, 18, 4.9);
    }
    p.Size(10);
}
