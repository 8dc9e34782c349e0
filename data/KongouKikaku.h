#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "data/MixStandardRecord.h"

// One mixture standard with the operations on "KongouKikaku.Dat". The file is
// the one in the current directory (callers make the data folder current
// first); its name is matched without regard to case. A missing or damaged
// file raises EInOutError, except in InitFile, which creates a missing one.
class TKongouKikaku {
public:
    static constexpr const char* kFileName = "KongouKikaku.Dat";

    TKongouKikaku();

    MixStandardRecord Data;

    QString Name() const { return Data.Name.Str(); }

    // Creates the file with the twelve built-in standards when it is missing.
    void InitFile();
    // Copies the first record named exactly name into the object; false (and
    // the object unchanged) when there is none.
    bool Load(const QString& name);
    // Writes the object over the record of its name; a new name takes the last
    // free slot other than slot 0, else goes to the end of the file. Returns
    // false and writes nothing when the name is blank: such a record could
    // never be listed or chosen again.
    bool Save();
    // Blanks the name of the object's record; the rest of the record stays.
    // False when no record bears the name.
    bool Delete();
    // Every name that is not blank, untrimmed, in file order.
    QStringList ListNames() const;
    void ListNames(QStringList& list) const { list = ListNames(); }

    // The twelve standards a new file starts with, in slot order.
    static std::vector<MixStandardRecord> BuiltInStandards();
};

// The working object of the mixture-standard editor, which the other windows
// also use to load a standard; it lives as long as the editor.
extern TKongouKikaku* KongouKikaku;
