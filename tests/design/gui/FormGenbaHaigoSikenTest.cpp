#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <functional>
#include <utility>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/KotuHaigo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/AutoBlendMessage.h"
#include "tests/support/gui/LabelLines.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

#include "tests/support/gui/DesktopFonts.h"

using namespace Qt::StringLiterals;

// The sample mixture: five bins, one recycled aggregate and two stone powders
// (grid columns 3 to 10), eight used sieves from 19.0 to 75μ (rows 3 to 10).
class FormGenbaHaigoSikenTest : public SampleStepFixture<TFormGenbaHaigoSiken> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        GozaiRecord& r = mixture.Data;
        r.LabMix.SetAsphaltContent.Set(u"5.0"_s);
        r.LabMix.Recycled[0].Outer.Set(u"20.0"_s);
        r.LabMix.StonePowder[0].Outer.Set(u"2.0"_s);
        r.LabMix.StonePowder[1].Outer.Set(u"1.0"_s);
        FormGenbaHaigoSiken = new TFormGenbaHaigoSiken;
        f = FormGenbaHaigoSiken;
        g = f->vaSpread11;
    }
    // Ratios of the five bins; the recycled aggregate and the stone powders
    // bring 23 and every passing is empty, so the blend at the coarsest
    // sieve is the sum of the ratios.
    void BinRatios(const QStringList& ratios)
    {
        for (int i = 0; i < ratios.size(); ++i)
            g->SetCellText(3 + i, 2, ratios[i]);
        Click("Button2");
    }
    // The five-aggregate mixture: its cold design (sorted: 6号, 7号,
    // スクリーニングス, 細目砂, 石粉) and four hot bins, finest first, that
    // hold the four aggregates with the same gradings (PutBinPassings once
    // the window shows).
    void UseFiveAggregateMixture()
    {
        GozaiRecord& r = mixture.Data;
        MixtureSamples::FillFiveAggregateMixture(r);
        r.MixtureName.Set(Name());
        r.LabMix.StonePowder[0].Outer.Set(u"5.0"_s);
        TKotuHaigo::BuildKotuTable(r, true);
        MixturePlant(r).BinName[4].Clear();
    }
    void PutBinPassings()
    {
        const int binSource[4] = {3, 2, 1, 0};
        for (int b = 0; b < 4; ++b)
            for (int k = 0; k < MixtureSamples::kRangedSieveCount; ++k)
                g->SetCellText(3 + b, 3 + k, mixture.Data.KotuHaigoTable[binSource[b]][2 + k].Str());
    }
    // The test passed with the bins' ratios 20, 20, 20, 10 and 7.
    void PassTest()
    {
        Run([&] {
            BinRatios({"20", "20", "20", "10", "7"});
            Click("BitBtn3");
        });
    }
    // The record's site mix test block, byte for byte.
    QByteArray Block() const
    {
        const auto& block = mixture.Data.SiteMixTestBlock;
        return QByteArray(reinterpret_cast<const char*>(&block), sizeof block);
    }
    QString Blend(int row) { return f->vaSpread12->GetCellText(2, row); }
    bool NextOn() { return Child<QPushButton>(f, "BitBtn3")->isEnabled(); }
    TvaSpread* g = nullptr;
};

TEST_F(FormGenbaHaigoSikenTest, ShowsBinsAndMaterialsAndNextNeedsTheWholeBlendAtTheTop)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"現場配合試験：密粒13再生.G13"_s);
        EXPECT_EQ(g->GetCellText(3, 1), u"1番ビン"_s);
        EXPECT_EQ(g->GetCellText(7, 1), u"5番ビン"_s);
        EXPECT_EQ(g->GetCellText(8, 1), u"再生骨材13-0"_s);
        EXPECT_EQ(g->GetCellText(8, 2), u"20.0"_s);
        EXPECT_EQ(g->GetCellText(9, 1), u"石灰石粉"_s);
        EXPECT_EQ(g->GetCellText(9, 2), u"2.0"_s);
        EXPECT_FALSE(g->ColHidden(10));
        EXPECT_TRUE(g->ColHidden(11));
        EXPECT_FALSE(f->FixBoxes[7]->isHidden());
        EXPECT_TRUE(f->FixBoxes[8]->isHidden());
        EXPECT_EQ(g->GetCellText(2, 3), u"19.0"_s);
        EXPECT_EQ(g->GetCellText(2, 10), u"75μ"_s);
        EXPECT_EQ(f->vaSpread12->GetCellText(1, 9), u"75μ"_s);
        EXPECT_TRUE(g->RowHidden(11));
        EXPECT_FALSE(NextOn());

        BinRatios({"20", "20", "20", "10", "6.9"});
        EXPECT_EQ(Blend(2), u"99.9"_s);
        EXPECT_FALSE(NextOn());
        BinRatios({"20", "20", "20", "10", "7.1"});
        EXPECT_EQ(Blend(2), u"100.1"_s);
        EXPECT_FALSE(NextOn());
        BinRatios({"20", "20", "20", "10", "7"});
        EXPECT_EQ(Blend(2), u"100.0"_s);
        EXPECT_EQ(g->GetCellText(7, 2), u"7.0"_s);
        EXPECT_TRUE(NextOn());
        g->SetCellText(3, 4, u"95"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    const SiteMixTestBlockRecord& block = saved.SiteMixTestBlock;
    EXPECT_EQ(block.HotBin[0].Ratio.Str(), u"20.0"_s);
    EXPECT_EQ(block.HotBin[0].Passing[1].Str(), u"95.0"_s);
    EXPECT_EQ(block.HotBin[0].Weighted[1].Str(), u"19.0"_s);
    EXPECT_EQ(block.HotBin[5].Name.Str(), u"再生骨材13-0"_s);
    EXPECT_EQ(block.SieveLabel[7].Str(), u"75μ"_s);
    EXPECT_EQ(block.BlendedGrading[0].Str(), u"100.0"_s);
    EXPECT_EQ(block.BlendedGrading[1].Str(), u"99.0"_s);
}

// Each box of 「自動計算時に配合率を固定する骨材」 says which aggregate it
// fixes: it stands under that aggregate's column, within it, captioned with
// its name (cut short with "…" where the column is narrower, the tip giving
// it whole), at the desktops' font sizes and with the longest names too.
TEST_F(FormGenbaHaigoSikenTest, EachFixBoxIsNamedAfterTheAggregateItFixes)
{
    for (const DesktopFont& font : kDesktopFonts) {
        if (!font.Installed())
            continue;
        for (const bool longest : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << font.family << " " << font.points << "pt" << (longest ? " longest" : ""));
            const AppFont app(font.Font());
            if (longest)
                mixture.Data.StonePowderMaster[0].Name.Set(u"石灰石粉（炭酸カルシウム）葛生産"_s);
            Run([&] {
                int shown = 0;
                for (int c = 0; c < 8; ++c) {
                    QCheckBox* box = f->FixBoxes[c];
                    const QString name = g->GetCellText(3 + c, 1).simplified().remove(u' ');
                    SCOPED_TRACE(name.toStdString());
                    // A column the table scrolls out of view (on a screen
                    // too small for the whole table) takes its box along.
                    const int left = g->columnViewportPosition(2 + c);
                    if (left < 0 || left + g->columnWidth(2 + c) > g->viewport()->width()) {
                        EXPECT_FALSE(box->isVisible());
                        continue;
                    }
                    EXPECT_TRUE(box->isVisible());
                    ++shown;
                    EXPECT_EQ(box->toolTip(), name);
                    const QString text = box->text();
                    EXPECT_FALSE(text.isEmpty());
                    EXPECT_TRUE(text == name || (text.endsWith(u'…') && name.startsWith(text.chopped(1))))
                        << text.toStdString();
                    EXPECT_LE(box->sizeHint().width(), box->width()) << "caption cut by its box";
                    // Within its column.
                    const QRect column(g->viewport()->mapTo(f, QPoint(left, 0)), QSize(g->columnWidth(2 + c), 1));
                    const QRect at(box->mapTo(f, QPoint(0, 0)), box->size());
                    EXPECT_GE(at.left(), column.left());
                    EXPECT_LE(at.right(), column.right());
                }
                EXPECT_GE(shown, 6);
                if (HasFailure())
                    SaveShot(f, u"fix-boxes-%1-%2pt"_s.arg(QString::fromUtf8(font.family)).arg(font.points));
                MessageScript::Queue(mrYes);
                Click("BitBtn4");
            });
        }
    }
}

