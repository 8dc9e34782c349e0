/*
 * Settings dialog for one yes/no choice stored under kThreeDecimals. Each time it is shown, the
 * check box is reloaded from the stored text. The first button writes "true" or "false" and ends
 * with 1; the second ends with 2 and writes nothing.
 */
#include "quality/gui/FormMitudoKyusuiKankyoSettei.h"

#include <QShowEvent>

#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormMitudoKyusuiKankyoSettei.h"

namespace {
const char* const kThreeDecimals = "MitudoKyusui_KyusuiketaThree";
}

TFormMitudoKyusuiKankyoSettei::TFormMitudoKyusuiKankyoSettei(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormMitudoKyusuiKankyoSettei>())
{
    ui->setupUi(this);
    CentreOnScreen(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] {
        WriteRegString(kThreeDecimals, ui->CheckBox1->isChecked() ? "true" : "false");
        done(1);
    });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
}

TFormMitudoKyusuiKankyoSettei::~TFormMitudoKyusuiKankyoSettei() = default;

void TFormMitudoKyusuiKankyoSettei::showEvent(QShowEvent* event)
{
    // Only the exact stored text "true" ticks the box; any other text leaves it cleared.
    ui->CheckBox1->setChecked(ReadRegString(kThreeDecimals) == "true");
    QDialog::showEvent(event);
}
