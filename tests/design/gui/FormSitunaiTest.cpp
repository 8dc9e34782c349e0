#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <functional>
#include <string_view>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "design/GenbaHaigoSiken.h"
#include "design/Situnai.h"
#include "design/gui/FormSitunai.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/gui/CellFits.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/DesktopFonts.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/StepWindowFixture.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;
using namespace FileOffsets;
using namespace RironMaxSamples;

class FormSitunaiTest : public StepWindowFixture<TFormSitunai> {
protected:
    void SetUp() override
    {
        StepWindowFixture::SetUp();
        UseDecimalSettings();
        GozaiRecord& r = mixture.Data;
        Build(r, {{"6号砕石", "55.0", "2.650"}, {"細目砂", "45.0", "2.600"}});
        RecordText<32>(r, NewAggregateName).Set(u"6号砕石"_s);
        RecordText<32>(r, NewAggregateName + 340).Set(u"細目砂"_s);
        SetContents(r, {4.5, 5.0, 5.5});
        RecordText<8>(r, DesignAsphaltContent).Set(u"5.0"_s);
        r.MixtureName.Set(u"密粒13"_s);
        MessageScript::Reset();
        FormSitunai = new TFormSitunai;
        f = FormSitunai;
        g = f->vaSpread11;
    }
    QString SetContent() { return RecordText<8>(mixture.Data, LabMixSetContent).Str(); }
    QString AsphaltInner() { return RecordText<12>(mixture.Data, LabMixAsphalt + 46).Str(); }
    TvaSpread* g = nullptr;
};

TEST_F(FormSitunaiTest, ShowsTheMixAtTheDesignContentRecalculatesAndStoresOnNext)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"設定アスファルト量における室内配合：密粒13.G12"_s);
        EXPECT_EQ(f->Edit1->text(), u"5.0"_s);
        EXPECT_EQ(g->GetCellText(2, 1), u"材料＼配合"_s);
        EXPECT_EQ(g->GetCellText(2, 2), u"6号砕石"_s);
        EXPECT_EQ(g->GetCellText(5, 2), u"52.2"_s);
        EXPECT_EQ(g->GetCellText(6, 12), u"5.0"_s);
        EXPECT_EQ(g->GetCellText(7, 16), u"ΣＫ=41.014"_s);
        EXPECT_EQ(f->Edit2->text(), u"2.438"_s);
        SaveShot(f, u"FormSitunai"_s);

        // Enter in the content box computes at the typed content.
        f->Edit1->setText(u"5.5"_s);
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        EXPECT_EQ(AsphaltInner(), u"5.5"_s);
        EXPECT_EQ(g->GetCellText(6, 12), u"5.5"_s);
        EXPECT_NE(f->Edit2->text(), u"2.438"_s);

        // Not a number: a message, and the table stays.
        f->Edit1->setText(u"abc"_s);
        Click("Button1");
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"設定アス量を数値で入力して下さい"_s});
        EXPECT_EQ(SetContent(), u"5.5"_s);
        EXPECT_EQ(f->Edit1->text(), u"abc"_s);
        Click("BitBtn3");
        EXPECT_TRUE(f->isVisible());

        // The design content again.
        Click("Button2");
        EXPECT_EQ(f->Edit1->text(), u"5.0"_s);
        EXPECT_EQ(AsphaltInner(), u"5.0"_s);
        f->Edit1->setText(u"5.5"_s);
        Click("Button1");
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile(u"密粒13"_s);
    EXPECT_EQ(RecordText<8>(saved, LabMixSetContent).Str(), u"5.5"_s);
    EXPECT_EQ(RecordText<12>(saved, LabMixAsphalt + 46).Str(), u"5.5"_s);
    EXPECT_EQ(RecordText<12>(saved, LabMixTotals + 39).Str(), u"100.0"_s);
}

