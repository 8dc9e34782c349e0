#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "design/KotuHaigo.h"
#include "design/gui/FormGenbaHaigoHyo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormKotuHaigo.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormSaisyuGenbaHaigoHyo.h"
#include "design/gui/FormSinAsRyo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// A value typed into a cell of a step window and left in one of the ways a
// user leaves a cell: whatever the way, the window shows and "次へ＞" saves
// what Enter gives.
struct EntryCase {
    const char* step;
    // Fills the record for the step and creates its window.
    std::function<QDialog*(GozaiRecord&)> open;
    const char* grid;
    int col, row;
    QString typed;
};

void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.step;
}

// The Marshall test in the mode of its step, one specimen of `group` given.
QDialog* MarshallStep(GozaiRecord& r, int mode, int group)
{
    MixtureSamples::FillMarshallStart(r);
    r.PlantData.GaugeCoefficient.Set(u"10"_s);
    for (int g = kMarshallTestedGroups; g < kMarshallShownGroups; ++g)
        r.Marshall.Groups[g].AsphaltContent.Set(u"5.0"_s);
    MarshallSpecimen& s = r.Marshall.Groups[group].Specimens[0];
    s.Thickness.Set(u"6.30"_s);
    s.MassInAir.Set(u"1180.5"_s);
    s.MassInWater.Set(u"690.2"_s);
    s.SsdMass.Set(u"1182.0"_s);
    s.GaugeReading.Set(u"500"_s);
    s.Flow.Set(u"30"_s);
    FormMrs = new TFormMrs;
    FormMrs->SetMode(mode, 635);
    return FormMrs;
}

// The gauge reading of the group's first specimen.
constexpr int kGaugeCol = 14;

const EntryCase kCases[] = {
    {"2 blending",
     [](GozaiRecord& r) -> QDialog* {
         // The first aggregate takes the whole blend; its passing at the
         // second sieve is typed.
         TKotuHaigo::BuildKotuTable(r, r.NarabekaeFlag == 1);
         r.KotuHaigoTable[0][1].Set(u"100"_s);
         return FormKotuHaigo = new TFormKotuHaigo;
     },
     "vaSpread11", 2, 4, u"95"_s},
    {"5 new asphalt: the first content fills the others",
     [](GozaiRecord& r) -> QDialog* {
         r.KotuIndex[7] = 2;
         r.HijyuhoseiSentaku = 1;
         r.HijyuhoseiTable[2][1].Set(u"30.0"_s);
         r.SaiyoTenkaRyo.Set(u"10.0"_s);
         return FormSinAsRyo = new TFormSinAsRyo;
     },
     "vaSpread11", 2, 1, u"5.0"_s},
    {"8 Marshall test", [](GozaiRecord& r) { return MarshallStep(r, 0, 0); }, "vaSpread12", kGaugeCol,
     TFormMrs::SpecimenRow(0, 0), u"520"_s},
    {"11 standard Marshall test", [](GozaiRecord& r) { return MarshallStep(r, 1, kMarshallStandardGroup); },
     "vaSpread12", kGaugeCol, TFormMrs::SpecimenRow(kMarshallStandardGroup, 0), u"520"_s},
    {"13 site mix table",
     [](GozaiRecord& r) -> QDialog* {
         WriteRegString(u"value2"_s, u"1"_s);
         SiteTableSamples::FillSampleSiteMixTest(r);
         return FormGenbaHaigoHyo = new TFormGenbaHaigoHyo;
     },
     "vaSpread11", 3, GenbaHaigoHyo::GridRowOf(GenbaHaigoHyo::kNewAsphalt), u"4.50"_s},
    {"15 plant Marshall test", [](GozaiRecord& r) { return MarshallStep(r, 2, kMarshallPlantStandardGroup); },
     "vaSpread12", kGaugeCol, TFormMrs::SpecimenRow(kMarshallPlantStandardGroup, 0), u"520"_s},
    {"16 final site mix table",
     [](GozaiRecord& r) -> QDialog* {
         WriteRegString(u"value2"_s, u"1"_s);
         SiteTableSamples::FillSampleSiteMixTest(r);
         GenbaHaigoHyo::FullComputation(r);
         return FormSaisyuGenbaHaigoHyo = new TFormSaisyuGenbaHaigoHyo;
     },
     "vaSpread11", 5, GenbaHaigoHyo::GridRowOf(0), u"195.00"_s},
};

// The ways out of a cell being edited: each leaves it, and the test then
// clicks "次へ＞".
struct Way {
    const char* name;
    // Types into the cell and leaves it as the way does.
    std::function<void(TvaSpread*, int, int, const QString&)> enter;
};

