#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

#include "app/MixtureCommands.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/Startup.h"
#include "app/gui/StartupWindows.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "quality/gui/fSelectDate.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ScreenPlace.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// A window that opens at the place of the window it is called from: the
// caller of the given size is put at `corner` of the screen's free area
// (1 = that edge, half out of the area past it), then the window is opened.
struct CallerPlacedWindow {
    const char* what;
    QSize callerSize;    // empty: the summary sheet, at its own size
    double right, down;  // where the caller's frame stands, in the free area's widths and heights
    std::function<void(QWidget* caller, const std::function<void(QWidget*)>& opened)> open;
};

// The date picker of the test windows' date boxes.
void PickDate(QWidget* caller, const std::function<void(QWidget*)>& opened)
{
    auto* box = new QComboBox(caller);
    box->setEditable(true);
    WhenModal([&](QWidget* picker) {
        opened(picker);
        fSelectDate->BitBtn1->click();
    });
    EXPECT_TRUE(PickDateInto(caller, box));
}

// The grading standard editor opened from the summary sheet.
void EditGradingStandard(QWidget* sheet, const std::function<void(QWidget*)>& opened)
{
    WhenModalIs(frmEditRyudoKikaku, [&] {
        opened(frmEditRyudoKikaku);
        frmEditRyudoKikaku->reject();
    });
    sheet->findChild<QPushButton*>("Button22")->click();
}

const CallerPlacedWindow kWindows[] = {
    {"date picker, caller in the bottom right corner", {300, 200}, 1.0, 1.0, PickDate},
    {"date picker, caller half below the screen", {400, 300}, 0.5, 1.5, PickDate},
    {"date picker, caller half off the right edge", {400, 300}, 1.5, 0.5, PickDate},
    {"grading standard editor, sheet half below the screen", {}, 0.5, 1.5, EditGradingStandard},
    {"grading standard editor, sheet in the bottom right corner", {}, 1.0, 1.0, EditGradingStandard},
};

class WindowPlaceTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        SetProgramArguments({});
        CreateStartupWindows(StartupWindows(), nullptr);
    }
    void TearDown() override
    {
        DestroyStartupWindows();
        TestEnv::TearDown();
    }
};

// A window opened at its caller's place lies within the screen's free area,
// wherever the user has put the caller, the caller's own part off the screen
// included.
TEST_F(WindowPlaceTest, DISABLED_CallerPlacedWindowsOnTheScreen)
{
    for (const CallerPlacedWindow& c : kWindows) {
        SCOPED_TRACE(c.what);
        QWidget plain;
        QWidget* caller = frmEditSokatuhyo;
        if (!c.callerSize.isEmpty()) {
            caller = &plain;
            plain.resize(c.callerSize);
        }
        caller->show();
        const QRect area = caller->screen()->availableGeometry();
        const QSize frame = caller->frameGeometry().size();
        // The window manager lets a window be dragged past the screen's edge.
        caller->move(area.left() + int((area.width() - frame.width()) * qMin(c.right, 1.0) +
                                       frame.width() * qMax(c.right - 1.0, 0.0)),
                     area.top() + int((area.height() - frame.height()) * qMin(c.down, 1.0) +
                                      frame.height() * qMax(c.down - 1.0, 0.0)));
        // The user works in the caller.
        caller->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(caller));
        bool opened = false;
        c.open(caller, [&](QWidget* window) {
            opened = true;
            EXPECT_TRUE(OnScreen(window));
        });
        EXPECT_TRUE(opened);
        caller->hide();
    }
}

// Runs the test above again in a test program of its own, whose screen is
// of the given size.
TEST(WindowPlace, OnScreensOfCommonSizes)
{
    RunOnScreensOfCommonSizes(u"*DISABLED_*OnTheScreen*"_s, 1);
}

// On a laptop's screen with its text enlarged and on a small screen, the
// main window opens as the start shows it with its whole frame, title bar
// and menu, within the screen's free area, every control of it in reach;
// so does the material selection the data entry begins with (骨材の選択),
// whose 閉じる closes it when clicked. Run by WindowPlace.OnSmallScreens.
TEST_F(WindowPlaceTest, DISABLED_MainWindowFitsTheSmallScreen)
{
    QWidget* main = frmEditSokatuhyo;
    ShowMainWindow(main, [] {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    EXPECT_TRUE(OnScreen(main));
    const QStringList hidden = OutOfScrollReach(main);
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u"\n"_s).toStdString();
    bool opened = false;
    WhenModalIs(FormSiyouZairyoSentaku, [&] {
        opened = true;
        QWidget* selection = FormSiyouZairyoSentaku;
        EXPECT_TRUE(OnScreen(selection));
        const QStringList out = OutOfScrollReach(selection);
        EXPECT_TRUE(out.isEmpty()) << out.join(u"\n"_s).toStdString();
        auto* close = selection->findChild<QPushButton*>("BitBtn16");
        EXPECT_TRUE(InViewAndClickable({close, selection->findChild<QPushButton*>("BitBtn17")}));
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_FALSE(selection->isVisible());
    });
    main->findChild<QPushButton*>("BitBtn3")->click();
    EXPECT_TRUE(opened);
}

// Runs the test above in a test program of its own for each small screen.
TEST(WindowPlace, OnSmallScreens)
{
    RunOnSmallScreens(u"*DISABLED_MainWindowFitsTheSmallScreen*"_s, 1);
}

}  // namespace
