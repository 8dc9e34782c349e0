#include "app/gui/FrmEditSokatuhyo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "app/DataFolder.h"
#include "data/Gozai.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "ui_FrmEditSokatuhyo.h"

TfrmEditSokatuhyo* frmEditSokatuhyo = nullptr;

TfrmEditSokatuhyo::TfrmEditSokatuhyo(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmEditSokatuhyo>())
{
    ui->setupUi(this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

TfrmEditSokatuhyo::~TfrmEditSokatuhyo()
{
    // The record is a child of the window and goes with it.
    if (frmEditSokatuhyo == this)
        frmEditSokatuhyo = nullptr;
}

void TfrmEditSokatuhyo::FormCreate()
{
    Gozai = new TGozai(this);
    try {
        const QString folder = DataFolderPath();
        QDir::setCurrent(folder);
        // Dates are read and written as "yyyy/mm/dd" throughout (DateToStr,
        // TryStrToDate), so there is no process-wide format to set here.
    } catch (const AppError& e) {
        // The program still starts, so the folders can be set in the settings.
        MessageDlg(e.Message(), MsgType::Error, mbOK);
    }
}

void TfrmEditSokatuhyo::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // The program ends with its main window, whatever else is still open.
    if (event->isAccepted())
        QCoreApplication::quit();
}
