#pragma once
#include <QList>
#include <QString>
#include <array>

#include "data/Simei.h"
#include "platform/Database.h"
#include "platform/DateTime.h"
#include "platform/ShortString.h"

// The aggregate test summary of one aggregate: names, origin and supplier,
// the grading against its standard, the properties with their standards, the
// shape and clay-lump tests, the tester and remarks; one row of the table
// KotuzaiSikenItiranhyo. The new-aggregate print fills it and the summary
// sheet is drawn from it.
class TKotuzaiSikenItiranhyo {
public:
    // Makes sure the person table exists (through the tester).
    TKotuzaiSikenItiranhyo();

    static constexpr int kProperties = 6;
    static constexpr int kSieves = 19;

    int Id = 0;
    QString DataName;
    QString PrintName;
    QString Santi;      // origin
    QString Nounyusya;  // supplier
    QString KeijouSiken;       // shape test (%)
    QString NendokairyoSiken;  // clay-lump test (%)
    TSimei Simei;              // the tester
    TDateTime FHiduke = 0;     // the sieve test taken over
    TDateTime MHiduke = 0;     // the density test taken over
    TDateTime SHiduke = 0;     // date of the summary
    int Syurui = 0;            // 0 coarse, any other value fine
    int KikakuHyoji = 0;       // 1: property standards shown, 2: grading standard printed, 3: both
    // Index 0 is property/sieve 1: Seijo[0] is Seijo1.
    std::array<QString, kProperties> Seijo;  // 表乾密度, 見掛密度, かさ密度, 吸水量, 安定性, すり減り量
    std::array<QString, kProperties> SeijoKikaku;
    std::array<QString, kSieves> Furui;   // % passing of sieves 1 to 19, or "-"
    std::array<QString, kSieves> Kikaku;  // their standard ranges, or "-"
    ShortString<255> Bikou{};             // remarks, each line ended by a carriage return

    static inline const QString kTable = QStringLiteral("KotuzaiSikenItiranhyo");

    // The table's fields in their order.
    static QList<Database::FieldDef> TableFields();
    // True when the table exists; otherwise asks whether to create it and
    // does on Yes, answering false either way.
    static bool CreateTable();
    // Every text, the tester, the dates, the class and the layout emptied;
    // the id stays.
    void Clear();

    bool ShowsGradingStandard() const { return KikakuHyoji == 2 || KikakuHyoji == 3; }
    bool ShowsPropertyStandards() const { return KikakuHyoji == 1 || KikakuHyoji == 3; }
};

// The program's one summary, created at start-up with the summary window.
extern TKotuzaiSikenItiranhyo* KotuzaiSikenItiranhyoObj;
