#include <gtest/gtest.h>
#include <QLineEdit>

#include "data/DataEntrySequence.h"
#include "design/gui/FormSikenneriChusyutu.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"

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
        Click("BitBtn4");
    });
}
