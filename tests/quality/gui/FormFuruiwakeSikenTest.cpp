/*
 * Drives the TFormFuruiwakeSiken window end to end. A fixture builds one window per test, and
 * Enter fills the header and two sieve columns against the S-13 standard. Each test then presses
 * the window's buttons and checks the grid, the stored record, the dialogs it raises and the PDF
 * or text files it writes. Modal dialogs are answered by handlers registered with WhenModal, and
 * message boxes by answers queued in MessageScript, so each handler or answer has to be in place
 * before the call that raises it. Prints go to PDF files that are read back for their text, page
 * size and word positions.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <vector>

#include "data/Convert.h"
#include "data/Koji.h"
#include "data/Sinkotuzai.h"
#include "foundation/Conv.h"
#include "foundation/gui/FormPrintSet.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/HinkanPrint.h"
#include "quality/HinkanSimdata.h"
#include "quality/gui/FormDateSelect.h"
#include "quality/gui/FormFuruiVer.h"
#include "quality/gui/FormFuruiwakeSiken.h"
#include "quality/gui/FormFuruiwakeSikenSim.h"
#include "quality/gui/FormKijiEdit.h"
#include "quality/gui/FormPrintRange.h"
#include "quality/gui/FormReadDataForm.h"
#include "quality/gui/FormSelectData.h"
#include "quality/gui/FormSelectTree.h"
#include "tests/support/PrintEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/ViewRows.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// The standard S-13: 19.0, 13.2 and 4.75 mm (grid rows 10, 11 and 13).
const char* kStandard = "[S2]S-13";

class FormFuruiwakeSikenTest : public PrintTestEnv {
protected:
    void SetUp() override
    {
        PrintTestEnv::SetUp();
        // The setting is written before the window is built, so anything the constructor reads
        // already sees it.
        WriteRegString("hin_furuiketa_per", "1");
        MessageScript::Queue(mrYes);  // the test's and its project links' tables
        form = std::make_unique<TFormFuruiwakeSiken>();
        // Code that reaches the window through the global FormFuruiwakeSiken sees the one under
        // test.
        FormFuruiwakeSiken = form.get();
        // Reset drops any queued answer that construction left unused, so each test starts from an
        // empty queue and an empty list of shown messages.
        MessageScript::Reset();
        form->show();
    }
    void TearDown() override
    {
        // The window is destroyed first, while the print environment it was built in still exists.
        form.reset();
        PrintTestEnv::TearDown();
    }
    // Fills the screen the same way in each test. The standard's text is set and then applied by
    // ChooseStandard, which hides the rows of sieves the standard lacks. Only after that are
    // masses typed into column 2 (No.1) and column 6 (No.2), with row 21 as the pan. Each No.
    // totals 1000, e.g. 0 + 300 + 500 + 200.
    void Enter(const char* name, const char* date)
    {
        form->ComboBox3->SetText(QString::fromUtf8(name));
        form->Edit1->setText(u"細目砂（印刷）"_s);
        form->ComboBox5->SetText(date);
        form->ComboBox1->SetText(u"山田"_s);
        form->Edit13->setText(u"札幌"_s);
        form->ComboBox4->SetText(QString::fromUtf8(kStandard));
        form->ChooseStandard();
        auto* g = form->vaSpread11;
        // No.1: 0, 300, 500, pan 200; No.2: 0, 250, 550, pan 200.
        const std::pair<int, const char*> one[] = {{10, "0"}, {11, "300"}, {13, "500"}, {21, "200"}};
        const std::pair<int, const char*> two[] = {{10, "0"}, {11, "250"}, {13, "550"}, {21, "200"}};
        for (auto [row, v] : one)
            g->SetCellText(2, row, v);
        for (auto [row, v] : two)
            g->SetCellText(6, row, v);
        form->Memo1->setPlainText("a\nb");
    }
    std::unique_ptr<TFormFuruiwakeSiken> form;
};

}  // namespace

TEST_F(FormFuruiwakeSikenTest, EnterComputeSaveAndReopen)
{
    EXPECT_EQ(form->windowTitle(), u"フルイ分け試験"_s);
    EXPECT_TRUE(Database::TableExists("FuruiwakeSiken"));
    EXPECT_TRUE(form->RadioButton2->isChecked());  // "加積から" at first
    EXPECT_FALSE(form->BitBtn4->isVisible());      // no simulation without the switch
    auto* g = form->vaSpread11;
    Enter("砂A", "2024/05/01");
    EXPECT_TRUE(g->RowHidden(3));  // 106 mm is not in S-13
    EXPECT_FALSE(g->RowHidden(10));
    EXPECT_EQ(g->GetCellText(1, 10), "19.0");
    EXPECT_EQ(g->GetCellText(11, 11), "85_100");

    // Worked through BitBtn8. No.1 totals 1000 and keeps 300 at row 11, so 700 of 1000 passes,
    // which is 70.0. No.2 passes 750, which is 75.0, and column 10 averages the two to 72.5. At
    // row 13 column 3 holds the cumulative 300 + 500 = 800, and both No.s pass only their 200 pan,
    // which is 20.0.
    form->RadioButton1->setChecked(true);
    Child<QPushButton>(form.get(), "BitBtn8")->click();
    EXPECT_EQ(form->Edit9->text(), "1000");
    EXPECT_EQ(g->GetCellText(3, 13), "800");
    EXPECT_EQ(g->GetCellText(4, 10), "1,000");
    EXPECT_EQ(g->GetCellText(5, 11), "70.0");
    EXPECT_EQ(g->GetCellText(9, 11), "75.0");
    EXPECT_EQ(g->GetCellText(10, 11), "72.5");
    EXPECT_EQ(g->GetCellText(10, 13), "20.0");
    SaveShot(form.get(), "sieve-window");

    // The first save of a new name and date asks nothing and takes id 1.
    form->BitBtn5->click();
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
    EXPECT_EQ(form->Record().Id, 1);
    // Saving again over the same name and date asks first.
    MessageScript::Queue(mrYes);
    form->BitBtn5->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({u"データを上書き保存しますか？"_s}));
    // The overwrite keeps the single row, id 1, instead of adding a second one.
    EXPECT_EQ(MaxTableId("FuruiwakeSiken"), 1);

    // A fresh window: choosing the name loads the test.
    form.reset();
    MessageScript::Reset();
    form = std::make_unique<TFormFuruiwakeSiken>();
    form->show();
    g = form->vaSpread11;
    // The new window starts empty. ChooseDataName, called after the name is typed, loads the
    // stored test into every field and the grid.
    EXPECT_TRUE(g->GetCellText(2, 11).isEmpty());
    form->ComboBox3->SetText(u"砂A"_s);
    form->ChooseDataName();
    EXPECT_EQ(form->Edit1->text(), u"細目砂（印刷）"_s);
    EXPECT_EQ(form->ComboBox5->Text(), "2024/05/01");
    EXPECT_EQ(form->ComboBox4->Text(), QString::fromUtf8(kStandard));
    EXPECT_EQ(form->ComboBox1->Text(), u"山田"_s);
    EXPECT_EQ(form->Memo1->toPlainText(), "a\nb");
    EXPECT_EQ(g->GetCellText(2, 11), "300");
    EXPECT_EQ(g->GetCellText(10, 11), "72.5");
    // The memo is stored with a carriage return ending each line, the last one included.
    EXPECT_EQ(form->Record().Kousatu1, "a\rb\r");
    EXPECT_TRUE(form->Record().Zan_g1[0].isEmpty());  // hidden rows are not stored
    SaveShot(form.get(), "sieve-window-reopened");

    // Another standard chosen in the box erases the masses.
    form->ComboBox4->SetText(u"[S3]S-20"_s);
    form->ChooseStandard();
    EXPECT_TRUE(g->GetCellText(2, 11).isEmpty());
}

TEST_F(FormFuruiwakeSikenTest, EmptyNameStoresNothingAndCloseAnswers6)
{
    // With no sample name, BitBtn5 writes no row, so the largest id stays 0. BitBtn6 then closes
    // the window with result code 6.
    form->BitBtn5->click();
    EXPECT_EQ(MaxTableId("FuruiwakeSiken"), 0);
    form->BitBtn6->click();
    EXPECT_EQ(form->result(), 6);
}

TEST_F(FormFuruiwakeSikenTest, OpenListsEveryTestAndShowsItsProjects)
{
    // Project K1 must exist before it can be linked. The second save, made while ListBox1 holds
    // "K1:国道1号", links it, and its question is answered yes.
    TKoji k;
    k.Code = "K1";
    k.Kojimei = u"国道1号"_s;
    k.SaveKoji();
    Enter("砂A", "2024/05/01");
    form->BitBtn5->click();
    form->ListBox1->addItem(u"K1:国道1号"_s);
    MessageScript::Queue(mrYes);
    form->BitBtn5->click();  // the listed project is linked
    form->ListBox1->clear();
    // ClearScreen empties the window, so what is checked after OpenData can only come from the
    // read dialog's choice.
    form->ClearScreen();

    // Registered before OpenData, this handler answers the read dialog. Its single row is the one
    // saved test.
    WhenModal([](QWidget* w) {
        auto* dialog = qobject_cast<TFormReadDataForm*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"データの読み込み"_s);
        ASSERT_EQ(RowCount(dialog->ListView1), 1);
        SelectRow(dialog->ListView1, 0);
        SaveShot(dialog, "sieve-open-dialog");
        dialog->BitBtn1->click();
    });
    form->OpenData();
    EXPECT_EQ(form->ComboBox3->Text(), u"砂A"_s);
    EXPECT_EQ(form->vaSpread11->GetCellText(2, 13), "500");
    ASSERT_EQ(form->ListBox1->count(), 1);
    EXPECT_EQ(form->ListBox1->item(0)->text(), u"K1:国道1号"_s);

    // A linked test is not deleted.
    WriteRegString("NeedDeleteConfirm", "FALSE");
    // With confirmation switched off by the setting above, DeleteShown meets the link at once. The
    // row stays, and the last message lists the linked project as [K1]国道1号[].
    form->DeleteShown();
    EXPECT_EQ(MaxTableId("FuruiwakeSiken"), 1);
    EXPECT_TRUE(MessageScript::ShownTexts().last().endsWith(u"[K1]国道1号[]\r\n"_s));
}

TEST_F(FormFuruiwakeSikenTest, ProjectTreeOpensTheChosenDateOnly)
{
    TKoji k;
    k.Code = "K1";
    k.Kojimei = u"国道1号"_s;
    k.SaveKoji();
    // Two tests of one sample on different dates, each linked to K1. The No.1 mass at row 13 is
    // 500 plus the month (505 for May, 506 for June), which shows which date was opened.
    for (const char* date : {"2024/05/01", "2024/06/01"}) {
        Enter("砂A", date);
        form->vaSpread11->SetCellText(2, 13, QString::number(500 + QString(date).mid(5, 2).toInt()));
        form->BitBtn5->click();
        form->ListBox1->clear();
        form->ListBox1->addItem(u"K1:国道1号"_s);
        MessageScript::Queue(mrYes);
        form->BitBtn5->click();  // the listed project is linked
    }

    // The tree holds the project's tests: a date opens its test, the data
    // name alone opens nothing.
    for (int pick : {0, -1}) {
        // Each pass starts from an empty screen, with the project listed and selected.
        form->ClearScreen();
        form->ListBox1->addItem(u"K1:国道1号"_s);
        form->ListBox1->setCurrentRow(0);
        // pick 0 chooses the first date under the sample node, and -1 chooses the sample node
        // itself.
        WhenModal([pick](QWidget* w) {
            auto* dialog = qobject_cast<TFormSelectTree*>(w);
            ASSERT_NE(dialog, nullptr);
            QTreeWidget* tree = dialog->ttTreeView1;
            ASSERT_EQ(tree->topLevelItemCount(), 1);
            QTreeWidgetItem* root = tree->topLevelItem(0);
            EXPECT_EQ(root->text(0), u"砂A"_s);
            ASSERT_EQ(root->childCount(), 2);
            EXPECT_EQ(root->child(1)->text(0), "2024/06/01");
            tree->setCurrentItem(pick < 0 ? root : root->child(pick));
            dialog->BitBtn1->click();
        });
        QListWidget* projects = form->ListBox1;
        const QPoint at = projects->visualItemRect(projects->item(0)).center();
        // A click and then a double click on the listed project open the tree dialog that the
        // handler above answers.
        QTest::mouseClick(projects->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(projects->viewport(), Qt::LeftButton, {}, at);
        // Choosing the sample node leaves the date and the mass empty, while choosing the first
        // date loads its 505.
        EXPECT_EQ(form->ComboBox5->Text(), pick < 0 ? "" : "2024/05/01");
        EXPECT_EQ(form->vaSpread11->GetCellText(2, 13), pick < 0 ? "" : "505");
    }
}

TEST_F(FormFuruiwakeSikenTest, MixDataFillsTheStandardRowsAndNothingTakenKeepsTheScreen)
{
    // A fine aggregate saved with passing values 100, 95 and 60 at sieve indexes 7, 8 and 10,
    // which the window shows in grid rows 10, 11 and 13.
    TSinkotuzai sand;
    sand.Header.Standard.Class = kFineAggregate;
    sand.Header.Name.Set(u"細砂"_s);
    sand.Header.PrintName.Set(u"細砂（印刷）"_s);
    sand.Header.Standard.GradingName.Set(QString::fromUtf8(kStandard));
    for (auto [sieve, v] : {std::pair{7, "100"}, {8, "95"}, {10, "60"}})
        sand.Test.Value.Passing[sieve].Set(v);
    TryStrToDate("2004/04/01", sand.Test.Date);
    ASSERT_TRUE(sand.Save(u"細砂"_s, "2004/04/01", 0));
    // An old mixture: declining its conversion takes nothing.
    QFile old(DataFile(u"旧合材.Goz"_s));
    // A file of kOldGozaiSize zero bytes gives the mixture tab an entry whose conversion the
    // dialog asks about.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(kOldGozaiSize, 0));
    old.close();

    Enter("砂A", "2024/05/01");
    // Picks the old mixture, declines its conversion with mrNo, checks that the dialog stays open,
    // then leaves through BitBtn2. The screen keeps 砂A and its 500.
    WhenModal([](QWidget* w) {
        auto* dialog = qobject_cast<TFormSelectData*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->PageControl2->setCurrentIndex(int(SelectDataKind::Mixture));
        dialog->List(SelectDataKind::Mixture)->setCurrentRow(0);
        MessageScript::Queue(mrNo);
        dialog->BitBtn1->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->BitBtn2->click();
    });
    Child<QPushButton>(form.get(), "BitBtn7")->click();
    EXPECT_EQ(form->ComboBox3->Text(), u"砂A"_s);
    EXPECT_EQ(form->vaSpread11->GetCellText(2, 13), "500");

    WhenModal([](QWidget* w) {
        auto* dialog = qobject_cast<TFormSelectData*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"材料データの読み込み"_s);
        // Opened again, the dialog's default selection is taken with BitBtn1.
        dialog->BitBtn1->click();  // the first fine aggregate is selected
    });
    Child<QPushButton>(form.get(), "BitBtn7")->click();
    EXPECT_EQ(form->ComboBox3->Text(), u"細砂"_s);
    EXPECT_EQ(form->Edit1->text(), u"細砂（印刷）"_s);
    EXPECT_EQ(form->ComboBox5->Text(), "2004/04/01");
    EXPECT_EQ(form->ComboBox4->Text(), QString::fromUtf8(kStandard));
    // Each passing value fills columns 5, 9 and 10 of its row. The mass column is cleared, since
    // the material data brings no masses.
    for (auto [row, v] : {std::pair{10, "100"}, {11, "95"}, {13, "60"}})
        for (int c : {5, 9, 10})
            EXPECT_EQ(form->vaSpread11->GetCellText(c, row), v) << row << " " << c;
    EXPECT_EQ(form->vaSpread11->GetCellText(2, 13), "");
}

TEST_F(FormFuruiwakeSikenTest, SimulationFillsPercentagesFromThePreset)
{
    WriteRegString(kDeveloperAccessCodeSetting, "1234");
    WriteRegString("SimulationCode", "1234");
    Enter("砂A", "2024/05/01");
    // A fixed seed makes the random values drawn by Run the same on every run.
    SetRandomSeed(7);
    TFormFuruiwakeSikenSim* sim = form->Simulation();
    sim->show();
    EXPECT_EQ(sim->windowTitle(), u"シミュレーション設定"_s);
    // Preset cells hold either a fixed value or a range written low_high. The simulated passing at
    // 13.2 mm must therefore fall within 95 to 100, and the total mass within 1000 to 1200.
    sim->vaSpread11->SetCellText(1, 8, "100");     // 19.0
    sim->vaSpread11->SetCellText(1, 9, "95_100");  // 13.2
    sim->vaSpread11->SetCellText(1, 11, "10_20");  // 4.75
    sim->Edit2->setText(u"砂"_s);
    sim->Edit3->setText("1000_1200");
    sim->CheckBox2->setChecked(false);
    const QString keep = form->vaSpread11->GetCellText(9, 11);
    sim->Run();
    auto* g = form->vaSpread11;
    EXPECT_EQ(g->GetCellText(5, 10), "100.0");
    const double v = StrToFloatSafe(g->GetCellText(5, 11));
    EXPECT_GE(v, 95.0);
    EXPECT_LE(v, 100.0);
    const double total = StrToFloatSafe(form->Edit9->text());
    EXPECT_GE(total, 1000);
    EXPECT_LE(total, 1200);
    EXPECT_FALSE(g->GetCellText(2, 13).isEmpty());
    EXPECT_EQ(g->GetCellText(6, 11), "250");  // No.2 kept
    Q_UNUSED(keep);
    SaveShot(sim, "sieve-simulation");
    // The preset was stored under 1000 + 0.
    THinkanSimdata data;
    data.Load(1000);
    ASSERT_EQ(data.Lines.size(), 21);
    EXPECT_EQ(data.Lines[8], "95_100");
    EXPECT_EQ(data.Lines[19], u"砂"_s);
    EXPECT_EQ(data.Lines[20], "1000_1200");
    sim->close();
}

TEST_F(FormFuruiwakeSikenTest, ReportPrintedToPdf)
{
    // These settings are all written before printing; the text checked afterwards includes the
    // 粗粒率= line.
    WriteRegString("hin_kojimeiprn", "true");
    WriteRegString("hin_soryurituprn", "true");
    WriteRegString("hin_furuiketa_per", "1");
    form->ClearScreen();
    Enter("砂A", "2024/05/01");
    form->RadioButton1->setChecked(true);
    Child<QPushButton>(form.get(), "BitBtn8")->click();
    Printer().OutputFileName = DataFile("report.pdf");
    // Three nested handlers answer the chain PrintReport opens. First comes the range dialog,
    // whose list is disabled here. Its BitBtn1 opens the print settings dialog, whose Button1
    // raises a second settings dialog that is closed with Button3. Each handler is registered
    // before the click that opens its dialog.
    WhenModal([](QWidget* w) {
        auto* range = qobject_cast<TFormPrintRange*>(w);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->windowTitle(), u"印刷範囲設定"_s);
        EXPECT_FALSE(range->ListBox1->isEnabled());
        SaveShot(range, "sieve-print-range");
        WhenModal([](QWidget* w2) {
            auto* set = qobject_cast<TFormPrintSet*>(w2);
            ASSERT_NE(set, nullptr);
            WhenModal([](QWidget* w3) { qobject_cast<TFormPrintSet*>(w3)->Button3->click(); });
            set->Button1->click();
        });
        Child<QPushButton>(range, "BitBtn1")->click();
    });
    form->PrintReport();
    EXPECT_EQ(ReadRegString("toPrinter"), "FALSE");
    const QString pdf = DataFile("report.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    SavePdfPageShot(pdf, 1, "sieve-report-page.png");
    const QString text = PdfText(pdf);
    // 令和6年5月1日 is 2024/05/01 in the Japanese era calendar. The numbers are the masses and
    // percentages traced in the first test.
    for (const char* t : {"フルイ分け試験結果報告書", "細目砂（印刷）", "札幌", "山田", "令和6年5月1日", "1000", "300",
                          "800", "70.0", "72.5", "20.0", "19.0", "受皿", "粗粒率="})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

TEST_F(FormFuruiwakeSikenTest, PdfCommandWritesThroughTheBuiltInPdfOutput)
{
    // The printer list is the program's own PDF output alone.
    form->ClearScreen();
    Enter("砂A", "2024/05/01");
    form->RadioButton1->setChecked(true);
    Child<QPushButton>(form.get(), "BitBtn8")->click();
    MessageScript::Reset();
    const QString pdf = DataFile("sieve.pdf");
    Printer().OutputFileName = pdf;
    // The same chain as the report test, except the settings dialog is left through BitBtn1. The
    // check after printing requires that no message box appeared at all.
    WhenModal([](QWidget* range) {
        WhenModal([](QWidget* set) {
            WhenModal([](QWidget* again) { qobject_cast<TFormPrintSet*>(again)->Button3->click(); });
            qobject_cast<TFormPrintSet*>(set)->BitBtn1->click();  // "PDF出力"
        });
        Child<QPushButton>(range, "BitBtn1")->click();
    });
    form->PrintReport();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    EXPECT_TRUE(PdfText(pdf).contains(u"フルイ分け試験結果報告書"_s));
}

TEST_F(FormFuruiwakeSikenTest, ListPageOverlaysTheCheckedDatesWithTheNotes)
{
    Enter("砂A", "2024/05/01");
    form->RadioButton1->setChecked(true);
    Child<QPushButton>(form.get(), "BitBtn8")->click();
    form->BitBtn5->click();
    form->ComboBox5->SetText("2024/06/01");
    form->vaSpread11->SetCellText(2, 11, "100");  // a second, coarser curve
    Child<QPushButton>(form.get(), "BitBtn8")->click();
    form->BitBtn5->click();
    form->ScreenToRecord();
    WriteSampleNotes(u"砂A"_s, {u"記事の一行目"_s, u"二行目"_s});
    Printer().OutputFileName = DataFile("list.pdf");
    // PrintList asks first whether to save the shown test and then whether to overwrite the stored
    // one. Both questions are answered yes, in that order.
    MessageScript::Queue(mrYes);  // save first
    MessageScript::Queue(mrYes);  // over the stored test
    WhenModal([](QWidget* w) {
        auto* dates = qobject_cast<TFormDateSelect*>(w);
        ASSERT_NE(dates, nullptr);
        // The list is sorted: oldest first.
        EXPECT_EQ(dates->CheckedDates(), QStringList({"2024/05/01", "2024/06/01"}));
        SaveShot(dates, "sieve-date-select");
        WhenModal([](QWidget* w2) {
            WhenModal([](QWidget* w3) { qobject_cast<TFormPrintSet*>(w3)->Button3->click(); });
            qobject_cast<TFormPrintSet*>(w2)->Button1->click();
        });
        dates->BitBtn1->click();
    });
    form->PrintList();
    // ListPrintDates holds the dates left checked in the dialog.
    EXPECT_EQ(form->ListPrintDates, QStringList({"2024/05/01", "2024/06/01"}));
    const QString pdf = DataFile("list.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    // 842 x 595 points is an A4 page in landscape.
    EXPECT_TRUE(ReadPdfInfo(pdf).pageSize.startsWith("842 x 595"));
    SavePdfPageShot(pdf, 1, "sieve-list-page.png");
    const QString text = PdfText(pdf);
    for (const char* t :
         {"材料のフルイ分け試験一覧表", "細目砂（印刷）", "山田", "記事の一行目", "二行目", "凍上抑制層"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    // The chart's eighteen sieve labels, coarsest first, alternate between two
    // rows; where the coarse sieves crowd, each still stands clear of the
    // next one on its row (a quarter of its height at least).
    const char* labels[18] = {"106.0", "75.0", "63.0", "53.0", "37.5", "31.5", "26.5", "19.0", "13.2",
                              "9.5",   "4.75", "2.36", "1.18", "600μ", "425μ", "300μ", "150μ", "75μ"};
    std::vector<QRectF> boxes;
    // Each label is looked up among the page's words. A label found twice, or split across words,
    // would change the count checked next.
    for (const char* label : labels)
        for (const PdfWord& w : PdfWords(pdf, 1))
            if (w.text == QString::fromUtf8(label))
                boxes.push_back(w.box);
    ASSERT_EQ(boxes.size(), 18u) << "each label read back as a word of its own";
    // Labels alternate between two rows, so label i and label i+2 share a row. The coarser label
    // lies to the right, and its left edge must clear the next one's right edge by a quarter of
    // its height.
    for (size_t i = 0; i + 2 < boxes.size(); ++i)
        EXPECT_GE(boxes[i].left() - boxes[i + 2].right(), boxes[i].height() / 4) << labels[i + 2] << " " << labels[i];
    // The record holds the shown test again.
    EXPECT_EQ(form->Record().Hiduke, DateToDateTime(QDate(2024, 6, 1)));
}

TEST_F(FormFuruiwakeSikenTest, ExportWritesTheShownTest)
{
    Enter("砂A", "2024/05/01");
    form->RadioButton1->setChecked(true);
    Child<QPushButton>(form.get(), "BitBtn8")->click();
    const QString path = DataFile("out.Hin");
    // Accepts the file dialog with the chosen path. The file written holds 440 CRLF line ends, and
    // 300 and 85_100 appear as whole lines.
    WhenModal([path](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->defaultSuffix(), "Hin");
        d->selectFile(path);
        QMetaObject::invokeMethod(d, "accept");
    });
    form->ExportText();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 440);
    EXPECT_TRUE(bytes.contains("\r\n300\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n85_100\r\n"));
}

TEST_F(FormFuruiwakeSikenTest, NotesEditorWritesTheSampleFile)
{
    // The editor reads the sample name from the window's record. With the name empty, saving asks
    // for a sample name and writes nothing. With 砂A it writes both lines, and a third editor loads
    // them back.
    TFormKijiEdit notes(form.get());
    form->Record().DataName.clear();
    notes.show();
    notes.Memo1->setPlainText("x");
    notes.BitBtn1->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({u"試料名を入力してください"_s}));
    form->Record().DataName = u"砂A"_s;
    TFormKijiEdit again(form.get());
    again.show();
    again.Memo1->setPlainText(u"一行目\n二行目"_s);
    SaveShot(&again, "sieve-notes");
    again.BitBtn1->click();
    EXPECT_EQ(ReadSampleNotes(u"砂A"_s), QStringList({u"一行目"_s, u"二行目"_s}));
    TFormKijiEdit third(form.get());
    third.show();
    EXPECT_EQ(third.Memo1->toPlainText(), u"一行目\n二行目"_s);
}

TEST_F(FormFuruiwakeSikenTest, SmallDialogsLookRight)
{
    TFormFuruiVer ver(form.get());
    ver.show();
    EXPECT_EQ(ver.windowTitle(), u"バージョン情報"_s);
    SaveShot(&ver, "sieve-version");
    TFormSelectData select(form.get());
    select.setWindowTitle(u"材料データの読み込み"_s);
    select.SetTabVisible(SelectDataKind::Asphalt, false);
    select.SetActiveKind(SelectDataKind::FineAggregate);
    select.show();
    SaveShot(&select, "sieve-select-data");
    TFormReadDataForm read(form.get());
    // Three rows out of order. Two ColumnClick(1) calls leave the dates newest first (03/01 down
    // to 01/02), and ColumnClick(0) sorts the names ascending, putting "a" on top.
    read.AddItem("b", "2024/01/02");
    read.AddItem("a", "2024/03/01");
    read.AddItem("c", "2024/02/01");
    read.ColumnClick(1);
    read.ColumnClick(1);
    EXPECT_EQ(CellText(read.ListView1, 0, 1), "2024/03/01");
    EXPECT_EQ(CellText(read.ListView1, 2, 1), "2024/01/02");
    read.ColumnClick(0);
    EXPECT_EQ(CellText(read.ListView1, 0, 0), "a");
}
