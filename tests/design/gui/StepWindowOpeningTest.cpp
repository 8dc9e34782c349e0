#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/gui/FormGenbaHaigoHyo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormHijyuhosei.h"
#include "design/gui/FormKotuHaigo.h"
#include "design/gui/FormMokuhyoRyudo.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormRironMax.h"
#include "design/gui/FormSaiTenkaryo.h"
#include "design/gui/FormSaisyuGenbaHaigoHyo.h"
#include "design/gui/FormSaiyohijyu.h"
#include "design/gui/FormSikenneriChusyutu.h"
#include "design/gui/FormSinAsRyo.h"
#include "design/gui/FormSitunai.h"
#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/MGraph.h"
#include "platform/MessageDlg.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/FinishedMixture.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/CaptionFits.h"
#include "tests/support/gui/CellFits.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/DesktopFonts.h"
#include "tests/support/gui/ScreenPlace.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// A step window of the sequence over the sample mixture, owned by a stand-in
// for the main window as the sequence creates it.
struct OpeningStep {
    const char* step;
    std::function<QDialog*(GozaiRecord&, QWidget* owner)> open;
};

void PrintTo(const OpeningStep& c, std::ostream* out)
{
    *out << c.step;
}

template <class Form, Form** global>
std::function<QDialog*(GozaiRecord&, QWidget*)> Plain()
{
    return [](GozaiRecord&, QWidget* owner) -> QDialog* { return *global = new Form(owner); };
}

// The Marshall test in the mode and height of its step, over the three tested
// contents and the set and plant contents.
std::function<QDialog*(GozaiRecord&, QWidget*)> Marshall(int mode, int height)
{
    return [=](GozaiRecord& r, QWidget* owner) -> QDialog* {
        MixtureSamples::FillMarshallStart(r);
        for (int g = kMarshallTestedGroups; g < kMarshallShownGroups; ++g)
            r.Marshall.Groups[g].AsphaltContent.Set(u"5.0"_s);
        FormMrs = new TFormMrs(owner);
        FormMrs->SetMode(mode, height);
        return FormMrs;
    };
}

const OpeningStep kSteps[] = {
    {"1 target grading", Plain<TFormMokuhyoRyudo, &FormMokuhyoRyudo>()},
    {"2 blending", Plain<TFormKotuHaigo, &FormKotuHaigo>()},
    {"3 density correction", Plain<TFormHijyuhosei, &FormHijyuhosei>()},
    {"4 recycling dose", Plain<TFormSaiTenkaryo, &FormSaiTenkaryo>()},
    {"5 new asphalt", Plain<TFormSinAsRyo, &FormSinAsRyo>()},
    {"6 adopted densities", Plain<TFormSaiyohijyu, &FormSaiyohijyu>()},
    {"7 theoretical maximum density", Plain<TFormRironMax, &FormRironMax>()},
    {"8 Marshall test", Marshall(0, 510)},
    {"9 Marshall charts",
     [](GozaiRecord& r, QWidget* owner) -> QDialog* {
         MixtureSamples::FillMarshallChartGroups(r);
         return FormMrsZuhyo = new TFormMrsZuhyo(owner);
     }},
    {"10 laboratory mix", Plain<TFormSitunai, &FormSitunai>()},
    {"11 standard Marshall test", Marshall(1, 635)},
    {"12 site mix test",
     [](GozaiRecord& r, QWidget* owner) -> QDialog* {
         r.LabMix.SetAsphaltContent.Set(u"5.0"_s);
         return FormGenbaHaigoSiken = new TFormGenbaHaigoSiken(owner);
     }},
    {"13 site mix table",
     [](GozaiRecord& r, QWidget* owner) -> QDialog* {
         SiteTableSamples::FillSampleSiteMixTest(r);
         return FormGenbaHaigoHyo = new TFormGenbaHaigoHyo(owner);
     }},
    {"14 extraction", Plain<TFormSikenneriChusyutu, &FormSikenneriChusyutu>()},
    {"15 plant Marshall test", Marshall(2, 635)},
    {"16 final site mix table",
     [](GozaiRecord& r, QWidget* owner) -> QDialog* {
         SiteTableSamples::FillSampleSiteMixTest(r);
         return FormSaisyuGenbaHaigoHyo = new TFormSaisyuGenbaHaigoHyo(owner);
     }},
};

