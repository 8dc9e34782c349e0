#pragma once
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// The lines a message box shows its text in, and whether each fits the
// width its label has, so that the box breaks none of them further.
struct BoxLines {
    QStringList lines;
    bool fit = false;
};

inline BoxLines ReadBoxLines(QWidget* box)
{
    BoxLines read;
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return read;
    read.lines = label->text().split(u'\n');
    read.fit = true;
    const QFontMetrics metrics(label->font());
    for (const QString& line : read.lines)
        read.fit = read.fit && metrics.horizontalAdvance(line) <= label->contentsRect().width();
    return read;
}
