#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Jpeg.h"
#include "platform/SingleInstance.h"

namespace {

QByteArray Encoded(const QImage& image, const char* format, int quality = 95)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QImage TwoColours()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(220, 30, 30));
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixelColor(x, y, QColor(30, 40, 210));
    return image;
}

void ExpectNear(const QColor& got, const QColor& want)
{
    EXPECT_NEAR(got.red(), want.red(), 12);
    EXPECT_NEAR(got.green(), want.green(), 12);
    EXPECT_NEAR(got.blue(), want.blue(), 12);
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

TEST(JpegTest, PictureFilesOfOtherKindsAndMissingFiles)
{
    QTemporaryDir dir;
    const QString bmp = dir.filePath("p.bmp");
    ASSERT_TRUE(TwoColours().save(bmp, "BMP"));
    QString error;
    const QImage image = LoadPictureFile(bmp, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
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
    lines[0] = QByteArray::number(deadPid);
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
}