TEST_F(FormGenbaHaigoSikenTest, AFinishedTestReopensAsSavedAndPassesNextUnchanged)
{
    auto blockOf = [](const GozaiRecord& r) {
        return QByteArray(reinterpret_cast<const char*>(&r.SiteMixTestBlock), sizeof r.SiteMixTestBlock);
    };
    // Also when both stone powders bear one name: each column keeps its own
    // ratio.
    for (const bool oneName : {false, true}) {
        SCOPED_TRACE(oneName ? "stone powders of one name" : "stone powders of two names");
        if (oneName)
            mixture.Data.StonePowderMaster[1].Name.Set(mixture.Data.StonePowderMaster[0].Name.Str());
        Run([&] {
            BinRatios({"20", "20", "20", "10", "7"});
            EXPECT_TRUE(NextOn());
            Click(NextOn() ? "BitBtn3" : "BitBtn4");
        });
        const GozaiRecord finished = SavedFile();
        ASSERT_EQ(finished.SiteMixTestBlock.HotBin[6].Ratio.Str(), u"2.0"_s);
        ASSERT_EQ(finished.SiteMixTestBlock.HotBin[7].Ratio.Str(), u"1.0"_s);
        EXPECT_TRUE(TGenbaHaigoSiken::StoredTestReady(finished));

        // Opened again from its file at this step: as it was saved, and
        // "次へ＞" saves it unchanged.
        delete f;
        ASSERT_EQ(mixture.Load(Name()), GozaiLoadResult::Loaded);
        f = FormGenbaHaigoSiken = new TFormGenbaHaigoSiken;
        g = f->vaSpread11;
        const int answer = Run([&] {
            EXPECT_EQ(g->GetCellText(9, 2), u"2.0"_s);
            EXPECT_EQ(g->GetCellText(10, 2), u"1.0"_s);
            EXPECT_EQ(Blend(2), u"100.0"_s);
            EXPECT_TRUE(NextOn());
            EXPECT_EQ(Child<QLabel>(f, "LabelNextReason")->text(), QString());
            Click("Button2");
            EXPECT_TRUE(NextOn());
            Click(NextOn() ? "BitBtn3" : "BitBtn4");
        });
        EXPECT_EQ(answer, StepNext);
        EXPECT_EQ(blockOf(SavedFile()), blockOf(finished));
    }
}

