#pragma once
#include <QString>
#include <QStringList>
#include <array>

#include "platform/DateTime.h"

// The sieve test as a quality-control extraction file ("*.hin"): tagged
// lines in CP932, each ended by CR LF, taken from the window as displayed.
struct HinExportData {
    QString DataName;
    QString PrintName;
    QString Tester;
    QString Origin;
    std::array<QString, 19> Ranges;  // the standard's range of sieve row 0 to 18
    TDateTime Date = 0;
    std::array<QString, 2> Total;  // total masses of No.1 and No.2
    // Per sample: retained, cumulative and percent passing of each sieve row,
    // as displayed; empty for a row the standard does not use.
    struct Sample {
        std::array<QString, 19> Retained;
        std::array<QString, 19> Cumulative;
        std::array<QString, 19> Percent;
    };
    std::array<Sample, 2> Samples;
};

// The 440 lines of the file.
QStringList HinLines(const HinExportData& data);
// Writes the file in one step, replacing it; EInOutError when it cannot.
void ExportHinText(const QString& path, const HinExportData& data);
// The proposed file name: data name, "-", the date as yyyy-mm-dd.
QString HinFileName(const QString& dataName, TDateTime date);
