#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/MarshallCharts.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/MGraph.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "platform/gui/VaSpread.h"
#include "report/MarshallCriteria.h"
#include "report/ReportHelpers.h"
#include "report/gui/FormPrint.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// The print buttons of the Marshall test and chart windows over the sample
// mixture after its Marshall steps, printed to the PDF output with offsets
// of 25 and 20 mm, so that page centimetres are centimetres on the paper.
class MarshallPrintTest : public ReportTestEnv {
protected:
    void SetUp() override
    {
        ReportTestEnv::SetUp();
        FormPrint = new TFormPrint;
    }
    void TearDown() override
    {
        delete FormPrint;
        ReportTestEnv::TearDown();
    }
    // Shows the window modally, presses its print button and prints once
    // from the print-settings dialog, then closes the window.
    void PrintFrom(QDialog* window, const char* button, const QString& name, const std::function<void()>& after = {},
                   const std::function<void()>& before = {})
    {
        pdf = DataFile(name);
        Printer().OutputFileName = pdf;
        WhenModalIs(window, [&] {
            if (before)
                before();
            WhenModal([](QWidget* w) {
                auto* set = qobject_cast<TFormPrintSet*>(w);
                ASSERT_NE(set, nullptr);
                set->Edit1->setText(u"25"_s);
                set->Edit2->setText(u"20"_s);
                WhenModal([](QWidget* again) { qobject_cast<TFormPrintSet*>(again)->Button3->click(); });
                set->Button1->click();
            });
            Child<QPushButton>(window, button)->click();
            if (after)
                after();
            Child<QPushButton>(window, "BitBtn4")->click();
        });
        window->exec();
        SavePdfPageShot(pdf, 1, name + ".png");
        if (ReadPdfInfo(pdf).pages > 1)
            SavePdfPageShot(pdf, 2, name + "-2.png");
        ReadPage(1);
    }
};

TEST_F(MarshallPrintTest, SixTestedContentsPrintTheStabilityListOnTwoPages)
{
    ReportSamples::FillMarshallSteps(R(), false, 6);
    TFormMrs window;
    window.SetMode(0, 510);
    PrintFrom(&window, "Button1", u"mrs-window-list.pdf"_s);
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 2);
    EXPECT_EQ(Band(2.2, 2.8), u"マーシャル安定度試験結果一覧表"_s);
    EXPECT_TRUE(AnyIn(u"５"_s, 2.5, 22.6, 4.0, 25.0));
    ReadPage(2);
    EXPECT_TRUE(AnyIn(u"６"_s, 2.5, 13.0, 4.0, 15.4));
    EXPECT_TRUE(AnyIn(u"7.0"_s, 4.0, 13.0, 5.0333, 15.4));
    EXPECT_FALSE(AnyIn(u"７"_s, 2.5, 15.4, 4.0, 17.8));
}

// Without the load-gauge coefficient the list would print stabilities of
// readings since changed, or none: it is not printed, and the window says
// what is missing.
TEST_F(MarshallPrintTest, WithoutTheGaugeCoefficientTheListIsNotPrinted)
{
    ReportSamples::FillMarshallSteps(R(), false, 3);
    R().PlantData.GaugeCoefficient.Clear();
    R().Marshall.GaugeCoefficient.Clear();
    TFormMrs window;
    window.SetMode(0, 510);
    pdf = DataFile(u"mrs-window-no-coefficient.pdf"_s);
    Printer().OutputFileName = pdf;
    MessageScript::Reset();
    WhenModalIs(&window, [&] {
        Child<QPushButton>(&window, "Button1")->click();
        Child<QPushButton>(&window, "BitBtn4")->click();
    });
    window.exec();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"力計の係数が入力されていません"_s});
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(MarshallPrintTest, SetContentModePrintsTheStandardAndImmersionTests)
{
    ReportSamples::FillMarshallSteps(R(), false, 5);
    TFormMrs window;
    window.SetMode(1, 635);
    PrintFrom(&window, "Button1", u"mrs-window-set-content.pdf"_s);
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    EXPECT_EQ(Band(3.0, 3.4), u"1）設定アスファルト量におけるマーシャル性状値"_s);
    EXPECT_EQ(Band(3.8, 4.2), u"表－1設定アスファルト量におけるマーシャル性状値"_s);
    EXPECT_TRUE(AnyIn(u"標"_s, 2.5, 9.7, 4.0, 11.7));
    EXPECT_TRUE(AnyIn(u"水"_s, 2.5, 12.1, 4.0, 14.1));
}