// The laboratory mix changed what the test takes from it after the test had
// passed: the test takes the new values, says why, and "次へ＞" waits until
// it passes again. Laboratory values stored again unchanged leave it as it
// was.
TEST_F(FormGenbaHaigoSikenTest, ATestPassedBeforeTheLaboratoryMixChangedTakesItsNewValues)
{
    GozaiRecord& r = mixture.Data;
    QLabel* reason = Child<QLabel>(f, "LabelNextReason");
    Run([&] {
        BinRatios({"20", "20", "20", "10", "7"});
        EXPECT_TRUE(NextOn());
        Click("BitBtn3");
    });
    // The same ratio written otherwise is no change.
    r.LabMix.Recycled[0].Outer.Set(u"20.00"_s);
    ASSERT_TRUE(TGenbaHaigoSiken::StoredTestReady(r));
    // A stored column after the laboratory's is a material the mixture no
    // longer has: its share is still in the stored blend.
    {
        int after = 0;
        while (after < kHotBinColumns && !r.SiteMixTestBlock.HotBin[after].Name.IsEmpty())
            ++after;
        ASSERT_LT(after, kHotBinColumns);
        HotBinRecord& gone = r.SiteMixTestBlock.HotBin[after];
        gone.Name.Set(u"顔料"_s);
        gone.Ratio.Set(u"1.0"_s);
        EXPECT_FALSE(TGenbaHaigoSiken::StoredTestReady(r));
        EXPECT_EQ(TGenbaHaigoSiken::NotReadyText(r), u"現場配合試験が以前の室内配合で作られています。"_s);
        gone.Name.Clear();
        gone.Ratio.Clear();
        ASSERT_TRUE(TGenbaHaigoSiken::StoredTestReady(r));
    }
    r.LabMix.Recycled[0].Outer.Set(u"18.0"_s);
    r.LabMix.StonePowder[0].Outer.Set(u"2.6"_s);
    ASSERT_TRUE(TGenbaHaigoSiken::MadeFromEarlierLabMix(r));
    ASSERT_FALSE(TGenbaHaigoSiken::StoredTestReady(r));
    MessageScript::Reset();
    const int answer = Run([&] {
        EXPECT_EQ(g->GetCellText(8, 2), u"18.0"_s);
        EXPECT_EQ(g->GetCellText(9, 2), u"2.6"_s);
        EXPECT_EQ(g->GetCellText(3, 2), u"20.0"_s);  // the bins keep the user's ratios
        EXPECT_EQ(Child<QLabel>(f, "LabelRatioTotal")->text(), u"配合率の合計：98.6"_s);
        EXPECT_FALSE(NextOn());
        EXPECT_EQ(reason->text(),
                  u"室内配合が変わったため、配合率を室内配合から取り直しました。\n"
                  "配合率の合計が 100 ではないため、「次へ＞」には進めません（あと 1.4 足りません）。"_s);
        EXPECT_TRUE(ShownBetweenPhrases(reason));
        SaveShot(f, u"FormGenbaHaigoSiken-earlier-lab-mix"_s);
        BinRatios({"20", "20", "20", "10", "8.4"});
        EXPECT_TRUE(NextOn());
        EXPECT_EQ(reason->text(), QString());
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const QString told =
        u"この現場配合試験は以前の室内配合で作られています。\r"
        "再生骨材・石粉・顔料の配合率を取り直しました。\r"
        "確かめてから、もう一度「次へ＞」を押して下さい。"_s;
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{told});
    SaveMessageShot(f, told, u"FormGenbaHaigoSiken-earlier-lab-mix-message"_s);
    const SiteMixTestBlockRecord& saved = SavedFile().SiteMixTestBlock;
    EXPECT_EQ(saved.HotBin[5].Ratio.Str(), u"18.0"_s);
    EXPECT_EQ(saved.HotBin[6].Ratio.Str(), u"2.6"_s);
    EXPECT_EQ(saved.BlendedGrading[0].Str(), u"100.0"_s);
    EXPECT_FALSE(TGenbaHaigoSiken::MadeFromEarlierLabMix(r));
    EXPECT_TRUE(TGenbaHaigoSiken::StoredTestReady(r));
}

// A test passed with the plant's bins no longer follows when the plant's
// bins change, but the laboratory mix is not to blame unless it changed
// too: what the window, the reason beside "次へ＞" and the sequence's gate
// say names what did change. Here the plant's bin names were emptied, as
// for the plant a mixture takes that has none.
TEST_F(FormGenbaHaigoSikenTest, ATestPassedForOtherBinsBlamesTheLaboratoryMixOnlyWhenItChanged)
{
    PassTest();
    ASSERT_TRUE(TGenbaHaigoSiken::StoredTestReady(mixture.Data));
    const GozaiRecord passed = mixture.Data;
    const QString labShown =
        u"この現場配合試験は以前の室内配合で作られています。\r"
        "再生骨材・石粉・顔料の配合率を取り直しました。\r"
        "確かめてから、もう一度「次へ＞」を押して下さい。"_s;
    const QString binsShown =
        u"この現場配合試験はプラントの以前のビンで作られています。\r"
        "ビンの列を今のプラントのビンに合わせました。\r"
        "確かめてから、もう一度「次へ＞」を押して下さい。"_s;
    const QString advice =
        u"プラント「第１プラント」にビン名がないため、ビンの配合率を入力する列がなく、「次へ＞」には進めません。"
        "総括表の「プラント」ボタンで開く「プラントの登録」で「ビン名」を入力し、「登録」を押して下さい。"_s;
    const struct {
        const char* name;
        bool bins, lab;
        QString shown, reasonFirstLine, notReady;
    } cases[] = {
        {"the bins alone", true, false, binsShown,
         u"プラントのビンが変わったため、ビンの列を今のプラントのビンに合わせました。"_s,
         u"現場配合試験がプラントの以前のビンで作られています。"_s},
        {"the laboratory mix alone", false, true, labShown,
         u"室内配合が変わったため、配合率を室内配合から取り直しました。"_s,
         u"現場配合試験が以前の室内配合で作られています。"_s},
        {"both", true, true, labShown, u"室内配合が変わったため、配合率を室内配合から取り直しました。"_s,
         u"現場配合試験が以前の室内配合で作られています。"_s},
    };
    QLabel* reason = Child<QLabel>(f, "LabelNextReason");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mixture.Data = passed;
        GozaiRecord& r = mixture.Data;
        if (c.bins)
            for (auto& name : MixturePlant(r).BinName)
                name.Clear();
        if (c.lab)
            r.LabMix.StonePowder[0].Outer.Set(u"2.6"_s);
        EXPECT_FALSE(TGenbaHaigoSiken::StoredTestReady(r));
        EXPECT_EQ(TGenbaHaigoSiken::MadeFromEarlierLabMix(r), c.lab);
        EXPECT_EQ(TGenbaHaigoSiken::MadeForEarlierBins(r), !c.lab);
        EXPECT_EQ(TGenbaHaigoSiken::NotReadyText(r), c.notReady);
        MessageScript::Reset();
        Run([&] {
            EXPECT_FALSE(NextOn());
            EXPECT_EQ(reason->text().section(u'\n', 0, 0), c.reasonFirstLine);
            if (c.bins) {
                EXPECT_EQ(reason->text().section(u'\n', 1), advice);
            }
            EXPECT_TRUE(ShownBetweenPhrases(reason));
            SaveShot(f, u"FormGenbaHaigoSiken-changed-"_s + QString::fromUtf8(c.name).replace(u' ', u'-'));
            Click("BitBtn4");
        });
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{c.shown});
    }
}

// The columns taken from the laboratory mix are shown, not typed: a key, a
// pasted or cut block and 補完 leave them as the laboratory gives them, and
// their boxes stay ticked for the automatic calculations.
TEST_F(FormGenbaHaigoSikenTest, TheLaboratoryColumnsTakeNoEntry)
{
    Run([&] {
        BinRatios({"20", "20", "20", "10", "7"});
        for (int c = 5; c < 8; ++c) {
            EXPECT_TRUE(f->FixBoxes[c]->isChecked()) << c;
            EXPECT_FALSE(f->FixBoxes[c]->isEnabled()) << c;
        }
        EXPECT_TRUE(f->FixBoxes[0]->isEnabled());
        EXPECT_FALSE(f->FixBoxes[0]->isChecked());
        const QString passing = g->GetCellText(8, 5);
        ASSERT_FALSE(passing.isEmpty());
        TypeInCell(g, 8, 2, u"5"_s);
        TypeInCell(g, 8, 5, u"50"_s);
        EXPECT_EQ(g->GetCellText(8, 2), u"20.0"_s);
        EXPECT_EQ(g->GetCellText(8, 5), passing);
        auto select = [&](int c1, int r1, int c2, int r2) {
            g->setFocus();
            g->SetActiveCell(c1, r1);
            g->SetCol(c1);
            g->SetRow(r1);
            g->SetCol2(c2);
            g->SetRow2(r2);
            g->SetAction(TvaSpread::ActionSelectBlock);
        };
        QGuiApplication::clipboard()->setText(u"1\t2\t3"_s);
        select(7, 2, 9, 2);
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g->GetCellText(7, 2), u"1.0"_s);  // the fifth bin takes it
        EXPECT_EQ(g->GetCellText(8, 2), u"20.0"_s);
        EXPECT_EQ(g->GetCellText(9, 2), u"2.0"_s);
        select(8, 2, 10, 10);
        QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(g->GetCellText(8, 2), u"20.0"_s);
        EXPECT_EQ(g->GetCellText(10, 2), u"1.0"_s);
        EXPECT_EQ(g->GetCellText(8, 5), passing);
        g->SetActiveCell(9, 2);
        emit f->PopupMenu1->aboutToShow();
        EXPECT_FALSE(f->I1->isEnabled());
        const SiteMixTestBlockRecord& block = mixture.Data.SiteMixTestBlock;
        EXPECT_EQ(block.HotBin[5].Ratio.Str(), u"20.0"_s);
        EXPECT_EQ(block.HotBin[6].Ratio.Str(), u"2.0"_s);
        EXPECT_EQ(block.HotBin[7].Ratio.Str(), u"1.0"_s);
        Click("BitBtn4");
    });
}