// With material names as long as the record keeps them, at the sizes
// desktops hand a program, the laboratory mix shows every name, figure and
// heading whole: 「外割（％）」 and 「含有アス量」 over their columns, and
// ΣＫ with its value.
TEST_F(FormSitunaiTest, EveryNameFigureAndHeadingShowsWholeAtTheDesktopsFontSizes)
{
    // The fixture's design with the names as long as the record keeps them
    // (cut there as the record cuts them).
    GozaiRecord& r = mixture.Data;
    const QString coarse = u"6号砕石（硬質砂岩）茨城県笠間市産"_s, fine = u"細目砂（陸砂・水洗い）茨城県鉾田産"_s;
    RecordText<32>(r, NewAggregateName).Set(coarse);
    RecordText<32>(r, NewAggregateName + 340).Set(fine);
    const QByteArray coarseName = RecordText<32>(r, NewAggregateName).Str().toUtf8(),
                     fineName = RecordText<32>(r, NewAggregateName + 340).Str().toUtf8();
    Build(r, {{coarseName.constData(), "55.0", "2.650"}, {fineName.constData(), "45.0", "2.600"}});
    RecordText<32>(r, NewAggregateName).Set(coarse);
    RecordText<32>(r, NewAggregateName + 340).Set(fine);
    SetContents(r, {4.5, 5.0, 5.5});
    RecordText<8>(r, DesignAsphaltContent).Set(u"5.0"_s);
    r.MixtureName.Set(u"密粒13"_s);
    for (const DesktopFont& font : kDesktopFonts) {
        if (!font.Installed())
            continue;
        SCOPED_TRACE(testing::Message() << font.family << " " << font.points << "pt");
        const AppFont app(font.Font());
        delete f;
        FormSitunai = new TFormSitunai;
        f = FormSitunai;
        g = f->vaSpread11;
        Run([&] {
            EXPECT_EQ(g->GetCellText(7, 16), u"ΣＫ=41.014"_s);
            const QStringList cuts = CutCells(g);
            EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u"; "_s).toStdString();
            if (HasFailure())
                SaveShot(f, u"FormSitunai-cut-%1-%2pt"_s.arg(QString::fromUtf8(font.family)).arg(font.points));
            f->done(StepClose);
        });
    }
}

TEST_F(FormSitunaiTest, AnotherSetContentAsksForTheDesignContent)
{
    const struct {
        const char* stored;
        int answer;  // queued for the question, -1 when none is asked
        const char* shown;
    } cases[] = {{"5.5", mrYes, "5.0"}, {"5.5", mrNo, "5.5"}, {"5", -1, "5.0"}, {"5.0", -1, "5.0"}};
    for (const auto& c : cases) {
        RecordText<8>(mixture.Data, LabMixSetContent).Set(QString::fromLatin1(c.stored));
        const QString inner = AsphaltInner();
        MessageScript::Reset();
        if (c.answer >= 0)
            MessageScript::Queue(c.answer);
        const int answer = Run([&] {
            EXPECT_EQ(f->Edit1->text(), QString::fromLatin1(c.shown)) << c.stored;
            Click("BitBtn4");
        });
        EXPECT_EQ(answer, StepClose);
        EXPECT_EQ(MessageScript::ShownTexts(),
                  c.answer >= 0 ? QStringList{u"設定アス量を中央値にしますか？"_s} : QStringList{})
            << c.stored;
        // Enter keeps the content the user set: いいえ is the default.
        if (c.answer >= 0) {
            EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo) << c.stored;
        }
        // The design content taken when asked is the user's entry: the mix
        // made at it stays in the record. Else nothing was entered, and the
        // record is given back as the window found it.
        if (c.answer == mrYes) {
            EXPECT_EQ(SetContent(), QString::fromLatin1(c.shown)) << c.stored;
            EXPECT_EQ(AsphaltInner(), QString::fromLatin1(c.shown)) << c.stored;
        } else {
            EXPECT_EQ(SetContent(), QString::fromLatin1(c.stored)) << c.stored;
            EXPECT_EQ(AsphaltInner(), inner) << c.stored;
        }
    }
}

