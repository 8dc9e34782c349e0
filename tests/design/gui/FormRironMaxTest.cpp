#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "app/gui/DataEntrySequence.h"
#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoSiken.h"
#include "design/gui/FormRironMax.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/StepWindowFixture.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

using namespace RironMaxSamples;

class FormRironMaxTest : public StepWindowFixture<TFormRironMax> {
protected:
    void SetUp() override
    {
        StepWindowFixture::SetUp();
        UseDecimalSettings();
        Build(mixture.Data, {{"６号砕石", "35", "2.650"},
                             {"７号砕石", "20", "2.640"},
                             {"粗目砂", "40", "2.600"},
                             {"石灰石粉", "5", "2.700"}});
        SetStonePowder(mixture.Data, 0, u"石灰石粉"_s);
        SetContents(mixture.Data, {4.5, 5.0, 5.5, 6.0, 6.5});
        mixture.Data.MixtureName.Set(u"密粒13"_s);
        FormRironMax = new TFormRironMax;
        f = FormRironMax;
        g = f->vaSpread11;
    }
    // A click on the check box of a grid row, as the user makes it.
    void Tick(int row, bool on)
    {
        g->item(row - 1, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        emit g->ButtonClicked(1, row, on);
    }
    GozaiRecord SavedFile() { return StepWindowFixture::SavedFile(u"密粒13"_s); }
    TvaSpread* g = nullptr;
};

TEST_F(FormRironMaxTest, ShowsEveryContentAndStoresTheGridOnNext)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"理論最大密度の計算：密粒13.G09"_s);
        EXPECT_FALSE(Child<QPushButton>(f, "Button3")->isVisible());
        EXPECT_TRUE(f->Edit1->isEnabled());
        EXPECT_EQ(g->GetCellText(2, 3), QString::fromUtf8(kBinder));
        // Stone powder first, then the other aggregates.
        EXPECT_EQ(g->GetCellText(2, 4), u"石灰石粉"_s);
        EXPECT_EQ(g->GetCellText(4, 4), "-");
        EXPECT_EQ(g->GetCellText(2, 5), u"６号砕石"_s);
        EXPECT_EQ(g->GetCellText(3, 5), "35.0");
        EXPECT_EQ(g->GetCellText(4, 5), "36.8");  // 35 / 95
        EXPECT_EQ(g->CellType(1, 5), TvaSpread::CellTypeCheckBox);
        EXPECT_EQ(g->GetCellText(2, 14), u"ΣＫ"_s);
        // Case 2 (5.0 %): 5.0 binder, 4.8 stone powder, the rest by ratio.
        EXPECT_EQ(g->GetCellText(7, 3), "5.0");
        EXPECT_EQ(g->GetCellText(8, 3), "4.854");
        EXPECT_EQ(g->GetCellText(7, 4), "4.8");
        EXPECT_FALSE(g->GetCellText(8, 15).isEmpty());
        // Five contents fill five cases; the sixth stays empty.
        EXPECT_FALSE(g->GetCellText(14, 15).isEmpty());
        EXPECT_TRUE(g->GetCellText(15, 3).isEmpty());
        EXPECT_TRUE(g->GetCellText(16, 15).isEmpty());
        f->Edit1->setText("1.2");
        EXPECT_EQ(g->GetCellText(7, 4), "6.0");
        SaveShot(f, u"FormRironMax"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    for (const GozaiRecord* r : std::initializer_list<const GozaiRecord*>{&mixture.Data, nullptr}) {
        const GozaiRecord saved = r ? *r : SavedFile();
        EXPECT_EQ(saved.FARitu.Str(), "1.2");
        EXPECT_EQ(saved.RironZairyoName[0].Str(), QString::fromUtf8(kBinder));
        EXPECT_EQ(saved.RironZairyoName[1].Str(), u"石灰石粉"_s);
        EXPECT_EQ(saved.RironKotuHaigo[1].Str(), "35.0");
        EXPECT_EQ(saved.RironKotuHaigoNoIsiko[0].Str(), "-");
        EXPECT_EQ(saved.RironUchiwari[1][1].Str(), "6.0");
        EXPECT_EQ(saved.RironK[1][0].Str(), "4.854");
        EXPECT_FALSE(saved.RironMaxMitudo[4].IsEmpty());
        EXPECT_TRUE(saved.RironMaxMitudo[5].IsEmpty());
        // 5.0 / 1.030 + 6.0 / 2.700 + 32.8 / 2.650 + 18.8 / 2.640 + 37.4 / 2.600
        EXPECT_EQ(saved.SigmaK[1].Str(), "40.959");
        EXPECT_EQ(saved.RironMaxMitudo[1].Str(), "2.441");
    }
}

