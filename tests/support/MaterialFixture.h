#pragma once
#include <QByteArray>
#include <QString>
#include <initializer_list>

#include "data/MaterialFile.h"

// Writes material files byte by byte, the way the tests want them: a header
// and records with chosen dates and flags, and the bytes of a file read back.
namespace MaterialFixture {

struct Rec {
    QString date;     // "yyyy/mm/dd"
    int32_t deleted;  // 0 live, 1 deleted
    QByteArray fill;  // repeated over the values, so each record is recognisable
};

// A header of `kind` whose bytes after the name are `fill` repeated.
QByteArray Header(const MaterialKind& kind, const QString& name, char fill = 0);
QByteArray Record(const MaterialKind& kind, const Rec& rec);
void Write(const QString& path, const QByteArray& header, std::initializer_list<QByteArray> records,
           const QByteArray& tail = {});
QByteArray ReadAll(const QString& path);
double DateAt(const QByteArray& file, qsizetype offset);
int32_t FlagAt(const QByteArray& file, qsizetype offset);

}  // namespace MaterialFixture