// A show whose computation fails stores nothing: the passed test stays as
// it was in the record, and the next show says nothing of an earlier
// laboratory mix.
TEST_F(FormGenbaHaigoSikenTest, AFailedShowLeavesThePassedTestAsItWas)
{
    GozaiRecord& r = mixture.Data;
    auto blockOf = [&] {
        return QByteArray(reinterpret_cast<const char*>(&r.SiteMixTestBlock), sizeof r.SiteMixTestBlock);
    };
    Run([&] {
        BinRatios({"20", "20", "20", "10", "7"});
        Click("BitBtn3");
    });
    ASSERT_TRUE(TGenbaHaigoSiken::StoredTestReady(r));
    // Three decimals and a passing no blend can be computed with.
    WriteRegString(u"value2"_s, u"3"_s);
    const QString passing = r.SiteMixTestBlock.HotBin[0].Passing[1].Str();
    r.SiteMixTestBlock.HotBin[0].Passing[1].Set(u"99999999"_s);
    const QByteArray before = blockOf();
    MessageScript::Reset();
    Run([&] { Click("BitBtn4"); });
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_TRUE(MessageScript::ShownTexts()[0].contains(u"99999999"_s));
    EXPECT_TRUE(blockOf() == before);
    EXPECT_TRUE(TGenbaHaigoSiken::StoredTestReady(r));
    EXPECT_FALSE(TGenbaHaigoSiken::MadeFromEarlierLabMix(r));

    WriteRegString(u"value2"_s, u"1"_s);
    r.SiteMixTestBlock.HotBin[0].Passing[1].Set(passing);
    MessageScript::Reset();
    Run([&] {
        EXPECT_TRUE(NextOn());
        EXPECT_EQ(Child<QLabel>(f, "LabelNextReason")->text(), QString());
        Click("BitBtn4");
    });
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
}

TEST_F(FormGenbaHaigoSikenTest, AnUnfinishedTestTakesTheLaboratoryRatiosAfresh)
{
    // A table that did not pass yet, then the laboratory mix changed: the
    // stone powders follow it.
    Run([&] {
        BinRatios({"20", "20"});
        g->SetCellText(9, 2, u"1.7"_s);
        Click("Button2");
        EXPECT_FALSE(NextOn());
        Click("BitBtn4");
    });
    ASSERT_EQ(mixture.Data.SiteMixTestBlock.HotBin[6].Ratio.Str(), u"1.7"_s);
    mixture.Data.LabMix.StonePowder[0].Outer.Set(u"2.5"_s);
    Run([&] {
        EXPECT_EQ(g->GetCellText(9, 2), u"2.5"_s);
        EXPECT_EQ(g->GetCellText(3, 2), u"20.0"_s);  // the bins keep the user's ratios
        Click("BitBtn4");
    });
}

TEST_F(FormGenbaHaigoSikenTest, TheRatioTotalAndWhyNextWaitsAreInView)
{
    QLabel* total = Child<QLabel>(f, "LabelRatioTotal");
    QLabel* reason = Child<QLabel>(f, "LabelNextReason");
    QPushButton* next = Child<QPushButton>(f, "BitBtn3");
    ASSERT_TRUE(total && reason);
    Run([&] {
        // The other columns bring 23; the first bin passes 19.0 whole unless
        // it is given a passing there.
        const struct {
            const char* fifthBin;
            const char* firstBinAt19;
            const char* total;
            const char* why;  // nullptr: "次へ＞" can be pressed
        } cases[] = {
            {"7.3", "", "100.3", "配合率の合計が 100 ではないため、「次へ＞」には進めません（0.3 多すぎます）。"},
            {"6.9", "", "99.9", "配合率の合計が 100 ではないため、「次へ＞」には進めません（あと 0.1 足りません）。"},
            {"7", "", "100.0", nullptr},
            {"7", "95", "100.0",
             "最も粗いフルイ目 19.0 の合成粒度が 99.0 で 100 ではないため、「次へ＞」には進めません。"},
        };
        for (const auto& c : cases) {
            g->SetCellText(3, 3, QString::fromUtf8(c.firstBinAt19));
            BinRatios({"20", "20", "20", "10", QString::fromUtf8(c.fifthBin)});
            EXPECT_EQ(total->text(), u"配合率の合計："_s + QString::fromUtf8(c.total)) << c.total;
            EXPECT_TRUE(total->isVisible());
            EXPECT_EQ(next->isEnabled(), c.why == nullptr) << c.total;
            EXPECT_EQ(next->toolTip(), reason->text()) << c.total;
            EXPECT_EQ(reason->text(), c.why ? QString::fromUtf8(c.why) : QString()) << c.total;
            if (c.why) {
                EXPECT_TRUE(reason->isVisible());
                EXPECT_TRUE(ShownBetweenPhrases(reason)) << c.total;
                SaveShot(f, u"FormGenbaHaigoSiken-total-"_s + QString::fromUtf8(c.total) +
                                QString::fromUtf8(c.firstBinAt19));
            }
        }
        Click("BitBtn4");
    });
}

// A column taken from the laboratory mix and a material's test that does
// not pass the coarsest sieve whole keeps "次へ＞" grey whatever is typed:
// the reason names it and where its grading is changed, and names a bin
// only as a bin. A stone powder's value at a sieve its registration has no
// row for is named without a place that could not change it.
TEST_F(FormGenbaHaigoSikenTest, ATakenColumnOffAHundredAtTheCoarsestSieveIsNamedWithWhereToChangeIt)
{
    const GozaiRecord sample = mixture.Data;
    const QString blocked = u"最も粗いフルイ目 %1 の合成粒度が %2 で 100 ではないため、「次へ＞」には進めません。\n"_s;
    const QString recycled =
        u"「再生骨材13-0」のフルイ目 19.0 の通過率 95.5 は再生骨材の試験値のため、この表では変えられません。"
        "総括表の「再生骨材」ボタンで開く「再生骨材の登録」で粒度を見直し、「保存して閉じる」を押して下さい。"_s;
    const struct {
        const char* label;
        std::function<void(GozaiRecord&)> prepare;
        QStringList bins;  // ratios of the bins; 19.0 of the first bin typed as 95 when marked "*"
        QString why;
    } cases[] = {
        {"recycled aggregate",
         [](GozaiRecord& r) { r.RecycledTest[0].Value.Passing[7].Set(u"95.5"_s); },
         {"20", "20", "20", "10", "7"},
         blocked.arg(u"19.0"_s, u"99.1"_s) + recycled},
        {"recycled aggregate and a bin",
         [](GozaiRecord& r) { r.RecycledTest[0].Value.Passing[7].Set(u"95.5"_s); },
         {"20*", "20", "20", "10", "7"},
         blocked.arg(u"19.0"_s, u"98.1"_s) + recycled +
             u"\n「1番ビン」もフルイ目 19.0 の通過率が 100 ではありません。"_s},
        {"two recycled aggregates as one bin",
         [](GozaiRecord& r) {
             r.RecycledTest[0].Value.Passing[7].Set(u"95.5"_s);
             r.RecycledMaster[1].Name.Set(u"再生骨材5-0"_s);
             r.LabMix.Recycled[1].Outer.Set(u"10.0"_s);
             r.RecycledAsOneBin = 1;
         },
         {"20", "20", "20", "7"},
         blocked.arg(u"19.0"_s, u"99.1"_s) +
             u"「再生骨材」のフルイ目 19.0 の通過率 97.0 は「再生骨材13-0」の試験値から求めた値のため、"
             "この表では変えられません。総括表の「再生骨材」ボタンで開く「再生骨材の登録」で「再生骨材13-0」の粒度を"
             "見直し、「保存して閉じる」を押して下さい。"_s},
        {"stone powder",
         [](GozaiRecord& r) {
             // A grading from 600μ down, without the recycled aggregate.
             for (int sieve : {8, 9, 11, 12})
                 MixtureSamples::SetText(r, 706 + 17 * (sieve - 1), 16, QString());
             r.RecycledMaster[0].Name.Clear();
             r.StonePowderTest[0].Value.Sieve[13].Set(u"90.0"_s);
         },
         {"20", "20", "20", "20", "17"},
         blocked.arg(u"600μ"_s, u"99.8"_s) +
             u"「石灰石粉」のフルイ目 600μ の通過率 90.0 は石粉の試験値のため、この表では変えられません。"
             "総括表の「石粉」ボタンで開く「石粉の登録」でフルイ目 600μ の性状値を見直し、「保存して閉じる」を押して"
             "下さい。"_s},
        {"stone powder at a sieve it is not tested on",
         [](GozaiRecord& r) { r.StonePowderTest[0].Value.Sieve[7].Set(u"90.0"_s); },
         {"20", "20", "20", "10", "7"},
         blocked.arg(u"19.0"_s, u"99.8"_s) +
             u"「石灰石粉」のフルイ目 19.0 の通過率 90.0 は石粉の試験値のため、この表では変えられません。"_s},
    };
    QLabel* reason = Child<QLabel>(f, "LabelNextReason");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        mixture.Data = sample;
        c.prepare(mixture.Data);
        Run([&] {
            QStringList ratios = c.bins;
            if (ratios[0].endsWith(u'*')) {
                ratios[0].chop(1);
                g->SetCellText(3, 3, u"95"_s);
            }
            BinRatios(ratios);
            EXPECT_FALSE(NextOn());
            EXPECT_EQ(Child<QLabel>(f, "LabelRatioTotal")->text(), u"配合率の合計：100.0"_s);
            EXPECT_EQ(reason->text(), c.why);
            EXPECT_TRUE(ShownBetweenPhrases(reason));
            SaveShot(f, u"FormGenbaHaigoSiken-taken-column-"_s + QString::fromUtf8(c.label).replace(u' ', u'-'));
            Click("BitBtn4");
        });
    }
    EXPECT_FALSE(Saved());
}