TEST_F(FormRironMaxTest, AFixedStonePowderEmptiesTheFARatio)
{
    mixture.Data.FARitu.Set("1.2");
    const int answer = Run([&] {
        EXPECT_EQ(f->Edit1->text(), "1.2");
        EXPECT_EQ(g->GetCellText(7, 4), "6.0");
        Tick(4, true);
        EXPECT_TRUE(f->Edit1->text().isEmpty());
        // Its ratio is its share now.
        EXPECT_EQ(g->GetCellText(7, 4), "5.0");
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(mixture.Data.RironKotei[0], 1);
    EXPECT_TRUE(mixture.Data.FARitu.IsEmpty());
    // The next show marks the row again.
    Run([&] {
        EXPECT_EQ(g->GetCellText(1, 4), "1");
        Click("BitBtn4");
    });
}

TEST_F(FormRironMaxTest, BackAndCloseStoreNothing)
{
    const QByteArray before = GozaiBuilder::Bytes(mixture.Data);
    for (const char* button : {"BitBtn1", "BitBtn4"}) {
        const int answer = Run([&] {
            f->Edit1->setText("1.5");
            Tick(5, true);
            // Dropped when the user says so.
            MessageScript::Queue(mrYes);
            Click(button);
        });
        EXPECT_EQ(answer, QString(button) == "BitBtn1" ? StepBack : StepClose);
        EXPECT_EQ(GozaiBuilder::Bytes(mixture.Data), before) << button;
    }
    EXPECT_FALSE(QFile::exists(DataFile(u"密粒13.Goz"_s)));
}

TEST_F(FormRironMaxTest, WithoutStonePowderTheFARatioIsOff)
{
    RecordText<32>(mixture.Data, 3272).Clear();
    Run([&] {
        EXPECT_FALSE(f->Edit1->isEnabled());
        EXPECT_FALSE(Child<QLabel>(f, "Label2")->isEnabled());
        Click("BitBtn4");
    });
}

TEST_F(FormRironMaxTest, AMaterialWithoutDensityShowsNoDensity)
{
    RecordText<8>(mixture.Data, 24820 + 9 * 2).Clear();  // ７号砕石
    Run([&] {
        EXPECT_TRUE(g->GetCellText(6, 6).isEmpty());
        EXPECT_TRUE(g->GetCellText(6, 14).isEmpty());
        EXPECT_TRUE(g->GetCellText(6, 15).isEmpty());
        Click("BitBtn4");
    });
}

// The preparation of a run that starts at the Marshall test computes the
// grid and stores it, so the densities of the tested contents are current.
TEST_F(FormRironMaxTest, PreparationStoresCurrentDensities)
{
    mixture.Data.RironMaxMitudo[0].Set("9.999");
    PrepareLaterStepRun();
    EXPECT_NE(mixture.Data.RironMaxMitudo[0].Str(), "9.999");
    EXPECT_FALSE(mixture.Data.RironMaxMitudo[0].IsEmpty());
    EXPECT_FALSE(mixture.Data.RironMaxMitudo[4].IsEmpty());
}

// The site mix test takes its stone powder from the F/A ratio: another ratio
// stored leaves a passed test behind the laboratory mix, the same one leaves
// it ready.
TEST_F(FormRironMaxTest, AnotherFARatioLeavesAPassedSiteTestBehind)
{
    GozaiRecord& r = mixture.Data;
    r.LabMix.SetAsphaltContent.Set(u"5.0"_s);
    const struct {
        const char* stored;
        const char* typed;
        bool passed;
    } cases[] = {{"", "", true}, {"1.2", "1.2", true}, {"", "1.2", false}, {"1.2", "1.0", false}, {"1.2", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.typed);
        r.FARitu.Set(QString::fromLatin1(c.stored));
        SiteTableSamples::SetPassedSiteTest(r);
        const SiteMixTestBlockRecord stored = r.SiteMixTestBlock;
        Run([&] {
            f->Edit1->setText(QString::fromLatin1(c.typed));
            Click("BitBtn3");
        });
        EXPECT_EQ(r.FARitu.Str(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(TGenbaHaigoSiken::StoredTestReady(r) == c.passed);
        EXPECT_EQ(std::memcmp(&r.SiteMixTestBlock, &stored, sizeof stored), 0);
    }
}

// The F/A ratio is stored only above 0, so a negative one would make
// densities the record cannot tell it made them from: it is refused where
// it is typed, on Enter and on "次へ＞" alike, and the box and the grid keep
// what they held.
TEST_F(FormRironMaxTest, ANegativeFARatioIsRefusedWhereItIsTyped)
{
    GozaiRecord& r = mixture.Data;
    r.FARitu.Set("1.2");
    const QString refusal = u"「-1.2」は負の値です。\n0 以上の数値で入力して下さい。"_s;
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "次へ＞");
        MessageScript::Reset();
        MessageScript::Enable();
        const int answer = Run([&] {
            const QString powder = g->GetCellText(7, 4), density = g->GetCellText(8, 15);
            TypeInBox(f->Edit1, u"-1.2"_s);
            if (enter)
                QTest::keyClick(f->Edit1, Qt::Key_Return);
            else
                QTest::mouseClick(Child<QPushButton>(f, "BitBtn3"), Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refusal});
            EXPECT_EQ(f->Edit1->text(), u"1.2"_s);
            EXPECT_EQ(g->GetCellText(7, 4), powder);
            EXPECT_EQ(g->GetCellText(8, 15), density);
            Click("BitBtn3");
        });
        EXPECT_EQ(answer, StepNext);
        EXPECT_EQ(r.FARitu.Str(), u"1.2"_s);
        EXPECT_EQ(SavedFile().FARitu.Str(), u"1.2"_s);
    }
    MessageScript::Reset();
}

// An F/A ratio typed with a "+" sign is the number it reads as: the box
// shows it without the sign on Enter and the step stores that number.
TEST_F(FormRironMaxTest, APlusSignedFARatioIsKeptAsItsNumber)
{
    const int answer = Run([&] {
        TypeInBox(f->Edit1, u"+1.2"_s);
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        EXPECT_EQ(f->Edit1->text(), u"1.2"_s);
        EXPECT_EQ(g->GetCellText(7, 4), "6.0");
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(SavedFile().FARitu.Str(), u"1.2"_s);
}

// A ratio not above 0 from a file is none: the box shows none and the
// densities are those without a ratio, as the step stores them.
TEST_F(FormRironMaxTest, ANegativeFARatioFromAFileIsNone)
{
    GozaiRecord& r = mixture.Data;
    QString without;
    Run([&] {
        without = g->GetCellText(8, 15);
        Click("BitBtn4");
    });
    r.FARitu.Set(u"-1"_s);
    const int answer = Run([&] {
        EXPECT_EQ(f->Edit1->text(), QString());
        EXPECT_EQ(g->GetCellText(8, 15), without);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(SavedFile().FARitu.Str(), QString());
    EXPECT_EQ(SavedFile().RironMaxMitudo[1].Str(), without);
}
