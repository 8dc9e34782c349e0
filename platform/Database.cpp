#include "platform/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/Errors.h"
#include "platform/Registry.h"

namespace Database {

QString AliasFolder(const QString& alias)
{
    QString folder = Registry::Read(Registry::kVelmontKey, kAliasSettingPrefix + alias);
    if (folder.isEmpty()) {
        // No folder chosen yet: keep the tables next to the mixtures.
        QString data = Registry::Read(Registry::kVelmontKey, "HaigoDataPath");
        if (data.isEmpty() || !QDir(data).exists())
            data = QDir::currentPath();
        folder = QDir::cleanPath(data + "/db");
    }
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

QString DatabaseFile(const QString& alias)
{
    return AliasFolder(alias) + kDatabaseFileName;
}

namespace {

// Our words for a failure, and the driver's own text after them in brackets.
QString WithDriverText(QString reason, const QString& driverText)
{
    if (!driverText.trimmed().isEmpty())
        reason += QString::fromUtf8("（%1）").arg(driverText.trimmed());
    return reason;
}

}  // namespace

QString FailureReason(const QString& driverText)
{
    // SQLite's own texts for its result codes.
    struct Words {
        const char* driver;
        const char* ours;
    };
    static const Words kWords[] = {
        {"database or disk is full", "ディスクの空き容量が足りません。"},
        {"readonly database", "データベースが読み取り専用になっています。"},
        {"unable to open database file", "データベースのファイルを開けません。"},
        {"file is not a database", "データベースのファイルが壊れています。"},
        {"malformed", "データベースのファイルが壊れています。"},
        {"database is locked", "データベースを他のプログラムが使用しています。"},
        {"disk I/O error", "ディスクの読み書きでエラーが発生しました。"},
        {"no such table", "データベースに必要なテーブルがありません。"},
    };
    QString reason = QString::fromUtf8("データベースの処理でエラーが発生しました。");
    for (const Words& w : kWords) {
        if (driverText.contains(QLatin1String(w.driver), Qt::CaseInsensitive)) {
            reason = QString::fromUtf8(w.ours);
            break;
        }
    }
    return WithDriverText(reason, driverText);
}

QString QuoteName(const QString& identifier)
{
    QString inner = identifier;
    inner.replace('"', QStringLiteral("\"\""));
    return '"' + inner + '"';
}

QVariant Field(const Row& row, const QString& column)
{
    const auto exact = row.constFind(column);
    if (exact != row.constEnd())
        return exact.value();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

namespace {

QString ErrorText(const QSqlError& e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// A statement that only reads, for the words of its failure.
bool OnlyReads(const QString& sql)
{
    const QString s = sql.trimmed();
    return s.startsWith(QLatin1String("select"), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("pragma"), Qt::CaseInsensitive);
}

// Ends the operation with the user's words for a failure of the database
// file: that it could not be read or written, and why.
[[noreturn]] void Fail(const QString& file, bool reading, const QString& reason)
{
    const QString head = reading ? QString::fromUtf8("データベース %1 を読み込めません。")
                                 : QString::fromUtf8("データベース %1 に書き込めません。");
    throw EDatabaseError(head.arg(QDir::toNativeSeparators(file)) + '\r' + reason);
}

[[noreturn]] void Fail(const QString& file, bool reading, const QSqlError& error)
{
    Fail(file, reading, FailureReason(ErrorText(error)));
}

bool IsNameChar(QChar c, bool first)
{
    return c == '_' || (c.unicode() < 128 && (c.isLetter() || (!first && c.isDigit())));
}

// Rewrites ":name" placeholders as "?" and lists the names in order, so that a
// name may appear more than once and compares without regard to case. Quoted
// text and comments are left alone.
QString PositionalSql(const QString& sql, QStringList& names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const QChar close = c == '[' ? QChar(']') : c;
            qsizetype end = sql.indexOf(close, i + 1);
            if (end < 0)
                end = n - 1;
            out += sql.mid(i, end - i + 1);
            i = end;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            qsizetype end = sql.indexOf('\n', i);
            if (end < 0)
                end = n - 1;
            out += sql.mid(i, end - i + 1);
            i = end;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n - 1 : end + 1;
            out += sql.mid(i, end - i + 1);
            i = end;
        } else if (c == ':' && i + 1 < n && IsNameChar(sql[i + 1], true)) {
            qsizetype j = i + 1;
            while (j < n && IsNameChar(sql[j], false))
                ++j;
            names << sql.mid(i + 1, j - i - 1);
            out += '?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

QVariant ParamValue(const Params& params, const QString& name)
{
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        QString key = it.key();
        if (key.startsWith(':'))
            key.remove(0, 1);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(name));
}

QString TypeName(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::String: return QStringLiteral("VARCHAR(%1)").arg(qMax(f.size, 1));
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::Float: return QStringLiteral("REAL");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::DateTime: return QStringLiteral("TIMESTAMP");
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::Bytes: return QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

QString BareTableName(const QString& table)
{
    if (table.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        return table.left(table.size() - 3);
    return table;
}

// The indexes declared for each table, by the table's name in lower case.
struct DeclaredTable {
    QString table;
    QList<IndexDef> indexes;
};

QHash<QString, DeclaredTable>& DeclaredTables()
{
    static QHash<QString, DeclaredTable> tables;
    return tables;
}

bool SameColumns(const IndexDef& a, const QStringList& b)
{
    return a.join(',').compare(b.join(','), Qt::CaseInsensitive) == 0;
}

// Named in lower case: SQLite compares table and index names without regard
// to case, so one spelling of the table is enough.
QString IndexName(const QString& table, const IndexDef& columns)
{
    return (table + '_' + columns.join('_')).toLower();
}

QString IndexSql(const QString& table, const IndexDef& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QuoteName(c);
    return QStringLiteral("create index if not exists %1 on %2 (%3)")
        .arg(QuoteName(IndexName(table, columns)), QuoteName(table), quoted.join(", "));
}

// The columns of a table's primary key, in key order.
QStringList KeyColumns(QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select name from pragma_table_info(?) where pk > 0 order by pk"));
    q.addBindValue(table);
    QStringList keys;
    if (q.exec())
        while (q.next())
            keys << q.value(0).toString();
    return keys;
}

// Gives the tables of a file just opened the declared indexes they lack, in
// one transaction. An index only speeds lookups up: a file that cannot take
// one (read-only, locked by another program) is still used without it.
void AddDeclaredIndexes(QSqlDatabase& db)
{
    if (DeclaredTables().isEmpty())
        return;
    QSet<QString> tables, indexes;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select type, lower(name) from sqlite_master where type in ('table', 'index')")))
            return;
        while (q.next())
            (q.value(0).toString() == QLatin1String("table") ? tables : indexes).insert(q.value(1).toString());
    }
    QStringList statements;
    for (auto it = DeclaredTables().cbegin(); it != DeclaredTables().cend(); ++it) {
        if (!tables.contains(it.key()))
            continue;
        std::optional<QStringList> keys;
        for (const IndexDef& index : it->indexes) {
            if (indexes.contains(IndexName(it->table, index)))
                continue;
            if (!keys)
                keys = KeyColumns(db, it->table);
            if (!SameColumns(index, *keys))
                statements << IndexSql(it->table, index);
        }
    }
    if (statements.isEmpty() || !db.transaction())
        return;
    QSqlQuery q(db);
    for (const QString& sql : statements)
        if (!q.exec(sql)) {
            qWarning("%s: %s", qPrintable(db.databaseName()), qPrintable(ErrorText(q.lastError())));
            q.finish();
            db.rollback();
            return;
        }
    q.finish();
    if (!db.commit())
        db.rollback();
}

std::atomic<int> connectionCounter{0};

// The one connection to a database file, kept for the whole run: opening a
// connection costs far more than any statement the program runs. It holds no
// lock between statements (every query is finished), so other programs are
// not kept out.
struct Connection {
    QString name;
    QString file;
    QString onDisk;  // where it is: another name while a batch builds it
    QSqlDatabase db;
    dev_t device = 0;
    ino_t inode = 0;
    int depth = 0;         // open transaction and savepoints
    bool batched = false;  // new file: built whole by a batch

    ~Connection()
    {
        if (depth > 0)
            db.rollback();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    // False when the file was deleted or replaced since it was opened: the
    // connection would go on with the old file.
    bool StillTheFile() const
    {
        struct stat st;
        return ::stat(QFile::encodeName(onDisk).constData(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
    }
};

using Connections = QHash<QString, std::shared_ptr<Connection>>;

// The batches open now, and the new files' connections they hold.
struct Batches {
    int open = 0;
    std::vector<std::weak_ptr<Connection>> connections;
};

Batches& OpenBatches()
{
    static Batches batches;
    return batches;
}

Connections& OpenConnections()
{
    static Connections* connections = [] {
        // Closed with the application object, while the SQL driver is still there.
        qAddPostRoutine([] { OpenConnections().clear(); });
        return new Connections;
    }();
    return *connections;
}

std::shared_ptr<Connection> ConnectionTo(const QString& file)
{
    Connections& open = OpenConnections();
    const auto found = open.constFind(file);
    if (found != open.constEnd() && found.value()->StillTheFile())
        return found.value();
    // A connection is only dropped here: a session still using it keeps it.
    open.remove(file);
    for (auto it = open.begin(); it != open.end();)
        it = it.value()->StillTheFile() ? std::next(it) : open.erase(it);

    // A new file a batch makes is built under a name of its own and takes its
    // name when whole, so it needs no journal on the disk to be safe.
    const bool building = OpenBatches().open > 0 && !QFile::exists(file);
    auto c = std::make_shared<Connection>();
    c->file = file;
    c->onDisk = building ? file + QStringLiteral(".new") : file;
    if (building) {
        // What an interrupted start left.
        QFile::remove(c->onDisk);
        QFile::remove(c->onDisk + QStringLiteral("-journal"));
    }
    c->name = QStringLiteral("mixdesign-db-%1").arg(++connectionCounter);
    // Before the library's first use, which fixes its settings: SQLite's
    // count of the memory it holds (for statistics nobody reads here) takes
    // a lock around its every allocation, a sixth of a long listing's time.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    Q_UNUSED(configured);
    c->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->name);
    c->db.setDatabaseName(c->onDisk);
    c->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!c->db.open()) {
        const QString driverText = ErrorText(c->db.lastError());
        const QString folder = QFileInfo(file).absolutePath();
        Fail(file, true,
             QFileInfo(folder).isDir()
                 ? FailureReason(driverText)
                 : WithDriverText(QString::fromUtf8("データベースのフォルダが見つかりません。"), driverText));
    }
    {
        // Room in memory for the indexes a laboratory's listings walk after
        // years of tests (SQLite's default 2 MB holds a tenth of them and the
        // rest is read again on every listing). Pages are kept only once read.
        QSqlQuery q(c->db);
        if (!q.exec(QStringLiteral("pragma cache_size = -16384")))
            qWarning("%s: %s", qPrintable(file), qPrintable(ErrorText(q.lastError())));
        // Until it takes its name nothing of it needs keeping: a rollback
        // needs no journal file, and the batch writes it to the disk once.
        if (building && !(q.exec(QStringLiteral("pragma journal_mode = memory")) &&
                          q.exec(QStringLiteral("pragma synchronous = off"))))
            qWarning("%s: %s", qPrintable(file), qPrintable(ErrorText(q.lastError())));
        q.finish();
    }
    struct stat st;
    if (::stat(QFile::encodeName(c->onDisk).constData(), &st) == 0) {
        c->device = st.st_dev;
        c->inode = st.st_ino;
    }
    AddDeclaredIndexes(c->db);
    if (building) {
        c->batched = true;
        if (c->db.transaction())
            c->depth = 1;
        OpenBatches().connections.push_back(c);
    }
    open.insert(file, c);
    return c;
}

}  // namespace

NewFileBatch::NewFileBatch()
{
    ++OpenBatches().open;
}

NewFileBatch::~NewFileBatch()
{
    Batches& batches = OpenBatches();
    if (--batches.open > 0)
        return;
    for (const std::weak_ptr<Connection>& held : batches.connections) {
        const std::shared_ptr<Connection> c = held.lock();
        if (!c || !c->batched)
            continue;
        // Every session has ended its own part by now; what is left open is
        // the batch's transaction. A session still inside its own keeps the
        // file being built, which then never takes its name.
        if (c->depth > 1)
            continue;
        c->batched = false;
        bool whole = true;
        if (c->depth == 1) {
            c->depth = 0;
            if (!c->db.commit()) {
                qWarning("%s: %s", qPrintable(c->file), qPrintable(ErrorText(c->db.lastError())));
                c->db.rollback();
                whole = false;
            }
        }
        // On the disk whole before it takes its name.
        const QByteArray built = QFile::encodeName(c->onDisk);
        const int fd = whole ? ::open(built.constData(), O_RDONLY | O_CLOEXEC) : -1;
        whole = fd >= 0 && ::fdatasync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (whole && ::rename(built.constData(), QFile::encodeName(c->file).constData()) == 0) {
            c->onDisk = c->file;
        } else {
            // Made again, statement by statement, by the next session.
            qWarning("%s: %s", built.constData(), std::strerror(errno));
            ::unlink(built.constData());
        }
        // The next session opens it under its name, with the usual journal.
        Connections& open = OpenConnections();
        if (open.value(c->file) == c)
            open.remove(c->file);
    }
    batches.connections.clear();
}

bool DeclareIndexes(const QString& table, const QList<IndexDef>& indexes)
{
    const QString bare = BareTableName(table);
    DeclaredTables().insert(bare.toLower(), {bare, indexes});
    return true;
}

struct Session::Impl {
    std::shared_ptr<Connection> connection;
    int level = 0;  // the depth of this session's transaction; 0 when none

    QSqlDatabase& db() { return connection->db; }

    // Prepares, binds and runs one statement; the caller reads and finishes it.
    void Run(QSqlQuery& q, const QString& sql, const Params& params)
    {
        QStringList names;
        const QString positional = PositionalSql(sql, names);
        if (!q.prepare(positional))
            Fail(sql, q.lastError());
        for (const QString& n : names)
            q.addBindValue(ParamValue(params, n));
        if (!q.exec()) {
            const QSqlError error = q.lastError();
            q.finish();
            Fail(sql, error);
        }
    }

    [[noreturn]] void Fail(const QString& sql, const QSqlError& error) const
    {
        Database::Fail(connection->file, OnlyReads(sql), error);
    }
    [[noreturn]] void FailToWrite(const QSqlError& error) const { Database::Fail(connection->file, false, error); }

    void RunPlain(const QString& sql)
    {
        QSqlQuery q(db());
        Run(q, sql, {});
        q.finish();
    }

    QString SavepointName() const { return QStringLiteral("mixdesign_%1").arg(level); }
};

Session::Session(const QString& alias) : d(std::make_unique<Impl>())
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        Fail(DatabaseFile(alias), true,
             QString::fromUtf8("データベースを使うための部品 libqt6sql6-sqlite がインストールされていません。"));
    d->connection = ConnectionTo(DatabaseFile(alias));
}

Session::~Session()
{
    if (d->level > 0) {
        try {
            Rollback();
        } catch (const EDatabaseError&) {
            // The connection is in a state no statement can mend; dropping
            // it rolls back whatever is open.
            OpenConnections().remove(d->connection->file);
        }
    }
}

bool Session::TableExists(const QString& table)
{
    const QVariant n = SelectValue(
        QStringLiteral("select count(*) from sqlite_master where type = 'table' and lower(name) = lower(:name)"),
        {{QStringLiteral("name"), BareTableName(table)}});
    return n.toInt() > 0;
}

void Session::CreateTable(const QString& table, const QList<FieldDef>& fields)
{
    QStringList columns, keys;
    for (const FieldDef& f : fields) {
        columns << QuoteName(f.name) + ' ' + TypeName(f);
        if (f.key)
            keys << f.name;
    }
    QStringList quotedKeys;
    for (const QString& k : keys)
        quotedKeys << QuoteName(k);
    if (!keys.isEmpty())
        columns << QStringLiteral("primary key (%1)").arg(quotedKeys.join(", "));
    const QString bare = BareTableName(table);
    // The table and its indexes come into being together, in one commit.
    const bool own = d->level == 0;
    if (own)
        Begin();
    Exec(QStringLiteral("create table %1 (%2)").arg(QuoteName(bare), columns.join(", ")));
    const auto declared = DeclaredTables().constFind(bare.toLower());
    if (declared != DeclaredTables().constEnd())
        for (const IndexDef& index : declared->indexes)
            if (!SameColumns(index, keys))
                Exec(IndexSql(bare, index));
    if (own)
        Commit();
}

int Session::Exec(const QString& sql, const Params& params)
{
    QSqlQuery q(d->db());
    d->Run(q, sql, params);
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

void Session::ExecEach(const QString& sql, const QList<Params>& rows)
{
    QStringList names;
    const QString positional = PositionalSql(sql, names);
    QSqlQuery q(d->db());
    if (!q.prepare(positional))
        d->Fail(sql, q.lastError());
    for (const Params& params : rows) {
        for (int i = 0; i < names.size(); ++i)
            q.bindValue(i, ParamValue(params, names[i]));
        if (!q.exec()) {
            const QSqlError error = q.lastError();
            q.finish();
            d->Fail(sql, error);
        }
    }
    q.finish();
}

QList<Row> Session::Select(const QString& sql, const Params& params)
{
    QSqlQuery q(d->db());
    q.setForwardOnly(true);
    d->Run(q, sql, params);
    QList<Row> rows;
    QStringList names;
    while (q.next()) {
        if (names.isEmpty()) {
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                names << rec.fieldName(i);
        }
        Row row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names[i], q.value(i));
        rows << row;
    }
    q.finish();
    return rows;
}

namespace {

// A value bound as QtSql's SQLite driver binds it: a null text, bytes or
// date as NULL, whole numbers and flags as integers, a time of day and a
// date and time in ISO form with milliseconds, anything else as its text.
int BindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index);
    QString text;
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isNull())
            return sqlite3_bind_null(statement, index);
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double: return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QDateTime:
        if (!value.toDateTime().isNull())
            text = value.toDateTime().toString(Qt::ISODateWithMs);
        break;
    case QMetaType::QTime:
        if (!value.toTime().isNull())
            text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        break;
    case QMetaType::QDate:
        if (!value.toDate().isNull())
            text = value.toString();
        break;
    default: text = value.toString(); break;
    }
    // A null text (a null string or date) binds as NULL.
    if (text.isNull())
        return sqlite3_bind_null(statement, index);
    return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

// A column's value as QtSql's SQLite driver reads it.
QVariant ColumnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const void* bytes = sqlite3_column_blob(statement, column);
        return QVariant(QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, column)));
    }
    default: {
        // Stored as UTF-8: one conversion, where SQLite's UTF-16 would be a
        // copy made to be copied again.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

}  // namespace

