#include <gtest/gtest.h>

#include "platform/LineBreak.h"

using namespace Qt::StringLiterals;

namespace {
int Characters(const QString& s)
{
    return int(s.size());
}
}  // namespace

// Lines break where a phrase ends, never inside a word, and within the room
// (counted here in characters).
TEST(LineBreakTest, LinesBreakBetweenPhrases)
{
    const QString refusal = u"添加量を増やしても針入度が大きくならないため、添加量を求めることができません。"_s;
    const struct {
        QString text;
        int room;
        QStringList lines;
    } cases[] = {
        // The refusal of the recycling dose: "できません。" stays whole.
        {refusal, 32, {u"添加量を増やしても針入度が大きくならないため、添加量を"_s, u"求めることができません。"_s}},
        {refusal,
         16,
         {u"添加量を増やしても針入度が"_s, u"大きくならないため、添加量を"_s, u"求めることができません。"_s}},
        // A space and a bracket are breaks; the space does not end a line.
        {u"フルイ目 2.36 の合成粒度は「細目砂」で決まります。"_s,
         12,
         {u"フルイ目 2.36 の"_s, u"合成粒度は「細目砂」で"_s, u"決まります。"_s}},
        // A quoted name is read as one: it goes to the next line whole rather
        // than break between its own phrases ("再生骨材の" / "登録」").
        {u"総括表の「再生骨材」ボタンで開く「再生骨材の登録」で粒度を見直して下さい。"_s,
         22,
         {u"総括表の「再生骨材」ボタンで開く"_s, u"「再生骨材の登録」で粒度を見直して下さい。"_s}},
        // One too long for a line of its own breaks between its phrases first.
        {u"「添加量を増やしても針入度が大きくならない」"_s,
         12,
         {u"「添加量を増やしても"_s, u"針入度が大きくならない」"_s}},
        // A text that fits stays one line.
        {u"計算できません。"_s, 40, {u"計算できません。"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(BreakBetweenPhrases(c.text, c.room, Characters), c.lines)
            << BreakBetweenPhrases(c.text, c.room, Characters).join(u'|').toStdString();
    }
}

// A word wider than the room breaks where it must, but no line starts with
// a small kana, a long-vowel mark or a closing mark.
TEST(LineBreakTest, AWordWiderThanTheRoomBreaksWithinTheRules)
{
    const QString word = u"アスファルトフィニッシャー」"_s;
    for (int room = 2; room <= 6; ++room) {
        const QStringList lines = BreakBetweenPhrases(word, room, Characters);
        EXPECT_EQ(lines.join(QString()), word);
        for (const QString& line : lines) {
            EXPECT_LE(line.size(), room + 2) << line.toStdString();
            for (const QString& mark : {u"ー"_s, u"ッ"_s, u"」"_s, u"ャ"_s, u"ィ"_s, u"ァ"_s})
                EXPECT_FALSE(line.startsWith(mark)) << room << " " << lines.join(u'|').toStdString();
        }
    }
}
