#include "app/gui/Startup.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/KankyoSettei.h"
#include "app/MixtureCommands.h"
#include "app/StartupHeap.h"
#include "app/gui/Application.h"
#include "app/gui/FormScreen.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/StartupWarmUp.h"
#include "platform/Database.h"
#include "platform/Display.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/SingleInstance.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/SystemPrinters.h"
#include "quality/gui/InstallQualityLinks.h"
#include "report/gui/InstallPrintLinks.h"
#include "simulation/gui/InstallSimulationLinks.h"

namespace {

QList<QPointer<QWidget>>& CreatedWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

QList<void (*)()>& Forgetters()
{
    static QList<void (*)()> forget;
    return forget;
}

// A first start makes the database with all its tables in one commit, and
// writes the settings file once.
struct StartBatches {
    Registry::WriteBatch settings;
    Database::NewFileBatch tables;
};

// The creation effects a start left for after the main window's first paint.
struct LeftEffects {
    bool leaving = false;  // effects are being left for later now
    QList<void (*)()> effects;
    // The start's batches, held open until then, with the settings' defaults
    // still to write.
    std::unique_ptr<StartBatches> batches;
};

LeftEffects& Left()
{
    static LeftEffects left;
    return left;
}

const char* const kApplicationTitle = "Kelvora 配合設計プログラム";

// Runs an action after the first paint of a window (any of its widgets), or
// after a while when no paint comes.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> action) : window_(window), action_(std::move(action))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(kLongestWait, this, [this] { Run(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After this paint pass, with every child drawn and shown, and after
        // whatever else was waiting by then: the handler's dialogs come last.
        if (!posted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            posted_ = true;
            QCoreApplication::postEvent(this, new QEvent(RunEvent()), Qt::LowEventPriority);
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != RunEvent())
            return QObject::event(event);
        Run();
        return true;
    }

private:
    static QEvent::Type RunEvent()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    void Run()
    {
        if (done_)
            return;
        done_ = true;
        qApp->removeEventFilter(this);
        deleteLater();
        if (window_)
            action_();
    }

    static constexpr int kLongestWait = 2000;  // ms
    QPointer<QWidget> window_;
    std::function<void()> action_;
    bool posted_ = false;
    bool done_ = false;
};

}  // namespace

void RunCreationEffects(void (*effects)())
{
    if (Left().leaving)
        Left().effects.append(effects);
    else
        effects();
}

bool CreationEffectsLeftForLater()
{
    return Left().leaving;
}

void RunLeftCreationEffects()
{
    LeftEffects& left = Left();
    if (left.effects.isEmpty() && !left.batches)
        return;
    // The files are written as the start's batches end, after all of it.
    const std::unique_ptr<StartBatches> batches =
        left.batches ? std::move(left.batches) : std::make_unique<StartBatches>();
    // Taken first: an effect that fails (and says so) leaves the others to run.
    const QList<void (*)()> effects = std::exchange(left.effects, {});
    for (void (*effect)() : effects)
        effect();
    EnsureDefaultSettings();
}

void AdoptStartupWindow(QWidget* window)
{
    CreatedWindows().append(window);
}

void OnDestroyStartupWindows(void (*forget)())
{
    Forgetters().append(forget);
}

QList<QWidget*> CreateStartupWindows(const StartupWindowTable& table, TFormScreen* screen, CreationEffects effects)
{
    // Also when a window's creation fails.
    struct Leaving {
        explicit Leaving(bool on) { Left().leaving = on; }
        ~Leaving() { Left().leaving = false; }
    } leaving(effects == CreationEffects::AfterFirstPaint);
    auto step = [screen] {
        if (screen)
            screen->StepIt();
    };
    QList<QWidget*> created;
    step();
    for (int number = 1; number <= kStartupWindowCount; ++number) {
        if (number >= 14 && number <= 30)
            step();
        const StartupWindow& w = table[size_t(number - 1)];
        if (w.create) {
            if (QWidget* window = w.create()) {
                created.append(window);
                CreatedWindows().append(window);
            }
        }
        if (number == 30) {
            step();
            step();
        }
    }
    return created;
}

QWidget* RunStartup(const StartupWindowTable& table, CreationEffects effects)
{
    QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
    // Freed on every way out, also when a window's creation fails.
    const auto screen = std::make_unique<TFormScreen>();
    screen->show();
    screen->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    auto batches = std::make_unique<StartBatches>();
    const QList<QWidget*> windows = CreateStartupWindows(table, screen.get(), effects);
    // The defaults, with what the windows wrote (the data folder), rather than
    // in a write of their own at the first show.
    if (effects == CreationEffects::AfterFirstPaint)
        Left().batches = std::move(batches);
    else
        EnsureDefaultSettings();
    return windows.isEmpty() ? nullptr : windows.first();
}

void ShowMainWindow(QWidget* main, std::function<void()> firstShow)
{
    new AfterFirstPaint(main, std::move(firstShow));
    main->show();
}

void DestroyStartupWindows()
{
    QList<QPointer<QWidget>>& windows = CreatedWindows();
    while (!windows.isEmpty())
        delete windows.takeLast().data();
    for (void (*forget)() : std::as_const(Forgetters()))
        forget();
    Forgetters().clear();
    // Effects never run go with the windows they were for; what was written
    // reaches the files.
    Left().effects.clear();
    Left().batches.reset();
}

int RunProgram(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const QString missing = MissingDisplayMessage(arguments, QProcessEnvironment::systemEnvironment());
        !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", missing.toLocal8Bit().constData());
        return 1;
    }
    QCoreApplication::setApplicationName(QStringLiteral("mixdesign"));
    SingleInstance instance;
    if (!instance.TryAcquire())
        return 0;
    StartupHeap heap;
    StartupWarmUp warmUp;

    TApplication app(argc, argv);
    warmUp.ApplicationReady();
    // The platform's own dialogs (page setup, file chooser) speak Japanese too.
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtJapanese);
    InstallWidgetMessageBoxes();
    InstallSystemPrinters();
    InstallQualityLinks();
    InstallSimulationLinks();
    InstallPrintLinks();
    QWidget* mainWindow = nullptr;
    try {
        mainWindow = RunStartup(StartupWindows(), CreationEffects::AfterFirstPaint);
    } catch (const AppError& e) {
        MessageDlg(e.Message(), MsgType::Error, mbOK);
    }
    if (!mainWindow) {
        DestroyStartupWindows();
        return 1;
    }
    warmUp.Finish();
    SetProgramArguments(QCoreApplication::arguments().mid(1));
    // The first show asks for the first plant and opens the command line's
    // mixture from within the message loop, so closing the window ends it.
    ShowMainWindow(mainWindow, [&heap] {
        // The start's memory is in place; what comes later is allocated as usual.
        heap.Release();
        // What the other windows' creation does: the tables, the working
        // objects the first show's commands use.
        RunLeftCreationEffects();
        if (frmEditSokatuhyo)
            frmEditSokatuhyo->FormShow();
    });
    const int result = app.exec();
    DestroyStartupWindows();
    return result;
}
