#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/SheetGrid.h"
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
#include "design/gui/StepWindow.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/FinishedMixture.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/EntryWindows.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;

namespace {

// A block pasted into a grid enters each of its values as typing it into
// its cell and pressing Enter does: the same conversion ("+31" kept as 31),
// the same limits and the same computation after it. The block is laid out
// as it came: a value whose cell takes no typing (a cell the window
// computes, or one the summary sheet only shows) goes nowhere else, and the
// user is told which cells kept their values.
struct PasteCase {
    using Window = std::shared_ptr<QWidget>;
    const char* window;  // names the case
    // The window over `mixture` (filled with the sample mixture), shown.
    std::function<Window(GozaiRecord& mixture)> open;
    const char* grid;
    QPoint at;          // the cell the block is pasted at (summary sheet: counted from 0)
    const char* block;  // tab between cells, a line break after each row
    QStringList left;   // the cells the message names, none when it says nothing
    struct Cell {
        int col, row;
        const char* text;
    };
    QList<Cell> holds;  // what some cells hold after the paste
    int beyond = 0;     // values that fall beyond the grid's edge
};

void PrintTo(const PasteCase& c, std::ostream* out)
{
    *out << c.window;
}

template <class Form>
std::function<PasteCase::Window(GozaiRecord&)> Step(Form*& global, void (*fill)(GozaiRecord&))
{
    return [&global, fill](GozaiRecord& r) {
        fill(r);
        PasteCase::Window w(global = new Form);
        w->show();
        return w;
    };
}

void BlendRatios(GozaiRecord& r)
{
    TKotuHaigo::BuildKotuTable(r, r.NarabekaeFlag == 1);
    const char* ratios[] = {"2", "2", "20", "10", "10", "26", "20", "10"};
    for (int a = 0; a < 8; ++a)
        r.KotuHaigoTable[a][1].Set(QString::fromLatin1(ratios[a]));
}

void NewAsphalt(GozaiRecord& r)
{
    r.KotuIndex[7] = 2;
    r.HijyuhoseiSentaku = 1;
    r.HijyuhoseiTable[2][1].Set(u"30.0"_s);
    r.SaiyoTenkaRyo.Set(u"10.0"_s);
    r.AsRyo[0].Set(u"5.0"_s);
}

// Three specimens of the first tested content and of the standard test.
void MarshallSpecimens(GozaiRecord& r)
{
    MixtureSamples::FillMarshallStart(r);
    r.Marshall.GaugeCoefficient.Set(u"0.1"_s);
    const char* specimens[3][6] = {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"},
                                   {"6.31", "1181.2", "691.0", "1182.5", "98", "32"},
                                   {"6.29", "1179.8", "689.5", "1181.1", "92", "31"}};
    for (int g : {0, int(kMarshallStandardGroup)}) {
        r.Marshall.Groups[g].AsphaltContent.Set(u"4.5"_s);
        for (int j = 0; j < 3; ++j) {
            MarshallSpecimen& s = r.Marshall.Groups[g].Specimens[j];
            ShortString<8>* fields[6] = {&s.Thickness, &s.MassInAir,    &s.MassInWater,
                                         &s.SsdMass,   &s.GaugeReading, &s.Flow};
            for (int k = 0; k < 6; ++k)
                fields[k]->Set(QString::fromLatin1(specimens[j][k]));
        }
    }
}

void ChartPoints(GozaiRecord& r)
{
    MixtureSamples::FillMarshallChartGroups(r);
}

void SiteMixTest(GozaiRecord& r)
{
    SiteTableSamples::FillSampleSiteMixTest(r);
}

void FinalTable(GozaiRecord& r)
{
    SiteTableSamples::FillSampleSiteMixTest(r);
    FullComputation(r);
}

PasteCase::Window DensityTest(GozaiRecord&)
{
    return PasteCase::Window(EntryWindows::DensityTest());
}

// The summary sheet of a finished design on the page of grid `n`.
std::function<PasteCase::Window(GozaiRecord&)> SummarySheet(int n)
{
    return [n](GozaiRecord&) {
        auto* sheet = new TfrmEditSokatuhyo;  // it makes the one record of its own
        FinishedMixture::Fill(Gozai->Data);
        sheet->BuildMixGridHeaders();
        sheet->ShowMixture();
        sheet->BuildMixGridHeaders();
        Child<QComboBox>(sheet, "ComboBox1")->setEditText(Gozai->Data.MixtureName.Str());
        PasteCase::Window w(sheet);
        w->show();
        auto* pages = Child<QTabWidget>(sheet, "PageControl1");
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(sheet->Grid(n)))
                pages->setCurrentIndex(i);
        return w;
    };
}

