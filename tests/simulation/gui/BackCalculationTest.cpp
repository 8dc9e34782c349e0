/*
 * Drives the back calculation from the Marshall chart step TFormMrsZuhyo beside the Marshall test
 * window TFormMrs. The fixture gives three tested contents group results and three filled
 * specimens each, saves a simulation set named 逆計算用 with the same seven ranges for all three,
 * turns developer mode on and creates both forms. The tests cover when Button3 appears, the
 * question dialog that repeats until answered with BitBtn1, what is saved and shown afterwards,
 * and how a right click snaps chart points onto the marker curve. The global MrsSimSettei is
 * restored in TearDown.
 */
#include <gtest/gtest.h>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstring>

#include "data/DataEntrySequence.h"
#include "design/MarshallCharts.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "foundation/Conv.h"
#include "foundation/gui/MGraph.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "simulation/Mrs.h"
#include "tests/support/gui/DrawnCell.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace {

// Same order as RangeTables: air voids 3_5, stability 8_12 and flow 25_35 bound every tested
// content.
const char* const kRanges[7] = {"5.0", "0.98_1.02", "1180_1200", "1.0_3.0", "3_5", "8_12", "25_35"};

// The chart step over three tested contents with three specimens each, and
// the Marshall test window beside it.
class BackCalculationTest : public SampleStepFixture<TFormMrsZuhyo> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        // The colours the program writes as defaults at start-up.
        WriteRegString("GraphColorMrs", "65535");
        WriteRegString("GraphColorMrsRange", "32768");
        // MrsSimSettei is global and overwritten below, so its earlier value is kept for TearDown.
        saved_ = MrsSimSettei;
        GozaiRecord& r = mixture.Data;
        r.PlantData.GaugeCoefficient.Set(u"0.1"_s);
        r.Marshall.AsphaltDensity.Set(u"1.030"_s);
        // Per tested content: asphalt content, mean density, max density, air voids, saturation,
        // mean stability and mean flow, in the order of the fields array below; the content also
        // goes to AsRyo and the max density to RironMaxMitudo.
        const char* groups[3][7] = {{"4.5", "2.380", "2.480", "4.0", "70.5", "8.20", "25"},
                                    {"5.0", "2.395", "2.462", "2.7", "80.3", "8.90", "28"},
                                    {"5.5", "2.392", "2.444", "2.1", "86.0", "8.40", "33"}};
        for (int j = 0; j < 3; ++j) {
            r.AsRyo[j].Set(QString::fromLatin1(groups[j][0]));
            r.RironMaxMitudo[j].Set(QString::fromLatin1(groups[j][2]));
            MarshallGroup& g = r.Marshall.Groups[j];
            ShortString<8>* fields[7] = {&g.AsphaltContent, &g.MeanDensity,   &g.MaxDensity, &g.AirVoids,
                                         &g.Saturation,     &g.MeanStability, &g.MeanFlow};
            for (int k = 0; k < 7; ++k)
                fields[k]->Set(QString::fromLatin1(groups[j][k]));
            for (int s = 0; s < 3; ++s) {
                MarshallSpecimen& sp = g.Specimens[s];
                for (ShortString<8>* f : {&sp.MassInAir, &sp.Density, &sp.Stability, &sp.Flow, &sp.GaugeReading})
                    f->Set(u"1"_s);
            }
        }
        // The record names the set so the chart step can load it; the name must match the file
        // SaveSimSettings writes.
        r.Marshall.SimSettingsName.Set(u"逆計算用"_s);
        MrsSimSettei = MrsSimSetteiRecord{};
        MrsSimSettei.Name.Set(u"逆計算用"_s);
        for (int t = 0; t < 7; ++t)
            for (int i = 0; i < 3; ++i)
                MrsSimSettei.RangeTables[t][i].Set(QString::fromLatin1(kRanges[t]));
        FormMrs = new TFormMrs;
        EXPECT_TRUE(TMrs().SaveSimSettings(u"逆計算用"_s));
        // Developer mode is on for every test unless a test writes an empty code.
        Registry::Write(Registry::kDeveloperKey, "Zadidur", kDefaultDeveloperAccessCode);
        FormMrsZuhyo = new TFormMrsZuhyo;
        f = FormMrsZuhyo;
    }
    void TearDown() override
    {
        delete FormMrs;
        SampleStepFixture::TearDown();
        MrsSimSettei = saved_;
    }
    // Reads Button3's visibility inside a run of the step, then closes it with BitBtn4, so each
    // call opens the step afresh with the current registry and set.
    bool ButtonShown()
    {
        bool shown = false;
        Run([&] {
            shown = Child<QPushButton>(f, "Button3")->isVisible();
            Click("BitBtn4");
        });
        return shown;
    }
    MrsSimSetteiRecord saved_{};
};

