#include <QApplication>
#include <QMainWindow>

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/SystemPrinters.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("mixdesign");
    QApplication::setApplicationDisplayName(QString::fromUtf8("Kelvora 配合設計プログラム"));
    InstallWidgetMessageBoxes();
    InstallSystemPrinters();

    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("総括表"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
