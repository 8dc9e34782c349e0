/*
 * Checks MissingDisplayMessage against fixed environments and argument lists. A non-empty DISPLAY
 * or WAYLAND_DISPLAY, a QT_QPA_PLATFORM value or a -platform argument is each enough. Empty
 * variables or an ordinary file argument are not, and every refusal names xvfb-run.
 */
#include <gtest/gtest.h>

#include "platform/Display.h"

namespace {

// Starts from an empty environment rather than the system one, so the test machine's own display
// variables never decide a case.
QProcessEnvironment Env(std::initializer_list<std::pair<const char*, const char*>> vars)
{
    QProcessEnvironment env;
    for (const auto& [name, value] : vars)
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return env;
}

TEST(DisplayTest, AScreenIsNeededUnlessAPlatformIsNamed)
{
    const struct {
        QProcessEnvironment env;
        QStringList args;
        bool missing;
    } cases[] = {
        {Env({}), {}, true},
        {Env({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}), {}, true},
        {Env({{"HOME", "/home/u"}}), {"mix.Goz"}, true},
        {Env({{"DISPLAY", ":0"}}), {}, false},
        {Env({{"WAYLAND_DISPLAY", "wayland-0"}}), {}, false},
        {Env({{"QT_QPA_PLATFORM", "offscreen"}}), {}, false},
        {Env({}), {"-platform", "offscreen"}, false},
    };
    for (const auto& c : cases) {
        const QString message = MissingDisplayMessage(c.args, c.env);
        EXPECT_EQ(!message.isEmpty(), c.missing) << c.env.toStringList().join(' ').toStdString();
        if (c.missing) {
            EXPECT_TRUE(message.contains("xvfb-run")) << message.toStdString();
        }
    }
}

}  // namespace
