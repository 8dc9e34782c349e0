#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <iterator>
#include <memory>

#include "data/UnitRyudoKikaku.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/PrintEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/EntryWindows.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;

namespace {

// A value typed into a cell of a window outside the design steps and left in
// one of the ways a user leaves a cell: whatever the way, the window shows
// what Enter gives, and its store button stores that.
struct GridCase {
    const char* name;
    // Creates the window (table questions answered), fills and shows it.
    std::function<QWidget*()> open;
    const char* grid;
    int col, row;
    QString typed;
    const char* store;
    // What the store button left in the database.
    std::function<QStringList()> stored;
};

QStringList TableRows(const QString& table)
{
    QStringList out;
    for (const Database::Row& row : Database::Select(u"select * from "_s + table))
        for (auto it = row.begin(); it != row.end(); ++it)
            out << it.key() + u'=' + it.value().toString();
    return out;
}

const GridCase kCases[] = {
    {"GradingStandard", EntryWindows::GradingStandard,
     // The range of the 11th sieve.
     "vaSpread11", 2, 12, u"0_60"_s, "BitBtn1",
     [] {
         UnitRyudoKikaku::TRyudoKikaku k;
         k.LoadByName(u"[S2]S-13"_s);
         QStringList ranges;
         for (int i = 0; i < 19; ++i)
             ranges << k.Range(i);
         return ranges;
     }},
    {"AggregateSummaryGrading", EntryWindows::AggregateSummaryGrading, "vaSpread12", 1, 6, u"40"_s, "BitBtn6",
     [] { return TableRows(u"KotuzaiSikenItiranhyo"_s); }},
    {"DensityTest", EntryWindows::DensityTest,
     // Specimen No.1's mass in air.
     "vaSpread11", 4, 2, u"1600.0"_s, "BitBtn5", [] { return TableRows(u"MitudoKyusuiSiken"_s); }},
};

void PrintTo(const GridCase& c, std::ostream* out)
{
    *out << c.name;
}

// Another control of the window that takes the focus on a click.
QWidget* OtherBox(QWidget* window)
{
    for (auto* box : window->findChildren<QLineEdit*>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly() &&
            !qobject_cast<TvaSpread*>(box->parentWidget()->parentWidget()))
            return box;
    ADD_FAILURE() << "no box to click";
    return window;
}

struct Way {
    const char* name;
    std::function<void(QWidget*, TvaSpread*, int, int, const QString&)> enter;
};

const Way kWays[] = {
    {"Enter",
     [](QWidget*, TvaSpread* g, int col, int row, const QString& text) {
         TypeInCell(g, col, row, text);
         QTest::keyRelease(g, Qt::Key_Return);
     }},
    {"Tab",
     [](QWidget*, TvaSpread* g, int col, int row, const QString& text) {
         StartTypingInCell(g, col, row, text);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
     }},
    {"a click on another cell",
     [](QWidget*, TvaSpread* g, int col, int row, const QString& text) {
         StartTypingInCell(g, col, row, text);
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, OtherCell(g, col, row));
     }},
    {"a click on another control",
     [](QWidget* w, TvaSpread* g, int col, int row, const QString& text) {
         StartTypingInCell(g, col, row, text);
         QTest::mouseClick(OtherBox(w), Qt::LeftButton);
     }},
    {"a click on the store button with the editor open",
     [](QWidget*, TvaSpread* g, int col, int row, const QString& text) { StartTypingInCell(g, col, row, text); }},
};

// What the window shows: its grids and pictures.
struct Shown {
    QStringList cells;
    QList<QImage> pictures;
    bool operator==(const Shown&) const = default;
};

Shown ShownIn(QWidget* w)
{
    Shown out;
    for (TvaSpread* g : w->findChildren<TvaSpread*>())
        for (int row = 1; row <= g->MaxRows(); ++row)
            for (int col = 1; col <= g->MaxCols(); ++col)
                out.cells << g->GetCellText(col, row);
    for (QLabel* label : w->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            out.pictures << label->pixmap().toImage();
    return out;
}

// What a way left: the window as the cell was left (the store button's way
// leaves it only by the click) and after the store button, and what was stored.
struct Outcome {
    Shown left, afterStore;
    QStringList stored;
};

bool ByStore(const Way& way)
{
    return &way == &kWays[std::size(kWays) - 1];
}

class GridEntryTest : public PrintTestEnv, public ::testing::WithParamInterface<GridCase> {
protected:
    Outcome Enter(const Way& way)
    {
        TearDown();
        SetUp();
        const GridCase& c = GetParam();
        std::unique_ptr<QWidget> w(c.open());
        auto* grid = Child<TvaSpread>(w.get(), c.grid);
        way.enter(w.get(), grid, c.col, c.row, c.typed);
        QCoreApplication::processEvents();
        Outcome out;
        out.left = ShownIn(w.get());
        MessageScript::Queue(mrYes);
        QuickClick(Child<QPushButton>(w.get(), c.store));
        QCoreApplication::processEvents();
        out.afterStore = ShownIn(w.get());
        out.stored = c.stored();
        return out;
    }
};

// The texts of two lists that differ, the first few.
std::string Differ(const QStringList& got, const QStringList& entered)
{
    QStringList differ;
    for (qsizetype i = 0; i < qMax(got.size(), entered.size()); ++i)
        if (got.value(i) != entered.value(i))
            differ << got.value(i) + u" / Enter: "_s + entered.value(i);
    return differ.mid(0, 4).join(u", "_s).toStdString();
}

TEST_P(GridEntryTest, EveryWayOutOfTheCellShowsAndStoresWhatEnterDoes)
{
    const Outcome entered = Enter(kWays[0]);
    ASSERT_TRUE(entered.left.cells.contains(GetParam().typed));
    ASSERT_FALSE(entered.stored.isEmpty());
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        const Outcome out = Enter(way);
        if (!ByStore(way)) {
            EXPECT_EQ(Differ(out.left.cells, entered.left.cells), "") << "the window shows another computation";
            EXPECT_TRUE(out.left.pictures == entered.left.pictures) << "the window draws another chart";
        }
        EXPECT_EQ(Differ(out.afterStore.cells, entered.afterStore.cells), "") << "stored, it shows another";
        EXPECT_TRUE(out.afterStore.pictures == entered.afterStore.pictures) << "stored, it draws another chart";
        EXPECT_EQ(Differ(out.stored, entered.stored), "") << "another value was stored";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, GridEntryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

}  // namespace
