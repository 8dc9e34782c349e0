#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <utility>

#include "app/gui/Application.h"
#include "app/gui/FormScreen.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/SheetGrid.h"
#include "app/gui/Startup.h"
#include "app/gui/StartupWarmUp.h"
#include "data/Gozai.h"
#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormGanryo.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormPlant.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "data/gui/FrmEditGozaiDefH.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "foundation/Conv.h"
#include "foundation/gui/FormSelect.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = QString::fromUtf8("ケルヴォラ舗装システム ");

// Stand-in windows that note the bar's value at the moment they are created.
TFormScreen* probedScreen = nullptr;
QList<std::pair<int, int>> probes;  // (window number, bar value)

template <int N>
QWidget* Probe()
{
    probes.append({N, probedScreen->ProgressBar1->value()});
    return new QWidget;
}

template <int... I>
StartupWindowTable ProbeTable(std::integer_sequence<int, I...>)
{
    return {{{"probe", &Probe<I + 1>}...}};
}

}  // namespace

class StartupTest : public TestEnv {
protected:
    void TearDown() override
    {
        DestroyStartupWindows();
        TestEnv::TearDown();
    }
    // Starts in a folder of its own, as the program does from its shortcut.
    QString EnterStartFolder()
    {
        QDir(Root()).mkdir("start");
        QDir::setCurrent(Root() + "/start");
        return QDir::currentPath();
    }
};

TEST_F(StartupTest, MainWindowCreatesTheRecordAndEntersTheDataFolder)
{
    struct Case {
        QString setting;
        bool fallsBack;
    };
    const Case cases[] = {{"", true}, {Root() + "/gone", true}, {DataDir(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        const QString start = EnterStartFolder();
        QDir(start + "/HaigoData").removeRecursively();
        WriteRegString("HaigoDataPath", c.setting);
        WriteRegString("AliasPath_velmont", Root() + "/tables");
        QDir(Root() + "/tables").removeRecursively();

        auto window = std::make_unique<TfrmEditSokatuhyo>();
        ASSERT_NE(Gozai, nullptr);
        EXPECT_EQ(Gozai->parent(), window.get());
        EXPECT_EQ(Gozai->Data.MixtureName.len, 0);
        const QString expected = c.fallsBack ? start + "/HaigoData" : DataDir();
        EXPECT_EQ(QDir::currentPath(), QDir(expected).canonicalPath());
        EXPECT_EQ(ReadRegString("HaigoDataPath"), c.fallsBack ? start + "/HaigoData/" : DataDir());
        EXPECT_TRUE(QFileInfo(Root() + "/tables").isDir());
        window.reset();
        EXPECT_EQ(Gozai, nullptr);
    }
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
}

TEST_F(StartupTest, AnUncreatableDataFolderIsReportedAndTheWindowStillOpens)
{
    const QString start = EnterStartFolder();
    WriteRegString("HaigoDataPath", "");
    QFile blocker(start + "/HaigoData");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TfrmEditSokatuhyo window;
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{start + QString::fromUtf8("/HaigoDataフォルダを作成できませんでした")});
    EXPECT_EQ(QDir::currentPath(), start);
    EXPECT_NE(Gozai, nullptr);
}

TEST_F(StartupTest, ProgressReachesOneHundredWithTheThirtiethWindow)
{
    StartupWindowTable table = ProbeTable(std::make_integer_sequence<int, kStartupWindowCount>());
    for (int skipped : {2, 14, 30, 33})  // windows still to come keep their step
        table[size_t(skipped - 1)].create = nullptr;
    TFormScreen screen;
    probedScreen = &screen;
    probes.clear();

    const QList<QWidget*> created = CreateStartupWindows(table, &screen);
    EXPECT_EQ(created.size(), kStartupWindowCount - 4);
    EXPECT_EQ(screen.ProgressBar1->value(), 100);
    int previous = 0;
    for (const auto& [number, value] : probes) {
        const int expected = number <= 13 ? 5 : number <= 30 ? 5 + 5 * (number - 13) : 100;
        EXPECT_EQ(value, expected) << "window " << number;
        EXPECT_GT(number, previous);
        previous = number;
    }
    EXPECT_EQ(probes.size(), kStartupWindowCount - 4);
}

TEST_F(StartupTest, StartUpReturnsTheMainWindowAndFreesTheStartScreen)
{
    QWidget* main = RunStartup();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main, frmEditSokatuhyo);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QString::fromUtf8("総括表"));
    EXPECT_EQ(main->size(), QSize(820, 657));
    EXPECT_EQ(QApplication::applicationDisplayName(), QString::fromUtf8("Kelvora 配合設計プログラム"));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFormScreen*>(w), nullptr);
    main->show();
    SaveShot(main, "main_window");
    DestroyStartupWindows();
    EXPECT_EQ(frmEditSokatuhyo, nullptr);
    EXPECT_EQ(Gozai, nullptr);
}

