#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/SheetGrid.h"
#include "app/gui/fChangeName.h"
#include "data/Asfalt.h"
#include "data/Ganryo.h"
#include "data/Gozai.h"
#include "data/Isiko.h"
#include "data/KaishitsuSeijo.h"
#include "data/Kaisituzai.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/Sokatuhyo.h"
#include "data/TenkaZairyo.h"
#include "data/Tenkazai.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormGanryo.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaishitsuKonnyuSeijo.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "data/uRyudoKikaku.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/FinishedMixture.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/CaptionFits.h"
#include "tests/support/gui/CellFits.h"
#include "tests/support/gui/DesktopFonts.h"
#include "tests/support/gui/ScreenPlace.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/TypeOverLimit.h"
#include "tests/support/gui/TypeText.h"

using namespace Qt::StringLiterals;

namespace {

// A cell of a grid that StoreScreen writes back.
struct StoredCell {
    int grid, col, row;
};

// A whole design in the summary sheet: every material area filled (the
// modifier and recycling additive with their densities), and the results
// as the data-entry sequence leaves them.
void FillWholeDesign(GozaiRecord& d)
{
    FinishedMixture::Fill(d);
    d.ModifierMaster.Name.Set(u"SBSラテックス"_s);
    d.RecyclingAdditiveMaster.Name.Set(u"再生用添加剤A"_s);
    const char* modifierStandard[7] = {"48.0_52.0", "_200", "20_", "8.0_11.0", "_1.0", "0.950_1.050", ""};
    const char* modifier[7] = {"50.2", "125", "24.5", "9.8", "0.4", "1.036", "1.035"};
    for (int i = 0; i < 7; ++i) {
        d.ModifierMaster.Standard.Value[i].Set(QString::fromUtf8(modifierStandard[i]));
        d.ModifierTest.Value.Value[i].Set(QString::fromUtf8(modifier[i]));
    }
    const char* additiveStandard[5] = {"0.950_1.000", "80_1000", "230_", "_3", "_2"};
    const char* additive[5] = {"0.978", "185.5", "268", "0.8", "1.21"};
    for (int i = 0; i < 5; ++i) {
        d.RecyclingAdditiveMaster.Standard.Value[i].Set(QString::fromUtf8(additiveStandard[i]));
        d.RecyclingAdditiveTest.Value.Value[i].Set(QString::fromUtf8(additive[i]));
    }
    const char* afterMixing[15] = {"56",    "49.5", "100+", "103", "0.05", "58.9", "99.8", "332",
                                   "1.036", "158",  "146",  "",    "",     "45",   "-12"};
    for (int c = 0; c < 15; ++c)
        d.AsphaltTest.Value.AfterMixing[c].Set(QString::fromUtf8(afterMixing[c]));
    const char* pigmentStandard[8] = {"4.8_5.2", "0.9_1.2", "6_8", "_1.0", "_1.0", "100", "98_", "90_"};
    const char* pigment[8] = {"5.05", "1.02", "7.1", "0.45", "0.3", "100", "99.6", "95.8"};
    for (int i = 0; i < 5; ++i) {
        d.PigmentMaster.Standard.Property[i].Set(QString::fromUtf8(pigmentStandard[i]));
        d.PigmentTest.Value.Property[i].Set(QString::fromUtf8(pigment[i]));
    }
    for (int i = 0; i < 3; ++i) {
        d.PigmentMaster.Standard.Sieve[15 + i].Set(QString::fromUtf8(pigmentStandard[5 + i]));
        d.PigmentTest.Value.Sieve[15 + i].Set(QString::fromUtf8(pigment[5 + i]));
    }
    // Results: mix proportions over the sheet's material columns.
    const char* aggregate[12] = {"-", "-", "-", "-", "30.5", "20.0", "15.0", "10.0", "5.5", "12.0", "4.0", "3.0"};
    const char* total[12] = {"5.40", "4.12", "1.28", "0.30", "28.8", "18.9",
                             "14.2", "9.5",  "5.2",  "11.4", "3.8",  "2.8"};
    for (int k = 0; k < 12; ++k) {
        d.SummaryAggregateRatios[k].Set(QString::fromUtf8(aggregate[k]));
        d.SummaryMixRatios[k].Set(QString::fromUtf8(total[k]));
    }
    const char* lab[8] = {"100.0", "97.6", "62.3", "42.8", "25.1", "15.6", "8.9", "6.0"};
    const char* plant[8] = {"100.0", "98.1", "63.0", "43.5", "24.7", "15.0", "8.6", "5.8"};
    for (int k = 0; k < 8; ++k) {
        d.SummaryLabGrading[k].Set(QString::fromUtf8(lab[k]));
        d.SummaryPlantGrading[k].Set(QString::fromUtf8(plant[k]));
        d.SummaryExtractionGrading[k].Set(QString::fromUtf8(plant[k]));
    }
    d.SummaryExtractionAsphalt.Set("5.48");
    const char* marshall[3][11] = {
        {"-", "-", "-", "-", "3_6", "-", "70_85", "4.90_", "20_40", "-", "75_"},
        {"5.40", "2.375", "2.468", "13.20", "3.8", "17.0", "77.6", "10.41", "28", "0.371", "88.5"},
        {"5.40", "2.372", "2.468", "13.10", "3.9", "17.0", "77.1", "10.12", "29", "0.349", "86.0"},
    };
    for (int c = 0; c < 11; ++c) {
        d.SummaryMarshallStandard[c].Set(QString::fromUtf8(marshall[0][c]));
        d.SummaryMarshallLab[c].Set(QString::fromUtf8(marshall[1][c]));
        d.SummaryMarshallPlant[c].Set(QString::fromUtf8(marshall[2][c]));
    }
    const char* siteB[12] = {"", "", "", "-", "-", "-", "-", "-", "30.0", "-", "-", "-"};
    const char* computed[12] = {"54.0", "3.0",  "0.5",   "288.0", "189.0", "142.0",
                                "95.0", "52.0", "114.0", "38.0",  "19.0",  "9.0"};
    const char* recorded[12] = {"54.0", "3.0", "0.5", "288", "477", "619", "714", "766", "880", "918", "937", "946"};
    for (int k = 0; k < 12; ++k) {
        d.SummarySiteAggregateB[k].Set(QString::fromUtf8(siteB[k]));
        d.SummarySiteComputedMass[k].Set(QString::fromUtf8(computed[k]));
        d.SummarySiteRecordedMass[k].Set(QString::fromUtf8(recorded[k]));
    }
}

// What a page shows that the user cannot reach: a control that another
// one covers, a control beyond what the page scrolls to, or a cell of a
// grid beyond the grid's edge where no scroll bar of the grid reaches it.
QStringList OutOfReach(QWidget* page)
{
    QStringList out;
    auto* area = page->findChild<QScrollArea*>();
    QWidget* content = area ? area->widget() : page;
    QList<QWidget*> shown;
    for (QWidget* c : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible())
            shown << c;
    for (QWidget* c : shown) {
        if (!content->rect().contains(c->geometry()))
            out << c->objectName() + u" lies beyond the page"_s;
        for (QWidget* other : shown)
            if (other->objectName() > c->objectName() && c->geometry().intersects(other->geometry()))
                out << c->objectName() + u" covers "_s + other->objectName();
    }
    for (auto* g : content->findChildren<TSheetGrid*>()) {
        if (!g->isVisible())
            continue;
        const int last = g->ColCount() - 1;
        if (!g->horizontalScrollBar()->isVisible() &&
            g->columnViewportPosition(last) + g->columnWidth(last) > g->viewport()->width())
            out << g->objectName() + u" hides its last column"_s;
        const int bottom = g->RowCount() - 1;
        if (!g->verticalScrollBar()->isVisible() &&
            g->rowViewportPosition(bottom) + g->rowHeight(bottom) > g->viewport()->height())
            out << g->objectName() + u" hides its last row"_s;
    }
    return out;
}

// Whether no widget it lies in (the page's scroll area, the pages, the
// window) cuts off any of it.
bool WholeInView(QWidget* w)
{
    const QRect at(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!QRect(p->mapTo(w->window(), QPoint(0, 0)), p->size()).contains(at))
            return false;
    return true;
}

}  // namespace

class SokatuhyoWindowTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
        w = std::make_unique<TfrmEditSokatuhyo>();
        MixtureSamples::FillSampleMixture(Gozai->Data);
    }
    void TearDown() override
    {
        w.reset();
        TestEnv::TearDown();
    }
    TSheetGrid* G(int n) { return w->Grid(n); }
    template <class T>
    T* Find(const char* name)
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QLineEdit* Edit(int n) { return Find<QLineEdit>(QString("Edit%1").arg(n).toUtf8().constData()); }
    // A new sheet showing a whole design, in the application font of now.
    void ShowWholeDesign()
    {
        w.reset();
        w = std::make_unique<TfrmEditSokatuhyo>();
        FillWholeDesign(Gozai->Data);
        w->BuildMixGridHeaders();
        w->ShowMixture();
        w->BuildMixGridHeaders();
        w->show();
    }
    // Each page of the sheet in turn, shown, with its visible grids.
    void ForEachPage(const std::function<void(int page, const QList<TSheetGrid*>& grids)>& f)
    {
        auto* pages = Find<QTabWidget>("PageControl1");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QList<TSheetGrid*> grids;
            for (TSheetGrid* g : pages->widget(page)->findChildren<TSheetGrid*>())
                if (g->isVisible())
                    grids << g;
            f(page, grids);
        }
    }
    QStringList Row0(int n, int from)
    {
        QStringList out;
        for (int c = from; c < G(n)->ColCount(); ++c)
            out << G(n)->Cells(c, 0);
        return out;
    }

    // Every grid cell StoreScreen writes back.
    QList<StoredCell> StoredCells()
    {
        QList<StoredCell> cells;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 15; ++c)
                cells.append({1, c, r});
        for (int r = 1; r <= 2; ++r) {
            for (int c = 1; c <= 7; ++c)
                cells.append({2, c, r});
            for (int c = 1; c <= 5; ++c)
                cells.append({3, c, r});
        }
        for (int c = 3; c <= 8; ++c)
            cells.append({4, c, 1});
        for (int r = 2; r <= 3; ++r)
            for (int c = 0; c <= 8; ++c)
                cells.append({4, c, r});
        for (int c = 3; c <= 10; ++c)
            cells.append({5, c, 1});
        for (int c = 0; c <= 10; ++c)
            cells.append({5, c, 2});
        for (int c = 1; c < G(8)->ColCount(); ++c)
            cells.append({8, c, 1});
        return cells;
    }
    // The name columns are trimmed when stored; other cells are kept as typed.
    static bool Trimmed(const StoredCell& s) { return (s.grid == 4 || s.grid == 5) && s.col == 0; }

    std::unique_ptr<TfrmEditSokatuhyo> w;
};

TEST_F(SokatuhyoWindowTest, HeadingsAndLayout)
{
    EXPECT_EQ(w->size(), QSize(820, 657));
    EXPECT_EQ(w->windowTitle(), u"総括表"_s);
    auto* pages = Find<QTabWidget>("PageControl1");
    ASSERT_EQ(pages->count(), 5);
    EXPECT_EQ(pages->tabText(4), u"改質混入後のAS性状"_s);
    EXPECT_EQ(G(1)->Cells(15, 0), u"ﾌﾗｰｽ脆化点"_s);
    EXPECT_EQ(G(1)->Cells(0, 3), u"混合後性状"_s);
    EXPECT_EQ(G(16)->Cells(0, 2), u"混合後性状"_s);
    EXPECT_EQ(G(16)->RowCount(), 3);
    EXPECT_EQ(Row0(2, 1),
              (QStringList{u"固形分"_s, u"粘度"_s, u"ｽﾁﾚﾝ"_s, u"ｐＨ"_s, u"凝固分"_s, u"密度"_s, u"混比重"_s}));
    EXPECT_EQ(G(4)->Cells(5, 0), u"600μ"_s);
    EXPECT_EQ(G(5)->Cells(10, 0), u"75μ"_s);
    EXPECT_EQ(G(8)->Cells(6, 0), u"洗損失"_s);
    EXPECT_EQ(G(9)->Cells(15, 0), u"合計"_s);
    EXPECT_EQ(G(13)->Cells(0, 5), u"記質量"_s);
    EXPECT_EQ(G(15)->Cells(1, 0), u"アス量(%)"_s);
    EXPECT_EQ(G(15)->Cells(0, 1), u"抽出粒度"_s);
    // Fitted widths: the sum of (column width + 1) plus 4.
    EXPECT_EQ(G(12)->width(), G(12)->ColumnsWidth(0, 11) + 4);
    EXPECT_FALSE(Find<QWidget>("Button11")->isVisibleTo(w.get()));
    EXPECT_FALSE(Find<QWidget>("StringGrid14")->isVisibleTo(w.get()));
    for (int n = 1; n <= 16; ++n)
        EXPECT_NE(G(n), nullptr) << n;
}

