#include "report/gui/FormPrint.h"

#include <QPushButton>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormPrint.h"

TFormPrint* FormPrint = nullptr;

TFormPrint::TFormPrint(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TFormPrint>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    CentreOnScreen(this);
    connect(ui->Button3, &QPushButton::clicked, this, &QWidget::close);
}

TFormPrint::~TFormPrint()
{
    if (FormPrint == this)
        FormPrint = nullptr;
}
