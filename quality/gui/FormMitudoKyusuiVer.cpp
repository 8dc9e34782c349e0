/*
 * Runs the density test's version box. Each time it is shown, it reads the running executable's
 * FileVersion and the maker name from a stored setting. Button1 opens the home page, and OK
 * accepts.
 */
#include "quality/gui/FormMitudoKyusuiVer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QShowEvent>

#include "data/gui/FormGozaiDefVer.h"
#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FormVerInfo.h"
#include "ui_FormMitudoKyusuiVer.h"

TFormMitudoKyusuiVer::TFormMitudoKyusuiVer(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormMitudoKyusuiVer>())
{
    ui->setupUi(this);
    CentreOnScreen(this);
    connect(ui->Button1, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(TFormVerInfo::HomePage()); });
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TFormMitudoKyusuiVer::~TFormMitudoKyusuiVer() = default;

void TFormMitudoKyusuiVer::showEvent(QShowEvent* event)
{
    ui->Label2->setText(GetVersionString(QCoreApplication::applicationFilePath(), QStringLiteral("FileVersion")));
    // The name is trimmed first, so a setting of only spaces also falls back to the default name.
    const QString maker = ReadRegString(QString::fromLatin1(kMakerNameSetting)).trimmed();
    ui->Label3->setText(maker.isEmpty() ? QString::fromLatin1(kDefaultMakerName) : maker);
    QDialog::showEvent(event);
}
