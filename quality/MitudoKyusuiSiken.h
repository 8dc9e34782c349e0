#pragma once
#include <QList>
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "data/KojiInfo.h"
#include "data/Simei.h"
#include "platform/Database.h"
#include "platform/DateTime.h"
#include "quality/SikenLinks.h"

// One density and water-absorption test of an aggregate (two specimens,
// coarse in a basket or fine in a flask): one row of the table
// MitudoKyusuiSiken, identified by its data name and test date. Every grid
// value is kept as the text the test grid shows.
class TMitudoKyusuiSiken {
public:
    // Makes the tester and the project link, asking before KojiInfo is created.
    TMitudoKyusuiSiken();

    static constexpr int kGridValues = 18;  // grid rows 2..19
    static constexpr int32_t kKubun = 2;    // the kind of test in KojiInfo
    static inline const QString kTable = QStringLiteral("MitudoKyusuiSiken");

    int32_t Id = 0;
    QString DataName;
    QString PrintName;
    TDateTime Hiduke = 0;
    TSimei Simei;                            // the tester
    QString Situon;                          // room temperature
    QString Situdo;                          // humidity
    QString Tenkou;                          // origin of the sample
    QString KansouOndo;                      // drying temperature
    QString Furasuko;                        // flask volume A (cc), fine aggregate only
    int32_t Kotuzaisyu = 0;                  // 0 coarse, 1 fine
    std::array<QString, kGridValues> Grid1;  // specimen No.1
    std::array<QString, kGridValues> Grid2;  // specimen No.2 and the means
    QString Bikou;                           // remarks, each line ended by a CR
    // Per specimen the simulation's ranges of the SSD mass, the SSD density
    // and the water absorption; never stored.
    std::array<std::array<QString, 3>, 2> SimRanges;
    TKojiInfo KojiInfo;  // the project the next save links

    static QList<Database::FieldDef> TableFields();
    // 1 when the table exists; otherwise asks and creates it on Yes, 0.
    static int CreateTable();
    // The table as the question about it names it.
    static OfferedTable Offered();

    // Texts, grid, date, kind, tester and link emptied; the id and the
    // simulation ranges stay.
    void Clear();
    void LoadLatest(const QString& name, const QString& code, const QString& kosyu);
    // No row: cleared, but the two names stay for a new test under them.
    void LoadByNameDate(const QString& name, TDateTime date);
    void ReadRow(const Database::Row& row);
    // Inserts the test, or overwrites the stored one of that name and date
    // after asking; links the project the link object holds.
    void Save(const QString& name, TDateTime date);
    // Deletes the test unless it is still linked to projects, which are listed.
    void Delete(const QString& name, const QString& code, const QString& kosyu, TDateTime date);

    static QStringList ListDataNames(const QString& code = {}, const QString& kosyu = {});
    static QList<SikenLinks::NameDate> ListNameDates();
    static QStringList ListDates(const QString& name, const QString& code = {}, const QString& kosyu = {});
    static QStringList ListProjects(const QString& name, TDateTime date);
    static void UnlinkProject(const QString& name, const QString& code, TDateTime date);
    static QList<SikenLinks::TreeRoot> FillProjectTree(const QString& code);
    // The dates of the tests of a name, oldest first; with a project code,
    // only those linked to that project, each test once.
    static QList<TDateTime> ListPrintDates(const QString& name, const QString& code);
    // The work types of the links of the test of that id, by project code.
    static QMultiMap<QString, QString> LinkedWorkTypes(int32_t id);

    // The remarks as lines (a last piece without CR is a line too) and back.
    static QStringList BikouLines(const QString& bikou);
    static QString LinesToBikou(const QStringList& lines);

    static const SikenLinks::TestTable& Table();

private:
    Database::Params WriteParams() const;
};

// The record of the density test window.
extern TMitudoKyusuiSiken* MitudoKyusuiSikenObj;
