/*
 * Builds the typing and command steps a CommandCase holds and runs a case. For a refused text, it
 * gives the keyboard command and, when the case names a button, a quick click on it. Each way must
 * show exactly one message holding that text, keep the window and leave the data and database
 * files unchanged. Then it types the accepted text, gives the command and expects some file to
 * hold it. The sample-mixture fixture makes the sample mixture the live record.
 */
#include "tests/support/gui/CommandCase.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>

#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

std::function<void(QWidget*, const QString&)> InSpreadCell(const char* grid, int col, int row)
{
    // Each step looks its control up by objectName only when it runs, so steps can be built before
    // any window exists.
    return [=](QWidget* w, const QString& text) { StartTypingInCell(Child<TvaSpread>(w, grid), col, row, text); };
}

std::function<void(QWidget*, const QString&)> InTextCell(const char* grid, int col, int row)
{
    return [=](QWidget* w, const QString& text) { StartTypingInCell(Child<TStringGrid>(w, grid), col, row, text); };
}

std::function<void(QWidget*, const QString&)> InBox(const char* box)
{
    return [=](QWidget* w, const QString& text) { TypeInBox(Child<QLineEdit>(w, box), text); };
}

std::function<void(QWidget*)> Accelerator(const char* button, Qt::Key key)
{
    return [=](QWidget* w) { PressAccelerator(Child<QAbstractButton>(w, button), key); };
}

std::function<void(QWidget*)> MenuItem(const char* action)
{
    // The menu bar is found without a name, as the window's first QMenuBar child.
    return [=](QWidget* w) { ClickMenuItem(w->findChild<QMenuBar*>(), Child<QAction>(w, action)); };
}

std::function<void(QWidget*)> Click(const char* button)
{
    return [=](QWidget* w) { QuickClick(Child<QAbstractButton>(w, button)); };
}

QMap<QString, QByteArray> CommandCaseTest::Files() const
{
    QMap<QString, QByteArray> files;
    // Both folders are read with their subfolders; a file that cannot be opened still counts, with
    // empty bytes, so it takes part in the comparison by path.
    for (const QString& dir : {DataDir(), DbDir()}) {
        for (QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile file(it.next());
            files[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
    }
    return files;
}

void CommandCaseTest::Run()
{
    const CommandCase& c = GetParam();
    const CommandCase::Window w = c.open();
    ASSERT_TRUE(w);
    if (!c.refused.isEmpty()) {
        // The keyboard command is way 0; the quick click, present only with a button, is way 1.
        QList<std::function<void()>> ways{[&] { c.command(w.get()); }};
        if (c.button)
            ways << [&] { QuickClick(Child<QAbstractButton>(w.get(), c.button)); };
        for (int i = 0; i < ways.size(); ++i) {
            const auto& way = ways[i];
            // The snapshot comes before typing, so a write caused by either typing or the command
            // shows in the comparison.
            const QMap<QString, QByteArray> before = Files();
            MessageScript::Reset();
            c.type(w.get(), c.refused);
            way();
            const QStringList shown = MessageScript::ShownTexts();
            ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
            EXPECT_TRUE(shown[0].contains(c.refused)) << shown[0].toStdString();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(Files(), before);
            // Screenshots are saved only for the quick-click way.
            if (i == 1) {
                const QString name = QString::fromLatin1(c.window) + QStringLiteral("-refused-quick-click");
                SaveShot(w.get(), name);
                SaveMessageShot(w.get(), shown[0], name + QStringLiteral("-message"));
            }
            // Nothing is left to say afterwards.
            QCoreApplication::processEvents();
            EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
        }
    }
    MessageScript::Reset();
    c.type(w.get(), c.typed);
    c.command(w.get());
    bool held = false;
    // The typed text is looked for as Latin-1 bytes in each file's raw contents.
    for (const QByteArray& bytes : Files())
        held = held || bytes.contains(c.typed.toLatin1());
    EXPECT_TRUE(held) << "no file holds " << c.typed.toStdString()
                      << "; said: " << MessageScript::ShownTexts().join(u'|').toStdString();
}

void SampleMixtureCommandTest::SetUp()
{
    CommandCaseTest::SetUp();
    WriteRegString("value1", "false");
    MixtureSamples::FillSampleMixture(mixture.Data);
    Gozai = &mixture;
}

void SampleMixtureCommandTest::TearDown()
{
    // Cleared before the base teardown so the global no longer points at this fixture's member.
    Gozai = nullptr;
    CommandCaseTest::TearDown();
}
