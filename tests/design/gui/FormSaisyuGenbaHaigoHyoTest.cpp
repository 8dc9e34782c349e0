#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstring>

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
#include "tests/support/gui/DesktopFonts.h"
#include "tests/support/gui/OrderColumn.h"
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
    // Selects a block of the table as the user does, the grid taking keys.
    void Select(int c1, int r1, int c2, int r2)
    {
        StartTypingInCell(g, c1, r1, QString());
        g->SetCol(c1);
        g->SetRow(r1);
        g->SetCol2(c2);
        g->SetRow2(r2);
        g->SetAction(TvaSpread::ActionSelectBlock);
    }
    // Every text of the table, a line per row.
    QString Texts() const
    {
        QStringList rows;
        for (int row = 1; row <= g->MaxRows(); ++row) {
            QStringList cells;
            for (int col = 1; col <= g->MaxCols(); ++col)
                cells << g->GetCellText(col, row);
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }
    TvaSpread* g = nullptr;
};

namespace {

// The stored final table is what its rows make: the weighed and recorded
// totals are the sum of the masses shown, and each recorded mass is the
// reading the recorder makes of them.
void ExpectTheTableIsWhatItsRowsMake(const GozaiRecord& saved)
{
    const SiteTableRecord& t = saved.SiteTables[1];
    double sum = 0;
    for (const SiteMixRow& row : t.Row)
        if (!row.Name.IsEmpty())
            sum += StrToFloatSafe(row.Value[kSiteWeighed].Str());
    EXPECT_NEAR(StrToFloatSafe(t.Total[kSiteWeighed].Str()), sum, 1e-9);
    EXPECT_EQ(t.Total[kSiteRecorded].Str(), t.Total[kSiteWeighed].Str());
    SiteTableRecord again = t;
    int32_t order[15];
    for (int k = 0; k < kSiteRows; ++k)
        order[k] = saved.WeighingOrder[k];
    SaisyuGenbaHaigoHyo::RecorderRecalculation(saved, again, order, {});
    for (int k = 0; k < kSiteRows; ++k)
        EXPECT_EQ(t.Row[k].Value[kSiteRecorded].Str(), again.Row[k].Value[kSiteRecorded].Str()) << k;
}

}  // namespace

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
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
}

