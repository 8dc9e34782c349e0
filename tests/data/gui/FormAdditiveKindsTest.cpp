/*
 * Tests the registration windows of three additive kinds through one fixture template, with one
 * instantiation per form type. A test shows the form, fills the name, three text boxes, date and
 * grid columns, then saves. BitBtn1, where the form has it, saves and leaves the window open;
 * Button1 saves and accepts. Results are checked either as bytes in the data file, through
 * MaterialFixture, or by reloading through the kind's global working instance. Each file holds a
 * header followed by one record per date, so offsets are header size plus record size times record
 * number. Deleting a date sets a flag in its record, and deleting the material removes the file
 * after a question.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "data/Kaisituzai.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/MaterialFormFixture.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace {

// The registration windows of the kinds added to the binder.
template <class Form>
class KindFormTest : public MaterialFormFixture {
protected:
    // The form is built only after the base SetUp has run.
    void SetUp() override
    {
        MaterialFormFixture::SetUp();
        form = std::make_unique<Form>();
    }

    // The texts of a grid column, rows 1 to the last.
    QStringList Column(int col)
    {
        QStringList texts;
        for (int row = 1; row <= Grid()->MaxRows(); ++row)
            texts << Cell(col, row);
        return texts;
    }
    // texts[0] goes to row 1, and so on; rows past the list keep whatever they held.
    void SetColumn(int col, const QStringList& texts)
    {
        for (int row = 1; row <= texts.size(); ++row)
            Grid()->SetCellText(col, row, texts[row - 1]);
    }
    // The three text boxes always get the same texts; only the name and date vary between calls.
    void Names(const QString& name, const QString& date)
    {
        NameBox()->SetText(name);
        Child<QLineEdit>("Edit1")->setText(u"印刷用の名前"_s);
        Child<QLineEdit>("Edit2")->setText(u"千葉"_s);
        Child<QLineEdit>("Edit3")->setText(u"東亜道路"_s);
        DateBox()->SetText(date);
    }
};

using FormKaisituzaiTest = KindFormTest<TFormKaisituzai>;
using FormTenkazaiTest = KindFormTest<TFormTenkazai>;
using FormTenkaZairyoTest = KindFormTest<TFormTenkaZairyo>;

TEST_F(FormKaisituzaiTest, AllSevenPropertiesAreShownSavedAndPicked)
{
    form->show();
    EXPECT_EQ(form->windowTitle(), u"改質剤の登録"_s);
    // Seven property rows follow the header row.
    EXPECT_EQ(Grid()->MaxRows(), 7);
    EXPECT_EQ(Column(0), QStringList({u"全固形分"_s, u"ＢＦ粘度[ＢＭ型25℃]"_s, u"結合スチレン量（％）"_s,
                                      u"ｐＨ[２５℃]"_s, u"凝固形分（％）"_s, u"密度"_s, u"混合後比重"_s}));
    EXPECT_EQ(Cell(0, 0), u"項目"_s);
    EXPECT_EQ(Cell(1, 0), u"性状値"_s);
    EXPECT_EQ(Cell(2, 0), u"規格値"_s);
    // Row 7, the last, is shown.
    EXPECT_FALSE(Grid()->RowHidden(7));

    // A name of the 32 bytes the header holds, carried by file and header.
    const QString longName = QString(32, 'm');
    // The measured values differ per row, so a value read back at the wrong offset would show.
    const QStringList measured = {"50.1", "120", "25", "6.5", "48", "1.02", "1.03"};
    // The first standard has blanks on both sides; they are trimmed when the material is loaded
    // back below.
    const QStringList standard = {" 50_ ", "", "", "", "", "", "1.0_1.1"};
    Names(longName, "2004/04/05");
    SetColumn(1, measured);
    SetColumn(2, standard);
    Child<QPushButton>("Button1")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QByteArray file = MaterialFixture::ReadAll(DataFile(longName + ".Z02"));
    // One 251-byte header and one 131-byte record for the single date.
    ASSERT_EQ(file.size(), 251 + 131);
    // A text field is a length byte followed by its bytes. The name's length is in byte 0 and its
    // 32 bytes start at byte 1, none of them cut.
    EXPECT_EQ(file.mid(1, uchar(file[0])), QByteArray(32, 'm'));
    // The seventh standard value, index 6, is in the header at 132 + 17 * 6, with its length byte
    // first.
    EXPECT_EQ(file.mid(132 + 17 * 6 + 1, uchar(file[132 + 17 * 6])), "1.0_1.1");
    // The seventh measured value is 12 + 17 * 6 into the record, which starts at byte 251.
    EXPECT_EQ(file.mid(251 + 12 + 17 * 6 + 1, uchar(file[251 + 12 + 17 * 6])), "1.03");

    // Reopened, the window is empty; picking the name shows every row,
    // the standard values trimmed.
    form->setResult(0);
    form->show();
    EXPECT_EQ(Column(1), QStringList(7, ""));
    ChooseFromList(NameBox(), longName);
    EXPECT_EQ(DateBox()->Text(), "2004/04/05");
    // The weekday label follows the loaded date.
    EXPECT_EQ(Child<QLabel>("Label7")->text(), u"月曜日"_s);
    EXPECT_EQ(Column(1), measured);
    EXPECT_EQ(Cell(2, 1), "50_");
    EXPECT_EQ(Cell(2, 7), "1.0_1.1");
    // SavedName is what a caller loads the material by.
    EXPECT_EQ(form->SavedName, longName);
    ASSERT_TRUE(Kaisituzai->Load(form->SavedName, form->SavedDate));
    EXPECT_EQ(Kaisituzai->Test.Value.Value[6].Str(), "1.03");

    // "新規" leaves nothing of this material for the next one.
    Child<QAction>("New1")->trigger();
    // Both value columns are emptied by 新規.
    EXPECT_EQ(Column(1), QStringList(7, ""));
    EXPECT_EQ(Column(2), QStringList(7, ""));
    Names("Other", "2004/06/01");
    Grid()->SetCellText(1, 1, "40");
    // BitBtn1 saves the second material without closing.
    Child<QPushButton>("BitBtn1")->click();
    ASSERT_TRUE(Kaisituzai->Load("Other", ""));
    // Apart from index 0, every measured and standard value of Other is empty: nothing from the
    // first material carried over.
    for (int i = 1; i < kKaisituzaiProperties; ++i) {
        EXPECT_TRUE(Kaisituzai->Test.Value.Value[i].IsEmpty()) << i;
        EXPECT_TRUE(Kaisituzai->Header.Standard.Value[i].IsEmpty()) << i;
    }
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

// An older file may carry a name longer than the header holds: the file the
// whole name, the header its first 32 bytes. Such a material is saved under
// its file's name again, a new date added and its header name cut as before;
// a new name typed into the box still stops at 32 bytes.
TEST_F(FormKaisituzaiTest, AMaterialWhoseFileHasALongerNameIsSavedUnderIt)
{
    const QString longName = u"ＳＢＳ系ポリマー改質材（高粘度タイプ）"_s;
    // Checked by size because the length counts characters while the file counts bytes.
    ASSERT_EQ(longName.size(), 19);  // 38 bytes
    {
        TKaisituzai old;
        old.Header.Name.Set(longName);
        // Set cuts the header name to 16 characters, the 32 bytes the header holds.
        ASSERT_EQ(old.Header.Name.Str(), longName.left(16));
        old.Test.Value.Value[0].Set("50.1");
        ASSERT_TRUE(TryStrToDate("2004/04/05", old.Test.Date));
        // Written straight to a file named with the whole name, with one record under the header.
        MaterialFixture::Write(DataFile(longName + ".Z02"), old.HeaderBytes(), {old.RecordBytes()});
    }
    // The 251-byte header as written, to show that saving leaves it unchanged.
    const QByteArray header = MaterialFixture::ReadAll(DataFile(longName + ".Z02")).left(251);

    form->show();
    ChooseFromList(NameBox(), longName);
    EXPECT_EQ(Cell(1, 1), "50.1");
    DateBox()->SetText("2004/05/10");
    Grid()->SetCellText(1, 1, "49.8");
    // The new date is added as a second record in the same file.
    Child<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    QStringList dates;
    Kaisituzai->ListDates(longName, dates);
    EXPECT_EQ(dates, QStringList({"2004/04/05", "2004/05/10"}));
    const QByteArray file = MaterialFixture::ReadAll(DataFile(longName + ".Z02"));
    EXPECT_EQ(file.left(251), header) << "the header keeps the cut name";
    // Only one file exists; none appears under the cut name.
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList{longName + ".Z02"});
    // Saved, closing asks nothing.
    Child<QAction>("close1")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());

    // Typing a new name stops where the header ends.
    form->show();
    NameBox()->lineEdit()->clear();
    // Typed key by key, the 33rd character is refused.
    QTest::keyClicks(NameBox()->lineEdit(), QString(33, 'n'));
    EXPECT_EQ(NameBox()->Text(), QString(32, 'n'));
}

TEST_F(FormKaisituzaiTest, MenuDeletesADateAndTheMaterial)
{
    form->show();
    // Delete1 deletes the date in the date box, not the material.
    EXPECT_EQ(Child<QAction>("Delete1")->text(), u"日付データ削除"_s);
    for (const char* date : {"2004/01/01", "2004/02/01"}) {
        Names("Mod", date);
        Child<QPushButton>("BitBtn1")->click();
    }
    DateBox()->SetText("2004/01/01");
    Child<QAction>("Delete1")->trigger();
    // The first record, right after the 251-byte header, is flagged 1 rather than removed.
    EXPECT_EQ(MaterialFixture::FlagAt(MaterialFixture::ReadAll(DataFile("Mod.Z02")), 251), 1);

    // N1 deletes the whole material after asking; No keeps the file.
    MessageScript::Queue(mrNo);
    Child<QAction>("N1")->trigger();
    EXPECT_TRUE(QFile::exists(DataFile("Mod.Z02")));
    MessageScript::Queue(mrYes);
    Child<QAction>("N1")->trigger();
    EXPECT_FALSE(QFile::exists(DataFile("Mod.Z02")));
    // The same question is asked both times.
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList(2, u"材料名 Mod が失われます。本当に削除しますか？"_s));
}

TEST_F(FormTenkazaiTest, SavedThenLoadedByDateShowsFiveRows)
{
    form->show();
    EXPECT_EQ(form->windowTitle(), u"再生添加剤の登録"_s);
    EXPECT_EQ(Grid()->MaxRows(), 5);
    EXPECT_EQ(Column(0),
              QStringList({u"密度"_s, u"動粘度[６０℃]"_s, u"引火点"_s, u"薄膜加熱 変化率"_s, u"薄膜加熱 粘性比"_s}));
    EXPECT_EQ(Cell(0, 0), u"項目"_s);
    for (const char* date : {"2004/04/05", "2004/05/10"}) {
        Names(u"再生用添加剤A"_s, date);
        // Row 4 takes the last two characters of the date, so the two records differ there.
        SetColumn(1, {"0.95", "80", "230", QString(date).right(2), "1.5"});
        SetColumn(2, {"", "80_", "230_", "", "2.0_"});
        Child<QPushButton>("BitBtn1")->click();
    }
    // A 217-byte header and one 97-byte record per date.
    EXPECT_EQ(QFile(DataFile(u"再生用添加剤A.Z03"_s)).size(), 217 + 2 * 97);

    Child<QAction>("New1")->trigger();
    EXPECT_EQ(Column(1), QStringList(5, ""));
    // Setting the name loads nothing by itself; choosing a date from the list then loads that
    // date's record.
    NameBox()->SetText(u"再生用添加剤A"_s);
    ChooseFromList(DateBox(), "2004/04/05");
    EXPECT_EQ(Column(1), QStringList({"0.95", "80", "230", "05", "1.5"}));
    EXPECT_EQ(Column(2), QStringList({"", "80_", "230_", "", "2.0_"}));
    // Edit3 is filled from the header, not from the record.
    EXPECT_EQ(Child<QLineEdit>("Edit3")->text(), u"東亜道路"_s);

    Child<QPushButton>("Button1")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // SavedDate is the date on show, not the latest date in the file.
    EXPECT_EQ(form->SavedDate, "2004/04/05");
    ASSERT_TRUE(Tenkazai->Load(form->SavedName, form->SavedDate));
    EXPECT_EQ(Tenkazai->Test.Value.Value[3].Str(), "05");

    // Showing again empties the window and the working instance.
    form->show();
    EXPECT_EQ(NameBox()->Text(), "");
    EXPECT_EQ(Column(2), QStringList(5, ""));
    // The working instance's header name is cleared too.
    EXPECT_TRUE(Tenkazai->Header.Name.IsEmpty());
}

TEST_F(FormTenkaZairyoTest, KeepsWhatItShowedAndRegistersWithOneButton)
{
    EXPECT_EQ(form->windowTitle(), u"添加材料の登録"_s);
    // This form has no BitBtn1 and no status bar.
    EXPECT_EQ(form->findChild<QPushButton*>("BitBtn1"), nullptr);
    EXPECT_EQ(form->findChild<QStatusBar*>(), nullptr);
    EXPECT_EQ(Child<QPushButton>("Button1")->text(), u"登録"_s);
    EXPECT_EQ(Child<QAction>("Delete1")->text(), u"データ削除"_s);
    form->show();
    EXPECT_EQ(Cell(1, 0), u"性状値"_s);
    // One named row; the other four rows have blank labels.
    EXPECT_EQ(Column(0), QStringList({u"密度"_s, "", "", "", ""}));

    // A density alone, typed with blanks: stored as typed.
    Names(u"植物繊維"_s, "2004/04/05");
    // The blanks around the density are kept as typed; no trimming happens here.
    Grid()->SetCellText(1, 1, " 1.30 ");
    Child<QPushButton>("Button1")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Button1 saves and also closes the window.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->SavedName, u"植物繊維"_s);
    ASSERT_TRUE(TenkaZairyo->Load(form->SavedName, form->SavedDate));
    EXPECT_EQ(TenkaZairyo->Test.Value.Value[0].Str(), " 1.30 ");
    for (int i = 1; i < kTenkaZairyoValues; ++i)
        EXPECT_TRUE(TenkaZairyo->Test.Value.Value[i].IsEmpty()) << i;

    // Opened again, it shows the material and date it was closed with.
    form->setResult(0);
    // Unlike the other two kinds, showing again keeps the last material instead of emptying the
    // window.
    form->show();
    EXPECT_EQ(NameBox()->Text(), u"植物繊維"_s);
    EXPECT_EQ(DateBox()->Text(), "2004/04/05");
    EXPECT_EQ(Child<QLabel>("Label3")->text(), u"月曜日"_s);
    EXPECT_EQ(Column(1), QStringList({" 1.30 ", "", "", "", ""}));

    Child<QAction>("New1")->trigger();
    EXPECT_EQ(NameBox()->Text(), "");
    EXPECT_EQ(Column(1), QStringList(5, ""));
    // 新規 empties the values but keeps the row label.
    EXPECT_EQ(Cell(0, 1), u"密度"_s);

    // With an empty name a date from the list loads nothing, and "登録"
    // keeps the window open.
    DateBox()->SetItems({"2004/04/05"});
    ChooseFromList(DateBox(), "2004/04/05");
    EXPECT_EQ(Column(1), QStringList(5, ""));
    Child<QPushButton>("Button1")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"材料名を入力して下さい"_s});

    // The list of names and a pick.
    ChooseFromList(NameBox(), u"植物繊維"_s);
    EXPECT_EQ(Cell(1, 1), " 1.30 ");
}

TEST_F(FormTenkaZairyoTest, DataDeleteFlagsTheDate)
{
    // Showing again keeps the last material, so each round only changes the date and the value.
    for (const char* date : {"2004/01/01", "2004/02/01"}) {
        form->show();
        Names("Fiber", date);
        Grid()->SetCellText(1, 1, "1.1");
        Child<QPushButton>("Button1")->click();
    }
    // A 132-byte header plus two 97-byte records.
    EXPECT_EQ(QFile(DataFile("Fiber.Z08")).size(), 132 + 2 * 97);
    form->show();
    DateBox()->SetText("2004/02/01");
    Child<QAction>("Delete1")->trigger();
    // The second record, at 132 + 97, is flagged.
    EXPECT_EQ(MaterialFixture::FlagAt(MaterialFixture::ReadAll(DataFile("Fiber.Z08")), 132 + 97), 1);

    // A date that is no date: a message naming the field, nothing written.
    const QByteArray before = MaterialFixture::ReadAll(DataFile("Fiber.Z08"));
    // A day past the month's end is refused with a message naming the field.
    DateBox()->SetText("2004/02/30");
    Child<QAction>("Delete1")->trigger();
    EXPECT_EQ(
        MessageScript::ShownTexts(),
        QStringList{
            u"試験日「2004/02/30」は日付として読めません。\r「試験日」の欄に年/月/日の形で入力してください（例 2024/05/20）。"_s});
    // The refused delete leaves the file byte for byte as it was.
    EXPECT_EQ(MaterialFixture::ReadAll(DataFile("Fiber.Z08")), before);
}

// Fills the window with sample values and saves a screenshot; nothing is checked.
TEST_F(FormKaisituzaiTest, Screenshot)
{
    form->show();
    Names(u"改質剤Ⅱ型"_s, "2004/04/05");
    SetColumn(1, {"50.1", "120", "25", "6.5", "48", "1.02", "1.03"});
    SetColumn(2, {"50_", "", "", "", "", "", "1.0_1.1"});
    SaveShot(form.get(), "FormKaisituzai");
}

// The same sample screenshot for 再生添加剤.
TEST_F(FormTenkazaiTest, Screenshot)
{
    form->show();
    Names(u"再生用添加剤A"_s, "2004/04/05");
    SetColumn(1, {"0.95", "80", "230", "3.5", "1.5"});
    SetColumn(2, {"", "80_", "230_", "", "2.0_"});
    SaveShot(form.get(), "FormTenkazai");
}

// The same sample screenshot for 添加材料, with a density alone.
TEST_F(FormTenkaZairyoTest, Screenshot)
{
    form->show();
    Names(u"植物繊維"_s, "2004/04/05");
    Grid()->SetCellText(1, 1, "1.30");
    SaveShot(form.get(), "FormTenkaZairyo");
}

}  // namespace
