/*
 * Calculates the new asphalt content for several cases in columns FirstCase to LastCase. The
 * contents and the outer modifier amounts are typed, the other rows are results, and Edit1 holds a
 * modifier rate. Grid changes, cell leaves, Enter, entries without Enter and valid rate text each
 * run Calculate. Calculate reads the case cells into a TextGrid, lets TSinAsRyo::Calculate fill
 * it, and writes back only the cells that differ. Entering the first case's content first copies
 * it onward through FillFollowingContents. The filling_ flag, set both while showing and while
 * calculating, makes every Calculate started in that time return at once. Showing loads the stored
 * grid and rate and titles the rows according to whether recycled aggregate is used.
 */
#include "design/gui/FormSinAsRyo.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/SinAsRyo.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/VaSpread.h"
#include "platform/gui/WholeGrids.h"
#include "ui_FormSinAsRyo.h"

using namespace Qt::StringLiterals;

TFormSinAsRyo* FormSinAsRyo = nullptr;

using namespace SinAsRyoGrid;

namespace {

constexpr int kLabelCol = 1;

}  // namespace

TFormSinAsRyo::TFormSinAsRyo(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormSinAsRyo>())
{
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    TvaSpread* g = vaSpread11;
    g->SetMaxCols(LastCase);
    g->SetMaxRows(7);
    g->SetDisplayColHeaders(false);
    g->SetDisplayRowHeaders(false);
    g->SetColumnWidth(kLabelCol, 26);
    for (int c = FirstCase; c <= LastCase; ++c)
        g->SetColumnWidth(c, 8);
    // Labels and results are shown, not typed; the contents (row 1) and the
    // modifier amounts (row 6, used while no rate is given) take typing.
    for (int row = 1; row <= 7; ++row) {
        g->SetCellType(kLabelCol, row, TvaSpread::CellTypeStaticText);
        if (row != Content && row != ModifierOuter)
            for (int c = FirstCase; c <= LastCase; ++c)
                g->SetCellType(c, row, TvaSpread::CellTypeStaticText);
    }
    WatchDataGrid(g);
    ShowsWholeGrid(g);
    // Contents, modifier amounts and the rate are read strictly: a text that
    // is no plain number would count as 0.
    AcceptEntries(g, [](int col, int) { return col == kLabelCol ? EntryForm::Text : EntryForm::PlainNumber; });
    AcceptEntries(ui->Edit1, EntryForm::PlainNumber);
    // What is typed is kept whole in the record's fields, all of one size.
    static_assert(kFieldBytes<decltype(GozaiRecord::AsRyo)> == kFieldBytes<decltype(GozaiRecord::KaisituSotowari)>);
    g->SetCellBytes(-1, -1, kFieldBytes<decltype(GozaiRecord::AsRyo)>);
    LimitBytes(ui->Edit1, kFieldBytes<decltype(GozaiRecord::KaisituKonnyuRitu)>);

    auto* popup = new QMenu(this);
    popup->setObjectName("PopupMenu1");
    popup->addAction(u"切り取り(&T)"_s, g, &TvaSpread::CutBlock);
    popup->addAction(u"コピー(&C)"_s, g, &TvaSpread::CopyBlock);
    popup->addAction(u"貼り付け(&V)"_s, g, &TvaSpread::PasteBlock);
    g->SetPopupMenu(popup);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
    // Both signals recalculate. Writes made inside Calculate find filling_ set and so start no
    // second run.
    connect(g, &TvaSpread::Change, this, [this] { Calculate(); });
    connect(g, &TvaSpread::LeaveCell, this, [this] { Calculate(); });
    // Return and keypad Enter both count. On the first content cell this also fills the following
    // contents through CellEntered.
    connect(g, &TvaSpread::KeyUp, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            CellEntered(vaSpread11->ActiveCol(), vaSpread11->ActiveRow());
    });
    connect(g, &TvaSpread::EnteredWithoutEnter, this, &TFormSinAsRyo::CellEntered);
    // A first content pasted fills the others as one typed does.
    connect(g, &TvaSpread::BlockChanged, this, [this](int col, int row, int col2, int row2) {
        // Example: a block pasted over columns FirstCase..LastCase and rows 1..2 contains cell
        // (FirstCase, Content), so it is handled as if that cell had been entered; a block that
        // starts right of FirstCase is not.
        if (col <= FirstCase && FirstCase <= col2 && row <= Content && Content <= row2)
            CellEntered(FirstCase, Content);
    });
    // A rate the box will put back is not calculated with meanwhile.
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (EntryAccepted(EntryForm::PlainNumber, text))
            Calculate();
    });
    connect(ui->Edit1, &QLineEdit::editingFinished, this, [this] { Calculate(); });
}

