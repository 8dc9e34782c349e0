#pragma once
#include <QString>

// The association of the mixture files (".Goz") with the program, the way the
// desktop keeps it: a MIME type and a desktop entry in the user's data folder
// (XDG_DATA_HOME, else ~/.local/share). The desktop's caches are refreshed with
// update-mime-database and update-desktop-database when they are installed.
namespace FileAssociation {

inline constexpr const char* kMimeType = "application/x-velmont-gozai";
inline constexpr const char* kDesktopFileName = "velmont-gozai.desktop";
inline constexpr const char* kMimePackageFileName = "velmont-gozai.xml";

QString DataHome();
QString DesktopFilePath();
QString MimePackagePath();

// Registers ".Goz" to open with the program at programPath ("program" "file").
// Returns false when a file cannot be written; nothing is reported.
bool Register(const QString& programPath, const QString& applicationName);
// Removes both entries; false when one could not be removed.
bool Remove();
bool IsRegistered();

// The Exec line's quoting of one argument of a desktop entry.
QString QuoteExecArgument(const QString& argument);

}  // namespace FileAssociation