TEST_F(SokatuhyoWindowTest, Value1TogglesTheDashSievesInEveryGradingGrid)
{
    const QStringList ranged = {"19.0", "13.2", "4.75", "2.36", u"600μ"_s, u"300μ"_s, u"150μ"_s, u"75μ"_s};
    const QStringList all = {"26.5", "19.0",    "13.2",    "9.5",     "4.75",    "2.36",
                             "1.18", u"600μ"_s, u"425μ"_s, u"300μ"_s, u"150μ"_s, u"75μ"_s};
    for (const auto& [value1, sieves] :
         {std::pair{"false", ranged}, std::pair{"true", all}, std::pair{"false", ranged}}) {
        WriteRegString("value1", value1);
        w->LayoutSieveColumns();
        const int n = int(sieves.size());
        for (int g : {6, 7, 8}) {
            EXPECT_EQ(G(g)->ColCount(), 8 + n) << value1 << " grid " << g;
            EXPECT_EQ(Row0(g, 8), sieves) << value1 << " grid " << g;
        }
        EXPECT_EQ(G(10)->ColCount(), n + 1);
        EXPECT_EQ(Row0(10, 1), sieves);
        EXPECT_EQ(Row0(11, 1), sieves);
        EXPECT_EQ(G(15)->ColCount(), n + 2);
        EXPECT_EQ(Row0(15, 2), sieves);
        // The standard row of the gradings and the passings follow the same sieves.
        EXPECT_EQ(G(10)->Cells(1, 1), QString(value1) == QString("true") ? "-" : "100");
        EXPECT_EQ(G(6)->Cells(8, 2), "100");
        EXPECT_EQ(G(6)->Cells(8 + n - 1, 2), "6.1");
        EXPECT_EQ(G(8)->Cells(8 + n - 2, 2), "15.5");
        EXPECT_EQ(w->findChild<QComboBox*>("ComboBox2")->currentText(), u"密粒度アスコン(13)"_s);
    }
}

TEST_F(SokatuhyoWindowTest, ShowMixtureFillsEveryArea)
{
    w->ShowMixture();
    EXPECT_EQ(Edit(1)->text(), "2024/05/20");
    EXPECT_EQ(Edit(17)->text(), u"密粒度アスコン(13)"_s);
    EXPECT_EQ(Edit(11)->text(), u"再生"_s);
    EXPECT_EQ(Find<QComboBox>("ComboBox4")->currentText(), u"第１プラント"_s);
    EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText(), u"密粒度アスコン(13)"_s);
    EXPECT_EQ(Edit(2)->text(), u"ストアス60/80"_s);
    EXPECT_EQ(G(1)->Cells(1, 1), "60_80");
    EXPECT_EQ(G(1)->Cells(9, 2), "1.034");
    EXPECT_EQ(G(1)->Cells(14, 3), "45");
    EXPECT_EQ(G(4)->Cells(0, 3), u"回収ダスト"_s);
    EXPECT_EQ(G(4)->Cells(3, 1), "2.6_");
    EXPECT_EQ(G(4)->Cells(8, 2), "84.0");
    EXPECT_EQ(G(6)->Cells(0, 4), u"スクリーニングス"_s);
    EXPECT_EQ(G(6)->Cells(3, 1), "2.45_");
    EXPECT_EQ(G(7)->Cells(0, 3), u"7号砕石"_s);
    EXPECT_EQ(G(7)->Cells(7, 2), "18.0");
    EXPECT_EQ(G(7)->Cells(0, 4), "");
    EXPECT_EQ(G(8)->Cells(0, 2), u"再生骨材13-0"_s);
    EXPECT_EQ(G(8)->Cells(3, 2), "5.12");
    EXPECT_EQ(G(8)->Cells(3, 1), "3.8_");
    EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText(), u"再生骨材配合率 30%\n夏季施工"_s);
    // The Marshall standards come from the mixture standard until the stored
    // summary row (shown last) takes their place.
    EXPECT_EQ(G(12)->Cells(5, 1), "");
    w->ShowMixStandard();
    EXPECT_EQ(G(12)->Cells(5, 1), "3_6");
}

TEST_F(SokatuhyoWindowTest, StoreSaveLoadShowRoundTrip)
{
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText(u" 密粒13再生 "_s);
    const struct {
        int n;
        const char* typed;
        const char* back;
    } edits[] = {
        {1, " 1999/4/5 ", "1999/4/5"},
        {17, " 印刷名 ", "印刷名"},
        {11, " 二 ", "二"},
        {2, " ストアス ", "ストアス"},
        {3, " 産地 ", " 産地 "},
        {4, "sup", "sup"},
        {5, " 改質剤 ", "改質剤"},
        {6, "o6", "o6"},
        {7, "s7", "s7"},
        {8, " 添加剤 ", "添加剤"},
        {9, "o9", "o9"},
        {10, "s10", "s10"},
        {12, " 1234567890", " 123456"},
        {14, "3000", "3000"},
        {13, "0.5", "0.5"},
        {15, "1.0", "1.0"},
        {16, "改質Ⅱ型セット", "改質Ⅱ型セット"},
    };
    for (const auto& e : edits)
        Edit(e.n)->setText(QString::fromUtf8(e.typed));
    for (const char* box : {"CheckBox3", "CheckBox5"})
        Find<QCheckBox>(box)->setChecked(true);
    Find<QRadioButton>("RadioButton2")->setChecked(true);
    Find<QPlainTextEdit>("Memo1")->setPlainText(u"一行目\n\n三行目"_s);

    const QList<StoredCell> cells = StoredCells();
    for (const StoredCell& s : cells) {
        const QString text = QString("%1.%2.%3").arg(s.grid).arg(s.col).arg(s.row);
        G(s.grid)->SetCells(s.col, s.row, Trimmed(s) ? "  " + text + " " : text);
    }
    // Rows that are only shown: typing in them changes nothing.
    G(6)->SetCells(0, 2, "typed");
    G(7)->SetCells(9, 3, "typed");
    G(8)->SetCells(4, 3, "typed");

    ASSERT_TRUE(w->StoreScreen());
    EXPECT_EQ(Gozai->Data.MixtureName.Str(), u"密粒13再生"_s);
    ASSERT_TRUE(Gozai->Save("rt"));

    // Into a fresh record, then onto a blanked screen.
    std::memset(&Gozai->Data, 0, sizeof(GozaiRecord));
    w->ShowMixture();
    EXPECT_EQ(G(1)->Cells(1, 1), "");
    ASSERT_EQ(Gozai->Load("rt"), GozaiLoadResult::Loaded);
    w->ShowMixture();

    for (const auto& e : edits)
        EXPECT_EQ(Edit(e.n)->text(), QString::fromUtf8(e.back)) << "Edit" << e.n;
    EXPECT_TRUE(Find<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("CheckBox5")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CheckBox6")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_EQ(+Gozai->Data.DynamicStabilityWording, 1);
    EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText(), u"一行目\n\n三行目"_s);
    for (const StoredCell& s : cells)
        EXPECT_EQ(G(s.grid)->Cells(s.col, s.row), QString("%1.%2.%3").arg(s.grid).arg(s.col).arg(s.row))
            << "grid " << s.grid << " cell " << s.col << "," << s.row;
    EXPECT_EQ(G(6)->Cells(0, 2), u"粗目砂"_s);
    EXPECT_EQ(G(7)->Cells(9, 3), "100");
    EXPECT_EQ(G(8)->Cells(4, 3), "");
}

// The cells that only show what the sheet takes from elsewhere (the chosen
// aggregates, the mixture's and the grading standard's rows, the modified
// binder's set, the titles beside stored standards) take nothing from the
// user: keys, a double click, the sheet's paste, cut and Delete leave them as
// shown, so nothing typed there is lost at the next show. On the materials'
// pages a cell takes typing exactly when the sheet stores it.
TEST_F(SokatuhyoWindowTest, CellsThatAreOnlyShownTakeNoEntry)
{
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    w->show();
    std::set<std::tuple<int, int, int>> stored;
    for (const StoredCell& s : StoredCells())
        stored.insert({s.grid, s.col, s.row});
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 14, 16})
        for (int r = G(n)->FixedRows(); r < G(n)->RowCount(); ++r)
            for (int c = G(n)->FixedCols(); c < G(n)->ColCount(); ++c)
                EXPECT_EQ(G(n)->IsEditableCell(c, r), stored.count({n, c, r}) == 1)
                    << "grid " << n << " cell " << c << "," << r;
    // The grading standard's row above the gradings that are stored.
    for (int c = 1; c < G(10)->ColCount(); ++c) {
        EXPECT_FALSE(G(10)->IsEditableCell(c, 1)) << c;
        EXPECT_TRUE(G(10)->IsEditableCell(c, 2)) << c;
    }

    const StoredCell shownOnly[] = {
        {6, 0, 2}, {6, 3, 1}, {7, 9, 3}, {8, 4, 3}, {8, 0, 1}, {4, 1, 1}, {5, 0, 1}, {10, 1, 1}, {16, 2, 2},
    };
    auto* pages = Find<QTabWidget>("PageControl1");
    G(12)->SetCells(1, 2, u"12"_s);
    G(12)->SelectBlock(QRect(1, 2, 1, 1));
    w->GridCopy(G(12));
    for (const StoredCell& s : shownOnly) {
        SCOPED_TRACE(testing::Message() << "grid " << s.grid << " cell " << s.col << "," << s.row);
        TSheetGrid* g = G(s.grid);
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(g))
                pages->setCurrentIndex(i);
        const QString before = g->Cells(s.col, s.row);
        const QModelIndex cell = g->model()->index(s.row, s.col);
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        g->setFocus();
        g->setCurrentIndex(cell);
        for (const char key : {'1', '2'})
            QTest::keyClick(QApplication::focusWidget(), key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(g->indexWidget(cell), nullptr);
        EXPECT_EQ(g->currentIndex(), cell);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
        EXPECT_EQ(g->indexWidget(cell), nullptr);
        g->SetCell(s.col, s.row);
        w->GridPaste(g);
        PressDelete(g);
        w->GridCut(g);
        EXPECT_EQ(g->Cells(s.col, s.row), before);
    }
    pages->setCurrentIndex(1);
    G(7)->SetCell(9, 3);
    SaveShot(w.get(), "sokatuhyo-shown-only-cells");
}

TEST_F(SokatuhyoWindowTest, StoreScreenStoresNothingWhenTheHeaderFails)
{
    w->ShowMixture();
    const QByteArray before(reinterpret_cast<const char*>(&Gozai->Data), sizeof(GozaiRecord));
    Find<QComboBox>("ComboBox1")->setEditText("a:b");
    Edit(17)->setText("changed");
    EXPECT_FALSE(w->StoreScreen());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"混合物名には \\/:,;*?\"<>| の文字は使用できません"_s});
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&Gozai->Data), sizeof(GozaiRecord)), before);
}

// The header's boxes take only what their record fields hold, counted in the
// file's bytes, as the user types: the seventeenth full-width character of a
// mixture name does not go in (the record holds 32 bytes), and the box beeps
// and says so. Half-width characters count one byte each.
TEST_F(SokatuhyoWindowTest, HeaderBoxesTakeOnlyWhatTheirFieldsHoldAsTyped)
{
    w->ShowMixture();
    w->show();
    TfChangeName saveAs;
    saveAs.show();
    struct Box {
        const char* name;
        QLineEdit* edit;
        int fullWidth;  // characters the field holds
    };
    const Box boxes[] = {
        {"mixture name", Find<QComboBox>("ComboBox1")->lineEdit(), 16},
        {"print name", Edit(17), 16},
        {"print name suffix", Edit(11), 16},
        {"property set", Edit(16), 8},
        {"new name of save as", saveAs.Edit1, 16},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        b.edit->clear();
        const int beeps = MessageScript::Beeps();
        TypeCharacters(b.edit, QString(b.fullWidth + 1, u'粒'));
        EXPECT_EQ(b.edit->text(), QString(b.fullWidth, u'粒'));
        EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
        EXPECT_EQ(QToolTip::text(),
                  u"入力できるのは全角%1文字（半角%2文字）までです。"_s.arg(b.fullWidth).arg(2 * b.fullWidth));
        b.edit->clear();
        QTest::keyClicks(b.edit, QByteArray(2 * b.fullWidth + 3, 'a'));
        EXPECT_EQ(b.edit->text().size(), 2 * b.fullWidth);
    }
    // A picture of the refusal as the user meets it.
    saveAs.close();
    w->ShowMixture();
    w->activateWindow();
    QCoreApplication::processEvents();
    Find<QComboBox>("ComboBox1")->setEditText(QString());
    TypeCharacters(Find<QComboBox>("ComboBox1")->lineEdit(), u"密粒度アスファルト混合物１３ｍｍ改質"_s);
    SaveShotWithTip(w.get(), "mixture-name-limit");
}

