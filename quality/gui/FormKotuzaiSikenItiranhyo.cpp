#include "quality/gui/FormKotuzaiSikenItiranhyo.h"

#include "data/Simei.h"
#include "platform/ReportErrors.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "ui_FormKotuzaiSikenItiranhyo.h"

TFormKotuzaiSikenItiranhyo* FormKotuzaiSikenItiranhyo = nullptr;

TFormKotuzaiSikenItiranhyo::TFormKotuzaiSikenItiranhyo(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormKotuzaiSikenItiranhyo>())
{
    ui->setupUi(this);
    // A database folder that cannot be used is told once here; the start-up
    // goes on, and a later print tells it again.
    ReportErrors([this] {
        summary_ = std::make_unique<TKotuzaiSikenItiranhyo>();
        KotuzaiSikenItiranhyoObj = summary_.get();
        TKotuzaiSikenItiranhyo::CreateTable();
        TSimei::CreateTable();
        summary_->Clear();
    });
}

TFormKotuzaiSikenItiranhyo::~TFormKotuzaiSikenItiranhyo()
{
    if (KotuzaiSikenItiranhyoObj == summary_.get())
        KotuzaiSikenItiranhyoObj = nullptr;
    if (FormKotuzaiSikenItiranhyo == this)
        FormKotuzaiSikenItiranhyo = nullptr;
}
