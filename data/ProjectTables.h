#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "platform/Database.h"

// What the project-registry classes share: the connection a statement runs
// on, the creation of a missing table, and the fitting of a text to its
// column. Every statement binds its values; errors throw EDatabaseError.
namespace ProjectTables {

// Runs body as one transaction on one connection: every registry statement
// inside it joins that connection, and when body throws the tables are left
// as they were. Used where a list is rewritten (delete all, insert again), so
// a failure never loses the stored list.
void Rewrite(const std::function<void()>& body);

// Calls f with the connection of the rewrite in progress, else with a fresh
// connection that is closed again when f returns.
template <class F>
decltype(auto) Run(F&& f);

Database::Session* ActiveSession();

// Creates the table from its field definitions (and its declared indexes)
// when the database lacks it; true when it existed already.
bool EnsureTable(const QString& table, const QList<Database::FieldDef>& fields);

// A text as its String column of `size` characters holds it.
QString Fit(const QString& text, int size);

// Shorthands over Run.
int Exec(const QString& sql, const Database::Params& params = {});
QList<Database::Row> Select(const QString& sql, const Database::Params& params = {});
bool Any(const QString& sql, const Database::Params& params = {});
// Each row's values in column order: for long listings, where a row of
// named fields would cost more than the line made of it.
void SelectEach(const QString& sql, const std::function<void(const QVariantList&)>& each);

template <class F>
decltype(auto) Run(F&& f)
{
    if (Database::Session* s = ActiveSession())
        return f(*s);
    Database::Session s;
    return f(s);
}

}  // namespace ProjectTables
