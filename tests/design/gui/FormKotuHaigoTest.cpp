/*
 * Drives the aggregate-blending window and the density-correction window as a user would, through
 * Qt Test. It then checks grid texts, labels, buttons, the messages shown and what lands in the
 * mixture record and its saved file. The fixture fills a sample mixture into the global Gozai and
 * creates the blending window before each test. Each test runs a window modally with Run, whose
 * callback acts while exec() is in its loop; the exec() result tells whether the step was left by
 * next, back or close. Replies to questions are queued with MessageScript, which also records
 * every text shown. BlendAfterASwapTest first makes a blend, then renames the recycled aggregate
 * so the design chain points back at step 2.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <cstddef>
#include <cstring>
#include <functional>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/DesignChain.h"
#include "design/KotuHaigo.h"
#include "design/gui/FormHijyuhosei.h"
#include "design/gui/FormKotuHaigo.h"
#include "design/gui/FormYoteiIsikoRyo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/AutoBlendMessage.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/CellFits.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/LabelLines.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

// The blending and density-correction steps over the sample mixture, whose
// table holds (stored order) two stone powders, three sands, two coarse
// aggregates and a recycled aggregate.
class BlendingStepsTest : public TestEnv {
protected:
    // Gozai is pointed at the fixture's mixture and filled before TFormKotuHaigo is created, so
    // the sample data is in place from the window's construction on; k is a short alias of the
    // global window pointer.
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
        Gozai = &mixture;
        MixtureSamples::FillSampleMixture(mixture.Data);
        // The density-correction choice starts at 1, which the density window shows as
        // RadioButton2; the density tests check that choosing RadioButton1 and pressing next
        // stores 0, while going back leaves 1.
        mixture.Data.HijyuhoseiSentaku = 1;
        FormKotuHaigo = new TFormKotuHaigo;
        k = FormKotuHaigo;
    }
    void TearDown() override
    {
        // Only some tests create these two global windows; deleting a null pointer does nothing in
        // C++, so the other tests pass through here unharmed.
        delete FormHijyuhosei;
        delete FormYoteiIsikoRyo;
        delete k;
        // Cleared so nothing after the test reaches the fixture's mixture once it is destroyed.
        Gozai = nullptr;
        TestEnv::TearDown();
    }
    // The callback must be registered before exec(), because exec() blocks until the callback
    // closes the window; the int returned is the step result the tests compare with StepNext,
    // StepBack or StepClose.
    int Run(QDialog* window, std::function<void()> act)
    {
        WhenModalIs(window, std::move(act));
        return window->exec();
    }
    void Click(QWidget* w, const char* name) { Child<QPushButton>(w, name)->click(); }
    // Leaves the step by "閉じる" or "＜前へ", letting what was typed go when
    // asked.
    void Leave(const char* button)
    {
        // The yes answer is queued before the click because the discard question, when there is
        // one, is shown during the click itself.
        MessageScript::Queue(mrYes);
        Click(k, button);
    }
    // Types ratios into the aggregate columns 2.. as the user would.
    void TypeRatios(std::initializer_list<const char*> ratios)
    {
        // Column 1 holds the row labels and row 2 the ratios, so the first aggregate is column 2;
        // {"2", "2"} fills columns 2 and 3. Change is emitted after each cell so the form
        // recalculates as after a user edit.
        int c = 2;
        for (const char* t : ratios) {
            k->vaSpread11->SetCellText(c, 2, QString::fromUtf8(t));
            emit k->vaSpread11->Change(c, 2);
            ++c;
        }
    }
    GozaiRecord SavedFile()
    {
        // Copies the step's saved file byte for byte into a record; the size expectation flags a
        // file of another length, and qMin keeps memcpy within both the file bytes and the record
        // either way.
        GozaiRecord r;
        const QByteArray bytes = GozaiBuilder::ReadFile(DataFile(u"密粒13再生.Goz"_s));
        EXPECT_EQ(bytes.size(), int(sizeof r));
        std::memcpy(&r, bytes.constData(), qMin(bytes.size(), qsizetype(sizeof r)));
        return r;
    }
    // Existence alone is enough to show that leaving without next wrote nothing.
    bool Saved() { return QFile::exists(DataFile(u"密粒13再生.Goz"_s)); }
    TGozai mixture;
    TFormKotuHaigo* k = nullptr;
};

TEST_F(BlendingStepsTest, BlendingShowsTheTableAndStoresItOnNext)
{
    TvaSpread* g = k->vaSpread11;
    const int answer = Run(k, [&] {
        EXPECT_EQ(k->windowTitle(), u"骨材配合率の設定：密粒13再生.G04"_s);
        // Two header rows (names, ratios) and then one row per ranged sieve, from 19.0 in row 3
        // down to 75μ in row 10.
        EXPECT_EQ(g->MaxRows(), 2 + MixtureSamples::kRangedSieveCount);
        EXPECT_EQ(g->GetCellText(1, 1), u"骨材名"_s);
        EXPECT_EQ(g->GetCellText(1, 3), u"19.0"_s);
        EXPECT_EQ(g->GetCellText(1, 10), u"75μ"_s);
        EXPECT_EQ(g->GetCellText(2, 1), u"石灰石粉"_s);
        EXPECT_EQ(g->GetCellText(9, 1), u"再生骨材13-0"_s);
        // Every name shows whole ("スクリーニングス" the longest), and the
        // eight aggregates side by side without scrolling.
        int columns = g->columnWidth(0);
        for (int c = 2; c <= 9; ++c) {
            EXPECT_TRUE(ShowsWhole(g, c - 1, g->GetCellText(c, 1))) << g->GetCellText(c, 1).toStdString();
            EXPECT_GE(g->ColumnWidth(c), g->ColumnWidth(1));
            columns += g->columnWidth(c - 1);
        }
        EXPECT_LE(columns, g->viewport()->width());
        // Column 9 holds the eighth aggregate; column 10 is the empty one beyond it.
        EXPECT_FALSE(g->ColHidden(9));
        EXPECT_TRUE(g->ColHidden(10));
        // A fixed mark for each aggregate, none for the empty column.
        EXPECT_EQ(k->CheckBoxes[0]->text(), u"石灰石粉"_s);
        EXPECT_TRUE(k->CheckBoxes[7]->isVisible());
        EXPECT_FALSE(k->CheckBoxes[8]->isVisible());
        EXPECT_EQ(k->vaSpread12->GetCellText(2, 1), u"合成粒度"_s);
        EXPECT_FALSE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
        // 2+2+20+10+10+26+20+9.9 totals 99.9, so next stays disabled; the next line's 10 makes
        // exactly 100.0 and enables it.
        TypeRatios({"2", "2", "20", "10", "10", "26", "20", "9.9"});
        EXPECT_FALSE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
        TypeRatios({"2", "2", "20", "10", "10", "26", "20", "10"});
        // A typed "20" is shown with one decimal.
        EXPECT_EQ(g->GetCellText(4, 2), u"20.0"_s);
        EXPECT_TRUE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
        // Whole on 19.0 above a whole 13.2: "-"; then numbers.
        EXPECT_EQ(k->vaSpread12->GetCellText(2, 2), u"-"_s);
        EXPECT_EQ(k->vaSpread12->GetCellText(2, 3), u"100.0"_s);
        EXPECT_EQ(k->vaSpread12->GetCellText(2, 9), u"9.2"_s);
        // Marking the first aggregate fixed is what the saved KoteiFlags[0] of 1 reflects.
        k->CheckBoxes[0]->setChecked(true);
        k->Edit1->setText("5");
        SaveShot(k, u"FormKotuHaigo"_s);
        Click(k, "BitBtn3");
    });
    // After next, the window's table is in the saved file: KotuHaigoTable[a][0] is the name and
    // [a][1] the ratio of aggregate a, so index 2 is column 4, where "20" was typed.
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(ReadRegString("value2"), u"1"_s);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.KotuHaigoTable[2][0].Str(), u"粗目砂"_s);
    EXPECT_EQ(saved.KotuHaigoTable[2][1].Str(), u"20.0"_s);
    EXPECT_EQ(saved.KotuHaigoTable[7][9].Str(), u"6.1"_s);
    // GoseiRyudo[i] is row i + 2 of the blended grid: index 0 is the "-" at 19.0 and index 7 the
    // 9.2 at 75μ; index 8 has no sieve and stays empty.
    EXPECT_EQ(saved.GoseiRyudo[0].Str(), u"-"_s);
    EXPECT_EQ(saved.GoseiRyudo[7].Str(), u"9.2"_s);
    EXPECT_TRUE(saved.GoseiRyudo[8].IsEmpty());
    EXPECT_EQ(saved.GoseiMokuhyo[7].Str(), mixture.Data.MokuhyoRyudo[17].Str());
    EXPECT_EQ(saved.KoteiFlags[0], 1);
    // Unary plus prints the byte as a number if the test fails.
    EXPECT_EQ(+saved.KotuIndex[9], 1);
    // No sorting was asked for, so the stored-order flag stays 0.
    EXPECT_EQ(saved.NarabekaeFlag, 0);
}

TEST_F(BlendingStepsTest, ARatioThatIsNoNumberIsRefusedAndKeepsItsValue)
{
    TvaSpread* g = k->vaSpread11;
    Run(k, [&] {
        TypeRatios({"2", "2", "20", "10", "10", "26", "20", "10"});
        // "abc" would count as 0 and the blend would change without a word.
        TypeInCell(g, 4, 2, u"abc"_s);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"「abc」は数値ではありません。\n数値で入力して下さい。"_s});
        EXPECT_EQ(g->GetCellText(4, 2), u"20.0"_s);
        EXPECT_EQ(k->vaSpread12->GetCellText(2, 9), u"9.2"_s);
        EXPECT_TRUE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
        // Passings may say "-" for no value; a number is taken as typed.
        TypeInCell(g, 4, 3, u"-"_s);
        TypeInCell(g, 4, 2, u"21"_s);
        EXPECT_EQ(g->GetCellText(4, 2), u"21.0"_s);
        EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
        Leave("BitBtn4");
    });
}

// A ratio is a share of 0 to 100. One that a file holds beyond that (here
// beyond what the calculation's fixed point of four decimals holds) stops
// the automatic calculation with a message before anything changes; typed,
// such a ratio is refused as any text that is no ratio.
TEST_F(BlendingStepsTest, ARatioBeyondAHundredStopsTheAutomaticCalculationAndIsRefusedTyped)
{
    MixtureSamples::FillFiveAggregateMixture(mixture.Data);
    // The ratios are set straight into the record, bypassing the typed-input check, so the window
    // opens with a value the check would refuse.
    TKotuHaigo::BuildKotuTable(mixture.Data, false);  // 石粉, スクリーニングス, 細目砂, 6号, 7号
    const QString huge = u"1000000000000000"_s;
    const QStringList stored = {u"5"_s, u"20"_s, u"25"_s, huge, u"20"_s};
    for (int a = 0; a < 5; ++a)
        mixture.Data.KotuHaigoTable[a][1].Set(stored[a]);
    TvaSpread* g = k->vaSpread11;
    Run(k, [&] {
        EXPECT_EQ(g->GetCellText(5, 1), u"6号"_s);
        MessageScript::Reset();
        Click(k, "Button1");
        EXPECT_EQ(
            MessageScript::ShownTexts(),
            QStringList{u"自動計算できません。配合率は変更していません。\n「6号」の配合率「1000000000000000」は "_s
                        u"0～100 の範囲にありません。\n配合率は 0 から 100 までの数値で入力して下さい。"_s});
        SaveMessageShot(k, MessageScript::ShownTexts().value(0), u"FormKotuHaigo-ratio-beyond-hundred"_s);
        for (int a = 0; a < 5; ++a)
            EXPECT_EQ(g->GetCellText(a + 2, 2), stored[a]) << a;
        // The work table is filled only by a calculation that runs, so an empty cell shows the
        // calculation stopped before building it.
        EXPECT_EQ(k->StringGrid1->Cells(1, 1), QString());  // no work table either

        // One value above the calculation's range, one just over 100 and one below 0; each is
        // refused and column 3 keeps its stored "20" without being reformatted.
        for (const QString& typed : {huge, u"100.1"_s, u"-5"_s}) {
            MessageScript::Reset();
            TypeInCell(g, 3, 2, typed);
            EXPECT_EQ(MessageScript::ShownTexts(),
                      QStringList{u"「"_s + typed + u"」は 0～100 の範囲にありません。\n"_s +
                                  u"配合率は 0 から 100 までの数値で入力して下さい。"_s});
            EXPECT_EQ(g->GetCellText(3, 2), u"20"_s);
        }
        SaveMessageShot(k, MessageScript::ShownTexts().value(0), u"FormKotuHaigo-ratio-refused"_s);
        MessageScript::Reset();
        // 30 replaces the huge value in column 5 (6号); 5+20+25+30+20 totals 100, so next is
        // enabled.
        TypeInCell(g, 5, 2, u"30"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty()) << MessageScript::ShownTexts().join(u' ').toStdString();
        EXPECT_EQ(g->GetCellText(5, 2), u"30.0"_s);
        EXPECT_TRUE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
        SaveShot(k, u"FormKotuHaigo-ratio-corrected"_s);
        Leave("BitBtn4");
    });
}

TEST_F(BlendingStepsTest, BackAndCloseStoreNoRatios)
{
    // The third aggregate's stored ratio, which the window must show in column 4 and which must
    // survive leaving.
    mixture.Data.KotuHaigoTable[2][1].Set(u"33.0"_s);
    // The same window is run twice, once for each button; BitBtn1 goes back and BitBtn4 closes, as
    // the expected answers map.
    for (const char* button : {"BitBtn1", "BitBtn4"}) {
        const int answer = Run(k, [&] {
            EXPECT_EQ(k->vaSpread11->GetCellText(4, 2), u"33.0"_s);
            TypeRatios({"50", "50"});
            Leave(button);
        });
        EXPECT_EQ(answer, QString(button) == "BitBtn1" ? StepBack : StepClose);
        // The 50s typed into the first two columns never reach the record.
        EXPECT_EQ(mixture.Data.KotuHaigoTable[0][1].Str(), QString());
        EXPECT_EQ(mixture.Data.KotuHaigoTable[2][1].Str(), u"33.0"_s);
        EXPECT_FALSE(Saved());
    }
}

TEST_F(BlendingStepsTest, SortingKeepsEachAggregatesRatioAndMark)
{
    Run(k, [&] {
        // 4 goes to 石灰石粉 in column 2 and 40 to the sixth column, 6号砕石; CheckBox10 switches the
        // sorted order on.
        TypeRatios({"4", "0", "0", "0", "0", "40"});
        k->CheckBoxes[0]->setChecked(true);
        k->CheckBox10->click();
        // Sorted: 6号砕石 first, the stone powders after the recycled aggregate.
        EXPECT_EQ(k->vaSpread11->GetCellText(2, 1), u"6号砕石"_s);
        EXPECT_EQ(k->vaSpread11->GetCellText(2, 2), u"40.0"_s);
        EXPECT_EQ(k->vaSpread11->GetCellText(8, 1), u"石灰石粉"_s);
        EXPECT_EQ(k->vaSpread11->GetCellText(8, 2), u"4.0"_s);
        // The fixed mark follows 石灰石粉 from the first check box to the seventh, where its column
        // now is.
        EXPECT_TRUE(k->CheckBoxes[6]->isChecked());
        EXPECT_FALSE(k->CheckBoxes[0]->isChecked());
        Leave("BitBtn4");
    });
    // The order goes with the table it lays out: left without "次へ＞",
    // neither is stored.
    EXPECT_EQ(mixture.Data.NarabekaeFlag, 0);
    // Opened again, the window shows the stored order; sorting and then pressing next with a total
    // of 40+20+10+10+10+6+2+2 = 100 stores both the order and the sorted table.
    Run(k, [&] {
        EXPECT_EQ(k->vaSpread11->GetCellText(2, 1), u"石灰石粉"_s);
        k->CheckBox10->click();
        TypeRatios({"40", "20", "10", "10", "10", "6", "2", "2"});
        Click(k, "BitBtn3");
    });
    EXPECT_EQ(mixture.Data.NarabekaeFlag, 1);
    EXPECT_EQ(mixture.Data.KotuHaigoTable[0][0].Str(), u"6号砕石"_s);
}

TEST_F(BlendingStepsTest, StonePowderAmountGoesHalfToEachStonePowder)
{
    // The global window is created here so that BitBtn2 of the blending window opens it; TearDown
    // deletes it.
    FormYoteiIsikoRyo = new TFormYoteiIsikoRyo;
    Run(k, [&] {
        // Registered inside the outer callback, before BitBtn2 is clicked, so it catches the
        // stone-powder window when that one goes modal.
        WhenModalIs(FormYoteiIsikoRyo, [&] {
            FormYoteiIsikoRyo->Edit1->setText("5");
            FormYoteiIsikoRyo->Edit2->setText("7");
            EXPECT_EQ(FormYoteiIsikoRyo->Edit3->text(), u"7.4"_s);
            SaveShot(FormYoteiIsikoRyo, u"FormYoteiIsikoRyo"_s);
            // No aggregate left: the message, and the ratio stays.
            FormYoteiIsikoRyo->Edit1->setText("100");
            EXPECT_EQ(FormYoteiIsikoRyo->Edit3->text(), u"7.4"_s);
            EXPECT_EQ(MessageScript::Shown().size(), 1);
            FormYoteiIsikoRyo->Edit1->setText("5");
            Click(FormYoteiIsikoRyo, "BitBtn1");
        });
        Click(k, "BitBtn2");
        // The 7.4 is halved between the two stone-powder columns, 3.7 each, and the next column
        // gets 0.0.
        EXPECT_EQ(k->vaSpread11->GetCellText(2, 2), u"3.7"_s);
        EXPECT_EQ(k->vaSpread11->GetCellText(3, 2), u"3.7"_s);
        EXPECT_EQ(k->vaSpread11->GetCellText(4, 2), u"0.0"_s);
        Leave("BitBtn4");
    });
    // The window keeps what was typed for the next use.
    EXPECT_EQ(FormYoteiIsikoRyo->Edit2->text(), u"7"_s);
}

TEST_F(BlendingStepsTest, TheRatioTotalAndWhyNextWaitsAreInView)
{
    QLabel* total = Child<QLabel>(k, "LabelRatioTotal");
    QLabel* reason = Child<QLabel>(k, "LabelNextReason");
    QPushButton* next = Child<QPushButton>(k, "BitBtn3");
    ASSERT_TRUE(total && reason);
    Run(k, [&] {
        // Each case gives all eight ratios, the total label expected and the reason phrase, if
        // any.
        const struct {
            const char* ratios[8];
            const char* total;
            const char* why;  // nullptr: "次へ＞" can be pressed
        } cases[] = {
            {{"", "", "", "", "", "", "", ""}, "0.0", "あと 100.0 足りません"},
            {{"2", "2", "20", "10", "10", "26", "20", "9.9"}, "99.9", "あと 0.1 足りません"},
            {{"2", "2", "20", "10", "10", "26", "20", "10"}, "100.0", nullptr},
            {{"2", "2", "20", "10", "10", "26", "30", "10"}, "110.0", "10.0 多すぎます"},
        };
        // All eight cells are written first and Change is emitted once, since the total is taken
        // over the whole ratio row; 99.9 reads as 0.1 short and 110.0 as 10.0 over.
        for (const auto& c : cases) {
            for (int i = 0; i < 8; ++i)
                k->vaSpread11->SetCellText(2 + i, 2, QString::fromUtf8(c.ratios[i]));
            emit k->vaSpread11->Change(2, 2);
            EXPECT_EQ(total->text(), u"配合率の合計："_s + QString::fromUtf8(c.total)) << c.total;
            EXPECT_TRUE(total->isVisible());
            EXPECT_EQ(next->isEnabled(), c.why == nullptr) << c.total;
            // The next button's tooltip repeats the reason label, so both are empty when next can
            // be pressed.
            EXPECT_EQ(next->toolTip(), reason->text()) << c.total;
            if (c.why) {
                EXPECT_TRUE(reason->isVisible());
                EXPECT_TRUE(reason->text().contains(u"「次へ＞」には進めません"_s)) << reason->text().toStdString();
                EXPECT_TRUE(reason->text().contains(QString::fromUtf8(c.why))) << reason->text().toStdString();
                EXPECT_TRUE(ShownBetweenPhrases(reason)) << c.total;
                SaveShot(k, u"FormKotuHaigo-total-"_s + QString::fromUtf8(c.total));
            } else {
                EXPECT_EQ(reason->text(), QString());
            }
        }
        Leave("BitBtn4");
    });
}

TEST_F(BlendingStepsTest, AutomaticCalculationThatFailsSaysWhereAndFollowingItsAdvicePasses)
{
    MixtureSamples::FillFiveAggregateMixture(mixture.Data);
    // The same check runs on the stored order and on the sorted order of the five-aggregate
    // mixture.
    for (const bool sorted : {false, true}) {
        mixture.Data.NarabekaeFlag = sorted;
        Run(k, [&] {
            // An assertion ends the checks, not the window.
            [&] {
                // labels are the sieve labels of rows 3 onward, so labels[i] is grid row i + 3 of
                // the aggregate grid.
                const QStringList names = k->ColumnNames().mid(0, 5);
                QStringList labels;
                for (int row = 3; row <= k->vaSpread11->MaxRows(); ++row)
                    labels << k->vaSpread11->GetCellText(1, row);
                TypeRatios({"20", "20", "20", "20", "20"});
                MessageScript::Reset();
                Click(k, "Button1");
                ASSERT_EQ(MessageScript::ShownTexts().size(), 1) << sorted;
                const QString text = MessageScript::ShownTexts()[0];
                SaveMessageShot(k, text, u"FormKotuHaigo-auto-failed-"_s + (sorted ? u"sorted"_s : u"stored"_s));
                // Where it stopped: a sieve of the grading and an aggregate of the table.
                const AutoBlendMessage said = ReadAutoBlendMessage(text);
                EXPECT_TRUE(labels.contains(said.sieve)) << text.toStdString();
                EXPECT_TRUE(names.contains(said.aggregate)) << text.toStdString();
                for (int c = 2; c <= 6; ++c)
                    EXPECT_EQ(k->vaSpread11->GetCellText(c, 2), u"20.0"_s) << c;

                // Following the advice as the user would.
                const int column = int(names.indexOf(said.fix));
                ASSERT_GE(column, 0) << text.toStdString();
                k->vaSpread11->SetCellText(column + 2, 2, said.ratio);
                emit k->vaSpread11->Change(column + 2, 2);
                k->CheckBoxes[column]->setChecked(true);
                MessageScript::Reset();
                Click(k, "Button1");
                EXPECT_TRUE(MessageScript::ShownTexts().isEmpty())
                    << MessageScript::ShownTexts().join(u' ').toStdString();
                double sum = 0;
                for (int c = 2; c <= 6; ++c) {
                    const double ratio = StrToFloatSafe(k->vaSpread11->GetCellText(c, 2));
                    EXPECT_GE(ratio, 0) << c;
                    EXPECT_LE(ratio, 100) << c;
                    sum += ratio;
                }
                EXPECT_NEAR(sum, 100.0, 1e-9);
                // The advised ratio is shown with one decimal after the calculation, so the
                // message gives it without decimals.
                EXPECT_EQ(k->vaSpread11->GetCellText(column + 2, 2), said.ratio + u".0"_s);
                // The blend meets the target at the control sieve 2.36.
                const int row = int(labels.indexOf(u"2.36"_s)) + 2;
                EXPECT_EQ(StrToFloatSafe(k->vaSpread12->GetCellText(2, row)),
                          StrToFloatSafe(k->vaSpread12->GetCellText(3, row)));
                EXPECT_TRUE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
                SaveShot(k, u"FormKotuHaigo-advice-followed-"_s + (sorted ? u"sorted"_s : u"stored"_s));
            }();
            Leave("BitBtn4");
        });
    }
}

// An ordinary mix of six materials, every one passing 19.0 whole, the
// recycled aggregate among them: the refusal gives one piece of advice,
// cites no sieve that every material passes alike, and following the advice
// the calculation succeeds.
TEST_F(BlendingStepsTest, ASixMaterialMixRefusedGetsOneAdviceThatPasses)
{
    MixtureSamples::FillSixMaterialMixture(mixture.Data);
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "stored order");
        mixture.Data.NarabekaeFlag = sorted;
        Run(k, [&] {
            // An assertion ends the checks, not the window.
            [&] {
                TvaSpread* g = k->vaSpread11;
                const QStringList names = k->ColumnNames().mid(0, 6);
                ASSERT_TRUE(names.contains(u"再生骨材13-0"_s));
                // The sieves every material passes alike (blank above the
                // first value passing whole).
                QStringList labels, alike;
                // Sized to MaxRows + 1 so the set for a sieve is indexed by its grid row directly;
                // a blank cell above a material's first value counts as passing 100.
                QList<QSet<double>> passings(g->MaxRows() + 1);
                for (int c = 2; c <= 7; ++c) {
                    bool started = false;
                    for (int row = 3; row <= g->MaxRows(); ++row) {
                        started = started || !g->GetCellText(c, row).isEmpty();
                        passings[row] << (started ? StrToFloatSafe(g->GetCellText(c, row)) : 100.0);
                    }
                }
                for (int row = 3; row <= g->MaxRows(); ++row) {
                    labels << g->GetCellText(1, row);
                    // One distinct value across all six materials means every material passes that
                    // sieve alike.
                    if (passings[row].size() == 1)
                        alike << labels.last();
                }
                ASSERT_TRUE(alike.contains(u"19.0"_s)) << alike.join(' ').toStdString();
                TypeRatios({"20", "20", "20", "20", "10", "10"});
                MessageScript::Reset();
                Click(k, "Button1");
                ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
                const QString text = MessageScript::ShownTexts()[0];
                SaveMessageShot(k, text, u"FormKotuHaigo-six-refused-"_s + (sorted ? u"sorted"_s : u"stored"_s));
                // Neither of the two ways the message cites a sieve may name one that every
                // material passes alike.
                for (const QString& label : alike) {
                    EXPECT_FALSE(text.contains(u"フルイ目 "_s + label)) << text.toStdString();
                    EXPECT_FALSE(text.contains(u" "_s + label + u" の"_s)) << text.toStdString();
                }
                // Exactly one piece of advice, and neither the plain refusal nor the request to
                // review appears.
                EXPECT_EQ(text.count(u"にすると、自動計算できます。"_s), 1) << text.toStdString();
                EXPECT_FALSE(text.contains(u"自動計算できません。"_s)) << text.toStdString();
                EXPECT_FALSE(text.contains(u"見直してください"_s)) << text.toStdString();
                for (int c = 2; c <= 7; ++c)
                    EXPECT_EQ(g->GetCellText(c, 2), c < 6 ? u"20.0"_s : u"10.0"_s) << c;

                // Following the advice as the user would.
                const AutoBlendMessage said = ReadAutoBlendMessage(text);
                ASSERT_FALSE(said.fixes.isEmpty()) << text.toStdString();
                // Each advised ratio is typed through the editor and its aggregate is marked fixed
                // before the calculation is run again.
                for (const auto& [fix, ratio] : said.fixes) {
                    const int column = int(names.indexOf(fix));
                    ASSERT_GE(column, 0) << text.toStdString();
                    TypeInCell(g, column + 2, 2, ratio);
                    k->CheckBoxes[column]->setChecked(true);
                }
                MessageScript::Reset();
                Click(k, "Button1");
                EXPECT_TRUE(MessageScript::ShownTexts().isEmpty())
                    << MessageScript::ShownTexts().join(u' ').toStdString();
                double sum = 0;
                for (int c = 2; c <= 7; ++c) {
                    const double ratio = StrToFloatSafe(g->GetCellText(c, 2));
                    EXPECT_GE(ratio, 0) << c;
                    EXPECT_LE(ratio, 100) << c;
                    sum += ratio;
                }
                EXPECT_NEAR(sum, 100.0, 1e-9);
                for (const auto& [fix, ratio] : said.fixes)
                    EXPECT_EQ(g->GetCellText(int(names.indexOf(fix)) + 2, 2), ratio + u".0"_s);
                // The blend meets the target at the control sieve 2.36.
                const int row = int(labels.indexOf(u"2.36"_s)) + 2;
                EXPECT_EQ(StrToFloatSafe(k->vaSpread12->GetCellText(2, row)),
                          StrToFloatSafe(k->vaSpread12->GetCellText(3, row)));
                EXPECT_TRUE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
                SaveShot(k, u"FormKotuHaigo-six-advice-followed-"_s + (sorted ? u"sorted"_s : u"stored"_s));
            }();
            Leave("BitBtn4");
        });
    }
}

TEST_F(BlendingStepsTest, AutomaticCalculationAtAnEmptyTargetNamesItFirst)
{
    MixtureSamples::FillFiveAggregateMixture(mixture.Data);
    Run(k, [&] {
        int row75 = 0;
        // The 75μ row is looked up by its label in the blended grid rather than assumed.
        for (int row = 2; row <= k->vaSpread12->MaxRows(); ++row)
            if (k->vaSpread12->GetCellText(1, row) == u"75μ"_s)
                row75 = row;
        ASSERT_GT(row75, 0);
        // An empty cell and "-" must both count as no target; each gives the same message and
        // leaves the ratios unchanged.
        for (const QString& emptied : {QString(), u"-"_s}) {
            k->vaSpread12->SetCellText(3, row75, emptied);
            TypeRatios({"20", "20", "20", "20", "20"});
            MessageScript::Reset();
            Click(k, "Button1");
            EXPECT_EQ(MessageScript::ShownTexts(),
                      QStringList{u"自動計算で配合率を求めることができませんでした。配合率は変更していません。\r"
                                  "フルイ目 75μ の目標粒度がないため、そこでは合成粒度を 0 に合わせることになり、"
                                  "配合率が求まりません。\r"
                                  "目標粒度を入力してから、もう一度自動計算してください。"_s})
                << emptied.toStdString();
            for (int c = 2; c <= 6; ++c)
                EXPECT_EQ(k->vaSpread11->GetCellText(c, 2), u"20.0"_s) << c;
        }
        SaveMessageShot(k, MessageScript::ShownTexts().value(0), u"FormKotuHaigo-auto-empty-target"_s);
        Leave("BitBtn4");
    });
}

TEST_F(BlendingStepsTest, CompletionAndAutomaticCalculation)
{
    Run(k, [&] {
        // Seven ratios totalling 90; the completion command on the active eighth cell fills the
        // remaining 10.0.
        TypeRatios({"2", "2", "20", "10", "10", "26", "20"});
        k->vaSpread11->SetActiveCell(9, 2);
        k->N1Click();
        EXPECT_EQ(k->vaSpread11->GetCellText(9, 2), u"10.0"_s);
        EXPECT_TRUE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
        k->CheckBoxes[0]->setChecked(true);
        k->CheckBoxes[1]->setChecked(true);
        Click(k, "Button1");
        // The work table is filled by the calculation, its row 3 starting at sieve 19.0.
        EXPECT_EQ(k->StringGrid1->Cells(0, 3), u"19.0"_s);
        // The first aggregate is fixed, so its 2.0 survives the calculation.
        EXPECT_EQ(k->vaSpread11->GetCellText(2, 2), u"2.0"_s);
        double sum = 0;
        for (int c = 2; c <= 9; ++c)
            sum += StrToFloatSafe(k->vaSpread11->GetCellText(c, 2));
        EXPECT_NEAR(sum, 100.0, 1e-9);
        Leave("BitBtn4");
    });
}

TEST_F(BlendingStepsTest, AutomaticCalculationThatCannotPlaceTheAggregatesKeepsTheRatios)
{
    Run(k, [&] {
        // The sample's aggregates share one grading and it has no target: no
        // order of them can be blended onto it (the calculation ends with
        // ratios such as -1087.0 and 1120.0).
        TypeRatios({"2", "2", "20", "10", "10", "26", "20", "10"});
        k->CheckBoxes[0]->setChecked(true);
        k->CheckBoxes[1]->setChecked(true);
        MessageScript::Reset();
        Click(k, "Button1");
        EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_TRUE(MessageScript::ShownTexts().value(0).contains(u"自動計算で配合率を求めることができません"_s));
        const QStringList typed = {"2.0", "2.0", "20.0", "10.0", "10.0", "26.0", "20.0", "10.0"};
        for (int c = 2; c <= 9; ++c)
            EXPECT_EQ(k->vaSpread11->GetCellText(c, 2), typed[c - 2]) << c;
        // The blended grading still matches the typed ratios.
        EXPECT_EQ(k->vaSpread12->GetCellText(2, 9), u"9.2"_s);
        Leave("BitBtn4");
    });
}

TEST_F(BlendingStepsTest, DensityCorrectionStoresTheChoiceAndHandsOnTheRatios)
{
    // Created before the blending run, so next on the blending window reaches this density window.
    FormHijyuhosei = new TFormHijyuhosei;
    Run(k, [&] {
        TypeRatios({"2", "2", "20", "10", "10", "26", "20", "10"});
        Click(k, "BitBtn3");
    });
    TStringGrid* g = FormHijyuhosei->StringGrid1;
    const int answer = Run(FormHijyuhosei, [&] {
        // The density step carries its own suffix, .G05, after the blending step's .G04.
        EXPECT_EQ(FormHijyuhosei->windowTitle(), u"密度補正：密粒13再生.G05"_s);
        EXPECT_TRUE(FormHijyuhosei->RadioButton2->isChecked());
        // Column 0 holds the row labels, columns 1 to 8 the eight aggregates and column 9 the
        // totals.
        EXPECT_EQ(g->ColCount(), 10);
        EXPECT_EQ(g->Cells(0, 2), u"②密度"_s);
        EXPECT_EQ(g->Cells(1, 0), u"石灰石粉"_s);
        EXPECT_EQ(g->Cells(1, 2), u"2.712"_s);
        // Sand absorbs 1.55 %: the mean of 2.601 and 2.642.
        EXPECT_EQ(g->Cells(3, 2), u"2.622"_s);
        EXPECT_EQ(g->Cells(9, 0), u"合計"_s);
        EXPECT_EQ(g->Cells(9, 1), u"100.0"_s);
        EXPECT_EQ(g->Cells(9, 4), u"100.0"_s);
        FormHijyuhosei->RadioButton1->setChecked(true);
        SaveShot(FormHijyuhosei, u"FormHijyuhosei"_s);
        Click(FormHijyuhosei, "BitBtn3");
    });
    // The saved HijyuhoseiTable is laid out like the grid, row index equal to grid column, while
    // Hijyuhosei's Names and Ratios start from the first aggregate, one less.
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(+saved.HijyuhoseiSentaku, 0);
    EXPECT_EQ(saved.HijyuhoseiTable[3][0].Str(), u"粗目砂"_s);
    EXPECT_EQ(saved.HijyuhoseiTable[9][0].Str(), u"合計"_s);
    EXPECT_EQ(saved.HijyuhoseiTable[3][4].Str(), g->Cells(3, 4));
    ASSERT_NE(Hijyuhosei, nullptr);
    EXPECT_EQ(Hijyuhosei->Names[2], u"粗目砂"_s);
    EXPECT_EQ(Hijyuhosei->Ratios[2], g->Cells(3, 4));
    EXPECT_EQ(Hijyuhosei->Names[8], u"合計"_s);
}

TEST_F(BlendingStepsTest, DensityCorrectionBackStoresNothing)
{
    FormHijyuhosei = new TFormHijyuhosei;
    // A marker in the shared correction data; going back must leave it as it was.
    Hijyuhosei->Names[0] = u"前回"_s;
    TKotuHaigo::BuildKotuTable(mixture.Data, false);
    // Eight ratios of 12.5 total 100.
    for (int c = 2; c <= 9; ++c)
        mixture.Data.KotuHaigoTable[c - 2][1].Set(u"12.5"_s);
    delete k;
    // Set to null so TearDown's delete does nothing.
    k = nullptr;  // read the stored table
    const int answer = Run(FormHijyuhosei, [&] {
        EXPECT_EQ(FormHijyuhosei->StringGrid1->Cells(1, 1), u"12.5"_s);
        FormHijyuhosei->RadioButton1->setChecked(true);
        // The choice is dropped when the user says so.
        MessageScript::Queue(mrYes);
        Click(FormHijyuhosei, "BitBtn1");
    });
    EXPECT_EQ(answer, StepBack);
    // Going back after choosing RadioButton1 keeps the stored choice of 1 and stores no correction
    // table.
    EXPECT_EQ(+mixture.Data.HijyuhoseiSentaku, 1);
    EXPECT_TRUE(mixture.Data.HijyuhoseiTable[1][0].IsEmpty());
    EXPECT_EQ(Hijyuhosei->Names[0], u"前回"_s);
    EXPECT_FALSE(Saved());
}

namespace {

// The record's blend as the step stores it, to compare whole.
QByteArray BlendOf(const GozaiRecord& r)
{
    // Copies the record's bytes from KotuHaigoTable through the end of KotuIndex and appends the
    // sort flag, so two blends compare whole with ==; this relies on those fields lying in that
    // order, and offsetof needs a standard-layout record.
    QByteArray bytes(reinterpret_cast<const char*>(&r.KotuHaigoTable),
                     offsetof(GozaiRecord, KotuIndex) + sizeof r.KotuIndex - offsetof(GozaiRecord, KotuHaigoTable));
    bytes.append(char(r.NarabekaeFlag));
    return bytes;
}

// The questions separate their lines with \r, as the message texts compare.
const QString kCloseQuestion = u"入力した値は保存されません。\r閉じますか？"_s;
const QString kBackQuestion = u"入力した値は保存されません。\r前の手順に戻りますか？"_s;

// The three ways out of the step without "次へ＞", each as the user takes it.
struct WayOut {
    // Used as trace label and screenshot name; Press also matches the "close box" name.
    const char* name;
    // The exec() result expected for this way.
    int answer;
    // The question expected when something typed would be lost.
    const QString* question;
};
const WayOut kWaysOut[] = {
    {"閉じる", StepClose, &kCloseQuestion},
    {"close box", StepClose, &kCloseQuestion},
    {"＜前へ", StepBack, &kBackQuestion},
};

}  // namespace

// A design whose blend was made, with the recycled aggregate then swapped
// for another: step 2 is where the chain goes back to.
class BlendAfterASwapTest : public BlendingStepsTest {
protected:
    void SetUp() override
    {
        BlendingStepsTest::SetUp();
        // A full blend is typed and stored with next before anything is swapped.
        Run(k, [&] {
            int col = 2;
            for (const char* ratio : {"2", "2", "20", "10", "10", "26", "20", "10"})
                TypeInCell(k->vaSpread11, col++, 2, QString::fromLatin1(ratio));
            QuickClick(Child<QPushButton>(k, "BitBtn3"));
        });
        // Kept so each test can check that leaving without next gives this blend back byte for
        // byte.
        made = BlendOf(mixture.Data);
        ASSERT_FALSE(EarliestStaleStep(mixture.Data)) << qPrintable(EarliestStaleStep(mixture.Data).why);
        // Renaming the recycled master is the swap; the chain must then name step 2.
        mixture.Data.RecycledMaster[0].Name.Set(u"再生骨材13-0B"_s);
        ASSERT_EQ(EarliestStaleStep(mixture.Data).step, 2);
        // Cleared so each test starts counting shown texts from none.
        MessageScript::Reset();
    }
    void Press(const WayOut& way)
    {
        // The close box goes through the window's close event; otherwise the button is chosen by
        // the expected answer, BitBtn1 for back and BitBtn4 for close.
        if (QString::fromUtf8(way.name) == u"close box"_s)
            PressCloseBox(k);
        else
            QuickClick(Child<QPushButton>(k, way.answer == StepBack ? "BitBtn1" : "BitBtn4"));
    }
    QString Total() const { return Child<QLabel>(k, "LabelRatioTotal")->text(); }
    QByteArray made;
};

// Opened and left without "次へ＞", step 2 gives the blend back as it found
// it: the new material laid out at 0.0 is no blend, and the chain still
// names step 2, by why it was named before.
TEST_F(BlendAfterASwapTest, LeavingWithoutNextGivesTheBlendBack)
{
    // Its reason is kept to check that leaving does not change why step 2 is named.
    const StaleStep before = EarliestStaleStep(mixture.Data);
    for (const WayOut& way : kWaysOut) {
        SCOPED_TRACE(way.name);
        const int answer = Run(k, [&] {
            EXPECT_EQ(k->vaSpread11->GetCellText(9, 1), u"再生骨材13-0B"_s);
            // The swapped material is laid out at 0.0, so the total is 90.0 and next stays
            // disabled.
            EXPECT_EQ(k->vaSpread11->GetCellText(9, 2), u"0.0"_s);
            EXPECT_EQ(Total(), u"配合率の合計：90.0"_s);
            EXPECT_FALSE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
            SaveShot(k, u"FormKotuHaigo-after-swap"_s);
            Press(way);
        });
        EXPECT_EQ(answer, way.answer);
        // Nothing was typed, so no question is shown.
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        EXPECT_TRUE(BlendOf(mixture.Data) == made);
        const StaleStep stale = EarliestStaleStep(mixture.Data);
        EXPECT_EQ(stale.step, 2);
        EXPECT_EQ(stale.why, before.why);
    }
}

// What was typed, entered or still in its cell, is dropped only when the
// user says so, by any of the three ways; いいえ, the default, keeps the
// window with it. はい gives the blend back as it was.
TEST_F(BlendAfterASwapTest, LeavingAfterTypingAsksFirst)
{
    // Each way out is tried once after an entered value and once with the value still in the
    // editor.
    for (const bool entered : {true, false})
        for (const WayOut& way : kWaysOut) {
            SCOPED_TRACE(QString(u"%1, %2"_s)
                             .arg(entered ? u"entered"_s : u"still typed"_s, QString::fromUtf8(way.name))
                             .toStdString());
            MessageScript::Reset();
            const int answer = Run(k, [&] {
                if (entered)
                    TypeInCell(k->vaSpread11, 9, 2, u"10"_s);
                else
                    StartTypingInCell(k->vaSpread11, 9, 2, u"10"_s);
                EXPECT_EQ(Total(), u"配合率の合計：100.0"_s);
                Press(way);
                // With no queued answer the question takes its default, and the window stays with
                // the typed 10.0.
                EXPECT_EQ(MessageScript::ShownTexts(), QStringList{*way.question});
                ASSERT_FALSE(MessageScript::Shown().isEmpty());
                EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo);
                if (entered)
                    SaveMessageShot(MessageScript::Shown()[0],
                                    u"FormKotuHaigo-leave-asks-"_s + QString::fromUtf8(way.name));
                EXPECT_TRUE(k->isVisible());
                EXPECT_EQ(k->vaSpread11->GetCellText(9, 2), u"10.0"_s);
                EXPECT_TRUE(Child<QPushButton>(k, "BitBtn3")->isEnabled());
                // The second press, answered yes, leaves; two identical questions in all.
                MessageScript::Queue(mrYes);
                Press(way);
            });
            EXPECT_EQ(answer, way.answer);
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList({*way.question, *way.question}));
            EXPECT_TRUE(BlendOf(mixture.Data) == made);
            EXPECT_EQ(EarliestStaleStep(mixture.Data).step, 2);
        }
    // Typed, then "次へ＞": the new blend is made and the chain follows it.
    Run(k, [&] {
        TypeInCell(k->vaSpread11, 9, 2, u"10"_s);
        QuickClick(Child<QPushButton>(k, "BitBtn3"));
    });
    EXPECT_EQ(mixture.Data.KotuHaigoTable[7][0].Str(), u"再生骨材13-0B"_s);
    EXPECT_EQ(mixture.Data.KotuHaigoTable[7][1].Str(), u"10.0"_s);
    EXPECT_FALSE(EarliestStaleStep(mixture.Data)) << qPrintable(EarliestStaleStep(mixture.Data).why);
}

// A blend stored with ratios that do not add up to 100 is no blend any step
// made (as a window that stored its layout on closing left it): the chain
// names step 2 for it. A table never given a ratio was never made, unless
// the density correction was made from it.
TEST_F(BlendAfterASwapTest, RatiosNotMakingAHundredAreNoBlend)
{
    GozaiRecord& r = mixture.Data;
    // A copy of the made record, so each case starts from it.
    const std::unique_ptr<GozaiRecord> kept = std::make_unique<GozaiRecord>(r);
    // Restores the record, lays out its table anew and sets the given ratios in stored order.
    auto lay = [&](std::initializer_list<const char*> ratios) {
        r = *kept;
        TKotuHaigo::BuildKotuTable(r, false);
        int a = 0;
        for (const char* ratio : ratios)
            r.KotuHaigoTable[a++][1].Set(QString::fromLatin1(ratio));
    };
    const QString off = u"骨材配合率の合計が 100 になっていません。"_s;
    const struct {
        const char* what;
        std::initializer_list<const char*> ratios;
        bool corrected;  // the density correction made from the table
        int step;
        QString why;
    } cases[] = {
        {"the swapped one left at 0.0", {"2", "2", "20", "10", "10", "26", "20", "0.0"}, false, 2, off},
        {"the swapped one left empty", {"2", "2", "20", "10", "10", "26", "20", ""}, false, 2, off},
        {"a total of 100.1", {"2", "2", "20", "10", "10", "26", "20", "10.1"}, false, 2, off},
        {"a total of 100", {"2", "2", "20", "10", "10", "26", "20", "10"}, false, 0, QString()},
        {"no ratio at all", {"", "", "", "", "", "", "", ""}, false, 0, QString()},
        {"no ratio, corrected", {"", "", "", "", "", "", "", ""}, true, 2, off},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lay(c.ratios);
        if (c.corrected)
            r.HijyuhoseiTable[1][0].Set(u"石灰石粉"_s);
        const StaleStep stale = EarliestStaleStep(r);
        EXPECT_EQ(stale.step, c.step) << qPrintable(stale.why);
        EXPECT_EQ(stale.why, c.why);
    }
}

// The blended grading and the chart follow a ratio while it is typed, as
// the total beside them does, and come back with the entered ratio when
// the typing is given up.
TEST_F(BlendingStepsTest, TheBlendedGradingFollowsTheRatioBeingTyped)
{
    TvaSpread* g = k->vaSpread11;
    // Column 2 of the blended grid, from the 19.0 row down.
    auto blended = [&] {
        QStringList column;
        for (int row = 2; row <= k->vaSpread12->MaxRows(); ++row)
            column << k->vaSpread12->GetCellText(2, row);
        return column;
    };
    auto chart = [&] { return Child<QLabel>(k, "Image1")->pixmap().toImage(); };
    QLabel* total = Child<QLabel>(k, "LabelRatioTotal");
    Run(k, [&] {
        int col = 2;
        // 2+2+20+10+10+26+20+46.7 totals 136.7, which every material passing 19.0 whole makes the
        // blended value there.
        for (const char* ratio : {"2", "2", "20", "10", "10", "26", "20", "46.7"})
            TypeInCell(g, col++, 2, QString::fromLatin1(ratio));
        EXPECT_EQ(total->text(), u"配合率の合計：136.7"_s);
        const QStringList over = blended();
        EXPECT_EQ(over.value(0), u"136.7"_s);  // at 19.0
        const QImage overChart = chart();

        // The editor stays open, yet the total already follows the 10.
        StartTypingInCell(g, 9, 2, u"10"_s);
        EXPECT_EQ(total->text(), u"配合率の合計：100.0"_s);
        SaveShot(k, u"FormKotuHaigo-typing-ratio"_s);
        const QStringList typing = blended();
        const QImage typingChart = chart();
        EXPECT_NE(typing, over);
        EXPECT_NE(typingChart, overChart);
        // Return commits the editor's text into the cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // What Enter takes is what was shown while typing.
        EXPECT_EQ(blended(), typing);
        EXPECT_EQ(chart(), typingChart);
        // At a total of 100 the 19.0 row shows "-", as whole above a whole 13.2, and 13.2 shows
        // 100.0.
        EXPECT_EQ(typing.value(0), u"-"_s);
        EXPECT_EQ(typing.value(1), u"100.0"_s);

        // Given up with Escape, the entered ratio's blend is back.
        StartTypingInCell(g, 9, 2, u"46.7"_s);
        EXPECT_EQ(blended(), over);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(g->GetCellText(9, 2), u"10.0"_s);
        EXPECT_EQ(blended(), typing);
        EXPECT_EQ(chart(), typingChart);
        EXPECT_EQ(total->text(), u"配合率の合計：100.0"_s);

        // The setting for sieves without a standard keeps the ratios typed.
        TypeInCell(g, 9, 2, u"12"_s);
        QuickClick(k->CheckBox11);
        // The setting is kept in the registry as text.
        EXPECT_EQ(ReadRegString(u"CalcNoneRyudoKikaku"_s), u"TRUE"_s);
        EXPECT_EQ(g->GetCellText(9, 2), u"12.0"_s);
        QuickClick(k->CheckBox11);
        EXPECT_EQ(g->GetCellText(9, 2), u"12.0"_s);
        Leave("BitBtn4");
    });
}
