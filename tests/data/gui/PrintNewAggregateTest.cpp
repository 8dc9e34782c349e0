/*
 * Tests the tester-choice dialog and the printing of the new-aggregate test sheet, driving modal
 * windows through scripted answers and checking the PDF and the summary object that the print
 * fills in. TesterChoiceTest registers persons and checks that the dialog lists them by reading
 * and takes a newly registered one. The PrintNewAggregateTest fixture builds the summary window
 * before the aggregate window, so the latter has it behind it, and sends printer output to a PDF
 * in the data folder. Each test fills the window, presses Print, and answers the dialogs that
 * appear in order through DialogScript.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <deque>
#include <functional>

#include "data/Simei.h"
#include "data/gui/FormSelectSikensya.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/frmEditSimei.h"
#include "foundation/Conv.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/PrevX.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "tests/support/PrintEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/DialogScript.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace {

// Saves one person. The reading, not the name, decides where the person stands in the tester list:
// 阿部 (あべ) comes before 渡辺 (わたなべ).
void Register(const char* name, const char* reading)
{
    TSimei p;
    p.Name = QString::fromUtf8(name);
    p.Furigana = QString::fromUtf8(reading);
    p.Save();
}

// Returns the combo box's entries in display order, to compare whole lists at once.
QStringList Items(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

}  // namespace

class TesterChoiceTest : public PrintTestEnv {};

TEST_F(TesterChoiceTest, ListsPersonsByReadingAndRegistersANewOne)
{
    Register("渡辺", "わたなべ");
    Register("阿部", "あべ");
    TFormSelectSikensya dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), u"試験者選択"_s);
    EXPECT_EQ(Child<QLabel>(&dlg, "Label1")->text(), u"試験者名を選択してください"_s);
    EXPECT_TRUE(dlg.BitBtn1->isDefault());
    // The items are read after the popup has been opened and closed, as a user would see them.
    dlg.ComboBox1->showPopup();
    dlg.ComboBox1->hidePopup();
    EXPECT_EQ(Items(dlg.ComboBox1), (QStringList{u"阿部"_s, u"渡辺"_s}));
    dlg.ComboBox1->SetText(u"阿部"_s);
    SaveShot(&dlg, "aggprint/tester-choice");

    // "氏名登録": the name typed in the editor becomes the tester.
    {
        // One scripted step for the person editor that opens from 氏名登録: it types a reading and a
        // name, then registers.
        DialogScript script({[](QDialog* editor) {
            EXPECT_EQ(editor->windowTitle(), u"氏名の登録"_s);
            Child<QLineEdit>(editor, "Edit1")->setText(u"いとう"_s);
            Child<QLineEdit>(editor, "Edit2")->setText(u"伊藤"_s);
            Child<QPushButton>(editor, "Button1")->click();
        }});
        dlg.BitBtn2->click();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(dlg.ComboBox1->Text(), u"伊藤"_s);
    }
    dlg.ComboBox1->showPopup();
    dlg.ComboBox1->hidePopup();
    // The new person fits in by reading: いとう falls between あべ and わたなべ.
    EXPECT_EQ(Items(dlg.ComboBox1), (QStringList{u"阿部"_s, u"伊藤"_s, u"渡辺"_s}));

    // Leaving the editor without registering keeps the name.
    DialogScript cancel({[](QDialog* editor) { editor->reject(); }});
    dlg.BitBtn2->click();
    EXPECT_TRUE(cancel.Done());
    EXPECT_EQ(dlg.ComboBox1->Text(), u"伊藤"_s);

    dlg.BitBtn1->click();
    // OK closes the dialog with result 1.
    EXPECT_EQ(dlg.result(), 1);
}

// The new-aggregate window with the summary window of the start-up behind it.
class PrintNewAggregateTest : public PrintTestEnv {
protected:
    // The queued yes answers the question about creating the summary table while its window is
    // built. The reset that follows clears that exchange, so each test sees only its own messages.
    void SetUp() override
    {
        PrintTestEnv::SetUp();
        MessageScript::Queue(mrYes);  // create the summary table
        summaryWindow = std::make_unique<TFormKotuzaiSikenItiranhyo>();
        MessageScript::Reset();
        form = std::make_unique<TFormSinkotu>();
        form->show();
        Printer().OutputFileName = DataFile("sheet.pdf");
    }
    // Tears down in the reverse order of SetUp: the aggregate window goes before the summary
    // window behind it.
    void TearDown() override
    {
        form.reset();
        summaryWindow.reset();
        PrintTestEnv::TearDown();
    }
    // Fills the aggregate window with a full record. Grading row r gets 100.0 - 8.1*(r-1), written
    // with one decimal: row 1 is 100.0, row 2 is 91.9, and row 12 is 10.9, a value the print test
    // looks for. The seven property rows take the listed values in order.
    void Fill()
    {
        Child<TComboBox>(form.get(), "ComboBox1")->SetText(u"6号砕石"_s);
        Child<QLineEdit>(form.get(), "Edit1")->setText(u"６号砕石（八王子）"_s);
        Child<QLineEdit>(form.get(), "Edit2")->setText(u"八王子"_s);
        Child<QLineEdit>(form.get(), "Edit3")->setText(u"多摩砕石"_s);
        Child<TComboBox>(form.get(), "ComboBox2")->SetText("2004/03/15");
        auto* grading = Child<TvaSpread>(form.get(), "StringGrid1");
        for (int r = 1; r <= grading->MaxRows(); ++r)
            grading->SetCellText(1, r, QString::number(100.0 - 8.1 * (r - 1), 'f', 1));
        auto* props = Child<TvaSpread>(form.get(), "StringGrid2");
        const char* const values[7] = {"2.735", "2.701", "2.682", "0.71", "3.4", "18.5", "9.9"};
        for (int r = 1; r <= 7; ++r)
            props->SetCellText(1, r, values[r - 1]);
    }
    // Builds a script step for the tester-choice dialog. The cast relies on that dialog being the
    // one the step receives.
    static std::function<void(QDialog*)> ChooseTester(const QString& name)
    {
        return [name](QDialog* d) {
            auto* dlg = static_cast<TFormSelectSikensya*>(d);
            dlg->ComboBox1->SetText(name);
            dlg->BitBtn1->click();
        };
    }

    std::unique_ptr<TFormKotuzaiSikenItiranhyo> summaryWindow;
    std::unique_ptr<TFormSinkotu> form;
};

TEST_F(PrintNewAggregateTest, PrintsTheSheetWithTheChosenTester)
{
    Register("山田太郎", "やまだたろう");
    Fill();
    // Choose the tester, then answer the two print-settings dialogs that follow, with Button1 and
    // then Button3.
    DialogScript script({ChooseTester(u"山田太郎"_s), Press("Button1"), Press("Button3")});
    form->PrintButton->click();
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(script.shown, (QStringList{u"試験者選択"_s, u"印刷設定"_s, u"印刷設定"_s}));

    const QString pdf = DataFile("sheet.pdf");
    // 842 x 595 points is an A4 page in landscape.
    ASSERT_EQ(ReadPdfInfo(pdf).pages, 1);
    EXPECT_TRUE(ReadPdfInfo(pdf).pageSize.startsWith("842 x 595"));
    SavePdfPageShot(pdf, 1, "aggprint/new-aggregate-sheet.png");
    const QString text = PdfText(pdf);
    for (const char* t : {"アスファルト混合物の骨材試験一覧表", "６号砕石（八王子）", "八王子", "多摩砕石", "山田太郎",
                          "100.0", "10.9", "2.701", "2.735", "18.5", "粗骨材", "75μ", "53.0"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(text.contains("9.9"));        // flat and elongated particles are not printed
    EXPECT_FALSE(text.contains(u"作成月"_s));  // the summary has no date here

    // The summary kept what the print put in.
    const TKotuzaiSikenItiranhyo& s = *KotuzaiSikenItiranhyoObj;
    // The first two property rows come out swapped in the summary: the second row (2.701) is in
    // Seijo[0] and the first row (2.735) is in Seijo[1].
    EXPECT_EQ(s.Simei.Furigana, u"やまだたろう"_s);
    EXPECT_EQ(s.Seijo[0], "2.701");
    EXPECT_EQ(s.Seijo[1], "2.735");
    EXPECT_EQ(s.Furui[0], "-");
    EXPECT_EQ(s.Furui[3], "100.0");
}

TEST_F(PrintNewAggregateTest, PreviewsAsOftenAsAskedWithoutATester)
{
    Fill();
    Child<QRadioButton>(form.get(), "RadioButton2")->click();  // fine
    int previews = 0;
    auto preview = [&](QDialog* d) {
        auto* p = static_cast<TFormPreview*>(d);
        ++previews;
        const PrinterMetrics m = Printer().Metrics();
        EXPECT_GT(m.HorzRes, m.VertRes);  // the sheet is laid out landscape
        EXPECT_EQ(p->PrevX1->PageCount(), 1);
        EXPECT_EQ(p->PrevX1->Title, u"骨材試験一覧表"_s);
        EXPECT_EQ(p->windowTitle(), u"印刷プレビュー - 骨材試験一覧表"_s);
        EXPECT_EQ(p->PrevX1->ZoomScale(), 60);
        EXPECT_EQ(p->FontName, u"ＭＳ ゴシック"_s);
        p->BitBtn1->click();
    };
    // The tester choice is rejected. Button6 then opens a preview twice before Button3 ends the
    // run, so no tester name is stored and no file is written.
    DialogScript script(
        {[](QDialog* d) { d->reject(); }, Press("Button6"), preview, Press("Button6"), preview, Press("Button3")});
    form->PrintButton->click();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(previews, 2);
    EXPECT_FALSE(QFile::exists(DataFile("sheet.pdf")));
    EXPECT_EQ(KotuzaiSikenItiranhyoObj->Simei.Name, "");
    // Choosing RadioButton2 leaves the summary's Syurui at 1.
    EXPECT_EQ(KotuzaiSikenItiranhyoObj->Syurui, 1);
}

// A date that is not one ends the print with its message; a missing one is
// told as missing, with the field it goes into. Either is told before the
// tester is asked for, who would otherwise be chosen for nothing.
TEST_F(PrintNewAggregateTest, ABadDateEndsThePrintBeforeTheTesterIsAskedFor)
{
    // An impossible date and both an empty and a blank date. The blank one counts as missing, like
    // the empty one.
    const struct {
        const char* date;
        const char* message;
    } cases[] = {
        {"2004/13/45",
         "試験日「2004/13/45」は日付として読めません。\r「試験日」の欄に年/月/日の形で入力してください（例 "
         "2024/05/20）。"},
        {"", "試験日が入力されていません。\r「試験日」の欄に試験日を入力してください（例 2024/05/20）。"},
        {"  ", "試験日が入力されていません。\r「試験日」の欄に試験日を入力してください（例 2024/05/20）。"},
    };
    for (const auto& c : cases) {
        Fill();
        Child<TComboBox>(form.get(), "ComboBox2")->SetText(QString::fromUtf8(c.date));
        MessageScript::Reset();
        {
            // An empty script: any dialog that opened would be recorded in `shown`, which must
            // stay empty.
            DialogScript script({});
            form->PrintButton->click();
            EXPECT_TRUE(script.shown.isEmpty()) << script.shown.join(u' ').toStdString();
        }
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{QString::fromUtf8(c.message)}) << c.date;
        EXPECT_FALSE(QFile::exists(DataFile("sheet.pdf")));
        // Only the empty-date case saves a picture of its message, and only if a message was
        // shown.
        if (!MessageScript::Shown().isEmpty() && QString::fromUtf8(c.date).isEmpty())
            SaveMessageShot(MessageScript::Shown()[0], u"PrintNewAggregate-no-test-date"_s);
    }
}

TEST_F(PrintNewAggregateTest, NoPrinterEndsThePrintWithTheMessage)
{
    Fill();
    // With no printers at all, the tester and both print-settings dialogs still come. After them
    // exactly one message ends the print and no PDF is written.
    UseFakePrinters({});
    DialogScript script({ChooseTester(u"山田"_s), Press("Button1"), Press("Button3")});
    form->PrintButton->click();
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_FALSE(QFile::exists(DataFile("sheet.pdf")));
}