// The program's own start leaves the other windows' creation effects, and
// the settings' defaults, for after the main window's first paint: they run
// once, in one batch with the start's own writes, so a first start still
// writes the settings file once.
TEST_F(StartupTest, CreationEffectsLeftForAfterTheFirstPaintRunOnceInTheStartsBatch)
{
    const QString start = EnterStartFolder();
    WriteRegString("HaigoDataPath", "");
    const QString settingsFile = SettingsDir() + "/velmont.ini";
    auto fileText = [&] {
        QFile f(settingsFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    QWidget* main = RunStartup(StartupWindows(), CreationEffects::AfterFirstPaint);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Asfalt, nullptr);
    EXPECT_EQ(KongouKikaku, nullptr);
    EXPECT_EQ(GozaiDefHPlant, nullptr);
    // The data folder the main window chose is read back, not written yet.
    EXPECT_EQ(ReadRegString("HaigoDataPath"), start + "/HaigoData/");
    EXPECT_FALSE(fileText().contains(start + "/HaigoData/"));
    EXPECT_FALSE(fileText().contains("KaisituKetaCheck"));
    // The aggregate tests' question about their tables waits too.
    EXPECT_TRUE(MessageScript::Shown().isEmpty());

    RunLeftCreationEffects();
    const QStringList asked = MessageScript::ShownTexts();
    ASSERT_NE(Asfalt, nullptr);
    EXPECT_NE(KongouKikaku, nullptr);
    EXPECT_NE(GozaiDefHPlant, nullptr);
    EXPECT_TRUE(fileText().contains(start + "/HaigoData/"));
    EXPECT_TRUE(fileText().contains("KaisituKetaCheck"));

    EXPECT_FALSE(asked.isEmpty());

    TAsfalt* const working = Asfalt;
    RunLeftCreationEffects();
    EXPECT_EQ(Asfalt, working);
    EXPECT_EQ(MessageScript::ShownTexts(), asked);
}

// A first start finds the aggregate tests' summary and project links without
// their tables: one question offers both, in the user's words and under the
// program's own title, and its answer holds for both.
TEST_F(StartupTest, AFirstStartAsksOnceForItsTablesInTheUsersWords)
{
    for (const int answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer);
        EnterStartFolder();
        WriteRegString("HaigoDataPath", "");
        for (const char* table : {"KojiInfo", "KotuzaiSikenItiranhyo"})
            if (Database::TableExists(table))
                Database::Exec(u"drop table "_s + table);
        MessageScript::Reset();
        MessageScript::Queue(answer);
        ASSERT_NE(RunStartup(StartupWindows(), CreationEffects::AfterFirstPaint), nullptr);
        RunLeftCreationEffects();
        const QList<MessageRequest> shown = MessageScript::Shown();
        ASSERT_EQ(shown.size(), 1) << MessageScript::ShownTexts().join(u' ').toStdString();
        EXPECT_EQ(shown[0].text,
                  u"骨材試験一覧表、試験ごとの工事名・工種・工区を保存するテーブルがありません。\r"
                  "テーブルを作成しますか?"_s);
        EXPECT_EQ(shown[0].caption, QString());
        EXPECT_EQ(shown[0].type, MsgType::Confirmation);
        EXPECT_EQ(Database::TableExists("KojiInfo"), answer == mrYes);
        EXPECT_EQ(Database::TableExists("KotuzaiSikenItiranhyo"), answer == mrYes);
        if (answer == mrYes)
            SaveMessageShot(shown[0], u"question-first-start-tables"_s);
        DestroyStartupWindows();
    }
}

