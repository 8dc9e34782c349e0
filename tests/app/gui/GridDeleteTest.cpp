#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/SheetGrid.h"
#include "data/Gozai.h"
#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormPlant.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "design/gui/FormHijyuhosei.h"
#include "design/gui/FormMokuhyoRyudo.h"
#include "foundation/Conv.h"
#include "platform/gui/StringGrid.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;

namespace {

// Every window whose text grids take data: Delete on a selected block cuts
// it as in the data grids. Its cells that take typing are emptied, headings
// and the cells shown only keep their texts, what the window draws from the
// cells follows, and the block can be put back.
struct GridDeleteCase {
    using Window = std::shared_ptr<QWidget>;
    const char* window;  // names the case
    // The window, shown, with values in the block.
    std::function<Window()> open;
    const char* grid;
    QRect block;         // selected by the user; cells count from 0
    QList<QPoint> kept;  // cells of the block that keep their texts
    // The picture drawn from the cells (a grading chart), none when nothing is.
    const char* picture;
    // How the user puts the block back: in the cell's editor from the
    // clipboard, or by "貼り付け(&V)" of the summary sheet's own clipboard.
    enum Paste { None, InEditor, SheetMenu } paste;
};

void PrintTo(const GridDeleteCase& c, std::ostream* out)
{
    *out << c.window;
}

GridDeleteCase::Window Shown(QWidget* w)
{
    GridDeleteCase::Window window(w);
    window->show();
    return window;
}

GridDeleteCase::Window TargetGrading()
{
    return Shown(FormMokuhyoRyudo = new TFormMokuhyoRyudo);
}

GridDeleteCase::Window DensityCorrection()
{
    return Shown(FormHijyuhosei = new TFormHijyuhosei);
}

GridDeleteCase::Window GradingStandards()
{
    GridDeleteCase::Window w = Shown(new TfrmEditRyudoKikaku);
    auto* grid = Child<TStringGrid>(w.get(), "StringGrid1");
    const QList<QPair<int, QString>> ranges = {{8, "100"},    {9, "95_100"}, {11, "55_70"}, {12, "35_50"},
                                               {14, "18_30"}, {16, "10_21"}, {17, "6_16"},  {18, "4_8"}};
    for (const auto& [row, range] : ranges)
        grid->SetCells(1, row, range);
    return w;
}

GridDeleteCase::Window MixtureStandards()
{
    return Shown(new TfrmEditKongouKikaku);
}

GridDeleteCase::Window Plant()
{
    GridDeleteCase::Window w = Shown(new TFormPlant);
    auto* grid = Child<TStringGrid>(w.get(), "StringGrid1");
    grid->SetCells(1, 2, u"２番"_s);
    grid->SetCells(2, 2, u"5-13"_s);
    return w;
}

// The summary sheet on the page of `grid`, with values in `block`
// (activating the window shows the mixture's standards again in row 1).
std::function<GridDeleteCase::Window()> SummarySheet(int grid, QRect block)
{
    return [grid, block] {
        auto* sheet = new TfrmEditSokatuhyo;
        GridDeleteCase::Window w = Shown(sheet);
        TSheetGrid* g = sheet->Grid(grid);
        auto* pages = Child<QTabWidget>(w.get(), "PageControl1");
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(g))
                pages->setCurrentIndex(i);
        for (int r = block.top(); r <= block.bottom(); ++r)
            for (int c = block.left(); c <= block.right(); ++c)
                if (!g->IsFixedCell(c, r))
                    g->SetCells(c, r, QString("%1.%2").arg(c).arg(r));
        return w;
    };
}

const QList<QPoint> kNone;

const GridDeleteCase kCases[] = {
    {"TargetGrading", TargetGrading, "StringGrid1", QRect(3, 3, 1, 1), kNone, "Image1", GridDeleteCase::InEditor},
    {"TargetGradingCentre", TargetGrading, "StringGrid1", QRect(2, 3, 1, 1), {{2, 3}}, "Image1", GridDeleteCase::None},
    // Nothing in the density correction can be typed.
    {"DensityCorrection", DensityCorrection, "StringGrid1", QRect(1, 1, 1, 1), {{1, 1}}, nullptr, GridDeleteCase::None},
    {"GradingStandards", GradingStandards, "StringGrid1", QRect(1, 12, 1, 1), kNone, "Image1",
     GridDeleteCase::InEditor},
    {"MixtureStandardsAggregates", MixtureStandards, "StringGrid1", QRect(1, 1, 1, 1), kNone, nullptr,
     GridDeleteCase::InEditor},
    {"MixtureStandardsMarshall", MixtureStandards, "StringGrid2", QRect(1, 3, 1, 1), kNone, nullptr,
     GridDeleteCase::InEditor},
    {"Plant", Plant, "StringGrid1", QRect(2, 2, 1, 1), kNone, nullptr, GridDeleteCase::InEditor},
    // A block stretched over the headings keeps them.
    {"SummarySheetAsphalt",
     SummarySheet(1, QRect(0, 0, 3, 3)),
     "StringGrid1",
     QRect(0, 0, 3, 3),
     {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}},
     nullptr,
     GridDeleteCase::SheetMenu},
    {"SummarySheetMarshall", SummarySheet(12, QRect(1, 2, 2, 2)), "StringGrid12", QRect(1, 2, 2, 2), kNone, nullptr,
     GridDeleteCase::SheetMenu},
};