// The names the mixture file keeps in Shift-JIS (the mixture's own, its print
// name, the modified binder's set, the materials' names, origins and
// suppliers, the name of Save As and of the selection window) take no
// character it lacks: typed or pasted, it is refused as it comes and named
// in the tip, rather than saved as "?".
TEST_F(SokatuhyoWindowTest, NamesTakeNoCharacterTheMixtureFileCannotHold)
{
    w->ShowMixture();
    w->show();
    TfChangeName saveAs;
    saveAs.show();
    TFormSiyouZairyoSentaku selection;
    selection.show();
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"mixture name", Find<QComboBox>("ComboBox1")->lineEdit()},
        {"print name", Edit(17)},
        {"print name suffix", Edit(11)},
        {"property set", Edit(16)},
        {"binder name", Edit(2)},
        {"modifier origin", Edit(6)},
        {"additive supplier", Edit(10)},
        {"new name of save as", saveAs.Edit1},
        {"mixture of the selection window", selection.findChild<QComboBox*>("ComboBox1")->lineEdit()},
    };
    for (const auto& [what, box] : boxes) {
        SCOPED_TRACE(what);
        ExpectUnstorableCharactersRefused(box);
    }
    // A picture of the refusal as the user meets it.
    saveAs.close();
    selection.close();
    w->activateWindow();
    QCoreApplication::processEvents();
    QLineEdit* name = Find<QComboBox>("ComboBox1")->lineEdit();
    name->setText(u"密粒13吉"_s);
    CommitText(name, u"𠮷"_s);
    SaveShotWithTip(w.get(), "mixture-name-unstorable");
}

// The sheet's cells and remarks are kept in the mixture file's Shift-JIS
// too: a character it lacks, typed, committed or pasted into a cell (from
// the system clipboard or the sheet's own) or into the remarks, is refused
// as it comes and named, and nothing pasted changes a cell, rather than the
// mixture keeping "?".
TEST_F(SokatuhyoWindowTest, CellsAndRemarksTakeNoCharacterTheMixtureFileCannotHold)
{
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    w->show();
    const StoredCell cells[] = {
        {1, 1, 1},    // the binder's standard
        {2, 7, 2},    // a modifier value
        {4, 0, 2},    // the stone powder's name
        {5, 7, 1},    // the pigment's standard
        {8, 3, 1},    // the recycled aggregate's standard
        {12, 11, 3},  // a Marshall value of the plant
        {3, 2, 2},    // a value of the recycling additive
    };
    auto* pages = Find<QTabWidget>("PageControl1");
    const QString said = UnstorableCharactersMessage(u"𠮷"_s);
    for (const StoredCell& c : cells) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " cell " << c.col << "," << c.row);
        TSheetGrid* grid = G(c.grid);
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(grid))
                pages->setCurrentIndex(i);
        ExpectUnstorableCellEntriesRefused(grid, c.col, c.row);
        // The sheet's own clipboard holds what its cells hold, the program's
        // texts too.
        const QString before = grid->Cells(c.col, c.row);
        TSheetGrid* from = G(16);
        const QString held = from->Cells(1, 2);
        from->SetCells(1, 2, u"吉𠮷"_s);
        from->SelectBlock(QRect(1, 2, 1, 1));
        w->GridCopy(from);
        from->SetCells(1, 2, held);
        grid->SetCell(c.col, c.row);
        const int beeps = MessageScript::Beeps();
        w->GridPaste(grid);
        EXPECT_EQ(grid->Cells(c.col, c.row), before);
        EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
        EXPECT_EQ(QToolTip::text(), said);
    }

    pages->setCurrentIndex(0);
    auto* memo = Find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    ExpectUnstorableCharactersRefused(memo);
    memo->moveCursor(QTextCursor::End);
    CommitText(memo, u"𠮷"_s);
    SaveShotWithTip(w.get(), "sokatuhyo-remarks-unstorable");
}

// Every box and cell of the sheet that is stored takes, as typed or pasted,
// only what its record field holds, counted in the file's bytes (a
// full-width character two): the rest is refused with a beep and a tip that
// names the limit, and the mixture saved and opened again shows exactly what
// the controls showed.
TEST_F(SokatuhyoWindowTest, SheetControlsTakeOnlyWhatTheirFieldsHold)
{
    const GozaiRecord& d = Gozai->Data;
    const IsikoMaster& powder = d.StonePowderMaster[0];
    const GanryoMaster& pigment = d.PigmentMaster;
    const struct {
        const char* what;
        const char* control;
        int col, row;  // of a grid cell
        int bytes;
        bool number = false;  // takes digits only, so they fill it
    } cases[] = {
        {"date", "Edit1", 0, 0, kFieldBytes<decltype(d.DateText)>},
        {"dynamic stability", "Edit12", 0, 0, kFieldBytes<decltype(d.DynamicStability)>, true},
        {"its standard", "Edit14", 0, 0, kFieldBytes<decltype(d.DynamicStabilityStandard)>, true},
        {"abrasion loss", "Edit13", 0, 0, kFieldBytes<decltype(d.AbrasionLoss)>, true},
        {"its standard", "Edit15", 0, 0, kFieldBytes<decltype(d.AbrasionLossStandard)>, true},
        {"binder name", "Edit2", 0, 0, kFieldBytes<decltype(d.AsphaltMaster.Name)>},
        {"modifier origin", "Edit6", 0, 0, kFieldBytes<decltype(d.ModifierMaster.Origin)>},
        {"additive supplier", "Edit10", 0, 0, kFieldBytes<decltype(d.RecyclingAdditiveMaster.Supplier)>},
        {"binder standard", "StringGrid1", 1, 1, kFieldBytes<decltype(d.AsphaltMaster.Standard.Value)>},
        {"binder after mixing", "StringGrid1", 13, 3, kFieldBytes<decltype(d.AsphaltTest.Value.AfterMixing)>},
        {"design penetration", "StringGrid1", 14, 3, kFieldBytes<decltype(d.AsphaltTest.Value.AfterMixing)>, true},
        {"modifier value", "StringGrid2", 7, 2, kFieldBytes<decltype(d.ModifierTest.Value.Value)>},
        {"additive standard", "StringGrid3", 5, 1, kFieldBytes<decltype(d.RecyclingAdditiveMaster.Standard.Value)>},
        {"stone powder name", "StringGrid4", 0, 2, kFieldBytes<decltype(powder.Name)>},
        {"stone powder supplier", "StringGrid4", 2, 3, kFieldBytes<decltype(powder.Supplier)>},
        {"stone powder standard", "StringGrid4", 3, 1, kFieldBytes<decltype(powder.Standard.Property)>},
        {"stone powder property", "StringGrid4", 4, 2, kFieldBytes<decltype(powder.Standard.Property)>},
        {"stone powder standard sieve", "StringGrid4", 5, 1, kFieldBytes<decltype(powder.Standard.Sieve)>},
        {"stone powder sieve", "StringGrid4", 8, 3, kFieldBytes<decltype(powder.Standard.Sieve)>, true},
        {"pigment name", "StringGrid5", 0, 2, kFieldBytes<decltype(pigment.Name)>},
        {"pigment standard", "StringGrid5", 7, 1, kFieldBytes<decltype(pigment.Standard.Property)>},
        {"pigment property", "StringGrid5", 4, 2, kFieldBytes<decltype(pigment.Standard.Property)>},
        {"pigment density", "StringGrid5", 3, 2, kFieldBytes<decltype(pigment.Standard.Property)>, true},
        {"pigment standard sieve", "StringGrid5", 10, 1, kFieldBytes<decltype(pigment.Standard.Sieve)>},
        {"pigment sieve", "StringGrid5", 8, 2, kFieldBytes<decltype(pigment.Standard.Sieve)>, true},
        {"recycled standard", "StringGrid8", 3, 1, kFieldBytes<decltype(d.RecycledStandardRow)>},
        {"mix ratio", "StringGrid9", 2, 2, kFieldBytes<decltype(d.SummaryMixRatios)>, true},
        {"plant grading", "StringGrid10", 1, 3, kFieldBytes<decltype(d.SummaryPlantGrading)>, true},
        {"hot-bin grading", "StringGrid11", 1, 1, kFieldBytes<decltype(d.SummaryHotBinGradings)>, true},
        {"Marshall plant", "StringGrid12", 11, 3, kFieldBytes<decltype(d.SummaryMarshallPlant)>, true},
        {"site recorded mass", "StringGrid13", 1, 5, kFieldBytes<decltype(d.SummarySiteRecordedMass)>, true},
        {"extraction asphalt", "StringGrid15", 1, 1, kFieldBytes<decltype(d.SummaryExtractionAsphalt)>, true},
        {"extraction grading", "StringGrid15", 2, 1, kFieldBytes<decltype(d.SummaryExtractionGrading)>, true},
    };
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    w->show();
    auto* pages = Find<QTabWidget>("PageControl1");
    QStringList kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.control);
        QWidget* control = w->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr);
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(control))
                pages->setCurrentIndex(i);
        auto* grid = qobject_cast<TSheetGrid*>(control);
        if (grid)
            EXPECT_EQ(grid->item(c.row, c.col)->toolTip(), ByteLimitTip(c.bytes));
        else
            EXPECT_EQ(ByteLimitOf(static_cast<QLineEdit*>(control)), c.bytes);

        // Full-width characters, then half-width ones, one by one (where a
        // number is kept, digits beyond the field).
        const QString typed = c.number ? QString(c.bytes + 2, u'1') : QString(c.bytes / 2, u'粒') + u"12"_s;
        const QString fits = FittingStart(typed, c.bytes);
        int beeps = MessageScript::Beeps();
        EXPECT_EQ(TypeThrough(control, c.col, c.row, typed,
                              [] { EXPECT_TRUE(QToolTip::text().startsWith(u"入力できるのは"_s)); }),
                  fits);
        EXPECT_EQ(MessageScript::Beeps(), beeps + typed.size() - fits.size());
        EXPECT_EQ(QToolTip::text(), ByteLimitMessage(c.bytes));
        if (grid) {
            // Pasted from the system clipboard or the sheet's own, it goes
            // in whole or not at all.
            EXPECT_TRUE(RefusesWhole(grid, c.col, c.row, typed));
            G(16)->SetCells(1, 1, typed);
            G(16)->SelectBlock(QRect(1, 1, 1, 1));
            w->GridCopy(G(16));
            grid->SetCell(c.col, c.row);
            beeps = MessageScript::Beeps();
            w->GridPaste(grid);
            EXPECT_EQ(grid->Cells(c.col, c.row), fits);
            EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
            EXPECT_EQ(QToolTip::text(), ByteLimitMessage(c.bytes));
        }
        // A text that fits goes in as typed.
        const QString last = QString(c.bytes, u'9');
        EXPECT_EQ(TypeThrough(control, c.col, c.row, last), last);
        kept << last;
    }
    // The date box takes dates only.
    Edit(1)->setText("2024/05/20");
    kept[0] = "2024/05/20";

    ASSERT_TRUE(w->StoreScreen());
    ASSERT_TRUE(Gozai->Save(u"密粒13再生"_s));
    std::memset(&Gozai->Data, 0, sizeof(GozaiRecord));
    ASSERT_EQ(Gozai->Load(u"密粒13再生"_s), GozaiLoadResult::Loaded);
    w->ShowMixture();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        QWidget* control = w->findChild<QWidget*>(c.control);
        const QString shown = qobject_cast<TSheetGrid*>(control)
                                  ? static_cast<TSheetGrid*>(control)->Cells(c.col, c.row)
                                  : static_cast<QLineEdit*>(control)->text();
        EXPECT_EQ(shown, kept[i]) << c.what << " " << c.control;
    }
}

