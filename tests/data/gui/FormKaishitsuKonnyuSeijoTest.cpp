/*
 * Drives the 改質混入性状 dialog through its widgets and checks the grid, the .KSei files it writes in
 * the data folder and the messages it shows. Each test gets a fresh form after the base
 * environment is set up, and the form is destroyed before that environment is torn down. The
 * helpers read one value column over rows 1 to 15, fill both value columns with tagged text, and
 * write a raw set file, so that loading can be checked apart from saving. Message boxes go through
 * MessageScript, which takes queued answers and records every text shown.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/KaishitsuSeijo.h"
#include "data/gui/FormKaishitsuKonnyuSeijo.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace {

class FormKaishitsuKonnyuSeijoTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        form = std::make_unique<TFormKaishitsuKonnyuSeijo>();
    }
    void TearDown() override
    {
        form.reset();
        TestEnv::TearDown();
    }

    // Row 0 holds the headings and column 0 the property titles; column 1 is 性状値 and column 2 is
    // 規格値.
    QString Cell(int col, int row) { return form->StringGrid1->GetCellText(col, row); }
    QStringList Column(int col)
    {
        QStringList texts;
        // Starts at row 1 to skip the heading row, so the list always has 15 entries.
        for (int row = 1; row <= 15; ++row)
            texts << Cell(col, row);
        return texts;
    }
    void FillGrid()
    {
        for (int row = 1; row <= 15; ++row) {
            // Each cell gets its column letter and row, e.g. row 3 gives "m3" and "s3", so a check
            // can tell which cell a saved or loaded value came from.
            form->StringGrid1->SetCellText(1, row, "m" + QString::number(row));
            form->StringGrid1->SetCellText(2, row, "s" + QString::number(row));
        }
    }
    void WriteSet(const QString& name, const QByteArray& text)
    {
        QFile f(DataFile(name + ".KSei"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written with CRLF line ends, like the files the form writes, so a set the form never
        // saved can be loaded.
        f.write(text);
    }

    std::unique_ptr<TFormKaishitsuKonnyuSeijo> form;
};

TEST_F(FormKaishitsuKonnyuSeijoTest, RegistersAndPicksASet)
{
    form->show();
    EXPECT_EQ(form->windowTitle(), u"改質混入性状"_s);
    EXPECT_EQ(Cell(1, 0), u"性状値"_s);
    EXPECT_EQ(Cell(2, 0), u"規格値"_s);
    EXPECT_EQ(Cell(0, 1), u"針入度[25℃](1/10㎜)"_s);
    EXPECT_EQ(Cell(0, 12), u"タフネス　(N･m)"_s);
    EXPECT_EQ(Cell(0, 13), u"テナシティ(N･m)"_s);
    EXPECT_EQ(Cell(0, 15), u"フラース脆化点"_s);

    form->ComboBox1->SetText(u"改質Ⅱ型"_s);
    FillGrid();
    // The padding is trimmed on save, as the file check below expects a bare "7.5".
    form->StringGrid1->SetCellText(1, 3, "  7.5 ");
    form->BitBtn1->click();
    const QByteArray file = MaterialFixture::ReadAll(DataFile(u"改質Ⅱ型.KSei"_s));
    // One value per CRLF line: the fifteen 性状値 first, then the fifteen 規格値, so a full set has 30
    // newlines.
    EXPECT_TRUE(file.startsWith("m1\r\nm2\r\n7.5\r\nm4\r\n"));
    EXPECT_TRUE(file.endsWith("s14\r\ns15\r\n"));
    EXPECT_EQ(file.count('\n'), 30);

    form->ComboBox1->SetText("Short");
    // Only 12 lines, shorter than the 30 the form writes.
    WriteSet("Short", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n");
    // Button1 saves the grid under the name in the box and answers Accepted.
    form->Button1->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(MaterialFixture::ReadAll(DataFile("Short.KSei")).count('\n'), 30);  // saved over

    // Reopened, the window is empty; a set of 12 lines fills 12 values.
    WriteSet("Short", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n");
    // Clears the earlier Accepted before the window is shown again.
    form->setResult(0);
    form->show();
    EXPECT_EQ(form->ComboBox1->Text(), "");
    EXPECT_EQ(Column(1), QStringList(15, ""));
    ChooseFromList(form->ComboBox1, "Short");
    EXPECT_EQ(Column(1), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "", "", ""}));
    EXPECT_EQ(Column(2), QStringList(15, ""));
    // Picking the full set replaces every cell the short set left, including the trimmed 7.5.
    ChooseFromList(form->ComboBox1, u"改質Ⅱ型"_s);
    EXPECT_EQ(Cell(1, 3), "7.5");
    EXPECT_EQ(Cell(2, 15), "s15");
    EXPECT_EQ(Cell(1, 13), "m13");

    // "新規" empties the name and the values and keeps the titles.
    form->New1->trigger();
    EXPECT_EQ(form->ComboBox1->Text(), "");
    EXPECT_EQ(Column(2), QStringList(15, ""));
    EXPECT_EQ(Cell(0, 8), u"引火点(℃)"_s);
    // None of the steps above shows a message.
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

TEST_F(FormKaishitsuKonnyuSeijoTest, EmptyNameSavesNothingButAnswersOk)
{
    form->show();
    FillGrid();
    // With no name, neither BitBtn1 nor Button1 writes a file or shows a message, yet Button1
    // still answers Accepted.
    form->BitBtn1->click();
    form->Button1->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(QDir(DataDir()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    // The name holds at most 16 bytes.
    form->show();
    form->ComboBox1->setFocus();
    QTest::keyClicks(form->ComboBox1->lineEdit(), QString(20, 'k'));
    EXPECT_EQ(form->ComboBox1->Text(), QString(16, 'k'));
}

TEST_F(FormKaishitsuKonnyuSeijoTest, ASetThatCannotBeSavedKeepsTheWindowOpen)
{
    // A folder at the set's file path makes opening that file for writing fail.
    QDir().mkpath(DataFile("Blocked.KSei"));
    form->show();
    form->ComboBox1->SetText("Blocked");
    FillGrid();
    form->Button1->click();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_TRUE(MessageScript::ShownTexts()[0].contains("Blocked.KSei"));
    EXPECT_EQ(Cell(1, 1), "m1");

    MessageScript::Reset();
    // A name leading out of the data folder gets the fixed bad-name message, and nothing is
    // written in the root.
    form->ComboBox1->SetText("../Blocked");
    form->Button1->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{TKaishitsuSeijo::BadNameMessage()});
    EXPECT_EQ(QDir(Root()).entryList(QDir::Files), QStringList());
}

TEST_F(FormKaishitsuKonnyuSeijoTest, DeleteEmptiesTheGridOnlyWhenTheSetIsGone)
{
    form->show();
    form->ComboBox1->SetText("Gone");
    FillGrid();
    form->BitBtn1->click();

    // Answering No keeps both the file and the grid.
    MessageScript::Queue(mrNo);
    form->N1->trigger();
    EXPECT_TRUE(QFile::exists(DataFile("Gone.KSei")));
    EXPECT_EQ(Cell(1, 1), "m1");

    MessageScript::Queue(mrYes);
    form->N1->trigger();
    EXPECT_FALSE(QFile::exists(DataFile("Gone.KSei")));
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList(2, u"本当に削除しますか？"_s));
    // The question's default answer is No.
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo) << "Enter keeps the file";
    EXPECT_EQ(Column(1), QStringList(15, ""));
    EXPECT_EQ(Column(2), QStringList(15, ""));
    // The value columns are emptied, but the name and the titles stay.
    EXPECT_EQ(form->ComboBox1->Text(), "Gone");
    EXPECT_EQ(Cell(0, 1), u"針入度[25℃](1/10㎜)"_s);

    // No file: no question, the grid stays.
    FillGrid();
    form->N1->trigger();
    EXPECT_EQ(MessageScript::ShownTexts().size(), 2);
    EXPECT_EQ(Cell(2, 15), "s15");

    // close1 hides the window and answers Rejected.
    form->close1->trigger();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormKaishitsuKonnyuSeijoTest, Screenshot)
{
    form->show();
    form->ComboBox1->SetText(u"改質Ⅱ型"_s);
    FillGrid();
    SaveShot(form.get(), "FormKaishitsuKonnyuSeijo");
}

}  // namespace
