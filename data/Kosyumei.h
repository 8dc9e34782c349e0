#pragma once
#include <QString>
#include <QStringList>

// The ordered list of work-type names of the classification rows (table
// Kosyumei: ID, Kosyumei), which the work-type order window edits.
namespace Kosyumei {

inline constexpr int kNameSize = 64;

// Creates the table when it is missing; true when it existed.
bool CreateKosyumeiTable();

// The non-blank names of Kosyumei by ID, then every other work type the
// classification rows use, by name.
QStringList OrderedNames();

// Replaces the stored list by `names`: each non-blank item with its 0-based
// position as ID. All or nothing.
void SaveOrder(const QStringList& names);

// Deletes the name from the list and the classification rows of that work
// type. All or nothing.
void DeleteName(const QString& name);

// Appends the trimmed name with the largest ID + 1 unless it is blank or
// listed already.
void AddIfMissing(const QString& name);

}  // namespace Kosyumei
