#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <Qt>
#include <functional>
#include <memory>
#include <ostream>

#include "data/Gozai.h"
#include "tests/support/TestEnv.h"

class QWidget;

// A window's command given right after typing, the edit still open: the
// command takes what was typed (the file it writes holds it), and a text the
// entry refuses stops the command with the message first, by the command as
// by a quick click on its button: the window stays and no file changes.
struct CommandCase {
    using Window = std::shared_ptr<QWidget>;
    const char* window;  // names the case
    // The window, shown, with what the command needs (a name, a date) filled in.
    std::function<Window()> open;
    // Types into the cell or box and leaves the edit open.
    std::function<void(QWidget*, const QString&)> type;
    // The command as the keyboard gives it.
    std::function<void(QWidget*)> command;
    // The button the command stands for; none when it has none.
    const char* button;
    QString typed;    // what the written file holds after the command
    QString refused;  // refused by the entry; empty when it takes any text
};

inline void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.window;
}

// Typing: a cell of a spread grid (from 1), of a text grid (from 0), a box.
std::function<void(QWidget*, const QString&)> InSpreadCell(const char* grid, int col, int row);
std::function<void(QWidget*, const QString&)> InTextCell(const char* grid, int col, int row);
std::function<void(QWidget*, const QString&)> InBox(const char* box);

// Commands: a button's accelerator (Alt+key); an item chosen with the mouse
// from the menu bar; a quick click on a button.
std::function<void(QWidget*)> Accelerator(const char* button, Qt::Key key);
std::function<void(QWidget*)> MenuItem(const char* action);
std::function<void(QWidget*)> Click(const char* button);

class CommandCaseTest : public TestEnv, public ::testing::WithParamInterface<CommandCase> {
protected:
    void Run();

private:
    // Every file of the data and database folders with its bytes.
    QMap<QString, QByteArray> Files() const;
};

// The same with the sample mixture "密粒13再生" (value1 off) as the live
// record, as the step and simulation windows read it.
class SampleMixtureCommandTest : public CommandCaseTest {
protected:
    void SetUp() override;
    void TearDown() override;
    TGozai mixture;
};