// The main window is painted with its first page; the pages behind it are
// built after that paint, or at once when one is chosen sooner, and are then
// as in a window built whole.
TEST_F(StartupTest, TheMainWindowsLaterPagesComeAfterItsFirstPaintAsIfBuiltWhole)
{
    EnterStartFolder();
    const auto shape = [](TfrmEditSokatuhyo* w) {
        QStringList out;
        for (int n = 1; n <= 16; ++n) {
            const TSheetGrid* g = w->Grid(n);
            if (!g) {
                out << QString("%1 missing").arg(n);
                continue;
            }
            QStringList cells;
            for (int r = 0; r < g->RowCount(); ++r)
                for (int c = 0; c < g->ColCount(); ++c)
                    cells << g->Cells(c, r) + '/' + QString::number(g->columnWidth(c)) + '/' +
                                 QString::number(g->rowHeight(r));
            const bool hidden = g->testAttribute(Qt::WA_WState_ExplicitShowHide) && g->isHidden();
            out << QString("%1: %2x%3 %4 %5")
                       .arg(n)
                       .arg(g->ColCount())
                       .arg(g->RowCount())
                       .arg(hidden)
                       .arg(cells.join(','));
        }
        return out;
    };
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "a page chosen first" : "built after the paint");
        QStringList whole;
        {
            TfrmEditSokatuhyo w;
            if (chosen)
                w.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(2);
            whole = shape(&w);
        }
        ASSERT_FALSE(whole.join(' ').contains("missing"));
        auto* main = qobject_cast<TfrmEditSokatuhyo*>(RunStartup(StartupWindows(), CreationEffects::AfterFirstPaint));
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->Grid(1), nullptr);
        EXPECT_EQ(main->Grid(1)->Cells(1, 0), u"針入度"_s);
        EXPECT_EQ(main->Grid(9), nullptr);
        EXPECT_EQ(main->findChild<QWidget*>("Button6"), nullptr);
        main->show();
        if (chosen) {
            main->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(2);
            ASSERT_NE(main->Grid(9), nullptr);
            EXPECT_TRUE(main->Grid(9)->isVisible());
            EXPECT_TRUE(main->findChild<QWidget*>("Button21")->isVisible());
        }
        RunLeftCreationEffects();
        ASSERT_NE(main->findChild<QWidget*>("Button6"), nullptr);
        const QStringList built = shape(main);
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(built.value(n).toStdString(), whole.value(n).toStdString());
        DestroyStartupWindows();
    }
}

// The first-show handler opens dialogs with event loops of their own: it runs
// once the main window has been painted, so the start's first picture is the
// drawn main window and never waits for a dialog's answer.
TEST_F(StartupTest, TheFirstShowHandlerRunsOnceTheMainWindowIsPainted)
{
    QWidget* main = RunStartup();
    ASSERT_NE(main, nullptr);
    struct PaintWatch : QObject {
        QWidget* window = nullptr;
        int paints = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == window)
                ++paints;
            return false;
        }
    } watch;
    watch.window = main;
    qApp->installEventFilter(&watch);
    // Work another part of the program posts as the window is painted (here
    // a zero timer) comes before the handler's dialogs.
    bool otherWorkDone = false;
    bool otherWorkBefore = false;
    struct PaintPoster : QObject {
        QWidget* window = nullptr;
        bool* done = nullptr;
        bool posted = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (!posted && event->type() == QEvent::Paint && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == window) {
                posted = true;
                QTimer::singleShot(0, [d = done] { *d = true; });
            }
            return false;
        }
    } poster;
    poster.window = main;
    poster.done = &otherWorkDone;
    qApp->installEventFilter(&poster);
    int runs = 0;
    int paintsBefore = -1;
    ShowMainWindow(main, [&] {
        ++runs;
        paintsBefore = watch.paints;
        otherWorkBefore = otherWorkDone;
    });
    EXPECT_EQ(runs, 0);  // not from within the show
    const QDeadlineTimer deadline(5000);
    while (runs == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    main->repaint();  // later paints run it no more
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
    qApp->removeEventFilter(&poster);
    EXPECT_EQ(runs, 1);
    EXPECT_GT(paintsBefore, 0);
    EXPECT_TRUE(otherWorkBefore);
}

