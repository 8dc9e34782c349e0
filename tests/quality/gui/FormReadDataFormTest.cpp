#include <gtest/gtest.h>
#include <QTreeWidget>
#include <algorithm>

#include "quality/gui/FormReadDataForm.h"

using namespace Qt::StringLiterals;

namespace {

QStringList Column(const TFormReadDataForm& form, int column)
{
    QStringList texts;
    for (int i = 0; i < form.ListView1->topLevelItemCount(); ++i)
        texts << form.ListView1->topLevelItem(i)->text(column);
    return texts;
}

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
    form.AddItem(lines[0].first, lines[0].second);
    form.AddItems(lines.mid(1));
    ASSERT_EQ(Column(form, 1).size(), lines.size());
    EXPECT_EQ(Column(form, 0).first(), lines[0].first);
    EXPECT_EQ(Column(form, 0).last(), lines.last().first);

    // What a comparison of the texts themselves gives, each click from the
    // order the previous one left.
    QList<QPair<QString, QString>> expected = lines;
    struct Click {
        int column;
        bool descending;
    } clicks[] = {{0, false}, {0, true}, {1, false}, {0, false}, {1, false}, {1, true}};
    for (const Click& c : clicks) {
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            const QString& x = c.column == 0 ? a.first : a.second;
            const QString& y = c.column == 0 ? b.first : b.second;
            const int cmp = QString::localeAwareCompare(x, y);
            return c.descending ? cmp > 0 : cmp < 0;
        });
        form.ColumnClick(c.column);
        QStringList names, dates;
        for (const auto& [name, date] : expected) {
            names << name;
            dates << date;
        }
        EXPECT_EQ(Column(form, 0), names) << c.column << c.descending;
        EXPECT_EQ(Column(form, 1), dates) << c.column << c.descending;
    }
}