// In a desktop font of 11 points the table scrolls, at its end less than a
// row further than its steps: each weighing-order code stays on its
// material's row wherever the table is scrolled, by the wheel over the
// table or over the codes.
TEST_F(FormSaisyuGenbaHaigoHyoTest, CodesStayOnTheirMaterialsRowsWhereverTheTableIsScrolled)
{
    {
        AppFont font(QFont(u"IPAPGothic"_s, 11));
        NewWindow();
    }
    Run([&] {
        TvaSpread* order = f->vaSpread12;
        QScrollBar* bar = g->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the table scrolls";
        for (int step = 1; step <= bar->maximum() + 1; ++step) {
            TurnWheel(g, -1);
            EXPECT_EQ(CodesOffTheirRows(f, g, order), QStringList()) << "wheel step " << step;
        }
        EXPECT_EQ(bar->value(), bar->maximum());
        SaveShot(f, u"FormSaisyuGenbaHaigoHyo-scrolled"_s);
        TurnWheel(order, bar->maximum() + 1);
        EXPECT_EQ(bar->value(), 0) << "the wheel over the codes scrolls the table";
        EXPECT_EQ(CodesOffTheirRows(f, g, order), QStringList()) << "back at the top";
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
        // The bins and the recycled aggregate weigh 914.4 kg: of their
        // three kilograms over the whole ones, the masses that lost most by
        // rounding down (37.90, 94.80 and 279.70 kg) go up, and the sheet
        // weighs the batch within half a kilogram.
        EXPECT_EQ(g->GetCellText(5, GridRowOf(kRecycled1)), u"280"_s);
        EXPECT_EQ(g->GetCellText(5, GridRowOf(4)), u"38"_s);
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
// 1500 kg, rounded by the arrows and the box: of the two half kilograms the
// larger bin takes the kilogram their total needs and the bin on a kilogram
// keeps it, so the sheet weighs the batch at every setting, and "次へ＞"
// stores it so.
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
        EXPECT_EQ(column(5), QStringList({u"533"_s, u"196"_s, u"630"_s, u"42.00"_s, u"99.00"_s, u"1500.00"_s}));
        EXPECT_EQ(column(6),
                  QStringList({u"533.00"_s, u"729.00"_s, u"1359.00"_s, u"42.00"_s, u"99.00"_s, u"1500.00"_s}));
        Child<QCheckBox>(f, "CheckBox1")->click();
        EXPECT_EQ(column(5), QStringList({u"533"_s, u"196"_s, u"630"_s, u"42"_s, u"99"_s, u"1500"_s}));
        EXPECT_EQ(g->GetCellText(6, kTotalRow), u"1500.00"_s);
        upDown->UpButton()->click();
        EXPECT_EQ(column(5), QStringList({u"532.5"_s, u"196.5"_s, u"630.0"_s, u"42.0"_s, u"99.0"_s, u"1500.0"_s}));
        upDown->DownButton()->click();
        EXPECT_EQ(column(5), QStringList({u"533"_s, u"196"_s, u"630"_s, u"42"_s, u"99"_s, u"1500"_s}));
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
    EXPECT_EQ(stored, QStringList({u"533"_s, u"196"_s, u"630"_s, u"42"_s, u"99"_s, u"1500"_s}));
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

// The recycled aggregate swapped after the final table was made: another
// aggregate with less old asphalt in its slot, the laboratory mix at 5.0 %
// and the site mix table made again with it. Opening the final table says
// the content it was made at, its old asphalt counted though the aggregate
// it names is gone: by hand 3.83 of new asphalt and 1.43 of old (1.51 of
// the recycled row's 29.51 of its 27.97 %), 5.3 %, not the 3.8 % of the
// new asphalt alone.
TEST_F(FormSaisyuGenbaHaigoHyoTest, AfterTheRecycledAggregateIsSwappedTheNoticeStatesTheContentTheTableWasMadeAt)
{
    GozaiRecord& r = mixture.Data;
    ASSERT_EQ(r.RecycledMaster[0].Name.Str(), u"再生骨材13-0"_s);
    MessageScript::Enable();
    Run([&] { Click("BitBtn3"); });
    ASSERT_EQ(MessageScript::ShownTexts(), QStringList());
    ASSERT_EQ(r.SiteTables[1].Row[kRecycled1].Value[kSiteMixture].Str(), u"27.97"_s);
    ASSERT_EQ(r.SiteTables[1].Row[kNewAsphalt].Value[kSiteMixture].Str(), u"3.83"_s);

    r.RecycledMaster[0].Name.Set(u"再生骨材20-0"_s);
    r.RecycledTest[0].Value.Property[kOldAsphaltContent].Set(u"4.00"_s);
    r.LabMix.Recycled[0].Name.Set(u"再生骨材20-0"_s);
    r.LabMix.Recycled[0].OldAsphaltOuter.Set(u"1.17"_s);
    SiteTableSamples::SetLabAsphalt(r, u"5.0"_s, u"4.02"_s, u"3.88"_s);
    SiteTableSamples::SetHotBin(r, 5, u"再生骨材20-0"_s, u"28.0"_s);
    FullComputation(r);
    // 3.88 and 4.00 % of the recycled row's 27.74 %: 5.0 %.
    ASSERT_EQ(r.SiteTables[0].Row[kRecycled1].Value[kSiteMixture].Str(), u"27.74"_s);

    MessageScript::Reset();
    NewWindow();
    Run([&] { Click("BitBtn4"); });
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    const QString notice = MessageScript::ShownTexts()[0];
    EXPECT_TRUE(
        notice.startsWith(u"最終現場配合表を作った後で、現場配合表が作り直されています。\r\n"
                          u"最終現場配合表はアスファルト量 5.3％ で作られています\r\n"
                          u"現場配合表のアスファルト量は 5.0％ です\r\n"_s))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(u"\r\n再生骨材20-0：材料名、②③④⑤\r\n"_s)) << notice.toStdString();
    SaveMessageShot(MessageScript::Shown()[0], u"FormSaisyuGenbaHaigoHyo_recycled_aggregate_swapped"_s);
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
        MessageScript::Queue(mrYes);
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

// No door changes what the sheet computes. A value pasted onto a bin's
// recorded mass or the recorded total, a cut, "消去" or Delete there changes
// nothing and says why, as typing does; a block pasted or deleted over a
// bin's mass and its recorded mass changes the mass, and the reading
// follows it (the paste names the reading it did not take). What "次へ＞"
// stores is what its rows make.
TEST_F(FormSaisyuGenbaHaigoHyoTest, NoDoorChangesTheRecordedMassesOrTheTotals)
{
    enum Door { CtrlV, PasteMenu, CtrlX, CutMenu, ClearMenu, Delete, Backspace };
    const QString typed = u"この欄には計算で求めた値が入ります。入力はできません。"_s;
    const QString cleared = u"この欄には計算で求めた値が入ります。消去はできません。"_s;
    const struct {
        const char* name;
        Door door;
        const char* clip;
        int c1, r1, c2, r2;
        QString says;      // what the user is told
        const char* mass;  // bin 1's mass after it, none when no cell changes
    } cases[] = {
        {"777 pasted on a bin's recorded mass", CtrlV, "777", 6, kBin1Row, 6, kBin1Row, typed, nullptr},
        {"777 over the bins' recorded masses", PasteMenu, "777", 6, kBin1Row, 6, kBin1Row + 4, typed, nullptr},
        {"12345 pasted on the recorded total", PasteMenu, "12345", 6, kTotalRow, 6, kTotalRow, typed, nullptr},
        {"the recorded total cut", CtrlX, "", 6, kTotalRow, 6, kTotalRow, cleared, nullptr},
        {"the recorded total cut by its menu", CutMenu, "", 6, kTotalRow, 6, kTotalRow, cleared, nullptr},
        {"the totals cleared by 消去", ClearMenu, "", 2, kTotalRow, 6, kTotalRow, cleared, nullptr},
        {"Delete on the recorded total", Delete, "", 6, kTotalRow, 6, kTotalRow, cleared, nullptr},
        {"Backspace on a recorded mass", Backspace, "", 6, kBin1Row, 6, kBin1Row, cleared, nullptr},
        {"a mass and a reading pasted over bin 1: the reading is named", CtrlV, "201.5\t777", 5, kBin1Row, 5, kBin1Row,
         u"次の欄には計算で求めた値が入ります。貼り付けた値は入れていません。\n　⑤記録重量（1番ビン）"_s, "201.5"},
        {"Delete on bin 1's mass and reading", Delete, "", 5, kBin1Row, 6, kBin1Row, {}, ""},
    };
    MessageScript::Enable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(&mixture.Data.SiteTables[1], 0, sizeof mixture.Data.SiteTables[1]);
        NewWindow();
        MessageScript::Reset();
        MessageScript::Enable();
        Run([&] {
            const QString before = Texts();
            if (*c.clip)
                QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
            Select(c.c1, c.r1, c.c2, c.r2);
            const QList<QAction*> menu = g->PopupMenu()->actions();
            switch (c.door) {
            case CtrlV: QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier); break;
            case PasteMenu: menu[2]->trigger(); break;
            case CtrlX: QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier); break;
            case CutMenu: menu[0]->trigger(); break;
            case ClearMenu: f->findChild<QAction*>("N1")->trigger(); break;
            case Delete: PressDelete(g); break;
            case Backspace: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); break;
            }
            EXPECT_EQ(MessageScript::ShownTexts().join(u'|').toStdString(), c.says.toStdString());
            if (c.mass) {
                EXPECT_EQ(g->GetCellText(5, kBin1Row), QString::fromUtf8(c.mass));
            } else {
                EXPECT_EQ(Texts().toStdString(), before.toStdString());
            }
            EXPECT_NE(g->GetCellText(6, kBin1Row), u"777"_s);
            Click("BitBtn3");
        });
        const GozaiRecord saved = SavedFile();
        if (c.mass) {
            EXPECT_EQ(saved.SiteTables[1].Row[0].Value[kSiteWeighed].Str(), QString::fromUtf8(c.mass));
        }
        ExpectTheTableIsWhatItsRowsMake(saved);
    }
    MessageScript::Reset();
}

