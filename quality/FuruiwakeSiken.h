#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "data/KojiInfo.h"
#include "data/Simei.h"
#include "data/UnitRyudoKikaku.h"
#include "platform/Database.h"
#include "platform/DateTime.h"

// One sieve analysis test of an aggregate: the masses retained on each sieve
// for two samples and their mean percentage passing, with the sample's names,
// tester, origin and remarks. One row of the table FuruiwakeSiken, identified
// by its data name and test date. Every value is kept as the text the window
// shows. A test may be linked to projects through KojiInfo (kind 1).
class TFuruiwakeSiken {
public:
    // Makes sure the grading standards table exists and asks before creating
    // the project links table.
    TFuruiwakeSiken();

    static constexpr int kRows = 19;  // sieve rows 0 (106 mm) to 18 (pan)
    static constexpr int kKubun = 1;  // the kind of test in KojiInfo
    static inline const QString kTable = QStringLiteral("FuruiwakeSiken");

    int32_t Id = 0;
    QString DataName;
    QString PrintName;
    TDateTime Hiduke = 0;
    int32_t RyudoID = 0;
    TSimei Simei;
    QString Situon;
    QString Situdo;
    QString Tenkou;    // origin
    QString Kousatu1;  // remarks, each line followed by a carriage return
    QString Kousatu2;
    QString Kousatu3;
    bool Checked1 = false;
    bool Checked2 = false;
    QString ZenJyuryo1;
    QString ZenJyuryo2;
    std::array<QString, kRows> Zan_g1;
    std::array<QString, kRows> Zan_g2;
    std::array<QString, kRows> Tuka_per;
    UnitRyudoKikaku::TRyudoKikaku Kikaku;
    TKojiInfo KojiInfo;

    // The 73 fields of the table in their order.
    static QList<Database::FieldDef> TableFields();
    // True when the table exists. Otherwise asks whether to create it
    // (AskToCreateTable) and creates it on Yes; false either way.
    static bool CreateTable();
    // The table as the question about it names it.
    static OfferedTable Offered();

    void Clear();
    void LoadById(int32_t id);
    // The newest test of the name; with a project code or work type, the
    // newest of those linked to that project and work type.
    void LoadLatest(const QString& name, const QString& kojiCode = {}, const QString& kosyu = {});
    void LoadByNameDate(const QString& name, TDateTime date);

    // Saves under the name and date: a new row, or (after asking) over the
    // stored one; then links the project the link object holds and stores
    // the tester. Nothing at all for an empty name.
    void Save(const QString& name, TDateTime date);
    // Deletes the test unless projects are linked to it; then the links are
    // listed in a warning and nothing is deleted.
    void Delete(const QString& name, TDateTime date);

    static void ListDataNames(QStringList& list, const QString& kojiCode = {}, const QString& kosyu = {});
    // Every distinct (name, date text) pair, by name, newest date first.
    static QList<QPair<QString, QString>> ListNameDates();
    // The dates (short date text) of the name, newest first.
    static void ListDates(QStringList& list, const QString& name, const QString& kojiCode = {},
                          const QString& kosyu = {});
    // "code:project name" of every project linked to the test, by code.
    static void ListProjects(QStringList& list, const QString& name, TDateTime date);
    static void UnlinkProject(const QString& name, const QString& kojiCode, TDateTime date);
    // The tests linked to the project: each data name with its dates.
    static QList<QPair<QString, QStringList>> ProjectTree(const QString& kojiCode);

    // The developer's generator of 501 made-up tests.
    void MakeTestData();

    // The remarks lines of a stored remarks text (a last line without a
    // carriage return counts too) and back.
    static QStringList RemarksLines(const QString& text);
    static QString JoinRemarks(const QStringList& lines);

private:
    void LoadFirst(const QList<Database::Row>& rows);
    void ReadRow(const Database::Row& row);
    Database::Params RowParams(int32_t id) const;
    // Inserts the record as a new row under Max(ID) + 1; returns that id.
    int32_t InsertRow() const;
};

// The record of the sieve test window.
extern TFuruiwakeSiken* FuruiwakeSikenObj;
