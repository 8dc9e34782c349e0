#include "data/Simei.h"

#include "foundation/Trim.h"
#include "platform/Database.h"

namespace {
const QString kTable = QStringLiteral("Simei");
}  // namespace

TSimei::TSimei()
{
    CreateTable();
}

bool TSimei::CreateTable()
{
    Database::Session db;
    if (db.TableExists(kTable))
        return true;
    db.CreateTable(QStringLiteral("SIMEI"), {{QStringLiteral("FURIGANA"), Database::FieldType::String, kFuriganaSize},
                                             {QStringLiteral("SIMEI"), Database::FieldType::String, kNameSize}});
    return false;
}

void TSimei::ListNames(QStringList& list)
{
    list.clear();
    for (const Database::Row& row : Database::Select(QStringLiteral("SELECT SIMEI FROM Simei ORDER BY FURIGANA")))
        list << Database::Field(row, QStringLiteral("SIMEI")).toString();
}

void TSimei::Load(const QString& name)
{
    const QList<Database::Row> rows =
        Database::Select(QStringLiteral("SELECT FURIGANA, SIMEI FROM Simei WHERE SIMEI = :name"), {{"name", name}});
    if (rows.isEmpty()) {
        Clear();
        Name = name;
        return;
    }
    Name = Database::Field(rows.first(), QStringLiteral("SIMEI")).toString();
    Furigana = Database::Field(rows.first(), QStringLiteral("FURIGANA")).toString();
}

void TSimei::Save()
{
    // The table's fields hold 16 characters; a longer text is kept to them.
    Name = TrimBlanks(Name).left(kNameSize);
    Furigana = TrimBlanks(Furigana).left(kFuriganaSize);
    if (Name.isEmpty())
        return;
    if (Furigana.isEmpty())
        Furigana = Name;
    Database::Session db;
    const Database::Params params{{"name", Name}, {"furigana", Furigana}};
    if (!db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM Simei WHERE SIMEI = :name"), {{"name", Name}}).toInt())
        db.Exec(QStringLiteral("INSERT INTO Simei (FURIGANA, SIMEI) VALUES (:furigana, :name)"), params);
    else
        db.Exec(QStringLiteral("UPDATE Simei SET FURIGANA = :furigana, SIMEI = :name WHERE SIMEI = :name"), params);
}

void TSimei::Clear()
{
    Name.clear();
    Furigana.clear();
}