void Session::SelectEach(const QString& sql, const Params& params, const std::function<void(const QVariantList&)>& each)
{
    // Long listings are read from SQLite directly: through QtSql each value
    // passed through three variants on its way.
    const QVariant handle = d->db().driver()->handle();
    sqlite3* db =
        qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
    if (!db)
        Fail(d->connection->file, OnlyReads(sql), FailureReason(QStringLiteral("driver not available")));
    const auto fail = [&] {
        Fail(d->connection->file, OnlyReads(sql), FailureReason(QString::fromUtf8(sqlite3_errmsg(db))));
    };
    QStringList names;
    const QString positional = PositionalSql(sql, names);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare16_v2(db, positional.utf16(), int(positional.size() * sizeof(char16_t)), &statement, nullptr) !=
        SQLITE_OK)
        fail();
    // Finished however the listing ends, so no lock is left behind.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finish(statement, sqlite3_finalize);
    if (!statement)
        return;  // no statement in the text
    for (int i = 0; i < names.size(); ++i)
        if (BindValue(statement, i + 1, ParamValue(params, names[i])) != SQLITE_OK)
            fail();
    const int columns = sqlite3_column_count(statement);
    QVariantList values(columns);
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW)
            fail();
        for (int i = 0; i < columns; ++i)
            values[i] = ColumnValue(statement, i);
        each(values);
    }
}