const Way kWays[] = {
    // The editor takes Enter's press and closes; the release reaches the grid.
    {"Enter",
     [](TvaSpread* g, int col, int row, const QString& text) {
         TypeInCell(g, col, row, text);
         QTest::keyRelease(g, Qt::Key_Return);
     }},
    {"Tab",
     [](TvaSpread* g, int col, int row, const QString& text) {
         StartTypingInCell(g, col, row, text);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
     }},
    {"Down",
     [](TvaSpread* g, int col, int row, const QString& text) {
         StartTypingInCell(g, col, row, text);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
     }},
    {"a click on another cell",
     [](TvaSpread* g, int col, int row, const QString& text) {
         StartTypingInCell(g, col, row, text);
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, OtherCell(g, col, row));
     }},
    {"a click on 次へ with the editor open",
     [](TvaSpread* g, int col, int row, const QString& text) { StartTypingInCell(g, col, row, text); }},
    {"a paste",
     [](TvaSpread* g, int col, int row, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         StartTypingInCell(g, col, row, QString());
         QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
     }},
};

// What a run of the step left: the texts of its grids and the file "次へ＞"
// saved.
struct Outcome {
    QStringList cells;
    QByteArray file;
    int answer = 0;
};

class CellEntryTest : public TestEnv, public ::testing::WithParamInterface<EntryCase> {
protected:
    Outcome Enter(const Way& way)
    {
        const EntryCase& c = GetParam();
        TGozai mixture;
        Gozai = &mixture;
        WriteRegString("value1", "false");
        MixtureSamples::FillSampleMixture(mixture.Data);
        const QString file = DataFile(mixture.Data.MixtureName.Str() + u".Goz"_s);
        QFile::remove(file);
        MessageScript::Reset();
        std::unique_ptr<QDialog> window(c.open(mixture.Data));
        Outcome out;
        WhenModalIs(window.get(), [&] {
            auto* grid = Child<TvaSpread>(window.get(), c.grid);
            way.enter(grid, c.col, c.row, c.typed);
            QuickClick(Child<QPushButton>(window.get(), "BitBtn3"));
            for (TvaSpread* g : window->findChildren<TvaSpread*>())
                for (int row = 1; row <= g->MaxRows(); ++row)
                    for (int col = 1; col <= g->MaxCols(); ++col)
                        out.cells << g->GetCellText(col, row);
            if (window->isVisible()) {
                ADD_FAILURE() << way.name << ": 次へ did not go on";
                MessageScript::Queue(mrYes);
                Child<QPushButton>(window.get(), "BitBtn4")->click();
            }
        });
        out.answer = window->exec();
        out.file = GozaiBuilder::ReadFile(file);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty()) << MessageScript::ShownTexts().join(u'|').toStdString();
        Gozai = nullptr;
        return out;
    }
};

TEST_P(CellEntryTest, EveryWayOutOfTheCellComputesAndSavesWhatEnterDoes)
{
    const Outcome entered = Enter(kWays[0]);
    ASSERT_EQ(entered.answer, StepNext);
    ASSERT_FALSE(entered.file.isEmpty());
    ASSERT_TRUE(entered.cells.contains(GetParam().typed));
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        const Outcome out = Enter(way);
        EXPECT_EQ(out.answer, StepNext);
        QStringList differ;
        for (qsizetype i = 0; i < qMax(out.cells.size(), entered.cells.size()); ++i)
            if (out.cells.value(i) != entered.cells.value(i))
                differ << out.cells.value(i) + u" / Enter: "_s + entered.cells.value(i);
        EXPECT_TRUE(differ.isEmpty()) << "the window shows another computation: "
                                      << differ.mid(0, 4).join(u", "_s).toStdString();
        EXPECT_TRUE(out.file == entered.file) << "another computation was saved";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, CellEntryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) {
                             QString name = QString::fromLatin1(info.param.step).section(u':', 0, 0);
                             for (QChar& ch : name)
                                 if (!ch.isLetterOrNumber())
                                     ch = u'_';
                             return u"Step"_s.append(name).toStdString();
                         });

// A ratio typed over one that put the total off 100 and left in its editor
// (not entered): a click on "次へ＞" enters it and goes on, as a click on it
// enters any value still being typed. The blending step's total and its
// "次へ＞" follow the typed text at once; the site mix test's wait for the
// entry, which makes the blend its "次へ＞" also asks for.
struct TypedRatioCase {
    const char* step;
    // Fills the record for the step and creates its window.
    std::function<QDialog*(GozaiRecord&)> open;
    // Ratios entered first, by column from 3 on; the last puts the total off
    // 100.
    QStringList entered;
    int col;  // the column typed again
    QString typed;
    // The total while the ratio is typed; nullptr: the entered total stays.
    const char* totalWhileTyping;
    std::function<double(const GozaiRecord&)> stored;
};

