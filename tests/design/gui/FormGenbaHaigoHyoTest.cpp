#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <memory>

#include "data/DataEntrySequence.h"
#include "design/GenbaHaigoHyo.h"
#include "design/gui/FormGenbaHaigoHyo.h"
#include "design/gui/SiteTableGrid.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/gui/CellFits.h"
#include "tests/support/gui/DesktopFonts.h"
#include "tests/support/gui/OrderColumn.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;

namespace {

// Rows of the sample's table in the grid.
constexpr int kBin1Row = 6;
constexpr int kRecycledRow = 13;
constexpr int kAsphaltRow = 21;
constexpr int kTotalRow = 25;

// Every text of the grid, to see that nothing changed.
QStringList Texts(TvaSpread* grid)
{
    QStringList texts;
    for (int row = 1; row <= grid->MaxRows(); ++row)
        for (int col = 1; col <= grid->MaxCols(); ++col)
            texts << grid->GetCellText(col, row);
    return texts;
}

void RightClick(TvaSpread* grid, int col, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, cell.center());
}

}  // namespace

class FormGenbaHaigoHyoTest : public SampleStepFixture<TFormGenbaHaigoHyo> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        WriteRegString(u"value2"_s, u"1"_s);
        SiteTableSamples::FillSampleSiteMixTest(mixture.Data);
        FormGenbaHaigoHyo = new TFormGenbaHaigoHyo;
        f = FormGenbaHaigoHyo;
        g = f->vaSpread11;
    }
    TvaSpread* g = nullptr;
};

TEST_F(FormGenbaHaigoHyoTest, ShowsTheComputedTableAndNextStoresItAsShown)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"密粒13再生.G14"_s);
        EXPECT_EQ(g->GetCellText(4, 4), u"②X100/⑥"_s);
        EXPECT_EQ(g->GetCellText(5, 2), u"計量質量"_s);
        EXPECT_EQ(g->GetCellText(1, kBin1Row), u"1番ビン"_s);
        EXPECT_EQ(g->GetCellText(2, kBin1Row), u"20.0"_s);
        EXPECT_EQ(g->GetCellText(1, kRecycledRow), u"再生骨材13-0"_s);
        EXPECT_EQ(g->GetCellText(3, kRecycledRow), u"29.51"_s);
        EXPECT_EQ(g->GetCellText(3, kTotalRow), u"105.49"_s);
        EXPECT_EQ(g->GetCellText(3, 24), u"⑥"_s);
        EXPECT_EQ(g->GetCellText(4, kTotalRow), u"100.00"_s);
        EXPECT_EQ(g->GetCellText(5, kTotalRow), u"1000.00"_s);
        EXPECT_EQ(f->vaSpread12->GetCellText(1, 1), u"計量順"_s);
        EXPECT_EQ(f->vaSpread12->GetCellText(1, 2), u"1"_s);
        // The pigment has no code: its cell is empty.
        EXPECT_EQ(f->vaSpread12->GetCellText(1, 11), QString());
        SaveShot(f, u"FormGenbaHaigoHyo"_s);
        // An edit reaches the record only through "次へ＞".
        g->SetCellText(5, kBin1Row, u"190.00"_s);
        EXPECT_NE(mixture.Data.SiteTables[0].Row[0].Value[kSiteWeighed].Str(), u"190.00"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    // Row 0 of the first site table: name, then A at 33, weighed mass at 72.
    EXPECT_EQ(RecordText<32>(saved, 44875).Str(), u"1番ビン"_s);
    EXPECT_EQ(RecordText<12>(saved, 44875 + 33).Str(), u"20.0"_s);
    EXPECT_EQ(RecordText<12>(saved, 44875 + 72).Str(), u"190.00"_s);
    // Totals: ⑥ at 1483, the weighed masses at 1509.
    EXPECT_EQ(RecordText<12>(saved, 44875 + 1483).Str(), u"105.49"_s);
    EXPECT_EQ(RecordText<12>(saved, 44875 + 1509).Str(), u"1000.00"_s);
    // The plant tests of groups 11 and 12 at the laboratory's set content.
    EXPECT_EQ(RecordText<8>(saved, 33907).Str(), u"5.3"_s);
    EXPECT_EQ(RecordText<8>(saved, 34402).Str(), u"5.3"_s);
}

