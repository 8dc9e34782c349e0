#pragma once
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "data/Simei.h"
#include "data/TableOffer.h"
#include "platform/Database.h"
#include "platform/DateTime.h"
#include "platform/ShortString.h"
#include "quality/SikenLinks.h"

class TCanvas;
class TFuruiwakeSiken;
class TMitudoKyusuiSiken;

// The aggregate test summary of one aggregate: names, origin and supplier,
// the grading against its standard, the properties with their standards, the
// shape and clay-lump tests, the tester and remarks; one row of the table
// KotuzaiSikenItiranhyo. The new-aggregate print fills it and the summary
// sheet is drawn from it. A summary is found by its data name and creation
// date (SHiduke), never by its id.
class TKotuzaiSikenItiranhyo {
public:
    // Makes the working sieve and density tests (which make sure the tables
    // they lean on exist) and the tester (the person table).
    TKotuzaiSikenItiranhyo();
    ~TKotuzaiSikenItiranhyo();

    static constexpr int kProperties = 6;
    static constexpr int kSieves = 19;

    int Id = 0;
    QString DataName;
    QString PrintName;
    QString Santi;             // origin
    QString Nounyusya;         // supplier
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
    // The tests a summary is taken from, loaded through these.
    std::unique_ptr<TFuruiwakeSiken> FuruiwakeSiken;
    std::unique_ptr<TMitudoKyusuiSiken> MitudoKyusuiSiken;

    static inline const QString kTable = QStringLiteral("KotuzaiSikenItiranhyo");

    // The table's fields in their order.
    static QList<Database::FieldDef> TableFields();
    // True when the table exists; otherwise asks whether to create it
    // (AskToCreateTable) and does on Yes, answering false either way.
    static bool CreateTable();
    // The table as the question about it names it.
    static OfferedTable Offered();
    // Every text, the tester, the dates, the class and the layout emptied;
    // the id stays.
    void Clear();

    // The first row of that name and creation date; with none, Clear.
    void LoadByNameDate(const QString& name, TDateTime date);
    void ReadRow(const Database::Row& row);
    // Inserts the summary under a new id, or overwrites the row of that name
    // and creation date after asking; then stores the tester. Nothing for an
    // empty name.
    void Save(const QString& name, TDateTime date);
    // Deletes every row of that name and creation date.
    void Delete(const QString& name, TDateTime date);

    // The names of the sieve tests, which a summary can be made for.
    static void ListSieveNames(QStringList& list);
    using NameDate = SikenLinks::NameDate;
    // Every stored (name, creation date), by name and then newest first.
    static QList<NameDate> ListNameDates();
    // The creation dates of a name, newest first, as short date texts.
    static void ListDates(QStringList& list, const QString& name);

    // Takes the grading of the sieve test of that name and date over (the
    // pan and the ranges of sieves without value or range stay), with its
    // print name, origin and tester.
    void LoadSieveTest(const QString& name, TDateTime date);
    // Takes the kind and the four mean densities and absorption of the
    // density test of that name and date over.
    void LoadDensityTest(const QString& name, TDateTime date);

    // The grading chart: the standard band on a cleared rectangle, the
    // grading drawn over it.
    void DrawGrading(TCanvas& canvas, const QRect& rect) const;

    // The remarks as lines (a last piece without CR is a line too) and back,
    // each line followed by CR, cut to what the field holds.
    QStringList BikouLines() const;
    void SetBikouLines(const QStringList& lines);

    bool ShowsGradingStandard() const { return KikakuHyoji == 2 || KikakuHyoji == 3; }
    bool ShowsPropertyStandards() const { return KikakuHyoji == 1 || KikakuHyoji == 3; }
};

// The program's one summary, created at start-up with the summary window.
extern TKotuzaiSikenItiranhyo* KotuzaiSikenItiranhyoObj;
