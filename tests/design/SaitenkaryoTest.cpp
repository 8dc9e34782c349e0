#include <gtest/gtest.h>
#include <QImage>
#include <QPaintEngine>
#include <QStringList>
#include <cstring>
#include <string>
#include <vector>

#include "data/Gozai.h"
#include "design/Saitenkaryo.h"
#include "foundation/Conv.h"
#include "platform/Canvas.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

GozaiRecord Points(const char* d0, const char* p0, const char* d1, const char* p1, const char* d2, const char* p2,
                   const char* design)
{
    GozaiRecord r;
    std::memset(&r, 0, sizeof r);
    r.TenkaRyo[0].Set(QString::fromUtf8(d0));
    r.TenkaRyo[1].Set(QString::fromUtf8(d1));
    r.TenkaRyo[2].Set(QString::fromUtf8(d2));
    r.TenkaSinnyudo[0].Set(QString::fromUtf8(p0));
    r.TenkaSinnyudo[1].Set(QString::fromUtf8(p1));
    r.TenkaSinnyudo[2].Set(QString::fromUtf8(p2));
    r.SekkeiSinnyudo.Set(QString::fromUtf8(design));
    return r;
}
// A page of a given size and resolution that keeps the texts drawn on it,
// in order, with the boxes their letters take, and the lines drawn on it.
class TextPage : public QPaintDevice {
public:
    explicit TextPage(QSize size = {400, 300}, int dpi = 96) : size_(size), dpi_(dpi) {}
    struct Text {
        QString text;
        QRectF box;
    };
    QStringList Texts() const
    {
        QStringList texts;
        for (const Text& t : engine_.texts)
            texts << t.text;
        return texts;
    }
    const std::vector<Text>& Boxes() const { return engine_.texts; }
    const std::vector<QLineF>& Lines() const { return engine_.lines; }
    int Ellipses() const { return engine_.ellipses; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        std::vector<Text> texts;
        std::vector<QLineF> lines;
        int ellipses = 0;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawEllipse(const QRectF&) override { ++ellipses; }
        void drawLines(const QLineF* l, int count) override { lines.insert(lines.end(), l, l + count); }
        void drawLines(const QLine* l, int count) override
        {
            for (int i = 0; i < count; ++i)
                lines.emplace_back(l[i]);
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            texts.push_back(
                {item.text(), QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent())});
        }
        Type type() const override { return User; }
    };
    QSize size_;
    int dpi_;
    mutable Engine engine_;
};

// The chart as the step window draws it (its picture at the screen's
// resolution) and as the report prints it (14 x 6.8 cm at a printer's
// resolution, at 9 points).
struct ChartSize {
    const char* name;
    QSize size;
    int dpi;
    const char* face;
};
const ChartSize kChartSizes[] = {
    {"screen", {482, 398}, 96, "ＭＳ Ｐゴシック"},
    {"report", {3307, 1606}, 600, "ＭＳ ゴシック"},
};

void DrawChart(TextPage& page, GozaiRecord& r, const ChartSize& size, int mode)
{
    TCanvas canvas(&page);
    canvas.Font.Name = QString::fromUtf8(size.face);
    canvas.Font.SetSize(9);
    TSaitenkaryo::DrawTenkaryoChart(r, canvas, QRect(QPoint(0, 0), size.size), mode, false);
}

// The numbers along one axis: the penetrations left of the plot, the doses
// under its bottom edge (15 % of the height up from the chart's).
QStringList AxisLabels(const TextPage& page, const QSize& size, bool doses)
{
    const double bottom = 0.85 * size.height();
    QStringList labels;
    for (const TextPage::Text& t : page.Boxes()) {
        bool number = false;
        t.text.toLongLong(&number);
        if (number && (t.box.top() > bottom) == doses)
            labels << t.text;
    }
    return labels;
}

// Every text of the chart inside the chart's rectangle and clear of every
// other text, as a reader needs them.
void ExpectTextsApartAndInside(const TextPage& page, const QSize& size)
{
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const auto& texts = page.Boxes();
    for (size_t i = 0; i < texts.size(); ++i) {
        const QRectF& a = texts[i].box;
        EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(a)) << texts[i].text.toStdString() << " out of the chart";
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(a.intersects(texts[j].box))
                << texts[i].text.toStdString() << " over " << texts[j].text.toStdString();
    }
}
}  // namespace

