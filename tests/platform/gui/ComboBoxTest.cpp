#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/gui/ComboBox.h"
#include "tests/support/gui/Screenshot.h"

namespace {

QStringList Entries(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

void ExpectEveryEntryWhole(QAbstractItemView* list)
{
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        const QModelIndex item = list->model()->index(i, 0);
        EXPECT_GE(list->viewport()->width(), list->sizeHintForIndex(item).width())
            << item.data().toString().toStdString();
    }
}

}  // namespace

TEST(ComboBoxTest, FillingWithTheSameEntriesAgainGivesTheSameBox)
{
    TComboBox box;
    box.SetText("typed");
    box.SetItems({"b", "A", "c"});
    EXPECT_EQ(Entries(box), QStringList({"A", "b", "c"}));
    EXPECT_EQ(box.Text(), "typed");

    // A choice, then the same entries again: the choice is undone, the
    // text stays.
    box.setCurrentIndex(1);
    box.SetItems({"b", "A", "c"});
    EXPECT_EQ(Entries(box), QStringList({"A", "b", "c"}));
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.Text(), "b");

    // An entry added by other means goes with the next filling.
    ShowInBox(&box, "zz");
    EXPECT_EQ(box.count(), 4);
    box.SetItems({"b", "A", "c"});
    EXPECT_EQ(Entries(box), QStringList({"A", "b", "c"}));

    // So does an entry removed, and a change of the sorting.
    box.removeItem(0);
    box.SetItems({"b", "A", "c"});
    EXPECT_EQ(Entries(box), QStringList({"A", "b", "c"}));
    box.SetSorted(false);
    box.SetItems({"b", "A", "c"});
    EXPECT_EQ(Entries(box), QStringList({"b", "A", "c"}));
    box.SetItems({"b", "A"});
    EXPECT_EQ(Entries(box), QStringList({"b", "A"}));
}

// Windows hold many boxes whose lists are never opened: the list is built
// at the first drop-down, and then drops down like any editable box's.
TEST(ComboBoxTest, ListIsBuiltAtTheFirstDropDown)
{
    QWidget window;
    auto* box = new TComboBox(&window);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->size(), box->sizeHint());
    auto lists = [box] {
        int n = 0;
        for (QObject* child : box->children())
            n += child->inherits("QComboBoxPrivateContainer");
        return n;
    };
    EXPECT_EQ(lists(), 0);

    int dropDowns = 0;
    QObject::connect(box, &TComboBox::DropDown, [&] {
        ++dropDowns;
        box->SetItems({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    });
    window.show();
    box->showPopup();
    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(lists(), 1);
    ASSERT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->view()->model()->rowCount(), 12);
    EXPECT_EQ(box->view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_TRUE(box->view()->verticalScrollBar()->isVisible());
    box->hidePopup();
}

// A standard's number opens its name ("[6]細粒度Ｇアスコン(13F)"): a box
// narrower than the name shows it from the start, and its list shows every
// entry whole.
TEST(ComboBoxTest, LongNamesShowFromTheStartAndWholeInTheList)
{
    const QString name = QString::fromUtf8("[6]細粒度Ｇアスコン(13F)");
    QWidget window;
    auto* box = new TComboBox(&window);
    box->resize(100, box->height());
    QObject::connect(box, &TComboBox::DropDown, [&] { box->SetItems({QString::fromUtf8("[0]標準"), name}); });
    window.show();
    for (auto set : {+[](TComboBox*b, const QString&t) { b->SetText(t); },
                     +[](TComboBox*b, const QString&t) { b->setEditText(t); }}) {
        box->SetText({});
        set(box, name);
        EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
        const QRect cursor = box->lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_LT(cursor.left(), box->lineEdit()->fontMetrics().horizontalAdvance('['));
    }

    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    SaveShot(list->window(), "combobox-list");
    ExpectEveryEntryWhole(list);
    box->hidePopup();
}

// The list is measured without laying out each of its entries, and again
// when its entries change; whatever the entries, each fits across it.
TEST(ComboBoxTest, TheListIsAsWideAsItsWidestEntry)
{
    QStringList alike;  // more entries than are laid out in full, all as wide
    for (int i = 0; i < 40; ++i)
        alike << QStringLiteral("item%1").arg(i, 3, 10, QChar('0'));
    const QStringList lists[] = {
        alike,
        alike + QStringList{QString::fromUtf8("item999 砕石 の 長い 名前")},  // wider than before
        {"a", "an entry much longer than the box", "b"},
        {"iiiiiiiiiiiiiiiiiiii", QString::fromUtf8("ＷＷＷＷＷＷ"), "lllllllllllllllllll"},
        {QString::fromUtf8("𠮷野家の砕石"), "x"},
    };
    QWidget window;
    auto* box = new TComboBox(&window);
    box->resize(60, box->height());
    QStringList entries;
    QObject::connect(box, &TComboBox::DropDown, [&] { box->SetItems(entries); });
    window.show();
    for (const QStringList& list : lists) {
        entries = list;
        box->showPopup();
        ASSERT_TRUE(box->view()->isVisible());
        ExpectEveryEntryWhole(box->view());
        box->hidePopup();
    }
}
