#pragma once
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QString>

// The application fonts a window is read in: the sizes desktops hand a
// program, in the Japanese face the program installs and in the common
// Latin one.
struct DesktopFont {
    const char* family;
    int points;
    // The machine has the face (the Latin one may be missing).
    bool Installed() const { return QFontDatabase::hasFamily(QString::fromUtf8(family)); }
    QFont Font() const { return QFont(QString::fromUtf8(family), points); }
};
inline constexpr DesktopFont kDesktopFonts[] = {{"IPAPGothic", 9},  {"IPAPGothic", 10},  {"IPAPGothic", 11},
                                                {"DejaVu Sans", 9}, {"DejaVu Sans", 10}, {"DejaVu Sans", 11}};

// The application font while it lives, and the one before it afterwards;
// windows made meanwhile take it.
class AppFont {
public:
    explicit AppFont(const QFont& font) : before_(QApplication::font()) { QApplication::setFont(font); }
    ~AppFont() { QApplication::setFont(before_); }
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    QFont before_;
};
