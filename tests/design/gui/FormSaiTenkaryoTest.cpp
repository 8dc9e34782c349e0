#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/gui/FormSaiTenkaryo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"

namespace {
QString U(const char* s)
{
    return QString::fromUtf8(s);
}
}  // namespace

class FormSaiTenkaryoTest : public SampleStepFixture<TFormSaiTenkaryo> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        RecordText<32>(mixture.Data, FileOffsets::RecyclingAdditiveName).Set(U("再生添加剤A"));
        mixture.Data.SinnyudoKikaku.Set(U("40_60"));
        FormSaiTenkaryo = new TFormSaiTenkaryo;
        f = FormSaiTenkaryo;
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(f, name); }
    void Type(const char* name, const char* text)
    {
        Edit(name)->clear();
        QTest::keyClicks(Edit(name), QString::fromLatin1(text));
    }
};

TEST_F(FormSaiTenkaryoTest, TypedPointsGiveTheDoseAndNextStoresIt)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), U("再生添加量の計算：密粒13再生.G06"));
        // Point 1 starts at dose 0; nothing adopted yet.
        EXPECT_EQ(Edit("Edit1")->text(), U("0"));
        EXPECT_EQ(Edit("Edit6")->text(), QString());
        EXPECT_EQ(Edit("Edit9")->text(), U("40_60"));
        Type("Edit2", "20");
        // A point edit brings the binder's design penetration back.
        EXPECT_EQ(Edit("Edit5")->text(), U("45"));
        Type("Edit3", "5");
        Type("Edit4", "45");
        Type("Edit7", "10");
        Type("Edit8", "80");
        Type("Edit5", "60");
        QTest::keyClick(Edit("Edit5"), Qt::Key_Return);
        EXPECT_EQ(Edit("Edit6")->text(), U("7.5"));
        SaveShot(f, U("FormSaiTenkaryo"));
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.TenkaRyo[1].Str(), U("5"));
    EXPECT_EQ(saved.TenkaSinnyudo[2].Str(), U("80"));
    EXPECT_EQ(saved.SekkeiSinnyudo.Str(), U("60"));
    EXPECT_EQ(saved.SaiyoTenkaRyo.Str(), U("7.5"));
    EXPECT_EQ(saved.ZeroTenkaSinnyudo.Str(), U("20"));
    EXPECT_EQ(saved.SinnyudoKikaku.Str(), U("40_60"));
}

TEST_F(FormSaiTenkaryoTest, ATypedDoseIsKeptAndCloseDropsTheEdits)
{
    GozaiRecord& r = mixture.Data;
    const char* doses[] = {"0", "5", "10"};
    const char* pens[] = {"20", "45", "80"};
    for (int i = 0; i < 3; ++i) {
        r.TenkaRyo[i].Set(U(doses[i]));
        r.TenkaSinnyudo[i].Set(U(pens[i]));
    }
    r.SekkeiSinnyudo.Set(U("60"));
    r.SaiyoTenkaRyo.Set(U("6.8"));
    const int answer = Run([&] {
        // The stored dose is shown and drawn as it is.
        EXPECT_EQ(Edit("Edit6")->text(), U("6.8"));
        Type("Edit6", "4.2");
        QTest::keyClick(Edit("Edit6"), Qt::Key_Return);
        EXPECT_EQ(Edit("Edit6")->text(), U("4.2"));
        EXPECT_EQ(mixture.Data.SaiyoTenkaRyo.Str(), U("4.2"));
        Type("Edit8", "90");
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
    EXPECT_EQ(r.SaiyoTenkaRyo.Str(), U("6.8"));
    EXPECT_EQ(r.TenkaSinnyudo[2].Str(), U("80"));
    EXPECT_FALSE(Saved());
}

TEST_F(FormSaiTenkaryoTest, WithoutAnAdditiveTheDoseIsClearedAndBackAnswersBack)
{
    GozaiRecord& r = mixture.Data;
    RecordText<32>(r, FileOffsets::RecyclingAdditiveName).Clear();
    r.TenkaRyo[1].Set(U("5"));
    r.SaiyoTenkaRyo.Set(U("3.0"));
    const int answer = Run([&] {
        EXPECT_EQ(Edit("Edit3")->text(), QString());
        EXPECT_EQ(Edit("Edit9")->text(), U("40_60"));
        Click("BitBtn1");
    });
    EXPECT_EQ(answer, StepBack);
    EXPECT_TRUE(r.TenkaRyo[1].IsEmpty());
    EXPECT_FALSE(Saved());
}

TEST_F(FormSaiTenkaryoTest, TwoPointsOnOneDoseWarnAtShow)
{
    GozaiRecord& r = mixture.Data;
    r.TenkaRyo[0].Set(U("5"));
    r.TenkaRyo[1].Set(U("5"));
    r.TenkaSinnyudo[0].Set(U("20"));
    r.TenkaSinnyudo[1].Set(U("45"));
    r.SaiyoTenkaRyo.Set(U("3.0"));
    const int answer = Run([&] {
        EXPECT_EQ(MessageScript::Shown().size(), 1);
        // Typing goes on without further messages.
        Type("Edit4", "50");
        EXPECT_EQ(MessageScript::Shown().size(), 1);
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
}
