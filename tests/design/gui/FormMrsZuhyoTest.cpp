#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "data/DataEntrySequence.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormRangeYSet.h"
#include "foundation/gui/MGraph.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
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
        EXPECT_EQ(f->vaSpread11->GetCellText(2, 4), u"3_6"_s);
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
        EXPECT_EQ(CommonBarPixels(), 0) << "no common range is drawn";
        SaveShot(f, u"FormMrsZuhyo-no-standard"_s);
        Click("BitBtn3");
        if (f->isVisible())
            Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(SavedFile().MarshallChart.DesignAsphaltContent.Str(), QString()) << "no 0.0 written";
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

// A value of the data grid that is no plain number would be misread at
// Enter, and the point and the ranges with it.
TEST_F(FormMrsZuhyoTest, AGridValueThatIsNoPlainNumberIsRefusedAndThePointStays)
{
    const int answer = Run([&] {
        TvaSpread* g = f->vaSpread11;
        // Enter ends the cell's edit as it goes down; its release reaches the
        // grid, which recalculates.
        const auto typeInCell = [&](const QString& text) {
            TypeInCell(g, 4, 3, text);
            QTest::keyRelease(g, Qt::Key_Return);
        };
        const QString held = g->GetCellText(4, 3);
        const double y = f->MGraph[0]->DataPoints[1].Y;
        for (const QString& typed : {u"2,395"_s, u"2.39o"_s}) {
            MessageScript::Reset();
            typeInCell(typed);
            EXPECT_EQ(MessageScript::ShownTexts().size(), 1) << typed.toStdString();
            EXPECT_TRUE(MessageScript::ShownTexts().value(0).startsWith(u"「"_s + typed + u"」"_s));
            EXPECT_EQ(g->GetCellText(4, 3), held);
            EXPECT_EQ(f->MGraph[0]->DataPoints[1].Y, y);
        }
        MessageScript::Reset();
        typeInCell(u"2.405"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        EXPECT_EQ(f->MGraph[0]->DataPoints[1].Y, 2.405);
        EXPECT_EQ(g->GetCellText(4, 4), u"2.3"_s) << "air voids from the typed density";
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
}
