#pragma once
#include <QString>
#include <QStringList>

class TFuruiwakeSiken;
class TPageRecorder;

// The sieve test's printouts, drawn in centimetres on the page being built:
// the test report "フルイ分け試験結果報告書" (portrait, one page per test) and
// the list "材料のフルイ分け試験一覧表" (landscape, the curves of several test
// dates of one sample on one chart). The settings hin_kojimeiprn,
// hin_soryurituprn, hin_furuiketa_g and hin_furuiketa_per decide the project
// row, the fineness modulus and the decimals.
class THinkanPrint {
public:
    // The frames, headings, sieve labels, standard ranges and the grading
    // chart of the record.
    void DrawReportForm(TPageRecorder& prev, const QString& fontName, const TFuruiwakeSiken& test);
    // The names, date, tester, totals, the table values, the fineness
    // modulus and the remarks; kojiCode names the project printed.
    void DrawReportValues(TPageRecorder& prev, const QString& fontName, const TFuruiwakeSiken& test,
                          const QString& kojiCode);
    // The list page: the standard band of the record and the mean curve of
    // each date of its data name; the record is loaded again afterwards.
    void DrawListPage(TPageRecorder& prev, const QString& fontName, TFuruiwakeSiken& test, const QStringList& dates);
};

// The reports of every test of the data name (of those linked to the project
// when kojiCode is given), newest first, one page each; the record is left
// holding the last one printed.
void PrintFuruiwakeReports(TPageRecorder& prev, const QString& fontName, TFuruiwakeSiken& test, const QString& dataName,
                           const QString& kojiCode);

// The notes of a sample: the lines of the CP932 text file named exactly after
// the data name in the current folder; none when it cannot be read or the name
// is that of one of the program's own files.
QStringList ReadSampleNotes(const QString& dataName);
// Writes the notes file (CR LF after each line); EInOutError when it cannot,
// and, without writing, when the name is that of one of the program's own
// files (a mixture, a material, a master file...).
void WriteSampleNotes(const QString& dataName, const QStringList& lines);
