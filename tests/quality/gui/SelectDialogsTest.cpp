/*
 * Drives two selection dialogs through their own widgets and checks what each hands back. The data
 * dialog's fixture first saves two fine-aggregate records, one coarse-aggregate record and one mix
 * definition, then builds the dialog with three tabs hidden and the fine-aggregate tab active.
 * Tests choose lines by button, single click or double click, then read the dialog's result code
 * and its output fields. Message boxes are answered from MessageScript's queue, so each test
 * queues the reply it needs before the click that raises one. The tree dialog is tested on its
 * own, with items added by hand.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstring>

#include "data/Convert.h"
#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/Isiko.h"
#include "data/Sinkotuzai.h"
#include "platform/MessageDlg.h"
#include "quality/gui/FormSelectData.h"
#include "quality/gui/FormSelectTree.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace {

// Clicks and then double-clicks at the centre of the item's visual rectangle in viewport
// coordinates, so the item must be scrolled into view for the point to hit it.
void DoubleClick(QAbstractItemView* view, const QModelIndex& index)
{
    const QPoint at = view->visualRect(index).center();
    // A press and release come first, as with a real mouse.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

class FormSelectDataTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        TSinkotuzai sand;
        sand.Header.Standard.Class = kFineAggregate;
        sand.Header.Standard.GradingName.Set(u"砂の規格"_s);
        // Saves the same sand under two dates, giving the fine list two lines; right(2) puts "01"
        // into sieve 11 for either date.
        for (const char* date : {"2004/04/01", "2004/05/01"}) {
            sand.Header.Name.Set(u"細砂"_s);
            sand.Header.PrintName.Set(u"細砂（印刷）"_s);
            sand.Test.Value.Passing[11].Set(QString(date).right(2));
            TryStrToDate(date, sand.Test.Date);
            ASSERT_TRUE(sand.Save(u"細砂"_s, date, 0));
        }
        TSinkotuzai stone;
        stone.Header.Standard.Class = kCoarseAggregate;
        stone.Header.Name.Set(u"6号砕石"_s);
        TryStrToDate("2004/04/02", stone.Test.Date);
        ASSERT_TRUE(stone.Save(u"6号砕石"_s, "2004/04/02", 0));
        // Queues a Yes for a message box that may appear while the mix definition tables are
        // created or saved, so setup never blocks waiting for an answer.
        MessageScript::Queue(mrYes);
        TGozaiDef::CreateTables();
        TGozaiDef def;
        def.DataName = u"合材A"_s;
        def.PrintName = u"合材A（印刷）"_s;
        def.Kikaku().LoadByName(u"[S2]S-13"_s);
        def.Save(def.DataName);
        MessageScript::Reset();

        // As the test windows open it.
        dialog = std::make_unique<TFormSelectData>();
        dialog->setWindowTitle(u"材料データの読み込み"_s);
        for (SelectDataKind k : {SelectDataKind::Asphalt, SelectDataKind::Modifier, SelectDataKind::RecyclingAdditive})
            dialog->SetTabVisible(k, false);
        dialog->SetActiveKind(SelectDataKind::FineAggregate);
        // A marker value; tests that expect nothing to be taken check that Name still reads
        // "before".
        dialog->Name = "before";
    }
    void TearDown() override
    {
        dialog.reset();
        TestEnv::TearDown();
    }
    QListWidget* List(SelectDataKind k) { return dialog->List(k); }
    void ShowTab(SelectDataKind k)
    {
        // The quality mix list sits on page 1 of PageControl1, and every other kind on page 0.
        // There each kind's tab index in PageControl2 equals its enum value, as the test at 91
        // relies on.
        dialog->PageControl1->setCurrentIndex(k == SelectDataKind::QualityMix ? 1 : 0);
        if (k != SelectDataKind::QualityMix)
            dialog->PageControl2->setCurrentIndex(int(k));
    }
    std::unique_ptr<TFormSelectData> dialog;
};

TEST_F(FormSelectDataTest, ShowingListsTheDataAndChoosingAnswersOne)
{
    dialog->show();
    EXPECT_FALSE(dialog->PageControl2->isTabVisible(int(SelectDataKind::Asphalt)));
    EXPECT_EQ(dialog->PageControl2->currentIndex(), int(SelectDataKind::FineAggregate));
    QListWidget* fine = List(SelectDataKind::FineAggregate);
    ASSERT_EQ(fine->count(), 2);
    EXPECT_EQ(fine->currentRow(), 0);
    EXPECT_EQ(List(SelectDataKind::CoarseAggregate)->item(0)->text(), u"6号砕石:2004/04/02"_s);
    EXPECT_EQ(List(SelectDataKind::QualityMix)->item(0)->text(), u"合材A"_s);
    SaveShot(dialog.get(), "select-data");

    // The OK button copies the chosen record's fields into the dialog and answers 1. The later
    // cancel check at 133 answers 2.
    fine->setCurrentRow(1);
    dialog->BitBtn1->click();
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Name, u"細砂"_s);
    EXPECT_EQ(dialog->PrintName, u"細砂（印刷）"_s);
    EXPECT_EQ(dialog->DateText, "2004/05/01");
    EXPECT_EQ(dialog->StandardName, u"砂の規格"_s);
    EXPECT_EQ(dialog->Percent[11], "01");

    // A double click on a line of the first page chooses it.
    dialog->setResult(0);
    // The result is reset to 0 and the dialog shown again, so each check below proves a fresh
    // choice set the result.
    dialog->show();
    ShowTab(SelectDataKind::CoarseAggregate);
    QListWidget* coarse = List(SelectDataKind::CoarseAggregate);
    DoubleClick(coarse, coarse->model()->index(0, 0));
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(dialog->Name, u"6号砕石"_s);
    // The coarse record was saved without a grading name, so StandardName comes back empty.
    EXPECT_EQ(dialog->StandardName, "");

    // One click on a mix definition chooses it.
    dialog->setResult(0);
    dialog->show();
    ShowTab(SelectDataKind::QualityMix);
    QListWidget* mixes = List(SelectDataKind::QualityMix);
    QTest::mouseClick(mixes->viewport(), Qt::LeftButton, {}, mixes->visualItemRect(mixes->item(0)).center());
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(dialog->Name, u"合材A"_s);
    EXPECT_EQ(dialog->PrintName, u"合材A（印刷）"_s);
    // A mix definition has no date; its standard name is the Kikaku name loaded in setup.
    EXPECT_EQ(dialog->DateText, "");
    EXPECT_EQ(dialog->StandardName, u"[S2]S-13"_s);

    dialog->show();
    dialog->BitBtn2->click();
    EXPECT_EQ(dialog->result(), 2);
}

TEST_F(FormSelectDataTest, NothingTakenKeepsTheDialogOpen)
{
    // An old mixture whose conversion is declined, a line without a
    // selection, and a file cut inside its header.
    QFile old(DataFile(u"旧合材.Goz"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A zero-filled file of kOldGozaiSize bytes becomes the one line of the mixture list.
    // Declining its conversion with mrNo shows one message and leaves the result at 0, Name
    // untouched and no converted file written.
    old.write(QByteArray(kOldGozaiSize, 0));
    old.close();
    QFile cut(DataFile(u"切れた.Z06"_s));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(QByteArray(100, 'x'));
    cut.close();

    dialog->show();
    ShowTab(SelectDataKind::Mixture);
    List(SelectDataKind::Mixture)->setCurrentRow(0);
    MessageScript::Queue(mrNo);
    dialog->BitBtn1->click();
    EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(dialog->Name, "before");
    EXPECT_FALSE(QFile::exists(DataFile(u"旧合材conv.Goz"_s)));

    // The pigment list has no selection, so OK does nothing and the dialog stays open.
    ShowTab(SelectDataKind::Pigment);
    dialog->BitBtn1->click();
    EXPECT_TRUE(dialog->isVisible());

    MessageScript::Reset();
    ShowTab(SelectDataKind::CoarseAggregate);
    QListWidget* coarse = List(SelectDataKind::CoarseAggregate);
    // The cut file shows in no list; it is chosen as a line typed into it.
    coarse->addItem(u"切れた:2004/04/01"_s);
    coarse->setCurrentItem(coarse->findItems(u"切れた"_s, Qt::MatchStartsWith).first());
    dialog->BitBtn1->click();
    EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Name, "before");
}

TEST(FormSelectTreeTest, ADoubleClickChoosesAndCancelAnswersTwo)
{
    TFormSelectTree dialog;
    EXPECT_EQ(dialog.windowTitle(), u"データの選択"_s);
    QTreeWidget* tree = dialog.ttTreeView1;
    auto* root = new QTreeWidgetItem(tree, QStringList{u"細砂"_s});
    for (const char* date : {"2004/04/01", "2004/05/01"})
        new QTreeWidgetItem(root, QStringList{date});
    root->setExpanded(true);
    dialog.show();
    SaveShot(&dialog, "select-tree");

    // Row 1 under row 0 is the root's second child, "2004/05/01"; a double click on it answers 1
    // and leaves it current.
    const QModelIndex second = tree->model()->index(1, 0, tree->model()->index(0, 0));
    DoubleClick(tree, second);
    EXPECT_EQ(dialog.result(), 1);
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), "2004/05/01");
    EXPECT_EQ(tree->currentItem()->parent()->text(0), u"細砂"_s);

    dialog.show();
    dialog.BitBtn2->click();
    EXPECT_EQ(dialog.result(), 2);
    dialog.show();
    dialog.BitBtn1->click();
    EXPECT_EQ(dialog.result(), 1);
}

}  // namespace
