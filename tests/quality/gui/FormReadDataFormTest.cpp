/*
 * Tests the list window that shows data lines as a name column and a date column: how heading
 * clicks sort it, how chosen lines survive sorts, and how a double click chooses a line. Each test
 * fills a TFormReadDataForm through AddItem or AddItems and reads the view back row by row through
 * Column. Expected orders come from a stable sort with QString::localeAwareCompare, so lines with
 * equal texts keep the order the previous click left. The last test drives the real header and
 * viewport with the mouse, so it shows the window and waits for it first.
 */
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <algorithm>

#include "quality/gui/FormReadDataForm.h"
#include "tests/support/gui/ViewRows.h"

using namespace Qt::StringLiterals;

namespace {

// Gives the texts of one column of ListView1 from top to bottom, in the order the view shows after
// any sort.
QStringList Column(const TFormReadDataForm& form, int column)
{
    QStringList texts;
    for (int i = 0; i < RowCount(form.ListView1); ++i)
        texts << CellText(form.ListView1, i, column);
    return texts;
}

using Lines = QList<QPair<QString, QString>>;

}  // namespace

TEST(FormReadDataFormTest, HeadingClicksSortAsTheLocaleComparesAndKeepTiesInOrder)
{
    // Kana and kanji, full-width and half-width, case, digits, repeats (told
    // apart by their dates) and an empty name.
    const QList<QPair<QString, QString>> lines{
        {u"密粒度13"_s, "2024/01/05"},
        {u"あすふぁると"_s, "2023/12/01"},
        {"abc", "2024/02/01"},
        {"ABC", "2022/01/01"},
        {u"ＡＢＣ"_s, "2024/01/05"},
        {u"密粒度13"_s, "2021/07/07"},
        {"10", "2024/03/03"},
        {"9", "2024/03/04"},
        {"", "2020/01/01"},
        {u"カタカナ"_s, "2023/12/01"},
        {u"ｶﾀｶﾅ"_s, "2024/01/05"},
        {"abc", "2019/09/09"},
    };
    TFormReadDataForm form;
    // Filling with both AddItem and AddItems checks both ways; before any click the view keeps the
    // order of adding, as the first and last names show.
    form.AddItem(lines[0].first, lines[0].second);
    form.AddItems(lines.mid(1));
    ASSERT_EQ(Column(form, 1).size(), lines.size());
    EXPECT_EQ(Column(form, 0).first(), lines[0].first);
    EXPECT_EQ(Column(form, 0).last(), lines.last().first);

    // What a comparison of the texts themselves gives, each click from the
    // order the previous one left.
    QList<QPair<QString, QString>> expected = lines;
    // A second click on the same column is expected to turn ascending into descending, and a click
    // on another column starts ascending again.
    struct Click {
        int column;
        bool descending;
    } clicks[] = {{0, false}, {0, true}, {1, false}, {0, false}, {1, false}, {1, true}};
    for (const Click& c : clicks) {
        // Sorting the previous expected order stably means ties keep their place: after the first
        // click the two 密粒度13 lines stay as 2024/01/05 then 2021/07/07.
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            const QString& x = c.column == 0 ? a.first : a.second;
            const QString& y = c.column == 0 ? b.first : b.second;
            const int cmp = QString::localeAwareCompare(x, y);
            // Using cmp > 0 rather than negating the ascending test keeps equal texts unswapped
            // when descending too.
            return c.descending ? cmp > 0 : cmp < 0;
        });
        form.ColumnClick(c.column);
        QStringList names, dates;
        for (const auto& [name, date] : expected) {
            names << name;
            dates << date;
        }
        // The streamed column and direction name the failing click in the message.
        EXPECT_EQ(Column(form, 0), names) << c.column << c.descending;
        EXPECT_EQ(Column(form, 1), dates) << c.column << c.descending;
    }
}

TEST(FormReadDataFormTest, ChosenLinesFollowTheirLinesThroughSortsAndComeBackInListOrder)
{
    TFormReadDataForm form;
    // Column 2 is the ID column that the last step clicks.
    EXPECT_EQ(form.ListView1->model()->columnCount(), 4);
    EXPECT_EQ(form.ListView1->model()->headerData(0, Qt::Horizontal).toString(), u"データ名"_s);
    EXPECT_EQ(form.ListView1->model()->headerData(1, Qt::Horizontal).toString(), u"日付"_s);
    form.SetMultiSelect(true);
    form.AddItems({{"b", "2024/01/02"}, {"a", "2024/03/01"}, {"c", "2024/02/01"}});
    SelectRow(form.ListView1, 0);
    SelectRow(form.ListView1, 2);
    // NoUpdate moves the current index to "c" without changing the selection.
    form.ListView1->selectionModel()->setCurrentIndex(form.ListView1->model()->index(2, 0),
                                                      QItemSelectionModel::NoUpdate);
    // Chosen lines come back in the order shown, b before c.
    EXPECT_EQ(form.SelectedItems(), (Lines{{"b", "2024/01/02"}, {"c", "2024/02/01"}}));

    struct Step {
        int column;
        Lines chosen;  // in the order shown after the click
        QString current;
    } steps[] = {
        {0, {{"b", "2024/01/02"}, {"c", "2024/02/01"}}, "c"},  // a b c
        {0, {{"c", "2024/02/01"}, {"b", "2024/01/02"}}, "c"},  // c b a
        {1, {{"b", "2024/01/02"}, {"c", "2024/02/01"}}, "c"},  // b c a
        {2, {{"b", "2024/01/02"}, {"c", "2024/02/01"}}, "c"},  // the empty ID column leaves the order
    };
    // Selection and current index must follow their lines, not their rows: after the second click
    // "c" is row 0 and is listed first.
    for (const Step& s : steps) {
        form.ColumnClick(s.column);
        EXPECT_EQ(form.SelectedItems(), s.chosen) << s.column;
        EXPECT_EQ(form.ListView1->currentIndex().data().toString(), s.current) << s.column;
    }

    // Emptied, nothing stays chosen; filled again, the lines come in their order.
    form.Clear();
    EXPECT_TRUE(form.SelectedItems().isEmpty());
    // An ascending name sort would put y first, so z before y means the lines stay in the order
    // they were added.
    form.AddItem("z", "2020/01/01");
    form.AddItems({{"y", "2021/01/01"}});
    EXPECT_EQ(Column(form, 0), (QStringList{"z", "y"}));
}

TEST(FormReadDataFormTest, HeadingClickSortsAndDoubleClickChoosesTheLine)
{
    TFormReadDataForm form;
    form.AddItems({{"b", "2024/01/02"}, {"a", "2024/03/01"}, {"c", "2024/02/01"}});
    // Showing and waiting gives the header real section positions and rows real visual rects.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QHeaderView* header = form.ListView1->header();
    // Clicks 5 pixels inside the date heading, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(Column(form, 1), (QStringList{"2024/01/02", "2024/02/01", "2024/03/01"}));

    // After the date sort, row 1 holds "c" with 2024/02/01.
    const QRect line = form.ListView1->visualRect(form.ListView1->model()->index(1, 0));
    QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, {}, line.center());
    // A result of 1 with the window hidden means the double click chose the line and closed the
    // window.
    EXPECT_EQ(form.result(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.SelectedItems(), (Lines{{"c", "2024/02/01"}}));
}
