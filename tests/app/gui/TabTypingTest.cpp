#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <functional>
#include <memory>

#include "data/Gozai.h"
#include "design/GenbaHaigoHyo.h"
#include "design/KotuHaigo.h"
#include "design/gui/FormGenbaHaigoHyo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormKotuHaigo.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormSaisyuGenbaHaigoHyo.h"
#include "design/gui/FormSinAsRyo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/EntryWindows.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;

namespace {

// Values typed into a grid as a user types them, a key at a time, with Tab
// after each: every value stays in the cell Tab took the cursor to, nothing
// is said, and the window shows what it shows when each value is typed into
// its cell and entered with Enter.
struct TabCase {
    const char* name;
    // The window, filled and shown (the live mixture filled for a step).
    std::function<QWidget*(GozaiRecord&)> open;
    const char* grid;
    // Where each value goes: the first is where typing starts, Tab goes on
    // to the next.
    QList<QPoint> cells;
    QStringList typed;
};

void PrintTo(const TabCase& c, std::ostream* out)
{
    *out << c.name;
}

template <class Form>
QWidget* ShowAs(Form*& global, Form* window)
{
    global = window;
    window->show();
    return window;
}

// The Marshall test in the mode of its step, the group's first specimen
// still to be measured, its volume from the masses or by the caliper.
std::function<QWidget*(GozaiRecord&)> MarshallStep(int mode, bool caliper = false)
{
    return [mode, caliper](GozaiRecord& r) {
        MixtureSamples::FillMarshallStart(r);
        r.Marshall.CaliperMethod = caliper ? 1 : 0;
        r.PlantData.GaugeCoefficient.Set(u"10"_s);
        for (int g = kMarshallTestedGroups; g < kMarshallShownGroups; ++g)
            r.Marshall.Groups[g].AsphaltContent.Set(u"5.0"_s);
        auto* w = new TFormMrs;
        w->SetMode(mode, 635);
        return ShowAs(FormMrs, w);
    };
}

// A specimen's measured values in the order Tab reaches them: thickness,
// the three masses, the gauge reading and the flow.
QList<QPoint> SpecimenCells(int group)
{
    const int row = TFormMrs::SpecimenRow(group, 0);
    return {{3, row}, {4, row}, {5, row}, {6, row}, {14, row}, {16, row}, {3, row + 1}};
}
const QStringList kSpecimen = {u"6.30"_s, u"1180.5"_s, u"690.2"_s, u"1182.0"_s, u"500"_s, u"30"_s, u"6.31"_s};
// The second specimen's values, then the third's thickness, beside which the
// group's asphalt content sits: Tab passes the content.
QList<QPoint> SecondToThirdSpecimenCells(int group)
{
    QList<QPoint> cells = SpecimenCells(group);
    for (QPoint& cell : cells)
        cell.ry() += 1;
    return cells;
}

// Columns ① to ④ of each material row of the sample's final site mix table
// in Tab order, passing over the recorded masses (⑤), the rows without a
// material and the totals, and round to the first again.
QList<QPoint> FinalTableCells()
{
    QList<QPoint> cells;
    for (int k = 0; k < GenbaHaigoHyo::kSiteRows; ++k)
        if (k != 5 && k != GenbaHaigoHyo::kRecycled2 && k != GenbaHaigoHyo::kAdditiveMaterial &&
            k != GenbaHaigoHyo::kPigment && k != GenbaHaigoHyo::kModifier && k != GenbaHaigoHyo::kRecyclingAdditive)
            for (int col = 2; col <= 5; ++col)
                cells << QPoint(col, GenbaHaigoHyo::GridRowOf(k));
    return cells << cells.first();
}
QStringList FinalTableValues()
{
    QStringList typed;
    for (qsizetype i = 0; i < FinalTableCells().size(); ++i)
        typed << QString::number(10 + i) + (i % 4 == 1 ? u".5"_s : QString());
    return typed;
}

const TabCase kCases[] = {
    {"Step2Blending",
     [](GozaiRecord& r) -> QWidget* {
         TKotuHaigo::BuildKotuTable(r, r.NarabekaeFlag == 1);
         return ShowAs(FormKotuHaigo, new TFormKotuHaigo);
     },
     "vaSpread11",
     {{2, 4}, {3, 4}, {4, 4}},
     {u"95"_s, u"90"_s, u"85"_s}},
    {"Step5FirstContentFillsTheOthers",
     [](GozaiRecord& r) -> QWidget* {
         r.KotuIndex[7] = 2;
         r.HijyuhoseiSentaku = 1;
         r.HijyuhoseiTable[2][1].Set(u"30.0"_s);
         r.SaiyoTenkaRyo.Set(u"10.0"_s);
         return ShowAs(FormSinAsRyo, new TFormSinAsRyo);
     },
     "vaSpread11",
     {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}},
     {u"5.5"_s, u"6.0"_s, u"6.5"_s, u"7.2"_s, u"7.5"_s}},
    {"Step8Marshall", MarshallStep(0), "vaSpread12", SpecimenCells(0), kSpecimen},
    {"Step8MarshallPassesTheContent", MarshallStep(0), "vaSpread12", SecondToThirdSpecimenCells(0), kSpecimen},
    // The area (⑤) is computed from the diameter.
    {"Step8MarshallByCaliper",
     MarshallStep(0, true),
     "vaSpread12",
     {{3, TFormMrs::SpecimenRow(0, 0)},
      {4, TFormMrs::SpecimenRow(0, 0)},
      {5, TFormMrs::SpecimenRow(0, 0)},
      {14, TFormMrs::SpecimenRow(0, 0)}},
     {u"6.30"_s, u"1180.5"_s, u"10.20"_s, u"500"_s}},
    {"Step9MarshallCharts",
     [](GozaiRecord& r) -> QWidget* {
         MixtureSamples::FillMarshallChartGroups(r);
         return ShowAs(FormMrsZuhyo, new TFormMrsZuhyo);
     },
     "vaSpread11",
     {{3, 3}, {4, 3}, {5, 3}},
     {u"2.385"_s, u"2.400"_s, u"2.410"_s}},
    {"Step11StandardMarshall", MarshallStep(1), "vaSpread12", SpecimenCells(kMarshallStandardGroup), kSpecimen},
    {"Step12SiteMixTest",
     [](GozaiRecord& r) -> QWidget* {
         SiteTableSamples::FillSampleSiteMixTest(r);
         WriteRegString(u"value2"_s, u"3"_s);
         return ShowAs(FormGenbaHaigoSiken, new TFormGenbaHaigoSiken);
     },
     "vaSpread11",
     // Bins 1 to 3 at 13.2.
     {{3, 4}, {4, 4}, {5, 4}},
     {u"96.000"_s, u"99.000"_s, u"100.000"_s}},
    {"Step13SiteMixTable",
     [](GozaiRecord& r) -> QWidget* {
         WriteRegString(u"value2"_s, u"1"_s);
         SiteTableSamples::FillSampleSiteMixTest(r);
         return ShowAs(FormGenbaHaigoHyo, new TFormGenbaHaigoHyo);
     },
     // The new asphalt of all the mixture (B), the one value typed: the table
     // follows it, and Tab comes back to it over the computed cells.
     "vaSpread11",
     {{3, GenbaHaigoHyo::GridRowOf(GenbaHaigoHyo::kNewAsphalt)},
      {3, GenbaHaigoHyo::GridRowOf(GenbaHaigoHyo::kNewAsphalt)}},
     {u"4.50"_s, u"4.20"_s}},
    {"Step15PlantMarshall", MarshallStep(2), "vaSpread12", SpecimenCells(kMarshallPlantStandardGroup), kSpecimen},
    {"Step16FinalSiteMixTable",
     [](GozaiRecord& r) -> QWidget* {
         WriteRegString(u"value2"_s, u"1"_s);
         SiteTableSamples::FillSampleSiteMixTest(r);
         GenbaHaigoHyo::FullComputation(r);
         return ShowAs(FormSaisyuGenbaHaigoHyo, new TFormSaisyuGenbaHaigoHyo);
     },
     "vaSpread11", FinalTableCells(), FinalTableValues()},
    {"GradingStandard",
     [](GozaiRecord&) { return EntryWindows::GradingStandard(); },
     "vaSpread11",
     {{2, 11}, {2, 12}, {2, 13}},
     {u"80_100"_s, u"0_60"_s, u"0_30"_s}},
    {"AggregateSummaryGrading",
     [](GozaiRecord&) { return EntryWindows::AggregateSummaryGrading(); },
     "vaSpread12",
     {{1, 6}, {2, 6}, {1, 7}},
     {u"85"_s, u"70_100"_s, u"65"_s}},
    {"DensityTest",
     [](GozaiRecord&) { return EntryWindows::DensityTest(); },
     "vaSpread11",
     {{4, 2}, {5, 2}},
     {u"1600.0"_s, u"1610.0"_s}},
};