// A plant without named bins gives no column to type a bin's ratio in: the
// reason says to name the bins in the plant's registration, not that the
// ratios lack so much.
TEST_F(FormGenbaHaigoSikenTest, APlantWithoutNamedBinsIsToldToNameThem)
{
    for (auto& name : MixturePlant(mixture.Data).BinName)
        name.Set(u"  "_s);
    QLabel* reason = Child<QLabel>(f, "LabelNextReason");
    Run([&] {
        EXPECT_EQ(g->GetCellText(3, 1), u"再生骨材13-0"_s);
        EXPECT_EQ(Child<QLabel>(f, "LabelRatioTotal")->text(), u"配合率の合計：23.0"_s);
        EXPECT_FALSE(NextOn());
        EXPECT_EQ(
            reason->text(),
            u"プラント「第１プラント」にビン名がないため、ビンの配合率を入力する列がなく、「次へ＞」には進めません。"
            "総括表の「プラント」ボタンで開く「プラントの登録」で「ビン名」を入力し、「登録」を押して下さい。"_s);
        EXPECT_TRUE(ShownBetweenPhrases(reason));
        SaveShot(f, u"FormGenbaHaigoSiken-plant-without-bins"_s);
        Click("BitBtn4");
    });
}

// The first bin's passing at 19.0 typed as 90 in place of a whole one and
// left with Tab, an arrow or a click on "次へ＞" with the cell still being
// edited is computed as Enter computes it: the blend there is 98.0, "次へ＞"
// waits and says why, and no file is saved. The whole passing typed back
// passes, and is saved as the table shows it.
TEST_F(FormGenbaHaigoSikenTest, APassingLeftByAnyKeyOrClickIsComputedAndOnlyAPassingTestIsSaved)
{
    QPushButton* next = Child<QPushButton>(f, "BitBtn3");
    QLabel* reason = Child<QLabel>(f, "LabelNextReason");
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Enter", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Down", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); }},
        {"a click on 次へ", [] {}},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        QFile::remove(DataFile(Name() + u".Goz"_s));
        const int answer = Run([&] {
            BinRatios({"20", "20", "20", "10", "7"});
            ASSERT_TRUE(NextOn());
            StartTypingInCell(g, 3, 3, u"90"_s);
            leave();
            QuickClick(next);
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(Blend(2), u"98.0"_s);
            EXPECT_EQ(mixture.Data.SiteMixTestBlock.BlendedGrading[0].Str(), u"98.0"_s);
            EXPECT_FALSE(NextOn());
            EXPECT_EQ(reason->text(),
                      u"最も粗いフルイ目 19.0 の合成粒度が 98.0 で 100 ではないため、「次へ＞」には進めません。"_s);
            EXPECT_FALSE(Saved());
            if (QString::fromUtf8(way) == u"Tab"_s)
                SaveShot(f, u"FormGenbaHaigoSiken-passing-left-with-Tab"_s);

            StartTypingInCell(g, 3, 3, u"100"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_TRUE(NextOn());
            QuickClick(next);
            if (f->isVisible())
                Click("BitBtn4");
        });
        EXPECT_EQ(answer, StepNext);
        ASSERT_TRUE(Saved());
        const SiteMixTestBlockRecord saved = SavedFile().SiteMixTestBlock;
        EXPECT_EQ(saved.HotBin[0].Passing[0].Str(), u"100.0"_s);
        EXPECT_EQ(saved.BlendedGrading[0].Str(), u"100.0"_s);
    }
}

// "次へ＞" stores the table as it stands and goes on only when the test
// passes as stored, whatever the window computed before: a passing the
// window has not computed from is stored, found not to pass, and nothing is
// saved.
TEST_F(FormGenbaHaigoSikenTest, NextGoesOnOnlyWithATestThatPassesAsStored)
{
    const QString why = u"最も粗いフルイ目 19.0 の合成粒度が 98.0 で 100 ではないため、「次へ＞」には進めません。"_s;
    Run([&] {
        BinRatios({"20", "20", "20", "10", "7"});
        ASSERT_TRUE(NextOn());
        g->SetCellText(3, 3, u"90"_s);
        MessageScript::Reset();
        Click("BitBtn3");
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{why});
        SaveMessageShot(f, why, u"FormGenbaHaigoSiken-next-refused"_s);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(Blend(2), u"98.0"_s);
        EXPECT_FALSE(NextOn());
        EXPECT_EQ(Child<QLabel>(f, "LabelNextReason")->text(), why);
        Click("BitBtn4");
    });
    EXPECT_FALSE(Saved());
    EXPECT_FALSE(TGenbaHaigoSiken::StoredTestReady(mixture.Data));
}

TEST_F(FormGenbaHaigoSikenTest, ADashAtTheCoarsestSieveLetsNextOn)
{
    WriteRegString("value1", "true");
    WriteRegString("CalcNoneRyudoKikaku", "TRUE");
    Run([&] {
        // Sieve 7 (26.5) has the range "-": the first row shows a dash.
        EXPECT_EQ(g->GetCellText(2, 3), u"26.5"_s);
        EXPECT_EQ(Blend(2), u"-"_s);
        EXPECT_TRUE(NextOn());
        Click("BitBtn4");
    });
}

