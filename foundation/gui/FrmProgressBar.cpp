#include "foundation/gui/FrmProgressBar.h"

#include <QProgressBar>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FrmProgressBar.h"

GlobalWindow<TfrmProgressBar> frmProgressBar;

TfrmProgressBar::TfrmProgressBar(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmProgressBar>())
{
    ui->setupUi(this);
    ProgressBar1 = ui->ProgressBar1;
    // A title but no buttons on the frame: the reading cannot be closed away.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CentreOnScreen(this);
}

TfrmProgressBar::~TfrmProgressBar()
{
    if (frmProgressBar == this)
        frmProgressBar = nullptr;
}
