#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <memory>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/gui/FormMokuhyoRyudo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/StringGrid.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/StepWindowFixture.h"
#include "tests/support/gui/TypeOverLimit.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

class FormMokuhyoRyudoTest : public StepWindowFixture<TFormMokuhyoRyudo> {
protected:
    void SetUp() override
    {
        StepWindowFixture::SetUp();
        WriteRegString("value1", "false");
        MixtureSamples::FillSampleMixture(mixture.Data);
        FormMokuhyoRyudo = new TFormMokuhyoRyudo;
        f = FormMokuhyoRyudo;
    }
    GozaiRecord SavedFile() { return StepWindowFixture::SavedFile(u"密粒13再生"_s); }
};

TEST_F(FormMokuhyoRyudoTest, ShowsTheUsedSievesAndStoresTheTargetsOnNext)
{
    TStringGrid* g = f->StringGrid1;
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"目標粒度の設定：密粒13再生.G03"_s);
        EXPECT_EQ(Child<QLabel>(f, "Label2")->text(), u"密粒13再生"_s);
        ASSERT_EQ(g->RowCount(), 1 + MixtureSamples::kRangedSieveCount);
        EXPECT_EQ(g->Cells(1, 0), u"粒度範囲"_s);
        EXPECT_EQ(g->Cells(3, 0), u"目標粒度"_s);
        const char* labels[] = {"19.0", "13.2", "4.75", "2.36", "600μ", "300μ", "150μ", "75μ"};
        const char* centres[] = {"100.0", "97.5", "62.5", "42.5", "24.0", "15.5", "11.0", "6.0"};
        // The standard's ranges read as the other windows show them.
        const char* ranges[] = {"100", "95～100", "55～70", "35～50", "18～30", "10～21", "6～16", "4～8"};
        for (int r = 1; r < g->RowCount(); ++r) {
            EXPECT_EQ(g->Cells(0, r), QString::fromUtf8(labels[r - 1]));
            EXPECT_EQ(g->Cells(1, r), QString::fromUtf8(ranges[r - 1]));
            EXPECT_EQ(g->Cells(2, r), QString::fromUtf8(centres[r - 1]));
            EXPECT_EQ(g->Cells(3, r), QString::fromUtf8(centres[r - 1]));
        }
        // Only the target column takes typing.
        EXPECT_FALSE(g->item(1, 2)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(g->item(1, 3)->flags() & Qt::ItemIsEditable);
        g->SetCells(3, 1, u"100"_s);
        g->SetCells(3, 2, u"100"_s);
        g->SetCells(3, 3, u"60.0"_s);
        SaveShot(f, u"FormMokuhyoRyudo"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    // 19.0 (sieve 8) passes whole above another 100: "-"; 13.2 keeps its 100.
    EXPECT_EQ(saved.MokuhyoRyudo[7].Str(), u"-"_s);
    EXPECT_EQ(saved.MokuhyoRyudo[8].Str(), u"100"_s);
    EXPECT_EQ(saved.MokuhyoRyudo[10].Str(), u"60.0"_s);
    EXPECT_EQ(saved.MokuhyoRyudo[17].Str(), u"6.0"_s);
    EXPECT_EQ(saved.ChuoRyudo[8].Str(), u"97.5"_s);
    // The range texts go back as the standard writes them.
    EXPECT_EQ(saved.GradingStandardData.Range[8].Str(), u"95_100"_s);
    EXPECT_EQ(saved.GradingStandardData.Range[17].Str(), u"4_8"_s);
    // Sieves the standard does not use keep their empty texts.
    EXPECT_TRUE(saved.MokuhyoRyudo[0].IsEmpty());
    EXPECT_TRUE(saved.MokuhyoRyudo[9].IsEmpty());
}

// A target longer than its field does not go in, so the step saves what the
// table shows.
TEST_F(FormMokuhyoRyudoTest, ATargetLongerThanItsFieldDoesNotGoIn)
{
    Run([&] {
        TStringGrid* g = f->StringGrid1;
        EXPECT_EQ(g->item(3, 3)->toolTip(), u"全角4文字（半角8文字）まで"_s);
        EXPECT_EQ(TypeThrough(g, 3, 3, u"60.000001"_s), u"60.00000"_s);
        EXPECT_TRUE(RefusesWhole(g, 3, 3, u"60.000001"_s));
        Click("BitBtn3");
    });
    EXPECT_EQ(SavedFile().MokuhyoRyudo[10].Str(), u"60.00000"_s);
}

TEST_F(FormMokuhyoRyudoTest, InitialValuesAndCloseLeaveTheStoredTargets)
{
    mixture.Data.MokuhyoRyudo[10].Set(u"58.0"_s);
    const int answer = Run([&] {
        EXPECT_EQ(f->StringGrid1->Cells(3, 3), u"58.0"_s);
        Click("BitBtn1");
        EXPECT_EQ(f->StringGrid1->Cells(3, 3), u"62.5"_s);
        // The centres put in are dropped only when the user says so.
        MessageScript::Reset();
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"入力した値は保存されません。\r閉じますか？"_s});
    });
    EXPECT_EQ(answer, StepClose);
    EXPECT_EQ(mixture.Data.MokuhyoRyudo[10].Str(), u"58.0"_s);
    EXPECT_FALSE(QFile::exists(DataFile(u"密粒13再生.Goz"_s)));
    // The window's own close box answers close as well.
    EXPECT_EQ(Run([&] { f->close(); }), StepClose);
}

