#include <gtest/gtest.h>
#include <QLineEdit>

#include "data/DataEntrySequence.h"
#include "design/gui/FormSikenneriChusyutu.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"

namespace {
QString U(const char* s)
{
    return QString::fromUtf8(s);
}
}  // namespace

class FormSikenneriChusyutuTest : public SampleStepFixture<TFormSikenneriChusyutu> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        GozaiRecord& r = mixture.Data;
        r.ChusyutuAsRyo.Set(U("5.2"));
        r.ChusyutuRyudo[0].Set(U("100"));
        r.ChusyutuSinnyudo.Set(U("40"));
        RecordTarget(r, 0, "100.0");
        RecordTarget(r, 1, "97.5");
        FormSikenneriChusyutu = new TFormSikenneriChusyutu;
        f = FormSikenneriChusyutu;
        g = f->vaSpread11;
    }
    static void RecordTarget(GozaiRecord& r, int i, const char* text)
    {
        MixtureSamples::SetText(r, 44680 + 9 * i, 8, U(text));
    }
    QLineEdit* Edit1() { return Child<QLineEdit>(f, "Edit1"); }
    TvaSpread* g = nullptr;
};

TEST_F(FormSikenneriChusyutuTest, FilledValuesAreStoredAndSavedOnNext)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), U("密粒13再生.G15"));
        EXPECT_EQ(g->GetCellText(1, 4), U("5.2"));
        EXPECT_EQ(g->GetCellText(2, 3), U("19.0"));
        EXPECT_EQ(g->GetCellText(9, 3), U("75μ"));
        EXPECT_EQ(g->GetCellText(2, 4), U("100"));
        EXPECT_EQ(g->GetCellText(3, 5), U("97.5"));
        EXPECT_FALSE(g->ColHidden(9));
        EXPECT_TRUE(g->ColHidden(10));
        EXPECT_EQ(Edit1()->text(), U("40"));
        g->SetCellText(1, 4, U("5.4"));
        g->SetCellText(3, 4, U("96.1"));
        g->SetCellText(9, 4, U("ー"));
        g->SetCellText(10, 4, U("hidden"));
        Edit1()->setText(U("38"));
        SaveShot(f, U("FormSikenneriChusyutu"));
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.ChusyutuAsRyo.Str(), U("5.4"));
    EXPECT_EQ(saved.ChusyutuLabel[1].Str(), U("13.2"));
    EXPECT_EQ(saved.ChusyutuRyudo[1].Str(), U("96.1"));
    EXPECT_EQ(saved.ChusyutuLabel[7].Str(), U("75μ"));
    EXPECT_EQ(saved.ChusyutuRyudo[7].Str(), U("ー"));
    EXPECT_TRUE(saved.ChusyutuLabel[8].IsEmpty());
    EXPECT_TRUE(saved.ChusyutuRyudo[8].IsEmpty());
    EXPECT_EQ(saved.ChusyutuSinnyudo.Str(), U("38"));
}

TEST_F(FormSikenneriChusyutuTest, ClearEmptiesTheScreenAndBackOrCloseStoreNothing)
{
    for (const char* button : {"BitBtn1", "BitBtn4"}) {
        const int answer = Run([&] {
            Click("Button1");
            EXPECT_EQ(g->GetCellText(1, 4), QString());
            EXPECT_EQ(g->GetCellText(2, 4), QString());
            EXPECT_EQ(g->GetCellText(2, 3), U("19.0"));
            EXPECT_EQ(Edit1()->text(), QString());
            Click(button);
        });
        EXPECT_EQ(answer, QString(button) == "BitBtn1" ? StepBack : StepClose) << button;
        EXPECT_EQ(mixture.Data.ChusyutuAsRyo.Str(), U("5.2")) << button;
        EXPECT_EQ(mixture.Data.ChusyutuRyudo[0].Str(), U("100")) << button;
        EXPECT_EQ(mixture.Data.ChusyutuSinnyudo.Str(), U("40")) << button;
        EXPECT_FALSE(Saved()) << button;
    }
}

TEST_F(FormSikenneriChusyutuTest, ClearKeepsTheMixturesSieveColumns)
{
    Run([&] {
        Click("Button1");
        // Eight used sieves: columns 2 to 9 shown with their labels, the rest hidden.
        EXPECT_FALSE(g->ColHidden(9));
        EXPECT_EQ(g->GetCellText(9, 3), U("75μ"));
        for (int c = 10; c <= 20; ++c)
            EXPECT_TRUE(g->ColHidden(c)) << c;
        EXPECT_EQ(g->GetCellText(2, 4), QString());
        Click("BitBtn4");
    });
}