// Where the sheet keeps a number (the test results and their standards, a
// material's density, design penetration and passings, the results of the
// design page) a letter typed is refused as the step windows refuse it: the
// box or cell keeps what it held and the message says what it takes, so the
// saved mixture holds no such text. A number (a result also "-", a standard
// of the results "4.90_") is taken and kept.
TEST_F(SokatuhyoWindowTest, LettersAreRefusedWhereTheSheetKeepsANumber)
{
    const struct {
        const char* what;
        const char* control;
        int col, row;  // of a grid cell
        const char* number;
    } cases[] = {
        {"dynamic stability", "Edit12", 0, 0, "3,500"},
        {"its standard", "Edit14", 0, 0, "3000"},
        {"abrasion loss", "Edit13", 0, 0, "0.85"},
        {"its standard", "Edit15", 0, 0, "1.3"},
        {"binder density", "StringGrid1", 9, 2, "1.036"},
        {"design penetration", "StringGrid1", 14, 3, "45"},
        {"modifier density", "StringGrid2", 6, 2, "0.95"},
        {"additive density", "StringGrid3", 1, 2, "0.98"},
        {"stone powder density", "StringGrid4", 3, 2, "2.70"},
        {"stone powder sieve", "StringGrid4", 8, 2, "82.5"},
        {"pigment sieve", "StringGrid5", 9, 2, "99"},
        {"aggregate ratio", "StringGrid9", 2, 1, "25.0"},
        {"laboratory grading", "StringGrid10", 2, 2, "97.6"},
        {"plant grading", "StringGrid10", 1, 3, "-"},
        {"hot-bin grading", "StringGrid11", 2, 1, "62.3"},
        {"Marshall standard", "StringGrid12", 8, 1, "4.90_"},
        {"Marshall laboratory", "StringGrid12", 2, 2, "2.375"},
        {"site computed mass", "StringGrid13", 1, 4, "224.0"},
        {"extraction asphalt", "StringGrid15", 1, 1, "5.48"},
        {"extraction grading", "StringGrid15", 3, 1, "62.3"},
    };
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    w->show();
    auto* pages = Find<QTabWidget>("PageControl1");
    const auto shown = [&](QWidget* control, int col, int row) {
        auto* grid = qobject_cast<TSheetGrid*>(control);
        return grid ? grid->Cells(col, row) : static_cast<QLineEdit*>(control)->text();
    };
    // Typed as the user types, ended with Enter.
    const auto type = [&](QWidget* control, int col, int row, const QString& text) {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(control))
                pages->setCurrentIndex(i);
        if (auto* grid = qobject_cast<TSheetGrid*>(control))
            StartTypingInCell(grid, col, row, text);
        else
            TypeInBox(static_cast<QLineEdit*>(control), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The cell's editor closes, then a refusal is said.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    const auto save = [&] {
        EXPECT_TRUE(w->StoreScreen());
        EXPECT_TRUE(Gozai->Save(u"密粒13再生"_s));
        QFile file(DataFile(u"密粒13再生.Goz"_s));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.control);
        QWidget* control = w->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr);
        const QString before = shown(control, c.col, c.row);
        for (const QString& letters : {u"3OOO"_s, u"4a7"_s}) {
            MessageScript::Reset();
            type(control, c.col, c.row, letters);
            EXPECT_EQ(shown(control, c.col, c.row), before) << letters.toStdString();
            ASSERT_EQ(MessageScript::ShownTexts().size(), 1) << letters.toStdString();
            EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(u"「"_s + letters + u"」は"_s))
                << MessageScript::ShownTexts()[0].toStdString();
            EXPECT_EQ(MessageScript::Beeps(), 1);
        }
    }
    const QByteArray refused = save();
    EXPECT_FALSE(refused.contains("3OOO"));
    EXPECT_FALSE(refused.contains("4a7"));

    MessageScript::Reset();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.control);
        QWidget* control = w->findChild<QWidget*>(c.control);
        type(control, c.col, c.row, QString::fromUtf8(c.number));
        EXPECT_EQ(shown(control, c.col, c.row), QString::fromUtf8(c.number));
    }
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    save();
    std::memset(&Gozai->Data, 0, sizeof(GozaiRecord));
    ASSERT_EQ(Gozai->Load(u"密粒13再生"_s), GozaiLoadResult::Loaded);
    w->ShowMixture();
    for (const auto& c : cases)
        EXPECT_EQ(shown(w->findChild<QWidget*>(c.control), c.col, c.row), QString::fromUtf8(c.number))
            << c.what << " " << c.control;
}

// The sheet's own paste puts a block in whole or not at all: a letter in a
// number refuses it with the message, on the cell that would have taken it,
// and no cell changes; a block of numbers goes in.
TEST_F(SokatuhyoWindowTest, APastedBlockWithALetterInANumberChangesNoCell)
{
    w->ShowMixture();
    TSheetGrid* from = G(16);  // its cells are never stored
    TSheetGrid* g = G(9);
    const auto row1 = [g] {
        QStringList cells;
        for (int c = 1; c <= 3; ++c)
            cells << g->Cells(c, 1);
        return cells;
    };
    const auto paste = [&](const QStringList& block) {
        for (int c = 0; c < block.size(); ++c)
            from->SetCells(c + 1, 1, block[c]);
        from->SelectBlock(QRect(1, 1, int(block.size()), 1));
        w->GridCopy(from);
        g->SetCell(1, 1);
        MessageScript::Reset();
        w->GridPaste(g);
    };
    const QStringList before = row1();
    paste({u"18.0"_s, u"1O.5"_s, u"20.0"_s});
    EXPECT_EQ(row1(), before);
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{u"「1O.5」は数値ではありません。\n数値で入力して下さい（値のない時は空白か「-」）。"_s});
    EXPECT_EQ(QPoint(g->Col(), g->Row()), QPoint(2, 1));

    paste({u"18.0"_s, u"-"_s, u"20.0"_s});
    EXPECT_EQ(row1(), (QStringList{u"18.0"_s, u"-"_s, u"20.0"_s}));
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

// A text read from the file is the file's, whatever it holds: a box or cell
// the user only passes through keeps it, and it is saved again unchanged.
TEST_F(SokatuhyoWindowTest, TextsReadFromTheFileStayAsTheyAre)
{
    GozaiRecord& d = Gozai->Data;
    d.DynamicStability.Set(u"約3000"_s);
    d.AsphaltTest.Value.NewAsphalt[kAsfaltDensity].Set("1.03g");
    d.SummaryMarshallLab[1].Set("2.37x");
    ASSERT_TRUE(Gozai->Save(u"密粒13再生"_s));
    std::memset(&d, 0, sizeof(GozaiRecord));
    ASSERT_EQ(Gozai->Load(u"密粒13再生"_s), GozaiLoadResult::Loaded);
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    w->show();
    auto* pages = Find<QTabWidget>("PageControl1");

    MessageScript::Reset();
    // Another value of a grid typed meanwhile.
    pages->setCurrentIndex(2);
    StartTypingInCell(G(12), 1, 2, u"5.5"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Each cell opened and left with Enter, the box entered and left.
    for (const auto& [page, grid, col, row] : {std::tuple{0, 1, 9, 2}, std::tuple{2, 12, 2, 2}}) {
        pages->setCurrentIndex(page);
        G(grid)->setFocus();
        G(grid)->SetCell(col, row);
        QTest::keyClick(G(grid), Qt::Key_F2);
        ASSERT_NE(G(grid)->indexWidget(G(grid)->currentIndex()), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    pages->setCurrentIndex(3);
    Edit(12)->setFocus();
    QTest::keyClick(Edit(12), Qt::Key_Return);
    Edit(13)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    ASSERT_TRUE(w->StoreScreen());
    ASSERT_TRUE(Gozai->Save(u"密粒13再生"_s));
    std::memset(&d, 0, sizeof(GozaiRecord));
    ASSERT_EQ(Gozai->Load(u"密粒13再生"_s), GozaiLoadResult::Loaded);
    EXPECT_EQ(d.DynamicStability.Str(), u"約3000"_s);
    EXPECT_EQ(d.AsphaltTest.Value.NewAsphalt[kAsfaltDensity].Str(), "1.03g");
    EXPECT_EQ(d.SummaryMarshallLab[1].Str(), "2.37x");
    EXPECT_EQ(d.SummaryMarshallLab[0].Str(), "5.5");
}

// A letter still being typed in a cell when a command of the sheet is given
// stops the command with its message first; the cell keeps what it held and
// nothing is saved.
TEST_F(SokatuhyoWindowTest, ALetterStillBeingTypedStopsTheSave)
{
    WriteRegString("GozaiDefUpdateSelect", "1");
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    w->show();
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    const QString before = G(13)->Cells(1, 3);
    StartTypingInCell(G(13), 1, 3, u"2l.5"_s);
    QuickClick(Find<QPushButton>("BitBtn1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(G(13)->Cells(1, 3), before);
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(u"「2l.5」は数値ではありません。"_s));
    EXPECT_FALSE(QFile::exists(DataFile(u"密粒13再生.Goz"_s)));
    SaveShot(w.get(), "sokatuhyo-letter-in-number");
    SaveMessageShot(w.get(), MessageScript::ShownTexts()[0], "sokatuhyo-letter-in-number-message");

    StartTypingInCell(G(13), 1, 3, u"21.5"_s);
    QuickClick(Find<QPushButton>("BitBtn1"));
    EXPECT_EQ(G(13)->Cells(1, 3), u"21.5"_s);
    EXPECT_TRUE(QFile::exists(DataFile(u"密粒13再生.Goz"_s)));
    EXPECT_EQ(Gozai->Data.SummarySiteMixRatios[0].Str(), u"21.5"_s);
}

// The remarks are stored as their lines, each followed by a line end, in a
// field of 255 bytes: typed, committed from the input method or pasted, what
// would not fit does not go in, and the mixture keeps what the box shows.
TEST_F(SokatuhyoWindowTest, RemarksTakeOnlyWhatTheirFieldHolds)
{
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    w->show();
    auto* memo = Find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    memo->clear();
    const int bytes = kFieldBytes<decltype(Gozai->Data.Remarks)>;
    EXPECT_EQ(memo->toolTip(), ByteLimitTip(bytes));
    // "夏季施工" and its line end take 9 bytes; a full-width character of
    // the second line 2, its line end 1.
    TypeCharacters(memo, u"夏季施工"_s);
    QTest::keyClick(memo, Qt::Key_Return);
    const int fitting = (bytes - 9 - 1) / 2;
    int beeps = MessageScript::Beeps();
    TypeCharacters(memo, QString(fitting + 3, u'粒'));
    EXPECT_EQ(memo->toPlainText(), u"夏季施工\n"_s + QString(fitting, u'粒'));
    EXPECT_EQ(MessageScript::Beeps(), beeps + 3);
    EXPECT_EQ(QToolTip::text(), ByteLimitMessage(bytes));
    SaveShotWithTip(w.get(), "sokatuhyo-remarks-limit");
    // One byte is left: a paste of two does not go in, a key of one does.
    QGuiApplication::clipboard()->setText("12");
    beeps = MessageScript::Beeps();
    memo->paste();
    QTest::keyClicks(memo, "12");
    EXPECT_EQ(MessageScript::Beeps(), beeps + 2);
    const QString shown = u"夏季施工\n"_s + QString(fitting, u'粒') + u"1"_s;
    EXPECT_EQ(memo->toPlainText(), shown);

    ASSERT_TRUE(w->StoreScreen());
    ASSERT_TRUE(Gozai->Save(u"密粒13再生"_s));
    std::memset(&Gozai->Data, 0, sizeof(GozaiRecord));
    ASSERT_EQ(Gozai->Load(u"密粒13再生"_s), GozaiLoadResult::Loaded);
    w->ShowMixture();
    EXPECT_EQ(memo->toPlainText(), shown);
    // What is too long can still be shortened.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText(), shown.chopped(1));
}

// Entering a grid of the sheet switches the input method off; in the cells
// of words (the materials' standards and names) the user may switch it on
// again and commit Japanese, within the cell's bytes; cells of numbers keep
// it off.
TEST_F(SokatuhyoWindowTest, StandardsAndNamesTakeJapaneseFromTheInputMethod)
{
    w->ShowMixture();
    w->show();
    w->activateWindow();
    const struct {
        const char* what;
        int grid, col, row;
        bool words;
    } cells[] = {
        {"binder standard", 1, 1, 1, true},     {"binder value", 1, 1, 2, false},
        {"modifier standard", 2, 3, 1, true},   {"stone powder name", 4, 0, 2, true},
        {"stone powder sieve", 4, 5, 3, false}, {"pigment standard", 5, 8, 1, true},
        {"pigment supplier", 5, 2, 2, true},    {"Marshall lab", 12, 1, 2, false},
    };
    auto* pages = Find<QTabWidget>("PageControl1");
    for (const auto& c : cells) {
        SCOPED_TRACE(c.what);
        TSheetGrid* g = G(c.grid);
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(g))
                pages->setCurrentIndex(i);
        g->setFocus();
        g->SetCell(c.col, c.row);
        QCoreApplication::processEvents();
        EXPECT_EQ(g->testAttribute(Qt::WA_InputMethodEnabled), c.words);
        const QModelIndex index = g->model()->index(c.row, c.col);
        g->edit(index);
        QWidget* editor = g->indexWidget(index);
        ASSERT_NE(editor, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(editor->testAttribute(Qt::WA_InputMethodEnabled), c.words);
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // A composition committed on the binder's standard opens its editor and
    // goes on there until the field is full.
    pages->setCurrentIndex(0);
    G(1)->setFocus();
    G(1)->SetCell(1, 1);
    CommitText(G(1), u"40を"_s);
    auto* editor = qobject_cast<QLineEdit*>(G(1)->indexWidget(G(1)->model()->index(1, 1)));
    ASSERT_NE(editor, nullptr);
    const int beeps = MessageScript::Beeps();
    TypeCharacters(editor, u"超え60以下とする"_s);
    EXPECT_EQ(editor->text(), u"40を超え60以下と"_s);
    EXPECT_EQ(MessageScript::Beeps(), beeps + 2);
    SaveShotWithTip(w.get(), "sokatuhyo-standard-limit");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(G(1)->Cells(1, 1), u"40を超え60以下と"_s);
}

TEST_F(SokatuhyoWindowTest, StoreEmptiesTheDoseWithoutRecycledAggregate)
{
    RecordText<8>(Gozai->Data, 49604).Set("50");
    RecordText<32>(Gozai->Data, 9512).Clear();
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText("a");
    ASSERT_TRUE(w->StoreScreen());
    EXPECT_TRUE(RecordText<8>(Gozai->Data, 49604).IsEmpty());
}

// A recycled mixture with a recycling additive needs the binder's design
// penetration: typed on the sheet, it is there for the check.
TEST_F(SokatuhyoWindowTest, ADesignPenetrationTypedOnTheSheetPassesTheHeaderCheck)
{
    GozaiRecord& r = Gozai->Data;
    ASSERT_TRUE(UsesRecycledAggregate(r));
    r.RecyclingAdditiveMaster.Name.Set("AddX");
    r.AsphaltTest.Value.AfterMixing[kAsfaltDesignPenetration].Clear();
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText("a");
    EXPECT_FALSE(w->StoreScreen());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"アスファルトの設計針入度を入力してください"_s});

    MessageScript::Reset();
    G(1)->SetCells(kAsfaltDesignPenetration + 1, 3, "55");
    EXPECT_TRUE(w->StoreScreen());
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(r.AsphaltTest.Value.AfterMixing[kAsfaltDesignPenetration].Str(), "55");
}

TEST_F(SokatuhyoWindowTest, NamesHeadingsAndStandardsShowWhole)
{
    // Plants name their bins "No.1ビン", standards carry their number.
    for (int i = 0; i < 5; ++i)
        MixturePlant(Gozai->Data).BinName[i].Set(u"No.%1ビン"_s.arg(i + 1));
    const QString standard = u"[6]細粒度Ｇアスコン(13F)"_s;
    Gozai->Data.GradingStandardData.Name.Set(standard);
    w->ShowMixture();
    w->show();
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    SaveShot(w.get(), "sokatuhyo-headings");
    for (int n : {9, 13}) {
        ASSERT_GT(G(n)->ColCount(), 8) << n;
        for (int c = 1; c < G(n)->ColCount(); ++c)
            EXPECT_TRUE(ShowsWhole(G(n), c, G(n)->Cells(c, 0))) << n << " " << G(n)->Cells(c, 0).toStdString();
        EXPECT_LE(G(n)->geometry().right(), G(10)->geometry().right()) << n;
    }
    EXPECT_EQ(G(9)->Cells(6, 0), u"スクリーニングス"_s);
    EXPECT_EQ(G(13)->Cells(2, 0), u"No.1ビン"_s);

    // The shortcut button to the Marshall step holds its caption whole.
    auto* marshall = Find<QPushButton>("Button23");
    EXPECT_LE(marshall->sizeHint().width(), marshall->width());
    EXPECT_LE(marshall->sizeHint().height(), marshall->height());

    // The standards of the binder ("44.0_52.0") and its headings.
    Find<QTabWidget>("PageControl1")->setCurrentIndex(0);
    SaveShot(w.get(), "sokatuhyo-binder");
    EXPECT_EQ(G(1)->Cells(2, 1), "44.0_52.0");
    for (int c = 1; c < G(1)->ColCount(); ++c)
        for (int r = 0; r < G(1)->RowCount(); ++r)
            EXPECT_LE(G(1)->DrawnWidth(c, r), G(1)->columnWidth(c)) << c << " " << r;
    EXPECT_LE(G(1)->ColumnsWidth(0, G(1)->ColCount() - 1) + 4, G(1)->width());
    // So do those of the binder after the modifier went in, set or no set.
    for (const QString& set : {QString(), u"改質Ⅱ型"_s}) {
        if (!set.isEmpty()) {
            TKaishitsuSeijo s;
            s.Standard[1].Set("44.0_52.0");
            ASSERT_TRUE(s.Save(set));
        }
        Edit(16)->setText(set);
        for (int c = 1; c < G(16)->ColCount(); ++c)
            for (int r = 0; r < G(16)->RowCount(); ++r)
                EXPECT_LE(G(16)->DrawnWidth(c, r), G(16)->columnWidth(c)) << c << " " << r;
        EXPECT_LE(G(16)->ColumnsWidth(0, G(16)->ColCount() - 1) + 4, G(16)->width());
    }

    // The standard's box shows the name from its number on, and whole.
    auto* box = Find<TComboBox>("ComboBox2");
    EXPECT_EQ(box->Text(), standard);
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
    EXPECT_LE(box->lineEdit()->fontMetrics().horizontalAdvance(standard), box->lineEdit()->width() - 4);
    // Its list shows the standards of the file whole.
    uRyudoKikaku::TRyudoKikaku::InitFile();
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_GT(box->count(), 5);
    SaveShot(list->window(), "sokatuhyo-standard-list");
    for (int i = 0; i < box->count(); ++i) {
        const QModelIndex item = list->model()->index(i, 0);
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(item))) << i;
    }
    box->hidePopup();
}

// The standard rows show their ranges as the printed summary sheet writes
// them ("95～100", "2.45以上", "3.0以下"; "-" and single values as they
// stand), and show them whole where the grid fits its texts; the cells keep
// the stored text, which a double click edits and a save stores.
TEST_F(SokatuhyoWindowTest, StandardRowsShowRangesAsThePrintWritesThem)
{
    // The Marshall standards of the results as the data-entry sequence
    // leaves them.
    Gozai->Data.SummaryMarshallStandard[4].Set("3_6");
    Gozai->Data.SummaryMarshallStandard[7].Set("4.90_");
    w->ShowMixture();
    w->show();
    const struct {
        int page, grid, col;
        const char* stored;
        const char* shown;
    } cells[] = {
        {0, 1, 1, "60_80", "60～80"},   {0, 1, 2, "44.0_52.0", "44.0～52.0"}, {0, 1, 3, "100_", "100以上"},
        {0, 1, 4, "_110", "110以下"},   {1, 4, 6, "90_100", "90～100"},       {1, 4, 5, "100", "100"},
        {1, 6, 3, "2.45_", "2.45以上"}, {1, 7, 5, "_3.0", "3.0以下"},         {1, 8, 3, "3.8_", "3.8以上"},
        {2, 10, 1, "100", "100"},       {2, 10, 2, "95_100", "95～100"},      {2, 10, 3, "55_70", "55～70"},
        {2, 12, 5, "3_6", "3～6"},      {2, 12, 8, "4.90_", "4.90以上"},
    };
    auto drawn = [](TSheetGrid* g, int col, int row) {
        QCoreApplication::processEvents();
        return g->viewport()->grab(g->visualRect(g->model()->index(row, col))).toImage();
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.grid << " " << c.col);
        Find<QTabWidget>("PageControl1")->setCurrentIndex(c.page);
        TSheetGrid* g = G(c.grid);
        g->scrollTo(g->model()->index(1, c.col));
        EXPECT_EQ(g->Cells(c.col, 1), QString::fromUtf8(c.stored));
        // The cell looks as one holding the printed sheet's words.
        const QImage shown = drawn(g, c.col, 1);
        ASSERT_FALSE(shown.isNull());
        g->SetCells(c.col, 1, QString::fromUtf8(c.shown));
        EXPECT_EQ(drawn(g, c.col, 1), shown);
        g->SetCells(c.col, 1, QString::fromUtf8(c.stored));
        // Whole, in the row's own size where the printed words are long.
        {
            const QFontMetrics standard(g->StandardRowFont());
            const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
            EXPECT_LE(standard.horizontalAdvance(QString::fromUtf8(c.shown)) + 2 * margin, g->columnWidth(c.col) - 1);
            EXPECT_GE(g->StandardRowFont().pointSizeF(), 0.74 * g->font().pointSizeF());
        }
    }
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    SaveShot(w.get(), "sokatuhyo-standard-ranges-results");
    Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    SaveShot(w.get(), "sokatuhyo-standard-ranges-materials");
    Find<QTabWidget>("PageControl1")->setCurrentIndex(0);
    SaveShot(w.get(), "sokatuhyo-standard-ranges-binder");
    // A save stores the texts as they were.
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    ASSERT_TRUE(w->StoreScreen());
    EXPECT_EQ(Gozai->Data.AsphaltMaster.Standard.Value[0].Str(), u"60_80"_s);
}

