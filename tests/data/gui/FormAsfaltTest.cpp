/*
 * Tests the asphalt registration window: saving by date into a .Z01 file, picking a name and date
 * back, checking the density input, the HF type that changes row titles and is stored with the
 * supplier, deleting from the menu, and reporting a file cut short. The fixture builds the form
 * and points the global FormAsfalt at it for the length of each test. Fill sets the same header
 * texts and a few grid values. BitBtn1 saves and keeps the window open; Button1 saves, closes with
 * Accepted and leaves SavedName and SavedDate for the caller, which loads through Asfalt. The file
 * is a 387-byte header followed by a 522-byte record per date.
 */
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/gui/FormAsfalt.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/MaterialFormFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;

namespace {

class FormAsfaltTest : public MaterialFormFixture {
protected:
    void SetUp() override
    {
        MaterialFormFixture::SetUp();
        form = std::make_unique<TFormAsfalt>();
        // The form is also reached through the global FormAsfalt while the test runs.
        FormAsfalt = static_cast<TFormAsfalt*>(form.get());
    }
    void TearDown() override
    {
        // Cleared before the base teardown so the global does not outlive the form the fixture
        // owns.
        FormAsfalt = nullptr;
        MaterialFormFixture::TearDown();
    }

    // Grid row r holds NewAsphalt[r - 1]: the penetration in row 1 is index 0, and the -10 in row
    // 15 is index 14. Column 3 holds the standard, such as 60_80.
    void Fill(const QString& name, const QString& date, const QString& penetration)
    {
        NameBox()->SetText(name);
        Child<QLineEdit>("Edit1")->setText(u"ストアス 60/80"_s);
        Child<QLineEdit>("Edit2")->setText(u"千葉"_s);
        Child<QLineEdit>("Edit3")->setText(u"東亜石油"_s);
        DateBox()->SetText(date);
        Grid()->SetCellText(1, 1, penetration);
        Grid()->SetCellText(2, 1, "55");
        Grid()->SetCellText(3, 1, "60_80");
        Grid()->SetCellText(1, 15, "-10");
    }
};

TEST_F(FormAsfaltTest, PicksWhatItSavedForTheCaller)
{
    form->show();
    Fill(u"ストアス60-80"_s, "2004/04/05", "68");
    // BitBtn1 saves the first date and keeps the window; Button1 saves the second and closes.
    Child<QPushButton>("BitBtn1")->click();
    Fill(u"ストアス60-80"_s, "2004/05/10", "72");
    Child<QPushButton>("Button1")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    // Two records after the 387-byte header.
    EXPECT_EQ(QFile(DataFile(u"ストアス60-80.Z01"_s)).size(), 387 + 2 * 522);

    // Reopened, the window starts empty; the user picks the name, then the
    // earlier date, and closes with "保存して閉じる(&C)".
    form->setResult(0);
    form->show();
    EXPECT_EQ(NameBox()->Text(), "");
    EXPECT_EQ(Cell(1, 1), "");
    ChooseFromList(NameBox(), u"ストアス60-80"_s);
    // Picking a name shows its latest date.
    EXPECT_EQ(DateBox()->Text(), "2004/05/10");  // the latest test
    EXPECT_EQ(Cell(1, 1), "72");
    ChooseFromList(DateBox(), "2004/04/05");
    EXPECT_EQ(Cell(1, 1), "68");
    EXPECT_EQ(Cell(3, 1), "60_80");
    EXPECT_EQ(Child<QLineEdit>("Edit3")->text(), u"東亜石油"_s);
    EXPECT_EQ(Child<QLabel>("Label7")->text(), u"月曜日"_s);
    Child<QPushButton>("Button1")->click();
    ASSERT_EQ(form->result(), QDialog::Accepted);

    // The caller loads by the saved name and date.
    EXPECT_EQ(form->SavedName, u"ストアス60-80"_s);
    EXPECT_EQ(form->SavedDate, "2004/04/05");
    ASSERT_TRUE(Asfalt->Load(form->SavedName, form->SavedDate));
    EXPECT_EQ(Asfalt->Test.Value.NewAsphalt[0].Str(), "68");
    EXPECT_EQ(Asfalt->Test.Value.NewAsphalt[14].Str(), "-10");
    EXPECT_EQ(Asfalt->Header.Supplier.Str(), u"東亜石油"_s);
    // Saving the date on show rewrites its record, so the file still holds two.
    EXPECT_EQ(QFile(DataFile(u"ストアス60-80.Z01"_s)).size(), 387 + 2 * 522);
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

TEST_F(FormAsfaltTest, ADensityThatIsNoNumberIsRefusedWhileOtherPropertiesStayFree)
{
    form->show();
    Fill(u"ストアス60-80"_s, "2004/04/05", "68");
    // Grid rows are the property index plus one.
    const int densityRow = kAsfaltDensity + 1;
    Grid()->SetCellText(1, densityRow, "1.030");
    // The density goes into the Marshall test and the adopted densities:
    // "1.0a3" would read as 1.03 there, "abc" as 0.
    TypeInCell(Grid(), 1, densityRow, "1.0a3");
    TypeInCell(Grid(), 2, densityRow, "abc");
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList({u"「1.0a3」は数値ではありません。\n数値で入力して下さい（値のない時は空白か「-」）。"_s,
                           u"「abc」は数値ではありません。\n数値で入力して下さい（値のない時は空白か「-」）。"_s}));
    // Each refused entry leaves the cell as it was before the typing.
    EXPECT_EQ(Cell(1, densityRow), "1.030");
    EXPECT_EQ(Cell(2, densityRow), "");
    // Values only printed, and the standards, are taken as typed.
    MessageScript::Reset();
    // A dash for no value is accepted in the density row.
    TypeInCell(Grid(), 2, densityRow, "-");
    TypeInCell(Grid(), 1, 3, "100+");
    TypeInCell(Grid(), 3, densityRow, "1.0_");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    Child<QPushButton>("BitBtn1")->click();
    ASSERT_TRUE(Asfalt->Load(u"ストアス60-80"_s, "2004/04/05"));
    EXPECT_EQ(Asfalt->Test.Value.NewAsphalt[kAsfaltDensity].Str(), "1.030");
    // Row 3, index 2, keeps 100+ as typed.
    EXPECT_EQ(Asfalt->Test.Value.NewAsphalt[2].Str(), "100+");
}

TEST_F(FormAsfaltTest, AnswersOkOnlyAfterASave)
{
    form->show();
    // Set before the refusals so the end can show that none of them replaced it.
    form->SavedName = "earlier";
    Fill("", "2004/04/05", "68");
    Child<QPushButton>("Button1")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"材料名を入力して下さい"_s});

    // A missing date is told as missing, with the field it goes into.
    const QString missing =
        u"試験日が入力されていません。\r「試験日」の欄に試験日を入力してください（例 2024/05/20）。"_s;
    // An empty date and a day past the month's end each keep the window open with their own
    // message.
    for (const QString& date : {QString(), QString("2004/02/30")}) {
        MessageScript::Reset();
        Fill("Binder", date, "68");
        Child<QPushButton>("Button1")->click();
        EXPECT_TRUE(form->isVisible()) << date.toStdString();
        EXPECT_EQ(
            MessageScript::ShownTexts(),
            QStringList{
                date.isEmpty()
                    ? missing
                    : u"試験日「%1」は日付として読めません。\r「試験日」の欄に年/月/日の形で入力してください（例 2024/05/20）。"_s
                          .arg(date)});
    }
    MessageScript::Reset();
    // A name with path characters is refused.
    Fill("../Binder", "2004/04/05", "68");
    Child<QPushButton>("Button1")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"材料名には \\ / : の文字と \"..\" は使用できません"_s});

    EXPECT_EQ(form->SavedName, "earlier");
    // None of the refusals wrote a file.
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList());

    // "閉じる" asks about what was typed; "いいえ" closes without OK.
    MessageScript::Reset();
    MessageScript::Queue(mrNo);
    Child<QAction>("close1")->trigger();
    // The question uses the name in the box, although saving under it was refused.
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"材料 ../Binder は変更されています。保存しますか？"_s});
    EXPECT_FALSE(form->isVisible());
    // Closing this way rejects, so a caller loads nothing.
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(FormAsfaltTest, TypeHFRetitlesAndTravelsWithTheSupplier)
{
    form->show();
    QCheckBox* hf = Child<QCheckBox>("CheckBox4");
    EXPECT_EQ(Cell(0, 12), u"タフネス　(N･m)"_s);
    // Ticking HF retitles rows 12 and 13.
    hf->click();
    EXPECT_EQ(Cell(0, 12), u"曲げ仕事量(MPa)"_s);
    EXPECT_EQ(Cell(0, 13), u"曲げスティフネス(MPa)"_s);

    Fill("HFBinder", "2004/04/05", "50");
    Child<QLineEdit>("Edit3")->setText("ABC");
    Child<QPushButton>("BitBtn1")->click();
    const QByteArray file = MaterialFixture::ReadAll(DataFile("HFBinder.Z01"));
    // The HF type is stored as a :HF suffix on the supplier; byte 99 holds its length and the text
    // starts at byte 100.
    EXPECT_EQ(file.mid(100, uchar(file[99])), "ABC:HF");

    // Unticked before the pick, so the tick afterwards can only come from the file.
    hf->click();
    EXPECT_EQ(Cell(0, 12), u"タフネス　(N･m)"_s);
    ChooseFromList(NameBox(), "HFBinder");
    EXPECT_TRUE(hf->isChecked());
    // The suffix is taken off again for the supplier box.
    EXPECT_EQ(Child<QLineEdit>("Edit3")->text(), "ABC");
    EXPECT_EQ(Cell(0, 13), u"曲げスティフネス(MPa)"_s);

    // "新規" empties the boxes but keeps the type and its titles.
    Child<QAction>("New1")->trigger();
    EXPECT_EQ(NameBox()->Text(), "");
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_TRUE(hf->isChecked());
    EXPECT_EQ(Cell(0, 12), u"曲げ仕事量(MPa)"_s);
    EXPECT_TRUE(Asfalt->Header.Name.IsEmpty());
}

