#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <vector>

#include "foundation/TextBreaks.h"
#include "platform/LineBreak.h"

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

namespace {

// The marks no line may begin or end with, on screen and on paper alike.
const QString kNeverFirst =
    u"）」』】〕］｝〉》”’｣)]}、。，．・：；？！､｡･"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ"
    u"々ゝゞヽヾーｰﾞﾟ"_s;
const QString kNeverLast = u"（「『【〔［｛〈《“‘｢([{"_s;

// What is wrong with a text broken into `lines`: a line that begins with a
// mark of kNeverFirst or ends with one of kNeverLast before the next, is an
// opening bracket alone, or splits a surrogate pair.
QStringList Misbroken(const QStringList& lines)
{
    QStringList faults;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString& line = lines[k];
        if (line.isEmpty())
            continue;
        if (line.front().isLowSurrogate() || line.back().isHighSurrogate())
            faults << u"a surrogate pair split at \""_s + line + u"\""_s;
        if (k > 0 && kNeverFirst.contains(line.front()))
            faults << u"\""_s + line + u"\" begins a line"_s;
        if (k + 1 < lines.size() && kNeverLast.contains(line.back()))
            faults << u"\""_s + line + u"\" ends a line"_s;
        if (std::all_of(line.begin(), line.end(), [](QChar c) { return kNeverLast.contains(c); }))
            faults << u"\""_s + line + u"\" alone"_s;
    }
    return faults;
}

// Widths as a screen sets them: half-width forms one cell, others two (a
// character outside the basic plane two, one for each of its halves).
int Cells(const QString& s)
{
    int cells = 0;
    for (QChar c : s)
        cells += c.unicode() < 0x100 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) || c.isSurrogate() ? 1 : 2;
    return cells;
}

}  // namespace

// Both rules, the printed one (every place TextBreaks offers) and the
// screen's (BreakBetweenPhrases at every room down to one cell), keep every
// line start, line end and surrogate pair whole, at a change of kind of
// character and inside a word too long for its line alike.
TEST(TextBreaksTest, NoRuleBeginsALineWithAMarkThatNeverStartsOne)
{
    const char16_t* texts[] = {
        u"新ｱｽﾌｧﾙﾄ量",     u"小野ヶ原砂",
        u"12ヵ所",         u"ｱｽｺﾝ･ﾌﾟﾗﾝﾄ",
        u"細砂（陸砂）",   u"𠮷野家の骨材",
        u"佐々木砕石ｶﾞﾗｽ", u"材料は「細砂」（陸砂）です。",
        u"ｶｯﾄ（ﾘｸ砂）ｰ1",  u"ステップ・バイ・ステップ",
    };
    for (const char16_t* t : texts) {
        const QString text = QString::fromUtf16(t);
        SCOPED_TRACE(text.toStdString());
        for (const TextBreak& b : TextBreaks(text)) {
            const QStringList lines{text.left(b.at).trimmed(), text.mid(b.at).trimmed()};
            const QStringList faults = Misbroken(lines);
            EXPECT_TRUE(faults.isEmpty())
                << "printed: " << lines.join(u" / "_s).toStdString() << ": " << faults.join(u", "_s).toStdString();
        }
        for (int room = 1; room <= Cells(text); ++room) {
            const QStringList lines = BreakBetweenPhrases(text, room, Cells);
            EXPECT_EQ(lines.join(QString()), text);
            const QStringList faults = Misbroken(lines);
            EXPECT_TRUE(faults.isEmpty()) << "screen, room " << room << ": " << lines.join(u" / "_s).toStdString()
                                          << ": " << faults.join(u", "_s).toStdString();
        }
    }
}

// The two rules read one list: each of its marks, and each the rules must
// know, is refused at a line's start (or end) by both, in a word broken
// where it may (the printed rule) and where it must (the screen's).
TEST(TextBreaksTest, BothRulesKeepToOneList)
{
    const auto check = [](const QString& marks, bool first) {
        for (QChar mark : marks) {
            const QString text = u"骨材"_s + mark + u"骨材"_s;
            const qsizetype at = first ? 2 : 3;
            for (const TextBreak& b : TextBreaks(text))
                EXPECT_NE(b.at, at) << "printed: " << text.toStdString();
            const QStringList lines =
                BreakBetweenPhrases(text, int(at), [](const QString& s) { return int(s.size()); });
            EXPECT_NE(lines.front().size(), at) << "screen: " << lines.join(u" / "_s).toStdString();
        }
    };
    check(kNeverFirst + NoLineStartMarks().toString(), true);
    check(kNeverLast + NoLineEndMarks().toString(), false);
    for (QChar mark : kNeverFirst)
        EXPECT_TRUE(NoLineStart(mark.unicode())) << QString(mark).toStdString();
    for (QChar mark : kNeverLast)
        EXPECT_TRUE(NoLineEnd(mark.unicode())) << QString(mark).toStdString();
}