TEST_F(FormGenbaHaigoSikenTest, BackGivesTheBlockBackAndCloseKeepsTheLastStore)
{
    mixture.Data.SiteMixTestBlock.HotBin[0].Ratio.Set(u"12.0"_s);
    const QByteArray before(reinterpret_cast<const char*>(&mixture.Data.SiteMixTestBlock),
                            sizeof(SiteMixTestBlockRecord));
    QByteArray atShow;
    const int back = Run([&] {
        atShow =
            QByteArray(reinterpret_cast<const char*>(&mixture.Data.SiteMixTestBlock), sizeof(SiteMixTestBlockRecord));
        BinRatios({"30"});
        EXPECT_EQ(mixture.Data.SiteMixTestBlock.HotBin[0].Ratio.Str(), u"30.0"_s);
        // The ratio typed and entered is dropped only when the user says so.
        MessageScript::Reset();
        Click("BitBtn1");
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"入力した値は保存されません。\r前の手順に戻りますか？"_s});
        EXPECT_TRUE(f->isVisible());
        MessageScript::Queue(mrYes);
        Click("BitBtn1");
    });
    EXPECT_EQ(back, StepBack);
    EXPECT_NE(atShow, before);  // the show recomputed and stored the table
    // Given back as the window found it, the show's table too.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&mixture.Data.SiteMixTestBlock), sizeof(SiteMixTestBlockRecord)),
              before);
    EXPECT_EQ(mixture.Data.SiteMixTestBlock.HotBin[0].Ratio.Str(), u"12.0"_s);

    const int close = Run([&] {
        BinRatios({"31"});
        Click("BitBtn4");
    });
    EXPECT_EQ(close, StepClose);
    EXPECT_EQ(mixture.Data.SiteMixTestBlock.HotBin[0].Ratio.Str(), u"31.0"_s);
    EXPECT_FALSE(Saved());
}

TEST_F(FormGenbaHaigoSikenTest, CompletionFillsTheActiveRatioOnlyFromTheRatioRow)
{
    Run([&] {
        BinRatios({"20", "20", "20", "10", "7"});
        QAction* complete = f->I1;
        g->SetActiveCell(4, 3);
        emit f->PopupMenu1->aboutToShow();
        EXPECT_FALSE(complete->isEnabled());
        g->SetActiveCell(4, 2);
        emit f->PopupMenu1->aboutToShow();
        EXPECT_TRUE(complete->isEnabled());
        g->SetCellText(3, 2, u"13.5"_s);
        complete->trigger();
        // The others make 73.5 without the second bin.
        EXPECT_EQ(g->GetCellText(4, 2), u"26.5"_s);
        EXPECT_EQ(mixture.Data.SiteMixTestBlock.HotBin[1].Ratio.Str(), u"26.5"_s);
        EXPECT_TRUE(NextOn());
        // Beyond 100 no ratio is left to complete: it says so and writes none.
        g->SetCellText(3, 2, u"43.5"_s);
        MessageScript::Reset();
        complete->trigger();
        EXPECT_EQ(MessageScript::ShownTexts(),
                  QStringList{u"ほかの配合率の合計が 103.5 で、すでに 100 を超えているため、補完できません。"_s});
        EXPECT_EQ(mixture.Data.SiteMixTestBlock.HotBin[1].Ratio.Str(), u"26.5"_s);
        EXPECT_EQ(g->GetCellText(4, 2), u"26.5"_s);
        Click("BitBtn4");
    });
}

TEST_F(FormGenbaHaigoSikenTest, RecycledAggregatesAsOneBinAreOneColumnAndBackKeepsTheToggledTable)
{
    GozaiRecord& r = mixture.Data;
    r.RecycledMaster[1].Name.Set(u"再生骨材5-0"_s);
    r.LabMix.Recycled[1].Outer.Set(u"10.0"_s);
    r.RecycledTest[1].Value.Passing[7].Set(u"100"_s);
    const int answer = Run([&] {
        EXPECT_EQ(g->GetCellText(9, 1), u"再生骨材5-0"_s);
        EXPECT_FALSE(g->ColHidden(11));
        f->CheckBox1->click();
        EXPECT_EQ(r.RecycledAsOneBin, 1);
        EXPECT_EQ(g->GetCellText(8, 1), u"再生骨材"_s);
        EXPECT_EQ(g->GetCellText(8, 2), u"30.0"_s);
        EXPECT_EQ(g->GetCellText(8, 3), u"100.0"_s);
        EXPECT_EQ(g->GetCellText(9, 1), u"石灰石粉"_s);
        EXPECT_TRUE(g->ColHidden(11));
        Click("BitBtn1");
    });
    EXPECT_EQ(answer, StepBack);
    EXPECT_EQ(r.RecycledAsOneBin, 1);
    EXPECT_EQ(r.SiteMixTestBlock.HotBin[5].Name.Str(), u"再生骨材"_s);
}

TEST_F(FormGenbaHaigoSikenTest, AutomaticCalculationsWriteRatiosThatMakeTheBlend)
{
    GozaiRecord& r = mixture.Data;
    // Targets of the cold-aggregate design: one aggregate of the sample's
    // grading at 100 %.
    TKotuHaigo::BuildKotuTable(r, true);
    r.HijyuhoseiSentaku = 1;
    r.HijyuhoseiTable[1][1].Set(u"100"_s);
    // A laboratory mix without recycled aggregate and stone powders.
    r.LabMix.Recycled[0].Outer.Clear();
    r.LabMix.StonePowder[0].Outer.Set(u"0"_s);
    r.LabMix.StonePowder[1].Outer.Set(u"0"_s);
    Run([&] {
        const QStringList coarse = {"100", "95", "20", "3", "1", "1", "1", "0.5"};
        const QStringList fine = {"100", "100", "100", "95", "70", "55", "30", "12"};
        for (int k = 0; k < 8; ++k) {
            g->SetCellText(3, 3 + k, coarse[k]);
            g->SetCellText(4, 3 + k, fine[k]);
        }
        // Only the first two bins are free.
        for (int c = 2; c < 5; ++c)
            f->FixBoxes[c]->setChecked(true);
        BinRatios({"50", "20", "0", "0", "0"});
        Click("Button4");
        const double first = StrToFloatSafe(g->GetCellText(3, 2));
        const double second = StrToFloatSafe(g->GetCellText(4, 2));
        EXPECT_DOUBLE_EQ(first + second, 100.0);
        // The stone powders, fixed, are the fines: the adjustment works at 2.36.
        EXPECT_EQ(Blend(5), u"88.5"_s);
        EXPECT_EQ(f->vaSpread12->GetCellText(3, 5), u"88.5"_s);
        EXPECT_EQ(mixture.Data.SiteMixTestBlock.HotBin[1].Ratio.Str(), g->GetCellText(4, 2));
        g->SetCellText(3, 2, u"50"_s);
        g->SetCellText(4, 2, u"20"_s);

        // The hidden solver: the same two free bins, solved around 2.36.
        QPushButton* solver = Child<QPushButton>(f, "BitBtn2");
        EXPECT_TRUE(solver->isHidden());
        solver->click();
        EXPECT_NEAR(StrToFloatSafe(g->GetCellText(3, 2)) + StrToFloatSafe(g->GetCellText(4, 2)), 100.0, 1e-9);
        EXPECT_EQ(Blend(5), u"88.5"_s);
        SaveShot(f, u"FormGenbaHaigoSiken"_s);
        Click("BitBtn4");
    });
}