// The names of a recycled design's materials as suppliers write them out,
// each as long as its record field takes (cut there as the field cuts it),
// and hot bins' names as long as the plant takes.
void GiveLongestNames(GozaiRecord& r)
{
    const char* const aggregates[] = {"粗目砂（山砂・水洗い）千葉県君津産", "細目砂（陸砂・水洗い）茨城県鉾田産",
                                      "スクリーニングス（硬質砂岩）笠間産", "6号砕石（硬質砂岩）茨城県笠間市産",
                                      "7号砕石（硬質砂岩）茨城県笠間市産"};
    for (int k = 0; k < 5; ++k)
        if (!r.NewAggregateMaster[k].Name.IsEmpty())
            r.NewAggregateMaster[k].Name.Set(QString::fromUtf8(aggregates[k]));
    r.StonePowderMaster[0].Name.Set(u"石灰石粉（炭酸カルシウム）葛生産"_s);
    r.StonePowderMaster[1].Name.Set(u"回収ダスト（バグフィルタ）第１"_s);
    r.RecycledMaster[0].Name.Set(u"再生骨材13-0（アスファルト塊）市原"_s);
    r.AsphaltMaster.Name.Set(u"ストレートアスファルト60/80千葉"_s);
    for (int i = 0; i < 5; ++i)
        MixturePlant(r).BinName[i].Set(u"ホットビン"_s + QChar(0xff11 + i));
}

// The grids of a window (the frozen rows' views are part of their grid).
QList<QTableView*> Grids(QWidget* window)
{
    QList<QTableView*> grids;
    for (QTableView* v : window->findChildren<QTableView*>())
        if (qobject_cast<TvaSpread*>(v) || qobject_cast<TStringGrid*>(v))
            grids << v;
    return grids;
}

// How many pixels of a grid are drawn in the highlight colour that marks
// the cell typing goes into.
int HighlightPixels(QTableView* grid)
{
    const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage image = grid->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).rgb() == highlight.rgb();
    return n;
}

// The dialogs a step opens in the course of a design: the blending's stone
// powder amount (石粉量), and the Marshall charts' ranges set by hand and a
// chart enlarged.
struct StepDialog {
    const char* dialog;
    int step;  // in kSteps
    void (*open)(QDialog* window);
};
const StepDialog kStepDialogs[] = {
    {"stone powder amount", 1, [](QDialog* window) { Child<QPushButton>(window, "BitBtn2")->click(); }},
    {"chart ranges", 8, [](QDialog* window) { Child<QCheckBox>(window, "CheckBox2")->click(); }},
    {"enlarged chart", 8, [](QDialog* window) { emit window->findChildren<TMGraph*>().constFirst()->Click(); }},
};

class StepWindowOpeningTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
        MixtureSamples::FillSampleMixture(mixture.Data);
        Gozai = &mixture;
        // The main window, as large as it is, in the middle of the screen.
        owner.setFixedSize(820, 657);
        owner.show();
        CentreOnScreen(&owner);
        MessageScript::Reset();
    }
    void TearDown() override
    {
        delete window;
        Gozai = nullptr;
        TestEnv::TearDown();
    }
    // Opens the step, runs `act` in it once it is the active window and
    // closes it, dropping what was typed.
    void Run(const OpeningStep& step, const std::function<void()>& act)
    {
        window = step.open(mixture.Data, &owner);
        WhenModalIs(window, [&] {
            // As the window manager makes a window it has just shown.
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            act();
            MessageScript::Queue(mrYes);
            window->done(StepClose);
        });
        window->exec();
    }
    TGozai mixture;
    QWidget owner;
    QDialog* window = nullptr;
};

class EveryStepOpening : public StepWindowOpeningTest, public ::testing::WithParamInterface<OpeningStep> {};

// Each step opens with the keys where the highlight is: a cell that typing
// would change in the grid the keys go to is the highlighted one, and no
// other grid draws a cell in the highlight colour.
TEST_P(EveryStepOpening, OnlyTheGridTheKeysGoToShowsTheHighlight)
{
    Run(GetParam(), [&] {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && window->isAncestorOf(focus));
        for (QTableView* grid : Grids(window)) {
            SCOPED_TRACE(grid->objectName().toStdString());
            const QModelIndex current = grid->currentIndex();
            if (grid != focus && !grid->isAncestorOf(focus)) {
                EXPECT_EQ(HighlightPixels(grid), 0);
            } else if (current.flags() & Qt::ItemIsEditable) {
                EXPECT_TRUE(grid->selectionModel()->isSelected(current));
                EXPECT_GT(HighlightPixels(grid), 0);
            }
        }
        SaveShot(window, u"opening-"_s + QString::fromUtf8(GetParam().step).replace(u' ', u'_'));
    });
}

