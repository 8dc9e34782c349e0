#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "foundation/TextBreaks.h"

using namespace Qt::StringLiterals;

// A name breaks between words and kinds of character, before an opening
// bracket and after a closing one, never inside a figure like 13-0 and
// never leaving a line of one character or of brackets alone.
TEST(TextBreaksTest, NamesBreakBetweenWordsAndKindsOfCharacter)
{
    const struct {
        const char16_t* text;
        std::vector<const char16_t*> lines;  // the two lines of each break
    } cases[] = {
        {u"細砂（陸砂）", {u"細砂", u"（陸砂）"}},
        {u"再生骨材13-0", {u"再生骨材", u"13-0"}},
        {u"スクリーニングス", {}},
        {u"新アスファルト量", {}},
        {u"再生用添加剤R", {}},
        {u"7号砕石13-5", {u"7号砕石", u"13-5"}},
        {u"石灰石粉（炭酸カルシウム）", {u"石灰石粉", u"（炭酸カルシウム）", u"石灰石粉（炭酸", u"カルシウム）"}},
        {u"粗砂（山砂・水洗い）", {u"粗砂", u"（山砂・水洗い）", u"粗砂（山砂・", u"水洗い）"}},
        {u"ｽｸﾘｰﾆﾝｸﾞｽ", {}},
        {u"Straight Asphalt", {u"Straight", u"Asphalt"}},
        {u"密粒度アスコン(13)", {u"密粒度", u"アスコン(13)", u"密粒度アスコン", u"(13)"}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QStringList lines;
        for (qsizetype at : WordBreaks(text))
            lines << text.left(at).trimmed() << text.mid(at).trimmed();
        QStringList expected;
        for (const char16_t* line : c.lines)
            expected << QString::fromUtf16(line);
        EXPECT_EQ(lines, expected) << text.toStdString();
    }
}

// A long text breaks after its punctuation and closing brackets, inside a
// Japanese word only where a word too long for its line must, and never so
// that a line begins with 、。）」, a long-vowel mark or a small kana, or ends
// with （「, nor inside a figure.
TEST(TextBreaksTest, LongTextsKeepTheLineStartAndEndRules)
{
    const QString text = u"「シャッター」前の骨材は13-0、2.5mmを除いた。ファイル（予備）"_s;
    const QString neverFirst = u"、。）」ーャッァ-.0"_s, neverLast = u"（「1"_s;
    QList<TextBreak::Strength> strengths;
    for (const TextBreak& b : TextBreaks(text)) {
        const QString first = text.left(b.at), second = text.mid(b.at);
        EXPECT_FALSE(neverFirst.contains(second.front())) << first.toStdString() << " / " << second.toStdString();
        EXPECT_FALSE(neverLast.contains(first.back())) << first.toStdString() << " / " << second.toStdString();
        strengths << b.strength;
    }
    const auto at = [&](const QString& before) {
        for (const TextBreak& b : TextBreaks(text))
            if (text.left(b.at) == before)
                return int(b.strength);
        return -1;
    };
    EXPECT_EQ(at(u"「シャッター」"_s), TextBreak::Strong);
    EXPECT_EQ(at(u"「シャッター」前の骨材は13-0、"_s), TextBreak::Strong);
    EXPECT_EQ(at(u"「シャッター」前の骨材は13-0、2.5mmを除いた。"_s), TextBreak::Strong);
    EXPECT_EQ(at(u"「シャッター」前の骨材は"_s), TextBreak::Kinds);
    EXPECT_EQ(at(u"「シャッター」前の骨材は13-0、2.5mmを除いた。ファイ"_s), TextBreak::Inside);
    EXPECT_EQ(at(u"「シャ"_s), -1);  // a small kana starts no line
    EXPECT_TRUE(strengths.contains(TextBreak::Inside));
}