TFormSinAsRyo::~TFormSinAsRyo()
{
    if (FormSinAsRyo == this)
        FormSinAsRyo = nullptr;
}

void TFormSinAsRyo::CellEntered(int col, int row)
{
    if (col == FirstCase && row == Content) {
        // Only the first case's content drives the fill, and it makes the same read, change and
        // write round trip that Calculate makes.
        TextGrid grid = ReadGrid();
        TSinAsRyo::FillFollowingContents(grid);
        WriteGrid(grid);
    }
    Calculate();
}

TextGrid TFormSinAsRyo::ReadGrid() const
{
    TextGrid g(Cols, Rows);
    // The label column is left out; TextGrid rows are numbered from 1, like the grid's rows.
    for (int row = 1; row < Rows; ++row)
        for (int c = FirstCase; c <= LastCase; ++c)
            g.SetCells(c, row, vaSpread11->GetCellText(c, row));
    return g;
}

void TFormSinAsRyo::WriteGrid(const TextGrid& g)
{
    for (int row = 1; row < Rows; ++row)
        for (int c = FirstCase; c <= LastCase; ++c)
            if (vaSpread11->GetCellText(c, row) != g.Cells(c, row))
                vaSpread11->SetCellText(c, row, g.Cells(c, row));
}

void TFormSinAsRyo::FormShow()
{
    // filling_ stays set for the whole fill, so the clears, the WriteGrid and the setText below
    // start no Calculate; a single Calculate runs at the end.
    filling_ = true;
    const GozaiRecord& r = Gozai->Data;
    setWindowTitle(StepCaption(u"新アス量の計算："_s, u".G07"_s));
    ui->Edit1->clear();
    vaSpread11->ClearRange(FirstCase, 1, LastCase, 7);
    const bool recycled = UsesRecycledAggregate(r);
    // labels[0] is empty, so labels[row] can be indexed directly by grid rows 1 to 7.
    const char* labels[8] = {"",
                             recycled ? "再生アスファルト量（内割）" : "アスファルト量",
                             recycled ? "再生アスファルト量（外割）" : "アスファルト量　　（外割）",
                             "旧アスファルト量　（外割）",
                             "再生添加剤　　　　（外割）",
                             "新アスファルト量　（外割）",
                             "改質剤量　　　　　（外割）",
                             "改質剤量　　　　　（内割）"};
    for (int row = 1; row <= 7; ++row)
        vaSpread11->SetCellText(kLabelCol, row, QString::fromUtf8(labels[row]));
    ui->Label2->setText(recycled ? u"再生アス量の"_s : u"アスファルト量の"_s);

    TextGrid grid(Cols, Rows);
    QString rate;
    TSinAsRyo::Load(r, grid, rate);
    WriteGrid(grid);
    ui->Edit1->setText(rate);
    // Without a modifier name the loaded rate is dropped, and the box and its labels are disabled.
    const bool modifier = !r.ModifierMaster.Name.IsEmpty();
    if (!modifier)
        ui->Edit1->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Edit1, ui->Label1, ui->Label2, ui->Label3})
        w->setEnabled(modifier);
    // The old asphalt, additive and new asphalt rows apply only to recycled mixtures and are
    // hidden otherwise.
    for (int row : {Old, Additive, NewAsphalt})
        vaSpread11->SetRowHidden(row, !recycled);
    filling_ = false;
    Calculate();
}

bool TFormSinAsRyo::event(QEvent* e)
{
    // The rate box is open again on every activation; without a modifier a
    // rate typed there leaves rows 6 and 7 empty all the same.
    if (e->type() == QEvent::WindowActivate)
        ui->Edit1->setEnabled(true);
    return StepWindow::event(e);
}

void TFormSinAsRyo::Calculate()
{
    // Without a loaded record there is nothing to calculate.
    if (filling_ || !Gozai)
        return;
    filling_ = true;
    // The whole read, calculate and write runs inside Compute while filling_ is still set.
    Compute([this] {
        TextGrid grid = ReadGrid();
        TSinAsRyo::Calculate(Gozai->Data, grid, ui->Edit1->text());
        WriteGrid(grid);
    });
    // The rows' titles and the figures show whole in the font of the desktop.
    vaSpread11->FitCellsToTexts();
    filling_ = false;
}

void TFormSinAsRyo::StoreStep()
{
    // The grid is stored as shown, results included, together with the rate text as typed.
    TSinAsRyo::Store(Gozai->Data, ReadGrid(), ui->Edit1->text());
}
