/*
 * Drives the new-asphalt-content step form through the sample-step fixture. SetUp makes a mixture
 * whose recycled aggregate sits in blend column 2 at 30.0 % with an added amount of 10.0, then
 * builds the form. Each test works the grid g and the buttons inside Run and checks the step
 * answer Run returns. "次へ" (BitBtn3) gives StepNext and a saved record; BitBtn4 with a queued yes
 * gives StepClose, leaves the record as it was and saves nothing. The expected grid texts are
 * worked from the SetUp values, so changing them changes those numbers.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/gui/FormSinAsRyo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeOverLimit.h"

using namespace Qt::StringLiterals;

class FormSinAsRyoTest : public SampleStepFixture<TFormSinAsRyo> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        // The recycled aggregate (5.12 % old asphalt) is blend column 2 at 30.0 %.
        GozaiRecord& r = mixture.Data;
        // These settings have to agree on column 2: the 30.0 % in HijyuhoseiTable[2][1] is the
        // share that the 1.62 old-asphalt figure below is worked from.
        r.KotuIndex[7] = 2;
        r.HijyuhoseiSentaku = 1;
        r.HijyuhoseiTable[2][1].Set(u"30.0"_s);
        // This 10.0 is the rate behind the 0.16 in row 4, column 4.
        r.SaiyoTenkaRyo.Set(u"10.0"_s);
        FormSinAsRyo = new TFormSinAsRyo;
        f = FormSinAsRyo;
        g = f->vaSpread11;
    }
    TvaSpread* g = nullptr;
};

TEST_F(FormSinAsRyoTest, EnterOnTheFirstContentFillsTheCasesAndNextStoresThem)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"新アス量の計算：密粒13再生.G07"_s);
        EXPECT_EQ(g->GetCellText(1, 1), u"再生アスファルト量（内割）"_s);
        EXPECT_FALSE(g->RowHidden(3));
        // No modifier: the rate is closed at show.
        EXPECT_EQ(Child<QLineEdit>(f, "Edit1")->text(), QString());
        EXPECT_FALSE(Child<QLabel>(f, "Label1")->isEnabled());
        g->setFocus();
        g->SetActiveCell(2, 1);
        g->SetCellText(2, 1, u"5.0"_s);
        // Return on the first content fills the rest in 0.5 steps up to five cases and leaves the
        // sixth empty.
        QTest::keyClick(g, Qt::Key_Return);
        const char* contents[] = {"5.0", "5.5", "6.0", "6.5", "7.0", ""};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(g->GetCellText(2 + k, 1), QString::fromUtf8(contents[k])) << k;
        // 30 / (1 - 0.0512) - 30 = 1.62; 10 % of it 0.16.
        EXPECT_EQ(g->GetCellText(4, 3), u"1.62"_s);
        EXPECT_EQ(g->GetCellText(4, 4), u"0.16"_s);
        // 5.26 is 5.0 / (1 - 0.050), the content turned into an outer percentage; saved
        // SotowariAsRyo[1] is likewise 5.5 / 0.945 = 5.82.
        EXPECT_EQ(g->GetCellText(2, 2), u"5.26"_s);
        // 3.48 = 5.26 - 1.62 - 0.16.
        EXPECT_EQ(g->GetCellText(2, 5), u"3.48"_s);
        // There is no modifier, so its row stays empty.
        EXPECT_EQ(g->GetCellText(2, 6), QString());
        SaveShot(f, u"FormSinAsRyo"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.AsRyo[0].Str(), u"5.0"_s);
    EXPECT_EQ(saved.AsRyo[4].Str(), u"7.0"_s);
    EXPECT_TRUE(saved.AsRyo[5].IsEmpty());
    EXPECT_EQ(saved.SotowariAsRyo[1].Str(), u"5.82"_s);
    EXPECT_EQ(saved.KyuAsRyo.Str(), u"1.62"_s);
    EXPECT_EQ(saved.TenkazaiRyo.Str(), u"0.16"_s);
    EXPECT_EQ(saved.SinAsRyoSotowari[0].Str(), u"3.48"_s);
}

TEST_F(FormSinAsRyoTest, DeleteClearsTheSelectedContentsAsInTheOtherGrids)
{
    Run([&] {
        g->setFocus();
        g->SetCellText(2, 1, u"5.0"_s);
        g->SetCellText(3, 1, u"5.5"_s);
        g->SetCellText(4, 1, u"6.0"_s);
        // The user drags over the third and fourth contents.
        g->SetActiveCell(3, 1);
        // This selects columns 3 to 4 of row 1, so Delete must leave the content in column 2
        // alone.
        g->SetCol(3);
        g->SetRow(1);
        g->SetCol2(4);
        g->SetRow2(1);
        g->SetAction(TvaSpread::ActionSelectBlock);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(g->GetCellText(2, 1), u"5.0"_s);
        EXPECT_EQ(g->GetCellText(3, 1), QString());
        EXPECT_EQ(g->GetCellText(4, 1), QString());
        EXPECT_EQ(g->GetCellText(1, 1), u"再生アスファルト量（内割）"_s);  // the label stays
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
}

TEST_F(FormSinAsRyoTest, WithoutRecycledAggregateTheOldAsphaltRowsHideAndCloseStoresNothing)
{
    GozaiRecord& r = mixture.Data;
    // Clearing the recycled name relabels the content row and hides the old-asphalt rows 3 to 5;
    // the modifier name then opens rows 6 and 7.
    RecordText<32>(r, FileOffsets::RecycledName).Clear();
    RecordText<32>(r, FileOffsets::ModifierName).Set(u"改質剤S"_s);
    r.KaisituKonnyuRitu.Set(u"5"_s);
    r.AsRyo[0].Set(u"5.0"_s);
    const int answer = Run([&] {
        EXPECT_EQ(g->GetCellText(1, 1), u"アスファルト量"_s);
        EXPECT_EQ(Child<QLabel>(f, "Label2")->text(), u"アスファルト量の"_s);
        for (int row : {3, 4, 5})
            EXPECT_TRUE(g->RowHidden(row)) << row;
        EXPECT_FALSE(g->RowHidden(6));
        // At 5 %, 0.26 is 5 % of the outer 5.26 and 0.25 is 5 % of 5.0; a rate of 10 doubles the
        // latter to 0.50.
        EXPECT_EQ(g->GetCellText(2, 6), u"0.26"_s);
        EXPECT_EQ(g->GetCellText(2, 7), u"0.25"_s);
        Child<QLineEdit>(f, "Edit1")->setText(u"10"_s);
        EXPECT_EQ(g->GetCellText(2, 7), u"0.50"_s);
        g->SetCellText(3, 1, u"6.0"_s);
        // Dropped when the user says so.
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
    // The rate typed on screen and the sixth-case content are dropped on close, and no modifier
    // share is written.
    EXPECT_EQ(r.KaisituKonnyuRitu.Str(), u"5"_s);
    EXPECT_TRUE(r.AsRyo[1].IsEmpty());
    EXPECT_TRUE(r.KaisituUchiwari[0].IsEmpty());
    EXPECT_FALSE(Saved());
}

// A content in full-width digits or with a comma would be read as 0: its
// case would never be calculated and its Marshall group get no content.
TEST_F(FormSinAsRyoTest, AContentThatIsNoPlainNumberIsRefusedAndTheCaseStaysEmpty)
{
    const int answer = Run([&] {
        for (const QString& typed : {u"７．５"_s, u"7,5"_s}) {
            MessageScript::Reset();
            TypeThrough(g, 7, 1, typed);
            EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
            // The refusal quotes what was typed in 「」, so the user sees which entry was rejected.
            EXPECT_TRUE(MessageScript::ShownTexts().value(0).startsWith(u"「"_s + typed + u"」"_s));
            EXPECT_EQ(g->GetCellText(7, 1), QString());
            // An empty column 2 shows that no case was calculated for the refused content.
            EXPECT_EQ(g->GetCellText(7, 2), QString());
        }
        MessageScript::Reset();
        EXPECT_EQ(TypeThrough(g, 7, 1, u"7.5"_s), u"7.5"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        EXPECT_FALSE(g->GetCellText(7, 2).isEmpty());
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(SavedFile().AsRyo[5].Str(), u"7.5"_s);
}