TEST_F(MarshallPrintTest, PlantModePrintsThePlantTrialSheet)
{
    ReportSamples::FillSiteSteps(R(), true);
    TFormMrs window;
    window.SetMode(2, 635);
    // The groups as the window stored them for the print (closing gives the
    // record back as it was).
    MarshallGroup stored[kMarshallGroups];
    PrintFrom(&window, "Button1", u"mrs-window-plant.pdf"_s,
              [&] { std::copy(std::begin(R().Marshall.Groups), std::end(R().Marshall.Groups), stored); });
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    EXPECT_EQ(Band(2.0, 2.5), u"プラント試験練りにおける"_s);
    EXPECT_EQ(Band(2.5, 3.0), u"マーシャル安定度試験"_s);
    EXPECT_TRUE(Band(6.2, 6.8).startsWith(u"再生アス密度(Ａ)"_s)) << Band(6.2, 6.8).toStdString();
    EXPECT_TRUE(AnyIn(u"0.0752"_s, 14.5, 6.0, 16.5, 7.0));
    // The groups the window stored: standard and immersion, each with its
    // content and its mean row.
    const struct {
        int group;
        const char16_t* name;
        double top;
    } blocks[2] = {{kMarshallPlantStandardGroup, u"標準", 13.0}, {kMarshallPlantImmersionGroup, u"水浸", 15.4}};
    for (const auto& b : blocks) {
        const MarshallGroup& g = stored[b.group];
        EXPECT_TRUE(AnyIn(QString::fromUtf16(b.name), 2.5, b.top, 4.0, b.top + 2.4)) << b.top;
        EXPECT_TRUE(AnyIn(g.AsphaltContent.Str(), 4.0, b.top, 5.0333, b.top + 2.4)) << b.top;
        EXPECT_TRUE(AnyIn(g.MeanDensity.Str(), 10.2, b.top + 2.0, 11.3, b.top + 2.4)) << b.top;
        EXPECT_TRUE(AnyIn(g.MeanStability.Str(), 17.4, b.top + 2.0, 18.5, b.top + 2.4)) << b.top;
    }
    EXPECT_TRUE(AnyIn(u"Ｂ＝力計の係数"_s, 4.5, 19.8, 10.5, 20.6)) << Where(u"Ｂ＝力計の係数"_s).toStdString();
}