// The warm-up ends whichever way the start goes: with the application ready
// (fonts listed) or without it (the start stopped before), never hanging.
TEST_F(StartupTest, TheWarmUpEndsWithOrWithoutTheApplication)
{
    for (const bool ready : {true, false}) {
        StartupWarmUp warmUp;
        if (ready)
            warmUp.ApplicationReady();
        warmUp.Finish();
        warmUp.Finish();
    }
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    EXPECT_GT(QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromUtf8("配合")), 0);
}

// Windows the user does not see at start are built when first used: once,
// into their global, without emptying the mixture loaded meanwhile, and
// freed (or forgotten, when never built) with the others.
TEST_F(StartupTest, WindowsLeftForFirstUseAreBuiltOnceWhenUsed)
{
    QWidget* main = RunStartup();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(FormSelect.Pending());
    EXPECT_TRUE(FormSiyouZairyoSentaku.Pending());
    Gozai->Data.MixtureName.Set(QString::fromUtf8("試験配合"));

    const QPointer<TFormSiyouZairyoSentaku> selection = FormSiyouZairyoSentaku.get();
    ASSERT_FALSE(selection.isNull());
    EXPECT_FALSE(FormSiyouZairyoSentaku.Pending());
    EXPECT_EQ(FormSiyouZairyoSentaku.get(), selection.data());
    EXPECT_EQ(selection->windowTitle(), QString::fromUtf8("骨材の選択"));
    EXPECT_EQ(Gozai->Data.MixtureName.Str(), QString::fromUtf8("試験配合"));

    DestroyStartupWindows();
    EXPECT_TRUE(selection.isNull());
    EXPECT_EQ(FormSiyouZairyoSentaku.Built(), nullptr);
    EXPECT_FALSE(FormSelect.Pending());
    EXPECT_EQ(FormSelect.get(), nullptr);
}

// The windows of the materials, the plants, the standards and the
// quality-control definition wait for first use, but their working objects are there from
// the start (the selection window, a new mixture and the main window's plant
// list work on them); a window built later works on those same objects, and
// both go with the other windows.
template <class W, class M>
void ExpectBuiltOnTheWorkingInstance(GlobalWindow<W>& window, M*& working)
{
    EXPECT_TRUE(window.Pending());
    M* const before = working;
    ASSERT_NE(before, nullptr);
    const QPointer<W> built = window.get();
    ASSERT_FALSE(built.isNull());
    EXPECT_EQ(working, before);
    EXPECT_FALSE(built->isVisible());
}

template <class W, class M>
void ExpectGone(GlobalWindow<W>& window, M*& working)
{
    EXPECT_EQ(window.Built(), nullptr);
    EXPECT_FALSE(window.Pending());
    EXPECT_EQ(working, nullptr);
}