TEST_F(SokatuhyoWindowTest, TheMaterialsPageShowsNamesAndHeadingsWhole)
{
    GozaiRecord& r = Gozai->Data;
    r.NewAggregateMaster[1].Supplier.Set(u"鹿島砂販売"_s);
    r.RecycledMaster[0].Supplier.Set(u"再生センター"_s);
    r.PigmentMaster.Name.Set(u"ベンガラ"_s);
    w->ShowMixture();
    w->show();
    Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    SaveShot(w.get(), "sokatuhyo-materials-whole");
    EXPECT_EQ(G(6)->Cells(0, 4), u"スクリーニングス"_s);
    EXPECT_EQ(G(8)->Cells(3, 0), u"旧A含有"_s);
    for (int n : {4, 5, 6, 7, 8}) {
        TSheetGrid* g = G(n);
        for (int c = 0; c < g->ColCount(); ++c)
            for (int row = 0; row < g->RowCount(); ++row)
                EXPECT_LE(g->DrawnWidth(c, row), g->columnWidth(c)) << n << " " << g->ShownText(c, row).toStdString();
        // The sample's eight sieves are all in view.
        const int last = g->ColCount() - 1;
        EXPECT_LE(g->columnViewportPosition(last) + g->columnWidth(last), g->viewport()->width()) << n;
    }
}

TEST_F(SokatuhyoWindowTest, Pictures)
{
    w->ShowMixture();
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    w->show();
    auto* pages = Find<QTabWidget>("PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        SaveShot(w.get(), QString("sokatuhyo-%1").arg(i + 1));
    }
}

TEST_F(SokatuhyoWindowTest, GridCutCopyPasteUseTheWindowsOwnClipboard)
{
    QGuiApplication::clipboard()->setText("system");
    const QString system = QGuiApplication::clipboard()->text();
    TSheetGrid* g = G(12);
    // Pasting before anything was copied does nothing.
    g->SetCell(1, 2);
    w->GridPaste(g);
    EXPECT_EQ(g->Cells(1, 2), "");

    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            g->SetCells(c, r, QString("%1.%2").arg(c).arg(r));
    g->SelectBlock(QRect(1, 1, 2, 3));
    w->GridCopy(g);
    g->SetCell(6, 1);
    w->GridPaste(g);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(g->Cells(c + 5, r), QString("%1.%2").arg(c).arg(r)) << c << "," << r;
    EXPECT_EQ(g->Cells(8, 1), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), system);

    // Cut empties the block; its text goes to another grid through the menu
    // of that grid, which StringGrid1 shares with StringGrid16.
    g->SelectBlock(QRect(6, 2, 2, 1));
    w->GridCut(g);
    EXPECT_EQ(g->Cells(6, 2), "");
    EXPECT_EQ(g->Cells(7, 2), "");
    EXPECT_EQ(w->GridMenu(G(16)), w->GridMenu(G(1)));
    EXPECT_NE(w->GridMenu(G(2)), w->GridMenu(G(1)));
    G(16)->SetCell(1, 1);
    G(1)->SetCell(1, 1);
    G(16)->SetCells(1, 1, "keep");
    emit G(1)->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = w->GridMenu(G(1));
    menu->hide();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[2]->text(), u"貼り付け(&V)"_s);
    menu->actions()[2]->trigger();
    EXPECT_EQ(G(1)->Cells(1, 1), "1.2");
    EXPECT_EQ(G(1)->Cells(2, 1), "2.2");
    EXPECT_EQ(G(16)->Cells(1, 1), "keep");  // the grid the menu was opened on only
}

