#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <utility>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/DesignChain.h"
#include "design/gui/FormMrs.h"
#include "foundation/gui/FitToScreen.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/gui/BoxDefault.h"
#include "tests/support/gui/DrawnCell.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/TypeOverLimit.h"

using namespace Qt::StringLiterals;

namespace {

// Grid columns of the specimen values and of the average row.
enum {
    Thickness = 3,
    Air,
    Water,
    Ssd,
    Volume,
    Density,
    MaxDensity,
    AsVolume,
    Voids,
    Vma,
    Saturation,
    Gauge,
    Stability,
    Flow
};

struct Specimen {
    const char *thickness, *air, *water, *ssd, *gauge, *flow;
};
// Three specimens whose group comes to a mean density of 2.401, stability
// 9.50 and flow 31 with B = 0.1.
const Specimen kThree[3] = {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"},
                            {"6.31", "1181.2", "691.0", "1182.5", "98", "32"},
                            {"6.29", "1179.8", "689.5", "1181.1", "92", "31"}};
}  // namespace

class FormMrsTest : public SampleStepFixture<TFormMrs> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        GozaiRecord& r = mixture.Data;
        r.PlantData.GaugeCoefficient.Set("0.1");
        const char* contents[3] = {"4.5", "5.0", "5.5"};
        const char* densities[3] = {"2.470", "2.450", "2.431"};
        for (int i = 0; i < 3; ++i) {
            r.AsRyo[i].Set(contents[i]);
            r.RironMaxMitudo[i].Set(densities[i]);
        }
        FormMrs = new TFormMrs;
        f = FormMrs;
        g = f->vaSpread12;
    }
    void Type(int group, const Specimen (&specimens)[3], const char* gaugeOverride = nullptr)
    {
        for (int j = 0; j < 3; ++j) {
            const Specimen& s = specimens[j];
            const int row = TFormMrs::SpecimenRow(group, j);
            const char* values[6] = {s.thickness, s.air, s.water, s.ssd, gaugeOverride ? gaugeOverride : s.gauge,
                                     s.flow};
            const int cols[6] = {Thickness, Air, Water, Ssd, Gauge, Flow};
            for (int k = 0; k < 6; ++k)
                g->SetCellText(cols[k], row, QString::fromUtf8(values[k]));
        }
    }
    QString Average(int group, int col) { return g->GetCellText(col, TFormMrs::AverageRow(group)); }
    QLineEdit* Edit(int i) { return Child<QLineEdit>(f, QString("Edit%1").arg(i).toLatin1()); }
    QByteArray Bytes(const GozaiRecord& r) { return QByteArray(reinterpret_cast<const char*>(&r), sizeof r); }
    TvaSpread* g = nullptr;
};

TEST_F(FormMrsTest, TestedContentsAreComputedStoredAndSavedOnNext)
{
    f->SetMode(0, 510);
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"マーシャル安定度試験：密粒13再生.G10"_s);
        // As high as its mode makes it; on the tests' screen, narrower than
        // the window, higher by what scrolling sideways takes.
        EXPECT_TRUE(ScreenScrollArea(f) ? f->height() > 510 : f->height() == 510) << f->height();
        // The header from the asphalt record and the plant, and the defaults.
        EXPECT_EQ(Edit(1)->text(), u"1.034"_s);
        EXPECT_EQ(Edit(2)->text(), u"0.1"_s);
        EXPECT_EQ(Edit(3)->text(), u"両面各50"_s);
        EXPECT_EQ(Edit(4)->text(), u"60±1"_s);
        EXPECT_EQ(f->vaSpread11->GetCellText(2, 1), u"156"_s);
        EXPECT_EQ(f->vaSpread11->GetCellText(2, 2), u"144"_s);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g->GetCellText(2, TFormMrs::ContentRow(i)), mixture.Data.AsRyo[i].Str());
        EXPECT_EQ(g->GetCellText(2, TFormMrs::ContentRow(3)), QString());
        EXPECT_FALSE(Child<QFrame>(f, "Panel2")->isVisible());
        EXPECT_FALSE(Child<QCheckBox>(f, "CheckBox3")->isVisible());
        EXPECT_FALSE(Child<QPushButton>(f, "Button3")->isVisible());

        for (int i = 0; i < 3; ++i)
            Type(i, kThree);
        Click("Button2");
        EXPECT_EQ(g->GetCellText(Volume, TFormMrs::SpecimenRow(1, 0)), u"491.8"_s);
        EXPECT_EQ(g->GetCellText(Density, TFormMrs::SpecimenRow(1, 1)), u"2.403"_s);
        EXPECT_EQ(g->GetCellText(Stability, TFormMrs::SpecimenRow(1, 2)), u"9.20"_s);
        const QStringList shown = {Average(1, Density),   Average(1, MaxDensity), Average(1, AsVolume),
                                   Average(1, Voids),     Average(1, Vma),        Average(1, Saturation),
                                   Average(1, Stability), Average(1, Flow)};
        EXPECT_EQ(shown, (QStringList{"2.401", "2.450", "11.6", "2.0", "13.6", "85.3", "9.50", "31"}));
        SaveShot(f, u"FormMrs_mode0"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    const MarshallRecord& m = saved.Marshall;
    EXPECT_EQ(m.Groups[1].MeanDensity.Str(), u"2.401"_s);
    EXPECT_EQ(m.Groups[1].SF.Str(), u"0.31"_s);
    EXPECT_EQ(m.Groups[0].AsphaltContent.Str(), u"4.5"_s);
    EXPECT_EQ(m.Groups[2].Specimens[2].Flow.Str(), u"31"_s);
    EXPECT_EQ(m.CompactionCount.Str(), u"両面各50"_s);
    EXPECT_EQ(m.TestTemperature.Str(), u"60±1"_s);
    EXPECT_EQ(m.AsphaltDensity.Str(), u"1.034"_s);
    EXPECT_EQ(m.GaugeCoefficient.Str(), u"0.1"_s);
    EXPECT_EQ(m.MixTemperature[0].Str(), u"156"_s);
    EXPECT_EQ(Bytes(saved), Bytes(mixture.Data));
}

