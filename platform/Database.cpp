#include "platform/Database.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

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

std::atomic<int> connectionCounter{0};

}  // namespace

struct Session::Impl {
    QString name;
    QSqlDatabase db;
    bool inTransaction = false;

    // Prepares, binds and runs one statement; the caller reads and finishes it.
    void Run(QSqlQuery& q, const QString& sql, const Params& params)
    {
        QStringList names;
        const QString positional = PositionalSql(sql, names);
        if (!q.prepare(positional))
            throw EDatabaseError(ErrorText(q.lastError()));
        for (const QString& n : names)
            q.addBindValue(ParamValue(params, n));
        if (!q.exec()) {
            const QString message = ErrorText(q.lastError());
            q.finish();
            throw EDatabaseError(message);
        }
    }
};

Session::Session(const QString& alias) : d(std::make_unique<Impl>())
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw EDatabaseError(QStringLiteral("The SQLite driver of Qt is not installed (libqt6sql6-sqlite)"));
    const QString file = DatabaseFile(alias);
    d->name = QStringLiteral("mixdesign-db-%1").arg(++connectionCounter);
    d->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->name);
    d->db.setDatabaseName(file);
    d->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d->db.open()) {
        const QString message = ErrorText(d->db.lastError());
        d->db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->name);
        throw EDatabaseError(QStringLiteral("%1: %2").arg(file, message));
    }
}

Session::~Session()
{
    if (d->inTransaction)
        d->db.rollback();
    d->db.close();
    d->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->name);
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
    QStringList columns;
    for (const FieldDef& f : fields)
        columns << QuoteName(f.name) + ' ' + TypeName(f);
    Exec(QStringLiteral("create table %1 (%2)").arg(QuoteName(BareTableName(table)), columns.join(", ")));
}

int Session::Exec(const QString& sql, const Params& params)
{
    QSqlQuery q(d->db);
    d->Run(q, sql, params);
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

QList<Row> Session::Select(const QString& sql, const Params& params)
{
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    d->Run(q, sql, params);
    QList<Row> rows;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        Row row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
        rows << row;
    }
    q.finish();
    return rows;
}

QVariant Session::SelectValue(const QString& sql, const Params& params)
{
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    d->Run(q, sql, params);
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

void Session::Begin()
{
    if (!d->db.transaction())
        throw EDatabaseError(ErrorText(d->db.lastError()));
    d->inTransaction = true;
}

void Session::Commit()
{
    if (!d->db.commit())
        throw EDatabaseError(ErrorText(d->db.lastError()));
    d->inTransaction = false;
}

void Session::Rollback()
{
    d->inTransaction = false;
    if (!d->db.rollback())
        throw EDatabaseError(ErrorText(d->db.lastError()));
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