// Button3 needs the developer code, a flow range for every tested content and a set that exists;
// dropping any one hides it.
TEST_F(BackCalculationTest, TheButtonNeedsTheDeveloperModeAndACompleteSet)
{
    EXPECT_TRUE(ButtonShown());
    Registry::Write(Registry::kDeveloperKey, "Zadidur", "");
    EXPECT_FALSE(ButtonShown());
    Registry::Write(Registry::kDeveloperKey, "Zadidur", kDefaultDeveloperAccessCode);
    // A tested content without its flow range.
    MrsSimSettei.RangeTables[6][2].Clear();
    ASSERT_TRUE(TMrs().SaveSimSettings(u"逆計算用"_s));
    EXPECT_FALSE(ButtonShown());
    mixture.Data.Marshall.SimSettingsName.Set(u"無い"_s);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(BackCalculationTest, TheQuestionComesBackUntilOkAndRerunTakesTheTypedBand)
{
    int asked = 0;
    // Runs once per question: the first answer checks the default 0.010, types 0.002 and reruns
    // with Button1, then rejects; the second answers with BitBtn1, so asked ends at 2.
    std::function<void(QWidget*)> answer = [&](QWidget* w) {
        ++asked;
        EXPECT_EQ(w->windowTitle(), u"シミュレーション"_s);
        EXPECT_TRUE(FormMrs->isVisible());
        if (asked == 1) {
            EXPECT_EQ(Child<QLineEdit>(w, "Edit1")->text(), u"0.010"_s);
            Child<QLineEdit>(w, "Edit1")->setText(u"0.002"_s);
            Child<QPushButton>(w, "Button1")->click();
            // The close key combination is no answer: it asks again.
            WhenModal(answer);
            static_cast<QDialog*>(w)->reject();
            return;
        }
        SaveShot(FormMrs, u"FormMrs-back-calculated"_s);
        SaveShot(w, u"FormMrsZuhyoSim"_s);
        // The spin buttons bring group after group of the test window right
        // under its column titles, as far as the plant's standard test.
        TvaSpread* grid = FormMrs->vaSpread12;
        // The spin buttons move the test window one group at a time; twelve down clicks reach the
        // plant's standard test group, and two up clicks come back to the standard group.
        auto* spin = Child<TUpDown>(w, "UpDown1");
        EXPECT_TRUE(ShowsUnderFrozenRows(*grid, TFormMrs::SpecimenRow(0, 0)));
        for (int i = 0; i < 12; ++i)
            spin->DownButton()->click();
        EXPECT_TRUE(ShowsUnderFrozenRows(*grid, TFormMrs::SpecimenRow(kMarshallPlantStandardGroup, 0)));
        spin->UpButton()->click();
        spin->UpButton()->click();
        EXPECT_TRUE(ShowsUnderFrozenRows(*grid, TFormMrs::SpecimenRow(kMarshallStandardGroup, 0)));
        Child<QPushButton>(w, "BitBtn1")->click();
    };
    // What the file holds and what memory holds of the two Marshall blocks.
    auto sameAsFile = [&] {
        const GozaiRecord saved = SavedFile();
        return std::memcmp(&saved.Marshall, &mixture.Data.Marshall, sizeof saved.Marshall) == 0 &&
               std::memcmp(&saved.MarshallChart, &mixture.Data.MarshallChart, sizeof saved.MarshallChart) == 0;
    };
    const int result = Run([&] {
        // The stability marker of the middle content is moved up 0.5 before the run, so the curve
        // differs from the test's points.
        f->MGraph[3]->MarkerPoints[1].Y += 0.5;
        WhenModal(answer);
        Click("Button3");
        // The chart step stays, showing the back-calculated groups, with
        // what it shows saved.
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(FormMrs->isVisible());
        for (int j = 0; j < 3; ++j) {
            const MarshallGroup& g = mixture.Data.Marshall.Groups[j];
            EXPECT_EQ(f->MGraph[3]->DataPoints[j].Y, StrToFloatSafe(g.MeanStability.Str())) << j;
            EXPECT_EQ(f->vaSpread11->GetCellText(3 + j, 7), g.MeanFlow.Str()) << j;
        }
        EXPECT_TRUE(sameAsFile());
        SaveShot(f, u"FormMrsZuhyo-after-back-calculation"_s);
        for (const char* button : {"BitBtn2", "BitBtn3", "Button1", "Button2"})
            EXPECT_TRUE(Child<QPushButton>(f, button)->isEnabled()) << button;
        if (f->isVisible())
            Click("BitBtn4");
    });
    EXPECT_EQ(result, StepClose);
    EXPECT_TRUE(sameAsFile()) << "closing keeps what the back calculation saved";
    // 8.90 is the fixture's mean stability for content 5.0; the moved marker is kept after
    // closing.
    EXPECT_NEAR(MarkerY(mixture.Data, 3, 1), 8.90 + 0.5, 0.005) << "the reshaped curve stays";
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(FormMrs->isVisible());
    EXPECT_EQ(FormMrs->vaSpread12->TopRow(), TFormMrs::SpecimenRow(0, 0));
    // Typing 0.002 stores the symmetric band -0.002_0.002, which later runs read back.
    EXPECT_EQ(ReadRegString(u"Mrs_Jitumitubaratuki"_s), u"-0.002_0.002"_s);

    // The groups' specimens were drawn around the chart, densities within
    // the typed band but for the correcting last one, and computed.
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const MarshallGroup& g = mixture.Data.Marshall.Groups[j];
        // The fixture's mean flows; a drawn group must average to its chart value.
        const double chartFlow = QList<double>{25, 28, 33}[j];
        double flows = 0;
        for (int s = 0; s < 3; ++s) {
            const double mass = StrToFloatSafe(g.Specimens[s].MassInAir.Str());
            EXPECT_TRUE(mass >= 1180 && mass <= 1200) << mass;
            flows += StrToFloatSafe(g.Specimens[s].Flow.Str());
        }
        // A sum within 0.5 of 3 × flow gives a mean within 1/6, so it rounds to the chart's
        // whole-number flow.
        EXPECT_LE(std::abs(flows - 3 * chartFlow), 0.5);
        const double mean = StrToFloatSafe(g.MeanDensity.Str());
        // Only the first two densities are held to 0.002 plus rounding; the third corrects the
        // mean and may fall outside.
        for (int s = 0; s < 2; ++s)
            EXPECT_NEAR(StrToFloatSafe(g.Specimens[s].Density.Str()), mean, 0.0030001);
        // Three specimens per group, so the fourth stays empty.
        EXPECT_TRUE(g.Specimens[3].MassInAir.IsEmpty());
    }
}

}  // namespace

