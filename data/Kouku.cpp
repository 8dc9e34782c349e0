/*
 * Creates the section table Kouku and after it the project tables a section refers to; the result
 * reports only whether Kouku already existed.
 */
#include "data/Kouku.h"

#include "data/ProjectTables.h"

using Database::FieldType;

namespace {
[[maybe_unused]] const bool indexesDeclared = Database::DeclareIndexes("Kouku", {{"KojiCODE"}});
}

bool TKouku::CreateKoukuTable()
{
    const bool existed = ProjectTables::EnsureTable(
        "Kouku",
        {{"KojiCODE", FieldType::String, 8}, {"ID", FieldType::Integer, 0}, {"Koukumei", FieldType::String, 32}});
    TKoji::CreateKojiTables();
    return existed;
}