// After the laboratory mix changed (here the two stone powders' shares
// swapped, so the ratios still add up to 100 and the blend passes), the
// window shows the test with the new values, but only "次へ＞" stores them:
// back, 閉じる and the close box give the test back as it was made, so it
// stays one of the earlier laboratory mix; 閉じる asks first when something
// was typed, and keeps the window on いいえ. With the laboratory mix
// unchanged, 閉じる keeps what was typed without a word, as it always did.
TEST_F(FormGenbaHaigoSikenTest, OnlyNextStoresTheLaboratoryValuesAShowTook)
{
    GozaiRecord& r = mixture.Data;
    PassTest();
    ASSERT_TRUE(TGenbaHaigoSiken::StoredTestReady(r));
    r.LabMix.StonePowder[0].Outer.Set(u"1.0"_s);
    r.LabMix.StonePowder[1].Outer.Set(u"2.0"_s);
    ASSERT_TRUE(TGenbaHaigoSiken::MadeFromEarlierLabMix(r));
    const QByteArray made = Block();
    const QString drop = u"入力した値は保存されません。\r閉じますか？"_s;

    struct Leave {
        const char* label;
        std::function<void()> leave;
        int answer;
        QStringList asked;
    };
    const Leave leaves[] = {
        {"閉じる", [&] { Click("BitBtn4"); }, StepClose, {}},
        {"close box", [&] { f->close(); }, StepClose, {}},
        {"＜前へ", [&] { Click("BitBtn1"); }, StepBack, {}},
        {"typed, then 閉じる: いいえ, はい",
         [&] {
             TypeInCell(g, 3, 2, u"25"_s);
             MessageScript::Queue(mrNo);
             Click("BitBtn4");
             EXPECT_TRUE(f->isVisible());
             MessageScript::Queue(mrYes);
             Click("BitBtn4");
         },
         StepClose,
         {drop, drop}},
    };
    const QString told =
        u"この現場配合試験は以前の室内配合で作られています。\r"
        "再生骨材・石粉・顔料の配合率を取り直しました。\r"
        "確かめてから、もう一度「次へ＞」を押して下さい。"_s;
    for (const Leave& c : leaves) {
        SCOPED_TRACE(c.label);
        MessageScript::Reset();
        const int answer = Run([&] {
            EXPECT_EQ(g->GetCellText(9, 2), u"1.0"_s);
            EXPECT_EQ(g->GetCellText(10, 2), u"2.0"_s);
            EXPECT_EQ(Blend(2), u"100.0"_s);
            EXPECT_TRUE(NextOn());
            c.leave();
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{told} + c.asked);
        EXPECT_TRUE(Block() == made);
        EXPECT_TRUE(TGenbaHaigoSiken::MadeFromEarlierLabMix(r));
        EXPECT_FALSE(TGenbaHaigoSiken::StoredTestReady(r));
    }

    // "次へ＞" passes the new values.
    Run([&] { Click("BitBtn3"); });
    EXPECT_TRUE(TGenbaHaigoSiken::StoredTestReady(r));
    EXPECT_EQ(r.SiteMixTestBlock.HotBin[6].Ratio.Str(), u"1.0"_s);

    // Unchanged, 閉じる keeps what was typed and asks nothing.
    MessageScript::Reset();
    Run([&] {
        TypeInCell(g, 3, 2, u"25"_s);
        Click("BitBtn4");
    });
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    EXPECT_EQ(r.SiteMixTestBlock.HotBin[0].Ratio.Str(), u"25.0"_s);
}

// How many decimals the window shows is no change of the test: after the
// test passed at one decimal it stays ready at any other, while a changed
// laboratory share is told at every one.
TEST_F(FormGenbaHaigoSikenTest, ReadinessDoesNotDependOnTheDecimalsShown)
{
    GozaiRecord& r = mixture.Data;
    // The F/A ratio places 3.158 % of stone powder, 2.105 and 1.053 of it
    // as the laboratory shares it: "2.1" and "1.1" at one decimal.
    r.FARitu.Set(u"0.6"_s);
    Run([&] {
        EXPECT_EQ(g->GetCellText(9, 2), u"2.1"_s);
        EXPECT_EQ(g->GetCellText(10, 2), u"1.1"_s);
        BinRatios({"20", "20", "20", "10", "6.8"});
        EXPECT_TRUE(NextOn());
        Click("BitBtn3");
    });
    ASSERT_EQ(r.SiteMixTestBlock.HotBin[6].Ratio.Str(), u"2.1"_s);
    for (const char* value2 : {"3", "2", "0", "1"}) {
        WriteRegString(u"value2"_s, QString::fromLatin1(value2));
        EXPECT_TRUE(TGenbaHaigoSiken::StoredTestReady(r)) << value2;
        EXPECT_EQ(TGenbaHaigoSiken::NotReadyText(r), QString()) << value2;
    }
    r.LabMix.StonePowder[0].Outer.Set(u"1.0"_s);
    r.LabMix.StonePowder[1].Outer.Set(u"2.0"_s);
    for (const char* value2 : {"3", "2", "0", "1"}) {
        WriteRegString(u"value2"_s, QString::fromLatin1(value2));
        EXPECT_FALSE(TGenbaHaigoSiken::StoredTestReady(r)) << value2;
        EXPECT_EQ(TGenbaHaigoSiken::NotReadyText(r), u"現場配合試験が以前の室内配合で作られています。"_s) << value2;
    }
}

// With no box ticked, both automatic calculations move the bins alone: the
// recycled aggregate and the stone powders keep the laboratory's ratios, so
// the site mix table never adds the laboratory's old asphalt to another
// share of recycled aggregate.
TEST_F(FormGenbaHaigoSikenTest, AutomaticCalculationsKeepTheLaboratoryColumnsWithNoBoxTicked)
{
    GozaiRecord& r = mixture.Data;
    TKotuHaigo::BuildKotuTable(r, true);
    r.HijyuhoseiSentaku = 1;
    r.HijyuhoseiTable[1][1].Set(u"100"_s);
    Run([&] {
        const QStringList bins[2] = {{"100", "95", "20", "3", "1", "1", "1", "0.5"},
                                     {"100", "100", "100", "95", "70", "55", "30", "12"}};
        for (int b = 0; b < 2; ++b)
            for (int k = 0; k < 8; ++k)
                g->SetCellText(3 + b, 3 + k, bins[b][k]);
        for (QCheckBox* box : f->FixBoxes)
            if (box->isEnabled())
                box->setChecked(false);
        for (const char* button : {"Button4", "BitBtn2"}) {
            SCOPED_TRACE(button);
            BinRatios({"50", "27", "0", "0", "0"});
            MessageScript::Reset();
            Click(button);
            EXPECT_EQ(g->GetCellText(8, 2), u"20.0"_s);
            EXPECT_EQ(g->GetCellText(9, 2), u"2.0"_s);
            EXPECT_EQ(g->GetCellText(10, 2), u"1.0"_s);
            const SiteMixTestBlockRecord& block = r.SiteMixTestBlock;
            EXPECT_EQ(block.HotBin[5].Ratio.Str(), u"20.0"_s);
            EXPECT_EQ(block.HotBin[6].Ratio.Str(), u"2.0"_s);
            EXPECT_EQ(block.HotBin[7].Ratio.Str(), u"1.0"_s);
            // The bins took the rest.
            EXPECT_NEAR(StrToFloatSafe(g->GetCellText(3, 2)) + StrToFloatSafe(g->GetCellText(4, 2)), 77.0, 1e-9)
                << MessageScript::ShownTexts().join(u' ').toStdString();
        }
        Click("BitBtn4");
    });
    EXPECT_TRUE(TGenbaHaigoSiken::FollowsLabMix(r));
}

TEST_F(FormGenbaHaigoSikenTest, AMissingControlSieveIsToldAndChangesNoRatio)
{
    // Without the 2.36 row the first adjustment has no sieve to work at (the
    // stone powders, kept, leave 75μ as it is).
    MixtureSamples::SetText(mixture.Data, 706 + 11 * 17, 16, QString());
    Run([&] {
        const QStringList bins[2] = {{"100", "95", "20", "1", "1", "1", "0.5"},
                                     {"100", "100", "100", "70", "55", "30", "12"}};
        for (int b = 0; b < 2; ++b)
            for (int k = 0; k < 7; ++k)
                g->SetCellText(3 + b, 3 + k, bins[b][k]);
        BinRatios({"50", "27"});
        MessageScript::Reset();
        Click("Button4");
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"フルイ目「2.36」が表にないため、自動計算できません。"_s});
        EXPECT_EQ(g->GetCellText(3, 2), u"50.0"_s);
        EXPECT_EQ(g->GetCellText(4, 2), u"27.0"_s);
        Click("BitBtn4");
    });
}