TEST_F(FormAsfaltTest, MenuDeletesADateAndTheMaterial)
{
    form->show();
    for (const char* date : {"2004/01/01", "2004/02/01"}) {
        Fill("Binder", date, "60");
        Child<QPushButton>("BitBtn1")->click();
    }
    DateBox()->SetText("2004/01/01");
    Child<QAction>("Delete1")->trigger();
    const QByteArray file = MaterialFixture::ReadAll(DataFile("Binder.Z01"));
    // Deleting a date keeps its record's place; the size is unchanged.
    EXPECT_EQ(file.size(), 387 + 2 * 522);
    // The first record, which starts where the 387-byte header ends, carries the flag.
    EXPECT_EQ(MaterialFixture::FlagAt(file, 387), 1);

    DateBox()->showPopup();
    DateBox()->hidePopup();
    // The flagged date drops out of the date list.
    EXPECT_EQ(DateBox()->count(), 1);
    EXPECT_EQ(DateBox()->itemText(0), "2004/02/01");

    MessageScript::Queue(mrYes);
    Child<QAction>("N1")->trigger();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"材料名 Binder が失われます。本当に削除しますか？"_s});
    EXPECT_FALSE(QFile::exists(DataFile("Binder.Z01")));
    // The window still shows the material; saving it creates the file anew.
    Child<QPushButton>("BitBtn1")->click();
    // The file is created anew: a header and one record.
    EXPECT_EQ(QFile(DataFile("Binder.Z01")).size(), 387 + 522);
}

