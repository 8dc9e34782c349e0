/*
 * A tester-choice dialog. Each time the name list drops down, it is refilled from the person
 * table, which is created first if needed, and it keeps the table's order. "選択" closes the dialog
 * with answer 1. "氏名登録" opens the person editor, and when the editor answers 1, the name it holds
 * goes into the box. Both table steps run under ReportErrors.
 */
#include "data/gui/FormSelectSikensya.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/Simei.h"
#include "data/gui/frmEditSimei.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "ui_FormSelectSikensya.h"

TFormSelectSikensya::TFormSelectSikensya(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormSelectSikensya>())
{
    ui->setupUi(this);
    // These widgets are public so that the caller can read ComboBox1 after exec.
    ComboBox1 = ui->ComboBox1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    // The list keeps the reading order of the table.
    ComboBox1->SetSorted(false);
    connect(ComboBox1, &TComboBox::DropDown, this, &TFormSelectSikensya::ComboBox1DropDown);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSelectSikensya::BitBtn2Click);
}

TFormSelectSikensya::~TFormSelectSikensya() = default;

void TFormSelectSikensya::ComboBox1DropDown()
{
    ReportErrors([this] {
        TSimei::CreateTable();
        QStringList names;
        TSimei::ListNames(names);
        ComboBox1->SetItems(names);
    });
}

void TFormSelectSikensya::BitBtn2Click()
{
    // Creating the editor may already need the person table.
    ReportErrors([this] {
        TfrmEditSimei editor(this);
        if (editor.exec() == 1)
            ComboBox1->SetText(editor.Edit2->text());
    });
}
