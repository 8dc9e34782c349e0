#pragma once
#include <QString>
#include <QStringList>
#include <array>

// What the test windows can take a grading from: the material masters, the
// mixture files and the quality-control mix definitions. The data selection
// dialog lists them and hands back one choice as texts.

// The lists of the dialog, in its tab order; QualityMix is its second page.
enum class SelectDataKind {
    Asphalt,            // "ｱｽﾌｧﾙﾄ"
    FineAggregate,      // "細骨材"
    CoarseAggregate,    // "粗骨材"
    RecycledAggregate,  // "再生骨材"
    StonePowder,        // "石粉"
    Pigment,            // "顔料"
    Modifier,           // "改質剤"
    RecyclingAdditive,  // "再生添加剤"
    Mixture,            // "合材"
    QualityMix,         // page "合材データ"
};

struct SelectDataResult {
    QString Name;
    QString PrintName;
    QString DateText;
    QString StandardName;
    std::array<QString, 19> Percent;  // % passing of sieve row 0 (106 mm) to 18 (pan)
};

// The lines of a list: "name:yyyy/mm/dd" for the materials, mixture names,
// mix-definition names. The data folder is current meanwhile; the current
// directory is restored afterwards.
QStringList ListSelectData(SelectDataKind kind);

// Fills result from one line of a list. Everything but Name is emptied first;
// a modifier or recycling additive gives nothing more. A mixture of the old
// layout is offered for conversion and the converted file read. Returns false
// when nothing could be taken (the conversion declined, a file gone since it
// was listed): the results are then empty but for Name, and the choice is no
// choice. Errors of the files and tables propagate; the current directory is
// restored in every case.
bool ChooseSelectData(SelectDataKind kind, const QString& line, SelectDataResult& result);