// A later opening shows the table as the user left it, whatever the
// decimals then. A final table whose recorded total went missing (a file
// saved so elsewhere) is made again from the site mix table only when the
// user says so, told which of their values that replaces; otherwise it
// keeps them and its totals are made again from its rows.
TEST_F(FormSaisyuGenbaHaigoHyoTest, ALaterOpeningKeepsTheUsersMasses)
{
    WriteRegString(u"Saisyu_keiryoketa_R"_s, u"1"_s);
    Run([&] {
        TypeInCell(g, 5, kBin1Row, u"201.5"_s);
        Click("BitBtn3");
    });
    ASSERT_EQ(mixture.Data.SiteTables[1].Row[0].Value[kSiteWeighed].Str(), u"201.5"_s);

    WriteRegString(u"Saisyu_keiryoketa_R"_s, u"0"_s);
    NewWindow();
    Run([&] {
        EXPECT_EQ(Edit("Edit1")->text(), u"0"_s);
        EXPECT_EQ(g->GetCellText(5, kBin1Row), u"201.5"_s);
        Click("BitBtn3");
    });
    ASSERT_EQ(mixture.Data.SiteTables[1].Row[0].Value[kSiteWeighed].Str(), u"201.5"_s);

    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        mixture.Data.SiteTables[1].Total[kSiteRecorded].Clear();
        MessageScript::Reset();
        MessageScript::Enable();
        if (copy)
            MessageScript::Queue(mrYes);
        NewWindow();
        Run([&] {
            ASSERT_EQ(MessageScript::Shown().size(), 1);
            const MessageRequest& asked = MessageScript::Shown()[0];
            EXPECT_EQ(asked.buttons, mbYesNo);
            EXPECT_EQ(DefaultAnswer(asked), mrNo) << "Enter keeps the user's table";
            EXPECT_TRUE(asked.text.contains(u"\r\n1番ビン：④⑤\r\n"_s)) << asked.text.toStdString();
            if (!copy) {
                SaveMessageShot(asked, u"FormSaisyuGenbaHaigoHyo_total_missing"_s);
            }
            const double mass = StrToFloatSafe(g->GetCellText(5, kBin1Row));
            if (copy) {
                EXPECT_NEAR(mass, StrToFloatSafe(Site(0, kSiteWeighed)), 1);
            } else {
                EXPECT_EQ(g->GetCellText(5, kBin1Row), u"201.5"_s);
            }
            EXPECT_FALSE(g->GetCellText(6, kTotalRow).isEmpty());
            Click("BitBtn3");
        });
        ExpectTheTableIsWhatItsRowsMake(SavedFile());
    }
    MessageScript::Reset();
}

