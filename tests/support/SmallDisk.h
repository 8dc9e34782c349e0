#pragma once
#include <QString>

// A small disk of its own over a folder: a tmpfs mounted in a mount namespace
// private to this test process, so a test fills a real file system and the
// machine's disks are never touched. Mounting needs the right to (root);
// Ready() says whether it worked and Why() why not.
//
// The folder is the current directory while the disk is mounted, as the data
// folder of a test is: the current directory is taken into the mount.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Ready() const { return mounted_; }
    const QString& Why() const { return why_; }

    // Fills the disk with a file of its own until only `room` bytes are
    // left, so a write that needs more fails for want of room.
    void Fill(qint64 room = 0);
    // Removes that file again.
    void Free();
    // Mounts the disk again read-only (or writable again), as a write-protected
    // medium or a share without the right to write is.
    bool SetReadOnly(bool readOnly);
    // The name of that file, to be left out of listings.
    static QString FillerName();

private:
    QString folder_;
    QString why_;
    bool mounted_ = false;
};

// Skips the test when no disk of its own could be made here.
#define REQUIRE_SMALL_DISK(disk) \
    if (!(disk).Ready())         \
    GTEST_SKIP() << (disk).Why().toStdString()
