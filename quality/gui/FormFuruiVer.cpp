/*
 * The version dialog: it shows the executable's FileVersion, opens the home page from
 * TFormVerInfo::HomePage(), and closes with result 1.
 */
#include "quality/gui/FormFuruiVer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FormVerInfo.h"
#include "ui_FormFuruiVer.h"

TFormFuruiVer::TFormFuruiVer(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormFuruiVer>())
{
    ui->setupUi(this);
    Edit1 = ui->Edit1;
    Button1 = ui->Button1;
    CentreOnScreen(this);
    connect(Button1, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(TFormVerInfo::HomePage()); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
}

TFormFuruiVer::~TFormFuruiVer() = default;

void TFormFuruiVer::showEvent(QShowEvent* event)
{
    // The version is read on every show rather than in the constructor, straight from the running
    // executable's file.
    Edit1->setText(GetVersionString(QCoreApplication::applicationFilePath(), QStringLiteral("FileVersion")));
    QDialog::showEvent(event);
}