TEST_F(StartupTest, WindowsAreBuiltAtFirstUseOnTheWorkingObjectsOfTheStart)
{
    ASSERT_NE(RunStartup(), nullptr);
    {
        SCOPED_TRACE("built");
        ExpectBuiltOnTheWorkingInstance(FormAsfalt, Asfalt);
        ExpectBuiltOnTheWorkingInstance(FormKaisituzai, Kaisituzai);
        ExpectBuiltOnTheWorkingInstance(FormTenkazai, Tenkazai);
        ExpectBuiltOnTheWorkingInstance(FormIsiko, Isiko);
        ExpectBuiltOnTheWorkingInstance(FormGanryo, Ganryo);
        ExpectBuiltOnTheWorkingInstance(FormSinkotu, Sinkotuzai);
        ExpectBuiltOnTheWorkingInstance(FormSaikotu, SaiSeikotuzai);
        TPlant* const plant = GozaiDefHPlant;
        ASSERT_NE(plant, nullptr);
        ExpectBuiltOnTheWorkingInstance(frmEditGozaiDefH, GozaiDefH);
        EXPECT_EQ(GozaiDefHPlant, plant);
        ExpectBuiltOnTheWorkingInstance(frmEditKongouKikaku, KongouKikaku);
        ExpectBuiltOnTheWorkingInstance(frmEditRyudoKikaku, RyudoKikakuObj);
        // The plant the main window took meanwhile stays in the plant object.
        ASSERT_NE(Plant, nullptr);
        Plant->Data.Name.Set(u"第二工場"_s);
        ExpectBuiltOnTheWorkingInstance(FormPlant, Plant);
        EXPECT_EQ(Plant->Data.Name.Str(), u"第二工場"_s);
    }
    // One left unbuilt: its instance goes all the same.
    EXPECT_TRUE(FormTenkaZairyo.Pending());
    EXPECT_NE(TenkaZairyo, nullptr);

    DestroyStartupWindows();
    SCOPED_TRACE("gone");
    ExpectGone(FormAsfalt, Asfalt);
    ExpectGone(FormKaisituzai, Kaisituzai);
    ExpectGone(FormTenkazai, Tenkazai);
    ExpectGone(FormIsiko, Isiko);
    ExpectGone(FormGanryo, Ganryo);
    ExpectGone(FormSinkotu, Sinkotuzai);
    ExpectGone(FormSaikotu, SaiSeikotuzai);
    ExpectGone(FormTenkaZairyo, TenkaZairyo);
    ExpectGone(frmEditGozaiDefH, GozaiDefH);
    EXPECT_EQ(GozaiDefHPlant, nullptr);
    ExpectGone(frmEditKongouKikaku, KongouKikaku);
    ExpectGone(frmEditRyudoKikaku, RyudoKikakuObj);
    ExpectGone(FormPlant, Plant);
}

TEST_F(StartupTest, TheProgramEndsWhenTheMainWindowCloses)
{
    QWidget* main = RunStartup();
    ASSERT_NE(main, nullptr);
    main->show();
    QWidget other;  // another window still open does not keep the program alive
    other.show();
    bool timedOut = false;
    QTimer::singleShot(0, main, [main] { main->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(3);
    });
    guard.start(30000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
}

TEST_F(StartupTest, StartScreenShowsCaptionVersionAndBuiltInPicture)
{
    TFormScreen screen;
    EXPECT_EQ(screen.size(), QSize(451, 397));
    EXPECT_EQ(screen.Label1->text(), "Kelvora");
    EXPECT_EQ(screen.Label2->text(), QString::fromUtf8("配合設計プログラム"));
    EXPECT_EQ(screen.ProgressBar1->minimum(), 0);
    EXPECT_EQ(screen.ProgressBar1->maximum(), 100);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), kCaption + "Ver." + ProgramVersionText());
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(ProgramVersionText()).hasMatch());
    EXPECT_EQ(screen.Image1->geometry(), QRect(8, 80, 433, 289));
    EXPECT_FALSE(screen.Image1->pixmap().isNull());
    for (int i = 0; i < 8; ++i)
        screen.StepIt();
    SaveShot(&screen, "start_screen");
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
}

TEST_F(StartupTest, OpeningPictureFromTheSettingIsCentred)
{
    struct Case {
        QSize size;
        int left;
    };
    // Trunc((451 - width) / 2): a wider picture starts left of the window.
    const Case cases[] = {{{200, 100}, 125}, {{451, 50}, 0}, {{600, 300}, -74}};
    for (const Case& c : cases) {
        QImage picture(c.size, QImage::Format_RGB32);
        picture.fill(QColor(20, 160, 60));
        const QString path = DataFile("opening.jpg");
        ASSERT_TRUE(picture.save(path, "JPG"));
        WriteRegString("OpeningScreenPath", path);
        TFormScreen screen;
        screen.show();
        EXPECT_EQ(screen.Image1->geometry(), QRect(QPoint(c.left, 80), c.size));
        const QImage shown = screen.Image1->pixmap().toImage();
        EXPECT_EQ(shown.size(), c.size);
        EXPECT_NEAR(shown.pixelColor(c.size.width() / 2, c.size.height() / 2).green(), 160, 12);
    }
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
}

