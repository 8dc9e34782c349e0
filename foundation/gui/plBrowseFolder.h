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
