#pragma once
#include <QString>
#include <QStringList>

class TGozai;

// The parts of the main window's file commands that need no window: the
// caption, the name checks, opening with the old-layout conversion, Save As
// with its companion files, and the command line.

// "総括表：" + plant (the two cut to 40 bytes) + ":" + name + ".Goz"; without
// a name, "総括表：" + plant alone.
QString MixtureCaption(const QString& plantName, const QString& mixtureName);
// The caption of a blank window.
QString PlainCaption();

// The name checks of a save (empty, characters a file name cannot hold),
// each warned as the header check warns. True when the name passes.
bool CheckMixtureName(const QString& name);

// New, then the file Name + ".Goz" of the current directory. A file of the
// old layout is offered for conversion; Yes converts it and opens Name +
// "conv". Returns the name opened, or an empty text when nothing of a file
// is in the record (conversion declined, a file that could not be read, a
// name longer than the record holds: its message shown). A name without a
// file returns the name with the record as New left it.
QString OpenMixtureFile(TGozai& gozai, const QString& name);

// Save As: MixtureName and SimSettingsName become newName, the record is
// saved under it and the simulation settings files of the old name are
// copied to it (TGozai::SaveAs). Throws EInOutError when a file cannot be
// written; a failure changes nothing in memory or on disk.
bool SaveMixtureAs(TGozai& gozai, const QString& newName);

// The mixture file named on the command line: the arguments joined, each
// after a blank; the folder part trimmed, the name without its extension.
struct MixturePath {
    QString folder;
    QString name;
};
MixturePath MixturePathFromArguments(const QStringList& arguments);

// The arguments the program was started with (without the program itself).
void SetProgramArguments(const QStringList& arguments);
QStringList ProgramArguments();

// After every save of the main window and at the end of every run of the
// data-entry sequence: the live mixture into the quality-control master, as
// GozaiDefUpdateSelect says. A failure of the master is shown as a message;
// the saved mixture file is never touched.
void ExportToQualityMaster(const QString& mixtureName);
