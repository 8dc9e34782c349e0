/*
 * Returns empty text when a display or a platform is named in the environment or the arguments,
 * and the startup message otherwise.
 */
#include "platform/Display.h"

QString MissingDisplayMessage(const QStringList& arguments, const QProcessEnvironment& environment)
{
    auto named = [&](const char* variable) { return !environment.value(QString::fromLatin1(variable)).isEmpty(); };
    if (named("QT_QPA_PLATFORM") || named("DISPLAY") || named("WAYLAND_DISPLAY"))
        return {};
    // A platform given on the command line settles the question even without any display variable.
    if (arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("--platform")))
        return {};
    return QString::fromUtf8(
        "画面がないため起動できません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。\n"
        "デスクトップの端末から起動してください。画面のない環境では xvfb-run を付けて起動できます"
        "（例: xvfb-run scripts/run）。");
}