// Escape pressed on the way out of a cell leaves the step as it is: the
// window stays, with what was typed, for "次へ＞" to store.
TEST_F(FormMokuhyoRyudoTest, EscapeNeitherClosesTheStepNorDropsWhatWasTyped)
{
    const int answer = Run([&] {
        TStringGrid* g = f->StringGrid1;
        g->setFocus();
        g->setCurrentCell(3, 3);
        g->SetCells(3, 3, u"59.0"_s);
        QTest::keyClick(g, Qt::Key_Escape);
        QTest::keyClick(f, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(g->Cells(3, 3), u"59.0"_s);
        if (f->isVisible())
            Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(SavedFile().MokuhyoRyudo[10].Str(), u"59.0"_s);
}

TEST_F(FormMokuhyoRyudoTest, AStandardWithoutUsedSievesStillSaves)
{
    for (int j = 0; j < 19; ++j)
        RecordText<16>(mixture.Data, 706 + 17 * j).Set(j % 2 ? u"-"_s : QString());
    const int answer = Run([&] {
        EXPECT_EQ(f->StringGrid1->RowCount(), 2);
        EXPECT_EQ(f->StringGrid1->Cells(0, 1), QString());
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_TRUE(QFile::exists(DataFile(u"密粒13再生.Goz"_s)));
}

TEST_F(FormMokuhyoRyudoTest, ARefusedSaveWarnsAndStillGoesOn)
{
    mixture.Data.MixtureName.Clear();
    const int answer = Run([&] {
        EXPECT_EQ(Child<QLabel>(f, "Label2")->text(), u"不明"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(MessageScript::Shown().size(), 1);
    // The targets reached the record even so.
    EXPECT_EQ(mixture.Data.MokuhyoRyudo[10].Str(), u"62.5"_s);
}

// A target in full-width digits or with a comma would be read as 0 or as
// another number by the steps that follow; the step stores none of it.
TEST_F(FormMokuhyoRyudoTest, ATargetThatIsNoPlainNumberIsRefusedOnNext)
{
    mixture.Data.MokuhyoRyudo[11].Set(u"40.0"_s);
    TStringGrid* g = f->StringGrid1;
    const int answer = Run([&] {
        for (const QString& typed : {u"４１．０"_s, u"4,5"_s}) {
            MessageScript::Reset();
            TypeThrough(g, 3, 4, typed);
            Click("BitBtn3");
            EXPECT_EQ(MessageScript::ShownTexts().size(), 1) << typed.toStdString();
            EXPECT_TRUE(MessageScript::ShownTexts().value(0).startsWith(u"2.36 の目標粒度\n「"_s + typed + u"」"_s))
                << MessageScript::ShownTexts().value(0).toStdString();
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(g->currentRow(), 4);
            EXPECT_EQ(mixture.Data.MokuhyoRyudo[11].Str(), u"40.0"_s);
        }
        MessageScript::Reset();
        TypeThrough(g, 3, 4, u"41.0"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(SavedFile().MokuhyoRyudo[11].Str(), u"41.0"_s);
}
