/*
 * Sets up the print-range dialog: the first radio button starts checked, and the project list is
 * usable only while the third is checked. OK accepts, cancel rejects.
 */
#include "quality/gui/FormPrintRange.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormPrintRange.h"

TFormPrintRange::TFormPrintRange(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormPrintRange>())
{
    ui->setupUi(this);
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    RadioButton3 = ui->RadioButton3;
    ListBox1 = ui->ListBox1;
    RadioButton1->setChecked(true);
    ListBox1->setEnabled(false);
    CentreOnScreen(this);
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3})
        connect(b, &QRadioButton::toggled, this, [this] { ListBox1->setEnabled(RadioButton3->isChecked()); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormPrintRange::~TFormPrintRange() = default;

int TFormPrintRange::Choice() const
{
    // The third button is tested first.
    return RadioButton3->isChecked() ? 2 : RadioButton2->isChecked() ? 1 : 0;
}