// A specimen weighed but not yet read, in any of the five rows, is left out
// of its group's mean and said under the grid while the user types, and so
// is one whose density its masses cannot give yet; its reading typed in, the mean takes all five and the line goes. The
// readings (gauge 95, 99, 91, 87, 103; flow 30, 32, 31, 33, 29) give 9.50 and 31 for all five; a reading counted as 0
// would pull the mean to about 7.6 or 25.
TEST_F(FormMrsTest, ASpecimenNotReadIsLeftOutOfItsMeanAndSaid)
{
    const Specimen five[5] = {kThree[0],
                              {"6.31", "1181.2", "691.0", "1182.5", "99", "32"},
                              {"6.29", "1179.8", "689.5", "1181.1", "91", "31"},
                              {"6.30", "1180.9", "690.6", "1182.2", "87", "33"},
                              {"6.32", "1181.6", "691.2", "1182.9", "103", "29"}};
    const struct {
        int specimen;  // the row left without its reading
        int col;       // the reading left out: the gauge, the flow or the SSD mass
        const char* density;
        const char* stability;
        const char* flow;
        const char* said;
    } cases[] = {
        {0, Gauge, "2.402", "9.50", "31", "試験番号２の供試体 1 の力計の読み"},
        {1, Gauge, "2.402", "9.40", "31", "試験番号２の供試体 2 の力計の読み"},
        {2, Gauge, "2.402", "9.60", "31", "試験番号２の供試体 3 の力計の読み"},
        {3, Gauge, "2.402", "9.70", "31", "試験番号２の供試体 4 の力計の読み"},
        {4, Gauge, "2.402", "9.30", "31", "試験番号２の供試体 5 の力計の読み"},
        {2, Flow, "2.402", "9.50", "31", "試験番号２の供試体 3 のフロー値"},
        {4, Flow, "2.402", "9.50", "32", "試験番号２の供試体 5 のフロー値"},
        // Weighed in air but without the SSD mass its density waits: the
        // others' mean is 2.401 (counted as 0 it would be 1.921).
        {1, Ssd, "2.401", "9.50", "31", "試験番号２の供試体 2 の密度"},
    };
    f->SetMode(0, 510);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "specimen " << c.specimen + 1 << " column " << c.col);
        mixture.Data.Marshall = MarshallRecord{};
        MessageScript::Reset();
        const int answer = Run([&] {
            auto* unread = Child<QLabel>(f, "LabelUnread");
            const int cols[6] = {Thickness, Air, Water, Ssd, Gauge, Flow};
            for (int j = 0; j < 5; ++j) {
                const Specimen& s = five[j];
                const char* values[6] = {s.thickness, s.air, s.water, s.ssd, s.gauge, s.flow};
                for (int k = 0; k < 6; ++k)
                    if (j != c.specimen || cols[k] != c.col)
                        TypeInCell(g, cols[k], TFormMrs::SpecimenRow(1, j), QString::fromUtf8(values[k]));
            }
            // Enter in the grid computes what was typed.
            auto enter = [&] {
                g->setFocus();
                QTest::keyClick(g, Qt::Key_Return);
            };
            enter();
            EXPECT_EQ(Average(1, Stability), QString::fromUtf8(c.stability));
            EXPECT_EQ(Average(1, Flow), QString::fromUtf8(c.flow));
            EXPECT_EQ(Average(1, Density), QString::fromUtf8(c.density));
            EXPECT_TRUE(unread->isVisible());
            EXPECT_TRUE(unread->text().contains(QString::fromUtf8(c.said))) << unread->text().toStdString();
            // Nothing stops the typing to say it.
            EXPECT_TRUE(MessageScript::Shown().isEmpty());
            // The line takes no room from the buttons, nor they from it.
            EXPECT_LE(unread->geometry().bottom(), Child<QPushButton>(f, "BitBtn3")->y());
            EXPECT_LE(g->geometry().bottom(), unread->y());
            if (c.specimen == 2 && c.col == Gauge)
                SaveShot(f, u"FormMrs_unread_reading"_s);

            const Specimen& s = five[c.specimen];
            TypeInCell(g, c.col, TFormMrs::SpecimenRow(1, c.specimen),
                       QString::fromUtf8(c.col == Gauge  ? s.gauge
                                         : c.col == Flow ? s.flow
                                                         : s.ssd));
            enter();
            EXPECT_EQ(Average(1, Density), u"2.402"_s);
            EXPECT_EQ(Average(1, Stability), u"9.50"_s);
            EXPECT_EQ(Average(1, Flow), u"31"_s);
            EXPECT_FALSE(unread->isVisible());
            Click("BitBtn3");
        });
        EXPECT_EQ(answer, StepNext);
        EXPECT_EQ(SavedFile().Marshall.Groups[1].MeanStability.Str(), u"9.50"_s);
    }
}

