#pragma once
#include <QString>
#include <QStringList>

#include "data/PlantRecord.h"

// The data folder: the setting HaigoDataPath, as stored, when it names an
// existing folder; otherwise "HaigoData/" under the current directory, created
// when missing and written back to the setting. The current directory is not
// changed. Throws AppError when the folder cannot be created.
QString GetHaigoDataFolder();

// One plant with the operations on "Plant.Dat" in the data folder. A plant
// name is compared in the form it is stored in (cut to 32 bytes), so the name
// a user typed finds the record it was saved as, however long it was.
class TPlant {
public:
    static constexpr const char* kFileName = "Plant.Dat";

    TPlant();

    PlantRecord Data;

    QString Name() const { return Data.Name.Str(); }

    // Every text empty, fine aggregate weighed first, marked as the standard.
    void Clear();
    // Copies the plant of that name into the object; false (object unchanged)
    // when the file or the name is missing, or the name is longer than a
    // plant's name holds (cut, it would be another plant's).
    bool Load(const QString& name);
    // Stores the object under name: over the plant of that name, else in the
    // first free slot after slot 0, else at the end. Saving with the standard
    // mark takes the mark from every other plant; unmarking the standard plant
    // is refused with a message, and so is a name longer than the record
    // holds. A blank name is never saved. True when written.
    bool Save(const QString& name);
    // Blanks the plant's name in its slot; the standard plant is refused with
    // a message. True when a plant was deleted.
    bool Delete(const QString& name);
    // Every name that is not blank, untrimmed, in file order.
    QStringList ListNames() const;
    void ListNames(QStringList& list) const { list = ListNames(); }
    // Clears the object, then returns the first plant marked standard, else
    // the last record of the file, else (no file, empty file) the cleared one.
    PlantRecord GetStandard();
    // The same choice loaded into the object.
    void LoadStandard();

    // The path of "Plant.Dat" in the data folder (whatever the case of its name).
    static QString FilePath();
};

// The working plant object of the plant window, also used by the main window
// to load and list plants; it lives as long as the plant window.
extern TPlant* Plant;