void PrintTo(const TypedRatioCase& c, std::ostream* out)
{
    *out << c.step;
}

const TypedRatioCase kTypedRatioCases[] = {
    {"2 blending",
     [](GozaiRecord& r) -> QDialog* {
         TKotuHaigo::BuildKotuTable(r, r.NarabekaeFlag == 1);
         r.KotuHaigoTable[0][1].Set(u"60"_s);
         return FormKotuHaigo = new TFormKotuHaigo;
     },
     {u"41"_s},
     3,
     u"40"_s,
     "配合率の合計：100.0",
     [](const GozaiRecord& r) { return StrToFloatSafe(r.KotuHaigoTable[1][1].Str()); }},
    {"12 site mix test",
     [](GozaiRecord& r) -> QDialog* {
         // Every passing is empty: the blend at the coarsest sieve is the
         // sum of the ratios, 23 of them the other materials'.
         r.LabMix.SetAsphaltContent.Set(u"5.0"_s);
         r.LabMix.Recycled[0].Outer.Set(u"20.0"_s);
         r.LabMix.StonePowder[0].Outer.Set(u"2.0"_s);
         r.LabMix.StonePowder[1].Outer.Set(u"1.0"_s);
         return FormGenbaHaigoSiken = new TFormGenbaHaigoSiken;
     },
     {u"20"_s, u"20"_s, u"20"_s, u"10"_s, u"8"_s},
     7,
     u"7"_s,
     nullptr,
     [](const GozaiRecord& r) { return StrToFloatSafe(r.SiteMixTestBlock.HotBin[4].Ratio.Str()); }},
};

class TypedRatioTest : public TestEnv, public ::testing::WithParamInterface<TypedRatioCase> {};

TEST_P(TypedRatioTest, ARatioStillTypedIsTakenByAClickOnNext)
{
    const TypedRatioCase& c = GetParam();
    TGozai mixture;
    Gozai = &mixture;
    WriteRegString("value1", "false");
    MixtureSamples::FillSampleMixture(mixture.Data);
    const QString file = DataFile(mixture.Data.MixtureName.Str() + u".Goz"_s);
    QFile::remove(file);
    MessageScript::Reset();
    MessageScript::Enable();
    std::unique_ptr<QDialog> window(c.open(mixture.Data));
    WhenModalIs(window.get(), [&] {
        auto* grid = Child<TvaSpread>(window.get(), "vaSpread11");
        auto* next = Child<QPushButton>(window.get(), "BitBtn3");
        auto* total = Child<QLabel>(window.get(), "LabelRatioTotal");
        for (int i = 0; i < c.entered.size(); ++i)
            TypeInCell(grid, 3 + i, 2, c.entered[i]);
        EXPECT_FALSE(next->isEnabled());
        const QString enteredTotal = total->text();
        StartTypingInCell(grid, c.col, 2, c.typed);
        SaveShot(window.get(), u"TypedRatio_step"_s + QString::fromLatin1(c.step).section(u' ', 0, 0));
        if (c.totalWhileTyping) {
            EXPECT_EQ(total->text(), QString::fromUtf8(c.totalWhileTyping));
            EXPECT_TRUE(next->isEnabled());
            EXPECT_EQ(Child<QLabel>(window.get(), "LabelNextReason")->text(), QString());
            // Escape drops the typing, and with it what it made of the total.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(total->text(), enteredTotal);
            EXPECT_FALSE(next->isEnabled());
            StartTypingInCell(grid, c.col, 2, c.typed);
        } else {
            EXPECT_EQ(total->text(), enteredTotal);
        }
        QTest::mouseClick(next, Qt::LeftButton);
        if (window->isVisible()) {
            ADD_FAILURE() << "次へ did not go on";
            MessageScript::Queue(mrYes);
            Child<QPushButton>(window.get(), "BitBtn4")->click();
        }
    });
    EXPECT_EQ(window->exec(), StepNext);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    GozaiRecord saved{};
    const QByteArray bytes = GozaiBuilder::ReadFile(file);
    ASSERT_EQ(bytes.size(), qsizetype(sizeof saved));
    std::memcpy(&saved, bytes.constData(), sizeof saved);
    EXPECT_EQ(c.stored(saved), StrToFloatSafe(c.typed));
    MessageScript::Reset();
    Gozai = nullptr;
}

INSTANTIATE_TEST_SUITE_P(BothRatioSteps, TypedRatioTest, ::testing::ValuesIn(kTypedRatioCases),
                         [](const ::testing::TestParamInfo<TypedRatioCase>& info) {
                             return "Step" + std::to_string(info.index);
                         });

}  // namespace
