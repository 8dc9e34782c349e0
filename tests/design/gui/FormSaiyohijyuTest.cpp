#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QRadioButton>
#include <cstring>

#include "data/DataEntrySequence.h"
#include "design/DesignChain.h"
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
        MessageScript::Queue(mrYes);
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

// What the step lets the user type is theirs: a measurement or a density
// typed over and stored by "次へ＞" leaves the step following the materials
// it was made from. A material's test changed afterwards is told as a value
// other than the test's, naming the material, never as another material.
TEST_F(FormSaiyohijyuTest, AValueTypedHereIsTheUsersAndAChangedTestIsToldForWhatItIs)
{
    const int fine = 6;  // the first fine aggregate's row
    const struct {
        const char* what;
        QList<std::pair<int, const char*>> typed;  // column, text
    } cases[] = {
        {"the apparent density", {{2, "2.650"}}},
        {"the absorption", {{4, "1.20"}}},
        {"the density", {{5, "2.590"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int answer = Run([&] {
            for (const auto& [col, text] : c.typed)
                TypeInCell(g, col, fine, QString::fromUtf8(text));
            Click("BitBtn3");
        });
        ASSERT_EQ(answer, StepNext);
        const GozaiRecord saved = SavedFile();
        const SaiyoHijyuRow row = TSaiyoHijyu::Load(saved).value(fine - 3);
        for (const auto& [col, text] : c.typed) {
            const QString stored = col == 2 ? row.Mikake : col == 4 ? row.Kyusui : row.Mitudo;
            EXPECT_EQ(stored, QString::fromUtf8(text)) << col;
        }
        const StaleStep stale = EarliestStaleStep(saved, 7);
        EXPECT_NE(stale.step, 6) << qPrintable(stale.why);
        mixture.Data = saved;
    }
    // The test of the same material changed after the step: told as its
    // values, named.
    const QString name = mixture.Data.SaiyoZairyoName[fine - 3].Str().trimmed();
    for (int k = 0; k < 7; ++k)
        if (mixture.Data.NewAggregateMaster[k].Name.Str().trimmed() == name)
            mixture.Data.NewAggregateTest[k].Value.Property[kWaterAbsorption].Set(u"2.50"_s);
    const StaleStep stale = EarliestStaleStep(mixture.Data, 7);
    EXPECT_EQ(stale.step, 6);
    EXPECT_TRUE(stale.why.contains(u"「"_s + name + u"」の値が今の試験値と違います"_s)) << qPrintable(stale.why);
}
