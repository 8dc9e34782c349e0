#pragma once
#include <QString>
#include <QStringList>

// One person of the table Simei (testers and site agents): the name, which
// is the key, and its reading, by which the names are listed.
class TSimei {
public:
    // Makes sure the table exists.
    TSimei();

    QString Name;      // SIMEI, 氏名
    QString Furigana;  // FURIGANA, ふりがな

    static inline constexpr int kNameSize = 16;
    static inline constexpr int kFuriganaSize = 16;

    // Creates the table when it is missing; true when it existed.
    static bool CreateTable();
    // Every name, ordered by reading.
    static void ListNames(QStringList& list);

    // The person of that name; with none, the object is cleared and takes
    // the name.
    void Load(const QString& name);
    // Trims both texts; nothing without a name; an empty reading becomes the
    // name. Inserts the person, or sets the reading of the stored one.
    void Save();
    // Deletes the person of the object's name.
    void Delete();
    void Clear();
};
