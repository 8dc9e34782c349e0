/*
 * Edits the density test's simulation ranges as numbered presets: a grid of three ranges by two
 * specimens plus a name, held in a THinkanSimdata record whose id PresetId derives from the number
 * in Edit1. Showing the dialog sets the up-down to 0 and loads a preset, keeping cells the preset
 * lacks. Changing the number reloads and blanks whatever the new preset lacks. Running copies the
 * grid into MitudoKyusuiSikenObj, starts the test window's simulation, then saves grid and name
 * under the current number.
 */
#include "quality/gui/FormMitudoKyusuiSim.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include "foundation/Conv.h"
#include "platform/ReportErrors.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "quality/HinkanSimdata.h"
#include "quality/MitudoKyusuiSiken.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "ui_FormMitudoKyusuiSim.h"

// Destroying the dialog clears this only while it still points at the dialog being destroyed.
TFormMitudoKyusuiSim* FormMitudoKyusuiSim = nullptr;

namespace {
constexpr int kRanges = 3;
constexpr int kNameLine = 6;
}  // namespace

TFormMitudoKyusuiSim::TFormMitudoKyusuiSim(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormMitudoKyusuiSim>())
{
    ui->setupUi(this);
    StringGrid1 = ui->StringGrid1;
    Edit1 = ui->Edit1;
    UpDown1 = ui->UpDown1;
    Edit2 = ui->Edit2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    // With numbers 0 to 99, the preset ids are 2 or 2001 to 2099.
    UpDown1->SetMin(0);
    UpDown1->SetMax(99);
    UpDown1->SetAssociate(Edit1);

    TvaSpread* g = StringGrid1;
    g->SetColumnWidth(0, 20);
    g->SetColumnWidth(1, 14);
    g->SetColumnWidth(2, 14);
    // SetCellText takes the column, then the row. Columns 1 and 2 are the specimens, and rows 1 to
    // 3 are the ranges.
    g->SetCellText(1, 0, "No.1");
    g->SetCellText(2, 0, "No.2");
    const char* const rows[kRanges] = {"表乾試料の質量範囲", "表乾密度範囲", "吸水率範囲"};
    for (int r = 0; r < kRanges; ++r)
        g->SetCellText(0, r + 1, QString::fromUtf8(rows[r]));
    g->ClearRange(1, 1, 2, kRanges);

    auto* popup = new QMenu(this);
    popup->setObjectName("PopupMenu1");
    popup->addAction(QStringLiteral("切り取り(&T)"), g, &TvaSpread::CutBlock);
    popup->addAction(QStringLiteral("コピー(&C)"), g, &TvaSpread::CopyBlock);
    popup->addAction(QStringLiteral("貼り付け(&P)"), g, &TvaSpread::PasteBlock);
    popup->addAction(QStringLiteral("消去(&D)"), g, &TvaSpread::CutBlock);
    g->SetPopupMenu(popup);

    // Typing a number or clicking an arrow loads that preset with emptyMissing set, so no values
    // from the previous preset linger.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { ReportErrors([this] { ShowPreset(true); }); });
    for (QToolButton* arrow : {UpDown1->UpButton(), UpDown1->DownButton()})
        connect(arrow, &QToolButton::clicked, this, [this] { ReportErrors([this] { ShowPreset(true); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ReportErrors([this] { RunClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

TFormMitudoKyusuiSim::~TFormMitudoKyusuiSim()
{
    if (FormMitudoKyusuiSim == this)
        FormMitudoKyusuiSim = nullptr;
}

// For example, the number 5 gives id 2005.
int32_t TFormMitudoKyusuiSim::PresetId(const QString& number)
{
    const int n = StrToIntSafe(number);
    return n == 0 ? 2 : 2000 + n;
}

void TFormMitudoKyusuiSim::showEvent(QShowEvent* event)
{
    UpDown1->SetPosition(0);
    // Passing false keeps cells the preset has no line for, so a short or empty preset leaves the
    // earlier values in place.
    ReportErrors([this] { ShowPreset(false); });
    QDialog::showEvent(event);
}

void TFormMitudoKyusuiSim::ShowPreset(bool emptyMissing)
{
    THinkanSimdata preset;
    preset.Load(PresetId(Edit1->text()));
    const QStringList& lines = preset.Lines;
    for (int i = 0; i < 2 * kRanges; ++i) {
        if (i < lines.size())
            StringGrid1->SetCellText(i / kRanges + 1, i % kRanges + 1, lines[i]);
        else if (emptyMissing)
            StringGrid1->SetCellText(i / kRanges + 1, i % kRanges + 1, QString());
    }
    if (kNameLine < lines.size())
        Edit2->setText(lines[kNameLine]);
    else if (emptyMissing)
        Edit2->clear();
}

void TFormMitudoKyusuiSim::RunClick()
{
    // The test window may not exist, so each use of it is guarded.
    TFormMitudoKyusuiSiken* window = FormMitudoKyusuiSiken;
    if (MitudoKyusuiSikenObj) {
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < kRanges; ++k)
                MitudoKyusuiSikenObj->SimRanges[i][k] = StringGrid1->GetCellText(i + 1, k + 1);
        if (window)
            MitudoKyusuiSikenObj->Furasuko = window->Edit8->text();
    }
    if (window)
        window->RunSimulation();

    // The preset is loaded and saved under the current number's id. Its lines are rebuilt in the
    // order ShowPreset reads them: specimen 1's three cells, specimen 2's, then the name.
    THinkanSimdata preset;
    preset.Load(PresetId(Edit1->text()));
    preset.Lines.clear();
    for (int i = 0; i < 2 * kRanges; ++i)
        preset.Lines << StringGrid1->GetCellText(i / kRanges + 1, i % kRanges + 1);
    preset.Lines << Edit2->text();
    preset.Save();
}
