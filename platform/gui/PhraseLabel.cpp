/*
 * Draws word-wrapped plain-text labels with their lines broken between phrases instead of at any
 * character. WrapBetweenPhrases puts a PhraseWrap filter on the label, and at each paint the
 * filter checks Applies and, when it holds, draws the lines from PhraseLines inside TextRect in
 * place of QLabel's own painting. A label later given rich text, a pixmap, a movie or a frame is
 * drawn by Qt again. The painter and PhraseLines both break at TextRect's width, so the lines
 * returned are the lines drawn.
 */
#include "platform/gui/PhraseLabel.h"

#include "platform/LineBreak.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// Checked anew at each paint. An automatic text format counts as plain only while its text does
// not look rich.
bool Applies(const QLabel* label)
{
    return label->wordWrap() && label->pixmap().isNull() && !label->movie() && label->frameShape() == QFrame::NoFrame &&
           label->textFormat() != Qt::RichText &&
           (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()));
}

// Where the label lays its text out: inside its margin and indent.
QRect TextRect(const QLabel* label)
{
    QRect r = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const int indent = label->indent();
    // Only a positive indent moves edges, and only the sides the alignment names: indent 5 with
    // AlignLeft | AlignVCenter narrows only the left side by 5.
    if (indent > 0) {
        const Qt::Alignment a = label->alignment();
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

class PhraseWrap : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is only ever installed on a QLabel, so the cast holds.
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() != QEvent::Paint || !Applies(label))
            return false;
        QPainter painter(label);
        QStyleOption option;
        option.initFrom(label);
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        label->style()->drawItemText(&painter, TextRect(label), int(align), option.palette, label->isEnabled(),
                                     PhraseLines(label).join(u'\n'), label->foregroundRole());
        // True keeps QLabel from painting its own character-wrapped text over these lines.
        return true;
    }
};

}  // namespace

void WrapBetweenPhrases(QLabel* label)
{
    // A second call finds the filter, which is the label's child, and adds none.
    if (label->findChild<PhraseWrap*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    label->installEventFilter(new PhraseWrap(label));
    label->update();
}

QStringList PhraseLines(const QLabel* label)
{
    if (!Applies(label))
        return label->text().split(u'\n');
    const QFontMetrics metrics(label->font());
    return BreakTextBetweenPhrases(label->text(), TextRect(label).width(),
                                   [&](const QString& s) { return metrics.horizontalAdvance(s); });
}
