/*
 * Drives the aggregate test summary window through its commands against a real database and a PDF
 * printer: saving, reloading and clearing a summary, the standard column and its registry setting,
 * deleting, the calendar, the grading chart, printing with preview, and handing data to and from
 * the new aggregate, sieve and density windows. Each test fills widgets, then clicks buttons or
 * triggers actions, and checks widget text, rows reloaded through TKotuzaiSikenItiranhyo, the
 * prompts MessageScript recorded, or the text of the written PDF. Modal dialogs are answered by
 * WhenModal or DialogScript callbacks, which must be in place before the click that opens the
 * dialog.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include "data/gui/FormSinkotu.h"
#include "foundation/Conv.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/PrevX.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "quality/gui/FormReadDataForm.h"
#include "quality/gui/fSelectDate.h"
#include "tests/support/PrintEnv.h"
#include "tests/support/SieveTestSample.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/DialogScript.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/ViewRows.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// Counts the stored summaries, so a test can tell whether a save added a row or wrote over one,
// and whether a delete removed one.
int Rows()
{
    return Database::SelectValue("select count(*) from KotuzaiSikenItiranhyo").toInt();
}
}  // namespace

// The summary window as the start-up creates it, with its table.
class SummaryWindowTest : public PrintTestEnv {
protected:
    void SetUp() override
    {
        PrintTestEnv::SetUp();
        // Every table the window and its working tests offer to create.
        for (int i = 0; i < 3; ++i)
            MessageScript::Queue(mrYes);
        // The window is built while the queued Yes answers are waiting for its table prompts.
        // Reset then drops any unused answers and the recorded prompts, so a test's checks of
        // Shown() see only its own dialogs.
        w = std::make_unique<TFormKotuzaiSikenItiranhyo>();
        MessageScript::Reset();
        // Printing goes to a file in the test data folder, so tests can read its pages and text
        // back.
        Printer().OutputFileName = DataFile("summary.pdf");
    }
    void TearDown() override
    {
        // The window is destroyed before the base teardown, while the environment it uses still
        // exists.
        w.reset();
        PrintTestEnv::TearDown();
    }
    // A summary on the screen, every box filled.
    void Fill()
    {
        // ComboBox1 and ComboBox5 form the key that a save is stored under and that LoadByNameDate
        // reads back, for example ６号砕石 with 2009/06/15.
        w->ComboBox1->SetText(u"６号砕石"_s);
        w->ComboBox5->SetText("2009/06/15");
        w->ComboBox2->SetText("2009/06/01");
        w->ComboBox3->SetText("2009/06/03");
        w->Edit1->setText(u"６号砕石（葛生）"_s);
        w->ComboBox4->SetText(u"山田太郎"_s);
        w->Edit2->setText(u"栃木県葛生"_s);
        w->Edit3->setText(u"関東砕石"_s);
        // The second kind is stored as Syurui 1, and the handover test expects the same value as
        // ClassIndex 1.
        w->RadioButton2->setChecked(true);
        w->Edit5->setText("8.5");
        w->Edit6->setText("0.12");
        // Six property rows: measured values go in column 1 and standards in column 2, with some
        // standards left blank on purpose.
        const char* const props[6] = {"2.680", "2.720", "2.650", "1.02", "3.5", "20.1"};
        const char* const standards[6] = {"2.45以上", "", "", "3.0以下", "12以下", "30以下"};
        for (int r = 1; r <= 6; ++r) {
            w->vaSpread11->SetCellText(1, r, props[r - 1]);
            w->vaSpread11->SetCellText(2, r, QString::fromUtf8(standards[r - 1]));
        }
        // Rows 1 to 3 hold "-". From row 4 down, column 1 is 100 − 9·(r − 4), held at 0 or above,
        // and column 2 is the same less 9 with "_100" appended. Row 5 therefore gets 91 and
        // 81_100, and row 16 gets 0.
        for (int r = 1; r <= 19; ++r) {
            w->vaSpread12->SetCellText(1, r, r <= 3 ? "-" : QString::number(std::max(0, 100 - 9 * (r - 4))));
            w->vaSpread12->SetCellText(2, r, r <= 3 ? "-" : QString("%1_100").arg(std::max(0, 90 - 9 * (r - 4))));
        }
        // The last grading row is left empty, as an unused sieve would be.
        w->vaSpread12->SetCellText(1, 19, "");
        w->vaSpread12->SetCellText(2, 19, "");
        w->CheckBox2->setChecked(true);
        w->Memo1->setPlainText(u"骨材は良好\n再試験なし"_s);
    }
    std::unique_ptr<TFormKotuzaiSikenItiranhyo> w;
};

TEST_F(SummaryWindowTest, SavesTheScreenAndShowsItAgain)
{
    w->show();
    Fill();
    // With both check boxes set, the reloaded summary has KikakuHyoji 3, while a fresh summary has
    // 0.
    w->CheckBox1->setChecked(true);
    SaveShot(w.get(), "summary7/FormKotuzaiSikenItiranhyo");
    w->BitBtn6->click();
    // The save button is enabled again once the save has finished.
    EXPECT_TRUE(w->BitBtn6->isEnabled());
    ASSERT_EQ(Rows(), 1);

    TKotuzaiSikenItiranhyo s;
    s.LoadByNameDate(u"６号砕石"_s, DateToDateTime(QDate(2009, 6, 15)));
    EXPECT_EQ(s.PrintName, u"６号砕石（葛生）"_s);
    EXPECT_EQ(s.FHiduke, DateToDateTime(QDate(2009, 6, 1)));
    EXPECT_EQ(s.MHiduke, DateToDateTime(QDate(2009, 6, 3)));
    EXPECT_EQ(s.Simei.Name, u"山田太郎"_s);
    EXPECT_EQ(s.Santi, u"栃木県葛生"_s);
    EXPECT_EQ(s.Nounyusya, u"関東砕石"_s);
    EXPECT_EQ(s.Syurui, 1);
    EXPECT_EQ(s.KikakuHyoji, 3);
    EXPECT_EQ(s.Seijo[1], "2.720");
    EXPECT_EQ(s.SeijoKikaku[0], u"2.45以上"_s);
    // Arrays are indexed by grid row minus one: Furui[3] is row 4 (100) and Kikaku[4] is row 5
    // (81_100).
    EXPECT_EQ(s.Furui[0], "-");
    EXPECT_EQ(s.Furui[3], "100");
    EXPECT_EQ(s.Kikaku[4], "81_100");
    // Each memo line is stored followed by \r, the last one included.
    EXPECT_EQ(s.Bikou.Str(), u"骨材は良好\r再試験なし\r"_s);

    // "新規作成": everything empty but the grading standards.
    w->New1->trigger();
    EXPECT_EQ(w->ComboBox1->Text(), "");
    EXPECT_EQ(w->Edit1->text(), "");
    EXPECT_EQ(w->vaSpread11->GetCellText(1, 2), "");
    EXPECT_EQ(w->vaSpread11->GetCellText(2, 1), "");
    EXPECT_EQ(w->vaSpread12->GetCellText(1, 5), "");
    // Clearing keeps column 2 of the grading grid, so row 5 still reads 81_100 while column 1 is
    // empty.
    EXPECT_EQ(w->vaSpread12->GetCellText(2, 5), "81_100");
    EXPECT_EQ(w->Memo1->toPlainText(), "");
    EXPECT_TRUE(w->RadioButton1->isChecked());
    EXPECT_FALSE(w->CheckBox1->isChecked());
    EXPECT_EQ(KotuzaiSikenItiranhyoObj->DataName, "");

    // Choosing the creation date of the name shows the summary again.
    w->ComboBox1->SetText(u"６号砕石"_s);
    // Opening the popup fills the list with the saved dates for the name. Only one summary is
    // saved, so the list has one entry.
    w->ComboBox5->showPopup();
    w->ComboBox5->hidePopup();
    ASSERT_EQ(w->ComboBox5->count(), 1);
    w->ComboBox5->setCurrentIndex(0);
    // After picking the entry, the test emits Click so that the window loads the summary for that
    // date.
    emit w->ComboBox5->Click();
    EXPECT_EQ(w->Edit1->text(), u"６号砕石（葛生）"_s);
    EXPECT_EQ(w->ComboBox2->Text(), "2009/06/01");
    EXPECT_EQ(w->ComboBox4->Text(), u"山田太郎"_s);
    EXPECT_EQ(w->vaSpread11->GetCellText(2, 4), u"3.0以下"_s);
    EXPECT_EQ(w->vaSpread12->GetCellText(1, 4), "100");
    EXPECT_TRUE(w->RadioButton2->isChecked());
    EXPECT_TRUE(w->CheckBox1->isChecked());
    EXPECT_TRUE(w->CheckBox2->isChecked());
    EXPECT_EQ(w->Memo1->toPlainText(), u"骨材は良好\n再試験なし"_s);
    // Loading a summary also draws the grading chart.
    EXPECT_FALSE(w->Image1->pixmap().isNull());

    // Saving the same name and date again asks first.
    MessageScript::Reset();
    w->Edit3->setText(u"別の会社"_s);
    MessageScript::Queue(mrYes);
    // Same name and same date: the overwrite question is answered Yes, the row count stays at 1,
    // and the changed field is stored.
    w->BitBtn6->click();
    EXPECT_TRUE(MessageScript::ShownTexts().contains(u"データを上書き保存しますか？"_s));
    EXPECT_EQ(Rows(), 1);
    s.LoadByNameDate(u"６号砕石"_s, DateToDateTime(QDate(2009, 6, 15)));
    EXPECT_EQ(s.Nounyusya, u"別の会社"_s);
}

TEST_F(SummaryWindowTest, KikakuBoxKeepsItsSettingAndTheStandardColumn)
{
    w->show();
    EXPECT_FALSE(w->CheckBox1->isChecked());
    // Column 1 of the property grid holds the standards and starts hidden while the box is
    // unchecked.
    EXPECT_TRUE(w->vaSpread11->isColumnHidden(1));
    w->CheckBox1->click();
    // A click stores the setting in the registry straight away. A second window constructed later
    // reads it and starts checked.
    EXPECT_EQ(ReadRegString("KotuzaiSikenItiran_KikakuDraw"), "true");
    EXPECT_FALSE(w->vaSpread11->isColumnHidden(1));
    EXPECT_DOUBLE_EQ(w->vaSpread11->ColumnWidth(2), 7.25);
    w->hide();
    TFormKotuzaiSikenItiranhyo again;
    again.show();
    EXPECT_TRUE(again.CheckBox1->isChecked());
    EXPECT_FALSE(again.vaSpread11->isColumnHidden(1));
    again.CheckBox1->click();
    EXPECT_EQ(ReadRegString("KotuzaiSikenItiran_KikakuDraw"), "false");
    EXPECT_TRUE(again.vaSpread11->isColumnHidden(1));
}

TEST_F(SummaryWindowTest, DeleteGoesWithoutAQuestion)
{
    Fill();
    w->BitBtn6->click();
    // A different creation date makes a second row instead of an overwrite, so no question is
    // asked.
    w->ComboBox5->SetText("2009/06/16");
    w->BitBtn6->click();
    ASSERT_EQ(Rows(), 2);
    // The confirmation setting is switched on, yet Delete1 still deletes without a prompt. It
    // removes the summary on screen (2009/06/16) and leaves 2009/06/15.
    WriteRegString("NeedDeleteConfirm", "TRUE");
    w->Delete1->trigger();
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
    EXPECT_EQ(w->Edit1->text(), u"６号砕石（葛生）"_s);  // the screen stays
    QStringList dates;
    TKotuzaiSikenItiranhyo::ListDates(dates, u"６号砕石"_s);
    EXPECT_EQ(dates, QStringList{"2009/06/15"});
}

TEST_F(SummaryWindowTest, CalendarButtonFillsTheCreationDate)
{
    w->show();
    w->ComboBox5->SetText("2010/02/10");
    // The date dialog opens on the month of ComboBox5's date. After Button3, OK writes back
    // 2010/03/10: the month moves on by one and the day 10 is kept.
    WhenModal([](QWidget*) {
        EXPECT_EQ(fSelectDate->Panel1->text(), u"2010年2月"_s);
        fSelectDate->Button3->click();
        fSelectDate->BitBtn1->click();
    });
    w->SpeedButton1->click();
    EXPECT_EQ(w->ComboBox5->Text(), "2010/03/10");
}

TEST_F(SummaryWindowTest, EnterInTheGradingGridRedrawsTheChart)
{
    w->show();
    Fill();
    // Fill alone draws no chart.
    EXPECT_TRUE(w->Image1->pixmap().isNull());
    QChar enter('\r');
    // Enter in the grading grid redraws the chart and copies the grid into the summary object:
    // Furui[4] is row 5, 100 − 9 = 91.
    emit w->vaSpread12->KeyPress(enter);
    EXPECT_FALSE(w->Image1->pixmap().isNull());
    EXPECT_EQ(KotuzaiSikenItiranhyoObj->Furui[4], "91");
    SaveShot(w.get(), "summary7/FormKotuzaiSikenItiranhyo-chart");
}

TEST_F(SummaryWindowTest, PrintsAndPreviewsTheSheet)
{
    Fill();
    int previews = 0;
    // Checks the preview dialog, which comes second in the script. Its margins must match the
    // offsets that the first dialog set.
    auto preview = [&](QDialog* d) {
        auto* p = static_cast<TFormPreview*>(d);
        ++previews;
        EXPECT_EQ(p->PrevX1->Title, u"骨材試験一覧表"_s);
        EXPECT_EQ(p->PrevX1->PageCount(), 1);
        EXPECT_EQ(p->PrevX1->ZoomScale(), 60);
        EXPECT_EQ(p->PrevX1->MarginLeft, 12);  // "右へ"
        EXPECT_EQ(p->PrevX1->MarginTop, 7);    // "下へ"
        SaveShot(p, "summary7/FormKotuzaiSikenItiranhyo-preview");
        p->BitBtn1->click();
    };
    auto offsets = [](QDialog* d) {
        auto* set = static_cast<TFormPrintSet*>(d);
        set->UpDown1->setValue(12);
        set->UpDown2->setValue(7);
        set->Button6->click();
    };
    // Four dialogs in order: the print settings (offsets entered, then Button6 for preview), the
    // preview (closed), and two more print settings dialogs answered with Button1 and then
    // Button3.
    DialogScript script({offsets, preview, [](QDialog* d) { static_cast<TFormPrintSet*>(d)->Button1->click(); },
                         [](QDialog* d) { static_cast<TFormPrintSet*>(d)->Button3->click(); }});
    w->BitBtn3->click();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(previews, 1);
    const QString pdf = DataFile("summary.pdf");
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    // 842 × 595 points is A4 in landscape.
    EXPECT_TRUE(ReadPdfInfo(pdf).pageSize.startsWith("842 x 595"));
    SavePdfPageShot(pdf, 1, "summary7/FormKotuzaiSikenItiranhyo-sheet.png");
    const QString text = PdfText(pdf);
    for (const char* t : {"アスファルト混合物の骨材試験一覧表", "６号砕石（葛生）", "栃木県葛生", "関東砕石",
                          "山田太郎", "細骨材", "2.720", "骨材は良好", "再試験なし", "8.5", "0.12"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

TEST_F(SummaryWindowTest, FixedOffsetsWhenTheSheetIsFitted)
{
    // With hin_fitprn on, the settings dialog shows fixed offsets of 20 and 10 and does not let
    // the user edit them.
    WriteRegString("hin_fitprn", "true");
    DialogScript script({[](QDialog* d) {
        auto* set = static_cast<TFormPrintSet*>(d);
        EXPECT_EQ(set->UpDown1->value(), 20);
        EXPECT_EQ(set->UpDown2->value(), 10);
        EXPECT_FALSE(set->UpDown1->isEnabled());
        EXPECT_FALSE(set->Edit2->isEnabled());
        set->Button3->click();
    }});
    w->Print1->trigger();
    EXPECT_TRUE(script.Done());
}

TEST_F(SummaryWindowTest, HandsTheMaterialToTheNewAggregateWindow)
{
    TFormSinkotu sinkotu;
    // The handover writes into the window that the FormSinkotu global points to. The global is
    // reset at the end so it does not outlive the local window.
    FormSinkotu = &sinkotu;
    Fill();
    // Summary row 4 is the 53 mm sieve. Its "-" arrives as an empty cell in the first row of the
    // new window.
    w->vaSpread12->SetCellText(1, 4, "-");  // 53 mm: a row there, left empty
    w->BitBtn1->click();
    EXPECT_TRUE(sinkotu.isVisible());
    EXPECT_EQ(sinkotu.ComboBox1->Text(), u"６号砕石"_s);
    EXPECT_EQ(sinkotu.ComboBox2->Text(), "2009/06/15");
    EXPECT_EQ(sinkotu.Edit1->text(), u"６号砕石（葛生）"_s);
    EXPECT_EQ(sinkotu.Edit2->text(), u"栃木県葛生"_s);
    EXPECT_EQ(sinkotu.Edit3->text(), u"関東砕石"_s);
    // No sieve test behind the summary: the standard "[0]標準", whose sieves
    // are 53, 37.5, 31.5, 26.5, 19, 13.2, 4.75, 2.36, 600, 300, 150 and 75 μm.
    EXPECT_EQ(sinkotu.ComboBox3->Text(), u"[0]標準"_s);
    TvaSpread* grid = sinkotu.StringGrid1;
    EXPECT_EQ(grid->GetCellText(1, 1), "");                                  // 53: "-"
    // Summary rows map to the standard sieves in order: row 5 to 2, row 9 to 6, row 11 to 7 and
    // row 18 to 12. Row 10 has no standard sieve and is dropped.
    EXPECT_EQ(grid->GetCellText(1, 2), w->vaSpread12->GetCellText(1, 5));    // 37.5
    EXPECT_EQ(grid->GetCellText(1, 6), w->vaSpread12->GetCellText(1, 9));    // 13.2
    EXPECT_EQ(grid->GetCellText(1, 7), w->vaSpread12->GetCellText(1, 11));   // 4.75, 9.5 skipped
    EXPECT_EQ(grid->GetCellText(1, 12), w->vaSpread12->GetCellText(1, 18));  // 75 μm
    // The properties are reordered: summary row 2 goes first, row 1 second, and row 6 stays sixth.
    EXPECT_EQ(sinkotu.StringGrid2->GetCellText(1, 1), "2.720");              // apparent first
    EXPECT_EQ(sinkotu.StringGrid2->GetCellText(1, 2), "2.680");
    EXPECT_EQ(sinkotu.StringGrid2->GetCellText(1, 6), "20.1");
    EXPECT_EQ(sinkotu.ClassIndex(), 1);
    EXPECT_FALSE(sinkotu.Button1->isVisible());
    // The handover ends with exactly one message, which tells the user to press the register
    // button to save.
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_EQ(MessageScript::ShownTexts()[0], u"以上でよろしければ登録ボタンを押して\r\nデータを保存してください"_s);
    SaveShot(&sinkotu, "summary7/FormKotuzaiSikenItiranhyo-handover");
    sinkotu.hide();
    FormSinkotu = nullptr;
}

TEST_F(SummaryWindowTest, OpensAndDeletesThroughTheDataList)
{
    Fill();
    w->BitBtn6->click();
    w->ComboBox1->SetText(u"砂"_s);
    w->ComboBox5->SetText("2009/07/01");
    w->BitBtn6->click();
    // The screen is cleared so that what Open1 loads can be seen.
    w->New1->trigger();

    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TFormReadDataForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Both saved names are listed. Row 1 holds ６号砕石 with its date, and choosing it loads that
        // summary.
        ASSERT_EQ(RowCount(dialog->ListView1), 2);
        EXPECT_EQ(CellText(dialog->ListView1, 1, 0), u"６号砕石"_s);
        EXPECT_EQ(CellText(dialog->ListView1, 1, 1), "2009/06/15");
        SelectRow(dialog->ListView1, 1);
        dialog->BitBtn1->click();
    });
    w->Open1->trigger();
    EXPECT_EQ(w->ComboBox1->Text(), u"６号砕石"_s);
    EXPECT_EQ(w->Edit1->text(), u"６号砕石（葛生）"_s);

    // "選択削除" asks once for all the lines chosen.
    WriteRegString("NeedDeleteConfirm", "TRUE");
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    // With confirmation on, two selected lines produce a single question. One Yes removes both
    // rows.
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TFormReadDataForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"削除する日付を選択してください"_s);
        SelectRow(dialog->ListView1, 0);
        SelectRow(dialog->ListView1, 1);
        dialog->BitBtn1->click();
    });
    w->SelectDelete1->trigger();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"本当に削除しますか？"_s});
    EXPECT_EQ(Rows(), 0);
}

TEST_F(SummaryWindowTest, SieveTestTakenOverFromItsDate)
{
    // Creating the sieve table asks once. Two sieve tests under the same name are stored on
    // 2013/04/01 and 2013/04/08.
    MessageScript::Queue(mrYes);
    TFuruiwakeSiken::CreateTable();
    for (int day : {1, 8})
        StoreSampleSieveTest(u"砕石"_s, DateToDateTime(QDate(2013, 4, day)), u"砕石%1日"_s.arg(day), 3);
    MessageScript::Reset();
    w->show();
    w->vaSpread11->SetCellText(1, 1, "2.650");

    // The name: the newest test's print name.
    w->ComboBox1->showPopup();
    w->ComboBox1->hidePopup();
    // The name list comes from the sieve tests, so two tests under one name give one entry.
    ASSERT_EQ(w->ComboBox1->count(), 1);
    w->ComboBox1->setCurrentIndex(0);
    emit w->ComboBox1->Click();
    // Picking the name takes the print name from the newest test (the 8th) and clears the property
    // cell that was entered.
    EXPECT_EQ(w->Edit1->text(), u"砕石8日"_s);
    EXPECT_EQ(w->vaSpread11->GetCellText(1, 1), "");

    w->vaSpread11->SetCellText(1, 1, "2.650");
    w->ComboBox2->showPopup();
    w->ComboBox2->hidePopup();
    // ComboBox2 lists both sieve dates. Choosing 2013/04/01 takes over that test's values and
    // chart and keeps the properties, with no prompt.
    ASSERT_EQ(w->ComboBox2->count(), 2);
    w->ComboBox2->SetText("2013/04/01");
    emit w->ComboBox2->Click();
    EXPECT_EQ(w->Edit1->text(), u"砕石1日"_s);
    EXPECT_EQ(w->Edit2->text(), u"青梅"_s);
    EXPECT_EQ(w->ComboBox4->Text(), u"佐藤"_s);
    EXPECT_EQ(w->vaSpread12->GetCellText(1, 4), "85");
    EXPECT_EQ(w->vaSpread12->GetCellText(2, 4), "15_100");
    EXPECT_FALSE(w->Image1->pixmap().isNull());
    EXPECT_EQ(w->vaSpread11->GetCellText(1, 1), "2.650");  // the properties stay
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
}

TEST_F(SummaryWindowTest, SieveAndDensityWindowsOpenOnTheSummary)
{
    MessageScript::Queue(mrYes);
    TFuruiwakeSiken::CreateTable();
    StoreSampleSieveTest(u"砕石"_s, DateToDateTime(QDate(2013, 4, 1)), u"砕石1日"_s, 3);
    MessageScript::Reset();
    for (int i = 0; i < 4; ++i)
        MessageScript::Queue(mrYes);  // whatever the test windows offer to create
    w->show();
    w->ComboBox1->SetText(u"砕石"_s);
    w->ComboBox5->SetText("2013/04/20");
    w->Edit1->setText(u"印刷名"_s);
    w->Edit2->setText(u"青梅"_s);
    w->ComboBox4->SetText(u"佐藤"_s);
    w->ComboBox3->SetText("2013/04/05");

    // The sieve test window starts from the summary and hands its date back.
    WhenModal([](QWidget* modal) {
        // The sieve window opens pre-filled from the summary: name, print name, creation date,
        // place and person. It closes with result 6, which makes the summary take back the date
        // and print name that were changed in it.
        EXPECT_EQ(modal->windowTitle(), u"フルイ分け試験"_s);
        EXPECT_EQ(Child<QComboBox>(modal, "ComboBox3")->currentText(), u"砕石"_s);
        EXPECT_EQ(Child<QLineEdit>(modal, "Edit1")->text(), u"印刷名"_s);
        EXPECT_EQ(Child<QComboBox>(modal, "ComboBox5")->currentText(), "2013/04/20");
        EXPECT_EQ(Child<QLineEdit>(modal, "Edit13")->text(), u"青梅"_s);
        EXPECT_EQ(Child<QComboBox>(modal, "ComboBox1")->currentText(), u"佐藤"_s);
        Child<QComboBox>(modal, "ComboBox5")->setEditText("2013/04/01");
        Child<QLineEdit>(modal, "Edit1")->setText(u"砕石1日"_s);
        static_cast<QDialog*>(modal)->done(6);
    });
    w->BitBtn2->click();
    EXPECT_EQ(w->ComboBox2->Text(), "2013/04/01");
    EXPECT_EQ(w->Edit1->text(), u"砕石1日"_s);
    // The returned date is loaded like a pick in ComboBox2, so row 4 shows the stored sieve value
    // 85.
    EXPECT_EQ(w->vaSpread12->GetCellText(1, 4), "85");  // the test taken over

    // The density test window likewise, answering 1.
    WhenModal([](QWidget* modal) {
        // The density window receives the name, person, place and test date. Result 1 returns the
        // edited date into ComboBox3, and the window is released afterwards.
        EXPECT_EQ(modal->windowTitle(), u"骨材の密度及び吸水率試験"_s);
        EXPECT_EQ(Child<QComboBox>(modal, "ComboBox1")->currentText(), u"砕石"_s);
        EXPECT_EQ(Child<QComboBox>(modal, "ComboBox3")->currentText(), u"佐藤"_s);
        EXPECT_EQ(Child<QLineEdit>(modal, "Edit6")->text(), u"青梅"_s);
        EXPECT_EQ(Child<QComboBox>(modal, "ComboBox2")->currentText(), "2013/04/05");
        Child<QComboBox>(modal, "ComboBox2")->setEditText("2013/04/06");
        static_cast<QDialog*>(modal)->done(1);
    });
    w->BitBtn4->click();
    EXPECT_EQ(w->ComboBox3->Text(), "2013/04/06");
    EXPECT_EQ(FormMitudoKyusuiSiken, nullptr);  // released
}
