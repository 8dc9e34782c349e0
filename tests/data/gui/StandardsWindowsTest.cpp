/*
 * Drives the plant window and the mixture-standards editor through the clicks, menu actions and
 * typing a user would do. Message boxes are answered from MessageScript, and files are written
 * under the test environment. Helpers find named children, refresh a combo box's list the way
 * opening it does, and choose an item with the activated signal a real click sends. Each fixture
 * builds its window in SetUp and destroys it in TearDown before the environment. Tests check what
 * is shown, which messages appear, and what the stored plant or standard holds afterwards,
 * including the data file's size.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormPlant.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/StringGrid.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/TypeKeys.h"

namespace {

// A missing child is reported as a failure naming it, but null is still returned and the caller
// goes on.
template <class W>
W* Find(QWidget* parent, const char* name)
{
    W* w = parent->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Opens the list (which fills it from the file) and chooses name as a user would.
void Choose(TComboBox* box, const QString& name)
{
    // Opening and closing the popup is what reloads the items from the file; without it findText
    // could miss names saved since.
    box->showPopup();
    box->hidePopup();
    const int i = box->findText(name);
    // ASSERT in a void helper ends only this helper, not the calling test.
    ASSERT_GE(i, 0) << name.toStdString();
    box->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, and the window loads the chosen item on
    // activated, so the test sends it.
    emit box->activated(i);  // a choice from the list, as a click makes it
}

// Returns the item texts in list order after the popup has refreshed them.
QStringList Items(TComboBox* box)
{
    box->showPopup();
    box->hidePopup();
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

void SaveShot(QWidget* w, const QString& name)
{
    const QByteArray dir = qgetenv("MIXDESIGN_SHOTS_DIR");
    // Screenshots are taken only when MIXDESIGN_SHOTS_DIR is set; otherwise nothing is written.
    if (dir.isEmpty())
        return;
    // The directory is made first so save has somewhere to write.
    QDir().mkpath(QString::fromLocal8Bit(dir));
    w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// ---------------------------------------------------------------- plants

const QString kEnterPlantName = QString::fromUtf8("プラント名を入力してください。");

class FormPlantTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        form = std::make_unique<TFormPlant>();
        box = Find<TComboBox>(form.get(), "ComboBox1");
        check = Find<QCheckBox>(form.get(), "CheckBox1");
        edit1 = Find<QLineEdit>(form.get(), "Edit1");
        edit2 = Find<QLineEdit>(form.get(), "Edit2");
        fine = Find<QRadioButton>(form.get(), "RadioGroup1Item0");
        coarse = Find<QRadioButton>(form.get(), "RadioGroup1Item1");
        grid = Find<TStringGrid>(form.get(), "StringGrid1");
        button1 = Find<QPushButton>(form.get(), "Button1");
    }
    void TearDown() override
    {
        form.reset();
        TestEnv::TearDown();
    }
    void Trigger(const char* action) { Find<QAction>(form.get(), action)->trigger(); }
    QByteArray PlantFile()
    {
        QFile file(DataFile("Plant.Dat"));
        // An absent file reads as an empty array, so before-and-after comparisons still work when
        // no plant was saved.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Sets non-default values (coarse, a chosen standard mark, bin cells in rows 1 and 6) so a
    // reopened plant can be told from a cleared one; edit2 always gets "1.05".
    void Fill(const QString& name, const QString& batch, bool standard)
    {
        box->setEditText(name);
        edit1->setText(batch);
        edit2->setText("1.05");
        coarse->setChecked(true);
        check->setChecked(standard);
        grid->SetCells(1, 1, QString::fromUtf8("１番"));
        grid->SetCells(2, 1, QString::fromUtf8("13-20"));
        grid->SetCells(1, 6, QString::fromUtf8("６番"));
    }

    std::unique_ptr<TFormPlant> form;
    TComboBox* box;
    QCheckBox* check;
    QLineEdit *edit1, *edit2;
    QRadioButton *fine, *coarse;
    TStringGrid* grid;
    QPushButton* button1;
};

TEST_F(FormPlantTest, FirstShowIsTheClearedStandardPlantAndEmptyNameIsRefused)
{
    form->show();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("プラントの登録"));
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(fine->isChecked());
    EXPECT_EQ(grid->Cells(0, 0), QString::fromUtf8("計量順"));
    EXPECT_EQ(grid->Cells(1, 0), QString::fromUtf8("ビン名"));
    EXPECT_EQ(grid->Cells(2, 0), QString::fromUtf8("粒度範囲"));
    // Weighing-order labels are full-width digits after two blanks.
    EXPECT_EQ(grid->Cells(0, 6), QString::fromUtf8("  ６"));
    // The window works on the global Plant object itself.
    EXPECT_EQ(::Plant, form->PlantObject());
    SaveShot(form.get(), "FormPlant-empty");

    edit1->setText("1000");
    // A click on Button1 with no name and a menu register with a blank name are refused alike: one
    // message and one beep each, the window stays open, and nothing is saved or written.
    button1->click();
    box->setEditText("   ");
    Trigger("RegisterItem");
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({kEnterPlantName, kEnterPlantName}));
    EXPECT_EQ(MessageScript::Beeps(), 2);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->SavedName.isEmpty());
    EXPECT_FALSE(QFile::exists(DataFile("Plant.Dat")));
}

TEST_F(FormPlantTest, RegisterReopenEditAndDelete)
{
    form->show();
    Fill(QString::fromUtf8("東工場"), "1000", true);
    button1->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Button1 registers and closes the window with Accepted, recording the name in SavedName.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->SavedName, QString::fromUtf8("東工場"));

    // Reopening shows the standard plant as saved.
    form->show();
    EXPECT_EQ(box->currentText(), QString::fromUtf8("東工場"));
    EXPECT_EQ(edit1->text(), "1000");
    EXPECT_EQ(edit2->text(), "1.05");
    EXPECT_TRUE(coarse->isChecked());
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(grid->Cells(1, 1), QString::fromUtf8("１番"));
    EXPECT_EQ(grid->Cells(2, 1), "13-20");
    EXPECT_EQ(grid->Cells(1, 6), QString::fromUtf8("６番"));
    SaveShot(form.get(), "FormPlant-registered");

    // A second plant through the menu: the window stays open, SavedName stays.
    Trigger("NewItem");
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_TRUE(grid->Cells(1, 1).isEmpty());
    // Clearing for a new plant empties the bin names but keeps the weighing-order labels.
    EXPECT_EQ(grid->Cells(0, 1), QString::fromUtf8("  １"));
    Fill(QString::fromUtf8("西工場"), " 800 ", false);
    Trigger("RegisterItem");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->SavedName, QString::fromUtf8("東工場"));
    EXPECT_EQ(Items(box), QStringList({QString::fromUtf8("東工場"), QString::fromUtf8("西工場")}));

    // Choosing a plant shows it, trimmed.
    Choose(box, QString::fromUtf8("西工場"));
    // The weight typed with blanks is shown trimmed but stored as typed, as the load below shows.
    EXPECT_EQ(edit1->text(), "800");
    EXPECT_FALSE(check->isChecked());
    TPlant stored;
    ASSERT_TRUE(stored.Load(QString::fromUtf8("西工場")));
    EXPECT_EQ(stored.Data.BatchWeight.Str(), " 800 ");  // saved as typed

    // The standard plant can neither be unmarked nor deleted.
    Choose(box, QString::fromUtf8("東工場"));
    check->setChecked(false);
    edit1->setText("1200");
    // Earlier messages are cleared so only the two refusals below are counted.
    MessageScript::Reset();
    button1->click();
    // Refusing to unmark the standard plant keeps the window open with the edits, and the stored
    // plant keeps weight 1000 and its standard flag.
    EXPECT_TRUE(form->isVisible());  // kept open: the edits are still there
    EXPECT_EQ(edit1->text(), "1200");
    Trigger("DeleteItem");
    EXPECT_EQ(
        MessageScript::ShownTexts(),
        QStringList({QString::fromUtf8(
                         "標準のプラントのチェックをオフにする場合は、他のプラントを標準のプラントにして下さい。"),
                     QString::fromUtf8("標準のプラントに設定されているため、削除できません。")}));
    ASSERT_TRUE(stored.Load(QString::fromUtf8("東工場")));
    EXPECT_EQ(stored.Data.BatchWeight.Str(), "1000");
    EXPECT_EQ(int(stored.Data.StandardFlag), 1);

    // Marking the other plant moves the mark; then the first can go.
    Choose(box, QString::fromUtf8("西工場"));
    check->setChecked(true);
    // Marking the second plant and registering moves the mark, so reopening shows it and the first
    // plant can be deleted with no message.
    button1->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    form->show();
    EXPECT_EQ(box->currentText(), QString::fromUtf8("西工場"));
    box->setEditText(QString::fromUtf8("東工場"));
    MessageScript::Reset();
    Trigger("DeleteItem");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(Items(box), QStringList({QString::fromUtf8("西工場")}));
    // After the delete the file is still two plants' worth, 215 bytes each.
    EXPECT_EQ(QFile(DataFile("Plant.Dat")).size(), 2 * 215);

    Trigger("ExitItem");
    EXPECT_FALSE(form->isVisible());
    // Exiting rejects the dialog even though Button1 accepted it earlier.
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

// A name typed after "新規" over another plant's would replace its bins and
// weighing order: registering asks first, and "いいえ" writes nothing.
TEST_F(FormPlantTest, ANameTypedOverAnotherPlantAsksBeforeReplacingIt)
{
    form->show();
    Fill(QString::fromUtf8("東工場"), "1000", true);
    Trigger("RegisterItem");
    Trigger("NewItem");
    Fill(QString::fromUtf8("東工場"), "800", true);
    // The "no" is queued before the click, so the overwrite question is answered without a real
    // dialog.
    MessageScript::Queue(mrNo);
    button1->click();
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{QString::fromUtf8("プラント 東工場 は既にあります。上書きしますか？")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(edit1->text(), "800");
    TPlant stored;
    ASSERT_TRUE(stored.Load(QString::fromUtf8("東工場")));
    EXPECT_EQ(stored.Data.BatchWeight.Str(), "1000");

    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    button1->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_TRUE(stored.Load(QString::fromUtf8("東工場")));
    EXPECT_EQ(stored.Data.BatchWeight.Str(), "800");
    // Replacing keeps one plant in the file, 215 bytes, rather than adding a second record.
    EXPECT_EQ(QFile(DataFile("Plant.Dat")).size(), 215);

    // The plant on show is registered again without a question.
    MessageScript::Reset();
    // Reopened, the window shows the plant just saved, so registering it again writes over it
    // without asking.
    form->show();
    edit1->setText("900");
    button1->click();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    ASSERT_TRUE(stored.Load(QString::fromUtf8("東工場")));
    EXPECT_EQ(stored.Data.BatchWeight.Str(), "900");
}

TEST_F(FormPlantTest, ABatchWeightThatIsNoNumberIsRefusedAndTheWeightStays)
{
    form->show();
    Fill(QString::fromUtf8("東工場"), "1000", true);
    button1->click();
    form->show();
    const QString why = QString::fromUtf8("「abc」は数値ではありません。\n数値で入力して下さい。");

    // Enter: refused at once.
    TypeInBox(edit1, "abc");
    // Return checks the weight at once: the message quotes the typed text, and the field goes back
    // to the saved "1000".
    QTest::keyClick(edit1, Qt::Key_Return);
    EXPECT_EQ(edit1->text(), "1000");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{why});

    // Clicking "登録" straight after typing: the message comes first and
    // stops the registration; the window stays and "Plant.Dat" is as it was.
    MessageScript::Reset();
    const QByteArray before = PlantFile();
    TypeInBox(edit1, "1o00");
    // A real mouse click takes focus from the field; the check's message comes first and the
    // registration is stopped.
    QTest::mouseClick(button1, Qt::LeftButton);
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{QString::fromUtf8("「1o00」は数値ではありません。\n数値で入力して下さい。")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(edit1->text(), "1000");
    EXPECT_EQ(PlantFile(), before);
    // Letting queued events run shows that no second message arrives later.
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
    TPlant stored;

    // A weight with a thousands comma is a number.
    form->show();
    MessageScript::Reset();
    // A thousands comma still counts as a number, and "1,200" is stored as typed.
    TypeInBox(edit1, "1,200");
    QTest::keyClick(edit1, Qt::Key_Return);
    button1->click();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    ASSERT_TRUE(stored.Load(QString::fromUtf8("東工場")));
    EXPECT_EQ(stored.Data.BatchWeight.Str(), "1,200");
}

// ---------------------------------------------------------------- standards

class EditKongouKikakuTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Creating the editor already writes KongouKikaku.Dat, before any show, as the first test
        // checks.
        form = std::make_unique<TfrmEditKongouKikaku>();
        box = Find<TComboBox>(form.get(), "ComboBox1");
        aggregates = Find<TStringGrid>(form.get(), "StringGrid1");
        marshall = Find<TStringGrid>(form.get(), "StringGrid2");
        button1 = Find<QPushButton>(form.get(), "Button1");
    }
    void TearDown() override
    {
        form.reset();
        TestEnv::TearDown();
    }
    std::unique_ptr<TfrmEditKongouKikaku> form;
    TComboBox* box;
    TStringGrid *aggregates, *marshall;
    QPushButton* button1;
};

TEST_F(EditKongouKikakuTest, CreationMakesTheFileAndShowingLoadsTheFirstStandard)
{
    // 5496 bytes is 12 standards of 458 bytes each, the same 12 the list shows.
    EXPECT_EQ(QFile(DataFile("KongouKikaku.Dat")).size(), 5496);
    EXPECT_EQ(::KongouKikaku, form->KikakuObject());
    form->show();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("混合物の規格"));
    EXPECT_EQ(box->currentText(), QString::fromUtf8("[0]標準"));
    EXPECT_EQ(aggregates->Cells(1, 0), QString::fromUtf8("細骨材"));
    EXPECT_EQ(aggregates->Cells(2, 0), QString::fromUtf8("粗骨材"));
    EXPECT_EQ(aggregates->Cells(0, 7), QString::fromUtf8("細長扁平石含有量"));
    EXPECT_EQ(marshall->Cells(1, 0), QString::fromUtf8("規格値"));
    EXPECT_EQ(marshall->Cells(0, 6), QString::fromUtf8("Ｓ／Ｆ"));
    EXPECT_EQ(marshall->Cells(1, 1), "-");
    EXPECT_EQ(box->MaxLength(), 32);
    EXPECT_EQ(Items(box).size(), 12);

    // Choosing a standard fills both grids from it.
    Choose(box, QString::fromUtf8("[7]細粒度アスコン(13F)"));
    EXPECT_EQ(aggregates->Cells(1, 2), "2.55_");
    EXPECT_EQ(aggregates->Cells(2, 4), "_2.5");
    EXPECT_EQ(marshall->Cells(1, 3), "75_90");
    EXPECT_EQ(marshall->Cells(1, 5), "20_80");
    SaveShot(form.get(), "EditKongouKikaku");
}

TEST_F(EditKongouKikakuTest, RegisterReopenEditAndDelete)
{
    // A standard whose hidden entries hold something.
    {
        TKongouKikaku k;
        ASSERT_TRUE(k.Load(QString::fromUtf8("[1]粗粒度アスコン(20)")));
        // Saving from the window must keep these entries, and Coarse[0] gets blanks to show that
        // an untouched value survives as stored.
        k.Data.Fine[7].Set("F7");
        k.Data.Coarse[8].Set("C8");
        k.Data.Coarse[0].Set(" 2.45_ ");  // as an older file may hold it
        ASSERT_TRUE(k.Save());
    }
    form->show();
    Choose(box, QString::fromUtf8("[1]粗粒度アスコン(20)"));
    const QString name = QString::fromUtf8("自社規格");
    box->setEditText(name);
    // Row r of a grid holds entry r − 1: aggregates column 1 is Fine, so cell (1, 1) is Fine[0],
    // and Marshall row 7 is Marshall[6].
    aggregates->SetCells(1, 1, " 2.45_ ");
    marshall->SetCells(1, 7, "75_");
    // The new name is added as a 13th standard, so the file grows to 13 × 458 bytes.
    button1->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->GetKikakumei(), name);
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    TKongouKikaku k;
    ASSERT_TRUE(k.Load(name));
    // A value typed goes in without the blanks around it, which the readers
    // would take amiss; one left as it was stays as stored.
    EXPECT_EQ(k.Data.Fine[0].Str(), "2.45_");
    EXPECT_EQ(k.Data.Coarse[0].Str(), " 2.45_ ");
    EXPECT_EQ(k.Data.Marshall[6].Str(), "75_");
    // Marshall[3] is the chosen standard's own value, carried over under the new name.
    EXPECT_EQ(k.Data.Marshall[3].Str(), "4.90_");
    EXPECT_EQ(k.Data.Fine[7].Str(), "F7");
    EXPECT_EQ(k.Data.Coarse[8].Str(), "C8");
    EXPECT_EQ(QFile(DataFile("KongouKikaku.Dat")).size(), 13 * 458);

    // Reopened with the name preset, as the main window does.
    form->SetNameBoxText(name);
    form->show();
    EXPECT_EQ(aggregates->Cells(1, 1), "2.45_");
    marshall->SetCells(1, 2, "3_6");
    button1->click();
    ASSERT_TRUE(k.Load(name));
    EXPECT_EQ(k.Data.Marshall[1].Str(), "3_6");
    EXPECT_EQ(QFile(DataFile("KongouKikaku.Dat")).size(), 13 * 458);

    // Delete asks nothing and takes the standard the editor holds.
    form->show();
    // The typed name is ignored: delete removes the standard last loaded, [0]標準 stays, and the
    // file keeps 13 × 458 bytes.
    box->setEditText(QString::fromUtf8("[0]標準"));
    Find<QAction>(form.get(), "DeleteItem")->trigger();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    const QStringList items = Items(box);
    EXPECT_FALSE(items.contains(name));
    EXPECT_TRUE(items.contains(QString::fromUtf8("[0]標準")));
    EXPECT_EQ(QFile(DataFile("KongouKikaku.Dat")).size(), 13 * 458);

    Find<QAction>(form.get(), "CloseItem")->trigger();
    EXPECT_FALSE(form->isVisible());
}

// What the Marshall check and the charts could not read is refused at "登録",
// the window keeping it for correcting; a value already stored is never
// checked.
TEST_F(EditKongouKikakuTest, AValueNoReaderTakesIsRefusedAndKeptForCorrecting)
{
    {
        TKongouKikaku k;
        ASSERT_TRUE(k.Load(QString::fromUtf8("[2]密粒度アスコン(13)")));
        // A stored value the readers would refuse, to show that only edited cells are checked.
        k.Data.Coarse[3].Set(QString::fromUtf8("3％以下"));
        ASSERT_TRUE(k.Save());
    }
    form->show();
    Choose(box, QString::fromUtf8("[2]密粒度アスコン(13)"));
    box->setEditText(QString::fromUtf8("自社規格"));
    aggregates->SetCells(1, 4, QString::fromUtf8("_3～"));
    marshall->SetCells(1, 4, "4,900_");
    // Each entry is a cell refused in turn, the start of its message and the text that then
    // passes; the aggregates grid is checked before the Marshall grid.
    const struct {
        TStringGrid* grid;
        int col, row;
        const char* says;
        const char* mended;
    } refused[] = {
        {aggregates, 1, 4, "細骨材の吸水率\n「_3～」は規格値として読めません。", "_3.0"},
        {marshall, 1, 4, "マーシャル試験の安定度\n「4,900_」は規格値として読めません。", "4900_"},
    };
    for (const auto& r : refused) {
        MessageScript::Reset();
        button1->click();
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(QString::fromUtf8(r.says)))
            << MessageScript::ShownTexts()[0].toStdString();
        EXPECT_TRUE(form->isVisible());
        // A refused value registers nothing, so the new name is not listed, and the current cell
        // moves to the refused one.
        EXPECT_FALSE(Items(box).contains(QString::fromUtf8("自社規格")));
        EXPECT_EQ(r.grid->currentRow(), r.row);
        EXPECT_EQ(r.grid->currentColumn(), r.col);
        r.grid->SetCells(r.col, r.row, r.mended);
    }
    MessageScript::Reset();
    button1->click();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    TKongouKikaku k;
    ASSERT_TRUE(k.Load(QString::fromUtf8("自社規格")));
    EXPECT_EQ(k.Data.Fine[3].Str(), "_3.0");
    EXPECT_EQ(k.Data.Marshall[3].Str(), "4900_");
    // The unreadable stored value was never edited and is saved unchecked.
    EXPECT_EQ(k.Data.Coarse[3].Str(), QString::fromUtf8("3％以下"));
}

TEST_F(EditKongouKikakuTest, EnteringATableClosesTheInputMethod)
{
    form->show();
    // Making the window active lets setFocus take effect in the test.
    QApplication::setActiveWindow(form.get());
    for (TStringGrid* grid : {aggregates, marshall}) {
        grid->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(grid->hasFocus());
        // The cell editor opened after entering takes no input method.
        grid->editItem(grid->item(1, 1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        // Once editing starts the editor, not the grid, has focus, and it must not take input
        // method text.
        EXPECT_FALSE(editor->testAttribute(Qt::WA_InputMethodEnabled)) << grid->objectName().toStdString();
        // Closed so the next grid starts with no open editor.
        grid->closePersistentEditor(grid->item(1, 1));
    }
}

// The values on show would replace another standard's under a name typed
// over it: "登録" asks first, and "いいえ" writes nothing.
TEST_F(EditKongouKikakuTest, ANameTypedOverAnotherStandardAsksBeforeReplacingIt)
{
    form->show();
    const QString other = QString::fromUtf8("[7]細粒度アスコン(13F)");
    // The shown [0]標準 values, with Marshall row 3 (entry 2) changed, would replace the other
    // standard's under its name.
    box->setEditText(other);
    marshall->SetCells(1, 3, "70_85");
    MessageScript::Queue(mrNo);
    button1->click();
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{QString::fromUtf8("混合物の規格 [7]細粒度アスコン(13F) は既にあります。上書きしますか？")});
    EXPECT_TRUE(form->isVisible());
    TKongouKikaku stored;
    ASSERT_TRUE(stored.Load(other));
    EXPECT_EQ(stored.Data.Marshall[2].Str(), "75_90");

    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    button1->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_TRUE(stored.Load(other));
    EXPECT_EQ(stored.Data.Marshall[2].Str(), "70_85");
    // Overwriting keeps 12 standards, so the size stays 5496.
    EXPECT_EQ(QFile(DataFile("KongouKikaku.Dat")).size(), 5496);
}

TEST_F(EditKongouKikakuTest, EmptyNameIsRefusedAndTheWindowStays)
{
    form->show();
    box->setEditText("");
    button1->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({QString::fromUtf8("規格名を入力してください。")}));
    // Nothing is written, so the file keeps the 5496 bytes made at creation.
    EXPECT_EQ(QFile(DataFile("KongouKikaku.Dat")).size(), 5496);
}

}  // namespace