// A file may hold a reading or a flow as "-" (a specimen not read), which the
// grid itself never takes: the step leaves it out of the mean as a blank,
// where counted as 0 the readings 25, 25 and "-" would give 16.67, and says
// so under the grid; the file's texts stay as they were.
TEST_F(FormMrsTest, AReadingHeldWithoutANumberIsLeftOutOfItsMeanAndSaid)
{
    GozaiRecord& r = mixture.Data;
    r.PlantData.GaugeCoefficient.Set("1");
    const char* readings[3][2] = {{"25", "30"}, {"25", "-"}, {"-", "33"}};
    for (int j = 0; j < 3; ++j) {
        const Specimen& s = kThree[j];
        MarshallSpecimen& sp = r.Marshall.Groups[1].Specimens[j];
        sp.Thickness.Set(s.thickness);
        sp.MassInAir.Set(s.air);
        sp.MassInWater.Set(s.water);
        sp.SsdMass.Set(s.ssd);
        sp.GaugeReading.Set(readings[j][0]);
        sp.Flow.Set(readings[j][1]);
    }
    f->SetMode(0, 510);
    const int answer = Run([&] {
        Click("Button2");
        EXPECT_EQ(Average(1, Stability), u"25.00"_s);
        EXPECT_EQ(Average(1, Flow), u"32"_s);
        EXPECT_EQ(Average(1, Density), u"2.401"_s);
        auto* unread = Child<QLabel>(f, "LabelUnread");
        EXPECT_TRUE(unread->isVisible());
        EXPECT_EQ(unread->text(), u"平均に含めていない値：試験番号２の供試体 2 のフロー値、供試体 3 の力計の読み"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const MarshallGroup& saved = SavedFile().Marshall.Groups[1];
    EXPECT_EQ(saved.MeanStability.Str(), u"25.00"_s);
    EXPECT_EQ(saved.MeanFlow.Str(), u"32"_s);
    EXPECT_EQ(saved.Specimens[2].GaugeReading.Str(), u"-"_s);
    EXPECT_EQ(saved.Specimens[1].Flow.Str(), u"-"_s);
}

TEST_F(FormMrsTest, BackAndCloseAfterRecalculationGiveTheRecordBackAsItWas)
{
    mixture.Data.Marshall.Groups[1].MeanDensity.Set("old");
    mixture.Data.Marshall.CompactionCount.Clear();
    const QByteArray before = Bytes(mixture.Data);
    for (const char* button : {"BitBtn1", "BitBtn4"}) {
        const int answer = Run([&] {
            Type(1, kThree);
            Child<QCheckBox>(f, "CheckBox3")->setChecked(true);
            Click("Button2");
            EXPECT_EQ(Average(1, Density), u"2.401"_s);
            // "＜前へ" and "閉じる" ask before they drop what was typed.
            MessageScript::Queue(mrYes);
            Click(button);
        });
        EXPECT_EQ(answer, QString(button) == "BitBtn1" ? StepBack : StepClose) << button;
        EXPECT_EQ(Bytes(mixture.Data), before) << button;
        EXPECT_FALSE(Saved()) << button;
    }
}

// The question about specimens made at another set content comes back at
// every opening of the step; only はい clears them, Enter keeps them.
TEST_F(FormMrsTest, TheSpecimenQuestionKeepsTheSpecimensOnEnter)
{
    GozaiRecord& r = mixture.Data;
    r.LabMix.SetAsphaltContent.Set("5.3");
    for (int i : {kMarshallStandardGroup, kMarshallImmersionGroup}) {
        r.Marshall.Groups[i].AsphaltContent.Set("5.0");
        const Specimen& s = kThree[0];
        MarshallSpecimen& kept = r.Marshall.Groups[i].Specimens[0];
        kept.Thickness.Set(s.thickness);
        kept.MassInAir.Set(s.air);
        kept.MassInWater.Set(s.water);
        kept.SsdMass.Set(s.ssd);
        kept.GaugeReading.Set(s.gauge);
        kept.Flow.Set(s.flow);
    }
    f->SetMode(1, 635);
    const int answer = Run([&] {
        [&] {
            ASSERT_EQ(MessageScript::Shown().size(), 1);
            const MessageRequest& asked = MessageScript::Shown()[0];
            EXPECT_TRUE(asked.text.contains(u"供試体を消去して 5.3％ で作り直しますか"_s)) << asked.text.toStdString();
            EXPECT_EQ(DefaultAnswer(asked), mrNo);
            const BoxDefault enter = PressEnterInBox(asked, f, u"FormMrs-specimen-question"_s);
            EXPECT_EQ(enter.button, u"いいえ(&N)"_s);
            EXPECT_EQ(enter.answer, mrNo);
            // Taken by default, the answer kept both groups at 5.0 %.
            for (int i : {kMarshallStandardGroup, kMarshallImmersionGroup}) {
                EXPECT_EQ(g->GetCellText(2, TFormMrs::ContentRow(i)), u"5.0"_s) << i;
                EXPECT_EQ(g->GetCellText(Air, TFormMrs::SpecimenRow(i, 0)), u"1180.5"_s) << i;
            }
        }();
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
}

// Specimens tested at contents the new asphalt amounts no longer give are
// said at the opening of step 8, before the groups take the new contents:
// はい clears them to be made again, いいえ (Enter) keeps them under the new
// contents; contents that still match ask nothing.
TEST_F(FormMrsTest, SpecimensMadeAtContentsNoLongerTestedAreAskedAboutBeforeTheyAreRelabelled)
{
    GozaiRecord& r = mixture.Data;
    auto made = [&] {
        for (int i = 0; i < 3; ++i) {
            MarshallGroup& group = r.Marshall.Groups[i];
            group.AsphaltContent.Set(r.AsRyo[i].Str());
            MarshallSpecimen& s = group.Specimens[0];
            s.Thickness.Set(kThree[0].thickness);
            s.MassInAir.Set(kThree[0].air);
            s.GaugeReading.Set(kThree[0].gauge);
        }
    };
    const struct {
        const char* label;
        const char* contents[3];  // step 5's after the specimens were made at 4.5 / 5.0 / 5.5
        int answer;
        const char* asked;  // empty: nothing asked
        bool kept[3];
    } cases[] = {
        {"unchanged", {"4.5", "5.00", "5.5"}, mrNo, "", {true, true, true}},
        {"moved, kept",
         {"5.0", "5.5", "5.5"},
         mrNo,
         "試験番号１：4.5％ で作成（今は 5.0％）\r\n試験番号２：5.0％ で作成（今は 5.5％）\r\n",
         {true, true, true}},
        {"moved, cleared",
         {"5.0", "5.5", "5.5"},
         mrYes,
         "試験番号２：5.0％ で作成（今は 5.5％）",
         {false, false, true}},
        {"fewer", {"4.5", "5.0", ""}, mrNo, "試験番号３：5.5％ で作成（今は 空欄）", {true, true, false}},
        // A blank from a file is no content here as in the chain of steps.
        {"blank", {"4.5", "5.0", " "}, mrNo, "試験番号３：5.5％ で作成（今は 空欄）", {true, true, false}},
    };
    f->SetMode(0, 510);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const char* tested[3] = {"4.5", "5.0", "5.5"};
        for (int i = 0; i < 3; ++i)
            r.AsRyo[i].Set(tested[i]);
        r.Marshall = MarshallRecord{};
        made();
        for (int i = 0; i < 3; ++i)
            r.AsRyo[i].Set(c.contents[i]);
        MessageScript::Reset();
        MessageScript::Queue(c.answer);
        Run([&] {
            const auto shown = MessageScript::Shown();
            if (QString::fromUtf8(c.asked).isEmpty()) {
                EXPECT_TRUE(shown.isEmpty());
            } else if (shown.size() == 1) {
                EXPECT_TRUE(shown[0].text.contains(QString::fromUtf8(c.asked))) << shown[0].text.toStdString();
                EXPECT_EQ(DefaultAnswer(shown[0]), mrNo);
                SaveMessageShot(shown[0], u"FormMrs-tested-contents-%1"_s.arg(
                                              QString::fromUtf8(c.label).replace(u' ', u'_').remove(u',')));
            } else {
                ADD_FAILURE() << shown.size() << " messages";
            }
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(g->GetCellText(2, TFormMrs::ContentRow(i)), QString::fromUtf8(c.contents[i]).trimmed()) << i;
                EXPECT_EQ(!g->GetCellText(Air, TFormMrs::SpecimenRow(i, 0)).isEmpty(), c.kept[i]) << i;
            }
            Click("BitBtn3");
        });
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!r.Marshall.Groups[i].Specimens[0].MassInAir.Str().isEmpty(), c.kept[i]) << i;
        // What "次へ＞" stored is the step the chain follows.
        const StaleStep stale = EarliestStaleStep(r, 9);
        EXPECT_NE(stale.step, 8) << qPrintable(stale.why);
    }
}

TEST_F(FormMrsTest, AnEmptyGaugeCoefficientStopsRecalculation)
{
    Run([&] {
        Type(1, kThree);
        Edit(2)->clear();
        for (int way = 0; way < 2; ++way) {
            MessageScript::Reset();
            if (way == 0) {
                Click("Button2");
            } else {
                g->setFocus();
                QTest::keyClick(g, Qt::Key_Return);
            }
            ASSERT_EQ(MessageScript::Shown().size(), 1) << way;
            EXPECT_EQ(MessageScript::Shown()[0].text, u"力計の係数が入力されていません"_s);
            EXPECT_EQ(MessageScript::Shown()[0].caption, u"データ未入力"_s);
            EXPECT_EQ(Average(1, Density), QString()) << way;
        }
        // With the coefficient back, Enter computes and shows the results.
        Edit(2)->setText("0.1");
        MessageScript::Reset();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(Average(1, Density), u"2.401"_s);
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
}

TEST_F(FormMrsTest, AMeasuredValueThatIsNoNumberIsRefusedAndTheResultsStay)
{
    Run([&] {
        Type(1, kThree);
        Click("Button2");
        const int row = TFormMrs::SpecimenRow(1, 0);
        // "11a4.8" would read as 114.8 and give a density of 0.233.
        TypeInCell(g, Air, row, u"11a4.8"_s);
        EXPECT_EQ(MessageScript::ShownTexts(),
                  QStringList{u"「11a4.8」は数値ではありません。\n数値で入力して下さい。"_s});
        EXPECT_EQ(g->GetCellText(Air, row), u"1180.5"_s);
        EXPECT_EQ(g->ActiveRow(), row);
        EXPECT_EQ(Average(1, Density), u"2.401"_s);
        // A mass with a thousands comma reads as the same number; the asphalt
        // content, read strictly by the charts, takes none.
        MessageScript::Reset();
        TypeInCell(g, Air, row, u"1,180.5"_s);
        Click("Button2");
        EXPECT_EQ(Average(1, Density), u"2.401"_s);
        TypeInCell(g, 2, TFormMrs::ContentRow(1), u"5,0"_s);
        EXPECT_EQ(g->GetCellText(2, TFormMrs::ContentRow(1)), u"5.0"_s);
        EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
        // The header's asphalt density keeps its value too.
        TypeInBox(Edit(1), u"1.0a3"_s);
        QTest::keyClick(Edit(1), Qt::Key_Return);
        EXPECT_EQ(Edit(1)->text(), u"1.034"_s);
        EXPECT_EQ(MessageScript::ShownTexts().size(), 2);
        Click("BitBtn3");
    });
    EXPECT_EQ(SavedFile().Marshall.Groups[1].Specimens[0].MassInAir.Str(), u"1,180.5"_s);
}

// The temperatures, the compaction, the header's numbers and the specimens'
// values go in only as far as their fields hold them, so the step saves what
// the window shows.
TEST_F(FormMrsTest, TypedValuesGoInOnlyAsFarAsTheirFieldsHoldThem)
{
    const int specimen = TFormMrs::SpecimenRow(0, 0);
    const struct {
        const char* control;
        int col, row, bytes;
    } cases[] = {
        {"vaSpread11", 1, 1, kFieldBytes<decltype(MarshallRecord::Viscosity)>},
        {"vaSpread11", 2, 2, kFieldBytes<decltype(MarshallRecord::MixTemperature)>},
        {"vaSpread11", 3, 1, kFieldBytes<decltype(MarshallRecord::SetTemperature)>},
        {"vaSpread12", 2, TFormMrs::ContentRow(0), kFieldBytes<decltype(MarshallGroup::AsphaltContent)>},
        {"vaSpread12", Thickness, specimen, kFieldBytes<decltype(MarshallSpecimen::Thickness)>},
        {"vaSpread12", Flow, specimen, kFieldBytes<decltype(MarshallSpecimen::Flow)>},
        {"Edit1", 0, 0, kFieldBytes<decltype(MarshallRecord::AsphaltDensity)>},
        {"Edit2", 0, 0, kFieldBytes<decltype(MarshallRecord::GaugeCoefficient)>},
        {"Edit3", 0, 0, kFieldBytes<decltype(MarshallRecord::CompactionCount)>},
        {"Edit4", 0, 0, kFieldBytes<decltype(MarshallRecord::TestTemperature)>},
    };
    Run([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.col));
            const QString typed(c.bytes + 1, u'1');
            EXPECT_EQ(TypeThrough(Child<QWidget>(f, c.control), c.col, c.row, typed), typed.left(c.bytes));
        }
        EXPECT_TRUE(RefusesWhole(f->vaSpread11, 1, 2, QString(17, u'1')));
        ExpectUnstorableCellEntriesRefused(f->vaSpread11, 1, 2);
        Click("BitBtn3");
    });
    const GozaiRecord file = SavedFile();
    const MarshallRecord& saved = file.Marshall;
    EXPECT_EQ(saved.Viscosity[0].Str(), QString(16, u'1'));
    EXPECT_EQ(saved.MixTemperature[1].Str(), QString(16, u'1'));
    EXPECT_EQ(saved.CompactionCount.Str(), QString(16, u'1'));
    EXPECT_EQ(saved.TestTemperature.Str(), QString(16, u'1'));
}

TEST_F(FormMrsTest, CaliperMethodEmptiesTheMassesAndComputesFromTheDiameter)
{
    Run([&] {
        Type(1, kThree);
        Child<QCheckBox>(f, "CheckBox1")->click();
        const int row = TFormMrs::SpecimenRow(1, 0);
        EXPECT_EQ(g->GetCellText(Water, 1), u"供試体直径"_s);
        EXPECT_EQ(g->GetCellText(Ssd, 1), u"供試体断面積"_s);
        EXPECT_EQ(g->GetCellText(Volume, 3), u"②×面積"_s);
        EXPECT_EQ(g->GetCellText(Water, row), u"10.16"_s);
        EXPECT_EQ(g->GetCellText(Ssd, row), u"81.07"_s);
        EXPECT_EQ(g->GetCellText(Volume, row), u"510.7"_s);
        EXPECT_EQ(mixture.Data.Marshall.CaliperMethod, 1);
        Click("BitBtn3");
    });
    EXPECT_EQ(SavedFile().Marshall.CaliperMethod, 1);
}

TEST_F(FormMrsTest, StandardAndPlantModesShowTheirRetainedStability)
{
    const struct {
        int mode, standard;
        const char* shot;
    } modes[] = {{1, kMarshallStandardGroup, "FormMrs_mode1"}, {2, kMarshallPlantStandardGroup, "FormMrs_mode2"}};
    for (const auto& c : modes) {
        for (int i = kMarshallStandardGroup; i <= kMarshallPlantImmersionGroup; ++i)
            mixture.Data.Marshall.Groups[i].AsphaltContent.Set("5.0");
        f->SetMode(c.mode, 635);
        const int answer = Run([&] {
            EXPECT_TRUE(ScreenScrollArea(f) ? f->height() > 635 : f->height() == 635) << f->height();
            EXPECT_TRUE(Child<QFrame>(f, "Panel2")->isVisible());
            EXPECT_TRUE(Child<QCheckBox>(f, "CheckBox3")->isVisible());
            Type(0, kThree);
            Type(c.standard, kThree);
            Type(c.standard + 1, kThree, "80");
            Click("Button2");
            EXPECT_EQ(Edit(5)->text(), u"84.2"_s) << c.mode;
            EXPECT_TRUE(ShowsUnderFrozenRows(*g, TFormMrs::SpecimenRow(c.standard, 0)));
            SaveShot(f, QString::fromUtf8(c.shot));
            Child<QCheckBox>(f, "CheckBox3")->click();
            EXPECT_FALSE(Child<QFrame>(f, "Panel2")->isVisible());
            Click("BitBtn3");
        });
        EXPECT_EQ(answer, StepNext);
        const GozaiRecord saved = SavedFile();
        const QString& retained =
            c.mode == 1 ? saved.Marshall.LabRetainedStability.Str() : saved.Marshall.PlantRetainedStability.Str();
        EXPECT_EQ(retained, u"84.2"_s) << c.mode;
        EXPECT_EQ(saved.HideRetainedStability, 1) << c.mode;
        mixture.Data.HideRetainedStability = 0;
    }
}

// The column titles (names, units, formulas) stay in view over the groups:
// each step opens on its own tests right under them, the cursor on the first
// specimen's thickness, and the wheel and the cursor keys scroll the groups
// beneath them. One window serves the three steps, one after the other.
TEST_F(FormMrsTest, EachStepOpensOnItsOwnTestsUnderTheColumnTitles)
{
    const struct {
        int mode, height, row;
        const char* shot;
    } steps[] = {{0, 510, 4, "FormMrs_step8_opened"},
                 {1, 635, 58, "FormMrs_step11_opened"},
                 {2, 635, 70, "FormMrs_step15_opened"},
                 {0, 510, 4, nullptr}};
    auto wheel = [&](int dy) {
        const QPointF at(20, 20);
        QWheelEvent e(at, g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->viewport(), &e);
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mode);
        // The caliper method shows its own titles, in the frozen rows too.
        mixture.Data.Marshall.CaliperMethod = step.mode == 2 ? 1 : 0;
        f->SetMode(step.mode, step.height);
        Run([&] {
            EXPECT_TRUE(ShowsUnderFrozenRows(*g, step.row));
            EXPECT_EQ(g->LeftCol(), 1);
            EXPECT_EQ(g->ActiveCol(), Thickness);
            EXPECT_EQ(g->ActiveRow(), step.row);
            EXPECT_TRUE(Drawn(*g, Thickness, step.row).whole);
            // What the frozen rows draw.
            auto drawn = [&](int col, int row) {
                const auto* frozen = g->findChild<QTableView*>("FrozenRows");
                return frozen ? frozen->model()->index(row - 1, col - 1).data().toString() : u"(none)"_s;
            };
            EXPECT_EQ(drawn(2, 1), u"アスファルト量"_s);
            EXPECT_EQ(drawn(Flow, 2), u"（1/100㎝）"_s);
            EXPECT_EQ(drawn(Water, 1), step.mode == 2 ? u"供試体直径"_s : u"水中\n質量"_s);
            EXPECT_EQ(drawn(Volume, 3), step.mode == 2 ? u"②×面積"_s : u"⑤－④"_s);
            // The titles are labels: nothing typed goes in.
            g->SetActiveCell(Air, 1);
            QTest::keyClicks(g, "12");
            EXPECT_EQ(g->GetCellText(Air, 1), u"空中\r\n重量"_s);
            g->SetActiveCell(Thickness, step.row);
            if (step.shot)
                SaveShot(f, QString::fromUtf8(step.shot));

            wheel(-120);
            wheel(-120);
            EXPECT_TRUE(ShowsUnderFrozenRows(*g, step.row + 2));
            wheel(120);
            wheel(120);
            wheel(120);
            EXPECT_TRUE(ShowsUnderFrozenRows(*g, step.mode == 0 ? 4 : step.row - 1));
            // Up from the top row scrolls it into view under the titles; at
            // the top the cursor goes on into the titles, the groups stay.
            g->SetTopRow(step.row);
            g->SetActiveCell(Thickness, step.row);
            QTest::keyClick(g, Qt::Key_Up);
            EXPECT_EQ(g->ActiveRow(), step.row - 1);
            EXPECT_TRUE(ShowsUnderFrozenRows(*g, step.mode == 0 ? 4 : step.row - 1));
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_PageDown);
            EXPECT_GT(g->ActiveRow(), step.row + 5);
            EXPECT_TRUE(Drawn(*g, Thickness, g->ActiveRow()).whole);
            EXPECT_TRUE(ShowsUnderFrozenRows(*g, g->TopRow()));
            Click("BitBtn4");
        });
    }
}

