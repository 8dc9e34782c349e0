#include "tests/support/TestEnv.h"

#include <QStandardPaths>

#include "platform/MessageDlg.h"
#include "platform/Registry.h"

namespace {
QTemporaryDir* processDir = nullptr;

// The main window fetches its information page from this server a second
// after it is made; tests set it empty (no fetch) so none ever leaves the
// machine. Tests of the pane point it at their own local server.
void NoInfoServer()
{
    Registry::Write(Registry::kVelmontKey, "InfoServer", "");
}
}  // namespace

void InstallProcessTestEnvironment()
{
    if (!processDir) {
        processDir = new QTemporaryDir();
        qputenv("MIXDESIGN_SETTINGS_DIR", (processDir->path() + "/settings").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (processDir->path() + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (processDir->path() + "/share").toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", (processDir->path() + "/run").toLocal8Bit());
        QDir().mkpath(processDir->path() + "/run");
        QFile::setPermissions(processDir->path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QStandardPaths::setTestModeEnabled(true);
    }
    NoInfoServer();
    MessageScript::Enable();
}

void TestEnv::SetUp()
{
    ASSERT_TRUE(root_.isValid());
    qputenv("MIXDESIGN_SETTINGS_DIR", SettingsDir().toLocal8Bit());
    QDir().mkpath(SettingsDir());
    QDir().mkpath(DataDir());
    QDir().mkpath(DbDir());
    Registry::Write(Registry::kVelmontKey, "HaigoDataPath", DataDir());
    Registry::Write(Registry::kVelmontKey, "AliasPath_velmont", DbDir());
    oldDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", (Root() + "/share").toLocal8Bit());
    NoInfoServer();
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(DataDir());
    MessageScript::Enable();
    MessageScript::Reset();
}

void TestEnv::TearDown()
{
    QDir::setCurrent(oldCwd_);
    qputenv("XDG_DATA_HOME", oldDataHome_);
    MessageScript::Reset();
}