class SaitenkaryoTest : public TestEnv {};

TEST_F(SaitenkaryoTest, DoseScaleIsTheLargestDoseAndAThirdButAtLeastTen)
{
    const struct {
        const char* largest;
        int xmax;
    } cases[] = {{"10", 13}, {"6", 13}, {"7.5", 13}, {"9", 11}, {"20", 26}, {"", 13}};
    for (const auto& c : cases)
        EXPECT_EQ(TSaitenkaryo::FitLine(Points("0", "", "1", "", c.largest, "", "")).Xmax, c.xmax) << c.largest;
}

TEST_F(SaitenkaryoTest, DoseAtTheDesignPenetration)
{
    const struct {
        const char* d[3];
        const char* p[3];
        const char* design;
        const char* dose;
        const char* zero;
    } cases[] = {
        // Through (0, 20) and the midpoint of the other two on the log scale.
        {{"0", "5", "10"}, {"20", "45", "80"}, "60", "7.5", "20"},
        {{"0", "5", "10"}, {"20", "45", "80"}, "100", "11.0", "20"},
        // The same points in another order are sorted by dose first.
        {{"10", "0", "5"}, {"80", "20", "45"}, "60", "7.5", "20"},
        // Only points 2 and 3 measured: the line goes through them.
        {{"0", "4", "8"}, {"", "30", "60"}, "50", "6.9", "15"},
        // A design penetration above the line's end reads beyond the chart.
        {{"0", "5", "10"}, {"20", "45", "80"}, "200", "15.7", "20"},
        // Two of three points at one dose: the line goes through their midpoint.
        {{"0", "10", "10"}, {"20", "45", "78"}, "60", "10.1", "20"},
    };
    for (const auto& c : cases) {
        GozaiRecord r = Points(c.d[0], c.p[0], c.d[1], c.p[1], c.d[2], c.p[2], c.design);
        TSaitenkaryo::StoreResult(r, TSaitenkaryo::FitLine(r), false);
        EXPECT_EQ(r.SaiyoTenkaRyo.Str(), QString::fromUtf8(c.dose)) << c.design << " " << c.p[0];
        EXPECT_EQ(r.ZeroTenkaSinnyudo.Str(), QString::fromUtf8(c.zero)) << c.design;
    }
}

TEST_F(SaitenkaryoTest, AStoredDoseIsKept)
{
    GozaiRecord r = Points("0", "20", "5", "45", "10", "80", "60");
    r.SaiyoTenkaRyo.Set(u"4.2"_s);
    const double q = TSaitenkaryo::StoreResult(r, TSaitenkaryo::FitLine(r), true);
    EXPECT_EQ(r.SaiyoTenkaRyo.Str(), u"4.2"_s);
    EXPECT_DOUBLE_EQ(q, 4.2 / 13);
}