const QString kComputedLeft = u"次の欄には計算で求めた値が入ります。貼り付けた値は入れていません。"_s;
const QString kShownLeft = u"次の欄は、選んだ材料や規格を表示する欄です。貼り付けた値は入れていません。"_s;

const PasteCase kCases[] = {
    // Three values of a specimen row copied from its masses and pasted from
    // its stability on: the flow takes the second, as the block lays it.
    {"MarshallFromStability",
     Step(FormMrs, MarshallSpecimens),
     "vaSpread12",
     {15, TFormMrs::SpecimenRow(0, 1)},
     "1180.5\t688.6\t1182.0\n",
     {u"試験番号１の供試体 2 の⑭安定度"_s},
     {{16, TFormMrs::SpecimenRow(0, 1), "688.6"}},
     // The third value, a surface-dry mass, falls past the flow, the last column.
     1},
    // Signed flows down the standard test's column, on to its average.
    {"MarshallFlowsDownToTheAverage",
     Step(FormMrs, MarshallSpecimens),
     "vaSpread12",
     {16, TFormMrs::SpecimenRow(kMarshallStandardGroup, 0)},
     "+30\n+31\n+32\n+33\n+34\n+35\n",
     {u"標準試験の平均の⑮フロー値"_s},
     {{16, TFormMrs::SpecimenRow(kMarshallStandardGroup, 1), "31"},
      {16, TFormMrs::SpecimenRow(kMarshallStandardGroup, 4), "34"}}},
    // A point's theoretical maximum density is its step's; its density is
    // the user's.
    {"ChartPointDensities",
     Step(FormMrsZuhyo, ChartPoints),
     "vaSpread11",
     {3, 2},
     "2.460\n+2.375\n",
     {u"アスファルト量 4.5 % の列の理論密度"_s},
     {{3, 3, "2.375"}}},
    // The first two hot bins' ratios: the blend follows them.
    {"SiteMixTestRatios",
     Step(FormGenbaHaigoSiken, SiteMixTest),
     "vaSpread11",
     {3, 2},
     "+30\t+25\n",
     {},
     {{3, 2, "30.0"}}},
    {"SiteTableAsphalt",
     Step(FormGenbaHaigoHyo, SiteMixTest),
     "vaSpread11",
     {3, GridRowOf(kNewAsphalt)},
     "+4.60\t99\n",
     {u"③混合物配合（ストアス60/80）"_s},
     {{3, GridRowOf(kNewAsphalt), "4.60"}}},
    {"FinalTableMasses",
     Step(FormSaisyuGenbaHaigoHyo, FinalTable),
     "vaSpread11",
     {5, GridRowOf(kFirstBin)},
     "+201.5\t777\n+180.0\t888\n",
     {u"⑤記録重量（1番ビン）"_s, u"⑤記録重量（2番ビン）"_s},
     {{5, GridRowOf(kFirstBin), "201.5"}}},
    {"BlendRatio", Step(FormKotuHaigo, BlendRatios), "vaSpread11", {4, 2}, "+20\n", {}, {{4, 2, "20.0"}}},
    {"NewAsphaltContents", Step(FormSinAsRyo, NewAsphalt), "vaSpread11", {3, 1}, "+5.5\t+6.0\n", {}, {{3, 1, "5.5"}}},
    // A window without an entry rule keeps what is typed as it is typed.
    {"DensityTestMasses", DensityTest, "vaSpread11", {4, 3}, "+520.5\t+519.5\n", {}, {{4, 3, "+520.5"}}},
    {"SummaryMarshallProperties", SummarySheet(12), "StringGrid12", {1, 2}, "+5.40\t2.375\n", {}, {{1, 2, "5.40"}}},
    // The grading standard's row is shown from the standard; the lab
    // grading under it is the user's.
    {"SummaryGradings",
     SummarySheet(10),
     "StringGrid10",
     {1, 1},
     "95_100\n+97.6\n",
     {u"19.0（規格値）"_s},
     {{1, 2, "97.6"}}},
    // The recycled aggregate's standards are stored, its rows only shown.
    {"SummaryRecycledAggregate",
     SummarySheet(8),
     "StringGrid8",
     {3, 1},
     "1.0\t2.0\n9\t9\n",
     {u"旧A含有（再生骨材13-0）"_s, u"旧A針入（再生骨材13-0）"_s},
     {{3, 1, "1.0"}}},
};

