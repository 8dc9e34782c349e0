/*
 * Drives the chart simulation settings window opened from the Marshall window, and checks what it
 * shows, stores and writes back. The fixture prepares a mixture with three tested asphalt contents
 * and their theoretical maximum densities, then creates the Marshall window. Each test opens the
 * settings window through that window's button inside Run. Helpers type into grid cells, read the
 * ticked groups from both the check boxes and the grid, and drag chart markers with synthesized
 * mouse events. Most tests end by clicking BitBtn4 on the Marshall window, which also hides the
 * settings window.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include "foundation/gui/FitToScreen.h"

#include "design/gui/FormMrs.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/gui/MGraph.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "simulation/ChartSim.h"
#include "simulation/SettingsFiles.h"
#include "simulation/SimRandom.h"
#include "simulation/gui/FormMrsSim2.h"
#include "simulation/gui/FormMrsZuhyoSim2_Zoom.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeOverLimit.h"

using namespace Qt::StringLiterals;

namespace {

// Value grid columns.
enum { Density = 2, Voids, Saturation, Stability, Flow, SF };

// Sets the cell through the grid's model, turning the 1-based column and row used by GetCellText
// (row 0 being the header) into the model's 0-based index, so the window reacts as to an entry.
void UserTypes(TvaSpread* g, int col, int row, const QString& text)
{
    g->model()->setData(g->model()->index(row - 1, col - 1), text);
}

// Grid row i + 1 belongs to group i, and the grid shows "1" in the check column for a ticked row;
// every group is checked so a box and its grid cell can never disagree unnoticed.
QList<int> TickedGroups(TFormMrsSim2* w)
{
    QList<int> groups;
    for (int i = 0; i < kChartSimGroups; ++i) {
        const bool box = w->GroupBoxes[size_t(i)]->isChecked();
        EXPECT_EQ(box, w->vaSpread11->GetCellText(TFormMrsSim2::kCheckCol, i + 1) == "1"_L1) << i;
        if (box)
            groups << i;
    }
    return groups;
}

// Drags marker `point` of the chart by dy pixels and lets it go.
void Drag(TMGraph* chart, int point, int dy)
{
    TCir* marker = chart->Marker(point);
    // The target is the marker's centre moved by dy in its parent's coordinates, mapped into the
    // marker's own; the move carries the left button as held, and the release at the same spot
    // ends the drag there.
    const QPoint local = marker->mapFromParent(marker->geometry().center() + QPoint(0, dy));
    QMouseEvent move(QEvent::MouseMove, local, marker->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(marker, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, local, marker->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(marker, &up);
}

class FormMrsSim2Test : public SampleStepFixture<TFormMrs> {
protected:
    // Resets scripted message answers and random draws, enables the developer key, and fills three
    // groups with contents 4.5, 5.0, 5.5 and maximum densities 2.470, 2.450, 2.431, both in the
    // plant arrays and in the Marshall groups. The Marshall window is created last, after the
    // mixture is complete.
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        MessageScript::Reset();
        SimRandom::ClearScript();
        Registry::Write(Registry::kDeveloperKey, "Zadidur", kDefaultDeveloperAccessCode);
        WriteRegString("GraphColorMrs", "65535");
        WriteRegString("GraphColorMrsRange", "32768");
        GozaiRecord& r = mixture.Data;
        r.PlantData.GaugeCoefficient.Set(u"0.1"_s);
        r.Marshall.AsphaltDensity.Set(u"1.030"_s);
        for (int i = 0; i < 3; ++i) {
            r.AsRyo[i].Set(QString::fromLatin1(kContents[i]));
            r.RironMaxMitudo[i].Set(QString::fromLatin1(kMaxDensities[i]));
            r.Marshall.Groups[i].AsphaltContent.Set(QString::fromLatin1(kContents[i]));
            r.Marshall.Groups[i].MaxDensity.Set(QString::fromLatin1(kMaxDensities[i]));
        }
        FormMrs = new TFormMrs;
        f = FormMrs;
    }
    void TearDown() override
    {
        // Clears the draws so a test that queued more than it used does not hand them to the next
        // one.
        SimRandom::ClearScript();
        SampleStepFixture::TearDown();
    }
    // The Marshall window's button opens the settings window beside it.
    TFormMrsSim2* Open()
    {
        Click("BitBtn2");
        EXPECT_TRUE(FormMrsSim2.Built() && FormMrsSim2.Built()->isVisible());
        return FormMrsSim2.Built();
    }
    // The file name is the set name plus kChartSimExtension in the data directory.
    ChartSimSettingsRecord StoredSet(const QString& name)
    {
        return SettingsFiles::ReadRecord<ChartSimSettingsRecord>(DataFile(name + kChartSimExtension));
    }
    static constexpr const char* kContents[3] = {"4.5", "5.0", "5.5"};
    static constexpr const char* kMaxDensities[3] = {"2.470", "2.450", "2.431"};
};

TEST_F(FormMrsSim2Test, OpeningWithoutASetCreatesTheMixturesSetAndShowsItsCurves)
{
    Run([&] {
        TFormMrsSim2* w = Open();
        EXPECT_EQ(w->windowTitle(), u"シミュレーション設定"_s);
        // With no stored set, opening writes one under the mixture's own name with the .Gs3
        // extension.
        ASSERT_TRUE(QFile::exists(DataFile(Name() + ".Gs3")));
        EXPECT_EQ(StoredSet(Name()).Name.Str(), Name());
        // The set is the mixture's own; the box names none.
        EXPECT_EQ(w->ComboBox1->Text(), QString());
        EXPECT_EQ(w->Edit1->text(), u"3"_s);
        EXPECT_EQ(w->Edit3->text(), u"10.1"_s);
        EXPECT_EQ(w->PageControl1->currentIndex(), 0);
        EXPECT_EQ(TickedGroups(w), (QList<int>{0, 1, 2}));
        for (TMGraph* chart : w->MGraph)
            EXPECT_EQ(chart->Count(), 3);
        // Targets of a new set: 3 % air voids (the standard's lower bound)
        // and the density they give, saturation 70, stability 10, flow 20.
        TvaSpread* v = w->vaSpread13;
        // Group 0's density 2.396 is 2.470 × 0.97 = 2.3959 rounded to three places, the density
        // that 3 % voids leave.
        EXPECT_EQ((QStringList{v->GetCellText(Density, 1), v->GetCellText(Voids, 1), v->GetCellText(Saturation, 1),
                               v->GetCellText(Stability, 1), v->GetCellText(Flow, 1), v->GetCellText(SF, 1)}),
                  (QStringList{"2.396", "3.0", "70.0", "10.00", "20.0", "0.00"}));
        // Row 4 stays empty, since only three groups have a content.
        EXPECT_EQ(v->GetCellText(Density, 4), QString());
        EXPECT_EQ(w->vaSpread11->GetCellText(4, 2), u"1215_1225"_s);
        EXPECT_EQ(w->vaSpread11->GetCellText(5, 0), u"空中質量と表乾質量の差"_s);
        // The marker keeps the unrounded value, 2.450 × 0.97 = 2.3765 for group 1.
        EXPECT_DOUBLE_EQ(w->MGraph[0]->MarkerPoints[1].Y, 2.450 * 0.97);
        // Chart x values are the asphalt contents, here group 2's 5.5.
        EXPECT_EQ(w->MGraph[0]->DataPoints[2].X, 5.5);
        // Flat curves inside the air-voids band: the whole tested range is
        // admissible and its middle becomes the design content.
        EXPECT_FALSE(w->vaSpread12->GetCellText(2, 3).isEmpty());
        const QString design = mixture.Data.MarshallChart.DesignAsphaltContent.Str();
        EXPECT_FALSE(design.isEmpty());
        EXPECT_TRUE(w->Edit2->text().startsWith(design + "(")) << w->Edit2->text().toStdString();
        SaveShot(w, u"FormMrsSim2_charts"_s);
        w->PageControl1->setCurrentIndex(1);
        SaveShot(w, u"FormMrsSim2_details"_s);
        Click("BitBtn4");
        // The Marshall window takes it along when it closes.
        EXPECT_FALSE(w->isVisible());
    });
}

// A set's name, a scatter or a range longer than its field does not go in,
// so the set keeps what the window shows; nor does a character of the name
// that its file cannot hold.
TEST_F(FormMrsSim2Test, AScatterLongerThanItsFieldDoesNotGoIn)
{
    Run([&] {
        TFormMrsSim2* w = Open();
        // Field sizes come from the record's field types, so the limits follow the stored layout.
        // In row 1 each of the six scatter columns keeps exactly bytes characters of a text one
        // character longer.
        const int bytes = kFieldBytes<decltype(ChartSimSettingsRecord::DensityScatter)>;
        for (int t = 0; t < 6; ++t) {
            const int col = TFormMrsSim2::kFirstScatterCol + t;
            EXPECT_EQ(TypeThrough(w->vaSpread11, col, 1, QString(bytes + 1, u'1')), QString(bytes, u'1')) << t;
        }
        // In row 2 the over-long range is expected to be refused as a whole rather than cut.
        EXPECT_TRUE(RefusesWhole(w->vaSpread11, TFormMrsSim2::kFirstScatterCol, 2, QString(bytes + 1, u'1')));
        ExpectUnstorableCellEntriesRefused(w->vaSpread11, TFormMrsSim2::kFirstScatterCol, 2);
        const int name = kFieldBytes<decltype(ChartSimSettingsRecord::Name)>;
        // The set name is typed into the combo box's line edit and cut at the name field's size.
        EXPECT_EQ(TypeThrough(w->ComboBox1->lineEdit(), 0, 0, QString(name + 1, u's')), QString(name, u's'));
        ExpectUnstorableCharactersRefused(w->ComboBox1->lineEdit());
        // The settings window is closed first, then the Marshall window.
        w->close();
        Click("BitBtn4");
    });
}

TEST_F(FormMrsSim2Test, TheStandardTestStepTicksItsTwoGroupsAndShowsTheDetails)
{
    // Mode 1 with this step is expected to tick groups 9 and 10 and to open on page 1.
    f->SetMode(1, 635);
    Run([&] {
        TFormMrsSim2* w = Open();
        EXPECT_EQ(TickedGroups(w), (QList<int>{9, 10}));
        EXPECT_EQ(w->PageControl1->currentIndex(), 1);
        // "表示サイズ" folds the window to its buttons and stretches the
        // Marshall window from the top; again, it unfolds. On a screen
        // narrower than the window it scrolls sideways, its bar below.
        const int bar = ScreenScrollArea(w) ? w->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        auto* size = Child<QPushButton>(w, "BitBtn3");
        size->click();
        EXPECT_TRUE(w->PageControl1->isHidden());
        EXPECT_EQ(w->height(), 90 + bar);
        // Folding moves the Marshall window to the top and sets its height to 720.
        EXPECT_EQ(f->y(), 0);
        EXPECT_EQ(f->height(), 720);
        size->click();
        EXPECT_FALSE(w->PageControl1->isHidden());
        EXPECT_EQ(w->height(), 600 + bar);
        Click("BitBtn4");
    });
}

TEST_F(FormMrsSim2Test, SaveWritesTheSetWithCorrectedThicknessScattersAndReadsBack)
{
    // A stored own set with thickness scatters 0.8 and 0.5 for the first two groups is written
    // before opening. The window shows 0.02 for the first and keeps 0.5, and the save later writes
    // the shown values.
    ChartSimSettingsRecord own{};
    ChartSimDefaults(own, mixture.Data);
    own.ThicknessScatter[0].Set(u"0.8"_s);
    own.ThicknessScatter[1].Set(u"0.5"_s);
    SettingsFiles::WriteRecord(DataFile(Name() + kChartSimExtension), own);
    Run([&] {
        TFormMrsSim2* w = Open();
        TvaSpread* g = w->vaSpread11;
        EXPECT_EQ(g->GetCellText(3, 1), u"0.02"_s);
        EXPECT_EQ(g->GetCellText(3, 2), u"0.5"_s);
        // Column 6 of row 1 holds group 0's density scatter (stored as DensityScatter[0]); row 10
        // of the value grid is group 9's target density (TargetDensity[9]).
        UserTypes(g, 6, 1, u"0.004"_s);
        UserTypes(w->vaSpread13, Density, 10, u"2.400"_s);
        // The collar diameter typed here is later found in the registry under CollarDiameter after
        // saving.
        w->Edit3->setText(u"10.16"_s);
        // The caliper method shows the diameter ranges in column 5; a
        // typed difference range survives the switch.
        UserTypes(g, 5, 3, u"2_3"_s);
        // Under the caliper method, column 5 of row 3 shows 10.15_10.16; unticking brings back the
        // typed 2_3, and the save keeps both.
        w->CheckBox1->click();
        EXPECT_EQ(g->GetCellText(5, 0), u"供試体直径範囲"_s);
        EXPECT_EQ(g->GetCellText(5, 3), u"10.15_10.16"_s);
        w->CheckBox1->click();
        EXPECT_EQ(g->GetCellText(5, 3), u"2_3"_s);

        // No name, nothing saved.
        Child<QPushButton>(w, "BitBtn4")->click();
        EXPECT_FALSE(QFile::exists(DataFile(u"試験用.Gs3"_s)));
        w->ComboBox1->SetText(u"試験用"_s);
        Child<QPushButton>(w, "BitBtn4")->click();
        const ChartSimSettingsRecord s = StoredSet(u"試験用"_s);
        EXPECT_EQ(s.Name.Str(), u"試験用"_s);
        EXPECT_EQ(s.ThicknessScatter[0].Str(), u"0.02"_s);
        EXPECT_EQ(s.ThicknessScatter[1].Str(), u"0.5"_s);
        EXPECT_EQ(s.DensityScatter[0].Str(), u"0.004"_s);
        EXPECT_EQ(s.SsdDifferenceRange[2].Str(), u"2_3"_s);
        EXPECT_EQ(s.DiameterRange[2].Str(), u"10.15_10.16"_s);
        EXPECT_EQ(+s.TargetDensity[9], 2.4);
        // The stored target density of group 1 equals the chart marker, unrounded.
        EXPECT_EQ(+s.TargetDensity[1], w->MGraph[0]->MarkerPoints[1].Y);
        EXPECT_EQ(ReadRegString(u"CollarDiameter"_s), u"10.16"_s);

        // The mixture's own set back, then the saved one chosen by name.
        w->close();
        // Reopening shows the mixture's own set again, whose density scatter 0.003 differs from
        // the saved 0.004. Choosing 試験用 from the list loads the saved values, the collar diameter
        // included.
        Click("BitBtn2");
        EXPECT_EQ(g->GetCellText(6, 1), u"0.003"_s);
        ChooseFromList(w->ComboBox1, u"試験用"_s);
        EXPECT_EQ(g->GetCellText(6, 1), u"0.004"_s);
        EXPECT_EQ(w->vaSpread13->GetCellText(Density, 10), u"2.400"_s);
        EXPECT_EQ(w->Edit3->text(), u"10.16"_s);

        // "削除(&D)" asks first.
        for (int answer : {mrNo, mrYes}) {
            MessageScript::Queue(answer);
            Child<QAction>(w, "Delete1")->trigger();
            EXPECT_EQ(QFile::exists(DataFile(u"試験用.Gs3"_s)), answer == mrNo);
        }
        EXPECT_EQ(MessageScript::ShownTexts().last(), u"設定データ 試験用 が失われます。本当に削除しますか？"_s);
        EXPECT_EQ(DefaultAnswer(MessageScript::Shown().last()), mrNo) << "Enter keeps the set";
        Click("BitBtn4");
    });
}

TEST_F(FormMrsSim2Test, DraggedPointsCarryTheOtherPropertiesAlong)
{
    Run([&] {
        TFormMrsSim2* w = Open();
        TvaSpread* v = w->vaSpread13;
        // A density point at the theoretical maximum density: no air voids,
        // and the row's air voids and saturation are left empty.
        w->MGraph[0]->MarkerPoints[0].Y = 2.470;
        emit w->MGraph[0]->MouseUp(Qt::LeftButton, {}, 0, 0);
        // Density equal to the maximum puts 0 voids on chart 1 and 100 saturation on chart 2,
        // while the grid cells stay empty.
        EXPECT_EQ(w->MGraph[1]->MarkerPoints[0].Y, 0);
        EXPECT_EQ(w->MGraph[2]->MarkerPoints[0].Y, 100);
        EXPECT_EQ(v->GetCellText(Density, 1), u"2.470"_s);
        EXPECT_EQ(v->GetCellText(Voids, 1), QString());
        EXPECT_EQ(v->GetCellText(Saturation, 1), QString());
        // Row 2 keeps its 3.0, since only the dragged point's row changes.
        EXPECT_EQ(v->GetCellText(Voids, 2), u"3.0"_s);

        // A stability point dragged up by the mouse: S/F follows.
        Drag(w->MGraph[3], 1, -20);
        const double stability = w->MGraph[3]->MarkerPoints[1].Y;
        EXPECT_GT(stability, 10.0);
        EXPECT_EQ(w->MGraph[3]->DataPoints[1].Y, stability);
        EXPECT_DOUBLE_EQ(w->MGraph[5]->MarkerPoints[1].Y, stability / 20);
        EXPECT_EQ(v->GetCellText(SF, 2), FormatFloat(u"0.00"_s, RoundDigits(2, RoundDigits(2, stability) / 20)));

        // A typed air voids value moves the density and its chart.
        UserTypes(v, Voids, 3, u"4.0"_s);
        EXPECT_EQ(v->GetCellText(Density, 3), u"2.334"_s);
        EXPECT_DOUBLE_EQ(w->MGraph[0]->MarkerPoints[2].Y, 2.334);
        EXPECT_DOUBLE_EQ(w->MGraph[1]->MarkerPoints[2].Y, 4.0);
        Click("BitBtn4");
    });
}

TEST_F(FormMrsSim2Test, RunWritesSpecimensWhoseResultsAreTheTargets)
{
    Run([&] {
        TFormMrsSim2* w = Open();
        // Every draw in the middle of its range: each specimen is its target.
        SimRandom::Script(QList<double>(100, 0.5));
        Child<QPushButton>(w, "BitBtn1")->click();
        // No message may appear during the run.
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        const MarshallRecord& m = mixture.Data.Marshall;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const MarshallGroup& g = m.Groups[i];
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(g.Specimens[j].Stability.Str(), u"10.00"_s);
                EXPECT_EQ(g.Specimens[j].Flow.Str(), u"20"_s);
                // Column 4 of the Marshall grid must hold a value in every written specimen row.
                EXPECT_FALSE(f->vaSpread12->GetCellText(4, TFormMrs::SpecimenRow(i, j)).isEmpty());
            }
            // Only three specimens a group are written, matching Edit1's count of 3.
            EXPECT_TRUE(g.Specimens[3].MassInAir.IsEmpty());
            EXPECT_EQ(StrToFloatSafe(g.MeanStability.Str()), 10.0);
            EXPECT_EQ(StrToFloatSafe(g.MeanFlow.Str()), 20.0);
            // Density and voids are checked with tolerances that allow for the rounding of
            // specimen values, around maximum × 0.97 and 3 %.
            EXPECT_NEAR(StrToFloatSafe(g.MeanDensity.Str()), StrToFloatSafe(kMaxDensities[i]) * 0.97, 0.0006);
            EXPECT_NEAR(StrToFloatSafe(g.AirVoids.Str()), 3.0, 0.051);
            EXPECT_EQ(f->vaSpread12->GetCellText(15, TFormMrs::AverageRow(i)), g.MeanStability.Str());
        }
        // Unticked group 9 gets no specimens.
        EXPECT_TRUE(m.Groups[9].Specimens[0].MassInAir.IsEmpty());
        EXPECT_FALSE(mixture.Data.MarshallChart.DesignAsphaltContent.IsEmpty());
        SaveShot(f, u"FormMrs_after_chart_simulation"_s);
        // The specimens written are dropped on はい.
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
}

TEST_F(FormMrsSim2Test, TheEnlargedChartsValuesComeBackOnConfirm)
{
    Run([&] {
        TFormMrsSim2* w = Open();
        // The zoom dialog is created with the settings window as parent and set in the global
        // FormMrsZuhyoSim2_Zoom before the release on the density chart. That release is expected
        // to show it modally, and the body given to WhenModalIs then edits row 2 and confirms.
        FormMrsZuhyoSim2_Zoom = new TFormMrsZuhyoSim2_Zoom(w);
        TFormMrsZuhyoSim2_Zoom* zoom = FormMrsZuhyoSim2_Zoom;
        WhenModalIs(zoom, [&] {
            EXPECT_EQ(zoom->Mode(), 0);
            // Row 2's density 2.377 is 2.450 × 0.97 = 2.3765 rounded.
            EXPECT_EQ(zoom->Row(2).Density, u"2.377"_s);
            ChartSimValueRow row = zoom->Row(2);
            row.Density = u"2.401"_s;
            zoom->SetRow(2, row);
            Child<QPushButton>(zoom, "BitBtn1")->click();
        });
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(4, 4), w->MGraph[0]->mapToGlobal(QPointF(4, 4)),
                       Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(w->MGraph[0], &up);
        TvaSpread* v = w->vaSpread13;
        EXPECT_EQ(v->GetCellText(Density, 2), u"2.401"_s);
        // Back in the window, 2.401 against 2.450 gives voids (1 − 2.401 / 2.450) × 100 = 2.0, on
        // both the grid and chart 1.
        EXPECT_EQ(v->GetCellText(Voids, 2), u"2.0"_s);
        EXPECT_EQ(w->MGraph[0]->MarkerPoints[1].Y, 2.401);
        EXPECT_EQ(w->MGraph[1]->MarkerPoints[1].Y, 2.0);
        Click("BitBtn4");
    });
}

}  // namespace
