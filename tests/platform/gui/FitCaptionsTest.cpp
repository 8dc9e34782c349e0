#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>
#include <type_traits>

#include "platform/gui/FitCaptions.h"
#include "platform/gui/UpDown.h"

using namespace Qt::StringLiterals;

namespace {

// A window laid out by hand as a form is: a sentence with an entry in it
// ("合成粒度の計算は小数点第 [ ]⇕ 位迄使用"), a second line whose entry stands
// under the first one's, a grid from edge to edge and a row of buttons at
// the right edge. `cut` pixels of the sentence's first words are cut off.
struct Form {
    explicit Form(int cut)
    {
        const int first = QLabel(words).sizeHint().width() - cut;
        window.setFixedSize(first + 142, 200);
        label = Put<QLabel>(8, 10, first, 22, words);
        edit = Put<QLineEdit>(RightOf(label) + 2, 9, 32, 24);
        arrows = Put<TUpDown>(RightOf(edit), 9, 16, 24);
        unit = Put<QLabel>(RightOf(arrows) + 6, 10, 70, 22, u"位迄使用"_s);
        second = Put<QLabel>(8, 40, 60, 22, u"規格"_s);
        secondEdit = Put<QLineEdit>(edit->x(), 39, 32, 24);
        const int right = window.width() - 8;
        grid = Put<QTableWidget>(8, 70, right - 8, 80);
        close = Put<QPushButton>(right - 96, 160, 96, 30, u"閉じる"_s);
        next = Put<QPushButton>(close->x() - 108, 160, 96, 30, u"次へ＞"_s);
    }
    template <class W>
    W* Put(int x, int y, int width, int height, const QString& text = {})
    {
        auto* w = new W(&window);
        w->setGeometry(x, y, width, height);
        if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QAbstractButton, W>)
            w->setText(text);
        return w;
    }
    static int RightOf(const QWidget* w) { return w->x() + w->width(); }
    QList<QRect> Places() const
    {
        QList<QRect> places;
        for (const QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            places << w->geometry();
        return places;
    }

    const QString words = u"合成粒度の計算は小数点第"_s;
    QWidget window;
    QLabel* label;
    QLineEdit* edit;
    TUpDown* arrows;
    QLabel* unit;
    QLabel* second;
    QLineEdit* secondEdit;
    QTableWidget* grid;
    QPushButton* next;
    QPushButton* close;
};

}  // namespace

// A form whose captions show whole in its font is left as it is.
TEST(FitCaptionsTest, AFormWhoseCaptionsFitStaysAsLaidOut)
{
    Form form(-10);
    const QList<QRect> before = form.Places();
    const QSize size = form.window.size();
    EXPECT_FALSE(FitCaptions(&form.window));
    EXPECT_EQ(form.Places(), before);
    EXPECT_EQ(form.window.size(), size);
}

// A caption too narrow for its text widens, and what follows it on its line
// moves right as one sentence, keeping its gaps; the entry of the line below
// stays under the moved one. Where the window has no room for the line it
// grows, the grid widens to its new edge and the row of buttons moves along
// with it. A second fit changes nothing.
TEST(FitCaptionsTest, ACutCaptionWidensAndTheLineAfterItMovesAlong)
{
    Form form(30);
    const int width = form.window.width();
    const int labelNeeds = form.label->sizeHint().width();
    const int gap = form.close->x() - Form::RightOf(form.next);
    EXPECT_TRUE(FitCaptions(&form.window));
    EXPECT_GE(form.label->width(), labelNeeds);
    EXPECT_EQ(form.edit->x(), Form::RightOf(form.label) + 2);
    EXPECT_EQ(form.arrows->x(), Form::RightOf(form.edit));
    EXPECT_EQ(form.unit->x(), Form::RightOf(form.arrows) + 6);
    EXPECT_GE(form.unit->width(), form.unit->sizeHint().width());
    EXPECT_EQ(form.secondEdit->x(), form.edit->x());
    EXPECT_EQ(form.second->geometry(), QRect(8, 40, 60, 22));
    // The window grew by what the line lacked, and its right edge keeps its
    // margin.
    const int grown = form.window.width() - width;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(form.window.minimumWidth(), form.window.maximumWidth()) << "still fixed in size";
    EXPECT_EQ(Form::RightOf(form.unit), form.window.width() - 8);
    EXPECT_EQ(Form::RightOf(form.grid), form.window.width() - 8);
    EXPECT_EQ(Form::RightOf(form.close), form.window.width() - 8);
    EXPECT_EQ(form.close->x() - Form::RightOf(form.next), gap);
    EXPECT_EQ(form.close->width(), 96);

    const QList<QRect> fitted = form.Places();
    EXPECT_FALSE(FitCaptions(&form.window));
    EXPECT_EQ(form.Places(), fitted);
}

// A group box grows to its title and to the captions it holds, and pushes
// what stands right of it.
TEST(FitCaptionsTest, AGroupGrowsToItsTitleAndWhatItHolds)
{
    for (const bool longTitle : {true, false}) {
        SCOPED_TRACE(longTitle);
        QWidget window;
        window.setFixedSize(400, 200);
        auto* group = new QGroupBox(longTitle ? u"自動計算時に配合率を固定する骨材"_s : u"再生"_s, &window);
        group->setGeometry(8, 8, 60, 80);
        auto* radio = new QRadioButton(longTitle ? u"Yes"_s : u"スクリーニングス"_s, group);
        radio->setGeometry(8, 24, 40, 20);
        auto* button = new QPushButton(u"再計算"_s, &window);
        button->setGeometry(76, 8, 96, 30);
        FitCaptions(&window);
        EXPECT_GE(group->width(), group->minimumSizeHint().width());
        EXPECT_GE(radio->width(), radio->sizeHint().width());
        EXPECT_LE(radio->x() + radio->width(), group->width());
        EXPECT_EQ(button->x(), group->x() + group->width() + 8);
    }
}
