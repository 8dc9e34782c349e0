#include <gtest/gtest.h>
#include <QLineEdit>

#include "data/DataEntrySequence.h"
#include "design/GenbaHaigoHyo.h"
#include "design/gui/FormSikenneriChusyutu.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/gui/BoxDefault.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;

class FormSikenneriChusyutuTest : public SampleStepFixture<TFormSikenneriChusyutu> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        GozaiRecord& r = mixture.Data;
        r.ChusyutuAsRyo.Set(u"5.2"_s);
        r.ChusyutuRyudo[0].Set(u"100"_s);
        r.ChusyutuSinnyudo.Set(u"40"_s);
        RecordTarget(r, 0, "100.0");
        RecordTarget(r, 1, "97.5");
        FormSikenneriChusyutu = new TFormSikenneriChusyutu;
        f = FormSikenneriChusyutu;
        g = f->vaSpread11;
    }
    static void RecordTarget(GozaiRecord& r, int i, const char* text)
    {
        MixtureSamples::SetText(r, 44680 + 9 * i, 8, QString::fromUtf8(text));
    }
    QLineEdit* Edit1() { return Child<QLineEdit>(f, "Edit1"); }
    TvaSpread* g = nullptr;
};

TEST_F(FormSikenneriChusyutuTest, FilledValuesAreStoredAndSavedOnNext)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"密粒13再生.G15"_s);
        EXPECT_EQ(g->GetCellText(1, 4), u"5.2"_s);
        EXPECT_EQ(g->GetCellText(2, 3), u"19.0"_s);
        EXPECT_EQ(g->GetCellText(9, 3), u"75μ"_s);
        EXPECT_EQ(g->GetCellText(2, 4), u"100"_s);
        EXPECT_EQ(g->GetCellText(3, 5), u"97.5"_s);
        EXPECT_FALSE(g->ColHidden(9));
        EXPECT_TRUE(g->ColHidden(10));
        EXPECT_EQ(Edit1()->text(), u"40"_s);
        g->SetCellText(1, 4, u"5.4"_s);
        g->SetCellText(3, 4, u"96.1"_s);
        g->SetCellText(9, 4, u"ー"_s);
        g->SetCellText(10, 4, u"hidden"_s);
        Edit1()->setText(u"38"_s);
        SaveShot(f, u"FormSikenneriChusyutu"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.ChusyutuAsRyo.Str(), u"5.4"_s);
    EXPECT_EQ(saved.ChusyutuLabel[1].Str(), u"13.2"_s);
    EXPECT_EQ(saved.ChusyutuRyudo[1].Str(), u"96.1"_s);
    EXPECT_EQ(saved.ChusyutuLabel[7].Str(), u"75μ"_s);
    EXPECT_EQ(saved.ChusyutuRyudo[7].Str(), u"ー"_s);
    EXPECT_TRUE(saved.ChusyutuLabel[8].IsEmpty());
    EXPECT_TRUE(saved.ChusyutuRyudo[8].IsEmpty());
    EXPECT_EQ(saved.ChusyutuSinnyudo.Str(), u"38"_s);
}

TEST_F(FormSikenneriChusyutuTest, ClearEmptiesTheScreenAndBackOrCloseStoreNothing)
{
    for (const char* button : {"BitBtn1", "BitBtn4"}) {
        const int answer = Run([&] {
            Click("Button1");
            EXPECT_EQ(g->GetCellText(1, 4), QString());
            EXPECT_EQ(g->GetCellText(2, 4), QString());
            EXPECT_EQ(g->GetCellText(2, 3), u"19.0"_s);
            EXPECT_EQ(Edit1()->text(), QString());
            // The emptied screen is dropped when the user says so.
            MessageScript::Queue(mrYes);
            Click(button);
        });
        EXPECT_EQ(answer, QString(button) == "BitBtn1" ? StepBack : StepClose) << button;
        EXPECT_EQ(mixture.Data.ChusyutuAsRyo.Str(), u"5.2"_s) << button;
        EXPECT_EQ(mixture.Data.ChusyutuRyudo[0].Str(), u"100"_s) << button;
        EXPECT_EQ(mixture.Data.ChusyutuSinnyudo.Str(), u"40"_s) << button;
        EXPECT_FALSE(Saved()) << button;
    }
}