TEST_F(MarshallPrintTest, ChartWindowPrintsTheChartsItShows)
{
    ReportSamples::FillMarshallSteps(R(), false, 3);
    TFormMrsZuhyo window;
    FormMrsZuhyo = &window;
    TMGraphModel shown[kMarshallCharts];
    // The record as the window stored it for the print ("閉じる" gives the
    // chart block back afterwards).
    auto stored = std::make_unique<GozaiRecord>();
    PrintFrom(&window, "BitBtn2", u"mrs-zuhyo-window.pdf"_s, [&] {
        for (int k = 0; k < kMarshallCharts; ++k)
            shown[k] = *window.MGraph[k];
        *stored = R();
    });
    FormMrsZuhyo = nullptr;
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    EXPECT_EQ(Band(2.5, 2.9), u"マーシャル試験結果"_s);
    EXPECT_EQ(Band(3.7, 4.1), u"マーシャル試験結果一覧表"_s);

    // The report draws each chart from the stored block with the points,
    // markers, band and y range the window showed.
    const GozaiRecord& r = *stored;
    const int n = MarshallLevelCount(r);
    ASSERT_EQ(n, 3);
    const ChartFrame frame{0, 0, 200, 200, 30, 12};
    for (int k = 0; k < kMarshallCharts; ++k) {
        TMGraphModel printed;
        FillChartModel(r, k, n, printed);
        TMGraphModel& seen = shown[k];
        ASSERT_EQ(seen.Count(), n) << k;
        for (int j = 0; j < n; ++j) {
            EXPECT_NEAR(printed.DataPoints[j].X, seen.DataPoints[j].X, 1e-9) << k << "/" << j;
            EXPECT_NEAR(printed.DataPoints[j].Y, seen.DataPoints[j].Y, 1e-9) << k << "/" << j;
            EXPECT_NEAR(printed.MarkerPoints[j].Y, seen.MarkerPoints[j].Y, 5e-4) << k << "/" << j;
        }
        EXPECT_EQ(printed.BandUpper, seen.BandUpper) << k;
        EXPECT_EQ(printed.BandLower, seen.BandLower) << k;
        EXPECT_EQ(printed.SmoothCurve, seen.SmoothCurve) << k;
        printed.CalcScale(frame);
        seen.CalcScale(frame);
        EXPECT_EQ(printed.YMax, seen.YMax) << k;
        EXPECT_EQ(printed.YMin, seen.YMin) << k;
        printed.SampleCurve();
        seen.SampleCurve();
        EXPECT_NEAR(printed.BandFirstX, seen.BandFirstX, 1e-9) << k;
        EXPECT_NEAR(printed.BandLastX, seen.BandLastX, 1e-9) << k;
    }

    // On the page: the voids chart (X 3.5 + 5, Y 2.5 + 6.6, 5 cm square)
    // has its band where the scale puts it, and the range bars stand where
    // the stored ranges fall on the content axis.
    const int dpi = 150;
    const QImage page = PdfPageImage(pdf, 1, dpi).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    auto px = [&](double cm) { return int(cm / 2.54 * dpi + 0.5); };
    const QRgb yellow = qRgb(255, 255, 0), green = qRgb(0, 128, 0);
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
               std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    {
        TMGraphModel voids;
        FillChartModel(r, 1, n, voids);
        voids.CalcScale(frame);
        const int top = px(9.1), bottom = px(14.1), x = px(8.5 + 2.2);
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y)
            if (near(page.pixel(x, y), yellow)) {
                if (first < 0)
                    first = y;
                last = y;
            }
        ASSERT_GE(first, 0) << "no band in the voids chart";
        const double shownRatio = double(first - top) / double(last - top);
        const double scaleRatio = (voids.YMax - voids.BandUpper) / (voids.YMax - voids.BandLower);
        EXPECT_NEAR(shownRatio, scaleRatio, 0.03);
    }
    std::vector<double> ac;
    for (int i = 0; i < n; ++i)
        ac.push_back(StrToFloatDef0(r.AsRyo[i].Str()));
    auto barExtent = [&](int row, QRgb colour) {
        const int y = px(2.5 + 19.5 + 0.7 * row + 0.35);
        int first = -1, last = -1;
        for (int x = px(3.0 + 4.5); x < px(3.0 + 10.5); ++x)
            if (near(page.pixel(x, y), colour)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return std::pair{first, last};
    };
    const MarshallChartRecord& c = r.MarshallChart;
    int property = 0;
    while (property < 5 && c.PropertyLower[property].Str().trimmed().isEmpty())
        ++property;
    const struct {
        int row;
        QString lo, hi;
        QRgb colour;
    } bars[2] = {{property, c.PropertyLower[property].Str(), c.PropertyUpper[property].Str(), yellow},
                 {6, c.CommonRange[0].Str(), c.CommonRange[1].Str(), green}};
    for (const auto& b : bars) {
        ASSERT_FALSE(b.lo.isEmpty()) << b.row;
        const BarSpan span = RangeBarSpan(ac, 6.0, b.lo, b.hi);
        const auto [first, last] = barExtent(b.row, b.colour);
        ASSERT_GE(first, 0) << "no bar in row " << b.row;
        EXPECT_NEAR(first, px(7.5 + span.Start), 3) << b.row;
        EXPECT_NEAR(last, px(7.5 + span.End), 3) << b.row;
    }
}

// A stability corrected in the chart window's data grid is printed in the
// results table as the grid shows it, the test's own value nowhere.
TEST_F(MarshallPrintTest, ChartWindowPrintsAValueCorrectedInItsGrid)
{
    ReportSamples::FillMarshallSteps(R(), false, 3);
    TFormMrsZuhyo window;
    FormMrsZuhyo = &window;
    QString tested, typed;
    PrintFrom(
        &window, "BitBtn2", u"mrs-zuhyo-corrected.pdf"_s, [] { MessageScript::Queue(mrYes); },
        [&] {
            tested = window.vaSpread11->GetCellText(4, 6);
            typed = FormatFloat(u"0.00"_s, StrToFloatDef0(tested) + 1.11);
            TypeInCell(window.vaSpread11, 4, 6, typed);
        });
    FormMrsZuhyo = nullptr;
    ASSERT_FALSE(tested.isEmpty());
    EXPECT_TRUE(Joined().contains(typed)) << Joined().toStdString();
    EXPECT_FALSE(Joined().contains(tested)) << Joined().toStdString();
}