// The header takes a temperature or the density A from the binder only where
// the binder's record holds one: what was typed in the step stays otherwise,
// at the next showing too.
TEST_F(FormMrsTest, TheBinderGivesOnlyTheHeaderValuesItHolds)
{
    AsfaltValues& binder = mixture.Data.AsphaltTest.Value;
    constexpr int kDensity = 8, kMixing = 9, kCompaction = 10;
    // The column after mixing has a density and a compaction temperature,
    // no mixing temperature.
    binder.AfterMixing[kDensity].Set("1.030");
    binder.AfterMixing[kMixing].Clear();
    binder.AfterMixing[kCompaction].Set("150");
    auto visit = [&](const std::function<void()>& act) {
        delete f;
        FormMrs = new TFormMrs;
        f = FormMrs;
        g = f->vaSpread12;
        Run([&] {
            act();
            Click("BitBtn3");
        });
    };
    visit([&] {
        EXPECT_EQ(f->vaSpread11->GetCellText(2, 1), QString());
        EXPECT_EQ(f->vaSpread11->GetCellText(2, 2), u"150"_s);
        TypeInCell(f->vaSpread11, 2, 1, u"158"_s);
        TypeInCell(f->vaSpread11, 2, 2, u"143"_s);
    });
    visit([&] {
        EXPECT_EQ(f->vaSpread11->GetCellText(2, 1), u"158"_s);
        EXPECT_EQ(f->vaSpread11->GetCellText(2, 2), u"150"_s);
        EXPECT_EQ(Edit(1)->text(), u"1.030"_s);
        // Without any density of the binder the typed A stays as well.
        binder.AfterMixing[kDensity].Clear();
        binder.NewAsphalt[kDensity].Clear();
        TypeInBox(Edit(1), u"1.041"_s);
    });
    visit([&] { EXPECT_EQ(Edit(1)->text(), u"1.041"_s); });
    EXPECT_EQ(SavedFile().Marshall.AsphaltDensity.Str(), u"1.041"_s);
}

