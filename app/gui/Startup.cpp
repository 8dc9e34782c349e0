#include "app/gui/Startup.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "app/MixtureCommands.h"
#include "app/gui/Application.h"
#include "app/gui/FormScreen.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "platform/Display.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/SingleInstance.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/SystemPrinters.h"
#include "quality/gui/InstallQualityLinks.h"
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

const char* const kApplicationTitle = "Kelvora 配合設計プログラム";

}  // namespace

void AdoptStartupWindow(QWidget* window)
{
    CreatedWindows().append(window);
}

void OnDestroyStartupWindows(void (*forget)())
{
    Forgetters().append(forget);
}

QList<QWidget*> CreateStartupWindows(const StartupWindowTable& table, TFormScreen* screen)
{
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

QWidget* RunStartup(const StartupWindowTable& table)
{
    QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
    // Freed on every way out, also when a window's creation fails.
    const auto screen = std::make_unique<TFormScreen>();
    screen->show();
    screen->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QList<QWidget*> windows = CreateStartupWindows(table, screen.get());
    return windows.isEmpty() ? nullptr : windows.first();
}

void DestroyStartupWindows()
{
    QList<QPointer<QWidget>>& windows = CreatedWindows();
    while (!windows.isEmpty())
        delete windows.takeLast().data();
    for (void (*forget)() : std::as_const(Forgetters()))
        forget();
    Forgetters().clear();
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

    TApplication app(argc, argv);
    // The platform's own dialogs (page setup, file chooser) speak Japanese too.
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtJapanese);
    InstallWidgetMessageBoxes();
    InstallSystemPrinters();
    InstallQualityLinks();
    InstallSimulationLinks();
    QWidget* mainWindow = nullptr;
    try {
        mainWindow = RunStartup();
    } catch (const AppError& e) {
        MessageDlg(e.Message(), MsgType::Error, mbOK);
    }
    if (!mainWindow) {
        DestroyStartupWindows();
        return 1;
    }
    SetProgramArguments(QCoreApplication::arguments().mid(1));
    mainWindow->show();
    // The first show asks for the first plant and opens the command line's
    // mixture from within the message loop, so closing the window ends it.
    QTimer::singleShot(0, mainWindow, [] {
        if (frmEditSokatuhyo)
            frmEditSokatuhyo->FormShow();
    });
    const int result = app.exec();
    DestroyStartupWindows();
    return result;
}