// Points from which no dose can be read: the chart still draws its axes and
// the measured points, and the dose (and the penetration at dose 0 where
// there is no line) of earlier points does not stay behind.
TEST_F(SaitenkaryoTest, PointsThatGiveNoDoseLeaveNoneAndSayWhy)
{
    using enum TenkaryoFault;
    const struct {
        const char* name;
        const char* d[3];
        const char* p[3];
        const char* design;
        TenkaryoFault fault;
        int points;
        const char* zero;
        const char* reason;  // a part of what the user is told
    } cases[] = {
        {"no point", {"0", "", ""}, {"", "", ""}, "60", TooFewPoints, 0, "", "２点以上入力されていない"},
        {"one point", {"0", "5", "10"}, {"20", "", ""}, "60", TooFewPoints, 1, "", "２点以上"},
        {"two at one dose", {"10", "10", ""}, {"45", "78", ""}, "60", OneDose, 2, "", "２点の添加量が同じ"},
        {"points 2 and 3 at one dose", {"0", "5", "5"}, {"", "20", "45"}, "60", OneDose, 2, "", "２点"},
        {"three at one dose", {"5", "5", "5"}, {"20", "45", "80"}, "60", OneDose, 3, "", "すべて同じ"},
        {"all penetrations equal", {"0", "5", "10"}, {"50", "50", "50"}, "60", NoRise, 3, "50", "大きくならない"},
        {"two penetrations equal", {"0", "5", ""}, {"50", "50", ""}, "60", NoRise, 2, "50", "大きく"},
        {"a falling line", {"0", "5", "10"}, {"80", "45", "20"}, "60", NoRise, 3, "80", "大きく"},
        {"no design penetration", {"0", "5", "10"}, {"20", "45", "80"}, "", NoDesignPenetration, 3, "20", "設計"},
        // A fall this steep meets dose 0 beyond any penetration: none is kept.
        {"a steep fall", {"1", "1.0001", ""}, {"100", "10", ""}, "60", NoRise, 2, "", "大きく"},
        {"a line next to flat",
         {"0", "99999999", ""},
         {"10", "10.00001", ""},
         "60",
         DoseOutOfRange,
         2,
         "10",
         "ほとんど変わらず、設計針入度での添加量が計算できる数値の範囲を超える"},
    };
    for (const ChartSize& size : kChartSizes)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(size.name) + " " + c.name);
            GozaiRecord r = Points(c.d[0], c.p[0], c.d[1], c.p[1], c.d[2], c.p[2], c.design);
            r.SaiyoTenkaRyo.Set(u"11.7"_s);
            r.ZeroTenkaSinnyudo.Set(u"33"_s);
            const TenkaryoLine line = TSaitenkaryo::FitLine(r);
            EXPECT_EQ(line.Fault, c.fault);
            EXPECT_FALSE(line.DoseFound());
            const QString reason = TSaitenkaryo::NoDoseReason(line);
            EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
            EXPECT_TRUE(reason.endsWith(u"ため、添加量を求めることができません。"_s)) << reason.toStdString();
            TextPage page(size.size, size.dpi);
            DrawChart(page, r, size, TenkaryoAll);
            EXPECT_TRUE(r.SaiyoTenkaRyo.IsEmpty());
            EXPECT_EQ(r.ZeroTenkaSinnyudo.Str(), QString::fromUtf8(c.zero));
            // Axes with their labels, a circle on each measured point and
            // neither line nor dose label.
            EXPECT_TRUE(AxisLabels(page, size.size, false).contains(u"20"_s));
            EXPECT_EQ(page.Ellipses(), c.points);
            EXPECT_FALSE(page.Texts().join(QString()).contains(u"添加量1"_s));
            ExpectTextsApartAndInside(page, size.size);
            // Stored dose or not, the printed chart marks none either.
            r.SaiyoTenkaRyo.Set(u"11.7"_s);
            TextPage printed(size.size, size.dpi);
            {
                TCanvas canvas(&printed);
                TSaitenkaryo::DrawTenkaryoChart(std::as_const(r), canvas, QRect(QPoint(0, 0), size.size), TenkaryoAll,
                                                true);
            }
            EXPECT_EQ(printed.Ellipses(), c.points);
            EXPECT_EQ(r.SaiyoTenkaRyo.Str(), u"11.7"_s);
        }
}

// Ticks close together (a largest dose of 20 on the screen, the penetrations
// 80, 90 and 100 on the log scale of the printed chart) label only those that
// stand clear of the label before them; every grid line stays. A dose typed
// far beyond any real one steps its ticks by 2, 5, 10, ... so that the axis
// is drawn at once.
TEST_F(SaitenkaryoTest, AxisLabelsStandApartAndEveryGridLineStays)
{
    const struct {
        const char* dose;
        int xmax;
        qint64 step;
    } cases[] = {
        {"10", 13, 1},
        {"13", 17, 1},
        {"20", 26, 1},
        {"30", 39, 1},
        {"100", 133, 5},
        {"11111111", 14777777, 500000},
        {"1e300", 2147483647, 50000000},
    };
    for (const ChartSize& size : kChartSizes)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(size.name) + " " + c.dose);
            GozaiRecord r = Points("0", "20", c.dose, "80", "", "", "60");
            TextPage page(size.size, size.dpi);
            DrawChart(page, r, size, TenkaryoAxesOnly);
            ExpectTextsApartAndInside(page, size.size);
            const QStringList doses = AxisLabels(page, size.size, true);
            ASSERT_GE(doses.size(), 3);
            for (const QString& label : doses)
                EXPECT_EQ(label.toLongLong() % c.step, 0) << label.toStdString();
            int across = 0, down = 0;
            for (const QLineF& l : page.Lines())
                (l.y1() == l.y2() ? across : down) += 1;
            EXPECT_EQ(across, 9);
            EXPECT_EQ(down, (c.xmax - 1) / c.step);
        }
}

