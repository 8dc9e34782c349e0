/*
 * Sets up the rename dialog from its form at a fixed size, caps Edit1 at TGozai::kNameBytes and
 * centres it; Button1 ends it with 1, Button2 with 2.
 */
#include "app/gui/fChangeName.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/Gozai.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/gui/ByteLimit.h"
#include "ui_fChangeName.h"

GlobalWindow<TfChangeName> fChangeName;

TfChangeName::TfChangeName(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfChangeName>())
{
    ui->setupUi(this);
    setFixedSize(size());
    Edit1 = ui->Edit1;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    LimitBytes(Edit1, TGozai::kNameBytes);
    CentreOnScreen(this);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

TfChangeName::~TfChangeName()
{
    // The global is cleared only while it still names this dialog, so another instance held there
    // is kept.
    if (fChangeName == this)
        fChangeName = nullptr;
}