TEST_F(FormSikenneriChusyutuTest, ClearKeepsTheMixturesSieveColumns)
{
    Run([&] {
        Click("Button1");
        // Eight used sieves: columns 2 to 9 shown with their labels, the rest hidden.
        EXPECT_FALSE(g->ColHidden(9));
        EXPECT_EQ(g->GetCellText(9, 3), u"75μ"_s);
        for (int c = 10; c <= 20; ++c)
            EXPECT_TRUE(g->ColHidden(c)) << c;
        EXPECT_EQ(g->GetCellText(2, 4), QString());
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
}

// A result measured on the trial mix of one asphalt content is a result at
// that content. Once the site mix table has been made again at another, the
// step says so on opening, and Enter keeps the result: the keep is the
// user's answer, not asked again while the content stays. A mixture that
// does not know what its steps were made from asks on every opening; はい
// clears the screen, and what is entered then is the trial mix's of now. At
// the content the result was measured at nothing is said.
TEST_F(FormSikenneriChusyutuTest, AResultFromATrialMixAtAnotherContentIsToldAndKeptOnEnter)
{
    GozaiRecord& r = mixture.Data;
    SiteTableSamples::FillSampleSiteMixTest(r);
    GenbaHaigoHyo::FullComputation(r);
    ASSERT_EQ(GenbaHaigoHyo::PlantAsphaltContent(r), u"5.3"_s);
    MessageScript::Enable();
    auto reopen = [&] {
        delete f;
        f = FormSikenneriChusyutu = new TFormSikenneriChusyutu;
        g = f->vaSpread11;
        MessageScript::Reset();
    };
    // Entered on the trial mix at 5.3 %, then opened again.
    for (int visit = 0; visit < 2; ++visit) {
        reopen();
        EXPECT_EQ(Run([&] { Click("BitBtn3"); }), StepNext);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList()) << visit;
    }

    // The site mix table made again at 5.5 %: asked on the first opening,
    // kept; on a mixture without its made-from record at each opening.
    SiteTableSamples::SetLabAsphalt(r, u"5.5"_s, u"4.20"_s, u"4.03"_s);
    GenbaHaigoHyo::FullComputation(r);
    for (int visit = 0; visit < 4; ++visit) {
        SCOPED_TRACE(visit);
        reopen();
        if (visit >= 2)
            mixture.MadeFrom.Clear();
        Run([&] {
            [&] {
                if (visit == 1) {
                    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
                    return;
                }
                ASSERT_EQ(MessageScript::Shown().size(), 1);
                const MessageRequest& asked = MessageScript::Shown()[0];
                EXPECT_EQ(asked.text,
                          u"抽出試験の結果は\r\n"
                          u"アスファルト量 5.3％ の試験練り混合物から得られています\r\n"
                          u"試験練りのアスファルト量は 5.5％ です\r\n\r\n"
                          u"試験結果を消去して 5.5％ で試験し直しますか\r\n"
                          u"（いいえ：得られた試験結果のまま残します）"_s);
                const BoxDefault enter = PressEnterInBox(asked, f, u"FormSikenneriChusyutu-other-content"_s);
                EXPECT_EQ(enter.button, u"いいえ(&N)"_s);
                EXPECT_EQ(enter.answer, mrNo);
            }();
            EXPECT_EQ(g->GetCellText(1, 4), u"5.2"_s);
            Click("BitBtn3");
        });
        EXPECT_EQ(SavedFile().ChusyutuAsRyo.Str(), u"5.2"_s);
    }

    // はい: the screen is cleared and a result of the trial mix of now typed.
    reopen();
    mixture.MadeFrom.Clear();
    MessageScript::Queue(mrYes);
    Run([&] {
        EXPECT_EQ(MessageScript::Shown().size(), 1);
        EXPECT_EQ(g->GetCellText(1, 4), QString());
        EXPECT_EQ(g->GetCellText(2, 4), QString());
        EXPECT_EQ(g->GetCellText(2, 3), u"19.0"_s);
        TypeInCell(g, 1, 4, u"5.48"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(SavedFile().ChusyutuAsRyo.Str(), u"5.48"_s);
    reopen();
    Run([&] { Click("BitBtn4"); });
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    MessageScript::Reset();
}
