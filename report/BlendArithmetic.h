#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "data/Gozai.h"

// The arithmetic the report does itself, apart from the drawing: the blended
// grading of the blend tables ("合成粒度の計算") and the aggregate blend with
// the old asphalt of the recycled aggregates ("骨材配合").

// The decimals of the blend tables (setting value2): "0" to "3" digits; an
// empty or any other text gives one decimal.
struct BlendFormat {
    QString Mask;
    int Digits = 1;
};
BlendFormat BlendFormatOf(const QString& value2);

// Which of the blend tables: before the density correction, after it, or
// the one table of a blend without correction. The last two blank the
// blended value where the target is "-" (when asked).
enum class BlendTableKind { BeforeCorrection, AfterCorrection, Uncorrected };

// One aggregate column: its ratio (Ａ) and its % passing per sieve row (Ｂ),
// as stored.
struct BlendAggregate {
    QString Ratio;
    QStringList Passing;
};

struct BlendGradingTable {
    // [aggregate][sieve row]: the share the blend counted. The whole ratio on
    // the sieves coarser than the aggregate's first positive product (its
    // passing blank, "-" or 0 there); else the product, empty where the
    // passing is blank. Each row's shares are rounded so that they add up to
    // the row's blended value.
    QList<QStringList> Products;
    QList<double> Sums;        // per sieve row: the stored value, else the unrounded shares' sum rounded once
    QStringList Blended;       // per sieve row, as printed
    QStringList ChartBlended;  // per sieve row, as the chart plots it
};

// Ratio x passing per aggregate and sieve row. A row's blended value is the
// one the design stored (`stored`, the texts of the rows) where it stored a
// number: the figure every later step took. Without a stored grading it is
// the products summed unrounded and rounded once to the format's decimals,
// as the blending step does; so too a row stored as "-", and the whole table
// when a stored value cannot be the sum of these products (more decimals
// than the format's, or further off than moving each product less than a
// step reaches). The printed products add up to the row's value, each as it
// rounds on its own unless the value needs it moved (RoundToGivenTotal). An
// aggregate counts as passing 100 % on the sieves coarser than its first
// positive product. `targets` are the target texts of the rows;
// `dashWhereTargetDash` is the setting CalcNoneRyudoKikaku.
BlendGradingTable CalcBlendGradingTable(const QList<BlendAggregate>& aggregates, const QStringList& targets, int rows,
                                        BlendTableKind kind, const BlendFormat& format, bool dashWhereTargetDash,
                                        const QStringList& stored = QStringList());

// The blended grading the blending step stored with the record's blend
// (texts of the first `rows` used sieves), when it is the blend of these
// aggregates: each one's ratio (compared as a number) the one the step
// stored in its column. Else none: the blend after the density correction,
// or ratios changed since.
QStringList StoredBlendedGrading(const GozaiRecord& r, const QList<BlendAggregate>& aggregates, int rows);

// Column Ｂ of a recycled aggregate: its ratio Ａ with the old asphalt it
// carries, A / (1 - Pa / 100) to two decimals. An asphalt content of 100 %
// throws EZeroDivide.
QString OldAsphaltIncluded(double a, double pa);

// One aggregate row of the aggregate blend table.
struct AggregateBlendRow {
    QString PrintName;
    QString A, B;          // as printed
    QString MarkA, MarkB;  // "①" "②", "①’" "②’" on recycled rows
    QString Remark;        // the formula of Ｂ on recycled rows
};

struct AggregateBlendTable {
    QList<AggregateBlendRow> Rows;
    double SumA = 0, SumB = 0;
    int RecycledRows = 0;
    QString OldAsphaltRemark;  // how the old asphalt amount follows from the rows
};

// The first `rows` aggregates of the blending table with the ratios in force
// (corrected when the density correction applies).
AggregateBlendTable CalcAggregateBlend(const GozaiRecord& r, int rows);

// The blending ratio of the material called `name` (as the blend stores it,
// or a copy cut to 16 bytes) in the density correction table, entries 1 to
// `entries`: the corrected ratio unless the correction was left out. The
// entry is the one of the blend's column with that name; the table's own
// names are cut to 16 bytes, so one of them is taken only for the one
// material whose name it is a cut of. Empty when none, or when two materials
// share the cut name and the blend's columns do not tell which.
QString BlendRatioOf(const GozaiRecord& r, const QString& name, int entries);

// The blending ratio of entry `entry` (1 to `entries`) of the theoretical
// maximum density table that the step's percentages were computed from: the
// density correction's (BlendRatioOf) while it is the one the step holds,
// else the step's own in the correction's decimals (the correction stored
// anew since); for a recycled aggregate, which the step holds with its old
// asphalt, the aggregate's part of that. Empty where BlendRatioOf is.
QString LabMixRatioOf(const GozaiRecord& r, int entry, int entries);

// The figures of step 5 that the laboratory mix table prints beside the
// inner percentages of the theoretical maximum density step: each case's
// asphalt content, new asphalt and modifier (外割), and the additive (外割).
// They are those the step computed its percentages from: step 5's as stored
// while they give the case's percentages; after step 5 was stored anew and
// the step not made again, those of the content (in step 5's tenths) that
// gives them, the other inputs being as they are. A case that no content
// gives keeps step 5's figures, of which the print warns; a case the step
// did not compute (a content added since) has none.
struct LabMixCase {
    QString Content;  // as step 5 stores a content ("5.5")
    QString NewAsphaltOuter, ModifierOuter;
    bool Recovered = false;  // not step 5's figures as stored
    // Step 5's figures kept, though they do not give the case's percentages.
    bool Unmatched = false;
};
struct LabMixCases {
    QList<LabMixCase> Cases;  // cases 0 to `cases` - 1
    QString AdditiveOuter;
};
LabMixCases LabMixCaseFigures(const GozaiRecord& r, int cases);

// The worked example of the laboratory mix table: the first asphalt content's
// outer (外割) amounts taken back to inner (内割) percentages.
struct LabMixExampleRow {
    QString Name;  // the entry's material name
    bool Recycled = false;
    QString Outer;  // ② (外割); for a recycled aggregate its ratio with old asphalt
    QString Inner;  // the stored inner percentage of the first case
    // Recycled aggregates only: the aggregate and its old asphalt, outer and
    // inner; the old asphalt's inner part is what the row's inner percentage
    // leaves after the aggregate's, so the two add up to it.
    QString Aggregate, OldAsphalt, AggregateInner, OldAsphaltInner;
};
struct LabMixExample {
    QList<LabMixExampleRow> Rows;  // entries 1 to r
    QString NewAsphaltOuter, NewAsphaltInner, AdditiveOuter, AdditiveInner;
    double OuterTotal = 0;  // Σ, the total the inner percentages divide by
};
// `entries`: the material columns r of the table (the aggregates, and the
// modifier when used). An asphalt content of 100 % in a recycled aggregate
// throws EZeroDivide; a Σ of 0 leaves the inner parts of the recycled rows empty.
LabMixExample CalcLabMixExample(const GozaiRecord& r, int entries);