QVariant Session::SelectValue(const QString& sql, const Params& params)
{
    QSqlQuery q(d->db());
    q.setForwardOnly(true);
    d->Run(q, sql, params);
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

// A session inside another's transaction (the same connection) nests as a
// savepoint: it commits or rolls back only its own part.
void Session::Begin()
{
    if (d->level > 0)
        throw EDatabaseError(QStringLiteral("A transaction is already open in this session"));
    Connection& c = *d->connection;
    if (c.depth == 0) {
        if (!c.db.transaction())
            d->FailToWrite(c.db.lastError());
        d->level = ++c.depth;
        return;
    }
    d->level = c.depth + 1;
    try {
        d->RunPlain("savepoint " + d->SavepointName());
    } catch (...) {
        d->level = 0;
        throw;
    }
    ++c.depth;
}

void Session::Commit()
{
    Connection& c = *d->connection;
    if (d->level == 1) {
        if (!c.db.commit())
            d->FailToWrite(c.db.lastError());
    } else if (d->level > 1) {
        d->RunPlain("release " + d->SavepointName());
    }
    if (d->level > 0)
        c.depth = d->level - 1;
    d->level = 0;
}

void Session::Rollback()
{
    Connection& c = *d->connection;
    const int level = d->level;
    d->level = 0;
    if (level > 0)
        c.depth = level - 1;
    if (level == 1) {
        if (!c.db.rollback())
            d->FailToWrite(c.db.lastError());
    } else if (level > 1) {
        const QString name = QStringLiteral("mixdesign_%1").arg(level);
        d->RunPlain("rollback to " + name);
        d->RunPlain("release " + name);
    } else if (!c.db.rollback()) {
        d->FailToWrite(c.db.lastError());
    }
}

bool TableExists(const QString& table, const QString& alias)
{
    return Session(alias).TableExists(table);
}

void CreateTable(const QString& table, const QList<FieldDef>& fields, const QString& alias)
{
    Session(alias).CreateTable(table, fields);
}

int Exec(const QString& sql, const Params& params, const QString& alias)
{
    return Session(alias).Exec(sql, params);
}

QList<Row> Select(const QString& sql, const Params& params, const QString& alias)
{
    return Session(alias).Select(sql, params);
}

QVariant SelectValue(const QString& sql, const Params& params, const QString& alias)
{
    return Session(alias).SelectValue(sql, params);
}

}  // namespace Database
