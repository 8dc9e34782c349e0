#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include "data/DataEntrySequence.h"
#include "design/GenbaHaigoHyo.h"
#include "design/SaisyuGenbaHaigoHyo.h"
#include "design/gui/FormSaisyuGenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/MessageDlg.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;

namespace {
constexpr int kBin1Row = 6;
constexpr int kStonePowderRow = 18;
constexpr int kTotalRow = 25;

// The box of `request` as the program shows it stands whole on its screen.
void ExpectFitsTheScreen(const MessageRequest& request)
{
    QSize box;
    QRect screen;
    WhenModal([&](QWidget* shown) {
        box = shown->frameGeometry().size();
        screen = shown->screen()->availableGeometry();
        qobject_cast<QDialog*>(shown)->reject();
    });
    ShowMessageBox(request);
    EXPECT_LE(box.width(), screen.width()) << request.text.toStdString();
    EXPECT_LE(box.height(), screen.height()) << request.text.toStdString();
}
}  // namespace

class FormSaisyuGenbaHaigoHyoTest : public SampleStepFixture<TFormSaisyuGenbaHaigoHyo> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        WriteRegString(u"value2"_s, u"1"_s);
        SiteTableSamples::FillSampleSiteMixTest(mixture.Data);
        FullComputation(mixture.Data);
        NewWindow();
    }
    void NewWindow()
    {
        delete f;
        FormSaisyuGenbaHaigoHyo = new TFormSaisyuGenbaHaigoHyo;
        f = FormSaisyuGenbaHaigoHyo;
        g = f->vaSpread11;
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(f, name); }
    QString Site(int row, int value) const { return mixture.Data.SiteTables[0].Row[row].Value[value].Str(); }
    TvaSpread* g = nullptr;
};

TEST_F(FormSaisyuGenbaHaigoHyoTest, FirstShowCopiesTheSiteTableAndALaterShowKeepsTheEdits)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"最終現場配合表"_s);
        EXPECT_EQ(g->GetCellText(5, 2), u"計量重量"_s);
        EXPECT_EQ(g->GetCellText(6, 2), u"記録重量"_s);
        EXPECT_EQ(g->GetCellText(1, kBin1Row), u"1番ビン"_s);
        EXPECT_EQ(g->GetCellText(5, kBin1Row), Site(0, kSiteWeighed));
        EXPECT_EQ(g->GetCellText(6, kTotalRow), mixture.Data.SiteTables[0].Total[kSiteRecorded].Str());
        EXPECT_EQ(Edit("Edit1")->text(), u"2"_s);
        SaveShot(f, u"FormSaisyuGenbaHaigoHyo"_s);
        g->SetCellText(2, kStonePowderRow, u"3.2"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    // Stone powder 1 is row 10 of the final table (46457 + 10 x 98), A at 33.
    EXPECT_EQ(RecordText<12>(saved, 46457 + 10 * 98 + 33).Str(), u"3.2"_s);
    EXPECT_EQ(RecordText<32>(saved, 46457).Str(), u"1番ビン"_s);
    // The sample has recycled aggregate: its own settings were written.
    EXPECT_EQ(ReadRegString(u"Saisyu_keiryoketa_R"_s), u"2"_s);
    EXPECT_EQ(ReadRegString(u"Saisyu_kirokuketa_R"_s), u"2"_s);

    NewWindow();
    Run([&] {
        EXPECT_EQ(g->GetCellText(2, kStonePowderRow), u"3.2"_s);
        // "初期値" makes it a copy of the site mix table again.
        Click("BitBtn2");
        EXPECT_EQ(g->GetCellText(2, kStonePowderRow), Site(kStonePowder1, kSiteA));
        Click("BitBtn4");
    });
}

