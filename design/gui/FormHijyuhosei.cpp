/*
 * Runs the density-correction step. On show, it takes the aggregate names and ratios from the
 * blending window's grid, or from the stored blending table when that window has no names, and has
 * THijyuhosei::Compute fill grid_. It then copies grid_ into a read-only string grid. The only
 * value the user can change is the correction choice in the radio buttons. StoreStep writes that
 * choice and grid_ into the record and fills the Hijyuhosei object, which this window creates and
 * deletes. FormShow must run before StoreStep so that grid_ holds the computed rows.
 */
#include "design/gui/FormHijyuhosei.h"

#include <QPushButton>
#include <QRadioButton>

#include "design/gui/FormKotuHaigo.h"
#include "platform/gui/StringGrid.h"
#include "ui_FormHijyuhosei.h"

using namespace Qt::StringLiterals;

// The destructor clears this global only while it still points at that instance.
TFormHijyuhosei* FormHijyuhosei = nullptr;

TFormHijyuhosei::TFormHijyuhosei(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormHijyuhosei>())
{
    ui->setupUi(this);
    StringGrid1 = ui->StringGrid1;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    StringGrid1->SetSize(kHijyuhoseiCols, kHijyuhoseiRows, 1, 0);
    // The user never edits cells; the radio buttons carry the only input.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setColumnWidth(0, 84);
    for (int c = 1; c < kHijyuhoseiCols; ++c)
        StringGrid1->setColumnWidth(c, 78);
    WatchDataGrid(StringGrid1);
    // Owned by this window and deleted in its destructor; StoreStep fills it with the same grid
    // and choice that go into the record.
    Hijyuhosei = new THijyuhosei;
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
}

TFormHijyuhosei::~TFormHijyuhosei()
{
    delete Hijyuhosei;
    Hijyuhosei = nullptr;
    if (FormHijyuhosei == this)
        FormHijyuhosei = nullptr;
}

int TFormHijyuhosei::Choice() const
{
    // Any state other than RadioButton1 checked gives 1, including the case where neither button
    // is checked.
    return RadioButton1->isChecked() ? 0 : 1;
}

void TFormHijyuhosei::FormShow()
{
    setWindowTitle(StepCaption(u"密度補正："_s, u".G05"_s));
    // RadioButton2 is set first, so every stored value other than 0 shows as "しない".
    RadioButton2->setChecked(true);
    if (Gozai->Data.HijyuhoseiSentaku == 0)
        RadioButton1->setChecked(true);
    // The blending window holds the ratios of its last visit; a run that has
    // not shown it (one sent here from a later step) reads the stored table.
    QStringList names, ratios;
    // The blending window counts only if its names, joined, are not blank; a window that exists
    // but is empty falls back to the stored table.
    if (FormKotuHaigo && !FormKotuHaigo->ColumnNames().join(QString()).trimmed().isEmpty()) {
        names = FormKotuHaigo->ColumnNames();
        ratios = FormKotuHaigo->ColumnRatios();
    } else {
        for (const auto& column : Gozai->Data.KotuHaigoTable) {
            names << column[0].Str();
            ratios << column[1].Str();
        }
    }
    // A failure shows its message and leaves the rows computed before it,
    // which are then not stored.
    Compute([&] { THijyuhosei::Compute(Gozai->Data, names, ratios, grid_); });
    ShowGrid();
}

void TFormHijyuhosei::ShowGrid()
{
    StringGrid1->ClearCells();
    // Keeps at least two columns even when grid_ has fewer, for example none after a failure at
    // the start.
    StringGrid1->SetSize(qMax(2, grid_.columns), kHijyuhoseiRows, 1, 0);
    for (int c = 0; c < grid_.columns; ++c)
        for (int row = 0; row < kHijyuhoseiRows; ++row)
            StringGrid1->SetCells(c, row, grid_.cells[c][row]);
    // Column 0 keeps its default alignment; in the other columns row 0 is centred as a heading and
    // the values are aligned right.
    for (int c = 1; c < StringGrid1->columnCount(); ++c)
        for (int row = 0; row < kHijyuhoseiRows; ++row)
            if (QTableWidgetItem* item = StringGrid1->item(row, c))
                item->setTextAlignment(row == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    // Names are shown whole; a table wider than the window scrolls.
    StringGrid1->resizeColumnsToContents();
    // Each column gets 8 pixels over its content width, with 72 as the floor.
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        StringGrid1->setColumnWidth(c, qMax(StringGrid1->columnWidth(c) + 8, 72));
}

void TFormHijyuhosei::StoreStep()
{
    // The choice is read once per call, so the record and Hijyuhosei get the same value.
    THijyuhosei::Store(Gozai->Data, grid_, Choice());
    Hijyuhosei->Fill(grid_, Choice());
}
