/*
 * Shows the mix-definition editor's version box. On each show it reads the executable's
 * FileVersion and the maker name setting. A blank setting falls back to kDefaultMakerName. The
 * home-page button opens the same address as the program's own version box.
 */
#include "data/gui/FormGozaiDefVer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QShowEvent>

#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FormVerInfo.h"
#include "ui_FormGozaiDefVer.h"

GlobalWindow<TFormGozaiDefVer> FormGozaiDefVer;

TFormGozaiDefVer::TFormGozaiDefVer(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormGozaiDefVer>())
{
    ui->setupUi(this);
    CentreOnScreen(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormGozaiDefVer::Button1Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TFormGozaiDefVer::~TFormGozaiDefVer() = default;

void TFormGozaiDefVer::showEvent(QShowEvent* event)
{
    // The labels are filled before the base showEvent, so the box never appears with stale text.
    ui->Label2->setText(QStringLiteral("バージョン ") +
                        GetVersionString(QCoreApplication::applicationFilePath(), QStringLiteral("FileVersion")));
    // A setting that holds only blanks counts as empty after trimmed().
    const QString maker = ReadRegString(QString::fromLatin1(kMakerNameSetting)).trimmed();
    ui->Label3->setText(maker.isEmpty() ? QString::fromLatin1(kDefaultMakerName) : maker);
    QDialog::showEvent(event);
}

void TFormGozaiDefVer::Button1Click()
{
    // The same home page, and the same care about what it may be, as the
    // program's own version box.
    QDesktopServices::openUrl(TFormVerInfo::HomePage());
}
