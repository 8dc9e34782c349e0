#pragma once
#include <gtest/gtest.h>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

// Every test runs with its own settings store, data folder and database folder,
// all temporary; the data folder is the current directory during the test. The
// user's data folder of the desktop (XDG_DATA_HOME) is Root() + "/share".
class TestEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString SettingsDir() const { return root_.path() + "/settings"; }
    QString DataDir() const { return root_.path() + "/HaigoData"; }
    QString DbDir() const { return root_.path() + "/db"; }
    QString Root() const { return root_.path(); }
    // Path of a file in the data folder.
    QString DataFile(const QString& name) const { return DataDir() + "/" + name; }

private:
    QTemporaryDir root_;
    QString oldCwd_;
    QByteArray oldDataHome_;
};

// Points the settings store at a fresh temporary folder for the whole process,
// so that even a test without the fixture never touches the user's settings.
void InstallProcessTestEnvironment();