TEST_F(FormAsfaltTest, TypingInTheBoxesLoadsNothing)
{
    form->show();
    Fill("Binder", "2004/01/01", "60");
    Child<QPushButton>("BitBtn1")->click();
    // Opening each popup fills its list, so the Enter presses below have listed entries they could
    // match.
    NameBox()->showPopup();
    NameBox()->hidePopup();
    DateBox()->showPopup();
    DateBox()->hidePopup();

    // New values typed for an existing date stay when Enter is pressed.
    Grid()->SetCellText(1, 1, "99");
    // Enter in either box does not reload, so the value just typed survives.
    QTest::keyClick(DateBox()->lineEdit(), Qt::Key_Return);
    QTest::keyClick(NameBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Cell(1, 1), "99");
    EXPECT_TRUE(form->isVisible());

    // The name holds at most 32 bytes.
    NameBox()->SetText("");
    NameBox()->setFocus();
    // Typed key by key, every character after the 32nd is refused.
    QTest::keyClicks(NameBox()->lineEdit(), QString(40, 'n'));
    EXPECT_EQ(NameBox()->Text(), QString(32, 'n'));
}

TEST_F(FormAsfaltTest, ACutFileIsReportedAndKept)
{
    // A header cut to its first 100 bytes, with no records.
    const QByteArray cut = MaterialFixture::Header(TAsfalt().Kind(), "Cut").left(100);
    MaterialFixture::Write(DataFile("Cut.Z01"), cut, {});
    form->show();
    ChooseFromList(NameBox(), "Cut");
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    // The report names the file.
    EXPECT_TRUE(MessageScript::ShownTexts()[0].contains("Cut.Z01"));
    // Nothing from the cut header reaches the window.
    EXPECT_EQ(Child<QLineEdit>("Edit1")->text(), "");

    MessageScript::Reset();
    Fill("Cut", "2004/04/05", "68");
    // Saving over the cut file is refused with one message.
    Child<QPushButton>("Button1")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
    // The cut file keeps its bytes.
    EXPECT_EQ(MaterialFixture::ReadAll(DataFile("Cut.Z01")), cut);
}

TEST_F(FormAsfaltTest, Screenshot)
{
    form->show();
    Fill(u"ストアス60-80"_s, "2004/04/05", "68");
    for (int r = 2; r <= 15; ++r)
        Grid()->SetCellText(1, r, QString::number(r * 1.5, 'f', 1));
    // The cursor on the row with the longest label.
    for (int r = 1; r <= Grid()->MaxRows(); ++r)
        if (Grid()->GetCellText(0, r).contains(u"締固"_s))
            Grid()->SetActiveCell(1, r);
    SaveShot(form.get(), "FormAsfalt");
}

}  // namespace