INSTANTIATE_TEST_SUITE_P(Steps, EveryStepOpening, ::testing::ValuesIn(kSteps), [](const auto& info) {
    return QString::fromUtf8(info.param.step).replace(u' ', u'_').toStdString();
});

// At the sizes desktops hand a program, in the Japanese face and in a Latin
// one, every step of a whole design opens with every figure, name and title
// of its grids whole, with the sample's names and with the longest the
// record takes: columns are sized in characters of the grid's font, and
// widened or raised where a text needs more. Every label, button and group
// title shows whole too, in the window, and no control stands over another.
TEST_P(EveryStepOpening, EveryFigureAndCaptionShowsWholeAtTheDesktopsFontSizes)
{
    for (const DesktopFont& f : kDesktopFonts) {
        if (!f.Installed())
            continue;
        for (const bool longest : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << f.family << " " << f.points << "pt" << (longest ? " longest names" : ""));
            const AppFont font(f.Font());
            FinishedMixture::Fill(mixture.Data);
            if (longest)
                GiveLongestNames(mixture.Data);
            Run(GetParam(), [&] {
                // The frozen rows' views show cells of their grids, which are
                // looked at there.
                for (QTableView* view : Grids(window)) {
                    if (!view->isVisible())
                        continue;
                    SCOPED_TRACE(view->objectName().toStdString());
                    const QStringList cuts = CutCells(view);
                    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u"; "_s).toStdString();
                }
                const QStringList cut = CutCaptions(window);
                EXPECT_TRUE(cut.isEmpty()) << cut.join(u"\n"_s).toStdString();
                const QStringList overlaps = OverlappingControls(window);
                EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u"\n"_s).toStdString();
                if (HasFailure())
                    SaveShot(window, u"font-%1-%2-%3pt%4"_s.arg(QString::fromUtf8(GetParam().step).replace(u' ', u'_'))
                                         .arg(QString::fromUtf8(f.family))
                                         .arg(f.points)
                                         .arg(longest ? u"-longest"_s : QString()));
            });
            delete window;
            window = nullptr;
        }
    }
}

// The dialogs a step opens in the course of a design show every caption
// whole at the desktops' sizes too, with no control over another: the
// blending's stone powder amount (石粉量), and the Marshall charts' ranges
// set by hand and a chart enlarged.
TEST_F(StepWindowOpeningTest, TheStepsDialogsShowEveryCaptionWholeAtTheDesktopsFontSizes)
{
    for (const DesktopFont& f : kDesktopFonts) {
        if (!f.Installed())
            continue;
        SCOPED_TRACE(testing::Message() << f.family << " " << f.points << "pt");
        const AppFont font(f.Font());
        for (const StepDialog& d : kStepDialogs) {
            SCOPED_TRACE(d.dialog);
            FinishedMixture::Fill(mixture.Data);
            Run(kSteps[d.step], [&] {
                WhenModal([&](QWidget* dialog) {
                    const QStringList cut = CutCaptions(dialog);
                    EXPECT_TRUE(cut.isEmpty()) << cut.join(u"\n"_s).toStdString();
                    const QStringList overlaps = OverlappingControls(dialog);
                    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u"\n"_s).toStdString();
                    if (HasFailure())
                        SaveShot(dialog, u"font-%1-%2-%3pt"_s.arg(QString::fromUtf8(d.dialog).replace(u' ', u'_'))
                                             .arg(QString::fromUtf8(f.family))
                                             .arg(f.points));
                    static_cast<QDialog*>(dialog)->reject();
                });
                d.open(window);
            });
            delete window;
            window = nullptr;
        }
    }
}