namespace {

// Where a key goes: the focus (a cell's editor once typing has begun), else
// the grid, as in the window that is active.
QWidget* KeyTarget()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : FormMrs->vaSpread12;
}

// Keys at a user's pace.
void KeysAtPace(const QString& text)
{
    for (QChar ch : text) {
        QTest::keyClick(KeyTarget(), ch.toLatin1());
        QTest::qWait(30);
    }
}
// Pressed where the focus is, released where the focus is then, as the
// window system reports a key that closes a cell's editor.
void KeyAtPace(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyPress(KeyTarget(), key, modifiers);
    QTest::keyRelease(KeyTarget(), key, modifiers);
    QTest::qWait(30);
}

}  // namespace

// A group's content sits beside its third specimen. Typed at a steady
// rhythm, the second specimen's values and then the third's go where they
// belong: Tab passes the content, and so does Shift+Tab on the way back. The
// content is still reached by the arrows and by a click; a content made one
// of none of the contents set in 新アス量の計算 is said, whether typed or
// pasted; one of them is not.
TEST_F(FormMrsTest, TabPassesTheContentWhichIsReachedOnPurposeAndToldWhenNoneOfTheSetOnes)
{
    const int second = TFormMrs::SpecimenRow(1, 1), third = TFormMrs::SpecimenRow(1, 2);
    ASSERT_EQ(third, TFormMrs::ContentRow(1));
    auto at = [&] { return std::pair(g->ActiveCol(), g->ActiveRow()); };
    auto told = [](const char* group, const char* content, const char* own) {
        return u"試験番号%1のアスファルト量を %2％ にしました。\r"
               u"「新アス量の計算」で設定したアスファルト量（4.5・5.0・5.5％）のどれとも違います。\r"
               u"この画面を次に開くと、設定した %3％ に戻ります。"_s.arg(
                   QString::fromUtf8(group), QString::fromUtf8(content), QString::fromUtf8(own));
    };
    Run([&] {
        g->SetTopRow(TFormMrs::SpecimenRow(1, 0));
        g->setFocus();
        g->SetActiveCell(Thickness, second);
        const QStringList values = {u"6.31"_s, u"1181.2"_s, u"691.0"_s, u"1182.5"_s, u"98"_s, u"32"_s, u"6.38"_s};
        for (const QString& value : values) {
            KeysAtPace(value);
            KeyAtPace(Qt::Key_Tab);
        }
        EXPECT_EQ(at(), std::pair(int(Air), third)) << "Tab went elsewhere";
        EXPECT_EQ(g->GetCellText(2, third), u"5.0"_s);
        EXPECT_EQ(g->GetCellText(Thickness, third), u"6.38"_s);
        EXPECT_EQ(g->GetCellText(Flow, second), u"32"_s);
        // And back: the third specimen's thickness, then the second's flow.
        KeyAtPace(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(at(), std::pair(int(Thickness), third));
        KeyAtPace(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(at(), std::pair(int(Flow), second));
        KeyAtPace(Qt::Key_Escape);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());

        // The arrow reaches the content: 6.38 there is none of the set ones.
        g->SetActiveCell(Thickness, third);
        KeyAtPace(Qt::Key_Left);
        EXPECT_EQ(at(), std::pair(2, third));
        KeysAtPace(u"6.38"_s);
        KeyAtPace(Qt::Key_Return);
        EXPECT_EQ(g->GetCellText(2, third), u"6.38"_s);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{told("２", "6.38", "5.0")});

        // A click reaches it too; 5.5, one of the set contents, is not told.
        MessageScript::Reset();
        const int first = TFormMrs::ContentRow(0);
        g->SetTopRow(TFormMrs::SpecimenRow(0, 0));
        const QRect cell = g->visualRect(g->model()->index(first - 1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        EXPECT_EQ(at(), std::pair(2, first));
        KeysAtPace(u"5.5"_s);
        KeyAtPace(Qt::Key_Tab);
        EXPECT_EQ(g->GetCellText(2, first), u"5.5"_s);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());

        // Pasted, as typed.
        QGuiApplication::clipboard()->setText(u"7.25"_s);
        g->SetActiveCell(2, TFormMrs::ContentRow(2));
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g->GetCellText(2, TFormMrs::ContentRow(2)), u"7.25"_s);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{told("３", "7.25", "5.5")});
        SaveMessageShot(f, told("２", "6.38", "5.0"), u"FormMrs-content-off-the-set-ones"_s);
        Click("BitBtn3");
    });
    const MarshallRecord& saved = SavedFile().Marshall;
    EXPECT_EQ(saved.Groups[1].AsphaltContent.Str(), u"6.38"_s);
    EXPECT_EQ(saved.Groups[1].Specimens[2].Thickness.Str(), u"6.38"_s);
}

