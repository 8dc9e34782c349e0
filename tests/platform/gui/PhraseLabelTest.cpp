/*
 * Checks that a word-wrapped, right-aligned label set up by WrapBetweenPhrases breaks only between
 * phrases. This must hold for each pairing of width and text, whether the width or the text
 * changed last. It also checks that the label still reports exactly the last text set.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QWidget>

#include "platform/gui/PhraseLabel.h"
#include "tests/support/gui/LabelLines.h"

using namespace Qt::StringLiterals;

// The label breaks anew at each width and text it is given.
TEST(PhraseLabelTest, ALabelBreaksBetweenPhrasesAtEachWidthAndText)
{
    QWidget window;
    window.resize(600, 200);
    auto* label = new QLabel(&window);
    label->setGeometry(12, 12, 372, 46);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(u"color: #c00000;"_s);
    label->setWordWrap(true);
    WrapBetweenPhrases(label);
    window.show();
    const struct {
        int width;
        const char* text;
    } cases[] = {
        {372, "針入度が２点以上入力されていないため、添加量を求めることができません。"},
        {300, "針入度が２点以上入力されていないため、添加量を求めることができません。"},
        {300, "添加量を増やしても針入度が大きくならないため、添加量を求めることができません。"},
        {560, "添加量を増やしても針入度が大きくならないため、添加量を求めることができません。"},
    };
    for (const auto& c : cases) {
        // The width changes before the text, so each case tests wrapping after a resize as well as
        // after a new text.
        label->resize(c.width, label->height());
        label->setText(QString::fromUtf8(c.text));
        EXPECT_TRUE(ShownBetweenPhrases(label)) << c.width;
    }
    EXPECT_EQ(label->text(), QString::fromUtf8(cases[3].text)) << "the label keeps its text";
}
