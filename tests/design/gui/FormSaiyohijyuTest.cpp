#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QRadioButton>
#include <cstring>

#include "data/DataEntrySequence.h"
#include "design/SaiyoHijyu.h"
#include "design/gui/FormSaiyohijyu.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;

class FormSaiyohijyuTest : public SampleStepFixture<TFormSaiyohijyu> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        // Slots 0 to 2 hold fine aggregates, 3 and 4 coarse; all absorb 1.55 %.
        for (int k = 0; k < 3; ++k)
            mixture.Data.NewAggregateMaster[k].Standard.Class = kFineAggregate;
        FormSaiyohijyu = new TFormSaiyohijyu;
        f = FormSaiyohijyu;
        g = f->vaSpread11;
    }
    TvaSpread* g = nullptr;
};

TEST_F(FormSaiyohijyuTest, TheRuleRefillsTheTableAndNextStoresWhatIsShown)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"計算に用いる材料の密度：密粒13再生.G08"_s);
        EXPECT_TRUE(Child<QRadioButton>(f, "RadioButton1")->isChecked());
        const char* names[] = {"ストアス60/80",    "石灰石粉", "回収ダスト", "粗目砂",       "細目砂",
                               "スクリーニングス", "6号砕石",  "7号砕石",    "再生骨材13-0", ""};
        const char* rule0[] = {"1.034", "2.712", "2.680", "2.622", "2.622", "2.622", "2.622", "2.622", "2.521", ""};
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(g->GetCellText(1, 3 + i), QString::fromUtf8(names[i])) << i;
            EXPECT_EQ(g->GetCellText(5, 3 + i), QString::fromUtf8(rule0[i])) << i;
        }
        EXPECT_EQ(g->GetCellText(2, 6), u"2.601"_s);
        EXPECT_EQ(g->GetCellText(4, 6), u"1.55"_s);
        // Rule 1: only the coarse aggregates take the mean.
        Child<QRadioButton>(f, "RadioButton2")->click();
        EXPECT_EQ(g->GetCellText(5, 6), u"2.601"_s);
        EXPECT_EQ(g->GetCellText(5, 9), u"2.622"_s);
        g->SetCellText(5, 11, u"2.500"_s);
        SaveShot(f, u"FormSaiyohijyu"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(+saved.SaiyoJyoken, 1);
    EXPECT_EQ(saved.SaiyoZairyoName[0].Str(), u"ストアス60/80"_s);
    EXPECT_EQ(saved.SaiyoMitudo[3].Str(), u"2.601"_s);
    EXPECT_EQ(saved.SaiyoMitudo[8].Str(), u"2.500"_s);
    EXPECT_EQ(saved.SaiyoKyusui[6].Str(), u"1.55"_s);
    EXPECT_TRUE(saved.SaiyoZairyoName[9].IsEmpty());
    // The lookup answers from the stored table while the window lives.
    ASSERT_NE(SaiyoHijyu, nullptr);
    EXPECT_EQ(SaiyoHijyu->GetSaiyoMitudo(u"再生骨材13-0"_s), u"2.500"_s);
    EXPECT_EQ(SaiyoHijyu->CalcKValue(u" 6号砕石 "_s, 35.2), u"13.425"_s);
}

TEST_F(FormSaiyohijyuTest, TheStoredRuleIsShownAndCloseStoresNothing)
{
    WriteRegString("PMA_Saiyomitudo", "true");
    mixture.Data.SaiyoJyoken = 2;
    const int answer = Run([&] {
        EXPECT_TRUE(Child<QRadioButton>(f, "RadioButton3")->isChecked());
        EXPECT_EQ(g->GetCellText(5, 6), u"2.601"_s);
        EXPECT_EQ(g->GetCellText(3, 1), u"絶乾密度"_s);
        Child<QRadioButton>(f, "RadioButton1")->click();
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
    EXPECT_EQ(+mixture.Data.SaiyoJyoken, 2);
    EXPECT_TRUE(mixture.Data.SaiyoZairyoName[0].IsEmpty());
    EXPECT_FALSE(Saved());
}

// The densities typed here feed the later steps: "2,500" would be read as
// 2500 and one in full-width digits as 0, with no word said.
TEST_F(FormSaiyohijyuTest, ADensityThatIsNoPlainNumberIsRefusedAndTheCellKeepsItsValue)
{
    const int answer = Run([&] {
        for (const QString& typed : {u"2,500"_s, u"2.5oo"_s}) {
            MessageScript::Reset();
            TypeInCell(g, 5, 11, typed);
            EXPECT_EQ(MessageScript::ShownTexts().size(), 1) << typed.toStdString();
            EXPECT_EQ(g->GetCellText(5, 11), u"2.521"_s);
        }
        MessageScript::Reset();
        TypeInCell(g, 5, 11, u"2.500"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(SavedFile().SaiyoMitudo[8].Str(), u"2.500"_s);
}
