#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QRadioButton>
#include <cstring>

#include "data/DataEntrySequence.h"
#include "design/SaiyoHijyu.h"
#include "design/gui/FormSaiyohijyu.h"
#include "foundation/Conv.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"

namespace {
QString U(const char* s)
{
    return QString::fromUtf8(s);
}
}  // namespace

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
        EXPECT_EQ(f->windowTitle(), U("計算に用いる材料の密度：密粒13再生.G08"));
        EXPECT_TRUE(Child<QRadioButton>(f, "RadioButton1")->isChecked());
        const char* names[] = {"ストアス60/80",    "石灰石粉", "回収ダスト", "粗目砂",       "細目砂",
                               "スクリーニングス", "6号砕石",  "7号砕石",    "再生骨材13-0", ""};
        const char* rule0[] = {"1.034", "2.712", "2.680", "2.622", "2.622", "2.622", "2.622", "2.622", "2.521", ""};
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(g->GetCellText(1, 3 + i), U(names[i])) << i;
            EXPECT_EQ(g->GetCellText(5, 3 + i), U(rule0[i])) << i;
        }
        EXPECT_EQ(g->GetCellText(2, 6), U("2.601"));
        EXPECT_EQ(g->GetCellText(4, 6), U("1.55"));
        // Rule 1: only the coarse aggregates take the mean.
        Child<QRadioButton>(f, "RadioButton2")->click();
        EXPECT_EQ(g->GetCellText(5, 6), U("2.601"));
        EXPECT_EQ(g->GetCellText(5, 9), U("2.622"));
        g->SetCellText(5, 11, U("2.500"));
        SaveShot(f, U("FormSaiyohijyu"));
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.SaiyoJyoken, 1);
    EXPECT_EQ(saved.SaiyoZairyoName[0].Str(), U("ストアス60/80"));
    EXPECT_EQ(saved.SaiyoMitudo[3].Str(), U("2.601"));
    EXPECT_EQ(saved.SaiyoMitudo[8].Str(), U("2.500"));
    EXPECT_EQ(saved.SaiyoKyusui[6].Str(), U("1.55"));
    EXPECT_TRUE(saved.SaiyoZairyoName[9].IsEmpty());
    // The lookup answers from the stored table while the window lives.
    ASSERT_NE(SaiyoHijyu, nullptr);
    EXPECT_EQ(SaiyoHijyu->GetSaiyoMitudo(U("再生骨材13-0")), U("2.500"));
    EXPECT_EQ(SaiyoHijyu->CalcKValue(U(" 6号砕石 "), 35.2), U("13.425"));
}

TEST_F(FormSaiyohijyuTest, TheStoredRuleIsShownAndCloseStoresNothing)
{
    WriteRegString("PMA_Saiyomitudo", "true");
    mixture.Data.SaiyoJyoken = 2;
    const int answer = Run([&] {
        EXPECT_TRUE(Child<QRadioButton>(f, "RadioButton3")->isChecked());
        EXPECT_EQ(g->GetCellText(5, 6), U("2.601"));
        EXPECT_EQ(g->GetCellText(3, 1), U("絶乾密度"));
        Child<QRadioButton>(f, "RadioButton1")->click();
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
    EXPECT_EQ(mixture.Data.SaiyoJyoken, 2);
    EXPECT_TRUE(mixture.Data.SaiyoZairyoName[0].IsEmpty());
    EXPECT_FALSE(Saved());
}
