#include "platform/Registry.h"

#include <unistd.h>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace Registry {

namespace {

constexpr const char* kFolderVariable = "MIXDESIGN_SETTINGS_DIR";

QString ValueToText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(", ");
    return v.toString();
}

// One settings file: the QSettings object that writes it and its values by
// lower-case name (QSettings keys are case sensitive; the program reads
// values under other capitalisations than it writes them).
struct Key {
    struct Value {
        QString stored;  // the name as written in the file
        QString text;
    };

    // Keeps a settings object from writing its file by itself from the event
    // loop: the store writes it, once for each change or batch of changes.
    struct WrittenByTheStore : QObject {
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
    };

    WrittenByTheStore writer;
    std::unique_ptr<QSettings> file;
    QHash<QString, Value> values;

    explicit Key(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        file = std::make_unique<QSettings>(path, QSettings::IniFormat);
        file->installEventFilter(&writer);
        Reload();
    }

    void Reload()
    {
        values.clear();
        const QStringList names = file->childKeys();
        for (const QString& n : names)
            values.insert(n.toLower(), {n, ValueToText(file->value(n))});
    }

    const Value* Find(const QString& name) const
    {
        const auto it = values.constFind(name.toLower());
        return it == values.constEnd() ? nullptr : &it.value();
    }
};

struct Store {
    bool folderSet = false;
    std::string folderVariable;  // the folder variable the keys were opened under
    QHash<QString, std::shared_ptr<Key>> byFile;
    QHash<QString, std::shared_ptr<Key>> byPath;  // as the callers spell the key
    uint64_t generation = 1;
    int batches = 0;                        // write batches open now
    QList<std::shared_ptr<Key>> unwritten;  // keys changed while one is open

    // Where the folder variable was found in the environment the last time:
    // while the environment's entries around it are the same ones, so is the
    // variable (a change of it always puts another entry there), and the
    // environment need not be searched on every access.
    char** environment = nullptr;
    int index = -1;  // the variable's entry; -1 when absent
    const char* entry = nullptr;
    int count = 0;  // entries, and the last of them, while it is absent
    const char* lastEntry = nullptr;

    bool EnvironmentUnchanged() const
    {
        if (environ == nullptr || environ != environment)
            return false;
        if (index >= 0)
            return environ[index] == entry;
        // Absent: a variable set since would stand after the last entry.
        return environ[count] == nullptr && (count == 0 || environ[count - 1] == lastEntry);
    }

    const char* FindFolderVariable()
    {
        environment = environ;
        index = -1;
        entry = lastEntry = nullptr;
        count = 0;
        if (!environ)
            return nullptr;
        const size_t length = std::strlen(kFolderVariable);
        for (; environ[count]; ++count) {
            const char* e = environ[count];
            if (index < 0 && std::strncmp(e, kFolderVariable, length) == 0 && e[length] == '=') {
                index = count;
                entry = e;
            }
        }
        if (count > 0)
            lastEntry = environ[count - 1];
        return entry ? entry + length + 1 : nullptr;
    }

    // Called on every access: the environment is the one thing that can
    // move the store elsewhere, and reading it costs no system call.
    void CheckFolder()
    {
        if (EnvironmentUnchanged())
            return;
        const char* v = FindFolderVariable();
        const bool set = v != nullptr;
        if (set == folderSet && (!set || std::strcmp(v, folderVariable.c_str()) == 0))
            return;
        folderSet = set;
        folderVariable = set ? v : "";
        byFile.clear();
        byPath.clear();
        ++generation;
    }

    Key& KeyFor(const QString& keyPath)
    {
        CheckFolder();
        const auto it = byPath.constFind(keyPath);
        if (it != byPath.constEnd())
            return *it.value();
        const QString path = KeyFile(keyPath);
        std::shared_ptr<Key>& key = byFile[path];
        if (!key)
            key = std::make_shared<Key>(path);
        byPath.insert(keyPath, key);
        return *key;
    }

    void Changed(Key& key)
    {
        if (batches > 0) {
            // Read back as they are now; the file is written when the batch ends.
            key.Reload();
            ++generation;
            for (const std::shared_ptr<Key>& held : std::as_const(byFile))
                if (held.get() == &key && !unwritten.contains(held))
                    unwritten.append(held);
            return;
        }
        key.file->sync();
        // The sync merged in what other programs wrote to the file meanwhile.
        key.Reload();
        ++generation;
    }
};

// Never freed: every write is on disk already, and the QSettings objects
// must not outlive Qt's own globals at the end of the process.
Store& TheStore()
{
    static Store* store = new Store;
    return *store;
}

}  // namespace

QString SettingsFolder()
{
    const QByteArray env = qgetenv(kFolderVariable);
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

QString Read(const QString& keyPath, const QString& name)
{
    const Key::Value* v = TheStore().KeyFor(keyPath).Find(name);
    return v ? v->text : QString();
}

void Write(const QString& keyPath, const QString& name, const QString& value)
{
    Write(keyPath, {{name, value}});
}

void Write(const QString& keyPath, const QList<std::pair<QString, QString>>& values)
{
    if (values.isEmpty())
        return;
    Store& store = TheStore();
    Key& key = store.KeyFor(keyPath);
    // The file as it is now, with what other programs wrote to it meanwhile
    // (reading it writes nothing while nothing is pending): when it holds
    // every value already, there is nothing to write and nothing to sync.
    // Within a batch the values held are the newest, and reading the file
    // would write them.
    if (store.batches == 0) {
        key.file->sync();
        key.Reload();
        ++store.generation;  // the values read may be other programs' new ones
    }
    bool same = true;
    for (const auto& [name, value] : values) {
        const Key::Value* v = key.Find(name);
        same = same && v && v->text == value;
    }
    if (same)
        return;
    // Each name as the file spells it; a name written twice here keeps the
    // first spelling, as two single writes would.
    QHash<QString, QString> spelled;
    for (const auto& [name, value] : values) {
        const QString lower = name.toLower();
        auto it = spelled.constFind(lower);
        if (it == spelled.constEnd()) {
            const Key::Value* v = key.Find(name);
            it = spelled.insert(lower, v ? v->stored : name);
        }
        key.file->setValue(*it, value);
    }
    // One sync writes them all: the file is replaced once, not once a value.
    store.Changed(key);
}

bool Exists(const QString& keyPath, const QString& name)
{
    return TheStore().KeyFor(keyPath).Find(name) != nullptr;
}

void Remove(const QString& keyPath, const QString& name)
{
    Store& store = TheStore();
    Key& key = store.KeyFor(keyPath);
    const Key::Value* v = key.Find(name);
    if (v) {
        key.file->remove(v->stored);
        store.Changed(key);
    }
}

QStringList ValueNames(const QString& keyPath)
{
    return TheStore().KeyFor(keyPath).file->childKeys();
}

WriteBatch::WriteBatch()
{
    ++TheStore().batches;
}

WriteBatch::~WriteBatch()
{
    Store& store = TheStore();
    if (--store.batches > 0)
        return;
    const QList<std::shared_ptr<Key>> keys = std::exchange(store.unwritten, {});
    for (const std::shared_ptr<Key>& key : keys)
        store.Changed(*key);
}

uint64_t Generation()
{
    Store& store = TheStore();
    store.CheckFolder();
    return store.generation;
}

const QString& CachedValue::Text()
{
    if (seen_ != Generation()) {
        text_ = Read(QString::fromLatin1(keyPath_), QString::fromLatin1(name_));
        seen_ = Generation();
    }
    return text_;
}

}  // namespace Registry