TEST_F(FormSitunaiTest, WithoutADesignContentTheMixWaitsForTheTypedContent)
{
    RecordText<8>(mixture.Data, DesignAsphaltContent).Set(QString());
    const int answer = Run([&] {
        // Nothing is made at 0 % binder: the box stays empty and says why.
        EXPECT_EQ(f->Edit1->text(), QString());
        EXPECT_EQ(SetContent(), QString());
        EXPECT_EQ(AsphaltInner(), QString());
        EXPECT_EQ(g->GetCellText(5, 2), QString());
        const QLabel* note = Child<QLabel>(f, "Label5");
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(u"設定アス量を入力"_s)) << note->text().toStdString();
        SaveShot(f, u"FormSitunai-no-design-content"_s);

        // Neither the design content nor the next step stand in for it.
        for (const char* button : {"Button2", "BitBtn3"}) {
            MessageScript::Reset();
            Click(button);
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"設定アス量を数値で入力して下さい"_s}) << button;
            EXPECT_TRUE(f->isVisible()) << button;
            EXPECT_EQ(SetContent(), QString()) << button;
        }

        f->Edit1->setText(u"5.5"_s);
        Click("Button1");
        EXPECT_EQ(AsphaltInner(), u"5.5"_s);
        EXPECT_EQ(g->GetCellText(6, 12), u"5.5"_s);
        EXPECT_FALSE(note->isVisible());
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(RecordText<8>(SavedFile(u"密粒13"_s), LabMixSetContent).Str(), u"5.5"_s);
}

// A content typed and taken straight to 次へ＞, without 再計算, stores the
// table made at that content: the block is never left empty or made at
// another content beside it.
TEST_F(FormSitunaiTest, NextMakesTheTableAtTheTypedContent)
{
    for (const char* design : {"", "5.0"}) {
        SCOPED_TRACE(design);
        RecordText<8>(mixture.Data, DesignAsphaltContent).Set(QString::fromLatin1(design));
        RecordText<8>(mixture.Data, LabMixSetContent).Set(QString());
        MessageScript::Reset();
        const int answer = Run([&] {
            f->Edit1->setText(u"5.5"_s);
            Click("BitBtn3");
        });
        EXPECT_EQ(answer, StepNext);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        const GozaiRecord saved = SavedFile(u"密粒13"_s);
        EXPECT_EQ(RecordText<8>(saved, LabMixSetContent).Str(), u"5.5"_s);
        EXPECT_EQ(RecordText<12>(saved, LabMixAsphalt + 46).Str(), u"5.5"_s);
        EXPECT_EQ(RecordText<12>(saved, LabMixTotals + 39).Str(), u"100.0"_s);
    }
}

