#pragma once
#include <QString>
#include <QStringList>

// Per-user settings store standing in for the registry keys of the current user.
// A key path such as "\\Software\\velmont" maps to one INI file in the settings
// folder; value names are compared without regard to case and every value is a
// string. The folder is the environment variable MIXDESIGN_SETTINGS_DIR when set
// (tests point it at a temporary folder), else "<config>/velmont".
namespace Registry {

QString SettingsFolder();
QString KeyFile(const QString& keyPath);

// An absent value reads as an empty text; opening the key creates it.
QString Read(const QString& keyPath, const QString& name);
void Write(const QString& keyPath, const QString& name, const QString& value);
bool Exists(const QString& keyPath, const QString& name);
void Remove(const QString& keyPath, const QString& name);
QStringList ValueNames(const QString& keyPath);

inline constexpr const char* kVelmontKey = "\\Software\\velmont";
inline constexpr const char* kDeveloperKey = "\\Software\\DedUvar";

}  // namespace Registry
