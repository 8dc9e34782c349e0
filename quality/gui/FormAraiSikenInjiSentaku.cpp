/*
 * A choice dialog for printing one sheet or all of them. It returns 1 from the choose button and 2
 * from cancel, and callers read Choice() afterwards. Only the second radio button enables the
 * label and project combo box. ChooseChanged runs once at construction so that state is right
 * before the first toggle.
 */
#include "quality/gui/FormAraiSikenInjiSentaku.h"

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormAraiSikenInjiSentaku.h"

// The shared instance pointer; the destructor resets it to null when it points at the window being
// destroyed.
GlobalWindow<TFormAraiSikenInjiSentaku> FormAraiSikenInjiSentaku;

TFormAraiSikenInjiSentaku::TFormAraiSikenInjiSentaku(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormAraiSikenInjiSentaku>())
{
    ui->setupUi(this);
    RadioGroup1Item0 = ui->RadioGroup1Item0;
    RadioGroup1Item1 = ui->RadioGroup1Item1;
    ComboBox1 = ui->ComboBox1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    CentreOnScreen(this);
    // Only the first button's toggled signal is connected, because unchecking it is also what
    // fires when the second button gets checked.
    connect(RadioGroup1Item0, &QRadioButton::toggled, this, &TFormAraiSikenInjiSentaku::ChoiceChanged);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
    ChoiceChanged();
}

TFormAraiSikenInjiSentaku::~TFormAraiSikenInjiSentaku()
{
    if (FormAraiSikenInjiSentaku == this)
        FormAraiSikenInjiSentaku = nullptr;
}

int TFormAraiSikenInjiSentaku::Choice() const
{
    return RadioGroup1Item1->isChecked() ? 1 : 0;
}

void TFormAraiSikenInjiSentaku::ChoiceChanged()
{
    // Choice() answers 1 only for the second radio button, so the project filter is usable just in
    // that case.
    const bool all = Choice() == 1;
    ui->Label1->setEnabled(all);
    ComboBox1->setEnabled(all);
}