namespace {

TEST_F(BackCalculationTest, ARightClickPutsTheChartOnItsMarkerCurveAndHoldsTheStep)
{
    const QStringList buttons = {"BitBtn2", "BitBtn3", "Button1", "Button2"};
    auto enabled = [&] {
        QList<bool> on;
        for (const QString& b : buttons)
            on << Child<QPushButton>(f, b.toLatin1().constData())->isEnabled();
        return on;
    };
    // 無い names no saved set: the right click then moves nothing and the four buttons stay enabled;
    // with 逆計算用 the point snaps and they are disabled.
    for (const char* set : {"無い", "逆計算用"}) {
        SCOPED_TRACE(set);
        mixture.Data.Marshall.SimSettingsName.Set(QString::fromUtf8(set));
        const bool exists = QByteArray(set) != "無い";
        Run([&] {
            TMGraph* stability = f->MGraph[3];
            // A marker moved off its point: the point goes onto the curve.
            stability->MarkerPoints[1].Y += 0.5;
            const double before = stability->DataPoints[1].Y;
            QTest::mousePress(stability, Qt::RightButton, {}, QPoint(20, 20));
            EXPECT_EQ(stability->DataPoints[1].Y != before, exists);
            EXPECT_EQ(enabled(), (QList<bool>{!exists, !exists, !exists, !exists}));
            if (exists) {
                // The grid takes the value and shows it in the row's format.
                EXPECT_NEAR(StrToFloatSafe(f->vaSpread11->GetCellText(4, 6)), stability->DataPoints[1].Y, 0.005);
                // The back calculation makes its groups from the points as
                // snapped, not from the test's (half a unit off); its drawn
                // specimens meet their mean within their readings' rounding.
                const double snapped = stability->DataPoints[1].Y;
                WhenModal([](QWidget* w) { Child<QPushButton>(w, "BitBtn1")->click(); });
                Click("Button3");
                // Within 0.1 of the snapped value, not of the test's value 0.5 away.
                EXPECT_NEAR(StrToFloatSafe(mixture.Data.Marshall.Groups[1].MeanStability.Str()), snapped, 0.1);
            }
            // The moved marker is dropped on はい.
            MessageScript::Queue(mrYes);
            Click("BitBtn4");
        });
    }
}

}  // namespace
