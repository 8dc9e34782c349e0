#include "platform/LineBreak.h"

#include <vector>

namespace {

enum class Kind { Kana, Word, Open, Close, Space, Other };

// The code point that starts at i and the one that ends there: a character
// outside the basic plane is a surrogate pair, which is never split.
char32_t PointAt(const QString& s, qsizetype i)
{
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(s[i], s[i + 1]);
    return s[i].unicode();
}

char32_t PointBefore(const QString& s, qsizetype i)
{
    if (s[i - 1].isLowSurrogate() && i >= 2 && s[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(s[i - 2], s[i - 1]);
    return s[i - 1].unicode();
}

bool InsidePair(const QString& s, qsizetype i)
{
    return s[i].isLowSurrogate() && s[i - 1].isHighSurrogate();
}

bool In(char32_t c, const char16_t* set)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\u3000' || c == U'\t';
}

Kind KindOf(char32_t c)
{
    if (IsSpace(c))
        return Kind::Space;
    if (NoLineEnd(c))
        return Kind::Open;
    // The marks a phrase ends with.
    if (In(c, u"、。，．：；！？）」』】〕］｝〉》”’､｡｣,:;!?)]}"))
        return Kind::Close;
    if (c >= 0x3041 && c <= 0x309F)
        return Kind::Kana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' || (c >= U'0' && c <= U'9') ||
        (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xFF10 && c <= 0xFF19) ||
        (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A))
        return Kind::Word;
    return Kind::Other;
}

// Whether a line may break between the characters before and after i at
// all: never inside a surrogate pair, before a mark that never starts a line
// or after one that never ends a line (spaces between them aside, as a line
// is shown without them).
bool CharacterBreak(const QString& s, qsizetype i)
{
    if (i <= 0 || i >= s.size() || InsidePair(s, i))
        return false;
    qsizetype next = i;
    while (next < s.size() && IsSpace(s[next].unicode()))
        ++next;
    if (next < s.size() && NoLineStart(PointAt(s, next)))
        return false;
    qsizetype last = i;
    while (last > 0 && IsSpace(s[last - 1].unicode()))
        --last;
    return last == 0 || !NoLineEnd(PointBefore(s, last));
}

// Whether a line may break between phrases there.
bool PhraseBreak(const QString& s, qsizetype i)
{
    if (!CharacterBreak(s, i))
        return false;
    const Kind b = KindOf(PointBefore(s, i)), a = KindOf(PointAt(s, i));
    return b == Kind::Close || b == Kind::Space || a == Kind::Open || (b == Kind::Kana && a == Kind::Word);
}

// Half-width forms are written after the full-width ones they stand for; the
// combining voiced marks by their code.
constexpr char16_t kNoLineStart[] =
    u"）〕］｝〉》」』】〙〗〛｠”’〞〟»)]}｣"
    u"、。，．・：；？！‼⁇⁈⁉､｡･,.:;?!"
    u"‐゠〜～–"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ"
    u"々〻ゝゞヽヾーｰ゛゜\u3099\u309Aﾞﾟ";
constexpr char16_t kNoLineEnd[] = u"（〔［｛〈《「『【〘〖〚｟“‘〝«([{｢";

}  // namespace

QStringView NoLineStartMarks()
{
    return QStringView(kNoLineStart);
}

QStringView NoLineEndMarks()
{
    return QStringView(kNoLineEnd);
}

bool NoLineStart(char32_t c)
{
    return In(c, kNoLineStart);
}

bool NoLineEnd(char32_t c)
{
    return In(c, kNoLineEnd);
}

namespace {

// The places inside a quotation (「再生骨材の登録」, the name of a window or a
// material) that is closed within the paragraph: a name quoted is read as
// one, so it is broken there only when it cannot fit a line of its own.
std::vector<bool> InsideQuotes(const QString& s)
{
    std::vector<bool> inside(size_t(s.size()) + 1, false);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t open = s[i].unicode();
        if (open != u'「' && open != u'『')
            continue;
        const qsizetype close = s.indexOf(QChar(open == u'「' ? u'」' : u'』'), i + 1);
        if (close < 0)
            continue;
        for (qsizetype k = i + 1; k <= close; ++k)
            inside[size_t(k)] = true;
        i = close;
    }
    return inside;
}

// Where a line too wide for the room is broken: at the last phrase break
// that fits, else at the last character that fits, or where the marks that
// never start a line let it, just past the room; 0 when nowhere.
qsizetype ForcedCut(const QString& line, int room, const std::function<int(const QString&)>& width)
{
    for (qsizetype cut = line.size() - 1; cut > 0; --cut)
        if (PhraseBreak(line, cut) && width(line.left(cut)) <= room)
            return cut;
    qsizetype cut = line.size() - 1;
    while (cut > 0 && (width(line.left(cut)) > room || !CharacterBreak(line, cut)))
        --cut;
    if (cut > 0)
        return cut;
    cut = 1;
    while (cut < line.size() && !CharacterBreak(line, cut))
        ++cut;
    return cut == line.size() ? 0 : cut;
}

}  // namespace

QStringList BreakBetweenPhrases(const QString& paragraph, int room, const std::function<int(const QString&)>& width)
{
    const std::vector<bool> quoted = InsideQuotes(paragraph);
    QStringList phrases;
    qsizetype start = 0;
    for (qsizetype i = 1; i < paragraph.size(); ++i) {
        if (!quoted[size_t(i)] && PhraseBreak(paragraph, i)) {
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
        // A phrase too wide for a line of its own (a long quotation, a long
        // word) is broken where it must.
        while (width(line) > room && line.size() > 1) {
            const qsizetype cut = ForcedCut(line, room, width);
            if (cut == 0)
                break;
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
