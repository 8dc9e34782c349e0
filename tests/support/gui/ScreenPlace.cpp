#include "tests/support/gui/ScreenPlace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

QString Text(const QRect& r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

::testing::AssertionResult OnScreen(QWidget* window)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!area.contains(frame))
        return ::testing::AssertionFailure()
               << "the frame " << Text(frame).toStdString() << " leaves " << Text(area).toStdString();
    for (const QPushButton* b : window->findChildren<QPushButton*>()) {
        const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (b->isVisible() && !area.contains(at))
            return ::testing::AssertionFailure() << b->text().toStdString() << " at " << Text(at).toStdString()
                                                 << " leaves " << Text(area).toStdString();
    }
    return ::testing::AssertionSuccess();
}

void RunOnScreensOfCommonSizes(const QString& filter, int tests)
{
    for (const QSize size : {QSize(1600, 1200), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        const QString config =
            QDir(QDir::tempPath()).filePath(u"screen-%1x%2.json"_s.arg(size.width()).arg(size.height()));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            u"{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
            u"\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}"_s.arg(size.width())
                .arg(size.height())
                .toUtf8());
        file.close();
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {u"-platform"_s, u"offscreen:configfile="_s + config, u"--gtest_also_run_disabled_tests"_s,
                   u"--gtest_filter="_s + filter});
        ASSERT_TRUE(run.waitForFinished(300000));
        const QString output = QString::fromUtf8(run.readAll());
        const QString passed = u"[  PASSED  ] %1 test"_s.arg(tests);
        EXPECT_TRUE(run.exitCode() == 0 && output.contains(passed)) << output.toStdString();
    }
}
