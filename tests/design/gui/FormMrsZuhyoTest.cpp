#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/DesignChain.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormRangeYSet.h"
#include "foundation/FormatNumber.h"
#include "foundation/PageRecorder.h"
#include "foundation/gui/MGraph.h"
#include "platform/Canvas.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/GraphSamples.h"
#include "tests/support/PageInk.h"
#include "tests/support/gui/LabelLines.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/TypeText.h"

using namespace Qt::StringLiterals;

class FormMrsZuhyoTest : public SampleStepFixture<TFormMrsZuhyo> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        // The colours the program writes as defaults at start-up.
        WriteRegString("GraphColorMrs", "65535");
        WriteRegString("GraphColorMrsRange", "32768");
        // Three tested contents: content, density, TMD, air voids,
        // saturation, stability, flow.
        const char* groups[3][7] = {{"4.5", "2.380", "2.480", "4.0", "70.5", "8.20", "25"},
                                    {"5.0", "2.395", "2.462", "2.7", "80.3", "8.90", "28"},
                                    {"5.5", "2.392", "2.444", "2.1", "86.0", "8.40", "33"}};
        for (int j = 0; j < 3; ++j) {
            MarshallGroup& g = mixture.Data.Marshall.Groups[j];
            ShortString<8>* fields[7] = {&g.AsphaltContent, &g.MeanDensity,   &g.MaxDensity, &g.AirVoids,
                                         &g.Saturation,     &g.MeanStability, &g.MeanFlow};
            for (int k = 0; k < 7; ++k)
                fields[k]->Set(QString::fromUtf8(groups[j][k]));
        }
        mixture.Data.Marshall.AsphaltDensity.Set("1.030");
        mixture.Data.ChartYMin[3].Set("5.00");
        mixture.Data.ChartYMax[3].Set("12.00");
        FormMrsZuhyo = new TFormMrsZuhyo;
        f = FormMrsZuhyo;
    }
    QCheckBox* Box(const char* name) { return Child<QCheckBox>(f, name); }

    // Pixels of the range chart in the common range's colour.
    int CommonBarPixels()
    {
        const QImage image = Child<QLabel>(f, "Image1")->pixmap().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == QColor(0, 128, 0);
        return n;
    }
};

TEST_F(FormMrsZuhyoTest, ThreeTestedContentsGiveThreePointsAndTheDesignContent)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"マーシャル試験結果図表：密粒13再生.G11"_s);
        for (TMGraph* chart : f->MGraph)
            EXPECT_EQ(chart->Count(), 3);
        EXPECT_EQ(f->MGraph[3]->DataPoints[1].Y, 8.90);
        EXPECT_EQ(f->MGraph[5]->DataPoints[1].Y, 0.32);
        for (int c = 3; c <= 11; ++c)
            EXPECT_EQ(f->vaSpread11->ColHidden(c), c >= 6) << c;
        // The standards read as ranges are read; the record keeps its texts.
        EXPECT_EQ(f->vaSpread11->GetCellText(2, 4), u"3～6"_s);
        EXPECT_EQ(f->vaSpread11->GetCellText(2, 6), u"4.90以上"_s);
        EXPECT_EQ(f->vaSpread11->GetCellText(4, 1), u"5.0"_s);
        EXPECT_FALSE(f->vaSpread12->GetCellText(2, 8).isEmpty());
        EXPECT_FALSE(Child<QLineEdit>(f, "Edit2")->text().isEmpty());
        EXPECT_TRUE(Child<QPushButton>(f, "BitBtn3")->isEnabled());
        EXPECT_GT(CommonBarPixels(), 0);
        SaveShot(f, u"FormMrsZuhyo"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    const MarshallChartRecord& c = saved.MarshallChart;
    EXPECT_EQ(c.Points[1].SF.Str(), u"0.32"_s);
    EXPECT_EQ(c.Standards[1].Str(), u"3_6"_s);
    EXPECT_EQ(c.AsphaltDensity.Str(), u"1.030"_s);
    EXPECT_FALSE(c.DesignAsphaltContent.IsEmpty());
    EXPECT_EQ(c.CommonRange[0].Str(), f->vaSpread12->GetCellText(2, 8));
    EXPECT_EQ(c.PropertyLower[1].Str(), f->vaSpread12->GetCellText(2, 3));
}

