#pragma once
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QStringList>

#include "platform/LineBreak.h"

// The lines a word-wrapped label of a message shows, as the phrase rule
// breaks its text at the label's width. `drawn`: the label draws exactly
// these lines (its picture equals that of a label of the same place, font
// and colour showing them unwrapped), not lines wrapped at any character;
// `fit`: each line fits the label's width and all of them its height.
struct LabelLines {
    QStringList lines;
    bool drawn = false;
    bool fit = false;
    // Whether no line break falls inside `word` (each time it occurs, one
    // line holds it whole).
    bool Whole(const QString& word) const { return lines.join(QString()).count(word) == lines.join(u'|').count(word); }
};

inline LabelLines ReadLabelLines(QLabel* label)
{
    LabelLines read;
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const QFontMetrics metrics(label->font());
    read.lines = BreakTextBetweenPhrases(label->text(), room.width(),
                                         [&](const QString& s) { return metrics.horizontalAdvance(s); });
    read.fit = metrics.lineSpacing() * read.lines.size() <= room.height() + metrics.leading();
    for (const QString& line : read.lines)
        read.fit = read.fit && metrics.horizontalAdvance(line) <= room.width();
    QLabel shown(label->parentWidget());
    shown.setGeometry(label->geometry());
    shown.setFont(label->font());
    shown.setStyleSheet(label->styleSheet());
    shown.setAlignment(label->alignment());
    shown.setMargin(m);
    shown.setText(read.lines.join(u'\n'));
    read.drawn = shown.grab().toImage() == label->grab().toImage();
    return read;
}

// A reason or note label draws its text between phrases at its width, whole,
// and splits none of the words its messages end in.
inline ::testing::AssertionResult ShownBetweenPhrases(const QLabel* shownLabel)
{
    const LabelLines shown = ReadLabelLines(const_cast<QLabel*>(shownLabel));
    const std::string lines = shown.lines.join(u'|').toStdString();
    if (!shown.drawn)
        return ::testing::AssertionFailure() << "not drawn as " << lines;
    if (!shown.fit)
        return ::testing::AssertionFailure() << "does not fit the label: " << lines;
    for (const char16_t* word : {u"できません。", u"進めません", u"足りません", u"多すぎます", u"取り直しました"})
        if (!shown.Whole(QString::fromUtf16(word)))
            return ::testing::AssertionFailure() << "splits a word: " << lines;
    return ::testing::AssertionSuccess() << lines;
}
