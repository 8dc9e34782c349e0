/*
 * Keeps one text row per id in the Hinkansim table. Load reads the SimData text of an id and
 * splits it into Lines at carriage returns. Save joins Lines back, with a carriage return after
 * each line, then updates the row of Id or inserts a new one. The constructor creates the table
 * when it is absent, so a later Load or Save finds it.
 */
#include "quality/HinkanSimdata.h"

#include "platform/Database.h"

namespace {
[[maybe_unused]] const bool indexesDeclared = Database::DeclareIndexes(THinkanSimdata::kTable, {{"id"}});
}

THinkanSimdata::THinkanSimdata()
{
    CreateTable();
}

bool THinkanSimdata::CreateTable()
{
    Database::Session db;
    if (db.TableExists(kTable))
        return true;
    db.CreateTable(kTable, {{"id", Database::FieldType::Integer, 0, true},
                            {"SimData", Database::FieldType::String, kSimDataSize}});
    return false;
}

void THinkanSimdata::Load(int32_t id)
{
    Lines.clear();
    Id = id;
    const QVariant text = Database::SelectValue("select SimData from Hinkansim where id = :id limit 1", {{"id", id}});
    if (text.isValid())
        Lines = SplitLines(text.toString());
}

void THinkanSimdata::Save()
{
    // The whole text is kept even beyond the field's 255 characters: a set
    // cut short would come back with its last ranges, its name or its mass
    // range missing.
    const Database::Params params{{"id", Id}, {"data", JoinLines(Lines)}};
    Database::Session db;
    if (db.SelectValue("select id from Hinkansim where id = :id limit 1", params).isValid())
        db.Exec("update Hinkansim set id = :id, SimData = :data where id = :id", params);
    else
        db.Exec("insert into Hinkansim (id, SimData) values (:id, :data)", params);
}

QStringList THinkanSimdata::SplitLines(const QString& text)
{
    QStringList lines = text.split(QChar('\r'));
    // A text ending in CR splits into an empty last piece, which is dropped here: "a\rb\r" and
    // "a\rb" both give the lines a and b, and an empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString THinkanSimdata::JoinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QChar('\r');
    return text;
}