class GridDeleteTest : public TestEnv, public ::testing::WithParamInterface<GridDeleteCase> {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
        MixtureSamples::FillSampleMixture(mixture.Data);
        Gozai = &mixture;
        QGuiApplication::clipboard()->setText(u"before"_s);
    }
    void TearDown() override
    {
        Gozai = nullptr;
        TestEnv::TearDown();
    }

    static QLineEdit* OpenEditor(TStringGrid* grid)
    {
        for (auto* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
    static void ClickCell(TStringGrid* grid, int col, int row)
    {
        const QRect cell = grid->visualItemRect(grid->item(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // A click on the block's last cell (where the grid opens an editor on
    // the current cell, Enter ends it), stretched to its first cell with
    // Shift and the arrows.
    static void SelectBlock(TStringGrid* grid, const QRect& block)
    {
        QApplication::setActiveWindow(grid->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
        ClickCell(grid, block.right(), block.bottom());
        if (QLineEdit* editor = OpenEditor(grid)) {
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        for (int i = 1; i < block.width(); ++i)
            QTest::keyClick(grid, Qt::Key_Left, Qt::ShiftModifier);
        for (int i = 1; i < block.height(); ++i)
            QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
        ASSERT_EQ(OpenEditor(grid), nullptr);
        ASSERT_EQ(grid->SelectedBlock(), block);
    }
    static QStringList Cells(const TStringGrid* grid)
    {
        QStringList cells;
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                cells << grid->Cells(c, r);
        return cells;
    }
    static QImage Picture(QWidget* w, const char* name)
    {
        return name ? Child<QLabel>(w, name)->pixmap().toImage() : QImage();
    }

    TGozai mixture;
};

TEST_P(GridDeleteTest, DeleteCutsTheTypedCellsOfTheSelectedBlock)
{
    const GridDeleteCase& c = GetParam();
    const GridDeleteCase::Window w = c.open();
    auto* grid = Child<TStringGrid>(w.get(), c.grid);
    SelectBlock(grid, c.block);
    const QStringList before = Cells(grid);
    const QImage picture = Picture(w.get(), c.picture);

    PressDelete(grid);
    EXPECT_EQ(OpenEditor(grid), nullptr);
    QStringList expected = before;
    bool emptied = false;
    for (int r = c.block.top(); r <= c.block.bottom(); ++r) {
        for (int col = c.block.left(); col <= c.block.right(); ++col) {
            if (c.kept.contains(QPoint(col, r)))
                continue;
            ASSERT_FALSE(before[r * grid->ColCount() + col].isEmpty()) << "nothing to cut in " << col << "," << r;
            expected[r * grid->ColCount() + col] = QString();
            emptied = true;
        }
    }
    EXPECT_EQ(Cells(grid), expected);
    if (c.picture) {
        EXPECT_EQ(Picture(w.get(), c.picture) != picture, emptied) << "the picture follows the cells";
    }
    SaveShot(w.get(), QString::fromLatin1(c.window) + u"-delete"_s);

    switch (c.paste) {
    case GridDeleteCase::None: return;
    case GridDeleteCase::InEditor: {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), before[c.block.top() * grid->ColCount() + c.block.left()]);
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit* editor = OpenEditor(grid);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        break;
    }
    case GridDeleteCase::SheetMenu: {
        // The sheet keeps a clipboard of its own and leaves the system's.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);
        emit grid->customContextMenuRequested(grid->visualItemRect(grid->currentItem()).center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 3);
        ASSERT_EQ(menu->actions()[2]->text(), u"貼り付け(&V)"_s);
        menu->actions()[2]->trigger();
        menu->hide();
        break;
    }
    }
    EXPECT_EQ(Cells(grid), before);
    if (c.picture) {
        EXPECT_EQ(Picture(w.get(), c.picture), picture);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, GridDeleteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
