// The reference beside the program's start-up: a bare Qt program that shows
// one empty main window of the same size.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(820, 657);
    window.show();
    return app.exec();
}
