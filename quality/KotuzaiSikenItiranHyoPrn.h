#pragma once
#include <QString>

class TKotuzaiSikenItiranhyo;
class TPageRecorder;
class TSinkotuzai;

// The aggregate test summary sheet ("アスファルト混合物の骨材試験一覧表"): one
// landscape page drawn from KotuzaiSikenItiranhyoObj in centimetres. The
// caller opens the document (BeginDoc), draws the frame and the data, and
// closes it (EndDoc).
class TKotuzaiSikenItiranHyoPrn {
public:
    // The frame, the title and the headings.
    void DrawFrame(TPageRecorder& prevX, const QString& fontName);
    // The chart, the sieve table, the names, remarks, month and properties.
    void DrawData(TPageRecorder& prevX, const QString& fontName);
};

// A % passing the sieve table shows: "-" marks a sieve outside the grading
// standard, which only the chart data carries.
bool SummarySieveShown(const QString& passing);

// The new-aggregate print's part of the summary: names, tester (looked up in
// the person table), class, the grading of sieves 1 to 18 against the
// standard ("-" and "-" for a sieve outside it) and the six properties.
// Everything else keeps what the summary holds.
void FillSummaryFromNewAggregate(TKotuzaiSikenItiranhyo& summary, const TSinkotuzai& aggregate, const QString& tester);
