#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Database.h"
#include "platform/DateTime.h"

// What the aggregate test tables share: a test is one row identified by its
// data name (DataName) and date (hiduke) under a plain integer id, and it is
// linked to construction projects through KojiInfo rows of its kind
// (KubunID) whose SikenID is that id. These queries work on any such table.
namespace SikenLinks {

struct TestTable {
    QString name;   // the table, e.g. "MitudoKyusuiSiken"
    int32_t kubun;  // its KubunID in KojiInfo
};

struct NameDate {
    QString name;
    QString date;  // short date text
};

struct ProjectLink {
    QString code;
    QString projectName;
    QString kosyu;
};

// One data name with its dates (short date texts), for the project tree.
struct TreeRoot {
    QString name;
    QStringList dates;
};

// A project code or a work type given: the rows are limited to those linked
// to that project and work type.
bool Filtered(const QString& code, const QString& kosyu);

// The indexes of a test table: tests are found by id and by name and date.
QList<Database::IndexDef> TableIndexes();

// The rows of a data name, newest date first, filtered as above.
QList<Database::Row> RowsOfName(const TestTable& t, const QString& name, const QString& code, const QString& kosyu);
// The first of those rows; an empty row when there is none.
Database::Row FirstOfName(const TestTable& t, const QString& name, const QString& code, const QString& kosyu);
// The first row of a data name and date (the lowest id); an empty row when
// there is none.
Database::Row FirstOfNameDate(const TestTable& t, const QString& name, TDateTime date);
// The id of the first row of a data name and date; 0 when there is none.
int32_t IdOf(const TestTable& t, const QString& name, TDateTime date);

// Every distinct data name in name order, filtered as above.
QStringList DataNames(const TestTable& t, const QString& code, const QString& kosyu);
// The date of every row of the name, newest first, filtered as above.
QStringList Dates(const TestTable& t, const QString& name, const QString& code, const QString& kosyu);
// Every distinct (name, date), by name and then newest date first.
QList<NameDate> NameDates(const TestTable& t);
// The same of any table with a DataName and a date column indexed together.
QList<NameDate> NameDates(const QString& table, const QString& dateColumn);
// code + ":" + project name of every project the test of that name and date
// is linked to, by code.
QStringList Projects(const TestTable& t, const QString& name, TDateTime date);
// Removes the links of the test of that name and date to the project.
void Unlink(const TestTable& t, const QString& name, const QString& code, TDateTime date);
// The names and dates of the tests linked to a project, by name and date.
QList<TreeRoot> ProjectTree(const TestTable& t, const QString& code);

// The project links of the test of that name and date, as read.
QList<ProjectLink> LinksOf(const TestTable& t, const QString& name, TDateTime date);
// Removes the links of the test to that project and work type.
void UnlinkWorkType(const TestTable& t, const QString& name, const QString& code, const QString& kosyu, TDateTime date);
// Deletes every row of that name and date.
void DeleteRows(const TestTable& t, const QString& name, TDateTime date);
// The warning that refuses to delete a linked test, with its links.
QString LinkedDeleteRefusal(const QList<ProjectLink>& links);

// A date as bound to the Date columns.
QVariant DateParam(TDateTime date);
// The Date column of a row as a date-time.
TDateTime RowDate(const Database::Row& row, const QString& column = QStringLiteral("hiduke"));

}  // namespace SikenLinks

// Lists of every test's name and date grow by moving their bytes.
Q_DECLARE_TYPEINFO(SikenLinks::NameDate, Q_RELOCATABLE_TYPE);