// A block stretched over the headings with Shift and the arrows, as the
// keyboard allows, is cut and pasted over without touching them.
TEST_F(SokatuhyoWindowTest, GridCutAndPasteLeaveTheHeadings)
{
    TSheetGrid* g = G(12);
    const QString heading = g->Cells(1, 0), rowTitle = g->Cells(0, 2);
    g->SetCells(1, 2, "1.2");
    g->SetCell(1, 2);
    QTest::keyClick(g, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(g, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(g, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(g->Selection(), QRect(0, 0, 2, 3));
    w->GridCut(g);
    EXPECT_EQ(g->Cells(1, 0), heading);
    EXPECT_EQ(g->Cells(0, 2), rowTitle);
    EXPECT_EQ(g->Cells(1, 2), "");

    // Pasted from a heading, the block fills the data cells only.
    g->SetCells(1, 2, "1");
    g->SetCells(2, 2, "2");
    g->SelectBlock(QRect(1, 2, 2, 1));
    w->GridCopy(g);
    g->SetCell(0, 2);
    w->GridPaste(g);
    EXPECT_EQ(g->Cells(0, 2), rowTitle);
    EXPECT_EQ(g->Cells(1, 2), "2");
}

TEST_F(SokatuhyoWindowTest, MaterialMenuItemsClickTheirButtons)
{
    int clicks = 0;
    for (const char* b : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8"})
        QObject::connect(Find<QPushButton>(b), &QPushButton::clicked, [&clicks] { ++clicks; });
    for (const char* a : {"Asfalt1", "Kaisitu1", "Tenkazai1", "Isiko1", "Ganryo1", "Sinkotu1", "Sokotu1", "Saikotu1"})
        Find<QAction>(a)->trigger();
    EXPECT_EQ(clicks, 8);
}

namespace {
// Answers the asphalt window once it is shown: fills it, sets its column
// boxes and closes it with "保存して閉じる(&C)", or cancels it.
void AnswerAsfaltWindow(const QString& name, const QString& date, bool newCol, bool mixedCol, bool standards,
                        bool cancel = false)
{
    QTimer::singleShot(0, [=] {
        TFormAsfalt* f = FormAsfalt;
        if (cancel) {
            f->reject();
            return;
        }
        f->ComboBox1->SetText(name);
        f->ComboBox2->SetText(date);
        f->Edit2->setText(u"千葉"_s);
        f->Edit3->setText(u"東亜石油"_s);
        for (int row = 1; row <= kAsfaltProperties; ++row) {
            f->StringGrid1->SetCellText(1, row, QString("n%1").arg(row));
            f->StringGrid1->SetCellText(2, row, QString("m%1").arg(row));
            f->StringGrid1->SetCellText(3, row, QString("s%1").arg(row));
        }
        f->CheckBox1->setChecked(newCol);
        f->CheckBox2->setChecked(mixedCol);
        f->CheckBox3->setChecked(standards);
        f->Button1->click();
        // A save that did not go through keeps the window open: fail, not hang.
        if (f->isVisible()) {
            ADD_FAILURE() << "the asphalt window stayed open: "
                          << MessageScript::ShownTexts().join(" / ").toStdString();
            f->reject();
        }
    });
}

QByteArray Block(const GozaiRecord& r, int offset, int size)
{
    return QByteArray(reinterpret_cast<const char*>(&r) + offset, size);
}
}  // namespace

class SokatuhyoPickerTest : public SokatuhyoWindowTest {
protected:
    void SetUp() override
    {
        SokatuhyoWindowTest::SetUp();
        asfaltForm = std::make_unique<TFormAsfalt>(w.get());
        FormAsfalt = asfaltForm.get();
        w->ShowMixture();
    }
    void TearDown() override
    {
        FormAsfalt = nullptr;
        asfaltForm.reset();
        SokatuhyoWindowTest::TearDown();
    }
    std::unique_ptr<TFormAsfalt> asfaltForm;
};

TEST_F(SokatuhyoPickerTest, AsphaltPickCopiesTheChosenRecordByteForByte)
{
    AnswerAsfaltWindow(u"ストアス80-100"_s, "2024/4/1", true, true, true);
    Find<QPushButton>("Button1")->click();
    ASSERT_TRUE(QFile::exists(DataFile(u"ストアス80-100.Z01"_s)));
    // Another date of the same binder, so the pick must take the chosen one.
    AnswerAsfaltWindow(u"ストアス80-100"_s, "2024/05/02", true, true, true);
    Find<QAction>("Asfalt1")->trigger();

    TAsfalt fresh;
    ASSERT_TRUE(fresh.Load(u"ストアス80-100"_s, "2024/05/02"));
    EXPECT_EQ(Block(Gozai->Data, 1029, 522), fresh.RecordBytes());
    EXPECT_EQ(Block(Gozai->Data, 1551, 387), fresh.HeaderBytes());
    EXPECT_EQ(Edit(2)->text(), u"ストアス80-100"_s);
    EXPECT_EQ(Edit(4)->text(), u"東亜石油"_s);
    EXPECT_EQ(G(1)->Cells(1, 1), "s1");
    EXPECT_EQ(G(1)->Cells(15, 2), "n15");
    EXPECT_EQ(G(1)->Cells(14, 3), "m14");
}

TEST_F(SokatuhyoPickerTest, AsphaltColumnsFollowTheWindowsBoxes)
{
    AnswerAsfaltWindow("AS", "2024/05/02", false, true, false);
    Find<QPushButton>("Button1")->click();
    TAsfalt fresh;
    ASSERT_TRUE(fresh.Load("AS", "2024/05/02"));
    double date = 0;
    std::memcpy(&date, Block(Gozai->Data, 1029, 8).constData(), sizeof date);
    EXPECT_EQ(DateToStr(date), "2024/05/02");
    for (int c = 1; c <= 15; ++c) {
        EXPECT_EQ(G(1)->Cells(c, 1), "") << c;  // standards emptied
        EXPECT_EQ(G(1)->Cells(c, 2), "") << c;  // new asphalt not taken (the earlier values are gone)
        EXPECT_EQ(G(1)->Cells(c, 3), QString("m%1").arg(c));
    }
    EXPECT_EQ(Block(Gozai->Data, 1296, 255), fresh.RecordBytes().mid(267, 255));
    EXPECT_EQ(RecordText<32>(Gozai->Data, 1551).Str(), "AS");
}

TEST_F(SokatuhyoPickerTest, CancelledOrUnloadablePickLeavesTheSlot)
{
    const QByteArray before = Block(Gozai->Data, 1029, 522 + 387);
    AnswerAsfaltWindow("", "", true, true, true, /*cancel=*/true);
    Find<QPushButton>("Button1")->click();
    EXPECT_EQ(Block(Gozai->Data, 1029, 522 + 387), before);
    EXPECT_EQ(G(1)->Cells(1, 1), "60_80");

    // Saved, then its file removed before the main window loads it.
    AnswerAsfaltWindow("gone", "2024/05/02", true, true, true);
    QObject::connect(FormAsfalt, &QDialog::accepted, [this] { QFile::remove(DataFile("gone.Z01")); });
    Find<QPushButton>("Button1")->click();
    EXPECT_FALSE(QFile::exists(DataFile("gone.Z01")));
    EXPECT_EQ(Block(Gozai->Data, 1029, 522 + 387), before);
}

namespace {
// One pick through a material button: the row of the kind's grid current
// before the click (-1: a kind without a grid), the slot's blocks in the
// record, and, for new aggregates, the class the window must offer.
struct Pick {
    const char* button;
    TMaterialForm* form;
    int grid, row;
    int testOffset, testSize, masterOffset, masterSize;
    std::function<std::unique_ptr<TMaterial>()> fresh;
    int aggregateClass = -1;
};

template <class Kind>
std::unique_ptr<TMaterial> Fresh()
{
    return std::make_unique<Kind>();
}

// Answers a registration window once it is shown: names a material of that
// kind, gives it a value and a supplier and closes with "保存して閉じる(&C)".
void AnswerMaterialWindow(TMaterialForm* f, const QString& name, const QString& value, int aggregateClass)
{
    QTimer::singleShot(0, [=] {
        if (aggregateClass >= 0) {
            EXPECT_EQ(static_cast<TAggregateForm*>(f)->ClassIndex(), aggregateClass) << name.toStdString();
        }
        f->ComboBox1->SetText(name);
        f->ComboBox2->SetText("2024/05/02");
        f->Edit2->setText(u"八王子"_s);
        f->Edit3->setText(u"東亜道路"_s);
        f->StringGrid1->SetCellText(1, 1, value);
        if (auto* asphalt = qobject_cast<TFormAsfalt*>(f)) {
            // The whole test record: both value columns and the standards.
            asphalt->StringGrid1->SetCellText(2, 1, value);
            asphalt->StringGrid1->SetCellText(3, 1, value);
            for (QCheckBox* box : {asphalt->CheckBox1, asphalt->CheckBox2, asphalt->CheckBox3})
                box->setChecked(true);
        }
        if (auto* recycled = qobject_cast<TFormSaikotu*>(f))
            recycled->StringGrid2->SetCellText(2, 1, value + "_");  // the standard of the old asphalt content
        f->Button1->click();
        if (f->isVisible()) {
            ADD_FAILURE() << name.toStdString()
                          << ": the window stayed open: " << MessageScript::ShownTexts().join(" / ").toStdString();
            f->reject();
        }
    });
}
}  // namespace

// Every registration window a material button opens, as the start-up creates them.
class SokatuhyoAllPickersTest : public SokatuhyoPickerTest {
protected:
    void SetUp() override
    {
        SokatuhyoPickerTest::SetUp();
        modifier = Create(FormKaisituzai);
        additive = Create(FormTenkazai);
        additiveMaterial = Create(FormTenkaZairyo);
        stonePowder = Create(FormIsiko);
        pigment = Create(FormGanryo);
        newAggregate = Create(FormSinkotu);
        recycled = Create(FormSaikotu);
        modifiedBinder = Create(FormKaishitsuKonnyuSeijo);
    }
    void TearDown() override
    {
        for (const auto& forget : forget_)
            forget();
        windows_.clear();
        SokatuhyoPickerTest::TearDown();
    }
    template <class T>
    T* Create(T*& global)
    {
        auto window = std::make_unique<T>(w.get());
        global = window.get();
        windows_.push_back(std::move(window));
        forget_.push_back([&global] { global = nullptr; });
        return global;
    }
    template <class T>
    T* Create(GlobalWindow<T>& global)
    {
        auto window = std::make_unique<T>(w.get());
        T* created = window.get();
        global = created;
        windows_.push_back(std::move(window));
        forget_.push_back([&global] { global = nullptr; });
        return created;
    }
    QByteArray Bytes() const { return QByteArray(reinterpret_cast<const char*>(&Gozai->Data), sizeof(GozaiRecord)); }

    TFormKaisituzai* modifier = nullptr;
    TFormTenkazai* additive = nullptr;
    TFormTenkaZairyo* additiveMaterial = nullptr;
    TFormIsiko* stonePowder = nullptr;
    TFormGanryo* pigment = nullptr;
    TFormSinkotu* newAggregate = nullptr;
    TFormSaikotu* recycled = nullptr;
    TFormKaishitsuKonnyuSeijo* modifiedBinder = nullptr;

private:
    std::vector<std::unique_ptr<QDialog>> windows_;
    std::vector<std::function<void()>> forget_;
};

TEST_F(SokatuhyoAllPickersTest, EveryKindIsPickedIntoItsSlotByteForByte)
{
    const Pick picks[] = {
        {"Button1", asfaltForm.get(), 0, -1, 1029, 522, 1551, 387, Fresh<TAsfalt>},
        {"Button2", modifier, 0, -1, 1938, 131, 2069, 251, Fresh<TKaisituzai>},
        {"Button3", additive, 0, -1, 2320, 97, 2417, 217, Fresh<TTenkazai>},
        {"Button11", additiveMaterial, 0, -1, 4806, 97, 4903, 132, Fresh<TTenkaZairyo>},
        {"Button5", pigment, 0, -1, 4150, 268, 4418, 388, Fresh<TGanryo>},
        // Stone powders by the current row; rows 0 and 1 count as row 2.
        {"Button4", stonePowder, 4, 3, 2634 + 319, 319, 3272 + 439, 439, Fresh<TIsiko>},
        {"Button4", stonePowder, 4, 1, 2634, 319, 3272, 439, Fresh<TIsiko>},
        // Fine aggregates in slots 0 to 2, coarse ones in 3 to 6.
        {"Button6", newAggregate, 6, 0, 5035, 237, 6694, 340, Fresh<TSinkotuzai>, kFineAggregate},
        {"Button6", newAggregate, 6, 4, 5035 + 237 * 2, 237, 6694 + 340 * 2, 340, Fresh<TSinkotuzai>, kFineAggregate},
        {"Button7", newAggregate, 7, 5, 5035 + 237 * 6, 237, 6694 + 340 * 6, 340, Fresh<TSinkotuzai>, kCoarseAggregate},
        {"Button7", newAggregate, 7, 2, 5035 + 237 * 3, 237, 6694 + 340 * 3, 340, Fresh<TSinkotuzai>, kCoarseAggregate},
        {"Button8", recycled, 8, 3, 9074 + 219, 219, 9512 + 340, 340, Fresh<TSaiSeikotuzai>},
        {"Button8", recycled, 8, 0, 9074, 219, 9512, 340, Fresh<TSaiSeikotuzai>},
    };
    int n = 0;
    for (const Pick& p : picks) {
        const QString name = QString("%1-%2").arg(p.button).arg(++n);
        const QString value = QString("v%1").arg(n);
        SCOPED_TRACE(name.toStdString());
        TSheetGrid* grid = p.row >= 0 ? G(p.grid) : nullptr;
        if (grid)
            grid->SetCell(0, p.row);
        const QByteArray before = Bytes();
        AnswerMaterialWindow(p.form, name, value, p.aggregateClass);
        Find<QPushButton>(p.button)->click();

        // The slot holds the material's header and chosen test record as
        // its file stores them; nothing else of the record changed.
        const std::unique_ptr<TMaterial> fresh = p.fresh();
        ASSERT_TRUE(fresh->Load(name, "2024/05/02"));
        QByteArray expected = before;
        expected.replace(p.testOffset, p.testSize, fresh->RecordBytes());
        expected.replace(p.masterOffset, p.masterSize, fresh->HeaderBytes());
        EXPECT_EQ(Bytes(), expected);
        EXPECT_TRUE(fresh->RecordBytes().contains(value.toLatin1()));
        if (p.aggregateClass >= 0) {
            EXPECT_EQ(Bytes().mid(p.masterOffset + 336, 4),
                      QByteArray(reinterpret_cast<const char*>(&p.aggregateClass), 4));
        }
        if (grid) {
            EXPECT_EQ(grid->Row(), qMax(p.row, 2));
        }
    }

    // Each area shows what it received; the grid kinds in the chosen rows.
    EXPECT_EQ(Edit(2)->text(), "Button1-1");
    EXPECT_EQ(Edit(5)->text(), "Button2-2");
    EXPECT_EQ(Edit(8)->text(), "Button3-3");
    EXPECT_EQ(G(5)->Cells(0, 2), "Button5-5");
    const struct {
        int grid, row;
        const char* name;
    } rows[] = {{4, 3, "Button4-6"},  {4, 2, "Button4-7"},  {6, 2, "Button6-8"},  {6, 4, "Button6-9"},
                {7, 5, "Button7-10"}, {7, 2, "Button7-11"}, {8, 3, "Button8-12"}, {8, 2, "Button8-13"}};
    for (const auto& r : rows) {
        EXPECT_EQ(G(r.grid)->Cells(0, r.row), r.name);
        EXPECT_EQ(G(r.grid)->Cells(2, r.row), u"東亜道路"_s) << r.name;
    }
    // The first recycled row also brings the standards of the old material.
    EXPECT_EQ(G(8)->Cells(3, 1), "v13_");
}

TEST_F(SokatuhyoAllPickersTest, CancelledOrUnloadablePicksLeaveTheSlots)
{
    // Cancelled with row 3 current: nothing changes, the row stays current.
    const QByteArray before = Bytes();
    G(4)->SetCell(0, 3);
    const QString stoneName = G(4)->Cells(0, 3);
    QTimer::singleShot(0, [this] { stonePowder->reject(); });
    Find<QPushButton>("Button4")->click();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(G(4)->Row(), 3);
    EXPECT_EQ(G(4)->Cells(0, 3), stoneName);

    // Saved, then its file removed before the main window loads it.
    G(7)->SetCell(0, 4);
    const QString coarseName = G(7)->Cells(0, 4);
    AnswerMaterialWindow(newAggregate, "gone", "1", kCoarseAggregate);
    QObject::connect(newAggregate, &QDialog::accepted, [this] { QFile::remove(DataFile("gone.Z06")); });
    Find<QPushButton>("Button7")->click();
    EXPECT_FALSE(QFile::exists(DataFile("gone.Z06")));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(G(7)->Cells(0, 4), coarseName);
}

TEST_F(SokatuhyoAllPickersTest, ModifiedBinderSetIsChosenByName)
{
    auto writeSet = [](const QString& name, const QString& tag) {
        TKaishitsuSeijo set;
        for (int i = 0; i < kKaishitsuSeijoProperties; ++i) {
            set.Measured[i].Set(tag + "m" + QString::number(i + 1));
            set.Standard[i].Set(tag + "s" + QString::number(i + 1));
        }
        ASSERT_TRUE(set.Save(name));
    };
    writeSet(u"改質Ⅱ型"_s, "a");
    TSheetGrid* g = G(16);

    // Shown from the record: standards in row 1, measured values in row 2.
    Gozai->Data.ModifiedPropertySet.Set(u"改質Ⅱ型"_s);
    w->ShowMixture();
    EXPECT_EQ(Edit(16)->text(), u"改質Ⅱ型"_s);
    EXPECT_EQ(g->Cells(1, 1), "as1");
    EXPECT_EQ(g->Cells(15, 1), "as15");
    EXPECT_EQ(g->Cells(1, 2), "am1");
    EXPECT_EQ(g->Cells(15, 2), "am15");
    EXPECT_EQ(g->Cells(1, 0), u"針入度"_s);

    // Chosen through its window: the set as the window saved it, even under
    // the name already shown.
    QTimer::singleShot(0, [this] {
        modifiedBinder->ComboBox1->SetText(u"改質Ⅱ型"_s);
        modifiedBinder->StringGrid1->SetCellText(1, 1, "b1");
        modifiedBinder->StringGrid1->SetCellText(2, 15, "c15");
        modifiedBinder->Button1->click();
        if (modifiedBinder->isVisible()) {
            ADD_FAILURE() << "the property-set window stayed open";
            modifiedBinder->reject();
        }
    });
    Find<QPushButton>("Button26")->click();
    EXPECT_EQ(Edit(16)->text(), u"改質Ⅱ型"_s);
    EXPECT_EQ(g->Cells(1, 2), "b1");
    EXPECT_EQ(g->Cells(15, 1), "c15");

    // Cancelled: the name and the grid stay.
    QTimer::singleShot(0, [this] { modifiedBinder->reject(); });
    Find<QPushButton>("Button26")->click();
    EXPECT_EQ(Edit(16)->text(), u"改質Ⅱ型"_s);
    EXPECT_EQ(g->Cells(1, 2), "b1");

    // Typed: a name without a set, or one that cannot name a file, shows
    // empty values and no message.
    writeSet("Other", "o");
    Edit(16)->setText("Other");
    EXPECT_EQ(g->Cells(7, 2), "om7");
    Edit(16)->setText("Oth");
    EXPECT_EQ(g->Cells(7, 2), "");
    Edit(16)->setText("../Other");
    EXPECT_EQ(g->Cells(7, 1), "");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    // Only the name is stored.
    Edit(16)->setText("Other");
    Find<QComboBox>("ComboBox1")->setEditText("a");
    Find<QCheckBox>("CheckBox6")->setChecked(true);
    g->SetCells(2, 2, "typed");
    ASSERT_TRUE(w->StoreScreen());
    EXPECT_EQ(Gozai->Data.ModifiedPropertySet.Str(), "Other");
    EXPECT_EQ(Gozai->Data.AddModifiedProperties, 1);
    w->ShowMixture();
    EXPECT_EQ(g->Cells(2, 2), "om2");
}

TEST_F(SokatuhyoAllPickersTest, PicturesWithEveryMaterial)
{
    // The sample has no modifier, additive or pigment: pick them in.
    AnswerMaterialWindow(modifier, u"SBS改質材"_s, "52.0", -1);
    Find<QPushButton>("Button2")->click();
    AnswerMaterialWindow(additive, u"再生用添加剤Ｒ"_s, "0.95", -1);
    Find<QPushButton>("Button3")->click();
    AnswerMaterialWindow(pigment, u"ベンガラ"_s, "100", -1);
    Find<QPushButton>("Button5")->click();
    TKaishitsuSeijo set;
    for (int i = 0; i < kKaishitsuSeijoProperties; ++i) {
        set.Measured[i].Set(QString::number(40 + i));
        set.Standard[i].Set(QString::number(30 + i) + "_");
    }
    ASSERT_TRUE(set.Save(u"改質Ⅱ型"_s));
    Edit(16)->setText(u"改質Ⅱ型"_s);
    Find<QCheckBox>("CheckBox6")->setChecked(true);
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    w->show();
    auto* pages = Find<QTabWidget>("PageControl1");
    for (int i : {0, 1, 4}) {
        pages->setCurrentIndex(i);
        SaveShot(w.get(), QString("sokatuhyo-materials-%1").arg(i + 1));
    }
}

TEST_F(SokatuhyoPickerTest, ClearButtons)
{
    // Asphalt: boxes, grid and slot emptied.
    Find<QPushButton>("Button20")->click();
    EXPECT_EQ(Edit(2)->text(), "");
    EXPECT_EQ(G(1)->Cells(1, 1), "");
    EXPECT_EQ(G(1)->Cells(0, 1), u"規格値"_s);
    EXPECT_TRUE(RecordText<32>(Gozai->Data, 1551).IsEmpty());
    EXPECT_TRUE(RecordText<16>(Gozai->Data, 1041).IsEmpty());

    // Recycling additive: its design penetration texts become "-".
    RecordText<32>(Gozai->Data, 2417).Set("x");
    Find<QPushButton>("Button18")->click();
    EXPECT_TRUE(RecordText<32>(Gozai->Data, 2417).IsEmpty());
    EXPECT_EQ(RecordText<8>(Gozai->Data, 49604).Str(), "-");
    EXPECT_EQ(RecordText<8>(Gozai->Data, 49613).Str(), "-");
    EXPECT_EQ(Gozai->Data.SinnyudoKikaku.Str(), "-");

    // Fine aggregate: a row below 2 changes nothing; row 3 clears slot 1 only.
    const QByteArray before(reinterpret_cast<const char*>(&Gozai->Data), sizeof(GozaiRecord));
    G(6)->SetCell(3, 1);
    Find<QPushButton>("Button12")->click();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&Gozai->Data), sizeof(GozaiRecord)), before);
    EXPECT_EQ(G(6)->Cells(3, 1), "2.45_");
    G(6)->SetCell(0, 3);
    Find<QPushButton>("Button12")->click();
    EXPECT_EQ(G(6)->Cells(0, 3), "");
    EXPECT_EQ(G(6)->Cells(8, 3), "");
    EXPECT_EQ(G(6)->Cells(0, 2), u"粗目砂"_s);
    EXPECT_EQ(Block(Gozai->Data, 5035 + 237, 237), QByteArray(237, 0));
    EXPECT_EQ(Block(Gozai->Data, 6694 + 340, 340), QByteArray(340, 0));
    EXPECT_EQ(RecordText<32>(Gozai->Data, 6694).Str(), u"粗目砂"_s);

    // Coarse row 5 is slot 6; stone powder row 3 is stone powder 2.
    RecordText<32>(Gozai->Data, 6694 + 340 * 6).Set("c6");
    G(7)->SetCell(0, 5);
    Find<QPushButton>("Button13")->click();
    EXPECT_TRUE(RecordText<32>(Gozai->Data, 6694 + 340 * 6).IsEmpty());
    EXPECT_EQ(RecordText<32>(Gozai->Data, 6694 + 340 * 3).Str(), u"6号砕石"_s);
    G(4)->SetCell(0, 3);
    Find<QPushButton>("Button16")->click();
    EXPECT_TRUE(RecordText<32>(Gozai->Data, 3272 + 439).IsEmpty());
    EXPECT_EQ(RecordText<32>(Gozai->Data, 3272).Str(), u"石灰石粉"_s);

    // Pigment: both rows emptied, the row title kept.
    G(5)->SetCells(4, 1, "1");
    Find<QPushButton>("Button19")->click();
    EXPECT_EQ(G(5)->Cells(4, 1), "");
    EXPECT_EQ(G(5)->Cells(0, 1), u"規格値"_s);

    // Recycled: rows, both slots and the extraction results of the used sieves.
    Gozai->Data.SummaryExtractionAsphalt.Set("5.5");
    for (int i = 0; i < 19; ++i)
        RecordText<8>(Gozai->Data, 16137 + 9 * i).Set("e");
    Find<QPushButton>("Button14")->click();
    EXPECT_EQ(G(8)->Cells(0, 2), "");
    EXPECT_EQ(G(8)->Cells(3, 1), "");
    EXPECT_EQ(G(8)->Cells(0, 1), u"規格値"_s);
    EXPECT_FALSE(UsesRecycledAggregate(Gozai->Data));
    EXPECT_TRUE(Gozai->Data.SummaryExtractionAsphalt.IsEmpty());
    EXPECT_TRUE(RecordText<8>(Gozai->Data, 16137 + 9 * 7).IsEmpty());
    EXPECT_EQ(RecordText<8>(Gozai->Data, 16137 + 9 * 8).Str(), "e");  // beyond the used sieves

    // Modified binder.
    Edit(16)->setText("set");
    G(16)->SetCells(3, 2, "x");
    Find<QPushButton>("Button27")->click();
    EXPECT_EQ(Edit(16)->text(), "");
    EXPECT_EQ(G(16)->Cells(3, 2), "");
    EXPECT_EQ(G(16)->Cells(3, 0), u"伸度"_s);
}

// ---------------------------------------------------------------------------
// The results page ("配合設計") and the summary tables behind it

namespace {
// The cells of the results page that are stored: grid, first row, last row,
// first column (to the grid's last column).
struct ResultArea {
    int grid, firstRow, lastRow, firstCol;
};
constexpr ResultArea kResultAreas[] = {
    {9, 1, 2, 1}, {10, 2, 3, 1}, {11, 1, 5, 0}, {12, 1, 3, 1}, {13, 1, 5, 1}, {15, 1, 1, 1},
};
}  // namespace

TEST_F(SokatuhyoWindowTest, NewMixtureShowsEmptyResultGrids)
{
    Gozai->ClearData();
    std::memset(&Gozai->Data, 0, sizeof(GozaiRecord));
    w->BuildMixGridHeaders();
    w->ShowMixture();
    EXPECT_EQ(G(9)->ColCount(), 2);
    EXPECT_EQ(G(9)->Cells(1, 0), "");
    EXPECT_EQ(G(10)->ColCount(), 1);
    EXPECT_EQ(G(11)->RowCount(), 2);
    EXPECT_EQ(G(13)->ColCount(), 2);
    EXPECT_EQ(G(13)->Cells(1, 0), u"新ｱｽ"_s);  // kept until the table has columns of its own
    EXPECT_EQ(G(15)->ColCount(), 2);
    EXPECT_EQ(w->CountSiteTableColumns(), 0);
    for (const ResultArea& a : kResultAreas)
        for (int r = a.firstRow; r <= a.lastRow && r < G(a.grid)->RowCount(); ++r)
            for (int c = a.firstCol; c < G(a.grid)->ColCount(); ++c)
                EXPECT_EQ(G(a.grid)->Cells(c, r), "") << "grid " << a.grid << " " << c << "," << r;
    EXPECT_EQ(G(9)->width(), G(9)->ColumnsWidth(0, 1) + 4);
}

TEST_F(SokatuhyoWindowTest, ResultPageOffersThePlantsBinsAndTheMaterialHeadings)
{
    // Changing the page builds the material headings.
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    EXPECT_EQ(G(9)->ColCount(), 12);
    EXPECT_EQ(G(9)->Cells(1, 0), u"再アス量"_s);
    EXPECT_EQ(G(9)->Cells(11, 0), u"回収ダスト"_s);
    EXPECT_EQ(w->CountSiteTableColumns(), 9);
    EXPECT_EQ(G(13)->ColCount(), 10);
    EXPECT_EQ(G(13)->Cells(2, 0), u"1番ビン"_s);
    EXPECT_EQ(G(13)->width(), G(13)->ColumnsWidth(0, 9) + 4);

    w->ShowMixture();
    ASSERT_EQ(G(11)->RowCount(), 6);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(G(11)->Cells(0, k + 1), QString::number(k + 1) + u"番ビン"_s);

    // Every slot in use: the widest tables still show whole, every heading
    // in full, on a page that scrolls to them where the window cannot hold
    // them.
    for (int offset : {2069, 2417, 6694 + 340 * 5, 6694 + 340 * 6, 9852, 4418, 4903})
        RecordText<32>(Gozai->Data, offset).Set(u"材料"_s);
    MixturePlant(Gozai->Data).BinName[5].Set(u"6番ビン"_s);
    w->BuildMixGridHeaders();
    EXPECT_EQ(G(9)->ColCount(), 19);
    EXPECT_EQ(G(13)->ColCount(), 15);
    w->show();
    QCoreApplication::processEvents();
    for (int n : {9, 13}) {
        EXPECT_EQ(CutCells(G(n)), QStringList()) << n;
        EXPECT_EQ(G(n)->width(), G(n)->ColumnsWidth(0, G(n)->ColCount() - 1) + 4) << n;
    }
    EXPECT_EQ(OutOfReach(Find<QTabWidget>("PageControl1")->widget(2)), QStringList());
    SaveShot(w.get(), "sokatuhyo-results-wide");
}

TEST_F(SokatuhyoWindowTest, ResultsPageRoundTripsThroughStoreSaveLoadShow)
{
    // Opened, then the results page chosen (which builds the headings again:
    // a site table with nothing stored shows two columns until then).
    w->BuildMixGridHeaders();
    w->ShowMixture();
    EXPECT_EQ(G(13)->ColCount(), 2);
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    EXPECT_EQ(G(13)->ColCount(), 10);
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    auto text = [](int grid, int c, int r) { return QString("%1.%2.%3").arg(grid).arg(c).arg(r); };
    for (const ResultArea& a : kResultAreas)
        for (int r = a.firstRow; r <= a.lastRow; ++r)
            for (int c = a.firstCol; c < G(a.grid)->ColCount(); ++c)
                G(a.grid)->SetCells(c, r, " " + text(a.grid, c, r) + "  ");
    G(11)->SetCells(0, 5, u"5番ビン"_s);

    ASSERT_TRUE(w->StoreScreen());
    const GozaiRecord& d = Gozai->Data;
    EXPECT_EQ(d.SummaryMixHeadings[10].Str(), u"回収ダスト"_s);
    EXPECT_EQ(d.SummaryMixHeadings[11].Str(), "");
    EXPECT_EQ(d.SummarySiteHeadings[8].Str(), u"回収ダスト"_s);
    EXPECT_EQ(d.SummaryHotBinGradings[4][7].Str(), text(11, 8, 5));
    EXPECT_EQ(d.SummaryHotBinGradings[4][8].Str(), "");
    ASSERT_TRUE(Gozai->Save(u"密粒13再生"_s));

    std::memset(&Gozai->Data, 0, sizeof(GozaiRecord));
    w->BuildMixGridHeaders();
    w->ShowMixture();
    EXPECT_EQ(G(12)->Cells(1, 2), "");
    ASSERT_EQ(Gozai->Load(u"密粒13再生"_s), GozaiLoadResult::Loaded);
    w->BuildMixGridHeaders();
    w->ShowMixture();

    EXPECT_EQ(G(9)->ColCount(), 12);
    EXPECT_EQ(G(11)->RowCount(), 6);
    EXPECT_EQ(G(13)->ColCount(), 10);
    for (const ResultArea& a : kResultAreas)
        for (int r = a.firstRow; r <= a.lastRow; ++r)
            for (int c = a.firstCol; c < G(a.grid)->ColCount(); ++c) {
                const QString want = (a.grid == 11 && c == 0) ? G(11)->Cells(0, r) : text(a.grid, c, r);
                EXPECT_EQ(G(a.grid)->Cells(c, r), want) << "grid " << a.grid << " cell " << c << "," << r;
            }
    EXPECT_EQ(G(11)->Cells(0, 1), text(11, 0, 1));
    EXPECT_EQ(G(11)->Cells(0, 5), u"5番ビン"_s);
    EXPECT_EQ(G(13)->Cells(2, 0), u"1番ビン"_s);
}

TEST_F(SokatuhyoWindowTest, ResultsPagePicture)
{
    // A results page as the data-entry sequence leaves it.
    GozaiRecord& d = Gozai->Data;
    const char* aggregate[11] = {"-", "-", "-", "18.0", "12.0", "15.0", "20.0", "14.0", "30.0", "4.0", "2.0"};
    const char* total[11] = {"4.10", "1.48", "1.62", "17.0", "11.3", "14.2", "18.9", "13.3", "28.4", "3.8", "1.9"};
    for (int k = 0; k < 11; ++k) {
        d.SummaryAggregateRatios[k].Set(aggregate[k]);
        d.SummaryMixRatios[k].Set(total[k]);
    }
    const char* lab[8] = {"100", "97.6", "62.3", "42.8", "25.1", "15.6", "8.9", "6.0"};
    const char* plant[8] = {"100", "98.1", "63.0", "43.5", "24.7", "15.0", "8.6", "5.8"};
    for (int k = 0; k < 8; ++k) {
        d.SummaryLabGrading[k].Set(lab[k]);
        d.SummaryPlantGrading[k].Set(plant[k]);
        d.SummaryExtractionGrading[k].Set(lab[k]);
    }
    d.SummaryExtractionAsphalt.Set("5.48");
    for (int b = 0; b < 5; ++b) {
        d.SummaryHotBinNames[b].Set(QString::number(b + 1) + u"番ビン"_s);
        for (int k = 0; k < 8; ++k)
            d.SummaryHotBinGradings[b][k].Set(k < b + 1 ? "100" : QString::number(60.0 / (k - b + 1), 'f', 1));
    }
    const char* marshall[3][11] = {
        {"-", "-", "-", "-", "3_6", "-", "70_85", "4.90_", "20_40", "-", "75_"},
        {"5.5", "2.375", "2.468", "13.2", "3.8", "17.0", "77.6", "9.41", "28", "0.34", "88.5"},
        {"5.5", "2.372", "2.468", "13.1", "3.9", "17.0", "77.1", "9.12", "29", "0.31", "86.0"},
    };
    for (int c = 0; c < 11; ++c) {
        d.SummaryMarshallStandard[c].Set(marshall[0][c]);
        d.SummaryMarshallLab[c].Set(marshall[1][c]);
        d.SummaryMarshallPlant[c].Set(marshall[2][c]);
    }
    w->BuildMixGridHeaders();
    w->ShowMixture();
    w->BuildMixGridHeaders();
    const char* site[5][9] = {
        {"-", "25.0", "20.0", "18.0", "15.0", "12.0", "10.0", "-", "-"},
        {"-", "-", "-", "-", "-", "-", "30.0", "-", "-"},
        {"4.10", "22.4", "17.9", "16.1", "13.4", "10.7", "28.4", "3.8", "1.9"},
        {"41.0", "224.0", "179.0", "161.0", "134.0", "107.0", "284.0", "38.0", "19.0"},
        {"41", "224", "179", "161", "134", "107", "284", "38", "19"},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c)
            G(13)->SetCells(c + 1, r + 1, site[r][c]);
    Find<QComboBox>("ComboBox1")->setEditText(u"密粒13再生"_s);
    ASSERT_TRUE(w->StoreScreen());
    w->show();
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    w->ShowMixture();
    EXPECT_EQ(G(13)->Cells(9, 5), "19");
    SaveShot(w.get(), "sokatuhyo-results");
}

// At the sizes desktops hand a program, in the Japanese face and in a Latin
// one, every figure and heading of every grid of the sheet with a whole
// design shows whole, and every cell is in view on its page or reached by a
// scroll bar. Every label, button and group title of the header and of each
// page shows whole too, and no control stands over another.
TEST_F(SokatuhyoWindowTest, EveryCellAndCaptionShowsWholeAtTheDesktopsFontSizes)
{
    for (const DesktopFont& f : kDesktopFonts) {
        if (!f.Installed())
            continue;
        SCOPED_TRACE(testing::Message() << f.family << " " << f.points << "pt");
        const AppFont font(f.Font());
        ShowWholeDesign();
        auto* pages = Find<QTabWidget>("PageControl1");
        ForEachPage([&](int page, const QList<TSheetGrid*>& grids) {
            for (TSheetGrid* g : grids) {
                SCOPED_TRACE(g->objectName().toStdString());
                const QStringList cuts = CutCells(g);
                EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u"; "_s).toStdString();
            }
            const QStringList hidden = OutOfReach(pages->widget(page));
            EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u"; "_s).toStdString();
            const QStringList cut = CutCaptions(w.get());
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u"\n"_s).toStdString();
            const QStringList overlaps = OverlappingControls(w.get());
            EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u"\n"_s).toStdString();
            if (HasFailure())
                SaveShot(w.get(),
                         u"sokatuhyo-font-%1-%2pt-%3"_s.arg(QString::fromUtf8(f.family)).arg(f.points).arg(page + 1));
        });
    }
}

