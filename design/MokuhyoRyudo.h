#pragma once
#include <QList>
#include <QString>

#include "data/Gozai.h"

// The target grading step: for every sieve the mixture's grading standard
// uses, its range, the centre of the range and the target grading.
struct MokuhyoRyudoRow {
    int Sieve = 0;   // 1 to 19
    QString Label;   // the sieve as the grids head it
    QString Range;   // the grading standard's range text
    QString Centre;  // "0.0", or the range's own "-" or "_"
    QString Target;  // as typed; the centre while none is stored
};

class TMokuhyoRyudo {
public:
    // The centre of a range text 'lo_hi': the mean of both ends (an empty end
    // counts as 0, a text without "_" is its own centre) with one decimal;
    // "-" and "_" stay as they are.
    static QString CentreOfRange(const QString& range);
    // One row per used sieve, coarse to fine.
    static QList<MokuhyoRyudoRow> Load(const GozaiRecord& r);
    // The rows as shown back into the record: the range text, the centre and
    // the target of each row's sieve. A target of 100 followed by another
    // 100 is stored as "-" (the sieves above the largest that passes whole),
    // except on the pan; sieves without a row keep their texts.
    static void Store(GozaiRecord& r, const QList<MokuhyoRyudoRow>& rows);
};
