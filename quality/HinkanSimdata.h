#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// The numbered range sets of the test simulations, one row of the table
// Hinkansim each: the sieve test keeps its presets under 1000 + number, the
// density test under ids of its own. A set is a list of lines (ranges, a
// name, …) stored joined, each line followed by a carriage return.
class THinkanSimdata {
public:
    // Makes sure the table exists.
    THinkanSimdata();

    int32_t Id = 0;
    QStringList Lines;

    static inline const QString kTable = QStringLiteral("Hinkansim");
    static inline constexpr int kSimDataSize = 255;

    // True when the table exists; otherwise creates it (without asking) and
    // answers false.
    static bool CreateTable();
    // Lines emptied, then those of the row of that id; Id becomes the
    // argument whether or not the row exists.
    void Load(int32_t id);
    // Writes Lines under Id: over the stored row, else as a new row.
    void Save();

    // The lines of a stored text: the pieces between carriage returns (a
    // last piece without one counts as a line too).
    static QStringList SplitLines(const QString& text);
    // Each line followed by a carriage return.
    static QString JoinLines(const QStringList& lines);
};

// The id of sieve test preset 0 to 99.
inline constexpr int32_t kFuruiwakeSimIdBase = 1000;