TEST_F(StartupTest, MissingOrBadOpeningPictureKeepsTheBuiltInOne)
{
    const QImage builtIn = BuiltInOpeningPicture(QSize(433, 289));
    WriteRegString("OpeningScreenPath", DataFile("absent.jpg"));
    {
        TFormScreen screen;
        screen.show();
        EXPECT_EQ(screen.Image1->pixmap().toImage().convertToFormat(builtIn.format()), builtIn);
        EXPECT_TRUE(MessageScript::Shown().isEmpty());
    }
    QFile bad(DataFile("bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\xFF\xD8 not really a picture");
    bad.close();
    WriteRegString("OpeningScreenPath", bad.fileName());
    TFormScreen screen;
    screen.show();
    EXPECT_EQ(screen.Image1->geometry(), QRect(8, 80, 433, 289));
    EXPECT_EQ(screen.Image1->pixmap().toImage().convertToFormat(builtIn.format()), builtIn);
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_TRUE(MessageScript::ShownTexts().first().contains(bad.fileName()));
}

// The handler's signal comes from Qt's core library: its widget libraries are
// built without exceptions, and an error unwinding through them skips their
// clean-up (a button's click leaves its object guard behind).
TEST_F(StartupTest, AnErrorInAHandlerEndsOnlyThatCommand)
{
    QObject sender;
    QObject::connect(&sender, &QObject::objectNameChanged,
                     [] { throw EInOutError(QString::fromUtf8("ファイル x.Goz に書き込めませんでした。")); });
    EXPECT_FALSE(DeliverGuarded([&] {
        sender.setObjectName("x");
        return true;
    }));
    EXPECT_FALSE(DeliverGuarded([]() -> bool { throw std::runtime_error("plain"); }));
    EXPECT_TRUE(DeliverGuarded([] { return true; }));
    EXPECT_EQ(MessageScript::ShownTexts(),
              (QStringList{QString::fromUtf8("ファイル x.Goz に書き込めませんでした。"), "plain"}));
    EXPECT_EQ(MessageScript::Shown().first().type, MsgType::Error);
}

// The real program, twice: the second copy ends at once with 0, and the lock
// of a copy that was killed does not keep the next one out.
TEST_F(StartupTest, SecondCopyEndsSilentlyAndADeadCopysLockIsTakenOver)
{
    const QString program = QCoreApplication::applicationDirPath() + "/../../mixdesign";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    const QString run = Root() + "/run";
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString start = EnterStartFolder();
    WriteRegString("HaigoDataPath", "");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("MIXDESIGN_SETTINGS_DIR", SettingsDir());
    env.insert("XDG_RUNTIME_DIR", run);
    const QString lockPath = run + "/hPrevInst.lock";
    auto launch = [&](QProcess& p) {
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(start);
        p.start(program, {});
        ASSERT_TRUE(p.waitForStarted());
    };
    auto lockOwner = [&] {
        qint64 pid = 0;
        QString host, app;
        QLockFile(lockPath).getLockInfo(&pid, &host, &app);
        return pid;
    };
    auto waitUntil = [](const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(30000);
        while (!condition() && !deadline.hasExpired())
            QThread::msleep(20);
        return condition();
    };

    QProcess first;
    launch(first);
    // Its main window exists once the data folder is there.
    ASSERT_TRUE(waitUntil([&] { return lockOwner() == first.processId() && QFileInfo(start + "/HaigoData").isDir(); }));

    QProcess second;
    launch(second);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(lockOwner(), first.processId());

    first.kill();
    ASSERT_TRUE(first.waitForFinished(30000));
    ASSERT_TRUE(QFileInfo::exists(lockPath));  // left behind by the killed copy

    QProcess third;
    launch(third);
    EXPECT_TRUE(waitUntil([&] { return lockOwner() == third.processId(); }));
    EXPECT_EQ(third.state(), QProcess::Running);
    third.kill();
    third.waitForFinished(30000);
}