// The penetration labels of the printed chart are 10, 20, 30, 40, 50, 60,
// 80 and 100: 70 and 90 would touch their neighbours. Its doses up to 12
// all have room, the "0" under the corner too.
TEST_F(SaitenkaryoTest, ThePrintedChartLeavesOutThePenetrationsThatWouldTouch)
{
    GozaiRecord r = Points("0", "20", "10", "80", "", "", "60");
    TextPage page(kChartSizes[1].size, kChartSizes[1].dpi);
    DrawChart(page, r, kChartSizes[1], TenkaryoAxesOnly);
    EXPECT_EQ(AxisLabels(page, kChartSizes[1].size, false),
              QStringList({"10", "20", "30", "40", "50", "60", "80", "100"}));
    QStringList doses;
    for (int n = 0; n <= 12; ++n)
        doses << QString::number(n);
    EXPECT_EQ(AxisLabels(page, kChartSizes[1].size, true), doses);
}

// The dose label on its leader stays inside the chart and off the axis
// labels, also where the dose lies near the right end of the axis or beyond it.
TEST_F(SaitenkaryoTest, TheDoseLabelStaysInsideTheChart)
{
    const struct {
        const char* d[3];
        const char* design;
        const char* dose;
    } cases[] = {
        {{"0", "5", "10"}, "60", "7.5"},   {{"0", "5", "10"}, "100", "11.0"},  {{"0", "5", "10"}, "120", "12.2"},
        {{"0", "5", "10"}, "200", "15.7"}, {{"0", "10", "20"}, "100", "22.0"}, {{"0", "5", "13"}, "110", "14.0"},
    };
    for (const ChartSize& size : kChartSizes)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(size.name) + " " + c.design + " " + c.d[2]);
            GozaiRecord r = Points(c.d[0], "20", c.d[1], "45", c.d[2], "80", c.design);
            TextPage page(size.size, size.dpi);
            DrawChart(page, r, size, TenkaryoAll);
            EXPECT_EQ(r.SaiyoTenkaRyo.Str(), QString::fromUtf8(c.dose));
            EXPECT_TRUE(page.Texts().contains(u"添加量"_s + QString::fromUtf8(c.dose) + u"％"_s));
            ExpectTextsApartAndInside(page, size.size);
        }
}

TEST_F(SaitenkaryoTest, DrawingWritesTheResultAndClearingKeepsTheStandard)
{
    GozaiRecord r = Points("0", "20", "5", "45", "10", "80", "60");
    r.SinnyudoKikaku.Set(u"40_60"_s);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(&image);
        TSaitenkaryo::DrawTenkaryoChart(r, canvas, image.rect(), TenkaryoAll, false);
    }
    EXPECT_EQ(r.SaiyoTenkaRyo.Str(), u"7.5"_s);
    // The red dose line is drawn.
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x)
            red = image.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_TRUE(red);

    ClearTenkaryo(r);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(r.TenkaRyo[i].IsEmpty());
        EXPECT_TRUE(r.TenkaSinnyudo[i].IsEmpty());
    }
    EXPECT_TRUE(r.SekkeiSinnyudo.IsEmpty());
    EXPECT_TRUE(r.SaiyoTenkaRyo.IsEmpty());
    EXPECT_TRUE(r.ZeroTenkaSinnyudo.IsEmpty());
    EXPECT_EQ(r.SinnyudoKikaku.Str(), u"40_60"_s);
}
