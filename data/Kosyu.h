#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// One kind of work (工種) of the table Kosyu4: its name, the key, and its
// position in the list, from 1.
class TKosyu {
public:
    QString Kosyumei;  // KOSYUMEI, 工種名
    int32_t ID = 0;

    static inline constexpr int kNameSize = 32;

    // Creates Kosyu4 when it is missing; true when it existed.
    static bool CreateKosyuTable();
    // The names of the distinct (ID, name) pairs, by ID.
    static void ListKosyu(QStringList& list);
    // The largest ID + 1; 1 for an empty table.
    static int32_t NextKosyuId();
    static void DeleteAllKosyu();

    // The kind of work of the trimmed name; with none, the name is set and
    // the ID kept.
    void Load(const QString& name);
    // Nothing when the trimmed name is empty. A new kind is inserted (an ID
    // of 0 becomes NextKosyuId); a stored one takes the ID.
    void SaveKosyu();
    // Deletes the kind of work of the trimmed name.
    void DeleteKosyu();
    void Clear();
};
