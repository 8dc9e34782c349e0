/*
 * Writes and removes the two per-user files that tie mixture files to the program: a MIME package
 * and a hidden desktop entry. Register writes the MIME package first and then the desktop entry,
 * and refreshes the desktop caches only after both are written. Remove deletes whichever of the
 * two exist and refreshes the caches in every case. IsRegistered reports true only when both files
 * are present. All paths are built from DataHome.
 */
#include "platform/FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/Errors.h"
#include "platform/SaveFile.h"

namespace FileAssociation {
namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    // The missing parent folders are created first. A write error from SaveWholeFile becomes
    // false, so callers see a failure only as the return value.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    try {
        SaveWholeFile(path, bytes);
        return true;
    } catch (const EInOutError&) {
        return false;
    }
}

// The desktop only notices the change once its caches are rebuilt; without
// the tools the entries still work after the next login.
void RefreshCaches()
{
    const auto run = [](const char* tool, const QString& folder) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (program.isEmpty() || !QDir(folder).exists())
            return;
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {folder});
        // A tool that starts but runs longer than 30 seconds is killed so that registration does
        // not hang. A missing tool or a missing folder is skipped without notice.
        if (process.waitForStarted(5000) && !process.waitForFinished(30000))
            process.kill();
    };
    run("update-mime-database", DataHome() + "/mime");
    run("update-desktop-database", DataHome() + "/applications");
}

}  // namespace

QString DataHome()
{
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + "/.local/share";
}

QString DesktopFilePath()
{
    return DataHome() + "/applications/" + kDesktopFileName;
}

QString MimePackagePath()
{
    return DataHome() + "/mime/packages/" + kMimePackageFileName;
}

QString QuoteExecArgument(const QString& argument)
{
    QString quoted;
    for (QChar c : argument) {
        // Inside double quotes, a backslash goes before the quote, backtick, dollar and backslash
        // characters.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    // The Exec value is itself an escaped string: each backslash doubles, and a
    // literal percent sign is written twice so it is no field code.
    quoted.replace("\\", "\\\\");
    quoted.replace("%", "%%");
    return '"' + quoted + '"';
}

bool Register(const QString& programPath, const QString& applicationName)
{
    const QByteArray mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        QByteArray(kMimeType) +
        "\">\n"
        "    <comment>" +
        QString::fromUtf8("合材ファイル").toUtf8() +
        "</comment>\n"
        "    <glob pattern=\"*.goz\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    QString name = applicationName;
    // A newline would end the Name key and begin a new line of the entry.
    name.replace('\n', ' ');
    const QString desktop =
        QStringLiteral(
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=%1\n"
            "Exec=%2 %f\n"
            "MimeType=%3;\n"
            "NoDisplay=true\n"
            "Terminal=false\n")
            .arg(name, QuoteExecArgument(QDir::toNativeSeparators(programPath)), QString::fromLatin1(kMimeType));
    // A failed MIME write skips the desktop entry. A failed desktop write leaves the MIME package
    // already written in place.
    if (!WriteWhole(MimePackagePath(), mime) || !WriteWhole(DesktopFilePath(), desktop.toUtf8()))
        return false;
    RefreshCaches();
    return true;
}

bool Remove()
{
    bool ok = true;
    // A file that is already absent counts as removed.
    for (const QString& path : {DesktopFilePath(), MimePackagePath()})
        if (QFile::exists(path) && !QFile::remove(path))
            ok = false;
    RefreshCaches();
    return ok;
}

bool IsRegistered()
{
    return QFile::exists(DesktopFilePath()) && QFile::exists(MimePackagePath());
}

}  // namespace FileAssociation
