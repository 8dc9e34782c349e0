// Report item 4 "設計針入度への調整": the two sentences of the additive dose,
// the table of the three test points and the step's own calibration chart.
#include "design/Saitenkaryo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/PageRecorder.h"
#include "platform/Canvas.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// A test value of the table: whole numbers, blank for an absent point
// (points 2 and 3 at 0); the first point always shows, its dose being 0.
QString PointText(const QString& stored, int point)
{
    const double v = RoundDigitsAnySize(0, StrToFloatLoose(stored));
    return point > 0 && v == 0 ? QString() : FloatToStr(v);
}

}  // namespace

void TDesignReport::DrawPenetrationAdjustment(TPageRecorder& prev, int itemNo, int figureNo, double X, double Y)
{
    const GozaiRecord& r = Record();
    SectionPainter p(prev, FontFace, LineWidthScale, X, Y);

    p.Text(QString::number(itemNo) + u"）設計針入度への調整"_s, 0, 0, 0, 5, 0.4);
    p.Text(u"再生アスファルトは再生用添加剤により針入度を調整する"_s, 0, 0.5, 0.8, 10, 1.2);
    p.Text(u"図-"_s + QString::number(figureNo) + u" の針入度検量線より、旧アスファルトの針入度 "_s +
               r.ZeroTenkaSinnyudo.Str() + u" を設計針入度 "_s + r.SekkeiSinnyudo.Str() + u" まで回復"_s,
           0, 0.5, 1.2, 16, 1.6);
    p.Text(u"させるために、再生用添加剤の量を "_s + r.SaiyoTenkaRyo.Str() +
               u" 質量部（旧アス量100質量部に対して）添加する"_s,
           0, 0.5, 1.6, 16, 2.2);

    // The three test points.
    for (int i = 0; i <= 4; ++i) {
        p.Pen(i == 0 || i == 4 ? 5 : 2);
        p.Line(5.2 + 1.5 * i, 2.2, 5.2 + 1.5 * i, 3.4);
    }
    for (int i = 0; i <= 3; ++i) {
        p.Pen(i == 0 || i == 3 ? 5 : 2);
        p.Line(5.2, 2.2 + 0.4 * i, 11.2, 2.2 + 0.4 * i);
    }
    p.Text(u"針入度"_s, 1, 5.2, 2.6, 6.7, 3.0);
    p.Text(u"添加量"_s, 1, 5.2, 3.0, 6.7, 3.4);
    for (int i = 0; i < 3; ++i) {
        const double x1 = 6.7 + 1.5 * i, x2 = x1 + 1.5;
        p.Text(QString::number(i + 1), 1, x1, 2.2, x2, 2.6);
        p.Text(PointText(r.TenkaSinnyudo[i].Str(), i), 1, x1, 2.6, x2, 3.0);
        p.Text(PointText(r.TenkaRyo[i].Str(), i), 1, x1, 3.0, x2, 3.4);
    }

    p.Text(u"図－"_s + QString::number(figureNo) + u"　針入度検量線"_s, 1, 1.0, 3.6, 15.0, 4.0);
    p.Pen(5);
    p.Size(9);
    TSaitenkaryo::DrawTenkaryoChart(r, p.Canvas(), p.PixelRect(1.0, 4.2, 15.0, 11.0), TenkaryoAll, true);
    // Test points the user kept over another recycled aggregate or additive
    // say which they were measured on: the material table prints today's.
    if (const QString note = KeptResultsNote(r, 4); !note.isEmpty()) {
        p.Fit(note, 15, 9);
        p.Text(note, 0, 0.5, 11.2, 15.5, 11.6);
    }
    p.Size(10);
}
