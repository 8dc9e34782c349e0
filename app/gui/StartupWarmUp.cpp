#include "app/gui/StartupWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QSqlDatabase>
#include <QStringList>

#include "platform/Cp932.h"

StartupWarmUp::StartupWarmUp() : thread_([this] { Run(); }) {}

StartupWarmUp::~StartupWarmUp()
{
    Finish();
}

void StartupWarmUp::ApplicationReady()
{
    {
        const std::lock_guard lock(mutex_);
        if (go_ == Go::Waiting)
            go_ = Go::Fonts;
    }
    ready_.notify_one();
}

void StartupWarmUp::Finish()
{
    {
        const std::lock_guard lock(mutex_);
        if (go_ == Go::Waiting)
            go_ = Go::Stop;
    }
    ready_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void StartupWarmUp::Run()
{
    pthread_setname_np(pthread_self(), "warm-up");
    // The configuration is the font library's own and needs nothing of Qt,
    // so it is read while the application object is being made. Qt reads it
    // through the same call, which then finds it there.
    FcInit();
    // The code page's tables, built once for the whole program.
    Cp932::Decode(nullptr, 0);
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return go_ != Go::Waiting; });
        if (go_ == Go::Stop)
            return;
    }
    // The font list is kept for every thread. Nothing is measured here: the
    // fonts a thread opens are its own, and opening them holds the list's
    // lock that the windows' painting waits for.
    QFontDatabase::families();
    // The database driver's library, loaded once for the program; the
    // connection made for it is this thread's and is dropped at once.
    const QString connection = QStringLiteral("startup-warm-up");
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    QSqlDatabase::removeDatabase(connection);
    // The picture format modules, which the menu bar's first icon has loaded
    // in turn to ask each whether it reads a picture.
    QByteArray signature("\x89PNG\r\n\x1a\n");
    QBuffer picture(&signature);
    QImageReader(&picture).format();
}
