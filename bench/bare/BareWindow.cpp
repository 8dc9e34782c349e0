// The reference beside the program's start-up: a bare Qt program that shows
// one empty main window of the same size. With --label the window shows one
// line of Japanese text, the least a window with text does: the fonts are
// then read and drawn, which the empty window never does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (QCoreApplication::arguments().contains(QStringLiteral("--label")))
        window.setCentralWidget(new QLabel(QString::fromUtf8("配合設計プログラム")));
    window.resize(820, 657);
    window.show();
    return app.exec();
}
