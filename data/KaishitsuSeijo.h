#pragma once
#include <QString>
#include <QStringList>

#include "platform/ShortString.h"

// The property set of a premixed modified binder ("改質混入性状"): fifteen
// measured and fifteen standard values of the asphalt binder's properties,
// kept under a data name in the text file <name>.KSei of the data folder.
// The file has 30 lines in CP932, each ended by CR LF: the measured values,
// then the standard values. A mixture keeps only the data name; whoever needs
// the values loads them into a fresh instance.
//
// Failures: a name that cannot name a file of the data folder shows a message
// and changes nothing; a file that cannot be read or written throws
// EInOutError and leaves the instance, or the file, as it was.
inline constexpr int kKaishitsuSeijoProperties = 15;

class TKaishitsuSeijo {
public:
    static constexpr int kLines = 2 * kKaishitsuSeijoProperties;
    // The room a mixture keeps for the name of its set.
    static constexpr int kNameBytes = 16;

    ShortString<16> Measured[kKaishitsuSeijoProperties]{};  // "性状値"
    ShortString<16> Standard[kKaishitsuSeijoProperties]{};  // "規格値"

    // Value k of the file's order: 0 to 14 measured, 15 to 29 standard.
    ShortString<16>& Slot(int k)
    {
        return k < kKaishitsuSeijoProperties ? Measured[k] : Standard[k - kKaishitsuSeijoProperties];
    }

    static QString FileName(const QString& name) { return name + ".KSei"; }

    // Line k of the file into value k - 1 (a line ends at CR LF, CR or LF),
    // each cut to 16 bytes; lines after the thirtieth are ignored and values
    // without a line keep what they held. Returns false when the name is
    // empty or has no file.
    bool Load(const QString& name);
    // Writes the thirty values as lines, replacing any file of that name.
    // Returns false (writing nothing) when the name is empty, and after a
    // warning when it cannot name the file or is longer than kNameBytes.
    bool Save(const QString& name);
    // The data names of all property sets.
    static void ListNames(QStringList& list);
    // Asks "本当に削除しますか？" and deletes the file on Yes. Returns true
    // when the file was deleted.
    static bool Delete(const QString& name);
    void Clear();

    // The message for a data name that cannot name a file.
    static QString BadNameMessage();
};
static_assert(sizeof(TKaishitsuSeijo) == TKaishitsuSeijo::kLines * 17);
