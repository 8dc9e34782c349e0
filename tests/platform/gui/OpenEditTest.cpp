/*
 * Checks that each way of giving a window a command ends the grid edit still open, so the command
 * reads the typed value, or stops at the entry check's refusal. Host wires every command source
 * (menu actions, buttons, the combo box's Click and the close box through reject) to Command,
 * which appends "spread/text" from spread cell (1,1) and text grid cell (0,0) to seen. The
 * parameterised test types into the spread without ending the edit, fires one Path, then checks
 * seen and the messages MessageScript recorded. OpenEditTextGridTest checks the same through an
 * accelerator for the text grid.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;

namespace {

// A window with both kinds of grid and every way of giving it a command;
// each command notes what the cell it reads holds when it runs.
class Host : public QDialog {
public:
    Host()
    {
        auto* layout = new QVBoxLayout(this);
        bar = new QMenuBar;
        QMenu* file = bar->addMenu(u"ファイル(&F)"_s);
        QAction* write = file->addAction(u"書き出し(&W)"_s);
        QAction* shortcut = file->addAction(u"更新"_s);
        shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        layout->setMenuBar(bar);
        layout->addWidget(spread = new TvaSpread);
        layout->addWidget(text = new TStringGrid);
        layout->addWidget(button = new QPushButton(u"登録(&R)"_s));
        layout->addWidget(ok = new QPushButton(u"OK"_s));
        layout->addWidget(box = new TComboBox);
        spread->SetMaxCols(2);
        spread->SetMaxRows(2);
        // Any typed text with an 'x' gets a message and is refused; the empty string accepts it.
        // So "12" goes in and "3x" does not.
        spread->SetEntryCheck([](int, int, const QString& typed) {
            return typed.contains(u'x') ? u"数値で入力して下さい。"_s : QString();
        });
        // Both cells start as "old", so a record like "12/old" shows which cell's typing the
        // command saw.
        spread->SetCellText(1, 1, u"old"_s);
        text->SetSize(2, 2, 0, 0);
        text->SetCells(0, 0, u"old"_s);
        ok->setDefault(true);
        box->SetItems({u"甲"_s, u"乙"_s});
        connect(box, &TComboBox::Click, this, &Host::Command);
        for (QAction* a : {write, shortcut})
            connect(a, &QAction::triggered, this, &Host::Command);
        for (QPushButton* b : {button, ok})
            connect(b, &QPushButton::clicked, this, &Host::Command);
    }
    // Command runs before the dialog is closed, so the close box records the cells like every
    // other path.
    void reject() override
    {
        Command();
        QDialog::reject();
    }
    // Typing "12" in the spread and then giving a command appends "12/old".
    void Command() { seen << spread->GetCellText(1, 1) + u'/' + text->Cells(0, 0); }

    QMenuBar* bar;
    TvaSpread* spread;
    TStringGrid* text;
    QPushButton* button;
    QPushButton* ok;
    TComboBox* box;
    QStringList seen;
};

struct Path {
    const char* name;
    std::function<void(Host&)> give;
};
// gtest prints a parameter through this, so failures name the path instead of dumping its bytes.
void PrintTo(const Path& path, std::ostream* out)
{
    *out << path.name;
}

// Each entry gives the same command its own way. ActionShortcut sends Ctrl+E to whichever widget
// has focus, which is the open cell editor.
const Path kPaths[] = {
    {"Accelerator", [](Host& h) { PressAccelerator(h.button, Qt::Key_R); }},
    {"QuickClick", [](Host& h) { QuickClick(h.button); }},
    {"MenuByKeys", [](Host& h) { ChooseFromMenu(h.bar, Qt::Key_F, Qt::Key_W); }},
    {"MenuByMouse", [](Host& h) { ClickMenuItem(h.bar, h.bar->actions().first()->menu()->actions().first()); }},
    {"ActionShortcut", [](Host&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier); }},
    {"CloseBox", [](Host& h) { PressCloseBox(&h); }},
    {"ListOfABox", [](Host& h) { ClickArrowAndEntry(h.box, u"乙"_s); }},
};

class OpenEditTest : public ::testing::TestWithParam<Path> {
protected:
    void SetUp() override
    {
        // Messages from earlier tests are dropped, so ShownTexts holds only this test's messages.
        MessageScript::Reset();
        host.show();
    }
    Host host;
};

TEST_P(OpenEditTest, ACommandTakesTheCellStillBeingTypedOrStopsAtItsRefusal)
{
    // Taken: the command reads what was typed.
    StartTypingInCell(host.spread, 1, 1, u"12"_s);
    GetParam().give(host);
    EXPECT_EQ(host.seen, QStringList{u"12/old"_s});
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    // Refused: the message comes first, the command does not run and the
    // window stays with the cell as it was.
    host.seen.clear();
    // The CloseBox path hid the window in the first half, so it is shown again before typing
    // resumes.
    host.show();
    StartTypingInCell(host.spread, 1, 1, u"3x"_s);
    GetParam().give(host);
    EXPECT_TRUE(host.seen.isEmpty());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"数値で入力して下さい。"_s});
    EXPECT_TRUE(host.isVisible());
    // "12" is the text entered in the first half; the refused "3x" never replaced it.
    EXPECT_EQ(host.spread->GetCellText(1, 1), u"12"_s);
    // Said once: nothing is left to follow once the event loop runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
}

// The Path name becomes the test's suffix, e.g. Paths/OpenEditTest.…/CloseBox.
INSTANTIATE_TEST_SUITE_P(Paths, OpenEditTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpenEditTextGridTest, AnAcceleratorTakesTheCellBeingTyped)
{
    MessageScript::Reset();
    Host host;
    host.show();
    StartTypingInCell(host.text, 0, 0, u"56"_s);
    PressAccelerator(host.button, Qt::Key_R);
    // The spread cell was never typed into, so it still reads "old" and only the text grid's "56"
    // shows.
    EXPECT_EQ(host.seen, QStringList{u"old/56"_s});
}

}  // namespace
