#include "foundation/gui/plBrowseFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
TplBrowseFolder::Chooser& CurrentChooser()
{
    static TplBrowseFolder::Chooser chooser;
    return chooser;
}
}  // namespace

void TplBrowseFolder::SetChooser(Chooser chooser) { CurrentChooser() = std::move(chooser); }

bool TplBrowseFolder::Execute(QWidget* owner)
{
    const QString start = InitDir.size() > 1 ? InitDir : QString();
    const QString chosen = CurrentChooser()
                               ? CurrentChooser()(Title, start)
                               : QFileDialog::getExistingDirectory(owner, Title, start, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return false;
    Folder = QDir::toNativeSeparators(chosen);
    DisplayName = QFileInfo(QDir::cleanPath(chosen)).fileName();
    return true;
}