// A row the site mix table has and the final table lacks (here the recycled
// aggregate) is neither shown nor weighed: at every rounding the totals are
// those of the rows shown, and so stored.
TEST_F(FormSaisyuGenbaHaigoHyoTest, ARowTheFinalTableLacksCountsInNoTotal)
{
    GozaiRecord& r = mixture.Data;
    SaisyuGenbaHaigoHyo::CopySiteTable(r);
    std::memset(&r.SiteTables[1].Row[kRecycled1], 0, sizeof(SiteMixRow));
    Run([&] {
        auto expectTotalsOfRowsShown = [&] {
            double shown = 0;
            for (int k = 0; k < kSiteRows; ++k)
                shown += StrToFloatSafe(g->GetCellText(5, GridRowOf(k)));
            EXPECT_EQ(g->GetCellText(5, GridRowOf(kRecycled1)), QString());
            EXPECT_NEAR(StrToFloatSafe(g->GetCellText(5, kTotalRow)), shown, 1e-9);
            EXPECT_NEAR(StrToFloatSafe(g->GetCellText(6, kTotalRow)), shown, 1e-9);
        };
        TUpDown* upDown = Child<TUpDown>(f, "UpDown1");
        for (int step = 0; step < 2; ++step) {
            upDown->DownButton()->click();
            expectTotalsOfRowsShown();
        }
        Child<QCheckBox>(f, "CheckBox1")->click();
        expectTotalsOfRowsShown();
        Click("BitBtn3");
    });
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.SiteTables[1].Row[kRecycled1].Value[kSiteWeighed].Str(), QString());
    double stored = 0;
    for (const SiteMixRow& row : saved.SiteTables[1].Row)
        stored += StrToFloatSafe(row.Value[kSiteWeighed].Str());
    EXPECT_NEAR(StrToFloatSafe(saved.SiteTables[1].Total[kSiteWeighed].Str()), stored, 1e-9);
}

