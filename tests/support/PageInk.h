#pragma once
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class TPageRecorder;

// What a recorded page puts on the paper that a reader must tell apart: the
// ink of every character and the ruled lines of its tables and frames, the
// lines that run across or down the page (drawn as lines, polylines or
// outlined rectangles; no curves or slanted lines). A filled rectangle hides
// what it covers of the lines drawn before it. What is drawn clipped counts
// only inside its clip rectangle (the Marshall charts keep to their
// rectangles that way). All in cm from the page's top-left.
struct PageInk {
    struct Glyph {
        QChar character;
        QString text;  // the text it belongs to
        QRectF box;    // the character's ink
        double sizePt = 0;
        int item = 0;  // which drawn text it came from, counted from 0
        QRectF run;    // the advance box of that drawn text (one line of the font)
    };
    struct Rule {
        QLineF line;
        double width = 0;  // the pen's width
    };
    std::vector<Glyph> glyphs;
    std::vector<Rule> rules;
};

// The report's page frame, cm from the sheet's corner.
inline const QRectF kPageFrameCm(QPointF(2.5, 2.0), QPointF(19.5, 27.95));

// Closer than this, a character runs into the line on paper.
inline constexpr double kInkClearanceCm = 0.015;
// Neighbouring texts on one line closer than this part of their size (a
// half-width character is half of it) read as one.
inline constexpr double kLabelSpaceEm = 0.4;
// The smallest size a printed text is still read at.
inline constexpr double kReadablePoints = 6.0;
// The smallest size a name may take on two lines of a cell too low for two
// lines of kReadablePoints (the summary sheet's heads, 3.7 mm): set one
// line there, a long name would be narrowed past reading instead.
inline constexpr double kReadableTwoLinePoints = 4.25;

// Page `page` (1-based) of a recorded document, replayed to find its ink.
PageInk ReadPageInk(const TPageRecorder& doc, int page);

// Every character whose ink box comes closer than `clearanceCm` to a rule or
// crosses it, one line each ("6 of "21.007" at (x, y)-(x, y) on the rule
// (x, y)-(x, y)"); empty when all stand clear.
QStringList InkOnRules(const PageInk& ink, double clearanceCm = 0.0);

// Characters drawn smaller than `points`, one line each.
QStringList InkSmallerThan(const PageInk& ink, double points);
// The same, but the characters of a line that begins or ends one of `heads`
// (a name on two lines) count only below kReadableTwoLinePoints.
QStringList InkSmallerThan(const PageInk& ink, double points, const QStringList& heads);

// Characters of different texts whose ink overlaps, one line for each pair
// ("8 of "80" at (x, y)-(x, y) over 9 of "90" at ..."); empty when all stand
// apart.
QStringList InkOverInk(const PageInk& ink);

// Neighbouring texts on one line, with no rule between them, whose inks
// stand closer than kLabelSpaceEm of the smaller one's size, one line for
// each pair ("0 of "4.5" at ... runs into 5 of "5.0" at ..."). Pieces of one
// text drawn end to end (a number's decimals, a unit's raised digit) and
// characters spread over a box one by one are one text.
QStringList InkRunTogether(const PageInk& ink);

// Each of the `heads` (names a table sets over its columns or rows) found
// broken into lines one under the other in its cell where a line is a
// single letter or figure, or brackets alone, or where a line begins with
// a mark no line begins with (、。）」, a small kana, ー: NoLineStart of
// platform/LineBreak.h) or ends with （「, one line each ("スクリーニングス"
// broken into "スクリーニング" / "ス" at ...).
QStringList InkLonelyLines(const PageInk& ink, const QStringList& heads);

// Whether the page carries the frame `frame`: its four sides are ruled.
bool HasFrame(const PageInk& ink, const QRectF& frame);
// Characters and rules whose ink reaches outside the frame `frame` ruled on
// the page (a rule on the frame's own line stays within the frame's pen).
QStringList InkOutsideFrame(const PageInk& ink, const QRectF& frame);

// Every page of the document: the characters closer than kInkClearanceCm to
// a ruled line or crossing it, those smaller than kReadablePoints, those
// over another text's, texts that run together, the `heads` broken into a
// lonely character or bracket, and on a page with the report's frame
// whatever reaches outside it; each line led by its page ("page 2: ..."), empty when
// there are none.
QStringList InkFaults(const TPageRecorder& doc, const QStringList& heads = {});
