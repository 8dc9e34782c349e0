/*
 * Lets nested registry calls share one database session. Rewrite opens a transaction and publishes
 * its session through a file-local pointer, which Run and every shorthand pick up through
 * ActiveSession.
 */
#include "data/ProjectTables.h"

namespace ProjectTables {

namespace {
Database::Session* active = nullptr;
}

Database::Session* ActiveSession()
{
    return active;
}

void Rewrite(const std::function<void()>& body)
{
    if (active) {  // already inside one: it commits or rolls back the whole
        body();
        return;
    }
    Database::Session session;
    session.Begin();
    active = &session;
    try {
        body();
        session.Commit();
    } catch (...) {
        // The pointer is reset before rethrowing because the session it names is destroyed as the
        // exception leaves; this also covers a failing Commit.
        active = nullptr;
        throw;  // the session's destructor rolls the transaction back
    }
    active = nullptr;
}

bool EnsureTable(const QString& table, const QList<Database::FieldDef>& fields)
{
    return Run([&](Database::Session& db) {
        if (db.TableExists(table))
            return true;
        db.CreateTable(table, fields);
        return false;
    });
}

QString Fit(const QString& text, int size)
{
    if (text.size() <= size)
        return text;
    // Never keep half of a character outside the basic plane.
    const qsizetype n = text[size - 1].isHighSurrogate() ? size - 1 : size;
    // Sizes count UTF-16 units: with size 16 and a 17-unit text whose 16th unit is a high
    // surrogate, 15 units are kept.
    return text.left(n);
}

int Exec(const QString& sql, const Database::Params& params)
{
    return Run([&](Database::Session& db) { return db.Exec(sql, params); });
}

QList<Database::Row> Select(const QString& sql, const Database::Params& params)
{
    return Run([&](Database::Session& db) { return db.Select(sql, params); });
}

void SelectEach(const QString& sql, const std::function<void(const QVariantList&)>& each)
{
    Run([&](Database::Session& db) { db.SelectEach(sql, {}, each); });
}

bool Any(const QString& sql, const Database::Params& params)
{
    // Every matching row is fetched only to test whether there is one.
    return !Select(sql, params).isEmpty();
}

}  // namespace ProjectTables