TEST_F(FormSaisyuGenbaHaigoHyoTest, DecimalsRoundMassesAndReadings)
{
    WriteRegString(u"Saisyu_keiryoketa_R"_s, u"1"_s);
    Run([&] {
        EXPECT_EQ(Edit("Edit1")->text(), u"1"_s);
        const double bin1 = StrToFloatSafe(Site(0, kSiteWeighed));
        EXPECT_EQ(g->GetCellText(5, kBin1Row), FormatFloat(u"0.0"_s, bin1));
        // Down to 0 decimals by the arrow.
        Child<TUpDown>(f, "UpDown1")->DownButton()->click();
        EXPECT_EQ(Edit("Edit1")->text(), u"0"_s);
        EXPECT_EQ(g->GetCellText(5, kBin1Row), FormatFloat(u"0"_s, bin1));
        // The bins and the recycled aggregate took 0.6 kg more: the largest,
        // the recycled aggregate, gives back a kilogram, and the sheet weighs
        // the batch within half a kilogram.
        EXPECT_EQ(g->GetCellText(5, GridRowOf(kRecycled1)), u"279"_s);
        EXPECT_EQ(g->GetCellText(5, kTotalRow), u"999.60"_s);
        // The stone powder keeps its mass until the bin decimals apply to all.
        EXPECT_EQ(g->GetCellText(5, kStonePowderRow), Site(kStonePowder1, kSiteWeighed));
        Child<QCheckBox>(f, "CheckBox1")->click();
        EXPECT_EQ(g->GetCellText(5, kStonePowderRow),
                  FormatFloat(u"0"_s, StrToFloatSafe(Site(kStonePowder1, kSiteWeighed))));
        Edit("Edit2")->setText(u"0"_s);
        EXPECT_EQ(g->GetCellText(6, kStonePowderRow), g->GetCellText(5, kStonePowderRow));
        EXPECT_EQ(g->GetCellText(6, kTotalRow), u"1000"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(mixture.Data.BinDecimalsForAll, 1);
    EXPECT_EQ(ReadRegString(u"Saisyu_keiryoketa_R"_s), u"0"_s);
    EXPECT_EQ(ReadRegString(u"Saisyu_kirokuketa_R"_s), u"0"_s);
}

// A plain design whose bins weigh 532.50, 196.50 and 630.00 kg of a batch of
// 1500 kg, rounded by the arrows and the box: the largest bin gives back what
// the rounding took, so the sheet weighs the batch at every setting, and
// "次へ＞" stores it so.
TEST_F(FormSaisyuGenbaHaigoHyoTest, TheRoundedSheetWeighsTheBatch)
{
    GozaiRecord& r = mixture.Data;
    SiteTableSamples::FillBinsRoundingUpMixture(r);
    r.MixtureName.Set(Name());
    FullComputation(r);
    NewWindow();
    // Column `col` of the three bins, the stone powder, the asphalt and the totals.
    auto column = [&](int col) {
        QStringList texts;
        for (int row : {kBin1Row, kBin1Row + 1, kBin1Row + 2, kStonePowderRow, GridRowOf(kNewAsphalt), kTotalRow})
            texts << g->GetCellText(col, row);
        return texts;
    };
    Run([&] {
        EXPECT_EQ(column(5),
                  QStringList({u"532.50"_s, u"196.50"_s, u"630.00"_s, u"42.00"_s, u"99.00"_s, u"1500.00"_s}));
        TUpDown* upDown = Child<TUpDown>(f, "UpDown1");
        upDown->DownButton()->click();
        upDown->DownButton()->click();
        ASSERT_EQ(Edit("Edit1")->text(), u"0"_s);
        EXPECT_EQ(column(5), QStringList({u"533"_s, u"197"_s, u"629"_s, u"42.00"_s, u"99.00"_s, u"1500.00"_s}));
        EXPECT_EQ(column(6),
                  QStringList({u"533.00"_s, u"730.00"_s, u"1359.00"_s, u"42.00"_s, u"99.00"_s, u"1500.00"_s}));
        Child<QCheckBox>(f, "CheckBox1")->click();
        EXPECT_EQ(column(5), QStringList({u"533"_s, u"197"_s, u"629"_s, u"42"_s, u"99"_s, u"1500"_s}));
        EXPECT_EQ(g->GetCellText(6, kTotalRow), u"1500.00"_s);
        upDown->UpButton()->click();
        EXPECT_EQ(column(5), QStringList({u"532.5"_s, u"196.5"_s, u"630.0"_s, u"42.0"_s, u"99.0"_s, u"1500.0"_s}));
        upDown->DownButton()->click();
        EXPECT_EQ(column(5), QStringList({u"533"_s, u"197"_s, u"629"_s, u"42"_s, u"99"_s, u"1500"_s}));
        SaveShot(f, u"FormSaisyuGenbaHaigoHyo_whole_kilograms"_s);
        Click("BitBtn3");
    });
    // The final table at 46457: rows of 98 bytes, the weighed mass at 72;
    // the weighed total at 1509.
    const GozaiRecord saved = SavedFile();
    QStringList stored;
    for (int row : {0, 1, 2, int(kStonePowder1), int(kNewAsphalt)})
        stored << RecordText<12>(saved, 46457 + row * 98 + 72).Str();
    stored << RecordText<12>(saved, 46457 + 1509).Str();
    EXPECT_EQ(stored, QStringList({u"533"_s, u"197"_s, u"629"_s, u"42"_s, u"99"_s, u"1500"_s}));
}

TEST_F(FormSaisyuGenbaHaigoHyoTest, ADecimalsSettingThatIsNoNumberIsReported)
{
    MessageScript::Enable();
    WriteRegString(u"Saisyu_keiryoketa_R"_s, u"x"_s);
    Run([&] {
        // Named as the window shows the decimals, not as a conversion.
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"ビン有効小数桁 ④ の設定「x」は整数ではありません。"_s});
        // The table is there all the same.
        EXPECT_EQ(g->GetCellText(1, kBin1Row), u"1番ビン"_s);
        Click("BitBtn4");
    });
    MessageScript::Reset();
}

// The final table remembers which site mix table it was made from. The
// user's own edits of it (here its binder rows) bring no notice; a site mix
// table made again since (here at another asphalt content) is told on
// opening, naming the values that differ, and the table stays as the user
// left it until "初期値", after which nothing is said.
TEST_F(FormSaisyuGenbaHaigoHyoTest, ASiteTableMadeAgainSinceIsToldOnOpeningAndOwnEditsAreNot)
{
    MessageScript::Enable();
    Run([&] { Click("BitBtn3"); });
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    EXPECT_EQ(mixture.Data.SiteTables[1].Reserved.Str(),
              SaisyuGenbaHaigoHyo::SiteTableFingerprint(mixture.Data.SiteTables[0]));

    // The final table's new asphalt edited by the user.
    NewWindow();
    Run([&] {
        g->SetCellText(4, GridRowOf(kNewAsphalt), u"5.00"_s);
        g->SetCellText(5, GridRowOf(kNewAsphalt), u"50.00"_s);
        Click("BitBtn3");
    });
    ASSERT_EQ(mixture.Data.SiteTables[1].Row[kNewAsphalt].Value[kSiteWeighed].Str(), u"50.00"_s);
    const QString made = mixture.Data.SiteTables[1].Row[kNewAsphalt].Value[kSiteWeighed].Str();
    MessageScript::Reset();
    NewWindow();
    Run([&] { Click("BitBtn3"); });
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());

    // The site mix table made again at 5.5 %, the stone powders' shares
    // changed too (3.0 and 2.0 % before).
    SiteTableSamples::SetLabAsphalt(mixture.Data, u"5.5"_s, u"4.20"_s, u"4.03"_s);
    SiteTableSamples::SetHotBin(mixture.Data, 6, u"石灰石粉"_s, u"3.5"_s);
    SiteTableSamples::SetHotBin(mixture.Data, 7, u"回収ダスト"_s, u"1.5"_s);
    FullComputation(mixture.Data);
    ASSERT_NE(Site(kNewAsphalt, kSiteWeighed), made);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        MessageScript::Reset();
        NewWindow();
        Run([&] {
            if (visit == 0) {
                ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
                const QString notice = MessageScript::ShownTexts()[0];
                // The content first, then each row that differs by its name,
                // the stone powders and the recorded masses among them.
                EXPECT_TRUE(
                    notice.startsWith(u"最終現場配合表を作った後で、現場配合表が作り直されています。\r\n"
                                      u"最終現場配合表はアスファルト量 6.4％ で作られています\r\n"
                                      u"現場配合表のアスファルト量は 5.5％ です\r\n"
                                      u"違う値（材料：列）：\r\n1番ビン："_s))
                    << notice.toStdString();
                const QString asphalt = mixture.Data.SiteTables[0].Row[kNewAsphalt].Name.Str();
                for (const QString& line : {u"1番ビン：③④⑤"_s, u"5番ビン：⑤"_s, u"石灰石粉：①②③④⑤"_s,
                                            u"回収ダスト：①②③④"_s, asphalt + u"：③④⑤"_s})
                    EXPECT_TRUE(notice.contains(u"\r\n%1\r\n"_s.arg(line))) << line.toStdString();
                EXPECT_FALSE(notice.contains(u"ほか"_s));
                ExpectFitsTheScreen(MessageScript::Shown()[0]);
                EXPECT_TRUE(
                    notice.endsWith(u"現場配合表に合わせる時は「初期値」を押して下さい\r\n"
                                    u"（修正した値も現場配合表の値になります）"_s));
                EXPECT_EQ(MessageScript::Shown()[0].type, MsgType::Information);
                SaveMessageShot(MessageScript::Shown()[0], u"FormSaisyuGenbaHaigoHyo_site_table_changed"_s);
                // The table as it was made, until "初期値" is chosen.
                EXPECT_EQ(g->GetCellText(5, GridRowOf(kNewAsphalt)), made);
                Click("BitBtn2");
                EXPECT_EQ(g->GetCellText(5, GridRowOf(kNewAsphalt)), Site(kNewAsphalt, kSiteWeighed));
            } else {
                EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
            }
            Click("BitBtn3");
        });
    }

    // A final table saved before it kept where it came from is told by its
    // asphalt content alone.
    mixture.Data.SiteTables[1].Reserved.Clear();
    SiteTableSamples::SetLabAsphalt(mixture.Data, u"5.3"_s, u"3.98"_s, u"3.83"_s);
    FullComputation(mixture.Data);
    MessageScript::Reset();
    NewWindow();
    Run([&] { Click("BitBtn4"); });
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"最終現場配合表はアスファルト量 5.5％ で作られています\r\n"
                                                       u"現場配合表のアスファルト量は 5.3％ です\r\n\r\n"
                                                       u"現場配合表に合わせる時は「初期値」を押して下さい\r\n"
                                                       u"（修正した値も現場配合表の値になります）"_s});
    MessageScript::Reset();
}