// The site mix test takes the stone powder that the F/A ratio places at the
// set content. Each store of the laboratory mix that changes it leaves a
// passed test behind the laboratory mix, no longer ready for a site mix
// table; storing the same mix again leaves it ready.
TEST_F(FormSitunaiTest, AStoreThatChangesWhatTheSiteTestTakesLeavesItBehind)
{
    GozaiRecord& r = mixture.Data;
    Build(r, {{"6号砕石", "55.0", "2.650"}, {"細目砂", "40.0", "2.600"}, {"石灰石粉", "5.0", "2.700"}});
    RecordText<32>(r, NewAggregateName).Set(u"6号砕石"_s);
    RecordText<32>(r, NewAggregateName + 340).Set(u"細目砂"_s);
    SetStonePowder(r, 0, u"石灰石粉"_s);
    SetContents(r, {4.5, 5.0, 5.5});
    RecordText<8>(r, DesignAsphaltContent).Set(u"5.0"_s);
    r.MixtureName.Set(u"密粒13"_s);
    r.FARitu.Set(u"1.0"_s);
    const struct {
        const char* made;     // the content the stored mix was made at
        int answer;           // to "設定アス量を中央値にしますか？", -1 when not asked
        const char* typed;    // into the content box, empty for nothing
        const char* buttons;  // clicked in turn
        bool passed;
    } cases[] = {
        {"5.0", -1, "", "BitBtn3", true},              // 次へ＞ with nothing changed
        {"5.5", mrNo, "", "BitBtn4", true},            // shown at the content it was made at
        {"5.5", mrYes, "", "BitBtn4", false},          // shown at the design content
        {"5.0", -1, "5.5", "Button1 BitBtn4", false},  // 閉じる after 再計算
        {"5.0", -1, "5.5", "BitBtn3", false},          // 次へ＞ at a typed content
        {"5.5", mrNo, "", "Button2 BitBtn1", false},   // 中央値, then ＜前へ
    };
    for (const auto& c : cases) {
        const QString buttons = QString::fromLatin1(c.buttons);
        SCOPED_TRACE(std::string(c.made) + " " + c.typed + " " + c.buttons);
        ComputeLabMix(r, StrToFloatSafe(QString::fromLatin1(c.made)));
        SiteTableSamples::SetPassedSiteTest(r);
        const SiteMixTestBlockRecord stored = r.SiteMixTestBlock;
        MessageScript::Reset();
        if (c.answer >= 0)
            MessageScript::Queue(c.answer);
        Run([&] {
            if (*c.typed)
                f->Edit1->setText(QString::fromLatin1(c.typed));
            for (const QString& button : buttons.split(u' '))
                Click(button.toLatin1().constData());
        });
        // Nothing is written into the test: whether it still follows is
        // read from what the record holds.
        EXPECT_EQ(TGenbaHaigoSiken::StoredTestReady(r), c.passed);
        EXPECT_EQ(std::memcmp(&r.SiteMixTestBlock, &stored, sizeof stored), 0);
    }
}

// A content typed and left by Tab, a click on the table or on 次へ＞ makes the
// table at it as Enter does; a text that is no number is left for 再計算 and
// 次へ＞ to tell, and a content left unchanged makes nothing again.
TEST_F(FormSitunaiTest, AContentLeftWithoutEnterMakesTheTableAtIt)
{
    struct Way {
        const char* name;
        std::function<void(TFormSitunai*)> leave;
    };
    const Way ways[] = {
        {"Tab", [](TFormSitunai* w) { QTest::keyClick(w->Edit1, Qt::Key_Tab); }},
        {"a click on the table", [](TFormSitunai* w) { QTest::mouseClick(w->vaSpread11->viewport(), Qt::LeftButton); }},
        {"a click on 次へ＞", [](TFormSitunai*) {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        RecordText<8>(mixture.Data, LabMixSetContent).Set(QString());
        MessageScript::Reset();
        const int answer = Run([&] {
            TypeInBox(f->Edit1, u"abc"_s);
            QTest::keyClick(f->Edit1, Qt::Key_Tab);
            EXPECT_TRUE(MessageScript::Shown().isEmpty());
            EXPECT_EQ(g->GetCellText(6, 12), u"5.0"_s);
            TypeInBox(f->Edit1, u"5.5"_s);
            way.leave(f);
            if (std::string_view(way.name) != "a click on 次へ＞") {
                EXPECT_EQ(g->GetCellText(6, 12), u"5.5"_s);
                EXPECT_EQ(AsphaltInner(), u"5.5"_s);
                // Left again as it is: the table stays as made.
                g->SetCellText(6, 12, u"x"_s);
                TypeInBox(f->Edit1, u"5.5"_s);
                QTest::keyClick(f->Edit1, Qt::Key_Tab);
                EXPECT_EQ(g->GetCellText(6, 12), u"x"_s);
                g->SetCellText(6, 12, u"5.5"_s);
            }
            QuickClick(Child<QPushButton>(f, "BitBtn3"));
        });
        EXPECT_EQ(answer, StepNext);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        const GozaiRecord saved = SavedFile(u"密粒13"_s);
        EXPECT_EQ(RecordText<8>(saved, LabMixSetContent).Str(), u"5.5"_s);
        EXPECT_EQ(RecordText<12>(saved, LabMixAsphalt + 46).Str(), u"5.5"_s);
    }
}
