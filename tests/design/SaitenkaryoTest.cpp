#include <gtest/gtest.h>
#include <QImage>
#include <QPaintEngine>
#include <QStringList>
#include <cstring>

#include "data/Gozai.h"
#include "design/Saitenkaryo.h"
#include "foundation/Conv.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"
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
// A page that keeps the texts drawn on it, in order.
class TextPage : public QPaintDevice {
public:
    QStringList Texts() const { return engine_.texts; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 400;
        case PdmHeight: return 300;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        QStringList texts;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }
    };
    mutable Engine engine_;
};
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
        // A falling line gives no dose.
        {{"0", "5", "10"}, {"80", "45", "20"}, "60", "0.0", "80"},
    };
    for (const auto& c : cases) {
        GozaiRecord r = Points(c.d[0], c.p[0], c.d[1], c.p[1], c.d[2], c.p[2], c.design);
        TSaitenkaryo::StoreResult(r, TSaitenkaryo::FitLine(r), false);
        EXPECT_EQ(r.SaiyoTenkaRyo.Str(), QString::fromUtf8(c.dose)) << c.design << " " << c.p[0];
        EXPECT_EQ(r.ZeroTenkaSinnyudo.Str(), QString::fromUtf8(c.zero)) << c.design;
    }
}

TEST_F(SaitenkaryoTest, AStoredDoseIsKeptAndFewerThanTwoPointsWriteNothing)
{
    GozaiRecord r = Points("0", "20", "5", "45", "10", "80", "60");
    r.SaiyoTenkaRyo.Set(u"4.2"_s);
    const double q = TSaitenkaryo::StoreResult(r, TSaitenkaryo::FitLine(r), true);
    EXPECT_EQ(r.SaiyoTenkaRyo.Str(), u"4.2"_s);
    EXPECT_DOUBLE_EQ(q, 4.2 / 13);

    GozaiRecord one = Points("0", "20", "5", "", "10", "", "60");
    one.SaiyoTenkaRyo.Set(u"3.0"_s);
    TSaitenkaryo::StoreResult(one, TSaitenkaryo::FitLine(one), false);
    EXPECT_EQ(one.SaiyoTenkaRyo.Str(), u"3.0"_s);
    EXPECT_TRUE(one.ZeroTenkaSinnyudo.IsEmpty());
}

// A dose typed far beyond any real one still draws its axis at once, with
// labels that stand apart; real doses keep one tick per whole dose.
TEST_F(SaitenkaryoTest, AHugeDoseStepsTheAxisTicks)
{
    const struct {
        const char* dose;
        QStringList firstLabels;
    } cases[] = {
        {"10", {"1", "2", "3"}},
        {"30", {"1", "2", "3"}},
        {"11111111", {"500000", "1000000", "1500000"}},
        {"1e300", {"50000000", "100000000", "150000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dose);
        GozaiRecord r = Points("0", "20", c.dose, "80", "", "", "60");
        TextPage page;
        {
            TCanvas canvas(&page);
            TSaitenkaryo::DrawTenkaryoChart(r, canvas, QRect(0, 0, 400, 300), TenkaryoAxesOnly, false);
        }
        QStringList numbers;
        for (const QString& text : page.Texts())
            if (text != "0" && !text.contains(u'(') && text.toLongLong() > 0)
                numbers << text;
        ASSERT_GE(numbers.size(), 12);
        // The y labels 10..100 come first.
        EXPECT_EQ(numbers.mid(10, 3), c.firstLabels);
        EXPECT_LE(numbers.size(), 10 + 50);
    }
}

TEST_F(SaitenkaryoTest, TwoPointsOnOneDoseFailAsADivisionByZero)
{
    GozaiRecord r = Points("5", "20", "5", "45", "", "", "60");
    EXPECT_THROW(TSaitenkaryo::FitLine(r), EZeroDivide);
    // The chart stops before it writes a result.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    EXPECT_THROW(TSaitenkaryo::DrawTenkaryoChart(r, canvas, image.rect(), TenkaryoAll, false), EZeroDivide);
    EXPECT_TRUE(r.SaiyoTenkaRyo.IsEmpty());
    // Axes alone need no line.
    EXPECT_NO_THROW(TSaitenkaryo::DrawTenkaryoChart(r, canvas, image.rect(), TenkaryoAxesOnly, false));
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
