/*
 * A fixed-size splash window, centred on the screen, with a progress bar that restarts at zero on
 * each show and is advanced by StepBy, never past its maximum.
 */
#include "foundation/gui/FormSplash.h"

#include <QProgressBar>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormSplash.h"

GlobalWindow<TFormSplash> FormSplash;

TFormSplash::TFormSplash(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormSplash>())
{
    ui->setupUi(this);
    ProgressBar1 = ui->ProgressBar1;
    // Fixed at the form's designed size, so it cannot be resized.
    setFixedSize(size());
    CentreOnScreen(this);
}

TFormSplash::~TFormSplash()
{
    if (FormSplash == this)
        FormSplash = nullptr;
}

void TFormSplash::showEvent(QShowEvent* event)
{
    ProgressBar1->setValue(0);
    QDialog::showEvent(event);
}

void TFormSplash::StepBy(int delta)
{
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + delta));
    // repaint() draws at once rather than waiting for the event loop, so the bar moves while the
    // caller is still busy.
    ProgressBar1->repaint();
}
