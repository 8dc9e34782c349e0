#include <gtest/gtest.h>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <functional>
#include <memory>

#include "app/MixtureCommands.h"
#include "app/gui/FormKankyoSettei.h"
#include "app/gui/FormScreen.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/Startup.h"
#include "app/gui/StartupWindows.h"
#include "app/gui/fChangeName.h"
#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormGanryo.h"
#include "data/gui/FormGozaiDefVer.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaishitsuKonnyuSeijo.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormPlant.h"
#include "data/gui/FormRyudoKikaku.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSelectSikensya.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "data/gui/FrmEditGozaiDefH.h"
#include "data/gui/FrmEditHotbinHaigoritu.h"
#include "data/gui/FrmEditRyudoRange.h"
#include "data/gui/FrmEditZairyoName.h"
#include "data/gui/fEditKosyuOrder.h"
#include "data/gui/frmEditHacchusya.h"
#include "data/gui/frmEditKoji.h"
#include "data/gui/frmEditKosyu.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "data/gui/frmEditSimei.h"
#include "data/gui/frmEditUkeoisya.h"
#include "data/gui/frmListBox.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/FormSelect.h"
#include "foundation/gui/FormVerInfo.h"
#include "foundation/gui/frmSetDataPath.h"
#include "quality/gui/FormAraiSikenInjiSentaku.h"
#include "quality/gui/FormDateSelect.h"
#include "quality/gui/FormFuruiVer.h"
#include "quality/gui/FormFuruiwakeSiken.h"
#include "quality/gui/FormFuruiwakeSikenSim.h"
#include "quality/gui/FormGokakuHanteiti.h"
#include "quality/gui/FormGokakuHanteitiKeisanHouhou.h"
#include "quality/gui/FormKijiEdit.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "quality/gui/FormMitudoKyusuiKankyoSettei.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "quality/gui/FormMitudoKyusuiSim.h"
#include "quality/gui/FormMitudoKyusuiVer.h"
#include "quality/gui/FormPrintRange.h"
#include "quality/gui/FormReadDataForm.h"
#include "quality/gui/FormSelectData.h"
#include "quality/gui/FormSelectTree.h"
#include "quality/gui/fSelectDate.h"
#include "report/gui/FormPrint.h"
#include "simulation/gui/FormGHSimulation.h"
#include "simulation/gui/FormMrsSim2.h"
#include "simulation/gui/FormMrsZuhyoSim.h"
#include "simulation/gui/FormMrsZuhyoSim2_Zoom.h"
#include "simulation/gui/FormSimulation.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ScreenPlace.h"
#include "tests/support/gui/Screenshot.h"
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
// and menu, within the screen's free area, every control of it in reach,
// the header's fields whole beside its buttons;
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
    // The header's fields show whole beside its buttons (保存, 印刷,
    // データ入力), none of them under a button: the second print name and
    // the grading standard's arrow included.
    {
        auto* header = main->findChild<QScrollArea*>(u"Panel1Scroll"_s);
        ASSERT_NE(header, nullptr);
        const QRect view(header->viewport()->mapTo(main, QPoint(0, 0)), header->viewport()->size());
        for (const QWidget* field : header->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!field->isVisible())
                continue;
            const QRect at(field->mapTo(main, QPoint(0, 0)), field->size());
            EXPECT_TRUE(view.contains(at)) << field->objectName().toStdString() << " cut by the header's edge";
            if (qobject_cast<const QLineEdit*>(field) || qobject_cast<const QComboBox*>(field)) {
                EXPECT_GE(field->width(), field->minimumSizeHint().width()) << field->objectName().toStdString();
            }
            for (const char* name : {"BitBtn1", "BitBtn2", "Button10"}) {
                const auto* b = main->findChild<QPushButton*>(QString::fromLatin1(name));
                EXPECT_FALSE(QRect(b->mapTo(main, QPoint(0, 0)), b->size()).intersects(at))
                    << name << " over " << field->objectName().toStdString();
            }
        }
    }
    SaveShot(main, u"main-%1x%2"_s.arg(main->screen()->size().width()).arg(main->screen()->size().height()));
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

// A window the program opens outside the design steps: the master-data
// registration windows, the aggregate tests and acceptance values, the
// simulations of the developer mode, the settings and the print window.
struct OtherWindow {
    const char* what;
    std::function<QWidget*(QWidget* owner)> make;
};

template <class T>
QWidget* Make(QWidget* owner)
{
    return new T(owner);
}