// A negative mass is no mass: typed or pasted, it is refused with a message
// and the cell keeps its mass.
TEST_F(FormSaisyuGenbaHaigoHyoTest, ANegativeMassIsRefused)
{
    MessageScript::Enable();
    const QString refusal = u"「-20」は負の値です。\n0 以上の数値で入力して下さい。"_s;
    Run([&] {
        const QString bin = g->GetCellText(5, kBin1Row), stone = g->GetCellText(5, kStonePowderRow);
        TypeInCell(g, 5, kBin1Row, u"-20"_s);
        QTest::qWait(50);
        EXPECT_EQ(g->GetCellText(5, kBin1Row), bin);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refusal});
        MessageScript::Reset();
        MessageScript::Enable();
        QGuiApplication::clipboard()->setText(u"-20"_s);
        Select(5, kStonePowderRow, 5, kStonePowderRow);
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g->GetCellText(5, kStonePowderRow), stone);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refusal});
        Click("BitBtn3");
    });
    EXPECT_EQ(SavedFile().SiteTables[1].Row[0].Value[kSiteWeighed].Str(), Site(0, kSiteWeighed));
    MessageScript::Reset();
}

// The box ticked and cleared again: the stone powder and the asphalt it
// rounded take their hundredths back, and the sheet weighs the batch within
// half a step; a filler mass typed meanwhile stays the user's.
TEST_F(FormSaisyuGenbaHaigoHyoTest, TheBoxClearedGivesTheFillersBackTheirHundredths)
{
    WriteRegString(u"Saisyu_keiryoketa_R"_s, u"1"_s);
    Run([&] {
        QCheckBox* box = Child<QCheckBox>(f, "CheckBox1");
        const int asphaltRow = GridRowOf(kNewAsphalt);
        box->click();
        EXPECT_EQ(g->GetCellText(5, kStonePowderRow),
                  FormatFloat(u"0.0"_s, StrToFloatSafe(g->GetCellText(5, kStonePowderRow))));
        EXPECT_EQ(g->GetCellText(5, kTotalRow), u"1000.0"_s);
        box->click();
        EXPECT_EQ(g->GetCellText(5, kStonePowderRow), Site(kStonePowder1, kSiteWeighed));
        EXPECT_EQ(g->GetCellText(5, asphaltRow), Site(kNewAsphalt, kSiteWeighed));
        EXPECT_LE(std::abs(StrToFloatSafe(g->GetCellText(5, kTotalRow)) - 1000), 0.05 + 1e-9);

        box->click();
        TypeInCell(g, 5, asphaltRow, u"60.5"_s);
        box->click();
        EXPECT_EQ(g->GetCellText(5, asphaltRow), u"60.5"_s);
        EXPECT_EQ(g->GetCellText(5, kStonePowderRow), Site(kStonePowder1, kSiteWeighed));
        Click("BitBtn3");
    });
    ExpectTheTableIsWhatItsRowsMake(SavedFile());
}

