#pragma once
#include <QString>
#include <functional>

class QWidget;

// The folder chooser of the settings windows: the system's folder dialog with
// Title as its heading, starting at InitDir when that is longer than one
// character. After a successful Execute, Folder holds the chosen folder and
// DisplayName its last part.
class TplBrowseFolder {
public:
    QString InitDir;
    QString Title;
    QString Folder;
    QString DisplayName;

    bool Execute(QWidget* owner = nullptr);

    // Tests answer the dialog through a chooser of their own (given the title
    // and the starting folder, it returns the folder or an empty text for
    // cancel); an empty chooser brings back the system's dialog.
    using Chooser = std::function<QString(const QString& title, const QString& initDir)>;
    static void SetChooser(Chooser chooser);
};

// Lets the user pick a folder for the program's files, starting at initDir:
// the chosen folder with a trailing separator, or an empty text when the
// user cancelled or the folder cannot hold files (the latter after the
// message "このフォルダは設定できません").
QString BrowseForWritableFolder(QWidget* owner, const QString& initDir, const QString& title);