// Without the plant's load-gauge coefficient nothing is computed: the
// computed cells take no typing, and the caliper method is not switched (its
// area column would keep the masses as if computed). "次へ＞" stores what the
// readings as they stand give: no stability without a coefficient, the
// stabilities of the one typed.
TEST_F(FormMrsTest, WithoutTheGaugeCoefficientNothingComputedTakesAValueAndNextStoresWhatTheReadingsGive)
{
    const struct {
        const char* typed;
        const char *stability, *mean;
    } cases[] = {{"", "", ""}, {"0.1", "9.80", "9.50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        GozaiRecord& r = mixture.Data;
        r.PlantData.GaugeCoefficient.Clear();
        r.Marshall.GaugeCoefficient.Clear();
        const int answer = Run([&] {
            EXPECT_EQ(Edit(2)->text(), QString());
            Type(1, kThree);
            const int row = TFormMrs::SpecimenRow(1, 0);
            ExpectCellsTakeNoTyping(g, {{Volume, row, true},
                                        {Density, row, true},
                                        {Stability, row, true},
                                        {Stability, TFormMrs::AverageRow(1), true},
                                        {Density, TFormMrs::AverageRow(1), true}});

            MessageScript::Reset();
            auto* caliper = Child<QCheckBox>(f, "CheckBox1");
            caliper->click();
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"力計の係数が入力されていません"_s});
            EXPECT_FALSE(caliper->isChecked());
            EXPECT_EQ(g->GetCellText(Ssd, row), u"1182.0"_s);
            EXPECT_FALSE(g->IsComputed(Ssd, row));

            if (*c.typed)
                TypeInBox(Edit(2), QString::fromLatin1(c.typed));
            Click("BitBtn3");
        });
        EXPECT_EQ(answer, StepNext);
        const MarshallGroup& saved = SavedFile().Marshall.Groups[1];
        EXPECT_EQ(saved.Specimens[1].GaugeReading.Str(), u"98"_s);
        EXPECT_EQ(saved.Specimens[1].Stability.Str(), QString::fromLatin1(c.stability));
        EXPECT_EQ(saved.MeanStability.Str(), QString::fromLatin1(c.mean));
        EXPECT_EQ(saved.MeanDensity.Str(), u"2.401"_s);
    }
}

