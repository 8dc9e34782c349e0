#include <gtest/gtest.h>

#include "platform/gui/ComboBox.h"

namespace {

QStringList Entries(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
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
