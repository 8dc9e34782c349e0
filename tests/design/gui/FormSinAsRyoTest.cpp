#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/gui/FormSinAsRyo.h"
#include "foundation/Conv.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"

namespace {
QString U(const char* s)
{
    return QString::fromUtf8(s);
}
}  // namespace

class FormSinAsRyoTest : public SampleStepFixture<TFormSinAsRyo> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        // The recycled aggregate (5.12 % old asphalt) is blend column 2 at 30.0 %.
        GozaiRecord& r = mixture.Data;
        r.KotuIndex[7] = 2;
        r.HijyuhoseiSentaku = 1;
        r.HijyuhoseiTable[2][1].Set(U("30.0"));
        r.SaiyoTenkaRyo.Set(U("10.0"));
        FormSinAsRyo = new TFormSinAsRyo;
        f = FormSinAsRyo;
        g = f->vaSpread11;
    }
    TvaSpread* g = nullptr;
};

TEST_F(FormSinAsRyoTest, EnterOnTheFirstContentFillsTheCasesAndNextStoresThem)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), U("新アス量の計算：密粒13再生.G07"));
        EXPECT_EQ(g->GetCellText(1, 1), U("再生アスファルト量（内割）"));
        EXPECT_FALSE(g->RowHidden(3));
        // No modifier: the rate is closed at show.
        EXPECT_EQ(Child<QLineEdit>(f, "Edit1")->text(), QString());
        EXPECT_FALSE(Child<QLabel>(f, "Label1")->isEnabled());
        g->setFocus();
        g->SetActiveCell(2, 1);
        g->SetCellText(2, 1, U("5.0"));
        QTest::keyClick(g, Qt::Key_Return);
        const char* contents[] = {"5.0", "5.5", "6.0", "6.5", "7.0", ""};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(g->GetCellText(2 + k, 1), U(contents[k])) << k;
        // 30 / (1 - 0.0512) - 30 = 1.62; 10 % of it 0.16.
        EXPECT_EQ(g->GetCellText(4, 3), U("1.62"));
        EXPECT_EQ(g->GetCellText(4, 4), U("0.16"));
        EXPECT_EQ(g->GetCellText(2, 2), U("5.26"));
        EXPECT_EQ(g->GetCellText(2, 5), U("3.48"));
        EXPECT_EQ(g->GetCellText(2, 6), QString());
        SaveShot(f, U("FormSinAsRyo"));
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.AsRyo[0].Str(), U("5.0"));
    EXPECT_EQ(saved.AsRyo[4].Str(), U("7.0"));
    EXPECT_TRUE(saved.AsRyo[5].IsEmpty());
    EXPECT_EQ(saved.SotowariAsRyo[1].Str(), U("5.82"));
    EXPECT_EQ(saved.KyuAsRyo.Str(), U("1.62"));
    EXPECT_EQ(saved.TenkazaiRyo.Str(), U("0.16"));
    EXPECT_EQ(saved.SinAsRyoSotowari[0].Str(), U("3.48"));
}

TEST_F(FormSinAsRyoTest, WithoutRecycledAggregateTheOldAsphaltRowsHideAndCloseStoresNothing)
{
    GozaiRecord& r = mixture.Data;
    RecordText<32>(r, FileOffsets::RecycledName).Clear();
    RecordText<32>(r, FileOffsets::ModifierName).Set(U("改質剤S"));
    r.KaisituKonnyuRitu.Set(U("5"));
    r.AsRyo[0].Set(U("5.0"));
    const int answer = Run([&] {
        EXPECT_EQ(g->GetCellText(1, 1), U("アスファルト量"));
        EXPECT_EQ(Child<QLabel>(f, "Label2")->text(), U("アスファルト量の"));
        for (int row : {3, 4, 5})
            EXPECT_TRUE(g->RowHidden(row)) << row;
        EXPECT_FALSE(g->RowHidden(6));
        EXPECT_EQ(g->GetCellText(2, 6), U("0.26"));
        EXPECT_EQ(g->GetCellText(2, 7), U("0.25"));
        Child<QLineEdit>(f, "Edit1")->setText(U("10"));
        EXPECT_EQ(g->GetCellText(2, 7), U("0.50"));
        g->SetCellText(3, 1, U("6.0"));
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
    EXPECT_EQ(r.KaisituKonnyuRitu.Str(), U("5"));
    EXPECT_TRUE(r.AsRyo[1].IsEmpty());
    EXPECT_TRUE(r.KaisituUchiwari[0].IsEmpty());
    EXPECT_FALSE(Saved());
}
