#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QIODevice;
class QSaveFile;

// Every file the program writes whole goes through here. The new content goes
// into a temporary file beside the old one and replaces it only once all of it
// is written, so a failure (a full disk above all) leaves the old file exactly
// as it was, or no file where there was none. A failure throws EInOutError
// with the one message of a failed write.

// "ファイル <full path> に書き込めません。" and the reason on a second line:
// a full disk, a read-only disk, file or folder, a missing folder say so in
// so many words; the system's own text follows in brackets.
QString WriteFailureMessage(const QString& path, const QString& reason);
// The reason given for a full disk.
QString DiskFullReason();

// Creates or replaces the file with bytes.
void SaveWholeFile(const QString& path, const QByteArray& bytes);

struct FileContent {
    QString path;
    QByteArray bytes;
};

// Files that belong together (a material and its companion, a mixture and
// its settings sets): every one is written out before the first replaces its
// old file, so running out of room changes none of them.
void SaveWholeFiles(const QList<FileContent>& files);

// A file written piece by piece (a PDF as it is drawn), with the same
// promise: nothing replaces the old file before Commit, and a stream dropped
// without Commit leaves it as it was.
class SaveFileStream {
public:
    explicit SaveFileStream(const QString& path);
    ~SaveFileStream();
    SaveFileStream(const SaveFileStream&) = delete;
    SaveFileStream& operator=(const SaveFileStream&) = delete;

    QIODevice* Device();
    void Commit();
    void Cancel();

private:
    std::unique_ptr<QSaveFile> file_;
};
