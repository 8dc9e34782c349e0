#pragma once
#include <QString>
#include <QStringList>

// A person of the project registry (tester, site agent): one row of the table
// Simei, keyed by the name, with its reading (ふりがな) for the order of lists.
class TSimei {
public:
    // Makes sure the table exists.
    TSimei();

    QString Name;     // SIMEI, 氏名
    QString Furigana;  // FURIGANA, ふりがな

    static inline constexpr int kNameSize = 16;
    static inline constexpr int kFuriganaSize = 16;

    // Creates the table when it is missing; true when it already existed.
    static bool CreateTable();
    // Every name, ordered by reading.
    static void ListNames(QStringList& list);
    // The row of that name; without one the object is cleared and takes the
    // name as given.
    void Load(const QString& name);
    // Trimmed name and reading; an empty reading becomes the name. Inserts the
    // row or updates the row of that name; nothing for an empty name.
    void Save();
    void Clear();
};
