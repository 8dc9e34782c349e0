/*
 * A three-button dialog that records which of three calculation methods was chosen. Each button
 * calls Choose with 0, 1 or 2, which stores the number in Tag and closes the dialog as accepted.
 * The caller reads Tag after exec returns, and the global pointer lets other code reach the open
 * instance.
 */
#include "quality/gui/FormGokakuHanteitiKeisanHouhou.h"

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormGokakuHanteitiKeisanHouhou.h"

TFormGokakuHanteitiKeisanHouhou* FormGokakuHanteitiKeisanHouhou = nullptr;

TFormGokakuHanteitiKeisanHouhou::TFormGokakuHanteitiKeisanHouhou(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormGokakuHanteitiKeisanHouhou>())
{
    ui->setupUi(this);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormGokakuHanteitiKeisanHouhou::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormGokakuHanteitiKeisanHouhou::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormGokakuHanteitiKeisanHouhou::BitBtn3Click);
    CentreOnScreen(this);
}

TFormGokakuHanteitiKeisanHouhou::~TFormGokakuHanteitiKeisanHouhou()
{
    // The global is cleared only when it still names this instance, so destroying some other
    // instance leaves it untouched.
    if (FormGokakuHanteitiKeisanHouhou == this)
        FormGokakuHanteitiKeisanHouhou = nullptr;
}

// Tag is set before accept() so that it already holds the answer when exec() returns to the
// caller.
void TFormGokakuHanteitiKeisanHouhou::Choose(int tag)
{
    Tag = tag;
    accept();
}

void TFormGokakuHanteitiKeisanHouhou::BitBtn1Click()
{
    Choose(0);
}
void TFormGokakuHanteitiKeisanHouhou::BitBtn2Click()
{
    Choose(1);
}
void TFormGokakuHanteitiKeisanHouhou::BitBtn3Click()
{
    Choose(2);
}
