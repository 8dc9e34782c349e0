#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "data/Gozai.h"

// Mixture records for tests: every byte of the record holds a value that
// depends on its offset (and a seed), so a test can tell which bytes an
// operation touched; a few texts are set on top, leaving their slack bytes.
namespace GozaiBuilder {

uint8_t PatternByte(int offset, uint8_t seed);
void FillKnownBytes(GozaiRecord& r, uint8_t seed = 0);
// FillKnownBytes plus the names, date, company data and remarks of a mixture.
void BuildKnownRecord(GozaiRecord& r, const QString& mixtureName, uint8_t seed = 0);
void FillKnownBytes(MrsSimSetteiRecord& s, uint8_t seed = 0);

QByteArray Bytes(const GozaiRecord& r);
QByteArray Bytes(const MrsSimSetteiRecord& s);
// Byte-level access to a file of the data folder.
void WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);
// A file of the given length whose bytes follow the pattern.
QByteArray PatternBytes(int length, uint8_t seed);

}  // namespace GozaiBuilder