TEST_F(FormGenbaHaigoSikenTest, AMaterialBeyondTenColumnsIsToldAndAutomaticCalculationNeedsRecycledShares)
{
    GozaiRecord& r = mixture.Data;
    r.PlantData.BinName[5].Set(u"6番ビン"_s);
    r.RecycledMaster[1].Name.Set(u"再生骨材5-0"_s);
    r.PigmentMaster.Name.Set(u"ベンガラ"_s);
    MessageScript::Reset();
    Run([&] {
        EXPECT_EQ(MessageScript::ShownTexts(),
                  QStringList{u"現場配合試験の表は材料１０列までのため、次の材料は加えられません。\rベンガラ"_s});
        EXPECT_EQ(g->GetCellText(12, 1), u"回収ダスト"_s);
        EXPECT_FALSE(g->ColHidden(12));

        // As one bin the two recycled aggregates leave room for the pigment,
        // but without laboratory ratios their shares are unknown.
        MessageScript::Reset();
        f->CheckBox1->click();
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        EXPECT_EQ(g->GetCellText(12, 1), u"ベンガラ"_s);
        r.LabMix.Recycled[0].Outer.Clear();
        BinRatios({"50", "50"});
        Click("Button4");
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(u"室内配合に再生骨材の配合率がないため"_s));
        EXPECT_EQ(g->GetCellText(3, 2), u"50.0"_s);
        Click("BitBtn4");
    });
}

TEST_F(FormGenbaHaigoSikenTest, AutomaticCalculationThatFailsSaysWhereAndFollowingItsAdvicePasses)
{
    UseFiveAggregateMixture();
    GozaiRecord& r = mixture.Data;
    // The cold design the targets come from.
    r.HijyuhoseiSentaku = 1;
    const char* design[5] = {"36", "19", "25", "15", "5"};
    for (int a = 0; a < 5; ++a)
        r.HijyuhoseiTable[a + 1][1].Set(QString::fromUtf8(design[a]));
    Run([&] {
        // An assertion ends the checks, not the window.
        [&] {
            QStringList names, labels;
            for (int c = 3; c <= 7; ++c)
                names << g->GetCellText(c, 1);
            EXPECT_EQ(names.last(), u"石粉"_s);
            for (int k = 0; k < MixtureSamples::kRangedSieveCount; ++k)
                labels << g->GetCellText(2, 3 + k);
            PutBinPassings();
            BinRatios({"20", "20", "20", "20"});
            MessageScript::Reset();
            Click("Button4");
            ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
            const QString text = MessageScript::ShownTexts()[0];
            SaveMessageShot(f, text, u"FormGenbaHaigoSiken-auto-failed"_s);
            // Where it stopped: a sieve of the grading and an aggregate of the table.
            const AutoBlendMessage said = ReadAutoBlendMessage(text);
            EXPECT_TRUE(labels.contains(said.sieve)) << text.toStdString();
            EXPECT_TRUE(names.contains(said.aggregate)) << text.toStdString();
            for (int c = 3; c <= 6; ++c)
                EXPECT_EQ(g->GetCellText(c, 2), u"20.0"_s) << c;

            const int column = int(names.indexOf(said.fix));
            ASSERT_GE(column, 0) << text.toStdString();
            g->SetCellText(3 + column, 2, said.ratio);
            f->FixBoxes[column]->setChecked(true);
            MessageScript::Reset();
            Click("Button4");
            EXPECT_TRUE(MessageScript::ShownTexts().isEmpty()) << MessageScript::ShownTexts().join(u' ').toStdString();
            double sum = 0;
            for (int c = 3; c <= 7; ++c) {
                const double ratio = StrToFloatSafe(g->GetCellText(c, 2));
                EXPECT_GE(ratio, 0) << c;
                EXPECT_LE(ratio, 100) << c;
                sum += ratio;
            }
            EXPECT_NEAR(sum, 100.0, 1e-9);
            const int row = int(labels.indexOf(u"2.36"_s)) + 2;
            EXPECT_EQ(Blend(row), f->vaSpread12->GetCellText(3, row));
            EXPECT_TRUE(NextOn());
            SaveShot(f, u"FormGenbaHaigoSiken-advice-followed"_s);
        }();
        Click("BitBtn4");
    });
}

// As in the blending step: a ratio beyond 0 to 100 (here beyond what the
// calculation's fixed point of four decimals holds) stops both automatic
// calculations before anything changes, and typed, it is refused.
TEST_F(FormGenbaHaigoSikenTest, ARatioBeyondAHundredStopsTheAutomaticCalculationsAndIsRefusedTyped)
{
    UseFiveAggregateMixture();
    const QString huge = u"1000000000000000"_s;
    Run([&] {
        PutBinPassings();
        BinRatios({"20", "20", "20", "20"});
        g->SetCellText(4, 2, huge);
        const QString refusal = u"「"_s + huge + u"」は 0～100 の範囲にありません。\n"_s +
                                u"配合率は 0 から 100 までの数値で入力して下さい。"_s;
        for (const char* button : {"Button4", "BitBtn2"}) {
            MessageScript::Reset();
            Click(button);
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"自動計算できません。配合率は変更していません。\n「"_s +
                                                               g->GetCellText(4, 1) + u"」の配合率"_s + refusal})
                << button;
            EXPECT_EQ(g->GetCellText(3, 2), u"20.0"_s) << button;
            EXPECT_EQ(g->GetCellText(4, 2), huge) << button;
        }

        MessageScript::Reset();
        TypeInCell(g, 3, 2, huge);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refusal});
        EXPECT_EQ(g->GetCellText(3, 2), u"20.0"_s);
        Click("BitBtn4");
    });
}