// The box ticked and cleared, at recorder decimals 0 to 2 and every
// weighing code of the stone powder, in a window opened with the box off
// and in one opened with it on: cleared, the table shows what a window
// opened with the box off shows, and ticked again what the box makes. A
// recorded mass no recorder pass writes (code 0, the pigment's default, or
// one outside the order) takes typing while the box is off, and clearing
// the box gives the typed mass back; every other recorded mass refuses it.
TEST_F(FormSaisyuGenbaHaigoHyoTest, TheBoxClearedShowsEveryRowAsBefore)
{
    MessageScript::Enable();
    for (int code : {0, 1, 2, 3, 4, 5})
        for (int rec = 0; rec <= 2; ++rec) {
            SCOPED_TRACE(testing::Message() << "code " << code << " decimals " << rec);
            GozaiRecord& r = mixture.Data;
            SiteTableSamples::SetOrder(r, kStonePowder1, code);
            FullComputation(r);
            WriteRegString(u"Saisyu_kirokuketa_R"_s, QString::number(rec));
            const bool free = code == 0 || code == 5;
            QString off, on;
            for (bool openedOn : {false, true}) {
                SCOPED_TRACE(openedOn ? "opened with the box on" : "opened with the box off");
                std::memset(&r.SiteTables[1], 0, sizeof r.SiteTables[1]);
                r.BinDecimalsForAll = openedOn ? 1 : 0;
                MessageScript::Reset();
                MessageScript::Enable();
                NewWindow();
                Run([&] {
                    QCheckBox* box = Child<QCheckBox>(f, "CheckBox1");
                    if (openedOn) {
                        EXPECT_EQ(Texts().toStdString(), on.toStdString());
                        ExpectCellsTakeNoTyping(g, {{6, kStonePowderRow, true}});
                        box->click();
                        EXPECT_EQ(Texts().toStdString(), off.toStdString());
                    } else {
                        off = Texts();
                        box->click();
                        on = Texts();
                        EXPECT_EQ(g->GetCellText(6, kStonePowderRow),
                                  FormatFloat(DecimalMask(rec), StrToFloatSafe(Site(kStonePowder1, kSiteWeighed))));
                        box->click();
                        EXPECT_EQ(Texts().toStdString(), off.toStdString());
                        box->click();
                        EXPECT_EQ(Texts().toStdString(), on.toStdString());
                        box->click();
                        if (free) {
                            MessageScript::Reset();
                            TypeInCell(g, 6, kStonePowderRow, u"40"_s);
                            EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
                        } else {
                            ExpectCellsTakeNoTyping(g, {{6, kStonePowderRow, true}});
                        }
                        const QString shown = g->GetCellText(6, kStonePowderRow);
                        EXPECT_EQ(shown == u"40"_s, free);
                        box->click();
                        box->click();
                        EXPECT_EQ(g->GetCellText(6, kStonePowderRow), shown);
                    }
                    MessageScript::Queue(mrYes);
                    Click("BitBtn4");
                });
            }
        }
    MessageScript::Reset();
}

// A mass with a minus sign is no mass, "-0" as "-20": typed or pasted into
// either site table, it is refused with a message and the cell keeps its
// mass.
TEST_F(FormSaisyuGenbaHaigoHyoTest, AMinusZeroIsRefusedAsANegativeMass)
{
    const QString refusal = u"「-0」は負の符号が付いています。\n0 以上の数値で、符号を付けずに入力して下さい。"_s;
    MessageScript::Enable();
    Run([&] {
        for (int col : {2, 4, 5}) {
            SCOPED_TRACE(col);
            const QString before = g->GetCellText(col, kBin1Row);
            MessageScript::Reset();
            MessageScript::Enable();
            TypeInCell(g, col, kBin1Row, u"-0"_s);
            QTest::qWait(50);
            EXPECT_EQ(g->GetCellText(col, kBin1Row), before);
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refusal});
            MessageScript::Reset();
            MessageScript::Enable();
            QGuiApplication::clipboard()->setText(u"-0"_s);
            Select(col, kStonePowderRow, col, kStonePowderRow);
            const QString stone = g->GetCellText(col, kStonePowderRow);
            QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(g->GetCellText(col, kStonePowderRow), stone);
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{refusal});
        }
        Click("BitBtn3");
    });
    for (const SiteMixRow& row : SavedFile().SiteTables[1].Row)
        for (const auto& value : row.Value)
            EXPECT_FALSE(value.Str().startsWith(u'-')) << value.Str().toStdString();
    MessageScript::Reset();
}