const OtherWindow kOtherWindows[] = {
    {"環境設定 FormKankyoSettei", Make<TFormKankyoSettei>},
    {"名前の変更 fChangeName", Make<TfChangeName>},
    {"混合物規格 frmEditKongouKikaku", Make<TfrmEditKongouKikaku>},
    {"アスファルト FormAsfalt", Make<TFormAsfalt>},
    {"顔料 FormGanryo", Make<TFormGanryo>},
    {"品質管理の版 FormGozaiDefVer", Make<TFormGozaiDefVer>},
    {"石粉 FormIsiko", Make<TFormIsiko>},
    {"改質混入 FormKaishitsuKonnyuSeijo", Make<TFormKaishitsuKonnyuSeijo>},
    {"改質材 FormKaisituzai", Make<TFormKaisituzai>},
    {"プラント FormPlant", Make<TFormPlant>},
    {"粒度規格 FormRyudoKikaku", Make<TFormRyudoKikaku>},
    {"再生骨材 FormSaikotu", Make<TFormSaikotu>},
    {"試験者 FormSelectSikensya", Make<TFormSelectSikensya>},
    {"新規骨材 FormSinkotu", Make<TFormSinkotu>},
    {"添加材料 FormTenkaZairyo", Make<TFormTenkaZairyo>},
    {"添加剤 FormTenkazai", Make<TFormTenkazai>},
    {"品質管理の配合 frmEditGozaiDefH", Make<TfrmEditGozaiDefH>},
    {"ホットビン配合率 frmEditHotbinHaigoritu", Make<TfrmEditHotbinHaigoritu>},
    {"粒度範囲 frmEditRyudoRange", Make<TfrmEditRyudoRange>},
    {"材料名 frmEditZairyoName", Make<TfrmEditZairyoName>},
    {"工種の順 fEditKosyuOrder", Make<TfEditKosyuOrder>},
    {"発注者 frmEditHacchusya", Make<TfrmEditHacchusya>},
    {"工事 frmEditKoji", Make<TfrmEditKoji>},
    {"工種 frmEditKosyu", Make<TfrmEditKosyu>},
    {"粒度規格の編集 frmEditRyudoKikaku", Make<TfrmEditRyudoKikaku>},
    {"氏名 frmEditSimei", Make<TfrmEditSimei>},
    {"請負者 frmEditUkeoisya", Make<TfrmEditUkeoisya>},
    {"一覧 frmListBox", Make<TfrmListBox>},
    {"印刷の設定 FormPrintSet", Make<TFormPrintSet>},
    {"選択 FormSelect", Make<TFormSelect>},
    {"版情報 FormVerInfo", Make<TFormVerInfo>},
    {"データの場所 frmSetDataPath", Make<TfrmSetDataPath>},
    {"洗い試験の印刷 FormAraiSikenInjiSentaku", Make<TFormAraiSikenInjiSentaku>},
    {"日付の選択 FormDateSelect", Make<TFormDateSelect>},
    {"ふるい分けの版 FormFuruiVer", Make<TFormFuruiVer>},
    {"ふるい分け試験 FormFuruiwakeSiken", Make<TFormFuruiwakeSiken>},
    {"合格判定値 FormGokakuHanteiti", Make<TFormGokakuHanteiti>},
    {"合格判定値の計算方法 FormGokakuHanteitiKeisanHouhou", Make<TFormGokakuHanteitiKeisanHouhou>},
    {"記事 FormKijiEdit", Make<TFormKijiEdit>},
    {"骨材試験一覧表 FormKotuzaiSikenItiranhyo", Make<TFormKotuzaiSikenItiranhyo>},
    {"密度吸水の環境設定 FormMitudoKyusuiKankyoSettei", Make<TFormMitudoKyusuiKankyoSettei>},
    {"密度吸水試験 FormMitudoKyusuiSiken", Make<TFormMitudoKyusuiSiken>},
    {"密度吸水のシミュレーション FormMitudoKyusuiSim", Make<TFormMitudoKyusuiSim>},
    {"密度吸水の版 FormMitudoKyusuiVer", Make<TFormMitudoKyusuiVer>},
    {"印刷範囲 FormPrintRange", Make<TFormPrintRange>},
    {"データの読み込み FormReadDataForm", Make<TFormReadDataForm>},
    {"データの選択 FormSelectData", Make<TFormSelectData>},
    {"データの木 FormSelectTree", Make<TFormSelectTree>},
    {"印刷 FormPrint", Make<TFormPrint>},
    {"GHシミュレーション FormGHSimulation", Make<TFormGHSimulation>},
    {"マーシャルのシミュレーション FormMrsSim2", Make<TFormMrsSim2>},
    {"図表シミュレーション FormMrsZuhyoSim", Make<TFormMrsZuhyoSim>},
    {"図表の拡大 FormMrsZuhyoSim2_Zoom", Make<TFormMrsZuhyoSim2_Zoom>},
    {"シミュレーション FormSimulation", Make<TFormSimulation>},
};

// The buttons of a window that stay in view whatever it scrolls.
QList<QPushButton*> ButtonsOutsideScrolling(QWidget* window)
{
    QList<QPushButton*> buttons;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        bool scrolled = false;
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(p);
        if (b->isVisible() && !scrolled)
            buttons << b;
    }
    return buttons;
}

// On a laptop's screen with its text enlarged and on a small screen, every
// other window the program opens lies whole within the screen's free area,
// title bar included, its buttons in view and clickable, and every control
// of it in reach of its scroll bars. Run by OtherWindowPlace.OnSmallScreens.
TEST_F(WindowPlaceTest, DISABLED_OtherWindowsFitTheSmallScreen)
{
    QWidget* owner = frmEditSokatuhyo;
    ShowMainWindow(owner, [] {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner));
    for (const OtherWindow& w : kOtherWindows) {
        SCOPED_TRACE(w.what);
        std::unique_ptr<QWidget> window(w.make(owner));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(OnScreen(window.get()));
        EXPECT_TRUE(InViewAndClickable(ButtonsOutsideScrolling(window.get())));
        const QStringList hidden = OutOfScrollReach(window.get());
        EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u"\n"_s).toStdString();
        window->hide();
    }
}

// Runs the test above in a test program of its own for each small screen.
TEST(OtherWindowPlace, OnSmallScreens)
{
    RunOnSmallScreens(u"*DISABLED_OtherWindowsFitTheSmallScreen*"_s, 1);
}

}  // namespace