// On a screen with room for it, the window grows to show the whole sheet in
// a large desktop font: every grid of every page lies whole in view, none
// behind the window's edge or a page's scroll bar, with its texts whole, and
// the window stays on the screen. Run by SokatuhyoWindowPlace.OnScreensOfCommonSizes on screens
// of their own.
TEST_F(SokatuhyoWindowTest, DISABLED_WholeSheetInAWindowGrownToIt)
{
    for (const QFont& f : {QFont(u"IPAPGothic"_s, 11), QFont(u"DejaVu Sans"_s, 11)}) {
        SCOPED_TRACE(f.family().toStdString());
        const AppFont font(f);
        ShowWholeDesign();
        ForEachPage([&](int, const QList<TSheetGrid*>& grids) {
            for (TSheetGrid* g : grids) {
                EXPECT_TRUE(WholeInView(g)) << g->objectName().toStdString();
                EXPECT_EQ(CutCells(g), QStringList()) << g->objectName().toStdString();
            }
        });
        EXPECT_TRUE(OnScreen(w.get()));
        SaveShot(w.get(), u"sokatuhyo-whole-"_s + f.family());
    }
}

TEST(SokatuhyoWindowPlace, OnScreensOfCommonSizes)
{
    RunOnScreensOfCommonSizes(u"*DISABLED_WholeSheetInAWindowGrownToIt*"_s, 1);
}