// The grid of a case as the user works it.
struct Grid {
    QWidget* widget;
    std::function<QString(int col, int row)> text;
    std::function<bool(int col, int row)> takesTyping;
    std::function<void(int col, int row, const QString&)> type;
    std::function<void(QPoint at, const QString& block)> paste;
};

// Enter as the window system gives it: the release goes where the focus
// is once the editor has closed.
void PressEnter()
{
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

Grid Access(QWidget* window, const char* name)
{
    if (auto* g = window->findChild<TvaSpread*>(name))
        return {g, [g](int c, int r) { return g->GetCellText(c, r); },
                [g](int c, int r) {
                    return c <= g->MaxCols() && r <= g->MaxRows() && g->CellType(c, r) == TvaSpread::CellTypeEdit &&
                           !g->IsComputed(c, r);
                },
                [g](int c, int r, const QString& text) {
                    StartTypingInCell(g, c, r, text);
                    PressEnter();
                },
                [g](QPoint at, const QString& block) {
                    QGuiApplication::clipboard()->setText(block);
                    g->setFocus();
                    g->SetActiveCell(at.x(), at.y());
                    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
                }};
    auto* sheet = qobject_cast<TfrmEditSokatuhyo*>(window);
    TSheetGrid* g = sheet->Grid(QString::fromLatin1(name).mid(10).toInt());
    EXPECT_EQ(g->objectName(), QString::fromLatin1(name));
    return {g, [g](int c, int r) { return g->Cells(c, r); }, [g](int c, int r) { return g->IsEditableCell(c, r); },
            [g](int c, int r, const QString& text) {
                StartTypingInCell(g, c, r, text);
                PressEnter();
            },
            [sheet, g](QPoint at, const QString& block) {
                // Into the sheet's own clipboard, copied from the binder's
                // values after modification, which are never stored.
                TSheetGrid* from = sheet->Grid(16);
                const TextGrid held = from->Texts();
                const QStringList rows = block.split(u'\n', Qt::SkipEmptyParts);
                int cols = 0;
                for (int r = 0; r < rows.size(); ++r) {
                    const QStringList cells = rows[r].split(u'\t');
                    cols = qMax(cols, int(cells.size()));
                    for (int c = 0; c < cells.size(); ++c)
                        from->SetCells(1 + c, 1 + r, cells[c]);
                }
                from->SelectBlock(QRect(1, 1, cols, int(rows.size())));
                sheet->GridCopy(from);
                from->SetTexts(held);
                g->setFocus();
                g->SetCell(at.x(), at.y());
                emit g->customContextMenuRequested(QPoint(5, 5));
                QMenu* menu = sheet->GridMenu(g);
                menu->hide();
                menu->actions()[2]->trigger();
            }};
}

// What the window shows: every grid's cells and every box and label, by name.
using Screen = QMap<QString, QString>;

Screen Shown(QWidget* w)
{
    Screen s;
    for (auto* g : w->findChildren<TvaSpread*>())
        for (int r = 1; r <= g->MaxRows(); ++r)
            for (int c = 1; c <= g->MaxCols(); ++c)
                s[u"%1(%2,%3)"_s.arg(g->objectName()).arg(c).arg(r)] = g->GetCellText(c, r);
    for (auto* g : w->findChildren<TStringGrid*>())
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c)
                s[u"%1(%2,%3)"_s.arg(g->objectName()).arg(c).arg(r)] = g->Cells(c, r);
    const auto inGrid = [](QWidget* x) {
        for (QWidget* p = x->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p))
                return true;
        return false;
    };
    for (auto* e : w->findChildren<QLineEdit*>())
        if (!inGrid(e))
            s[e->objectName() + u" box"_s] = e->text();
    for (auto* l : w->findChildren<QLabel*>())
        if (!inGrid(l))
            s[l->objectName() + u" label"_s] = l->text();
    return s;
}

