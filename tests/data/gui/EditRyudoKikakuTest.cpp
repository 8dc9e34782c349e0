/*
 * Drives the sieve-standard registration window through its name combo box, its string grid and
 * its chart label, then checks what reaches RyudoKikaku.Dat and the TRyudoKikaku reader. Each test
 * builds a fresh form through Open, which can first name a standard to show. It types ranges into
 * grid column 1, one row per sieve from row 1 to 19, registers with BitBtn1 or deletes with the
 * Delete1 action, then reloads by name to compare. MessageScript records the messages and answers
 * the questions, so a test queues its answer before the action that asks. The default file is 4272
 * bytes, 12 times the 356 bytes that a thirteenth standard adds.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/gui/frmEditRyudoKikaku.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/StringGrid.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ChartPixels.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

using uRyudoKikaku::TRyudoKikaku;

namespace {

class EditRyudoKikakuTest : public TestEnv {
protected:
    // Builds a new form on each call, so a test that reopens must reset the old form first. A
    // non-null name is put in the box before show, so the window comes up on that standard rather
    // than on the basic one.
    void Open(const QString& preset = {})
    {
        form = std::make_unique<TfrmEditRyudoKikaku>();
        box = form->findChild<TComboBox*>("ComboBox1");
        grid = form->findChild<TStringGrid*>("StringGrid1");
        image = form->findChild<QLabel*>("Image1");
        ASSERT_TRUE(box && grid && image);
        if (!preset.isNull())
            form->SetNameBoxText(preset);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Clicks the register button as a user would, so the form's own checks and overwrite question
    // run before anything is written.
    void Register() { form->findChild<QPushButton*>("BitBtn1")->click(); }
    // Deletes the standard named in the box; it asks first only while NeedDeleteConfirm is TRUE.
    void Delete() { form->findChild<QAction*>("Delete1")->trigger(); }
    // Row 0 holds the headers, so grid row r maps to the reader's Range(r - 1): row 11 is
    // Range(10).
    QStringList Ranges() const
    {
        QStringList out;
        for (int r = 1; r <= 19; ++r)
            out << grid->Cells(1, r);
        return out;
    }
    // Reads the names back from the file through the reader, apart from the combo box, so a test
    // sees what was actually written.
    QStringList Names() const
    {
        QStringList names;
        TRyudoKikaku::ListNames(names);
        return names;
    }
    // Counts band pixels in the chart label; 0 means no band is drawn.
    int BandPixels() const { return ::BandPixels(image); }

    std::unique_ptr<TfrmEditRyudoKikaku> form;
    TComboBox* box = nullptr;
    TStringGrid* grid = nullptr;
    QLabel* image = nullptr;
};

TEST_F(EditRyudoKikakuTest, OpensOnTheBasicStandardAndCreatesTheFile)
{
    Open();
    EXPECT_EQ(form->windowTitle(), u"粒度規格の登録"_s);
    // Opening with no data file writes the default one.
    EXPECT_EQ(QFile(DataFile("RyudoKikaku.Dat")).size(), 4272);
    // With no name given, the box falls back to the basic standard.
    EXPECT_EQ(box->currentText(), u"[0]標準"_s);
    EXPECT_EQ(grid->Cells(0, 0), u"フルイ目"_s);
    EXPECT_EQ(grid->Cells(1, 0), u"規格値"_s);
    QStringList labels;
    for (int r = 1; r <= 19; ++r)
        labels << grid->Cells(0, r);
    EXPECT_EQ(labels,
              QStringList({"106.0", "75.0", "63.0", "53.0", "37.5", "31.5", "26.5", "19.0", "13.2", "9.5", "4.75",
                           "2.36", "1.18", u"600μ"_s, u"425μ"_s, u"300μ"_s, u"150μ"_s, u"75μ"_s, u"受皿"_s}));
    EXPECT_EQ(Ranges(),
              QStringList({"", "", "", "-", "-", "-", "-", "-", "-", "", "-", "-", "", "-", "", "-", "-", "-", ""}));
    // No standard band for "-" alone.
    EXPECT_EQ(BandPixels(), 0);
    // Opening also points the global RyudoKikakuObj at the standard on show.
    ASSERT_NE(RyudoKikakuObj, nullptr);
    EXPECT_EQ(RyudoKikakuObj->Name(), u"[0]標準"_s);
    SaveShot(form.get(), "frmEditRyudoKikaku-basic");
}

TEST_F(EditRyudoKikakuTest, RegisteredStandardComesBackAndCanBeEdited)
{
    Open();
    box->SetText(u"社内規格(13)"_s);
    // Row 11 carries blanks on both sides to show trimming on storing; row 8 holds a single value
    // with no underscore.
    const QList<QPair<int, QString>> typed = {{8, "100"},    {9, "95_100"}, {11, " 55_70 "}, {12, "35_50"},
                                              {14, "18_30"}, {16, "10_21"}, {17, "6_16"},    {18, "4_8"}};
    for (const auto& [row, text] : typed)
        grid->SetCells(1, row, text);
    EXPECT_GT(BandPixels(), 1000);  // the chart follows the ranges as they are typed
    Register();
    // A new name registers without a question, accepts the dialog and is handed out by
    // GetKikakumei.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->GetKikakumei(), u"社内規格(13)"_s);
    // One slot more than the default file: 13 * 356 against 12 * 356 = 4272.
    EXPECT_EQ(QFile(DataFile("RyudoKikaku.Dat")).size(), 13 * 356);
    // The first window is destroyed before the second is built, so the reload below comes from the
    // file and not from the first form.
    form.reset();

    Open(u"社内規格(13)"_s);
    EXPECT_EQ(box->currentText(), u"社内規格(13)"_s);
    EXPECT_EQ(grid->Cells(1, 9), "95_100");
    EXPECT_EQ(grid->Cells(1, 11), "55_70");  // stored trimmed
    EXPECT_EQ(grid->Cells(1, 13), "");
    const int band = BandPixels();
    EXPECT_GT(band, 1000);

    // A wider range gives a wider band; registering again rewrites the slot.
    grid->SetCells(1, 11, "40_80");
    EXPECT_GT(BandPixels(), band);
    Register();
    // Registering a name that already exists rewrites its slot, so the size stays at thirteen
    // slots.
    EXPECT_EQ(QFile(DataFile("RyudoKikaku.Dat")).size(), 13 * 356);
    TRyudoKikaku k;
    ASSERT_TRUE(k.Load(u"社内規格(13)"_s));
    // The reader counts from 0: grid row 11 is Range(10), row 8 is Range(7).
    EXPECT_EQ(k.Range(10), "40_80");
    EXPECT_EQ(k.Range(7), "100");
}

// A range typed as the program shows one, or in full-width digits, would
// take the sieve's band away: it is refused at "登録" and stays in its cell
// for correcting. A range already stored is never checked.
TEST_F(EditRyudoKikakuTest, ARangeNoReaderTakesIsRefusedAndKeptForCorrecting)
{
    {
        TRyudoKikaku::InitFile();
        TRyudoKikaku k;
        ASSERT_TRUE(k.Load(u"[2]密粒度アスコン(13)"_s));
        // A full-width percent sign is stored in row 8 through the reader, not through the form.
        // The final load shows it survives registration.
        k.SetRange(7, u"100％"_s);
        k.Save();
    }
    Open(u"[2]密粒度アスコン(13)"_s);
    // A new name, so the final Register creates a standard instead of asking to overwrite one.
    box->SetText(u"社内規格(13)"_s);
    // Each message opens with the sieve label of its row, as the basic test lists them: row 9 is
    // 13.2, row 11 is 4.75 and row 12 is 2.36.
    const struct {
        int row;
        const char* typed;
        const char* says;
    } refused[] = {
        {9, "95～100", "13.2 の規格値\n「95～100」は規格値として読めません。"},
        {11, "５５_70", "4.75 の規格値\n「５５_70」は全角の文字を含んでいます。"},
        {12, "35-50", "2.36 の規格値\n「35-50」は規格値として読めません。"},
    };
    // All three bad cells are typed before the first Register. Each Register then reports just the
    // first row still bad, so the loop corrects one row per pass, in row order.
    for (const auto& r : refused)
        grid->SetCells(1, r.row, QString::fromUtf8(r.typed));
    for (const auto& r : refused) {
        MessageScript::Reset();
        Register();
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(QString::fromUtf8(r.says)))
            << MessageScript::ShownTexts()[0].toStdString();
        EXPECT_NE(form->result(), QDialog::Accepted);
        // A refusal writes nothing: the new name never appears in the file.
        EXPECT_FALSE(Names().contains(u"社内規格(13)"_s));
        EXPECT_EQ(grid->Cells(1, r.row), QString::fromUtf8(r.typed));
        // The cursor is put on the refused cell so it can be corrected in place.
        EXPECT_EQ(grid->currentRow(), r.row);
        EXPECT_EQ(grid->currentColumn(), 1);
        if (r.row == 9)
            SaveShot(form.get(), "frmEditRyudoKikaku-refused");
        grid->SetCells(1, r.row, "50_70");
    }
    MessageScript::Reset();
    // With the three rows corrected, Register passes with no message, although row 8 still holds
    // the stored 100％.
    Register();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    TRyudoKikaku k;
    ASSERT_TRUE(k.Load(u"社内規格(13)"_s));
    // Grid row 9 is Range(8).
    EXPECT_EQ(k.Range(8), "50_70");
    EXPECT_EQ(k.Range(7), u"100％"_s);
}

TEST_F(EditRyudoKikakuTest, ChoosingFromTheSortedList)
{
    Open();
    // Opening the popup fills the list; count and itemText below depend on it.
    box->showPopup();
    box->hidePopup();
    // Twelve standards in name order, from [0]標準 to [9]開粒度アスコン(13).
    ASSERT_EQ(box->count(), 12);
    EXPECT_EQ(box->itemText(0), u"[0]標準"_s);
    EXPECT_EQ(box->itemText(11), u"[9]開粒度アスコン(13)"_s);
    const int i = box->findText(u"[3]細粒度アスコン(13)"_s);
    ASSERT_GE(i, 0);
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. Emitting
    // it is what makes the form load the chosen standard.
    emit box->activated(i);
    EXPECT_EQ(box->currentText(), u"[3]細粒度アスコン(13)"_s);
    EXPECT_EQ(grid->Cells(1, 11), "65_80");
    EXPECT_EQ(grid->Cells(1, 18), "4_10");
    EXPECT_GT(BandPixels(), 1000);
    SaveShot(form.get(), "frmEditRyudoKikaku-13");
}

TEST_F(EditRyudoKikakuTest, DeleteTakesTheNameInTheWindowAfterAsking)
{
    // With this setting TRUE, Delete asks before it deletes.
    WriteRegString("NeedDeleteConfirm", "TRUE");
    Open(u"[1]粗粒度アスコン(20)"_s);
    box->SetText(u"[2]密粒度アスコン(20)"_s);  // typed over the loaded standard

    MessageScript::Queue(mrNo);
    // Delete goes by the name in the box, so the question concerns the typed [2] standard and not
    // the loaded [1].
    Delete();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({u"本当に削除しますか？"_s}));
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo) << "Enter keeps the standard";
    // No was answered, so the standard is still in the file.
    EXPECT_TRUE(Names().contains(u"[2]密粒度アスコン(20)"_s));

    MessageScript::Queue(mrYes);
    Delete();
    EXPECT_FALSE(Names().contains(u"[2]密粒度アスコン(20)"_s));
    EXPECT_TRUE(Names().contains(u"[1]粗粒度アスコン(20)"_s));
    // Deleting frees a slot without shrinking the file.
    EXPECT_EQ(QFile(DataFile("RyudoKikaku.Dat")).size(), 4272);
    // The window stays open after a delete, ready for the next one.
    EXPECT_TRUE(form->isVisible());

    // Without the setting nothing is asked.
    WriteRegString("NeedDeleteConfirm", "");
    MessageScript::Reset();
    box->SetText(u"[3]細粒度アスコン(13)"_s);
    Delete();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_FALSE(Names().contains(u"[3]細粒度アスコン(13)"_s));

    // The next new standard takes the first freed slot.
    box->SetText("N");
    Register();
    EXPECT_EQ(Names().indexOf("N"), 2);
}

TEST_F(EditRyudoKikakuTest, NamelessStandardIsRefused)
{
    Open();
    // A name of blanks alone counts as no name.
    box->SetText("   ");
    Register();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({u"粒度規格名を入力してください。"_s}));
    EXPECT_NE(form->result(), QDialog::Accepted);
    // The refusal writes nothing; the file keeps its default size.
    EXPECT_EQ(QFile(DataFile("RyudoKikaku.Dat")).size(), 4272);
}

TEST_F(EditRyudoKikakuTest, DamagedFileIsReportedAndLeftAlone)
{
    TRyudoKikaku::InitFile();
    {
        // Two bytes are appended, so the size is 4274 and no longer matches the default 4272.
        QFile f(DataFile("RyudoKikaku.Dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("xx");
    }
    Open();
    // The damage is reported while the window opens.
    ASSERT_FALSE(MessageScript::ShownTexts().isEmpty());
    EXPECT_TRUE(MessageScript::ShownTexts()[0].contains(u"壊れています"_s));
    box->SetText("Z");
    Register();
    // Register leaves the damaged file as it was, still 4274 bytes, and the window stays open.
    EXPECT_EQ(QFile(DataFile("RyudoKikaku.Dat")).size(), 4274);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(EditRyudoKikakuTest, EnteringTheTableSwitchesTheInputMethodOff)
{
    Open();
    // The window must be active before the grid can take focus and open an editor.
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    grid->setFocus();
    grid->setCurrentCell(3, 1);
    // Opens the cell editor on row 3 of column 1, the ranges column.
    grid->edit(grid->model()->index(3, 1));
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The editor's input method is off as soon as it opens.
    EXPECT_FALSE(editor->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(EditRyudoKikakuTest, TypingAnExistingNameKeepsTheTypedRanges)
{
    Open();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Row 8 is typed before the name. This shows that a name typed afterwards does not load that
    // standard's ranges over the typed one.
    grid->SetCells(1, 8, "77_88");
    box->setFocus();
    box->lineEdit()->selectAll();
    box->showPopup();  // the list is filled
    box->hidePopup();
    // The text goes straight into the line edit as typing would, not through SetText.
    box->lineEdit()->setText(u"[1]粗粒度アスコン(20)"_s);
    // The name belongs to another standard, so Register asks to overwrite it; Yes is queued for
    // that question.
    MessageScript::Queue(mrYes);
    QTest::mouseClick(form->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    TRyudoKikaku k;
    ASSERT_TRUE(k.Load(u"[1]粗粒度アスコン(20)"_s));
    EXPECT_EQ(k.Range(7), "77_88");
}

// The ranges on show would replace another standard's under a name typed
// over it: "登録" asks first, and "いいえ" writes nothing. The standard on
// show and a new name are registered without a question.
TEST_F(EditRyudoKikakuTest, ANameTypedOverAnotherStandardAsksBeforeReplacingIt)
{
    Open();
    const QString other = u"[1]粗粒度アスコン(20)"_s;
    // The other standard as stored, kept to compare after the refused overwrite.
    TRyudoKikaku before;
    ASSERT_TRUE(before.Load(other));
    box->SetText(other);
    grid->SetCells(1, 8, "77_88");
    // Declines the overwrite question.
    MessageScript::Queue(mrNo);
    Register();
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{u"粒度規格 [1]粗粒度アスコン(20) は既にあります。上書きしますか？"_s});
    EXPECT_TRUE(form->isVisible());
    // Declining keeps the typed range in the grid for another try.
    EXPECT_EQ(grid->Cells(1, 8), "77_88");
    TRyudoKikaku k;
    ASSERT_TRUE(k.Load(other));
    // The file still holds the other standard's old range.
    EXPECT_EQ(k.Range(7), before.Range(7));

    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    Register();
    // Yes overwrites and accepts the dialog.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_TRUE(k.Load(other));
    EXPECT_EQ(k.Range(7), "77_88");

    // Now shown, it is registered again without a word; so is a new name.
    MessageScript::Reset();
    // Reopening on the overwritten standard makes it the one on show, so registering it again asks
    // nothing.
    form.reset();
    Open(other);
    grid->SetCells(1, 8, "70_90");
    Register();
    // The new name takes its ranges from the grid on show, 70_90 in row 8.
    box->SetText(u"社内規格(20)"_s);
    Register();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    ASSERT_TRUE(k.Load(u"社内規格(20)"_s));
    EXPECT_EQ(k.Range(7), "70_90");
}

}  // namespace