// Without the coefficient a value pasted, a cell cut and Delete reach no
// computed cell either (a stability pasted there used to be stored).
TEST_F(FormMrsTest, WithoutTheGaugeCoefficientPasteCutAndDeleteLeaveTheComputedCells)
{
    GozaiRecord& r = mixture.Data;
    r.PlantData.GaugeCoefficient.Clear();
    // Specimens measured before: the show computes what needs no coefficient.
    for (int j = 0; j < 3; ++j) {
        MarshallSpecimen& s = r.Marshall.Groups[1].Specimens[j];
        s.Thickness.Set(kThree[j].thickness);
        s.MassInAir.Set(kThree[j].air);
        s.MassInWater.Set(kThree[j].water);
        s.SsdMass.Set(kThree[j].ssd);
        s.GaugeReading.Set(kThree[j].gauge);
        s.Flow.Set(kThree[j].flow);
    }
    const int row = TFormMrs::SpecimenRow(1, 0), average = TFormMrs::AverageRow(1);
    const struct {
        const char* door;
        std::function<void()> act;
    } doors[] = {
        {"paste",
         [&] {
             QGuiApplication::clipboard()->setText(u"9.50"_s);
             QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cut", [&] { QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier); }},
        {"Delete", [&] { PressDelete(g); }},
    };
    const QList<QPoint> cells = {
        {Stability, row}, {Density, row}, {Volume, row}, {Stability, average}, {Density, average}};
    const int answer = Run([&] {
        ASSERT_EQ(g->GetCellText(Density, row), u"2.400"_s);
        for (const auto& door : doors)
            for (const QPoint& cell : cells) {
                SCOPED_TRACE(std::string(door.door) + " at " + std::to_string(cell.x()) + "," +
                             std::to_string(cell.y()));
                const QString before = g->GetCellText(cell.x(), cell.y());
                g->setFocus();
                g->SetActiveCell(cell.x(), cell.y());
                door.act();
                QCoreApplication::processEvents();
                EXPECT_EQ(g->GetCellText(cell.x(), cell.y()), before);
            }
        TypeInBox(Edit(2), u"0.1"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const MarshallGroup& saved = SavedFile().Marshall.Groups[1];
    EXPECT_EQ(saved.Specimens[0].Stability.Str(), u"9.50"_s);
    EXPECT_EQ(saved.Specimens[0].Density.Str(), u"2.400"_s);
    EXPECT_EQ(saved.MeanStability.Str(), u"9.50"_s);
}