QString Differences(const Screen& a, const Screen& b)
{
    QStringList out;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key()) != it.value())
            out << u"%1: '%2' / '%3'"_s.arg(it.key(), it.value(), b.value(it.key()));
    return out.mid(0, 6).join(u"; "_s);
}

class GridPasteTest : public TestEnv, public ::testing::WithParamInterface<PasteCase> {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
        WriteRegString("value2", "1");
    }
    void TearDown() override
    {
        Gozai = nullptr;
        TestEnv::TearDown();
    }

    struct Outcome {
        Screen shown;
        QStringList said;
        QByteArray stored;  // what "次へ＞" stores, or the summary sheet's store
    };
    // The block entered in a fresh window over a fresh record, pasted or
    // typed cell by cell into the cells that take typing.
    Outcome Run(bool paste)
    {
        const PasteCase& c = GetParam();
        mixture.Data = GozaiRecord{};
        Gozai = &mixture;
        MixtureSamples::FillSampleMixture(mixture.Data);
        MessageScript::Reset();
        const PasteCase::Window w = c.open(mixture.Data);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        MessageScript::Reset();
        Grid g = Access(w.get(), c.grid);
        if (paste) {
            g.paste(c.at, QString::fromUtf8(c.block));
        } else {
            const QStringList rows = QString::fromUtf8(c.block).split(u'\n', Qt::SkipEmptyParts);
            for (int i = 0; i < rows.size(); ++i) {
                const QStringList cells = rows[i].split(u'\t');
                for (int j = 0; j < cells.size(); ++j)
                    if (g.takesTyping(c.at.x() + j, c.at.y() + i)) {
                        g.type(c.at.x() + j, c.at.y() + i, cells[j]);
                    }
            }
        }
        Outcome o;
        o.shown = Shown(w.get());
        o.said = MessageScript::ShownTexts();
        if (paste) {
            SaveShot(w.get(), u"paste-"_s + QString::fromLatin1(c.window));
            for (const PasteCase::Cell& cell : c.holds)
                EXPECT_EQ(g.text(cell.col, cell.row).toStdString(), cell.text) << cell.col << "," << cell.row;
        }
        if (auto* sheet = qobject_cast<TfrmEditSokatuhyo*>(w.get()))
            EXPECT_TRUE(sheet->StoreScreen());
        else if (qobject_cast<StepWindow*>(w.get()))
            Child<QPushButton>(w.get(), "BitBtn3")->click();
        o.stored = QByteArray(reinterpret_cast<const char*>(&Gozai->Data), sizeof(GozaiRecord));
        return o;
    }

    TGozai mixture;
};

TEST_P(GridPasteTest, APastedBlockIsEnteredAsTypingEntersIt)
{
    const PasteCase& c = GetParam();
    const Outcome typed = Run(false);
    EXPECT_EQ(typed.said, QStringList());
    const Outcome pasted = Run(true);
    EXPECT_TRUE(pasted.shown == typed.shown) << Differences(pasted.shown, typed.shown).toStdString();
    ASSERT_EQ(pasted.stored.size(), typed.stored.size());
    qsizetype at = 0;
    while (at < typed.stored.size() && pasted.stored[at] == typed.stored[at])
        ++at;
    EXPECT_EQ(at, typed.stored.size()) << "another record is stored from byte " << at;
    QStringList expected;
    if (!c.left.isEmpty()) {
        const QString why = QString::fromLatin1(c.grid).startsWith(u"String"_s) ? kShownLeft : kComputedLeft;
        expected << why + u"\n　"_s + c.left.join(u"\n　"_s);
    }
    if (c.beyond > 0) {
        const QString beyond = u"貼り付けた値のうち %1 個は表の外にあたるため、入れていません。"_s.arg(c.beyond);
        if (expected.isEmpty())
            expected << beyond;
        else
            expected.last() += u"\n"_s + beyond;
    }
    EXPECT_EQ(pasted.said.join(u'|').toStdString(), expected.join(u'|').toStdString());
    if (!pasted.said.isEmpty())
        SaveMessageShot(nullptr, pasted.said.constFirst(), u"paste-message-"_s + QString::fromLatin1(c.window));
}

INSTANTIATE_TEST_SUITE_P(Grids, GridPasteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
