#pragma once
#include <QRegularExpression>
#include <QString>

// What a refused automatic calculation of the ratios tells the user, read
// back from its message: the sieve and the aggregate where it stopped, and
// the aggregate to fix with the ratio to give it; empty where it says none.
struct AutoBlendMessage {
    QString sieve, aggregate, fix, ratio;
};

inline AutoBlendMessage ReadAutoBlendMessage(const QString& text)
{
    AutoBlendMessage said;
    const QRegularExpressionMatch where =
        QRegularExpression(QString::fromUtf8("フルイ目 (\\S+) [^「]*「([^「」]+)」の配合率が")).match(text);
    said.sieve = where.captured(1);
    said.aggregate = where.captured(2);
    const QRegularExpressionMatch advice =
        QRegularExpression(QString::fromUtf8("「([^「」]+)」にチェックを付け、配合率を (\\d+) にすると")).match(text);
    said.fix = advice.captured(1);
    said.ratio = advice.captured(2);
    return said;
}