// The longest notice there can be, every row under the longest names with
// every column changed, besides the content and the totals: each row named,
// and the box still stands whole on the screen.
TEST_F(FormSaisyuGenbaHaigoHyoTest, TheLongestNoticeNamesEveryRowAndFitsTheScreen)
{
    GozaiRecord& r = mixture.Data;
    SaisyuGenbaHaigoHyo::CopySiteTable(r);
    for (int k = 0; k < kSiteRows; ++k)
        for (int t = 0; t < 2; ++t) {
            SiteMixRow& row = r.SiteTables[t].Row[k];
            row.Name.Set(u"%1再生密粒度アスファルト混合物用骨材"_s.arg(QChar(u'Ａ' + k + 15 * t)));
            for (auto& value : row.Value)
                value.Set(t == 0 ? u"1.00"_s : u"2.00"_s);
        }
    const QString notice = SaisyuGenbaHaigoHyo::SiteTableChangeNotice(r);
    EXPECT_TRUE(notice.contains(u"最終現場配合表はアスファルト量 "_s)) << notice.toStdString();
    EXPECT_EQ(notice.count(u"：材料名、①②③④⑤\r\n"_s), kSiteRows) << notice.toStdString();
    const MessageRequest shown{notice, {}, MsgType::Information, mbOK};
    SaveMessageShot(shown, u"FormSaisyuGenbaHaigoHyo_longest_notice"_s);
    ExpectFitsTheScreen(shown);
}

