#pragma once
#include <QString>

// "hPrevInst": only one copy of the program runs per user. The lock lives in
// the user's runtime folder; a lock left by a copy that died is taken over.
class SingleInstance {
public:
    // folder: where the lock file lives; empty means the user's runtime folder.
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock; false while another running
    // copy holds it.
    bool TryAcquire();
    QString LockPath() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};
