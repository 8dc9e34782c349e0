/*
 * Exercises the density and water absorption test window: entering specimen masses and computing
 * on Enter, saving with its overwrite and date checks, switching between coarse and fine, project
 * links, printing one sheet or every sheet of a name to PDF, the simulation presets, the small
 * dialogs, and the close results. The fixture builds the window with one Yes for its table prompt,
 * points the FormMitudoKyusuiSiken global at it, shows it and keeps its grid. Fill writes the same
 * coarse inputs into columns 4 and 5, one column per specimen. Results are read from grid cells,
 * MessageScript records, stored rows and PDF text.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <map>
#include <memory>

#include "data/Koji.h"
#include "foundation/Conv.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormSelect.h"
#include "foundation/gui/PrevX.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "quality/HinkanSimdata.h"
#include "quality/MitudoKyusuiSiken.h"
#include "quality/gui/FormAraiSikenInjiSentaku.h"
#include "quality/gui/FormMitudoKyusuiKankyoSettei.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "quality/gui/FormMitudoKyusuiSim.h"
#include "quality/gui/FormMitudoKyusuiVer.h"
#include "quality/gui/FormReadDataForm.h"
#include "tests/support/PrintEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/DialogScript.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/ViewRows.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the date values that tests use as stored keys.
TDateTime Day(int y, int m, int d)
{
    return DateToDateTime(QDate(y, m, d));
}

// Coarse inputs of specimen No.1 by grid row: ① ② ④ ⑤ ⑦ ⑩.
const std::map<int, const char*> kCoarse{{2, "1523.4"}, {3, "520.0"},  {5, "1630.0"},
                                         {6, "1000.0"}, {8, "0.9970"}, {12, "993.5"}};

class FormMitudoKyusuiSikenTest : public PrintTestEnv {
protected:
    void SetUp() override
    {
        PrintTestEnv::SetUp();
        MessageScript::Queue(mrYes);  // the test's and its project links' tables
        form = std::make_unique<TFormMitudoKyusuiSiken>();
        // The global refers to this window while the test runs, and the unique_ptr remains the
        // owner.
        FormMitudoKyusuiSiken = form.get();
        MessageScript::Reset();
        form->show();
        grid = form->vaSpread11;
        Printer().OutputFileName = DataFile("density.pdf");
    }
    void TearDown() override
    {
        form.reset();
        PrintTestEnv::TearDown();
    }
    // The same values go into both specimen columns, so derived cells agree between No.1 and No.2.
    void Fill(const QString& name, const QString& date)
    {
        form->ComboBox1->SetText(name);
        form->Edit1->setText(name + u"（八王子）"_s);
        form->ComboBox2->SetText(date);
        form->ComboBox3->SetText(u"山田太郎"_s);
        form->Edit6->setText(u"八王子"_s);
        for (const auto& [row, text] : kCoarse) {
            grid->SetCellText(4, row, text);
            grid->SetCellText(5, row, text);
        }
        form->Memo1->setPlainText(u"一行目\n二行目"_s);
    }
    // A carriage-return key press on the grid is what makes the window compute its derived rows.
    void PressEnter()
    {
        QChar key('\r');
        emit grid->KeyPress(key);
    }
    // Stores a project so that it can be chosen in the link dialog, where it appears as
    // "code:name".
    static void AddProject(const QString& code, const QString& name)
    {
        TKoji k;
        k.Code = code;
        k.Kojimei = name;
        k.SaveKoji();
    }
    static int Rows() { return Database::SelectValue("select count(*) from MitudoKyusuiSiken").toInt(); }

    std::unique_ptr<TFormMitudoKyusuiSiken> form;
    TvaSpread* grid = nullptr;
};

}  // namespace

TEST_F(FormMitudoKyusuiSikenTest, EntersComputesSavesAndReopens)
{
    EXPECT_EQ(form->windowTitle(), u"骨材の密度及び吸水率試験"_s);
    EXPECT_FALSE(form->BitBtn7->isVisible());  // the simulation switch is off
    Fill(u"6号砕石"_s, "2004/03/15");
    PressEnter();
    // The expected values agree with the inputs. Row 4 is 1523.4 − 520.0 = 1003.4. Row 10 is
    // 1003.4 ÷ (1003.4 − (1630.0 − 1000.0)) × 0.9970 ≈ 2.679. Row 19 is (1003.4 − 993.5) ÷ 993.5 ≈
    // 1.00 %.
    EXPECT_EQ(grid->GetCellText(4, 4), "1003.4");
    EXPECT_EQ(grid->GetCellText(4, 10), "2.679");
    EXPECT_EQ(grid->GetCellText(5, 11), "2.679");
    EXPECT_EQ(grid->GetCellText(5, 19), "1.00");
    SaveShot(form.get(), "density-window-coarse");

    form->BitBtn5->click();
    // A first save asks nothing and re-enables its button.
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
    EXPECT_TRUE(form->BitBtn5->isEnabled());
    ASSERT_EQ(Rows(), 1);

    // Saving again asks; No leaves the row.
    grid->SetCellText(4, 2, "1600.0");
    MessageScript::Queue(mrNo);
    form->BitBtn5->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"データを上書き保存しますか？"_s});

    form->findChild<QAction*>("New1")->trigger();
    EXPECT_EQ(form->ComboBox1->Text(), "");
    EXPECT_EQ(grid->GetCellText(4, 10), "");

    // Reopened through "開く": the stored values, derived ones as stored.
    DialogScript script({[](QDialog* d) {
        auto* dlg = static_cast<TFormReadDataForm*>(d);
        ASSERT_EQ(RowCount(dlg->ListView1), 1);
        dlg->ListView1->setCurrentIndex(dlg->ListView1->model()->index(0, 0));
        dlg->BitBtn1->click();
    }});
    form->findChild<QAction*>("Open1")->trigger();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(form->ComboBox1->Text(), u"6号砕石"_s);
    EXPECT_EQ(form->ComboBox2->Text(), "2004/03/15");
    EXPECT_EQ(form->ComboBox3->Text(), u"山田太郎"_s);
    EXPECT_EQ(form->Edit6->text(), u"八王子"_s);
    // The reopened test shows 1523.4, not the 1600.0 whose overwrite was declined, and the derived
    // row 13 shows the value that was stored.
    EXPECT_EQ(grid->GetCellText(4, 2), "1523.4");
    EXPECT_EQ(grid->GetCellText(4, 13), "2.653");
    EXPECT_EQ(form->Memo1->toPlainText(), u"一行目\n二行目"_s);
}

// A missing date is told as missing, with the field it goes into.
TEST_F(FormMitudoKyusuiSikenTest, ABadDateEndsTheSaveAndTheButtonComesBack)
{
    const struct {
        const char* date;
        const char* message;
    } cases[] = {
        {"2004/13/45",
         "試験日「2004/13/45」は日付として読めません。\r「試験日」の欄に年/月/日の形で入力してください（例 "
         "2024/05/20）。"},
        {"", "試験日が入力されていません。\r「試験日」の欄に試験日を入力してください（例 2024/05/20）。"},
    };
    // Each bad date stops the save with a message naming the field, writes no row, and re-enables
    // the button.
    for (const auto& c : cases) {
        Fill(u"砂"_s, c.date);
        MessageScript::Reset();
        form->BitBtn5->click();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{QString::fromUtf8(c.message)}) << c.date;
        EXPECT_TRUE(form->BitBtn5->isEnabled());
        EXPECT_EQ(Rows(), 0);
    }
}

TEST_F(FormMitudoKyusuiSikenTest, KindSwitchKeepsValuesAndChangesLabels)
{
    Fill(u"砂"_s, "2004/03/15");
    // Coarse shows row 10 and hides row 16. Fine swaps the two and shows the flask volume field
    // Edit8.
    EXPECT_TRUE(grid->RowHidden(16));
    EXPECT_FALSE(grid->RowHidden(10));
    EXPECT_FALSE(form->Edit8->isVisible());
    form->RadioGroup1Item1->click();
    EXPECT_TRUE(form->Edit8->isVisible());
    EXPECT_TRUE(form->Edit8->isEnabled());
    EXPECT_TRUE(grid->RowHidden(10));
    EXPECT_FALSE(grid->RowHidden(16));
    EXPECT_EQ(grid->GetCellText(1, 9), u"⑧表乾密度"_s);
    EXPECT_EQ(grid->GetCellText(3, 6), u"④－①"_s);
    // Entered values stay when the kind changes; only the labels and the visible rows change.
    EXPECT_EQ(grid->GetCellText(4, 2), "1523.4");
    form->Edit8->setText("500");
    SaveShot(form.get(), "density-window-fine");
    form->RadioGroup1Item0->click();
    EXPECT_EQ(grid->GetCellText(1, 9), u"⑧試料の水中質量"_s);
    EXPECT_EQ(grid->GetCellText(3, 6), "");
    EXPECT_FALSE(form->Edit8->isVisible());
}

TEST_F(FormMitudoKyusuiSikenTest, ProjectLinksFollowTheTest)
{
    AddProject("K01", u"一号線"_s);
    AddProject("K02", u"二号線"_s);
    Fill(u"砂"_s, "2005/01/10");
    for (const char* project : {"K01:", "K02:"}) {
        DialogScript script({[project](QDialog* d) {
            auto* dlg = static_cast<TFormSelect*>(d);
            EXPECT_EQ(dlg->windowTitle(), u"追加する工事を選んでください"_s);
            // Each pass links one project through the selection dialog, matched by the start of
            // its "code:" line.
            dlg->ListBox1->setCurrentItem(dlg->ListBox1->findItems(project, Qt::MatchStartsWith).first());
            dlg->BitBtn1->click();
        }});
        if (QString(project) == "K02:")
            MessageScript::Queue(mrYes);  // the second link saves over the first save
        form->BitBtn10->click();
        EXPECT_TRUE(script.Done());
    }
    ASSERT_EQ(form->ListBox1->count(), 2);
    EXPECT_EQ(form->ListBox1->item(0)->text(), u"K01:一号線"_s);
    // After linking, the list has both entries and its first line is current.
    EXPECT_EQ(form->ListBox1->currentRow(), 0);

    // Saved under another date, the test takes both links along and keeps
    // the work types (none here), never the print name as a work type.
    form->ComboBox2->SetText("2005/02/01");
    // Saving under a new date stores a second row that carries both links.
    form->BitBtn5->click();
    EXPECT_EQ(TMitudoKyusuiSiken::ListProjects(u"砂"_s, Day(2005, 2, 1)),
              (QStringList{u"K01:一号線"_s, u"K02:二号線"_s}));
    EXPECT_EQ(Database::SelectValue("select count(*) from KojiInfo where Kosyumei = :p", {{"p", form->Edit1->text()}})
                  .toInt(),
              0);

    // Unlinking one project.
    DialogScript unlink({[](QDialog* d) {
        auto* dlg = static_cast<TFormSelect*>(d);
        EXPECT_EQ(dlg->windowTitle(), u"削除する工事を選んでください"_s);
        // The removal dialog opens with its first line selected, so OK unlinks K01.
        dlg->BitBtn1->click();  // the first line is selected
    }});
    form->BitBtn11->click();
    EXPECT_TRUE(unlink.Done());
    EXPECT_EQ(form->ListBox1->count(), 1);
    EXPECT_EQ(form->ListBox1->item(0)->text(), u"K02:二号線"_s);

    // "削除" of a linked test deletes nothing and lists the link.
    MessageScript::Reset();
    // Deleting a test that still has a link shows one message listing the link as [K02]二号線[] and
    // deletes nothing, so both dates stay.
    form->findChild<QAction*>("Delete1")->trigger();
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_TRUE(MessageScript::Shown()[0].text.endsWith(u"[K02]二号線[]\r\n"_s));
    EXPECT_EQ(Rows(), 2);
}

TEST_F(FormMitudoKyusuiSikenTest, PrintsTheShownSheetToPdf)
{
    Fill(u"6号砕石"_s, "2004/03/15");
    PressEnter();
    // With hin_kojimeiprn off, the sheet has no project name row, which is checked below through
    // the missing 事.
    WriteRegString("hin_kojimeiprn", "false");
    DialogScript script({Press("BitBtn1"), Press("Button1"), Press("Button3")});
    form->BitBtn1->click();
    ASSERT_TRUE(script.Done());
    // The dialogs appear in order: the print choice, then the print settings twice.
    EXPECT_EQ(script.shown, (QStringList{u"印字選択"_s, u"印刷設定"_s, u"印刷設定"_s}));

    const QString pdf = DataFile("density.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    // 595 × 842 points is A4 in portrait.
    EXPECT_TRUE(ReadPdfInfo(pdf).pageSize.startsWith("595 x 842"));
    SavePdfPageShot(pdf, 1, "density-sheet-coarse.png");
    // Spread labels come back a character at a time, in reading order of the page.
    const QString text = PdfText(pdf).remove(QRegularExpression("\\s"));
    EXPECT_EQ(text.count(u"値"_s), 4);  // the four mean rows
    for (const char* t :
         {"粗骨材の密度及び吸水率試験", "6号砕石（八王子）", "八王子", "山田太郎", "平成16年3月15日", "1523.4",
          "1003.4", "2.679", "2.653", "2.725", "1.00", "（かご＋試料）の水中質量", "一行目", "二行目"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(text.contains(u"事"_s));  // no "工事名" row
    EXPECT_FALSE(text.contains(u"フラスコの容積"_s));
}

TEST_F(FormMitudoKyusuiSikenTest, PdfCommandWritesThroughTheBuiltInPdfOutput)
{
    // The printer list is the program's own PDF output alone.
    Fill(u"6号砕石"_s, "2004/03/15");
    PressEnter();
    MessageScript::Reset();
    // The second dialog's BitBtn1 takes the only printer, the built-in PDF output, and no message
    // is shown.
    DialogScript script({Press("BitBtn1"), Press("BitBtn1"), Press("Button3")});
    form->BitBtn1->click();
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    const QString pdf = DataFile("density.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    EXPECT_TRUE(PdfText(pdf).remove(QRegularExpression("\\s")).contains(u"粗骨材の密度及び吸水率試験"_s));
}

TEST_F(FormMitudoKyusuiSikenTest, PrintsEverySheetOfTheNameOldestFirst)
{
    AddProject("K01", u"一号線"_s);
    // Three fine tests are saved out of date order. Row 2 of each gets the date's last five
    // characters, such as 03/01, so each page can be matched to its date. A test under another
    // name is added to show that it is left out.
    for (const char* date : {"2005/03/01", "2005/01/01", "2005/02/01"}) {
        Fill(u"砂"_s, date);
        form->RadioGroup1Item1->click();
        form->Edit8->setText("500");
        grid->SetCellText(4, 2, QString(date).right(5));
        form->BitBtn5->click();
    }
    Fill(u"他"_s, "2005/01/15");
    form->BitBtn5->click();
    form->ComboBox1->SetText(u"砂"_s);
    WriteRegString("hin_kojimeiprn", "true");

    auto chooseAll = [](QDialog* d) {
        auto* dlg = static_cast<TFormAraiSikenInjiSentaku*>(d);
        // The project combo is disabled until the second option is chosen. Left without a project,
        // every sheet of the name is printed.
        EXPECT_FALSE(dlg->ComboBox1->isEnabled());
        dlg->RadioGroup1Item1->click();
        EXPECT_TRUE(dlg->ComboBox1->isEnabled());
        dlg->BitBtn1->click();
    };
    {
        DialogScript script({chooseAll, Press("Button1"), Press("Button3")});
        form->BitBtn1->click();
        ASSERT_TRUE(script.Done());
    }
    const QString pdf = DataFile("density.pdf");
    // One page per test, oldest first; the fine sheet shows the 500 cc flask volume.
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 3);
    SavePdfPageShot(pdf, 1, "density-sheet-fine.png");
    EXPECT_TRUE(PdfText(pdf, 1, 1).contains("01/01"));
    EXPECT_TRUE(PdfText(pdf, 2, 2).contains("02/01"));
    EXPECT_TRUE(PdfText(pdf, 3, 3).contains("03/01"));
    EXPECT_TRUE(PdfText(pdf, 1, 1).contains(u"細骨材の密度及び吸水率試験"_s));
    EXPECT_TRUE(PdfText(pdf, 1, 1).contains(u"500 cc"_s));
    EXPECT_TRUE(PdfText(pdf, 1, 1).contains(u"事"_s));  // the spread heading "工事名"

    // With a project chosen: only the tests linked to it; none gives the frame alone.
    QFile::remove(pdf);
    auto chooseProject = [](QDialog* d) {
        auto* dlg = static_cast<TFormAraiSikenInjiSentaku*>(d);
        dlg->RadioGroup1Item1->click();
        dlg->ComboBox1->setCurrentText(u"K01:一号線"_s);
        dlg->BitBtn1->click();
    };
    // K01 has no linked test here, so a single page with no values is printed.
    DialogScript none({chooseProject, Press("Button1"), Press("Button3")});
    form->BitBtn1->click();
    ASSERT_TRUE(none.Done());
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    EXPECT_FALSE(PdfText(pdf).contains("1523.4"));
}

TEST_F(FormMitudoKyusuiSikenTest, SimulationFillsTheGridAndKeepsThePreset)
{
    Fill(u"砂"_s, "2004/03/15");
    // Columns 4 and 5, rows 2 to 19, are cleared, and only ② and ⑤ of No.1 are entered for the
    // simulation to build on.
    grid->ClearRange(4, 2, 5, 19);
    grid->SetCellText(4, 3, "520.0");
    grid->SetCellText(4, 6, "1000.0");
    TFormMitudoKyusuiSim* sim = FormMitudoKyusuiSim;
    ASSERT_NE(sim, nullptr);
    sim->show();
    sim->Edit1->setText("5");
    sim->Edit2->setText(u"砕石用"_s);
    // Each range is written as low_high. Rows 1 to 3 constrain row 4's mass, the density and the
    // third quantity.
    sim->StringGrid1->SetCellText(1, 1, "1000_1200");
    sim->StringGrid1->SetCellText(1, 2, "2.6_2.7");
    sim->StringGrid1->SetCellText(1, 3, "0.5_1.5");
    SaveShot(sim, "density-simulation");
    sim->BitBtn1->click();
    const double mass = StrToFloatSafe(grid->GetCellText(4, 4));
    EXPECT_GE(mass, 1000.0);
    EXPECT_LE(mass, 1200.0);
    const double density = StrToFloatSafe(grid->GetCellText(4, 10));
    // The bounds are widened by 0.001 to allow for the result being rounded to three decimals.
    EXPECT_GE(density, 2.599);
    EXPECT_LE(density, 2.701);
    EXPECT_EQ(grid->GetCellText(5, 4), "");  // No.2 has no ranges

    // The preset is saved as seven lines: the ranges, three blank lines and the Edit2 text last.
    // Entering 0 in Edit1 shows an empty preset, and entering 5 again shows the saved one.
    THinkanSimdata preset;
    preset.Load(2005);
    EXPECT_EQ(preset.Lines, (QStringList{"1000_1200", "2.6_2.7", "0.5_1.5", "", "", "", u"砕石用"_s}));
    sim->Edit1->setText("0");
    sim->ShowPreset(true);
    EXPECT_EQ(sim->StringGrid1->GetCellText(1, 1), "");
    sim->Edit1->setText("5");
    sim->ShowPreset(true);
    EXPECT_EQ(sim->StringGrid1->GetCellText(1, 2), "2.6_2.7");
    EXPECT_EQ(sim->Edit2->text(), u"砕石用"_s);
}

TEST_F(FormMitudoKyusuiSikenTest, FineSimulationAsksForTheFlaskOnce)
{
    form->RadioGroup1Item1->click();
    int asked = 0;
    // InputQuery is replaced so the flask volume prompt can be answered and counted without a
    // modal dialog.
    form->InputQuery = [&](const QString& caption, const QString&, QString& value) {
        ++asked;
        EXPECT_EQ(caption, u"フラスコ容積(cc)を入力してください"_s);
        value = "500";
        return true;
    };
    MitudoKyusuiSikenObj->SimRanges[0] = {"500", "2.65", "1.2"};
    // Two runs ask only once. The answer fills Edit8 and is reused by the second run, and row 9
    // lands near the 2.65 range.
    form->RunSimulation();
    form->RunSimulation();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form->Edit8->text(), "500");
    EXPECT_NEAR(StrToFloatSafe(grid->GetCellText(4, 9)), 2.65, 0.002);
}

TEST_F(FormMitudoKyusuiSikenTest, SmallDialogs)
{
    TFormMitudoKyusuiKankyoSettei settings(form.get());
    settings.show();
    EXPECT_EQ(settings.windowTitle(), u"環境設定フォーム"_s);
    auto* three = Child<QCheckBox>(&settings, "CheckBox1");
    EXPECT_FALSE(three->isChecked());
    three->setChecked(true);
    SaveShot(&settings, "density-settings");
    // OK closes the settings dialog with result 1 and stores the check box in the registry as
    // "true".
    Child<QPushButton>(&settings, "BitBtn1")->click();
    EXPECT_EQ(settings.result(), 1);
    EXPECT_EQ(ReadRegString("MitudoKyusui_KyusuiketaThree"), "true");

    TFormMitudoKyusuiVer ver(form.get());
    ver.show();
    EXPECT_EQ(ver.windowTitle(), u"バージョン情報"_s);
    EXPECT_EQ(Child<QLabel>(&ver, "Label1")->text(), u"Kelvora－骨材の密度及び吸水率試験"_s);
    SaveShot(&ver, "density-version");

    TFormAraiSikenInjiSentaku select(form.get());
    select.show();
    SaveShot(&select, "density-print-choice");
    // The print choice dialog starts on option 0.
    EXPECT_EQ(select.Choice(), 0);
}

TEST_F(FormMitudoKyusuiSikenTest, CloseAnswersOneAndExitTwo)
{
    // BitBtn6 ends the window with result 1. It is shown again so that Exit1 can be tested, which
    // ends it with result 2.
    form->BitBtn6->click();
    EXPECT_EQ(form->result(), 1);
    form->show();
    form->findChild<QAction*>("Exit1")->trigger();
    EXPECT_EQ(form->result(), 2);
}