TEST_F(FormMrsZuhyoTest, ADraggedStabilityMarkerComesBackOnThatChartOnly)
{
    TGraphPoint moved;
    Run([&] {
        TCir* marker = f->MGraph[3]->Marker(1);
        const QPoint local = marker->mapFromParent(marker->geometry().center() + QPoint(0, -20));
        QMouseEvent move(QEvent::MouseMove, local, marker->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(marker, &move);
        QMouseEvent up(QEvent::MouseButtonRelease, local, marker->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(marker, &up);
        moved = f->MGraph[3]->MarkerPoints[1];
        EXPECT_GT(moved.Y, 8.90);
        Click("BitBtn3");
    });
    Run([&] {
        EXPECT_NEAR(f->MGraph[3]->MarkerPoints[1].Y, moved.Y, 0.005);
        EXPECT_NEAR(f->MGraph[3]->MarkerPoints[1].X, moved.X, 0.0005);
        for (int k : {0, 1, 2, 4, 5}) {
            EXPECT_EQ(f->MGraph[k]->MarkerPoints[1].Y, f->MGraph[k]->DataPoints[1].Y) << k;
            EXPECT_EQ(f->MGraph[k]->MarkerPoints[1].X, f->MGraph[k]->DataPoints[1].X) << k;
        }
        Click("BitBtn4");
    });
}

// A curve point moved on a chart is given like a typed value: "閉じる" asks
// before it puts the chart block back, and the default keeps the point.
TEST_F(FormMrsZuhyoTest, AMovedCurvePointIsAskedForOnClose)
{
    const MarshallChartRecord before = mixture.Data.MarshallChart;
    const int answer = Run([&] {
        [&] {
            TCir* marker = f->MGraph[3]->Marker(1);
            const QPoint local = marker->mapFromParent(marker->geometry().center() + QPoint(0, -20));
            QMouseEvent move(QEvent::MouseMove, local, marker->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(marker, &move);
            QMouseEvent up(QEvent::MouseButtonRelease, local, marker->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                           {});
            QApplication::sendEvent(marker, &up);
            const TGraphPoint moved = f->MGraph[3]->MarkerPoints[1];
            ASSERT_GT(moved.Y, 8.90);
            MessageScript::Reset();
            Click("BitBtn4");
            ASSERT_EQ(MessageScript::ShownTexts(), QStringList{u"入力した値は保存されません。\r閉じますか？"_s});
            EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo);
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->MGraph[3]->MarkerPoints[1].Y, moved.Y);
        }();
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
    EXPECT_EQ(0, std::memcmp(&mixture.Data.MarshallChart, &before, sizeof before));
}

TEST_F(FormMrsZuhyoTest, ManualRangesAreSetThroughTheDialogAndCancellingClearsTheFlag)
{
    FormRangeYSet = new TFormRangeYSet;
    Run([&] {
        WhenModalIs(FormRangeYSet, [] { FormRangeYSet->reject(); });
        Box("CheckBox2")->click();
        EXPECT_FALSE(Box("CheckBox2")->isChecked());
        EXPECT_EQ(mixture.Data.ChartRangeManual, 0);
        EXPECT_FALSE(f->MGraph[3]->ManualYAxis);

        WhenModalIs(FormRangeYSet, [] {
            EXPECT_EQ(FormRangeYSet->Edit(4)->text(), u"5.00"_s);
            FormRangeYSet->Edit(10)->setText(u"11.00"_s);
            Child<QPushButton>(FormRangeYSet, "Button1")->click();
        });
        Box("CheckBox2")->click();
        EXPECT_TRUE(Box("CheckBox2")->isChecked());
        EXPECT_EQ(mixture.Data.ChartRangeManual, 1);
        EXPECT_EQ(mixture.Data.ChartYMax[3].Str(), u"11.00"_s);
        EXPECT_TRUE(f->MGraph[3]->ManualYAxis);
        EXPECT_EQ(f->MGraph[3]->ManualYMax, 11.0);
        EXPECT_EQ(f->MGraph[3]->ManualYMin, 5.0);
        Click("BitBtn4");
    });
    delete FormRangeYSet;
}

TEST_F(FormMrsZuhyoTest, BackAndCloseGiveTheChartBlockBack)
{
    const MarshallChartRecord before = mixture.Data.MarshallChart;
    for (const char* button : {"BitBtn1", "BitBtn4"}) {
        Run([&] { Click(button); });
        EXPECT_EQ(0, std::memcmp(&mixture.Data.MarshallChart, &before, sizeof before)) << button;
        EXPECT_FALSE(Saved()) << button;
    }
}

TEST_F(FormMrsZuhyoTest, WithoutMarshallStandardsTheStepGoesOnWithoutADesignContent)
{
    for (auto& standard : mixture.Data.MixStandardData.Marshall)
        standard.Clear();
    mixture.Data.MarshallChart.DesignAsphaltContent.Set(u"5.1"_s);
    const int answer = Run([&] {
        EXPECT_TRUE(Child<QPushButton>(f, "BitBtn3")->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(f, "Edit2")->text(), QString());
        EXPECT_EQ(f->vaSpread12->GetCellText(2, 8), QString());
        EXPECT_EQ(f->vaSpread12->GetCellText(3, 8), QString());
        const QLabel* note = Child<QLabel>(f, "Label13");
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(u"規格値"_s)) << note->text().toStdString();
        EXPECT_TRUE(note->text().contains(u"室内配合"_s)) << note->text().toStdString();
        EXPECT_TRUE(ShownBetweenPhrases(note));
        EXPECT_EQ(CommonBarPixels(), 0) << "no common range is drawn";
        SaveShot(f, u"FormMrsZuhyo-no-standard"_s);
        Click("BitBtn3");
        if (f->isVisible())
            Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(SavedFile().MarshallChart.DesignAsphaltContent.Str(), QString()) << "no 0.0 written";
}

// Ranges that have nothing in common are named with their bounds as the
// range table shows them, so the user knows which standard or test to look
// at: here the air voids allow only the lean contents and the stability only
// the rich ones.
TEST_F(FormMrsZuhyoTest, RangesWithNothingInCommonAreNamedWithTheirBounds)
{
    mixture.Data.MixStandardData.Marshall[1].Set(u"3.5_6"_s);
    mixture.Data.MixStandardData.Marshall[3].Set(u"8.85_"_s);
    const int answer = Run([&] {
        EXPECT_FALSE(Child<QPushButton>(f, "BitBtn3")->isEnabled());
        TvaSpread* ranges = f->vaSpread12;
        auto range = [&](const char* name, int row) {
            return QString::fromUtf8(name) + u"（"_s + ranges->GetCellText(2, row) + u"～"_s +
                   ranges->GetCellText(3, row) + u" %）"_s;
        };
        ASSERT_LT(StrToFloatDef0(ranges->GetCellText(3, 3)), StrToFloatDef0(ranges->GetCellText(2, 5)));
        const QLabel* note = Child<QLabel>(f, "Label13");
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text().toStdString(), (u"共通範囲がありません。\n"_s + range("空隙率", 3) + u"と"_s +
                                               range("安定度", 5) + u"の範囲が重なりません。"_s)
                                                  .toStdString());
        EXPECT_TRUE(ShownBetweenPhrases(note));
        EXPECT_EQ(Child<QLineEdit>(f, "Edit2")->text(), QString()) << "no common range, no middle";
        SaveShot(f, u"FormMrsZuhyo-no-common-range"_s);
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
}

// A target or a density in full-width digits or with a comma would be read
// as 0: the target arrow would vanish without a word.
TEST_F(FormMrsZuhyoTest, ATargetThatIsNoPlainNumberIsRefusedAndTheArrowStays)
{
    mixture.Data.TargetAirVoids.Set(u"4.0"_s);
    auto retype = [&](const char* name, const QString& text) {
        QLineEdit* e = Child<QLineEdit>(f, name);
        e->setFocus();
        e->selectAll();
        TypeCharacters(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    };
    const int answer = Run([&] {
        EXPECT_EQ(f->MGraph[1]->TargetY, 4.0);
        const struct {
            const char* box;
            QString typed, held;
        } cases[] = {{"Edit3", u"５．０"_s, u"4.0"_s},
                     {"Edit3", u"5,0"_s, u"4.0"_s},
                     {"Edit1", u"１．０３０"_s, u"1.030"_s},
                     {"Edit1", u"1,030"_s, u"1.030"_s}};
        for (const auto& c : cases) {
            MessageScript::Reset();
            retype(c.box, c.typed);
            EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
            EXPECT_TRUE(MessageScript::ShownTexts().value(0).startsWith(u"「"_s + c.typed + u"」"_s));
            EXPECT_EQ(Child<QLineEdit>(f, c.box)->text(), c.held);
            EXPECT_EQ(f->MGraph[1]->TargetY, 4.0);
        }
        MessageScript::Reset();
        retype("Edit3", u"5.0"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        EXPECT_EQ(f->MGraph[1]->TargetY, 5.0);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(SavedFile().TargetAirVoids.Str(), u"5.0"_s);
    EXPECT_EQ(SavedFile().MarshallChart.AsphaltDensity.Str(), u"1.030"_s);
}

// A mean stability typed over 8.20 and left with Tab, an arrow or a click on
// "次へ＞" with the cell still being edited is entered as Enter enters it:
// the curve's point, the S/F beside it and the file all hold the value the
// cell shows, as the user's beside the test's.
TEST_F(FormMrsZuhyoTest, AValueLeftByAnyKeyOrClickIsTheOneStored)
{
    QPushButton* next = Child<QPushButton>(f, "BitBtn3");
    const std::pair<const char*, std::function<void()>> ways[] = {
        // The editor takes Enter's press and closes; the release reaches the grid.
        {"Enter",
         [this] {
             QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
             QTest::keyRelease(f->vaSpread11, Qt::Key_Return);
         }},
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Down", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); }},
        {"a click on 次へ", [] {}},
    };
    const auto original = std::make_unique<GozaiRecord>(mixture.Data);
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        mixture.Data = *original;
        const int answer = Run([&] {
            TvaSpread* g = f->vaSpread11;
            ASSERT_EQ(g->GetCellText(3, 6), u"8.20"_s);
            StartTypingInCell(g, 3, 6, u"8.60"_s);
            leave();
            QuickClick(next);
            EXPECT_EQ(g->GetCellText(3, 6), u"8.60"_s);
            EXPECT_EQ(f->MGraph[3]->MarkerPoints[0].Y, 8.60);
            EXPECT_EQ(f->MGraph[3]->DataPoints[0].Y, 8.20) << "the test's point";
            EXPECT_EQ(g->GetCellText(3, 8), u"0.34"_s) << "S/F from the value shown";
            if (f->isVisible())
                Click("BitBtn4");
        });
        EXPECT_EQ(answer, StepNext);
        const GozaiRecord saved = SavedFile();
        EXPECT_EQ(GridValue(saved, 3, 0), u"8.60"_s);
        EXPECT_EQ(GridValue(saved, 5, 0), u"0.34"_s);
        EXPECT_EQ(saved.MarshallChart.Points[0].Stability.Str(), u"8.20"_s);
    }
}

// A mean stability, a flow or a density the user corrects in the data grid, typed
// and entered key by key, is the user's as a marker dragged on a chart is:
// "次へ＞" stores it beside the test's point, the chain does not call the
// charts stale for it, and the window shows it again with the curves and the
// design content it gave. A later change of the Marshall test is still
// caught; one of another point leaves the correction as it is, one of the
// corrected point asks, いいえ (the default) taking the test's new value.
TEST_F(FormMrsZuhyoTest, AValueCorrectedInTheGridIsKeptAsTheUsers)
{
    const auto original = std::make_unique<GozaiRecord>(mixture.Data);
    const struct {
        const char* name;
        int point, row, chart;
        QString typed, tested;
        bool designMoves;
        ShortString<8> MarshallGroup::*field;
        QString changed;  // the corrected point's test value, later
        QString asked;
    } cases[] = {
        {"stability", 1, 6, 3, u"9.30"_s, u"8.90"_s, false, &MarshallGroup::MeanStability, u"9.00"_s,
         u"安定度：5.0％"_s},
        {"flow", 0, 7, 4, u"15"_s, u"25"_s, true, &MarshallGroup::MeanFlow, u"26"_s, u"フロー値：4.5％"_s},
        {"density", 1, 3, 0, u"2.405"_s, u"2.395"_s, true, &MarshallGroup::MeanDensity, u"2.398"_s,
         u"実際密度：5.0％"_s},
    };
    for (const auto& c : cases) {
        const int col = 3 + c.point;
        SCOPED_TRACE(c.name);
        mixture.Data = *original;
        QString design, voids;
        MessageScript::Reset();
        int answer = Run([&] {
            TvaSpread* g = f->vaSpread11;
            // The tested content and its theoretical maximum density are the
            // steps' before; only the results are corrected here.
            ExpectCellsTakeNoTyping(g, {{col, 1, true}, {col, 2, true}});
            MessageScript::Reset();
            ASSERT_EQ(g->GetCellText(col, c.row), c.tested);
            const QString before = Child<QLineEdit>(f, "Edit2")->text();
            TypeInCell(g, col, c.row, c.typed);
            EXPECT_EQ(g->GetCellText(col, c.row), c.typed);
            EXPECT_EQ(f->MGraph[c.chart]->MarkerPoints[c.point].Y, StrToFloatDef0(c.typed)) << "the curve's point";
            EXPECT_EQ(f->MGraph[c.chart]->DataPoints[c.point].Y, StrToFloatDef0(c.tested)) << "the test's point";
            design = Child<QLineEdit>(f, "Edit2")->text();
            voids = g->GetCellText(col, 4);
            EXPECT_EQ(design != before, c.designMoves) << qPrintable(design);
            QuickClick(Child<QPushButton>(f, "BitBtn3"));
        });
        ASSERT_EQ(answer, StepNext);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        const GozaiRecord saved = SavedFile();
        EXPECT_EQ((saved.MarshallChart.Points[c.point].*kMarshallChartProperties[c.chart].Field).Str(), c.tested);
        EXPECT_EQ(GridValue(saved, c.chart, c.point), c.typed);
        EXPECT_EQ(saved.MarshallChart.DesignAsphaltContent.Str() + u"("_s, design.left(4));
        EXPECT_NE(EarliestStaleStep(saved).step, 9) << qPrintable(EarliestStaleStep(saved).why);

        // Shown again: the correction, its curve and its design content.
        answer = Run([&] {
            EXPECT_EQ(f->vaSpread11->GetCellText(col, c.row), c.typed);
            EXPECT_EQ(f->vaSpread11->GetCellText(col, 4), voids);
            EXPECT_EQ(f->MGraph[c.chart]->MarkerPoints[c.point].Y, StrToFloatDef0(c.typed));
            EXPECT_EQ(Child<QLineEdit>(f, "Edit2")->text(), design);
            Click("BitBtn3");
        });
        EXPECT_EQ(answer, StepNext);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        EXPECT_EQ(GridValue(SavedFile(), c.chart, c.point), c.typed);

        // Another point's test changed: caught, and the correction stays.
        mixture.Data.Marshall.Groups[2].MeanFlow.Set(u"35"_s);
        const StaleStep stale = EarliestStaleStep(mixture.Data);
        EXPECT_EQ(stale.step, 9);
        EXPECT_EQ(stale.why, u"マーシャル試験結果図表が以前のマーシャル安定度試験で作られています。"_s);
        answer = Run([&] {
            EXPECT_EQ(f->vaSpread11->GetCellText(5, 7), u"35"_s);
            EXPECT_EQ(f->vaSpread11->GetCellText(col, c.row), c.typed);
            Click("BitBtn3");
        });
        EXPECT_EQ(answer, StepNext);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        EXPECT_NE(EarliestStaleStep(mixture.Data).step, 9);

        // The corrected point's own test changed: asked as a moved marker is.
        (mixture.Data.Marshall.Groups[c.point].*c.field).Set(c.changed);
        answer = Run([&] {
            EXPECT_EQ(f->vaSpread11->GetCellText(col, c.row), c.changed);
            Click("BitBtn3");
        });
        EXPECT_EQ(answer, StepNext);
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_TRUE(MessageScript::ShownTexts()[0].contains(u"\r\n"_s + c.asked + u"\r\n"_s))
            << MessageScript::ShownTexts()[0].toStdString();
        EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo);
        EXPECT_EQ(GridValue(SavedFile(), c.chart, c.point), c.changed);
        EXPECT_NE(EarliestStaleStep(mixture.Data).step, 9);
    }
}

// A tested content none of whose specimens was read has no stability or
// flow: the charts leave it out, as if it had not been tested, and say so,
// rather than draw it at 0 and move the design content.
TEST_F(FormMrsZuhyoTest, AContentWithoutReadingsIsLeftOutOfTheChartsAndSaidSo)
{
    // A fourth content, so that three are drawn without the second.
    MarshallGroup& fourth = mixture.Data.Marshall.Groups[3];
    const char* values[7] = {"6.0", "2.385", "2.426", "1.7", "89.4", "7.80", "38"};
    ShortString<8>* fields[7] = {&fourth.AsphaltContent, &fourth.MeanDensity,   &fourth.MaxDensity, &fourth.AirVoids,
                                 &fourth.Saturation,     &fourth.MeanStability, &fourth.MeanFlow};
    for (int k = 0; k < 7; ++k)
        fields[k]->Set(QString::fromUtf8(values[k]));
    // What the three read contents give alone.
    const auto withRead = std::make_unique<GozaiRecord>(mixture.Data);
    MarshallGroup* groups = withRead->Marshall.Groups;
    groups[1] = groups[2];
    groups[2] = groups[3];
    groups[3] = MarshallGroup{};
    QString alone;
    const GozaiRecord kept = mixture.Data;
    mixture.Data = *withRead;
    Run([&] {
        alone = Child<QLineEdit>(f, "Edit2")->text();
        Click("BitBtn4");
    });
    mixture.Data = kept;
    mixture.Data.Marshall.Groups[1].MeanStability.Clear();
    mixture.Data.Marshall.Groups[1].MeanFlow.Clear();
    const int answer = Run([&] {
        for (TMGraph* chart : f->MGraph) {
            ASSERT_EQ(chart->Count(), 3);
            EXPECT_EQ(chart->DataPoints[1].X, 5.5);
        }
        EXPECT_TRUE(f->vaSpread11->ColHidden(4));
        EXPECT_FALSE(f->vaSpread11->ColHidden(6));
        EXPECT_EQ(Child<QLineEdit>(f, "Edit2")->text(), alone);
        const QLabel* note = Child<QLabel>(f, "Label13");
        EXPECT_TRUE(note->text().startsWith(
            u"グラフに含めていない試験：アスファルト量 5.0 %（安定度、フロー値がありません）"_s))
            << note->text().toStdString();
        EXPECT_TRUE(ShownBetweenPhrases(note));
        SaveShot(f, u"FormMrsZuhyo-left-out"_s);
        // A value entered draws the same three points.
        TypeInCell(f->vaSpread11, 3, 6, u"8.30"_s);
        for (TMGraph* chart : f->MGraph)
            EXPECT_EQ(chart->Count(), 3);
        EXPECT_EQ(f->MGraph[3]->MarkerPoints[0].Y, 8.30);
        EXPECT_EQ(f->MGraph[3]->MarkerPoints[1].Y, 8.40);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_NE(EarliestStaleStep(saved).step, 9) << qPrintable(EarliestStaleStep(saved).why);
    EXPECT_EQ(GridValue(saved, 3, 0), u"8.30"_s);
    EXPECT_EQ(GridValue(saved, 3, 2), u"8.40"_s);
    EXPECT_EQ(GridValue(saved, 3, 1), QString());
}

// A value of the data grid that is no plain number would be misread at
// Enter, and the point and the ranges with it.
TEST_F(FormMrsZuhyoTest, AGridValueThatIsNoPlainNumberIsRefusedAndThePointStays)
{
    const int answer = Run([&] {
        TvaSpread* g = f->vaSpread11;
        // Enter ends the cell's edit as it goes down; its release reaches the
        // grid, which recalculates.
        const auto typeInCell = [&](const QString& text) { TypeInCell(g, 4, 3, text); };
        const QString held = g->GetCellText(4, 3);
        const double y = f->MGraph[0]->MarkerPoints[1].Y;
        for (const QString& typed : {u"2,395"_s, u"2.39o"_s}) {
            MessageScript::Reset();
            typeInCell(typed);
            EXPECT_EQ(MessageScript::ShownTexts().size(), 1) << typed.toStdString();
            EXPECT_TRUE(MessageScript::ShownTexts().value(0).startsWith(u"「"_s + typed + u"」"_s));
            EXPECT_EQ(g->GetCellText(4, 3), held);
            EXPECT_EQ(f->MGraph[0]->MarkerPoints[1].Y, y);
        }
        MessageScript::Reset();
        typeInCell(u"2.405"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        EXPECT_EQ(f->MGraph[0]->MarkerPoints[1].Y, 2.405);
        EXPECT_EQ(g->GetCellText(4, 4), u"2.3"_s) << "air voids from the typed density";
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
}

// A value the file holds that is no number (typed ones are refused) stops
// the charts at the next Enter with a message naming the value by its column
// and row as the grid shows them and saying why, never the conversion's own.
TEST_F(FormMrsZuhyoTest, AStoredValueThatIsNoNumberIsNamedByItsColumnAndRow)
{
    const struct {
        int group;
        ShortString<8> MarshallGroup::*field;
        const char* stored;
        const char* told;
    } cases[] = {
        {1, &MarshallGroup::MeanStability, "1,890",
         "アスファルト量 5.0 % "
         "の列の安定度\n「1,890」はカンマを含んでいます。\n桁区切りのカンマを付けずに入力して下さい。"},
        {2, &MarshallGroup::MeanFlow, "33O",
         "アスファルト量 5.5 % の列のフロー値\n「33O」は数値ではありません。\n数値で入力して下さい。"},
        {1, &MarshallGroup::AsphaltContent, "５.0",
         "2 番目の列のアスファルト量\n「５.0」は全角の文字を含んでいます。\n半角の数字で入力して下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MarshallGroup& g = mixture.Data.Marshall.Groups[c.group];
        const QString held = (g.*c.field).Str();
        (g.*c.field).Set(QString::fromUtf8(c.stored));
        Run([&] {
            MessageScript::Reset();
            TypeInCell(f->vaSpread11, 3, 7, u"25"_s);
            const QStringList shown = MessageScript::ShownTexts();
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.told))) << shown.join(u"|"_s).toStdString();
            for (const QString& text : shown)
                EXPECT_FALSE(text.contains(u"浮動小数点"_s)) << text.toStdString();
            MessageScript::Queue(mrYes);  // the typed flow is dropped
            Click("BitBtn4");
        });
        (g.*c.field).Set(held);
    }
}

// A mean stability no chart can be scaled to (an eight-digit slip, or a value
// an older file carries) leaves the stability chart empty, with no point and
// no marker, while every other chart is drawn; the message names each chart
// that could not be, and "次へ＞" waits with it. Typed or pasted in the grid
// alike, and the right stability typed over it draws them all again.
TEST_F(FormMrsZuhyoTest, AChartThatCannotBeScaledStaysEmptyAndTheOthersAreDrawn)
{
    // Pixels of the chart as it shows, its markers included.
    const auto pixels = [](TMGraph* chart, QColor colour) {
        const QImage image = chart->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    };
    const auto refusal = [](const QString& property, const QString& value) {
        return u"アスファルト量 5.0 % の%1 %2 が大きすぎるため、%1のグラフの目盛りを決められません。"_s.arg(property,
                                                                                                            value);
    };
    // The charts that cannot be scaled are empty, the others whole.
    const auto expectEmptyCharts = [&](std::set<int> empty, const QString& told) {
        for (int k = 0; k < kMarshallCharts; ++k) {
            SCOPED_TRACE(k);
            TMGraph* chart = f->MGraph[k];
            const bool none = empty.count(k) > 0;
            EXPECT_EQ(chart->Count(), none ? 0 : 3);
            EXPECT_EQ(chart->XScale != 0 && chart->YScale != 0, !none);
            int markers = 0;
            for (int i = 0; i < TMGraph::kMaxPoints; ++i)
                markers += chart->Marker(i)->isVisibleTo(chart);
            EXPECT_EQ(markers, none ? 0 : 3);
            EXPECT_EQ(pixels(chart, Qt::red) == 0, none) << "marker circles";
            EXPECT_EQ(pixels(chart, Qt::yellow) == 0, none) << "measured points";
        }
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{told});
        EXPECT_FALSE(Child<QPushButton>(f, "BitBtn3")->isEnabled());
        const QLabel* reason = Child<QLabel>(f, "Label13");
        EXPECT_EQ(reason->text(), told);
        EXPECT_LE(reason->heightForWidth(reason->width()), reason->height()) << "the reason shows whole";
        EXPECT_TRUE(ShownBetweenPhrases(reason));
        EXPECT_EQ(f->vaSpread12->GetCellText(2, 8), QString()) << "no common range of the charts drawn";
    };
    const struct {
        const char* stability;
        const char* saturation;
        std::set<int> empty;
    } cases[] = {{"30000000", "80.3", {3}}, {"1E308", "80.3", {3}}, {"1E308", "1E308", {2, 3}}};
    for (const auto& c : cases) {
        const QString stability = QString::fromLatin1(c.stability), saturation = QString::fromLatin1(c.saturation);
        SCOPED_TRACE((stability + u" "_s + saturation).toStdString());
        MarshallGroup& g = mixture.Data.Marshall.Groups[1];
        g.MeanStability.Set(stability);
        g.Saturation.Set(saturation);
        MessageScript::Reset();
        Run([&] {
            QString told = refusal(u"安定度"_s, stability);
            if (c.empty.count(2))
                told = refusal(u"飽和度"_s, saturation) + u"\n"_s + told;
            expectEmptyCharts(c.empty, told);
            SaveShot(f, u"FormMrsZuhyo-unscalable-%1-%2"_s.arg(stability, saturation));
            // The empty chart is not enlarged: a click says why instead.
            bool zoomed = false;
            QTimer::singleShot(0, f, [&] {
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != f) {
                    zoomed = true;
                    modal->close();
                }
            });
            MessageScript::Reset();
            QTest::mouseClick(f->MGraph[3], Qt::LeftButton, {}, f->MGraph[3]->rect().center());
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refusal(u"安定度"_s, stability)});
            EXPECT_FALSE(zoomed);
            Click("BitBtn4");
        });
    }

    mixture.Data.Marshall.Groups[1].MeanStability.Set(u"8.90"_s);
    mixture.Data.Marshall.Groups[1].Saturation.Set(u"80.3"_s);
    const int answer = Run([&] {
        TvaSpread* g = f->vaSpread11;
        const auto typeStability = [&](const QString& text) {
            MessageScript::Reset();
            TypeInCell(g, 4, 6, text);
        };
        typeStability(u"30000000"_s);
        expectEmptyCharts({3}, refusal(u"安定度"_s, u"30000000"_s));
        // "グラフリセット" puts it back to the test's value when told to.
        MessageScript::Reset();
        MessageScript::Queue(mrYes);
        QuickClick(Child<QPushButton>(f, "Button1"));
        EXPECT_EQ(g->GetCellText(4, 6), u"8.90"_s);
        for (TMGraph* chart : f->MGraph)
            EXPECT_EQ(chart->Count(), 3);
        EXPECT_TRUE(Child<QPushButton>(f, "BitBtn3")->isEnabled());
        typeStability(u"30000000"_s);
        expectEmptyCharts({3}, refusal(u"安定度"_s, u"30000000"_s));
        typeStability(u"8.90"_s);
        EXPECT_TRUE(Child<QPushButton>(f, "BitBtn3")->isEnabled());
        // Pasted alike.
        MessageScript::Reset();
        g->SetCellText(4, 6, u"30000000"_s);
        emit g->BlockChanged(4, 6, 4, 6);
        expectEmptyCharts({3}, refusal(u"安定度"_s, u"30000000"_s));
        typeStability(u"8.90"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        for (TMGraph* chart : f->MGraph)
            EXPECT_EQ(chart->Count(), 3);
        EXPECT_TRUE(Child<QPushButton>(f, "BitBtn3")->isEnabled());
        EXPECT_FALSE(f->vaSpread12->GetCellText(2, 8).isEmpty());
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
}

// The contents under the range bars stand a character apart at least: nine
// of them in a narrow picture leave some out instead of running together,
// the first and the last kept.
TEST(MarshallRangeBarsTest, NineContentsDoNotRunTogether)
{
    std::vector<std::unique_ptr<TMGraph>> owned;
    std::array<TMGraph*, kMarshallCharts> charts{};
    for (int k = 0; k < kMarshallCharts; ++k) {
        owned.push_back(std::make_unique<TMGraph>());
        std::vector<TGraphPoint> points;
        for (int j = 0; j < 9; ++j)
            points.push_back({4.5 + 0.5 * j, 1.0 + j});
        FillChart(*owned.back(), points);
        charts[size_t(k)] = owned.back().get();
    }
    const QString standards[kMarshallCharts];
    TPageRecorder doc;
    doc.BeginDoc();
    QPainter& p = *doc.GetPageCanvas()->Painter();
    QFont font(u"ＭＳ ゴシック"_s);
    font.setPixelSize(40);
    p.setFont(font);
    DrawMarshallRangeBars(p, QRect(100, 100, 700, 400), charts, standards);
    doc.EndDoc();
    const PageInk ink = ReadPageInk(doc, 1);
    const QStringList together = InkRunTogether(ink);
    EXPECT_TRUE(together.isEmpty()) << together.join('\n').toStdString();
    QStringList shown;
    for (const PageInk::Glyph& g : ink.glyphs)
        if (g.text.contains('.') && !shown.contains(g.text))
            shown << g.text;
    EXPECT_TRUE(shown.contains(u"4.5"_s) && shown.contains(u"8.5"_s)) << shown.join(' ').toStdString();
    EXPECT_LT(shown.size(), 9);
}

namespace {

// The stability marker at 4.5 % dragged 20 pixels up, as the user drags it.
TGraphPoint DragStabilityMarker(TFormMrsZuhyo* f)
{
    TCir* marker = f->MGraph[3]->Marker(0);
    const QPoint local = marker->mapFromParent(marker->geometry().center() + QPoint(0, -20));
    QMouseEvent move(QEvent::MouseMove, local, marker->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(marker, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, local, marker->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(marker, &up);
    return f->MGraph[3]->MarkerPoints[0];
}

}  // namespace

// A marker dragged is the user's as a value typed in the grid is: a value
// entered elsewhere in the grid afterwards, which draws the markers from the
// grid again, moves only the markers of what it changed, and the dragged one
// stays where it was put, through "次へ＞" and the next opening.
TEST_F(FormMrsZuhyoTest, ADraggedMarkerStaysThroughAnEntryElsewhereInTheGrid)
{
    TGraphPoint moved;
    Run([&] {
        moved = DragStabilityMarker(f);
        ASSERT_GT(moved.Y, 8.20 + 0.05);
        // The flow of the second tested content corrected, key by key.
        TypeInCell(f->vaSpread11, 4, 7, u"29"_s);
        // What the entry changed moves: its own marker, not the others.
        EXPECT_NEAR(f->MGraph[4]->MarkerPoints[1].Y, 29, 1e-9);
        EXPECT_EQ(f->MGraph[3]->MarkerPoints[0].Y, moved.Y);
        EXPECT_EQ(f->MGraph[3]->MarkerPoints[0].X, moved.X);
        Click("BitBtn3");
    });
    Run([&] {
        EXPECT_NEAR(f->MGraph[3]->MarkerPoints[0].Y, moved.Y, 0.005);
        EXPECT_NEAR(f->MGraph[3]->MarkerPoints[0].X, moved.X, 0.0005);
        EXPECT_EQ(f->vaSpread11->GetCellText(4, 7), u"29"_s);
        Click("BitBtn4");
    });
}

// The charts were drawn and stored with "次へ＞" (a stability marker moved
// or not), then the Marshall test changed: the step shows the curves, the
// ranges and the design content of the test as it is now, as a chart block
// never drawn gives them, and "再計算" and "グラフリセット" keep to it. A
// moved marker whose point did not change stays; one whose point changed is
// asked for, いいえ (the default) putting it on the new point.
TEST_F(FormMrsZuhyoTest, TheChartsFollowAChangedMarshallTest)
{
    const auto original = std::make_unique<GozaiRecord>(mixture.Data);
    auto stability = [](const char* value, int group) {
        return [=](GozaiRecord& r) { r.Marshall.Groups[group].MeanStability.Set(QString::fromLatin1(value)); };
    };
    const auto contentsUp = [](GozaiRecord& r) {
        for (int j = 0; j < 3; ++j) {
            ShortString<8>& content = r.Marshall.Groups[j].AsphaltContent;
            content.Set(FormatFloat(u"0.0"_s, StrToFloatDef0(content.Str()) + 0.5));
        }
    };
    const QString asked =
        u"グラフで動かした点や表で直した値の試験結果が、直した時から変わっています\r\n安定度：4.5％\r\n\r\n"
        u"動かした点や直した値をそのまま使いますか\r\n（いいえ：今の試験結果に置き、曲線を描き直します）"_s;
    const struct {
        const char* name;
        std::function<void(GozaiRecord&)> change;
        bool dragged;
        bool asked;
        int answer;        // to the question; 0 its default
        bool designMoves;  // the test as it is now gives another design content
    } cases[] = {
        {"the first group's stability raised by a half", stability("12.30", 0), false, false, 0, false},
        {"the first group's stability below its standard", stability("3.00", 0), false, false, 0, true},
        {"the contents +0.5", contentsUp, false, false, 0, true},
        {"another point's stability, a marker moved", stability("12.60", 2), true, false, 0, false},
        {"the moved point's stability", stability("3.00", 0), true, true, 0, true},
        {"the moved point's stability, the marker kept", stability("3.00", 0), true, true, mrYes, true},
        {"the contents +0.5, a marker moved", contentsUp, true, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mixture.Data = *original;
        // Drawn and stored.
        TGraphPoint moved;
        QString earlier;
        Run([&] {
            if (c.dragged)
                moved = DragStabilityMarker(f);
            earlier = Child<QLineEdit>(f, "Edit2")->text();
            Click("BitBtn3");
        });
        c.change(mixture.Data);
        // What a chart block never drawn shows of the test as it is.
        const MarshallChartRecord drawn = mixture.Data.MarshallChart;
        std::memset(&mixture.Data.MarshallChart, 0, sizeof mixture.Data.MarshallChart);
        QString fresh, freshLower, freshUpper, freshReset;
        Run([&] {
            fresh = Child<QLineEdit>(f, "Edit2")->text();
            freshLower = f->vaSpread12->GetCellText(2, 8);
            freshUpper = f->vaSpread12->GetCellText(3, 8);
            Click("Button1");
            freshReset = Child<QLineEdit>(f, "Edit2")->text();
            MessageScript::Queue(mrYes);
            Click("BitBtn4");
        });
        ASSERT_FALSE(fresh.isEmpty());
        EXPECT_EQ(fresh != earlier, c.designMoves) << qPrintable(fresh + u" "_s + earlier);
        mixture.Data.MarshallChart = drawn;

        MessageScript::Reset();
        if (c.answer)
            MessageScript::Queue(c.answer);
        QString shown;
        const int answer = Run([&] {
            const bool kept = c.dragged && (!c.asked || c.answer == mrYes);
            for (int k = 0; k < kMarshallCharts; ++k)
                for (int j = 0; j < 3; ++j) {
                    const TGraphPoint marker = f->MGraph[k]->MarkerPoints[j];
                    const TGraphPoint expected = kept && k == 3 && j == 0 ? moved : f->MGraph[k]->DataPoints[j];
                    EXPECT_NEAR(marker.X, expected.X, 0.0005) << k << " " << j;
                    EXPECT_NEAR(marker.Y, expected.Y, 0.005) << k << " " << j;
                }
            shown = Child<QLineEdit>(f, "Edit2")->text();
            if (!kept) {
                EXPECT_EQ(shown, fresh);
                EXPECT_EQ(f->vaSpread12->GetCellText(2, 8), freshLower);
                EXPECT_EQ(f->vaSpread12->GetCellText(3, 8), freshUpper);
            } else if (c.asked) {
                // The moved marker stands high above the standard.
                EXPECT_EQ(shown, earlier);
            }
            Click("Button2");
            EXPECT_EQ(Child<QLineEdit>(f, "Edit2")->text(), shown) << "再計算";
            Click("Button1");
            EXPECT_EQ(Child<QLineEdit>(f, "Edit2")->text(), freshReset) << "グラフリセット";
            // The step goes on with the curves it showed.
            Click("Button2");
            shown = Child<QLineEdit>(f, "Edit2")->text();
            Click("BitBtn3");
        });
        EXPECT_EQ(answer, StepNext);
        const QStringList told = MessageScript::ShownTexts();
        EXPECT_EQ(told, c.asked ? QStringList{asked} : QStringList());
        if (c.asked) {
            EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo);
            if (c.answer == 0)
                SaveMessageShot(MessageScript::Shown()[0], u"moved-chart-points-on-a-changed-test"_s);
        }
        EXPECT_TRUE(shown.startsWith(SavedFile().MarshallChart.DesignAsphaltContent.Str() + u"("_s))
            << qPrintable(shown);
    }
}

namespace {

// The marker of `point` on `chart` dragged `dy` pixels up as the user drags
// it, with Shift (its content snapped to one decimal: straight up) or Ctrl
// (every marker of the chart moved up alike) held.
TGraphPoint DragMarker(TFormMrsZuhyo* f, int chart, int point, int dy, Qt::KeyboardModifiers keys)
{
    TCir* marker = f->MGraph[chart]->Marker(point);
    const QPoint local = marker->mapFromParent(marker->geometry().center() + QPoint(0, -dy));
    QMouseEvent move(QEvent::MouseMove, local, marker->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, keys);
    QApplication::sendEvent(marker, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, local, marker->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, keys);
    QApplication::sendEvent(marker, &up);
    return f->MGraph[chart]->MarkerPoints[point];
}

}  // namespace

// A flow of 25 corrected to 15 in the grid, typed key by key, then each
// button of the window pressed as the user presses it: what the grid shows
// is what the charts draw and what "次へ＞" stores, after the button and
// after the window is opened again. "再計算" (and a manual y range, which
// draws the charts again) keeps the correction without a question; "グラフリセット" puts the dragged markers back and
// asks before it puts the typed values back to the test's, いいえ (the default) keeping them; "＜前へ", "閉じる" and
// the close box ask before they drop it.
TEST_F(FormMrsZuhyoTest, EveryButtonKeepsAValueCorrectedInTheGrid)
{
    const auto original = std::make_unique<GozaiRecord>(mixture.Data);
    const QString dropQuestion = u"入力した値は保存されません。\r閉じますか？"_s;
    const QString backQuestion = u"入力した値は保存されません。\r前の手順に戻りますか？"_s;
    const QString flowLine = u"\r\nフロー値：4.5％ 15（試験の値 25）\r\n"_s;
    auto press = [this](const char* name) { QuickClick(Child<QPushButton>(f, name)); };
    const struct {
        const char* name;
        std::function<void()> press;
        QString asked;    // starts the question, empty when none
        int answer;       // to the question; 0 its default
        bool kept;        // the correction still shown and drawn
        int leaveAnswer;  // the step's answer after the button
    } cases[] = {
        {"再計算", [&] { press("Button2"); }, {}, 0, true, StepNext},
        {"グラフリセット, いいえ", [&] { press("Button1"); }, u"表で直した値があります"_s, 0, true, StepNext},
        {"グラフリセット, はい", [&] { press("Button1"); }, u"表で直した値があります"_s, mrYes, false, StepNext},
        {"＜前へ", [&] { press("BitBtn1"); }, backQuestion, 0, true, StepBack},
        {"閉じる", [&] { press("BitBtn4"); }, dropQuestion, 0, true, StepClose},
        {"the close box", [&] { PressCloseBox(f); }, dropQuestion, 0, true, StepClose},
        {"次へ＞", [&] { press("BitBtn3"); }, {}, 0, true, StepNext},
        // Not a button, but it draws the charts again as "再計算" does.
        {"manual y ranges set",
         [&] {
             WhenModalIs(FormRangeYSet, [] { Child<QPushButton>(FormRangeYSet, "Button1")->click(); });
             Box("CheckBox2")->click();
             ASSERT_TRUE(Box("CheckBox2")->isChecked());
         },
         {},
         0,
         true,
         StepNext},
    };
    FormRangeYSet = new TFormRangeYSet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mixture.Data = *original;
        QString tested, design, typedSF, testedSF;
        const int answer = Run([&] {
            [&] {
                TvaSpread* g = f->vaSpread11;
                tested = Child<QLineEdit>(f, "Edit2")->text();
                testedSF = g->GetCellText(3, 8);
                // A dragged marker elsewhere, which only the reset moves.
                const TGraphPoint dragged = DragMarker(f, 3, 2, 20, Qt::ShiftModifier);
                TypeInCell(g, 3, 7, u"15"_s);
                ASSERT_EQ(g->GetCellText(3, 7), u"15"_s);
                ASSERT_EQ(f->MGraph[4]->MarkerPoints[0].Y, 15);
                typedSF = g->GetCellText(3, 8);
                ASSERT_EQ(typedSF, u"0.55"_s);
                design = Child<QLineEdit>(f, "Edit2")->text();
                ASSERT_NE(design, tested) << "the correction moves the design content";
                MessageScript::Reset();
                if (c.answer)
                    MessageScript::Queue(c.answer);
                c.press();
                if (c.asked.isEmpty()) {
                    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
                } else {
                    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
                    const QString question = MessageScript::ShownTexts()[0];
                    EXPECT_TRUE(question.startsWith(c.asked)) << question.toStdString();
                    if (c.asked.startsWith(u"表"_s)) {
                        EXPECT_TRUE(question.contains(flowLine)) << question.toStdString();
                    }
                    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo);
                    if (c.answer == 0 && c.asked.startsWith(u"表"_s))
                        SaveMessageShot(MessageScript::Shown()[0], u"FormMrsZuhyo-reset-asks"_s);
                }
                if (!f->isVisible())
                    return;
                if (c.answer == 0 && c.asked.startsWith(u"表"_s))
                    SaveShot(f, u"FormMrsZuhyo-reset-kept"_s);
                // What the grid shows, the charts draw and the ranges follow.
                EXPECT_EQ(g->GetCellText(3, 7), c.kept ? u"15"_s : u"25"_s);
                EXPECT_EQ(f->MGraph[4]->MarkerPoints[0].Y, c.kept ? 15 : 25);
                EXPECT_EQ(f->MGraph[4]->DataPoints[0].Y, 25) << "the test's point";
                EXPECT_EQ(g->GetCellText(3, 8), c.kept ? typedSF : testedSF);
                EXPECT_EQ(f->MGraph[5]->MarkerPoints[0].Y, StrToFloatDef0(g->GetCellText(3, 8)));
                EXPECT_EQ(Child<QLineEdit>(f, "Edit2")->text(), c.kept ? design : tested);
                const bool reset = c.asked.startsWith(u"表"_s);
                EXPECT_EQ(f->MGraph[3]->MarkerPoints[2].Y, reset ? 8.40 : dragged.Y) << "the dragged marker";
                if (c.leaveAnswer == StepNext) {
                    QuickClick(Child<QPushButton>(f, "BitBtn3"));
                } else {
                    // はい drops what was typed.
                    MessageScript::Queue(mrYes);
                    c.press();
                }
            }();
            if (f->isVisible())
                Click("BitBtn4");
        });
        EXPECT_EQ(answer, c.leaveAnswer);
        if (answer != StepNext) {
            EXPECT_EQ(
                0, std::memcmp(&mixture.Data.MarshallChart, &original->MarshallChart, sizeof original->MarshallChart));
            continue;
        }
        const GozaiRecord saved = SavedFile();
        EXPECT_EQ(GridValue(saved, 4, 0), c.kept ? u"15"_s : u"25"_s);
        EXPECT_EQ(MarkerTyped(saved, 4, 0), c.kept);
        EXPECT_EQ(saved.MarshallChart.Points[0].Flow.Str(), u"25"_s);
        EXPECT_TRUE((c.kept ? design : tested).startsWith(saved.MarshallChart.DesignAsphaltContent.Str() + u"("_s));

        // Opened again, and recalculated there: the same grid, curves and
        // design content.
        MessageScript::Reset();
        Run([&] {
            for (const bool again : {false, true}) {
                SCOPED_TRACE(again ? "再計算 on reopening" : "reopened");
                EXPECT_EQ(f->vaSpread11->GetCellText(3, 7), c.kept ? u"15"_s : u"25"_s);
                EXPECT_EQ(f->MGraph[4]->MarkerPoints[0].Y, c.kept ? 15 : 25);
                EXPECT_EQ(f->vaSpread11->GetCellText(3, 8), c.kept ? typedSF : testedSF);
                EXPECT_EQ(Child<QLineEdit>(f, "Edit2")->text(), c.kept ? design : tested);
                press("Button2");
            }
            press("BitBtn4");
        });
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    }
    delete FormRangeYSet;
    FormRangeYSet = nullptr;
}

// A marker dragged straight up, with Shift (its content snapped to the
// point's) or with Ctrl (the whole curve moved up), shapes the curve only:
// the grid goes on showing the test's values, after "次へ＞" and when the
// window is opened again, and the file keeps the marker apart from a value
// typed. The marker of a value typed, dragged, leaves the value: its cell
// shows the test's again. A marker put at 0 stays just above it, where it
// is drawn again on opening, not back on its point.
TEST_F(FormMrsZuhyoTest, ADraggedMarkerIsNeverShownAsAResult)
{
    TGraphPoint shifted, typedThenDragged, atZero;
    std::array<TGraphPoint, 3> curve;
    const int answer = Run([&] {
        TvaSpread* g = f->vaSpread11;
        shifted = DragMarker(f, 3, 0, 20, Qt::ShiftModifier);
        EXPECT_EQ(shifted.X, 4.5) << "straight up";
        EXPECT_GT(shifted.Y, 8.20 + 0.05);
        DragMarker(f, 4, 1, 15, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i) {
            curve[size_t(i)] = f->MGraph[4]->MarkerPoints[i];
            EXPECT_GT(curve[size_t(i)].Y, f->MGraph[4]->DataPoints[i].Y) << "the whole flow curve up";
        }
        // A stability typed at 5.5 %, then its marker dragged.
        TypeInCell(g, 5, 6, u"9.10"_s);
        ASSERT_EQ(f->MGraph[3]->MarkerPoints[2].Y, 9.10);
        typedThenDragged = DragMarker(f, 3, 2, 25, Qt::ShiftModifier);
        EXPECT_GT(typedThenDragged.Y, 9.10 + 0.05);
        // The air-voids marker at 5.0 % pulled down to the chart's 0.
        const TMGraph* voids = f->MGraph[1];
        ASSERT_EQ(voids->YMin, 0);
        atZero = DragMarker(f, 1, 1, -qRound(voids->MarkerPoints[1].Y * voids->YScale), Qt::ShiftModifier);
        EXPECT_EQ(atZero.Y, 0.1);
        EXPECT_EQ(g->GetCellText(3, 6), u"8.20"_s);
        EXPECT_EQ(g->GetCellText(5, 6), u"8.40"_s) << "the typed value left with its marker";
        EXPECT_EQ(g->GetCellText(4, 7), u"28"_s);
        EXPECT_EQ(g->GetCellText(4, 5), u"80.3"_s);
        QuickClick(Child<QPushButton>(f, "BitBtn3"));
    });
    ASSERT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    const struct {
        int chart, point;
        QString tested;
        TGraphPoint marker;
    } dragged[] = {{3, 0, u"8.20"_s, shifted},
                   {3, 2, u"8.40"_s, typedThenDragged},
                   {4, 1, u"28"_s, curve[1]},
                   {1, 1, u"2.7"_s, atZero}};
    // The markers as their charts keep them.
    const auto stored = [](int chart, double y) {
        return FormatStored(QString::fromLatin1(kMarshallChartProperties[chart].Format), y);
    };
    for (const auto& d : dragged) {
        SCOPED_TRACE(d.tested.toStdString());
        EXPECT_FALSE(MarkerTyped(saved, d.chart, d.point));
        EXPECT_EQ(GridValue(saved, d.chart, d.point), d.tested);
        EXPECT_EQ(stored(d.chart, MarkerY(saved, d.chart, d.point)), stored(d.chart, d.marker.Y));
    }
    Run([&] {
        for (const auto& d : dragged) {
            SCOPED_TRACE(d.tested.toStdString());
            EXPECT_EQ(f->vaSpread11->GetCellText(3 + d.point, kMarshallChartProperties[d.chart].GridRow), d.tested);
            EXPECT_EQ(stored(d.chart, f->MGraph[d.chart]->MarkerPoints[d.point].Y), stored(d.chart, d.marker.Y));
            EXPECT_NEAR(f->MGraph[d.chart]->MarkerPoints[d.point].X, d.marker.X, 0.0005);
        }
        Click("BitBtn4");
    });
}

// A result of 0 is no measurement, and a marker kept at 0 would read as the
// test's value: typed, pasted or computed from what was typed, it is refused
// with a message naming its column and row, and the cell, the curve and the
// ranges stay as they were.
TEST_F(FormMrsZuhyoTest, AResultOfZeroIsRefused)
{
    const struct {
        const char* name;
        int col, row;
        QString typed;
        bool pasted;
        QString told;
    } cases[] = {
        {"stability 0", 4, 6, u"0"_s, false,
         u"アスファルト量 5.0 % の列の安定度\n「0」は 0 として記録されます。0 は試験の値になりません。\n"
         u"0 以外の数値で入力して下さい。"_s},
        {"flow 0.4", 3, 7, u"0.4"_s, false,
         u"アスファルト量 4.5 % の列のフロー値\n「0.4」は 0 として記録されます。0 は試験の値になりません。\n"
         u"0 以外の数値で入力して下さい。"_s},
        {"air voids 0 pasted", 5, 4, u"0.0"_s, true,
         u"アスファルト量 5.5 % の列の空隙率\n「0.0」は 0 として記録されます。0 は試験の値になりません。\n"
         u"0 以外の数値で入力して下さい。"_s},
        {"a density of the TMD", 4, 3, u"2.462"_s, false,
         u"アスファルト量 5.0 % の列の実際密度\n「2.462」では空隙率が 0.0 になります。0 は試験の値になりません。\n"
         u"別の数値で入力して下さい。"_s},
        {"S/F 0.001", 3, 8, u"0.001"_s, false,
         u"アスファルト量 4.5 % の列のＳ／Ｆ\n「0.001」は 0 として記録されます。0 は試験の値になりません。\n"
         u"0 以外の数値で入力して下さい。"_s},
    };
    const int answer = Run([&] {
        TvaSpread* g = f->vaSpread11;
        const QString design = Child<QLineEdit>(f, "Edit2")->text();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            QStringList column;
            for (int row = 3; row <= 8; ++row)
                column << g->GetCellText(c.col, row);
            const int chart = c.row - 3, point = c.col - 3;
            const double marker = f->MGraph[chart]->MarkerPoints[point].Y;
            MessageScript::Reset();
            if (c.pasted) {
                QApplication::clipboard()->setText(c.typed);
                g->SetActiveCell(c.col, c.row);
                g->PasteBlock();
            } else {
                TypeInCell(g, c.col, c.row, c.typed);
            }
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{c.told});
            for (int row = 3; row <= 8; ++row)
                EXPECT_EQ(g->GetCellText(c.col, row), column[row - 3]) << row;
            EXPECT_EQ(f->MGraph[chart]->MarkerPoints[point].Y, marker);
            EXPECT_EQ(Child<QLineEdit>(f, "Edit2")->text(), design);
        }
        // Any other value is taken.
        MessageScript::Reset();
        TypeInCell(g, 4, 6, u"0.5"_s);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        EXPECT_EQ(f->MGraph[3]->MarkerPoints[1].Y, 0.5);
        QuickClick(Child<QPushButton>(f, "BitBtn3"));
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(GridValue(SavedFile(), 3, 1), u"0.50"_s);
}
