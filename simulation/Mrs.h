#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// The file routines of the Marshall simulation settings sets (the Marshall
// test window keeps the two header numbers of the computation itself). Every
// routine works on the global MrsSimSettei (data/Gozai.h); a set is the file
// Name + ".Gs1" in the current directory (the data folder), matched without
// regard to case.
class TMrs : public QObject {
    Q_OBJECT
public:
    explicit TMrs(QObject* owner = nullptr);
    ~TMrs() override;

    // Names the record after the mixture and empties the seven range tables;
    // the group flags and the specimen count stay.
    void ResetSimSettings();
    // Reads the set whole; the specimen count becomes "3" whatever the file
    // held. A missing set falls back to the mixture's own set: loaded when its
    // file exists, otherwise started from the asphalt contents and flags in
    // memory and written to a new file named after the mixture. A file longer
    // than the record is read in its first record. A short or unreadable file
    // throws EInOutError and leaves the record unchanged; a name that would
    // leave the folder is refused with a warning.
    void LoadSimSettings(const QString& name);
    // Writes the record whole to name + ".Gs1"; what an existing longer file
    // has after the record stays. Nothing for an empty name; a name that would
    // leave the folder or has a character the record cannot hold is refused
    // with a warning and returns false. A file that cannot be written throws
    // EInOutError and stays as it was.
    bool SaveSimSettings(const QString& name);
    // Asks, then deletes the set's file; the record in memory stays.
    void DeleteSimSettings(const QString& name);
    // Clears list and adds the names of the ".Gs1" files, extension cut.
    static void ListSimSettings(QStringList& list);
};

// Shown when a settings name is empty where one is needed or would reach
// outside the data folder.
QString BadSimSettingsNameMessage();
