/*
 * Drives the 再生骨材 registration form and checks the record file it writes, the grading rows that a
 * standard sets up, and reloading by name and date. The form is built on top of
 * AggregateFormFixture, which supplies the name, date and standard boxes and the two grids. The
 * file holds an H-byte block with the material's fields, such as the name at 0, the origin at 33,
 * the standard at 132 and the class at 336, followed by R bytes for each stored test. Fields are
 * read by byte offset with RecordText::At, and grading values sit 9 bytes apart, one slot for each
 * sieve.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "data/gui/FormSaikotu.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/RecordText.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/AggregateFormFixture.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace MF = MaterialFixture;
using RecordText::At;

namespace {

// As the asserts show, one stored test makes a file of H + R bytes and a second date makes H + 2R.
constexpr int H = 340;
constexpr int R = 219;

// Sieves of the built-in standard "[2]密粒度アスコン(13)".
const QList<int> kDense13Sieves = {8, 9, 11, 12, 14, 16, 17, 18};

// Adds only the form under test and a helper that fills one test.
class FormSaikotuTest : public AggregateFormFixture {
protected:
    void SetUp() override
    {
        AggregateFormFixture::SetUp();
        form = std::make_unique<TFormSaikotu>();
    }

    // Types a test: % passing "<tag><row>" and the four properties.
    void Fill(const QString& name, const QString& date, const QString& tag)
    {
        NameBox()->SetText(name);
        // The blanks around the text are trimmed on save, as the check at offset 33 expects.
        Child<QLineEdit>("Edit1")->setText(u" 再生骨材 20-0 "_s);
        Child<QLineEdit>("Edit2")->setText(u"市原"_s);
        Child<QLineEdit>("Edit3")->setText(u"再生センター"_s);
        DateBox()->SetText(date);
        // Only the rows that the current standard shows are filled, each with the tag and its row
        // number.
        for (int r = 1; r <= Grading()->MaxRows(); ++r)
            Grading()->SetCellText(1, r, tag + QString::number(r));
        const QStringList values = {"5.2", "25", "2.45", "3.1"};
        // Each property gets the tag as a prefix, e.g. tag "a" gives "a5.2" in row 1.
        for (int r = 1; r <= 4; ++r)
            Properties()->SetCellText(1, r, tag + values[r - 1]);
    }
};

TEST_F(FormSaikotuTest, RegisterReopenPickDelete)
{
    form->show();
    EXPECT_EQ(form->windowTitle(), u"再生骨材の登録"_s);
    EXPECT_EQ(StandardBox()->Text(), u"[0]標準"_s);
    // The default standard [0]標準 gives one grading row for each sieve in kStandardSieves.
    ASSERT_EQ(Grading()->MaxRows(), kStandardSieves.size());
    EXPECT_EQ(Grading()->GetCellText(0, 1), " 53");
    EXPECT_EQ(Grading()->GetCellText(0, 12), "    75μ");
    EXPECT_EQ(Grading()->GetCellText(2, 1), "-");
    EXPECT_EQ(Properties()->GetCellText(0, 1), u"旧アス含有量"_s);
    // The heading of the title column is shown in the grid's corner.
    QLabel* corner = Grading()->findChild<QLabel*>("CornerText");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->text(), u"項目"_s);
    // Column 2 of the properties holds their standards, which the form fills on its own.
    EXPECT_EQ(Column(Properties(), 2), (QStringList{"3.8_", "20.0_", "-", "_5.0"}));

    Fill(u"再生As20"_s, "2005/06/01", "a");
    // The second class is stored as the 4-byte value 1 at offset 336.
    Child<QRadioButton>("RadioButton2")->click();
    Properties()->SetCellText(2, 1, "4.0_");
    // BitBtn2 saves and leaves the window open.
    Child<QPushButton>("BitBtn2")->click();
    QByteArray file = MF::ReadAll(DataFile(u"再生As20.Z07"_s));
    ASSERT_EQ(file.size(), H + R);
    EXPECT_EQ(At(file, 33), u"再生骨材 20-0"_s);
    EXPECT_EQ(At(file, 132), u"[0]標準"_s);
    EXPECT_EQ(file.mid(336, 4), QByteArray("\x01\0\0\0", 4));
    for (int sieve = 1; sieve <= kSieveCount; ++sieve) {
        // The row is the sieve's 1-based place in the standard's list, or 0 when the sieve is not
        // shown. A sieve in row 12 is stored as "a12" at H + 12 + 9 × (sieve − 1), and a sieve
        // that is not shown stays empty.
        const qsizetype row = kStandardSieves.indexOf(sieve) + 1;
        EXPECT_EQ(At(file, H + 12 + 9 * (sieve - 1)), row > 0 ? "a" + QString::number(row) : "") << sieve;
        EXPECT_EQ(At(file, 165 + 9 * (sieve - 1)), "") << sieve;  // never filled
    }
    // The four properties sit 9 bytes apart, at H + 183, 192, 201 and 210.
    EXPECT_EQ(At(file, H + 183), "a5.2");
    EXPECT_EQ(At(file, H + 210), "a3.1");
    // The standard edited in the grid, 4.0_, replaces the default 3.8_ in SaiSeikotuzai.
    EXPECT_EQ(SaiSeikotuzai->PropertyStandard[0].Str(), "4.0_");

    Fill(u"再生As20"_s, "2005/07/01", "b");
    // Button1 saves the second test and answers Accepted, setting SavedName and SavedDate from it.
    Child<QPushButton>("Button1")->click();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->SavedName, u"再生As20"_s);
    EXPECT_EQ(form->SavedDate, "2005/07/01");

    // Reopened, the window starts afresh; the name brings the latest test.
    form->setResult(0);
    form->show();
    EXPECT_EQ(NameBox()->Text(), "");
    EXPECT_TRUE(Child<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(Column(Properties(), 1), QStringList(4, ""));
    // Picking the name loads the test with the latest date, 2005/07/01, together with its class.
    ChooseFromList(NameBox(), u"再生As20"_s);
    EXPECT_EQ(DateBox()->Text(), "2005/07/01");
    EXPECT_TRUE(Child<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_EQ(Child<QLineEdit>("Edit3")->text(), u"再生センター"_s);
    EXPECT_EQ(Grading()->GetCellText(1, 12), "b12");
    // Picking a date loads that test, and Label7 shows the weekday of 2005/06/01.
    ChooseFromList(DateBox(), "2005/06/01");
    EXPECT_EQ(Grading()->GetCellText(1, 1), "a1");
    EXPECT_EQ(Column(Properties(), 1), (QStringList{"a5.2", "a25", "a2.45", "a3.1"}));
    EXPECT_EQ(Child<QLabel>("Label7")->text(), u"水曜日"_s);

    // "新規" brings the standards of the properties back.
    Properties()->SetCellText(2, 4, "_9.9");
    Child<QAction>("New1")->trigger();
    EXPECT_EQ(NameBox()->Text(), "");
    EXPECT_EQ(Column(Properties(), 2), (QStringList{"3.8_", "20.0_", "-", "_5.0"}));
    EXPECT_EQ(Column(Grading(), 1), QStringList(12, ""));

    // Dates and the material are deleted from the menu.
    NameBox()->SetText(u"再生As20"_s);
    DateBox()->SetText("2005/06/01");
    // The deleted test's record stays in the file, which is still H + 2R bytes, and its flag at
    // offset H reads 1.
    Child<QAction>("Delete1")->trigger();
    file = MF::ReadAll(DataFile(u"再生As20.Z07"_s));
    ASSERT_EQ(file.size(), H + 2 * R);
    EXPECT_EQ(MF::FlagAt(file, H), 1);
    MessageScript::Queue(mrYes);
    // N1 asks before removing the whole material, and Yes removes its file.
    Child<QAction>("N1")->trigger();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"材料名 再生As20 が失われます。本当に削除しますか？"_s});
    EXPECT_FALSE(QFile::exists(DataFile(u"再生As20.Z07"_s)));
}

TEST_F(FormSaikotuTest, TheStandardDecidesTheGradingRows)
{
    form->show();
    Fill("RA13", "2005/06/01", "p");
    // A standard chosen from the list starts the grading afresh.
    ChooseFromList(StandardBox(), u"[2]密粒度アスコン(13)"_s);
    ASSERT_EQ(Grading()->MaxRows(), kDense13Sieves.size());
    EXPECT_EQ(Grading()->GetCellText(0, 1), " 19");
    // Column 2 of the grading shows the standard's range for each sieve.
    EXPECT_EQ(Grading()->GetCellText(2, 1), "100");
    EXPECT_EQ(Grading()->GetCellText(2, 8), "4_8");
    EXPECT_EQ(Column(Grading(), 1), QStringList(8, ""));
    for (int r = 1; r <= 8; ++r)
        Grading()->SetCellText(1, r, "q" + QString::number(r));
    Child<QPushButton>("BitBtn2")->click();

    const QByteArray file = MF::ReadAll(DataFile("RA13.Z07"));
    ASSERT_EQ(file.size(), H + R);
    EXPECT_EQ(At(file, 132), u"[2]密粒度アスコン(13)"_s);
    for (int sieve = 1; sieve <= kSieveCount; ++sieve) {
        const qsizetype row = kDense13Sieves.indexOf(sieve) + 1;
        EXPECT_EQ(At(file, H + 12 + 9 * (sieve - 1)), row > 0 ? "q" + QString::number(row) : "") << sieve;
    }

    // Picking the material brings its standard's rows back.
    Child<QAction>("New1")->trigger();
    ASSERT_EQ(Grading()->MaxRows(), kStandardSieves.size());
    // Loading RA13 brings back its standard and therefore its eight rows.
    ChooseFromList(NameBox(), "RA13");
    EXPECT_EQ(StandardBox()->Text(), u"[2]密粒度アスコン(13)"_s);
    EXPECT_EQ(Column(Grading(), 1), (QStringList{"q1", "q2", "q3", "q4", "q5", "q6", "q7", "q8"}));
}

TEST_F(FormSaikotuTest, NamesOfBothClassesAndBlanksInNames)
{
    form->show();
    Fill("Coarse", "2005/06/01", "c");
    Child<QPushButton>("BitBtn2")->click();
    Fill("Fine ", "2005/06/01", "f");
    Child<QRadioButton>("RadioButton2")->click();
    Child<QPushButton>("BitBtn2")->click();
    // The trailing blank stays in the file name and in the stored name.
    const QByteArray file = MF::ReadAll(DataFile("Fine .Z07"));
    ASSERT_EQ(file.size(), H + R);
    EXPECT_EQ(At(file, 0), "Fine ");

    // Both materials are listed whatever their class, with the blank in "Fine " kept.
    EXPECT_EQ(Names(), (QStringList{"Coarse", "Fine "}));
}

TEST_F(FormSaikotuTest, GradingStandardEditorSetsTheStandard)
{
    TfrmEditRyudoKikaku editor;
    // The form opens the editor through this global, which is cleared afterwards so nothing points
    // at the local editor once the test ends.
    frmEditRyudoKikaku = &editor;
    form->show();
    // The user picks a standard in the editor and registers it unchanged.
    QTimer::singleShot(0, &editor, [&] {
        ChooseFromList(editor.findChild<TComboBox*>("ComboBox1"), u"[3]細粒度アスコン(13)"_s);
        editor.findChild<QPushButton*>("BitBtn1")->click();
    });
    form->findChild<QAction*>("KikakuTouroku1")->trigger();
    frmEditRyudoKikaku = nullptr;
    EXPECT_EQ(StandardBox()->Text(), u"[3]細粒度アスコン(13)"_s);
    EXPECT_EQ(Grading()->MaxRows(), 8);
    EXPECT_EQ(Grading()->GetCellText(2, 8), "4_10");
}

TEST_F(FormSaikotuTest, Screenshot)
{
    form->show();
    Fill(u"再生As20-0"_s, "2005/06/01", "");
    for (int r = 1; r <= Grading()->MaxRows(); ++r)
        Grading()->SetCellText(1, r, QString::number(100 - r * 7.5, 'f', 1));
    Properties()->SetCellText(1, 1, "5.2");
    Properties()->SetCellText(1, 2, "25");
    Properties()->SetCellText(1, 3, "2.45");
    Properties()->SetCellText(1, 4, "3.1");
    SaveShot(form.get(), "FormSaikotu");
}

}  // namespace