// A mass the recorder cannot read (here a thousands comma, which a typed
// entry never brings but a table saved so does) is named by its row and
// column when the readings are made, not as a conversion of the text.
TEST_F(FormSaisyuGenbaHaigoHyoTest, AMassTheRecorderCannotReadIsNamedByItsRowAndColumn)
{
    GozaiRecord& r = mixture.Data;
    SaisyuGenbaHaigoHyo::CopySiteTable(r);
    r.SiteTables[1].Row[0].Value[kSiteWeighed].Set(u"1,000"_s);
    MessageScript::Enable();
    Run([&] {
        EXPECT_EQ(g->GetCellText(5, kBin1Row), u"1,000"_s);
        TypeInCell(g, 5, GridRowOf(1), Site(1, kSiteWeighed));
        EXPECT_EQ(MessageScript::ShownTexts(),
                  QStringList{u"「1番ビン」の④計量重量\n「1,000」はカンマを含んでいます。\n"
                              u"桁区切りのカンマを付けずに入力して下さい。"_s});
        Click("BitBtn4");
    });
    MessageScript::Reset();
}

// The user edits ① to ④ of the materials' rows; a digit typed on a recorded
// mass (⑤) or on a total opens no editor, says why and changes nothing; on a
// row without a material it does nothing.
TEST_F(FormSaisyuGenbaHaigoHyoTest, TheRecordedMassesAndTheTotalsTakeNoTyping)
{
    Run([&] {
        const auto texts = [&] {
            QStringList all;
            for (int row = 1; row <= g->MaxRows(); ++row)
                for (int col = 1; col <= g->MaxCols(); ++col)
                    all << g->GetCellText(col, row);
            return all;
        };
        const QStringList shown = texts();
        ExpectCellsTakeNoTyping(g, {{6, kBin1Row, true},
                                    {6, kStonePowderRow, true},
                                    {2, kTotalRow, true},
                                    {5, kTotalRow, true},
                                    {6, kTotalRow, true},
                                    {4, GridRowOf(kPigment), false}});
        EXPECT_EQ(texts().join(u'|').toStdString(), shown.join(u'|').toStdString());
        Click("BitBtn4");
    });
}
