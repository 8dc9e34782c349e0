#include "platform/LineBreak.h"

namespace {

enum class Kind { Kana, Word, Open, Close, Space, Other };

bool In(char16_t c, const char16_t* set)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

// Marks a line never starts with: closing brackets and punctuation, small
// kana, the long-vowel and repetition marks.
bool NoLineStart(char16_t c)
{
    return In(c,
              u"、。，．・：；！？）」』】〕］｝〉》,.:;!?)]}"
              u"ーゝゞヽヾ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶｧｨｩｪｫｯｬｭｮｰﾞﾟ");
}

Kind KindOf(char16_t c)
{
    if (c == u' ' || c == u'\u3000' || c == u'\t')
        return Kind::Space;
    if (In(c, u"（「『【〔［｛〈《([{"))
        return Kind::Open;
    if (In(c, u"、。，．：；！？）」』】〕］｝〉》,:;!?)]}"))
        return Kind::Close;
    if (c >= 0x3041 && c <= 0x309F)
        return Kind::Kana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0x3400 && c <= 0x4DBF) || c == u'々' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
        (c >= u'a' && c <= u'z') || (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
        (c >= 0xFF41 && c <= 0xFF5A))
        return Kind::Word;
    return Kind::Other;
}

// Whether a line may break between characters i - 1 and i.
bool PhraseBreak(const QString& s, qsizetype i)
{
    const char16_t before = s[i - 1].unicode(), after = s[i].unicode();
    if (NoLineStart(after) || KindOf(before) == Kind::Open)
        return false;
    const Kind b = KindOf(before), a = KindOf(after);
    return b == Kind::Close || b == Kind::Space || a == Kind::Open || (b == Kind::Kana && a == Kind::Word);
}

// Whether a line may break there at all: between any two characters but
// before a mark that never starts a line or after an opening bracket.
bool CharacterBreak(const QString& s, qsizetype i)
{
    return !NoLineStart(s[i].unicode()) && KindOf(s[i - 1].unicode()) != Kind::Open;
}

}  // namespace

QStringList BreakBetweenPhrases(const QString& paragraph, int room, const std::function<int(const QString&)>& width)
{
    QStringList phrases;
    qsizetype start = 0;
    for (qsizetype i = 1; i < paragraph.size(); ++i) {
        if (PhraseBreak(paragraph, i)) {
            phrases << paragraph.mid(start, i - start);
            start = i;
        }
    }
    if (start < paragraph.size() || phrases.isEmpty())
        phrases << paragraph.mid(start);

    QStringList lines;
    QString line;
    for (QString phrase : phrases) {
        if (line.isEmpty() || width(line + phrase) <= room) {
            line += phrase;
        } else {
            lines << line;
            line = phrase;
        }
        // A phrase too wide for a line of its own is broken where it must:
        // at the last character that fits, or where the marks that never
        // start a line let it, just past the room.
        while (width(line) > room && line.size() > 1) {
            qsizetype cut = line.size() - 1;
            while (cut > 0 && (width(line.left(cut)) > room || !CharacterBreak(line, cut)))
                --cut;
            if (cut == 0) {
                cut = 1;
                while (cut < line.size() && !CharacterBreak(line, cut))
                    ++cut;
                if (cut == line.size())
                    break;
            }
            lines << line.left(cut);
            line = line.mid(cut);
        }
    }
    lines << line;
    // Spaces where a line was broken are not shown at its end.
    for (QString& l : lines)
        while (l.size() > 1 && KindOf(l.back().unicode()) == Kind::Space)
            l.chop(1);
    return lines;
}

QStringList BreakTextBetweenPhrases(const QString& text, int room, const std::function<int(const QString&)>& width)
{
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines;
    for (const QString& paragraph : paragraphs.split(u'\n'))
        lines << BreakBetweenPhrases(paragraph, room, width);
    return lines;
}