TEST_F(FormGenbaHaigoHyoTest, HeadingsShowWholeAndEachCodeStandsOnItsMaterialsRow)
{
    Run([&] {
        for (int c = 1; c <= 6; ++c)
            for (int row = 1; row <= 5; ++row)
                EXPECT_TRUE(ShowsWhole(g, c - 1, g->GetCellText(c, row))) << c << " " << row;
        // The heading of a mixture without recycled aggregate fits too.
        SiteTableGrid::ShowMixtureHeading(g, false);
        EXPECT_EQ(g->GetCellText(4, 4), u"①X(100-AS量)"_s);
        EXPECT_TRUE(ShowsWhole(g, 3, g->GetCellText(4, 4)));
        SaveShot(f, u"FormGenbaHaigoHyo-without-recycled"_s);

        // Each code's text is centred on its material's row of the table,
        // also where its cell spans a spacer below.
        TvaSpread* order = f->vaSpread12;
        auto top = [&](TvaSpread* grid, int row) {
            return grid->viewport()->mapTo(f, QPoint(0, grid->rowViewportPosition(row - 1))).y();
        };
        for (int k = 0; k < kSiteRows; ++k) {
            const int band = order->RowTextHeight(k + 2) > 0 ? order->RowTextHeight(k + 2) : order->RowHeight(k + 2);
            EXPECT_EQ(top(order, k + 2), top(g, GridRowOf(k))) << k;
            EXPECT_EQ(band, g->RowHeight(GridRowOf(k))) << k;
            EXPECT_EQ(order->CellAlignment(1, k + 2) & Qt::AlignVertical_Mask, Qt::AlignVCenter) << k;
        }
        // The other heading is a change of the table the window holds.
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
}

// In a desktop font of 11 points the table is wider than its view: the
// sideways scroll bar shortens it and it scrolls, a row a step and at its end
// less than a row. Each code stays on its material's row wherever the table
// is scrolled, by the wheel over the table, its scroll bar or the wheel over
// the codes.
TEST_F(FormGenbaHaigoHyoTest, CodesStayOnTheirMaterialsRowsWhereverTheTableIsScrolled)
{
    delete f;
    {
        AppFont font(QFont(u"IPAPGothic"_s, 11));
        FormGenbaHaigoHyo = f = new TFormGenbaHaigoHyo;
    }
    g = f->vaSpread11;
    Run([&] {
        TvaSpread* order = f->vaSpread12;
        QScrollBar* bar = g->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the table scrolls";
        EXPECT_EQ(CodesOffTheirRows(f, g, order), QStringList());
        for (int step = 1; step <= bar->maximum() + 1; ++step) {
            TurnWheel(g, -1);
            EXPECT_EQ(CodesOffTheirRows(f, g, order), QStringList()) << "wheel step " << step;
        }
        EXPECT_EQ(bar->value(), bar->maximum());
        // At the end the table has moved part of a row further than its steps.
        EXPECT_NE(g->rowViewportPosition(0) % g->RowHeight(1), 0);
        SaveShot(f, u"FormGenbaHaigoHyo-scrolled"_s);
        bar->setValue(0);
        bar->setValue(bar->maximum());
        EXPECT_EQ(CodesOffTheirRows(f, g, order), QStringList()) << "scroll bar at its end";
        TurnWheel(order, bar->maximum() + 1);
        EXPECT_EQ(bar->value(), 0) << "the wheel over the codes scrolls the table";
        EXPECT_EQ(CodesOffTheirRows(f, g, order), QStringList()) << "back at the top";
        Click("BitBtn4");
    });
}

TEST_F(FormGenbaHaigoHyoTest, TypedAsphaltChangesThePercentagesAndRecalculateBringsTheLabValueBack)
{
    Run([&] {
        const QString bin1 = g->GetCellText(4, kBin1Row);
        g->SetCellText(3, kAsphaltRow, u"4.50"_s);
        QTest::keyRelease(g, Qt::Key_Return);
        EXPECT_EQ(g->GetCellText(3, kTotalRow), u"106.01"_s);
        EXPECT_NE(g->GetCellText(4, kBin1Row), bin1);
        EXPECT_EQ(mixture.Data.SiteTables[0].Row[kNewAsphalt].Value[kSiteB].Str(), u"4.50"_s);

        Click("Button1");
        EXPECT_EQ(g->GetCellText(3, kAsphaltRow), u"3.98"_s);
        EXPECT_EQ(g->GetCellText(3, kTotalRow), u"105.49"_s);
        EXPECT_EQ(g->GetCellText(4, kBin1Row), bin1);

        // The typed asphalt sets the plant tests' content at the total binder.
        g->SetCellText(3, kAsphaltRow, u"4.50"_s);
        QTest::keyRelease(g, Qt::Key_Down);
        Click("BitBtn3");
    });
    EXPECT_EQ(mixture.Data.Marshall.Groups[kMarshallPlantStandardGroup].AsphaltContent.Str(),
              PlantAsphaltContent(mixture.Data));
    EXPECT_NE(mixture.Data.Marshall.Groups[kMarshallPlantStandardGroup].AsphaltContent.Str(), u"5.3"_s);
}

TEST_F(FormGenbaHaigoHyoTest, OptionsAndSwappedOrderCodesTakeEffect)
{
    const int cumulative = mixture.Data.SiteTables[0].RecycledOnlyCumulative;
    const int first = mixture.Data.WeighingOrder[0];
    Run([&] {
        const double bins = StrToFloatSafe(g->GetCellText(6, 10));
        const double own = StrToFloatSafe(g->GetCellText(5, kRecycledRow));
        EXPECT_EQ(g->GetCellText(6, kRecycledRow), g->GetCellText(5, kRecycledRow));
        // "No": the recycled aggregate (code 7) carries on the five bins' total.
        Child<QRadioButton>(f, "RadioGroup1No")->click();
        EXPECT_EQ(+mixture.Data.SiteTables[0].RecycledOnlyCumulative, 1);
        EXPECT_EQ(g->GetCellText(6, kRecycledRow), FormatFloat(u"0.00"_s, bins + own));

        // Two right-button presses exchange the codes of bins 1 and 2 ...
        RightClick(f->vaSpread12, 1, 2);
        RightClick(f->vaSpread12, 1, 3);
        EXPECT_EQ(f->vaSpread12->GetCellText(1, 2), u"2"_s);
        EXPECT_EQ(f->vaSpread12->GetCellText(1, 3), u"1"_s);
        EXPECT_EQ(+mixture.Data.WeighingOrder[0], 1);
        // ... which take effect at the next recalculation: bin 2 is weighed first.
        Click("Button1");
        EXPECT_EQ(+mixture.Data.WeighingOrder[0], 2);
        EXPECT_EQ(g->GetCellText(6, kBin1Row + 1), g->GetCellText(5, kBin1Row + 1));
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
    EXPECT_FALSE(Saved());
    // Dropped when asked: the options and the order are as they were.
    EXPECT_EQ(+mixture.Data.SiteTables[0].RecycledOnlyCumulative, cumulative);
    EXPECT_EQ(+mixture.Data.WeighingOrder[0], first);
}

// The table the show computes is the window's until "次へ＞": back and
// close, nothing typed, give the record back as the window found it.
TEST_F(FormGenbaHaigoHyoTest, BackAndCloseGiveBackWhatTheShowComputed)
{
    const auto found = std::make_unique<GozaiRecord>(mixture.Data);
    for (const char* button : {"BitBtn1", "BitBtn4"}) {
        const int answer = Run([&] {
            EXPECT_EQ(mixture.Data.SiteTables[0].Total[kSiteB].Str(), u"105.49"_s) << button;
            Click(button);
        });
        EXPECT_EQ(answer, QString(button) == "BitBtn1" ? StepBack : StepClose);
        EXPECT_EQ(std::memcmp(&mixture.Data, found.get(), sizeof(GozaiRecord)), 0) << button;
        EXPECT_FALSE(Saved()) << button;
    }
}

// Only the new asphalt's B takes typing: a digit typed on any other value,
// or on a total, opens no editor, says why and changes neither the grid nor
// the record; on a row without a material it does nothing.
TEST_F(FormGenbaHaigoHyoTest, AComputedCellTakesNoTypingAndSaysWhy)
{
    Run([&] {
        const SiteTableRecord table = mixture.Data.SiteTables[0];
        const QStringList shown = Texts(g);
        ExpectCellsTakeNoTyping(g, {{2, kBin1Row, true},
                                    {3, kBin1Row, true},
                                    {4, kBin1Row, true},
                                    {5, kRecycledRow, true},
                                    {6, kRecycledRow, true},
                                    {4, kAsphaltRow, true},
                                    {2, kTotalRow, true},
                                    {3, kTotalRow, true},
                                    {6, kTotalRow, true},
                                    {3, GridRowOf(5), false},
                                    {3, GridRowOf(kModifier), false}});
        EXPECT_EQ(Texts(g).join(u'|').toStdString(), shown.join(u'|').toStdString());
        EXPECT_EQ(std::memcmp(&mixture.Data.SiteTables[0], &table, sizeof table), 0);
        Click("BitBtn4");
    });
}

// The one value the site mix table takes, the new asphalt's outer
// percentage, is no share with a minus sign: "-0" typed or pasted there is
// refused as "-20" is, and the table keeps the laboratory's value.
TEST_F(FormGenbaHaigoHyoTest, ASignedShareIsRefusedTypedAndPasted)
{
    MessageScript::Enable();
    Run([&] {
        const QStringList before = Texts(g);
        for (const QString& text : {u"-20"_s, u"-0"_s, u"-0.00"_s}) {
            SCOPED_TRACE(text.toStdString());
            MessageScript::Reset();
            MessageScript::Enable();
            TypeInCell(g, 3, kAsphaltRow, text);
            QTest::qWait(50);
            EXPECT_EQ(Texts(g), before);
            ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
            EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(u"「"_s + text + u"」は負の"_s))
                << MessageScript::ShownTexts()[0].toStdString();
            MessageScript::Reset();
            MessageScript::Enable();
            QGuiApplication::clipboard()->setText(text);
            StartTypingInCell(g, 3, kAsphaltRow, QString());
            QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(Texts(g), before);
            EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
        }
        Click("BitBtn3");
    });
    EXPECT_EQ(mixture.Data.SiteTables[0].Row[kNewAsphalt].Value[kSiteB].Str(), u"3.98"_s);
    MessageScript::Reset();
}

// A share typed or pasted with a "+" sign is the number it reads as: the
// cell shows it without the sign, the table computes with it and the step
// stores and prints it as that number.
TEST_F(FormGenbaHaigoHyoTest, APlusSignedShareIsKeptAsItsNumber)
{
    MessageScript::Enable();
    Run([&] {
        TypeInCell(g, 3, kAsphaltRow, u"+4.50"_s);
        // The table computes as Enter is let go over the grid.
        QTest::keyRelease(g, Qt::Key_Return);
        EXPECT_EQ(g->GetCellText(3, kAsphaltRow), u"4.50"_s);
        EXPECT_EQ(g->GetCellText(3, kTotalRow), u"106.01"_s);
        EXPECT_EQ(mixture.Data.SiteTables[0].Row[kNewAsphalt].Value[kSiteB].Str(), u"4.50"_s);
        QGuiApplication::clipboard()->setText(u"+4.60"_s);
        g->SetActiveCell(3, kAsphaltRow);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g->GetCellText(3, kAsphaltRow), u"4.60"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty()) << MessageScript::ShownTexts().join(u'|').toStdString();
        Click("BitBtn3");
    });
    EXPECT_EQ(SavedFile().SiteTables[0].Row[kNewAsphalt].Value[kSiteB].Str(), u"4.60"_s);
    MessageScript::Reset();
}
