#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

// Per-user settings store standing in for the registry keys of the current user.
// A key path such as "\\Software\\velmont" maps to one INI file in the settings
// folder; value names are compared without regard to case and every value is a
// string. The folder is the environment variable MIXDESIGN_SETTINGS_DIR when set
// (tests point it at a temporary folder), else "<config>/velmont".
//
// Each file is read once and kept in memory by one object for the whole run;
// every write goes to the file at once (merged with what other programs wrote
// there meanwhile), so the next start and other programs see it. A change of
// the settings folder (a test pointing the store elsewhere) drops what was kept.
namespace Registry {

QString SettingsFolder();
QString KeyFile(const QString& keyPath);

// An absent value reads as an empty text; opening the key creates it.
QString Read(const QString& keyPath, const QString& name);
void Write(const QString& keyPath, const QString& name, const QString& value);
// Several values of one key written to the file at once, as if one after the
// other.
void Write(const QString& keyPath, const QList<std::pair<QString, QString>>& values);
bool Exists(const QString& keyPath, const QString& name);

// While one lives, writes and removals change the values at once (every read
// sees them) but reach the files when the last one ends: each key's file is
// written once, however many values change.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
};
void Remove(const QString& keyPath, const QString& name);
QStringList ValueNames(const QString& keyPath);

// A number that changes whenever a value may have changed (a write, a
// removal, another settings folder); equal numbers mean equal values.
uint64_t Generation();

// One value read on a hot path: read again only after the store changed, so
// a reading costs no lookup while nothing was written.
class CachedValue {
public:
    CachedValue(const char* keyPath, const char* name) : keyPath_(keyPath), name_(name) {}
    const QString& Text();

private:
    const char* keyPath_;
    const char* name_;
    uint64_t seen_ = 0;
    QString text_;
};

inline constexpr const char* kVelmontKey = "\\Software\\velmont";
inline constexpr const char* kDeveloperKey = "\\Software\\DedUvar";

}  // namespace Registry
