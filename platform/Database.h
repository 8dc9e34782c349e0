#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

// The master tables. An alias names a folder (the setting "AliasPath_" + alias);
// all tables of the alias live in one SQLite file in that folder. The program
// keeps one connection per database file for the whole run (opened again when
// the file was deleted or replaced); every statement is finished at once, so
// another program is never locked out between statements. Statements take
// their values only through bound
// named parameters (":name"); a failure throws EDatabaseError whose message
// says in the program's words that the database file (named) could not be
// read or written, and why (FailureReason).
//
// Column types: SQLite does not cut texts to a String field's size, so callers
// cut their texts (ShortString does). A bound QDate is stored as "yyyy-MM-dd"
// and reads back through QVariant::toDate().
namespace Database {

inline constexpr const char* kDefaultAlias = "velmont";
inline constexpr const char* kDatabaseFileName = "velmont.sqlite";
inline constexpr const char* kAliasSettingPrefix = "AliasPath_";

// The alias folder with a trailing "/". When the setting is empty the folder is
// "db" inside the data folder (the setting HaigoDataPath when it names an
// existing folder, else the current directory).
QString AliasFolder(const QString& alias = kDefaultAlias);
QString DatabaseFile(const QString& alias = kDefaultAlias);

// What went wrong, said in the program's words for a failure whose message
// is the driver's own text (a full disk, a read-only or damaged database, one
// in use by another program), with that text after it in brackets.
QString FailureReason(const QString& driverText);

enum class FieldType { String, Integer, Float, Boolean, Date, Time, DateTime, Memo, Bytes };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;      // characters of a String, bytes of Bytes
    bool key = false;  // part of the table's primary key
};

// The columns of one index, in order.
using IndexDef = QStringList;

// While one lives, a database file that does not exist yet when a session
// first opens it is built under another name in one transaction, with no
// journal on the disk, and written to the disk once and given its name when
// the last one ends: the tables a first start creates cost one disk sync, and
// a start cut short leaves no half-made file under the name. A file that
// existed is left alone, so no other program waits on it.
class NewFileBatch {
public:
    NewFileBatch();
    ~NewFileBatch();
    NewFileBatch(const NewFileBatch&) = delete;
    NewFileBatch& operator=(const NewFileBatch&) = delete;
};

// Declares the indexes a table is searched by (named after the table and
// columns). A new table is created with them; a database file gains those of
// its tables it lacks when it is opened, so a file of an earlier version is
// indexed before its first statement, its rows untouched. An index on just a
// table's primary key is left out. Returns true, so that a table's source
// declares them when the program starts:
//     const bool declared = Database::DeclareIndexes("Table", {{"id"}});
bool DeclareIndexes(const QString& table, const QList<IndexDef>& indexes);

using Row = QVariantMap;
using Params = QVariantMap;  // keys with or without the leading ":"; case does not matter

// A table or column name as a quoted SQL identifier.
QString QuoteName(const QString& identifier);
// The value of a row's column, looked up without regard to case.
QVariant Field(const Row& row, const QString& column);

// Several statements in a row on the database's connection (and, if wanted,
// one transaction; a session begun inside another's transaction nests as a
// savepoint). The free functions below use a session per call.
class Session {
public:
    explicit Session(const QString& alias = kDefaultAlias);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A table exists when the database holds it; the name compares without
    // regard to case and a trailing ".db" (the table's old file name) is ignored.
    bool TableExists(const QString& table);
    // The fields marked key make the primary key; the indexes declared for
    // the table are created with it.
    void CreateTable(const QString& table, const QList<FieldDef>& fields);
    // Runs a statement; returns the number of rows it changed.
    int Exec(const QString& sql, const Params& params = {});
    // Runs one statement once per set of values, prepared once.
    void ExecEach(const QString& sql, const QList<Params>& rows);
    QList<Row> Select(const QString& sql, const Params& params = {});
    // Hands each row's values, in column order, to each: for long listings,
    // where a Row per line would cost more than the line itself.
    void SelectEach(const QString& sql, const Params& params, const std::function<void(const QVariantList&)>& each);
    // The first column of the first row; an invalid QVariant when there is none.
    QVariant SelectValue(const QString& sql, const Params& params = {});

    void Begin();
    void Commit();
    void Rollback();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

bool TableExists(const QString& table, const QString& alias = kDefaultAlias);
void CreateTable(const QString& table, const QList<FieldDef>& fields, const QString& alias = kDefaultAlias);
int Exec(const QString& sql, const Params& params = {}, const QString& alias = kDefaultAlias);
QList<Row> Select(const QString& sql, const Params& params = {}, const QString& alias = kDefaultAlias);
QVariant SelectValue(const QString& sql, const Params& params = {}, const QString& alias = kDefaultAlias);

}  // namespace Database