// On a laptop's screen with its text enlarged and on a small screen, the
// sheet with a whole design lies whole on the screen, title bar and menu
// too, in the desktop's font and in a large one: each page scrolls to every
// control, every grid shows its last row and column or scrolls to them, and
// a turn of the wheel moves a page by lines of text. On a screen narrower
// than the sheet, its header scrolls sideways to each of its fields, and
// 保存, 印刷 and データ入力 stay in view beside them. Run by
// SokatuhyoWindowPlace.OnSmallScreens.
TEST_F(SokatuhyoWindowTest, DISABLED_WholeSheetFitsTheSmallScreen)
{
    for (const QFont& f : {QApplication::font(), QFont(u"IPAPGothic"_s, 11), QFont(u"DejaVu Sans"_s, 11)}) {
        SCOPED_TRACE(testing::Message() << f.family().toStdString() << " " << f.pointSize() << "pt");
        const AppFont font(f);
        ShowWholeDesign();
        EXPECT_TRUE(OnScreen(w.get()));
        EXPECT_TRUE(InViewAndClickable(
            {Find<QPushButton>("BitBtn1"), Find<QPushButton>("BitBtn2"), Find<QPushButton>("Button10")}));
        // The pages lie below the header, whatever it takes.
        EXPECT_GE(Find<QTabWidget>("PageControl1")->y(), Find<QWidget>("Panel1")->geometry().bottom());
        auto* pages = Find<QTabWidget>("PageControl1");
        ForEachPage([&](int page, const QList<TSheetGrid*>&) {
            SCOPED_TRACE(page + 1);
            const QStringList hidden = OutOfReach(pages->widget(page)) + OutOfScrollReach(w.get());
            EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u"; "_s).toStdString();
            auto* area = pages->widget(page)->findChild<QScrollArea*>();
            ASSERT_NE(area, nullptr);
            if (const int most = area->verticalScrollBar()->maximum(); most > 0) {
                EXPECT_GE(WheelStep(area), std::min(most, 2 * QFontMetrics(f).height()));
            }
            const QSize screen = w->screen()->size();
            SaveShot(w.get(), u"sokatuhyo-small-%1x%2-%3-%4pt-%5"_s.arg(screen.width())
                                  .arg(screen.height())
                                  .arg(f.family())
                                  .arg(f.pointSize())
                                  .arg(page + 1));
        });
    }
}

TEST(SokatuhyoWindowPlace, OnSmallScreens)
{
    RunOnSmallScreens(u"*DISABLED_WholeSheetFitsTheSmallScreen*"_s, 1);
}