// A marker dragged straight up (Shift: its content snapped to the point's)
// shapes the curve only: the results table prints the test's value under
// it, in its cell, and a value typed in the grid where one was typed.
TEST_F(MarshallPrintTest, ChartWindowPrintsTheTestsValueUnderADraggedMarker)
{
    ReportSamples::FillMarshallSteps(R(), false, 3);
    TFormMrsZuhyo window;
    FormMrsZuhyo = &window;
    QString tested, dragged, typed;
    PrintFrom(
        &window, "BitBtn2", u"mrs-zuhyo-dragged.pdf"_s, [] { MessageScript::Queue(mrYes); },
        [&] {
            tested = window.vaSpread11->GetCellText(3, 6);
            TCir* marker = window.MGraph[3]->Marker(0);
            const QPoint local = marker->mapFromParent(marker->geometry().center() + QPoint(0, -20));
            for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonRelease}) {
                QMouseEvent e(type, local, marker->mapToGlobal(local),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::ShiftModifier);
                QApplication::sendEvent(marker, &e);
            }
            ASSERT_EQ(window.MGraph[3]->MarkerPoints[0].X, window.MGraph[3]->DataPoints[0].X);
            dragged = FormatFloat(u"0.00"_s, window.MGraph[3]->MarkerPoints[0].Y);
            typed = FormatFloat(u"0"_s, StrToFloatDef0(window.vaSpread11->GetCellText(4, 7)) + 3);
            TypeInCell(window.vaSpread11, 4, 7, typed);
        });
    FormMrsZuhyo = nullptr;
    ASSERT_FALSE(tested.isEmpty());
    ASSERT_NE(dragged, tested);
    // The stability row and the flow row of the table, the first two of its
    // three content columns.
    const double column = 8.5 / 3, left = 3.0 + 6.5, stability = 2.5 + 2.0 + 0.4 * 5, flow = stability + 0.4;
    EXPECT_TRUE(AnyIn(tested, left, stability, left + column, stability + 0.4)) << Where(tested).toStdString();
    EXPECT_FALSE(Joined().contains(dragged)) << Where(dragged).toStdString();
    EXPECT_TRUE(AnyIn(typed, left + column, flow, left + 2 * column, flow + 0.4)) << Where(typed).toStdString();
}

// The chart window whose stability chart cannot be scaled prints nothing
// either: its "印刷" stops with the same words as the step, and no page
// comes out with the chart left out.
TEST_F(MarshallPrintTest, ChartWindowWithAChartThatCannotBeScaledPrintsNothing)
{
    ReportSamples::FillMarshallSteps(R(), false, 3);
    R().Marshall.Groups[1].MeanStability.Set(u"30000000"_s);
    // The marker on its point, as the chart step leaves one never moved.
    R().MarshallChart.Markers[1][kMarshallChartProperties[3].FieldIndex].Clear();
    const QString refused =
        u"アスファルト量 5.0 % の安定度 30000000 が大きすぎるため、安定度のグラフの目盛りを決められません。"_s;
    TFormMrsZuhyo window;
    FormMrsZuhyo = &window;
    pdf = DataFile(u"mrs-zuhyo-unscalable.pdf"_s);
    Printer().OutputFileName = pdf;
    WhenModalIs(&window, [&] {
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refused});
        MessageScript::Reset();
        WhenModal([](QWidget* w) {
            auto* set = qobject_cast<TFormPrintSet*>(w);
            ASSERT_NE(set, nullptr);
            WhenModal([](QWidget* again) { qobject_cast<TFormPrintSet*>(again)->Button3->click(); });
            set->Button1->click();
        });
        Child<QPushButton>(&window, "BitBtn2")->click();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refused});
        Child<QPushButton>(&window, "BitBtn4")->click();
    });
    window.exec();
    FormMrsZuhyo = nullptr;
    EXPECT_FALSE(QFile::exists(pdf)) << "a page was printed";
}

}  // namespace
