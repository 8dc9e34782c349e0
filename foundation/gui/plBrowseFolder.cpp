/*
 * Folder choosing goes through one process-wide chooser that tests may set, with the system dialog
 * as the fallback; BrowseForWritableFolder adds a check that the picked folder can hold files.
 */
#include "foundation/gui/plBrowseFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "foundation/DataFolder.h"
#include "platform/MessageDlg.h"

namespace {
TplBrowseFolder::Chooser& CurrentChooser()
{
    static TplBrowseFolder::Chooser chooser;
    return chooser;
}
}  // namespace

void TplBrowseFolder::SetChooser(Chooser chooser)
{
    CurrentChooser() = std::move(chooser);
}

bool TplBrowseFolder::Execute(QWidget* owner)
{
    // A start of one character or none opens the dialog at its default place.
    const QString start = InitDir.size() > 1 ? InitDir : QString();
    const QString chosen = CurrentChooser()
                               ? CurrentChooser()(Title, start)
                               : QFileDialog::getExistingDirectory(owner, Title, start, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return false;
    Folder = QDir::toNativeSeparators(chosen);
    // cleanPath drops a trailing separator, so "C:/Data/" gives "Data".
    DisplayName = QFileInfo(QDir::cleanPath(chosen)).fileName();
    return true;
}

QString BrowseForWritableFolder(QWidget* owner, const QString& initDir, const QString& title)
{
    TplBrowseFolder browser;
    browser.InitDir = initDir;
    browser.Title = title;
    if (!browser.Execute(owner))
        return {};
    // The separator is added before the check, so the caller gets the same text that was checked.
    const QString folder = WithTrailingSeparator(browser.Folder);
    if (FolderAcceptsFiles(folder))
        return folder;
    ShowWarning(QString::fromUtf8("このフォルダは設定できません"));
    return {};
}
