#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Registry {

QString SettingsFolder()
{
    const QByteArray env = qgetenv("MIXDESIGN_SETTINGS_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/velmont";
}

QString KeyFile(const QString& keyPath)
{
    QStringList parts = QString(keyPath).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    // "\Software\" is the root of every key the program uses; keep the rest.
    if (!parts.isEmpty() && parts.first().compare("Software", Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.isEmpty())
        parts << "root";
    return SettingsFolder() + "/" + parts.join('/') + ".ini";
}

namespace {

// QSettings keys are case sensitive; the program reads values under other
// capitalisations than it writes them, so look the stored name up first.
QString StoredName(QSettings& s, const QString& name)
{
    const QStringList keys = s.childKeys();
    for (const QString& k : keys)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return {};
}

QString ValueToText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(", ");
    return v.toString();
}

QSettings* Open(const QString& keyPath)
{
    const QString file = KeyFile(keyPath);
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto* s = new QSettings(file, QSettings::IniFormat);
    return s;
}

}  // namespace

QString Read(const QString& keyPath, const QString& name)
{
    std::unique_ptr<QSettings> s(Open(keyPath));
    const QString stored = StoredName(*s, name);
    if (stored.isEmpty())
        return {};
    return ValueToText(s->value(stored));
}

void Write(const QString& keyPath, const QString& name, const QString& value)
{
    std::unique_ptr<QSettings> s(Open(keyPath));
    QString stored = StoredName(*s, name);
    if (stored.isEmpty())
        stored = name;
    s->setValue(stored, value);
    s->sync();
}

bool Exists(const QString& keyPath, const QString& name)
{
    std::unique_ptr<QSettings> s(Open(keyPath));
    return !StoredName(*s, name).isEmpty();
}

void Remove(const QString& keyPath, const QString& name)
{
    std::unique_ptr<QSettings> s(Open(keyPath));
    const QString stored = StoredName(*s, name);
    if (!stored.isEmpty()) {
        s->remove(stored);
        s->sync();
    }
}

QStringList ValueNames(const QString& keyPath)
{
    std::unique_ptr<QSettings> s(Open(keyPath));
    return s->childKeys();
}

}  // namespace Registry