// A final table stored with mass totals its rows do not give (a file
// written before they followed the rows: 1000.00 over rows that weigh
// less) shows, stores and prints the totals of its rows; its rows stay as
// stored.
TEST_F(FormSaisyuGenbaHaigoHyoTest, StoredTotalsThatAreNotTheRowsAreMadeFromThem)
{
    GozaiRecord& r = mixture.Data;
    SaisyuGenbaHaigoHyo::CopySiteTable(r);
    SiteTableRecord& t = r.SiteTables[1];
    ASSERT_EQ(t.Total[kSiteWeighed].Str(), u"1000.00"_s);
    // Bin 1 weighs 1.00 kg instead of its share.
    const QString rows = FormatFloat(u"0.00"_s, 1001 - StrToFloatSafe(t.Row[0].Value[kSiteWeighed].Str()));
    t.Row[0].Value[kSiteWeighed].Set(u"1.00"_s);
    for (int value : {int(kSiteWeighed), int(kSiteRecorded)})
        EXPECT_EQ(SaisyuGenbaHaigoHyo::FinalTableAsPrinted(r).Total[value].Str(), rows) << value;
    Run([&] {
        EXPECT_EQ(g->GetCellText(5, kTotalRow), rows);
        EXPECT_EQ(g->GetCellText(6, kTotalRow), rows);
        EXPECT_EQ(g->GetCellText(5, kBin1Row), u"1.00"_s);
        EXPECT_EQ(g->GetCellText(6, kBin1Row), Site(0, kSiteRecorded));
        Click("BitBtn3");
    });
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.SiteTables[1].Total[kSiteWeighed].Str(), rows);
    EXPECT_EQ(saved.SiteTables[1].Total[kSiteRecorded].Str(), rows);
}

// The masses stand to the right in both columns, at whole kilograms as with
// decimals; the headings stay centred.
TEST_F(FormSaisyuGenbaHaigoHyoTest, TheMassColumnsAlignAlike)
{
    Run([&] {
        Edit("Edit1")->setText(u"0"_s);
        Edit("Edit2")->setText(u"0"_s);
        for (int col = 2; col <= 6; ++col) {
            SCOPED_TRACE(col);
            for (int row : {kBin1Row, kStonePowderRow, kTotalRow})
                EXPECT_EQ(g->CellAlignment(col, row) & Qt::AlignHorizontal_Mask, Qt::AlignRight) << row;
            EXPECT_EQ(g->CellAlignment(col, 2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
        SaveShot(f, u"FormSaisyuGenbaHaigoHyo_whole_kilograms_aligned"_s);
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
}

// A mass typed or pasted with a "+" sign is the number it reads as: the
// cell shows "+20" as 20 and the step stores it so.
TEST_F(FormSaisyuGenbaHaigoHyoTest, APlusSignedMassIsKeptAsItsNumber)
{
    MessageScript::Enable();
    Run([&] {
        TypeInCell(g, 5, kBin1Row, u"+20"_s);
        EXPECT_EQ(g->GetCellText(5, kBin1Row), u"20"_s);
        QGuiApplication::clipboard()->setText(u"+30"_s);
        Select(5, kStonePowderRow, 5, kStonePowderRow);
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g->GetCellText(5, kStonePowderRow), u"30"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty()) << MessageScript::ShownTexts().join(u'|').toStdString();
        Click("BitBtn3");
    });
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.SiteTables[1].Row[0].Value[kSiteWeighed].Str(), u"20"_s);
    for (const SiteMixRow& row : saved.SiteTables[1].Row)
        for (const auto& value : row.Value)
            EXPECT_FALSE(value.Str().contains(u'+')) << value.Str().toStdString();
    MessageScript::Reset();
}
