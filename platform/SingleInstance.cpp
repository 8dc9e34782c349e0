#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

SingleInstance::SingleInstance(const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    path_ = QDir(dir).filePath(QStringLiteral("hPrevInst.lock"));
}

SingleInstance::~SingleInstance()
{
    // The file stays: removing it could let a copy that opened it just now
    // lock a file no other copy can find.
    if (fd_ >= 0)
        ::close(fd_);
}

bool SingleInstance::TryAcquire()
{
    if (fd_ >= 0)
        return true;
    // The system's own lock on the open file: it ends with the process that
    // holds it, however that ends, so a dead copy never keeps the next one
    // out, and taking it needs no write to the disk.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    // Who holds it, in the lines Qt's lock files use: process, program, host.
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                             QCoreApplication::applicationName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n';
    // Written over the last holder's lines and cut to their own length, not
    // emptied first: emptying frees the file's block, which a file system
    // mounted with discard hands back to the disk while the start waits.
    if (::pwrite(fd_, owner.constData(), size_t(owner.size()), 0) == owner.size())
        (void)::ftruncate(fd_, owner.size());  // the lines only inform; the lock is held without them
    return true;
}
