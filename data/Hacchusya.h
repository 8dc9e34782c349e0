#pragma once
#include <QString>
#include <QStringList>

// One client (発注者) of the table Hacchusya, keyed by its name.
class THacchusya {
public:
    // Makes sure the table exists.
    THacchusya();

    QString Hacchusyamei;  // HACCHUSYAMEI, 発注者名
    QString Syokusimei;    // SYOKUSIMEI, 職氏名

    static inline constexpr int kNameSize = 32;
    static inline constexpr int kSyokusimeiSize = 32;

    // Creates the table when it is missing; true when it existed.
    static bool CreateHacchusyaTable();
    // Every name, ordered by name.
    static void ListHacchusya(QStringList& list);

    // The client of that name; with none, cleared and given the name.
    void LoadHacchusya(const QString& name);
    // Nothing when the trimmed name is empty; inserts the client or sets
    // every column of the stored one.
    void SaveHacchusya();
    void DeleteHacchusya();
    void ClearHacchusya();
};