// What the window shows: the texts of its grids ("grid(col,row) text") and
// its pictures.
struct Shown {
    QStringList cells;
    QList<QImage> pictures;
};

Shown ShownIn(QWidget* w)
{
    Shown out;
    for (TvaSpread* g : w->findChildren<TvaSpread*>())
        for (int row = 1; row <= g->MaxRows(); ++row)
            for (int col = 1; col <= g->MaxCols(); ++col)
                out.cells << u"%1(%2,%3) %4"_s.arg(g->objectName()).arg(col).arg(row).arg(g->GetCellText(col, row));
    for (QLabel* label : w->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            out.pictures << label->pixmap().toImage();
    return out;
}

std::string Cell(int col, int row)
{
    return "(" + std::to_string(col) + "," + std::to_string(row) + ")";
}

void TypeAtPace(const QString& text)
{
    for (QChar ch : text) {
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::qWait(30);
    }
}

class TabTypingTest : public TestEnv, public ::testing::WithParamInterface<TabCase> {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
    }
    void TearDown() override
    {
        Gozai = nullptr;
        TestEnv::TearDown();
    }

    // Runs `type` in the case's window over a fresh mixture; what the window
    // then shows, and what it said.
    std::pair<Shown, QStringList> Typed(const std::function<void(TvaSpread*)>& type)
    {
        TGozai mixture;
        Gozai = &mixture;
        MixtureSamples::FillSampleMixture(mixture.Data);
        MessageScript::Reset();
        std::unique_ptr<QWidget> w(GetParam().open(mixture.Data));
        const QStringList before = MessageScript::ShownTexts();
        auto* grid = Child<TvaSpread>(w.get(), GetParam().grid);
        // A list the window's opening chose from may still hand the
        // activation about a moment after it closed: the keys go to the
        // window once that has settled.
        for (int waited = 0; waited < 200; waited += 20) {
            QApplication::setActiveWindow(w.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
            QTest::qWait(20);
            if (QApplication::activeWindow() == w.get())
                break;
        }
        grid->setFocus();
        type(grid);
        QCoreApplication::processEvents();
        const Shown shown = ShownIn(w.get());
        QStringList said = MessageScript::ShownTexts().mid(before.size());
        w.reset();
        Gozai = nullptr;
        return {shown, said};
    }
};

TEST_P(TabTypingTest, ValuesTypedWithTabStayWhereTheyAreTypedAndAreComputedAsEntered)
{
    const TabCase& c = GetParam();
    ASSERT_EQ(c.cells.size(), c.typed.size());
    QStringList landed;
    const auto [tabbed, saidTabbing] = Typed([&](TvaSpread* grid) {
        grid->SetActiveCell(c.cells[0].x(), c.cells[0].y());
        for (qsizetype i = 0; i < c.typed.size(); ++i) {
            EXPECT_EQ(Cell(grid->ActiveCol(), grid->ActiveRow()), Cell(c.cells[i].x(), c.cells[i].y()))
                << "Tab went elsewhere";
            TypeAtPace(c.typed[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(30);
            // The next cell's editor holds what the cell holds now, all of it
            // selected, so what is typed next replaces it.
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << "no editor opened after " << c.typed[i].toStdString();
            EXPECT_EQ(editor->text().toStdString(),
                      grid->GetCellText(grid->ActiveCol(), grid->ActiveRow()).toStdString());
            EXPECT_EQ(editor->selectedText().toStdString(), editor->text().toStdString())
                << "after " << c.typed[i].toStdString();
        }
        SaveShot(grid->window(), u"TabTyping-"_s + QString::fromLatin1(c.name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        for (const QPoint& cell : c.cells)
            landed << grid->GetCellText(cell.x(), cell.y());
    });
    // A cell Tab came round to again holds what was typed there last.
    QStringList kept;
    for (const QPoint& cell : c.cells)
        kept << c.typed[c.cells.lastIndexOf(cell)];
    EXPECT_EQ(landed.join(u" | "_s).toStdString(), kept.join(u" | "_s).toStdString());
    EXPECT_EQ(saidTabbing.join(u" | "_s).toStdString(), "");

    const auto [entered, saidEntering] = Typed([&](TvaSpread* grid) {
        for (qsizetype i = 0; i < c.typed.size(); ++i) {
            TypeInCell(grid, c.cells[i].x(), c.cells[i].y(), c.typed[i]);
            QTest::keyRelease(grid, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    });
    ASSERT_EQ(saidEntering.join(u" | "_s).toStdString(), "");
    QStringList differ;
    for (qsizetype i = 0; i < qMax(tabbed.cells.size(), entered.cells.size()); ++i)
        if (tabbed.cells.value(i) != entered.cells.value(i))
            differ << tabbed.cells.value(i) + u" / Enter: "_s + entered.cells.value(i).section(u' ', 1);
    EXPECT_TRUE(differ.isEmpty()) << "the window shows another computation: "
                                  << differ.mid(0, 4).join(u", "_s).toStdString();
    EXPECT_TRUE(tabbed.pictures == entered.pictures) << "the window draws another chart";
}

INSTANTIATE_TEST_SUITE_P(Windows, TabTypingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

}  // namespace
