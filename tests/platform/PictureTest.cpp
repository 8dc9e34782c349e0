/*
 * Tests JPEG decoding, picture loading and the single-instance lock. In-memory encodings, a
 * two-colour picture and a colour comparison with slack feed the decoding tests. A progressive
 * JPEG whose frame header is rewritten to claim a huge size, measured against the peak resident
 * size read from /proc, shows LoadPictureFile refusing it before allocating. The SingleInstance
 * tests hold the lock in one object, block a second on the same folder, and let a later copy take
 * over a lock file left by a process that has exited.
 */
#include <gtest/gtest.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "platform/Jpeg.h"
#include "platform/SingleInstance.h"

namespace {

// Writes into a QByteArray through a QBuffer; the quality only matters to lossy formats such as
// JPEG.
QByteArray Encoded(const QImage& image, const char* format, int quality = 95)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Left half red, right half blue. The tests sample at x 5 and x 35, well away from the seam at x
// 20 where JPEG blocks blend the colours.
QImage TwoColours()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(220, 30, 30));
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixelColor(x, y, QColor(30, 40, 210));
    return image;
}

// A slack of 12 per channel absorbs the loss of JPEG at quality 95.
void ExpectNear(const QColor& got, const QColor& want)
{
    EXPECT_NEAR(got.red(), want.red(), 12);
    EXPECT_NEAR(got.green(), want.green(), 12);
    EXPECT_NEAR(got.blue(), want.blue(), 12);
}

// A small progressive JPEG whose frame header then claims width x height:
// the few hundred bytes an attacker needs to ask for gigabytes.
QByteArray ProgressiveClaiming(quint16 width, quint16 height)
{
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(128);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(grey))
        return {};
    // FF C2 starts a progressive frame header. Without it the writer made no progressive stream,
    // and the empty result fails the caller's check.
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    if (sof < 0)
        return {};
    // Marker, length (2), precision (1), then height and width, big-endian.
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    // Only the header changes, so the scan data still describes an 8 x 8 picture.
    return bytes;
}

// The peak resident size of the process in KiB, reset first where the
// kernel allows it so that only what follows counts.
long PeakRssKiB()
{
    // A line like "VmHWM:   5120 kB" gives 5120: the label is cut off, the rest trimmed and the
    // first word taken. Where /proc is absent, -1 comes back, which the size test rejects.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void ResetPeakRss()
{
    // Opening fails quietly where the kernel refuses. The peak then stays the lifetime one, which
    // can only shrink the measured growth.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

}  // namespace

TEST(JpegTest, DecodesColourAndGreyPictures)
{
    QString error;
    const QImage colour = DecodeJpeg(Encoded(TwoColours(), "JPG"), &error);
    ASSERT_FALSE(colour.isNull()) << error.toStdString();
    EXPECT_EQ(colour.size(), QSize(40, 20));
    ExpectNear(colour.pixelColor(5, 10), QColor(220, 30, 30));
    ExpectNear(colour.pixelColor(35, 10), QColor(30, 40, 210));

    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(90);
    const QImage decoded = DecodeJpeg(Encoded(grey, "JPG"), &error);
    ASSERT_FALSE(decoded.isNull()) << error.toStdString();
    ExpectNear(decoded.pixelColor(8, 8), QColor(90, 90, 90));
}

TEST(JpegTest, BadDataGivesAMessageNotAnExit)
{
    // An empty buffer, a start marker followed by text, plain text and a PNG must each come back
    // as a null image with a message, while the process keeps running.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\xFF\xD8garbage that is not a JPEG stream at all", 42),
        QByteArray("plain text"),
        Encoded(TwoColours(), "PNG"),
    };
    for (const QByteArray& bytes : cases) {
        QString error;
        EXPECT_TRUE(DecodeJpeg(bytes, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(JpegTest, HugeDimensionsAreRefusedBeforeAnyMemoryIsTaken)
{
    // 12000 x 12000 would cost a progressive decoder about 290 MB before the
    // first scan line, 65500 x 65500 about 8.6 GB.
    const QSize claims[] = {QSize(12000, 12000), QSize(65500, 65500)};
    QString error;
    // The unaltered 8 x 8 claim decodes, so a refusal below comes from the size and not from a
    // broken file.
    EXPECT_EQ(DecodeJpeg(ProgressiveClaiming(8, 8), &error).size(), QSize(8, 8)) << error.toStdString();
    QTemporaryDir dir;
    for (const QSize& claim : claims) {
        const QByteArray bytes = ProgressiveClaiming(quint16(claim.width()), quint16(claim.height()));
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_LT(bytes.size(), 1024);
        const QString path = dir.filePath(QStringLiteral("logo.jpg"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        ResetPeakRss();
        const long before = PeakRssKiB();
        const QImage image = LoadPictureFile(path, &error);
        const long after = PeakRssKiB();
        EXPECT_TRUE(image.isNull());
        EXPECT_TRUE(error.contains(QString::fromUtf8("画像が大きすぎます"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("%1×%2").arg(claim.width()).arg(claim.height())))
            << error.toStdString();
        // A positive reading proves /proc worked; the growth allowed is 4096 KiB, far below what
        // either claim would cost.
        ASSERT_GT(before, 0);
        // Stops at the first failure, so the larger claim never runs on a
        // decoder that allocates first.
        ASSERT_LT(after - before, 4 * 1024) << claim.width() << "x" << claim.height();
    }
}

TEST(JpegTest, PictureFilesOfOtherKindsAndMissingFiles)
{
    QTemporaryDir dir;
    const QString bmp = dir.filePath("p.bmp");
    ASSERT_TRUE(TwoColours().save(bmp, "BMP"));
    QString error;
    const QImage image = LoadPictureFile(bmp, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    // BMP is lossless, so the colour must match exactly.
    EXPECT_EQ(image.pixelColor(35, 10), QColor(30, 40, 210));

    EXPECT_TRUE(LoadPictureFile(dir.filePath("missing.jpg"), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(SingleInstanceTest, OneHolderAtATime)
{
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstance>(dir.path());
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_TRUE(first->TryAcquire());
    SingleInstance second(dir.path());
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(SingleInstanceTest, LockOfADeadCopyIsTakenOver)
{
    QTemporaryDir dir;
    QProcess gone;
    // true exits at once, giving the pid of a process that has finished once it is waited for.
    gone.start("true", {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());

    // A lock file as a copy that crashed leaves it: its own lines, a dead pid.
    QByteArray content;
    {
        SingleInstance crashed(dir.path());
        ASSERT_TRUE(crashed.TryAcquire());
        QFile f(crashed.LockPath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
    }
    QList<QByteArray> lines = content.split('\n');
    // The first line becomes the finished process's pid and the third, the host, is lengthened.
    lines[0] = QByteArray::number(deadPid);
    // Longer lines than the next holder's: what is left of them goes.
    lines[2] += ".a-longer-name-of-the-machine-the-crashed-copy-ran-on";
    SingleInstance next(dir.path());
    {
        QFile f(next.LockPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join('\n'));
    }
    EXPECT_TRUE(next.TryAcquire());
    qint64 pid = 0;
    QString host, app;
    ASSERT_TRUE(QLockFile(next.LockPath()).getLockInfo(&pid, &host, &app));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
    QFile f(next.LockPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Exactly three newline-ended lines: nothing of the older, longer content may remain after the
    // new text.
    EXPECT_EQ(f.readAll(), QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                               QCoreApplication::applicationName().toUtf8() + '\n' +
                               QSysInfo::machineHostName().toUtf8() + '\n');
}
