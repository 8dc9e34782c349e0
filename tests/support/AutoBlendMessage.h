#pragma once
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <utility>

// What a refused automatic calculation of the ratios tells the user, read
// back from its message: the sieve and the aggregate where it stopped, and
// the aggregates to fix with the ratio to give each (fix and ratio the
// first of them); empty where it says none.
struct AutoBlendMessage {
    QString sieve, aggregate, fix, ratio;
    QList<std::pair<QString, QString>> fixes;
};

inline AutoBlendMessage ReadAutoBlendMessage(const QString& text)
{
    AutoBlendMessage said;
    const QRegularExpressionMatch where =
        QRegularExpression(QString::fromUtf8("フルイ目 (\\S+) [^「]*「([^「」]+)」の配合率が")).match(text);
    said.sieve = where.captured(1);
    said.aggregate = where.captured(2);
    const QRegularExpressionMatch advice =
        QRegularExpression(QString::fromUtf8("で((?:「[^「」]+」と)*「[^「」]+」)にチェックを付け、配合率を"
                                             "(?: |それぞれ )(\\d+(?: と \\d+)*) にすると"))
            .match(text);
    const QStringList ratios = advice.captured(2).split(QString::fromUtf8(" と "), Qt::SkipEmptyParts);
    QStringList names;
    for (const QRegularExpressionMatch& name :
         QRegularExpression(QString::fromUtf8("「([^「」]+)」")).globalMatch(advice.captured(1)))
        names << name.captured(1);
    for (int i = 0; i < names.size() && i < ratios.size(); ++i)
        said.fixes.append({names[i], ratios[i]});
    if (!said.fixes.isEmpty()) {
        said.fix = said.fixes[0].first;
        said.ratio = said.fixes[0].second;
    }
    return said;
}
