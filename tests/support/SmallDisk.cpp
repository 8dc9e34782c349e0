/*
 * Gives a test a size-limited tmpfs over a folder inside a mount namespace of its own. The
 * constructor unshares the namespace, makes its mounts private, mounts the tmpfs and changes into
 * it; any failing step records the errno text in why_ and leaves mounted_ false. The destructor
 * and SetReadOnly act only when mounted_ is true. Fill appends to a filler file until the free
 * space drops to the room asked for, and Free deletes it again.
 */
#include "tests/support/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

namespace {

QString SystemError(const char* what)
{
    // errno is read here, right after the failing call, before anything else can change it.
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

qint64 Available(const QString& folder)
{
    QStorageInfo disk(folder);
    disk.refresh();
    return disk.bytesAvailable();
}

}  // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : folder_(QDir(folder).absolutePath())
{
    // Only this thread (the test's) sees the new namespace; mounts in it
    // never reach the machine's own.
    if (unshare(CLONE_NEWNS) != 0) {
        why_ = SystemError("no mount namespace of its own");
        return;
    }
    // Private propagation, applied recursively, keeps the tmpfs mount below from spreading to the
    // namespace it came from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why_ = SystemError("mounts cannot be made private");
        return;
    }
    // With bytes 1048576 this gives "size=1048576,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
        0) {
        why_ = SystemError("no tmpfs can be mounted");
        return;
    }
    mounted_ = true;
    // Changing directory after mounting makes the current directory resolve inside the tmpfs
    // rather than in the folder beneath it.
    QDir::setCurrent(folder_);
}

SmallDisk::~SmallDisk()
{
    if (!mounted_)
        return;
    const bool inside = QDir::currentPath() == folder_;
    // Leaving the folder first keeps the current directory from holding the mount; MNT_DETACH
    // unmounts lazily either way.
    QDir::setCurrent(QStringLiteral("/"));
    umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    // Going back shows the folder that lies beneath the mount.
    if (inside)
        QDir::setCurrent(folder_);
}

QString SmallDisk::FillerName()
{
    return QStringLiteral("filler.bin");
}

void SmallDisk::Fill(qint64 room)
{
    const QByteArray path = QFile::encodeName(folder_ + "/" + FillerName());
    // O_APPEND lets repeated Fill calls grow the same file.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'f');
    while (Available(folder_) > room) {
        // With 5000 bytes free and room 1000, the write asks for min(4096, 4000) = 4000.
        const qint64 want = qMin<qint64>(block.size(), Available(folder_) - room);
        // A failed or empty write ends the loop, so a disk that stops short of room cannot spin
        // forever.
        if (::write(fd, block.constData(), size_t(want)) <= 0)
            break;
    }
    ::close(fd);
}

bool SmallDisk::SetReadOnly(bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    // Remounting repeats nosuid and nodev so only the read-only flag changes; without a mount it
    // returns false and calls nothing.
    return mounted_ && mount(nullptr, QFile::encodeName(folder_).constData(), nullptr, flags, nullptr) == 0;
}

void SmallDisk::Free()
{
    QFile::remove(folder_ + "/" + FillerName());
}