// Typing in a Marshall step as it opens: "6.35 Tab 1200.0" goes into the
// first value still to be measured (a thickness and a mass in air), where the
// highlight is; the header grid (粘度, 混合物温度) keeps its values.
TEST_F(StepWindowOpeningTest, MarshallStepsTakeTypingWhereTheHighlightIs)
{
    const struct {
        int step;  // in kSteps
        int group;
        bool firstMeasured;  // the group's first specimen is measured already
    } cases[] = {
        {7, 0, false}, {7, 0, true}, {10, kMarshallStandardGroup, false}, {14, kMarshallPlantStandardGroup, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(kSteps[c.step].step);
        SCOPED_TRACE(c.firstMeasured);
        mixture.Data.Marshall = MarshallRecord{};
        if (c.firstMeasured) {
            MarshallSpecimen& s = mixture.Data.Marshall.Groups[c.group].Specimens[0];
            for (ShortString<8>* field :
                 {&s.Thickness, &s.MassInAir, &s.MassInWater, &s.SsdMass, &s.GaugeReading, &s.Flow})
                field->Set(u"1"_s);
        }
        const int row = TFormMrs::SpecimenRow(c.group, c.firstMeasured ? 1 : 0);
        Run(kSteps[c.step], [&] {
            TvaSpread* header = FormMrs->vaSpread11;
            TvaSpread* grid = FormMrs->vaSpread12;
            auto headerTexts = [&] {
                QStringList texts;
                for (int r = 1; r <= 2; ++r)
                    for (int col = 1; col <= 3; ++col)
                        texts << header->GetCellText(col, r);
                return texts;
            };
            const QStringList before = headerTexts();
            EXPECT_EQ(grid->ActiveCol(), 3);
            EXPECT_EQ(grid->ActiveRow(), row);
            // Keys go where the focus is, as the window system sends them.
            auto type = [&](const QString& text, Qt::Key key) {
                for (const QChar ch : text) {
                    ASSERT_NE(QApplication::focusWidget(), nullptr);
                    QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
                }
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                QTest::keyClick(QApplication::focusWidget(), key);
            };
            type(u"6.35"_s, Qt::Key_Tab);
            type(u"1200.0"_s, Qt::Key_Tab);
            EXPECT_EQ(grid->GetCellText(3, row), u"6.35"_s);
            EXPECT_EQ(grid->GetCellText(4, row), u"1200.0"_s);
            EXPECT_EQ(headerTexts(), before);
            // Once the keys go to the header grid, the specimen grid's cursor
            // no longer looks like the place typing goes to.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              header->visualRect(header->model()->index(0, 1)).center());
            EXPECT_EQ(QApplication::focusWidget(), header);
            EXPECT_EQ(HighlightPixels(grid), 0);
            EXPECT_GT(HighlightPixels(header), 0);
        });
        delete window;
        window = nullptr;
    }
}

// ---- the window's place on the screen

class StepWindowPlaceTest : public StepWindowOpeningTest {
protected:
    void TearDown() override
    {
        SetMessageHandler({});
        StepWindowOpeningTest::TearDown();
    }
    // A message box over the window, answered with `button`; the window is
    // active again afterwards, as the window manager makes it.
    void Answer(const std::function<void()>& ask, QMessageBox::StandardButton button)
    {
        SetMessageHandler(&ShowMessageBox);
        MessageScript::PassOn();
        bool answered = false;
        WhenModal([&](QWidget* box) {
            answered = true;
            if (auto* b = qobject_cast<QMessageBox*>(box); b && b->button(button))
                b->button(button)->click();
        });
        ask();
        EXPECT_TRUE(answered);
        MessageScript::Reset();
        SetMessageHandler({});
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void Warn()
    {
        Answer([] { ShowWarning(u"確認"_s); }, QMessageBox::Ok);
    }
    // A picture of the whole screen, the window manager's frames too, for a
    // look (MIXDESIGN_SHOT_DIR).
    void Shot(const QString& what) const
    {
        const QString dir = qEnvironmentVariable("MIXDESIGN_SHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QScreen* screen = window->screen();
        const QString name = u"place-%1x%2-%3.png"_s.arg(screen->size().width()).arg(screen->size().height()).arg(what);
        screen->grabWindow(0).save(QDir(dir).filePath(name));
    }
};

// No step goes off the screen: not as it opens, not when it is active
// again after a message, nor when the main window stands low on the screen.
// Run by StepWindowPlace.OnScreensOfCommonSizes on screens of their own.
TEST_F(StepWindowPlaceTest, DISABLED_EveryStepOnTheScreen)
{
    for (const OpeningStep& step : kSteps) {
        SCOPED_TRACE(step.step);
        CentreOnScreen(&owner);
        Run(step, [&] {
            EXPECT_TRUE(OnScreen(window)) << "opened";
            Warn();
            EXPECT_TRUE(OnScreen(window)) << "after a message";
            const QRect area = window->screen()->availableGeometry();
            owner.move(owner.x(), area.bottom() - 300);
            Warn();
            EXPECT_TRUE(OnScreen(window)) << "under a main window low on the screen";
            Shot(QString::fromUtf8(step.step).replace(u' ', u'_'));
        });
        delete window;
        window = nullptr;
    }
}

// The Marshall steps stretched to the screen's height keep their buttons on
// the screen when a message has been answered and when 閉じる's question is
// answered いいえ.
TEST_F(StepWindowPlaceTest, DISABLED_StretchedMarshallStepOnTheScreen)
{
    for (const OpeningStep& step : kSteps) {
        if (!QString::fromUtf8(step.step).contains(u"Marshall test"_s))
            continue;
        SCOPED_TRACE(step.step);
        Run(step, [&] {
            const QRect area = window->screen()->availableGeometry();
            Child<QPushButton>(window, "BitBtn5")->click();
            EXPECT_EQ(window->frameGeometry().height(), area.height());
            EXPECT_TRUE(OnScreen(window)) << "stretched";
            Warn();
            EXPECT_EQ(window->frameGeometry().height(), area.height());
            EXPECT_TRUE(OnScreen(window)) << "after a message";
            TvaSpread* grid = FormMrs->vaSpread12;
            TypeInCell(grid, 3, grid->ActiveRow(), u"6.41"_s);
            Answer([&] { Child<QPushButton>(window, "BitBtn4")->click(); }, QMessageBox::No);
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(OnScreen(window)) << "after 閉じる answered いいえ";
            Shot(QString::fromUtf8(step.step).replace(u' ', u'_') + u"-stretched"_s);
        });
        delete window;
        window = nullptr;
    }
}

// On a large screen, at every size desktops hand a program, each step opens
// as large as its grids: every column and row of a table laid out to be read
// whole (the site tables' column ⑤ and total row, the site mix test's last
// material) shows without scrolling, a grid wider than the screen scrolling
// within a window as wide as the screen, and nothing of the window scrolls. Run
// by StepWindowPlace.GridsWholeOnALargeScreen.
TEST_F(StepWindowPlaceTest, DISABLED_EveryStepShowsItsGridsWholeOnALargeScreen)
{
    for (const DesktopFont& f : kDesktopFonts) {
        if (!f.Installed())
            continue;
        SCOPED_TRACE(testing::Message() << f.family << " " << f.points << "pt");
        const AppFont font(f.Font());
        for (const OpeningStep& step : kSteps) {
            SCOPED_TRACE(step.step);
            FinishedMixture::Fill(mixture.Data);
            GiveLongestNames(mixture.Data);
            Run(step, [&] {
                EXPECT_EQ(ScreenScrollArea(window), nullptr);
                EXPECT_TRUE(OnScreen(window));
                int whole = 0;
                for (QTableView* grid : Grids(window)) {
                    const int marked = grid->property("showsWholeGrid").toInt();
                    if (!grid->isVisible() || marked == 0)
                        continue;
                    ++whole;
                    SCOPED_TRACE(grid->objectName().toStdString());
                    // Only a grid that needs more than the screen's width
                    // (the blending's longest names) still scrolls.
                    const QRect frame = window->frameGeometry(), area = window->screen()->availableGeometry();
                    if (marked & Qt::Horizontal) {
                        EXPECT_TRUE(grid->horizontalScrollBar()->maximum() == 0 || frame.width() >= area.width() - 8)
                            << frame.width();
                    }
                    if (marked & Qt::Vertical) {
                        EXPECT_TRUE(grid->verticalScrollBar()->maximum() == 0 || frame.height() >= area.height() - 8)
                            << frame.height();
                    }
                }
                QString name = QString::fromUtf8(step.step);
                if (name.contains(u"site mix table"_s)) {
                    EXPECT_EQ(whole, 2) << "the table and its order";
                }
                const QStringList overlaps = OverlappingControls(window);
                EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u"\n"_s).toStdString();
                if (HasFailure())
                    SaveShot(
                        window,
                        u"whole-%1-%2-%3pt"_s.arg(name.replace(u' ', u'_'), QString::fromUtf8(f.family)).arg(f.points));
            });
            delete window;
            window = nullptr;
        }
    }
}

TEST(StepWindowPlace, GridsWholeOnALargeScreen)
{
    RunOnScreens({kCommonScreens[0]}, u"*DISABLED_EveryStepShowsItsGridsWhole*"_s, 1);
}

// Runs the tests above again in a test program of their own, whose screen
// is of the given size.
TEST(StepWindowPlace, OnScreensOfCommonSizes)
{
    RunOnScreensOfCommonSizes(u"*DISABLED_*OnTheScreen*"_s, 2);
}

// The fonts a small screen is tried with: the desktop's own, and the
// largest size desktops hand a program in the Japanese face and a Latin one.
QList<QFont> SmallScreenFonts()
{
    QList<QFont> fonts{QApplication::font()};
    for (const DesktopFont& f : kDesktopFonts)
        if (f.points == 11 && f.Installed())
            fonts << f.Font();
    return fonts;
}

QPushButton* StepButton(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

// On a laptop's screen with its text enlarged, and on a small screen, every
// step opens whole on the screen, title bar too: what it has no room for
// scrolls above its step buttons, which stay in view, and every control can
// be scrolled to. 閉じる, clicked, closes the step. The Marshall steps
// stretched to the screen keep all of that, and the dialogs the steps open
// lie on the screen too. Run by StepWindowPlace.OnSmallScreens.
TEST_F(StepWindowPlaceTest, DISABLED_EveryStepFitsTheSmallScreen)
{
    const QList<QFont> fonts = SmallScreenFonts();
    for (const QFont& f : fonts) {
        SCOPED_TRACE(testing::Message() << f.family().toStdString() << " " << f.pointSize() << "pt");
        const AppFont font(f);
        for (const OpeningStep& step : kSteps) {
            SCOPED_TRACE(step.step);
            FinishedMixture::Fill(mixture.Data);
            GiveLongestNames(mixture.Data);
            MessageScript::Reset();
            CentreOnScreen(&owner);
            const QString shot =
                u"small-%1-%2pt-%3"_s.arg(f.family(), QString::number(f.pointSize()), QString::fromUtf8(step.step))
                    .replace(u' ', u'_');
            const bool marshall = QString::fromUtf8(step.step).contains(u"Marshall test"_s);
            Run(step, [&] {
                const QList<QPushButton*> buttons{StepButton(window, "BitBtn1"), StepButton(window, "BitBtn3"),
                                                  StepButton(window, "BitBtn4")};
                EXPECT_TRUE(OnScreen(window)) << "opened";
                EXPECT_TRUE(InViewAndClickable(buttons)) << "opened";
                // It opens at its top left, where reading it begins (the
                // Marshall charts above their grid).
                if (QScrollArea* area = ScreenScrollArea(window)) {
                    EXPECT_EQ(area->verticalScrollBar()->value(), 0) << "opened";
                    EXPECT_EQ(area->horizontalScrollBar()->value(), 0) << "opened";
                }
                const QStringList hidden = OutOfScrollReach(window);
                EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u"\n"_s).toStdString();
                const QStringList unseen = OutOfViewOnFocus(window);
                EXPECT_TRUE(unseen.isEmpty()) << unseen.join(u"\n"_s).toStdString();
                // Drawn larger on the screen, with the longest names, no
                // figure, name or title of a grid is cut.
                for (QTableView* view : Grids(window))
                    if (view->isVisible()) {
                        const QStringList cuts = CutCells(view);
                        EXPECT_TRUE(cuts.isEmpty())
                            << view->objectName().toStdString() << ": " << cuts.join(u"; "_s).toStdString();
                    }
                // The wheel moves the controls by lines of text.
                if (QScrollArea* area = ScreenScrollArea(window); area && area->verticalScrollBar()->maximum() > 0) {
                    EXPECT_GE(WheelStep(area),
                              std::min(area->verticalScrollBar()->maximum(), 2 * QFontMetrics(f).height()));
                }
                Warn();
                EXPECT_TRUE(OnScreen(window)) << "after a message";
                if (f == fonts.constFirst() || HasFailure()) {
                    Shot(shot);
                    SaveShot(window, u"window-%1x%2-"_s.arg(window->screen()->size().width())
                                             .arg(window->screen()->size().height()) +
                                         shot);
                }
                if (marshall) {
                    Child<QPushButton>(window, "BitBtn5")->click();
                    EXPECT_TRUE(OnScreen(window)) << "stretched";
                    EXPECT_TRUE(InViewAndClickable(buttons)) << "stretched";
                    EXPECT_TRUE(OutOfScrollReach(window).isEmpty()) << "stretched";
                    // It takes the screen's whole free height.
                    EXPECT_EQ(window->frameGeometry().height(), window->screen()->availableGeometry().height());
                    if (f == fonts.constFirst() || HasFailure()) {
                        Shot(shot + u"-stretched"_s);
                        SaveShot(window, u"window-%1x%2-"_s.arg(window->screen()->size().width())
                                                 .arg(window->screen()->size().height()) +
                                             shot + u"-stretched"_s);
                    }
                }
                QTest::mouseClick(buttons[2], Qt::LeftButton);
                EXPECT_FALSE(window->isVisible()) << "閉じる clicked";
                EXPECT_EQ(window->result(), StepClose);
            });
            delete window;
            window = nullptr;
        }
        for (const StepDialog& d : kStepDialogs) {
            SCOPED_TRACE(d.dialog);
            FinishedMixture::Fill(mixture.Data);
            Run(kSteps[d.step], [&] {
                WhenModal([&](QWidget* dialog) {
                    EXPECT_TRUE(OnScreen(dialog));
                    const QStringList hidden = OutOfScrollReach(dialog);
                    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u"\n"_s).toStdString();
                    static_cast<QDialog*>(dialog)->reject();
                });
                d.open(window);
            });
            delete window;
            window = nullptr;
        }
    }
}

// Runs the test above in a test program of its own for each small screen.
TEST(StepWindowPlace, OnSmallScreens)
{
    RunOnSmallScreens(u"*DISABLED_EveryStepFitsTheSmallScreen*"_s, 1);
}

// The laboratory mix asks first, when its set content is no longer the
// design content, whether to take the design content; answered either way
// with the key a user presses, the step then opens whole on the screen,
// title bar too, with its step buttons in view, as every step does. Run by
// StepWindowPlace.LaboratoryMixAfterItsQuestionOnEveryScreen.
TEST_F(StepWindowPlaceTest, DISABLED_LaboratoryMixAfterItsQuestionKeepsItsTitleBarInView)
{
    const OpeningStep& step = kSteps[9];
    ASSERT_EQ(std::string(step.step), "10 laboratory mix");
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "はい" : "いいえ");
        FinishedMixture::Fill(mixture.Data);
        GiveLongestNames(mixture.Data);
        GozaiRecord& r = mixture.Data;
        r.MarshallChart.DesignAsphaltContent.Set(u"5.4"_s);
        r.LabMix.SetAsphaltContent.Set(u"5.2"_s);
        CentreOnScreen(&owner);
        // The question is a message box of its own, as the user meets it.
        SetMessageHandler(&ShowMessageBox);
        MessageScript::PassOn();
        bool asked = false;
        WhenModal([&](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            asked = question && question->text().contains(u"設定アス量を中央値にしますか？"_s);
            QTest::keyClick(box, yes ? Qt::Key_Y : Qt::Key_N);
        });
        Run(step, [&] {
            EXPECT_TRUE(asked);
            // A window manager tells the frame once the window is on the
            // screen; the tests' screens know it at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry() != window->geometry(); }, 1000));
            EXPECT_TRUE(OnScreen(window)) << "opened after its question";
            EXPECT_TRUE(InViewAndClickable(
                {StepButton(window, "BitBtn1"), StepButton(window, "BitBtn3"), StepButton(window, "BitBtn4")}));
            if (HasFailure())
                Shot(u"laboratory-mix-after-its-question"_s);
        });
        MessageScript::Reset();
        SetMessageHandler({});
        delete window;
        window = nullptr;
    }
}

TEST(StepWindowPlace, LaboratoryMixAfterItsQuestionOnEveryScreen)
{
    QList<TestScreen> screens(std::begin(kCommonScreens), std::end(kCommonScreens));
    screens.append(QList<TestScreen>(std::begin(kSmallScreens), std::end(kSmallScreens)));
    RunOnScreens(screens, u"*DISABLED_LaboratoryMixAfterItsQuestion*"_s, 1);
}

}  // namespace
