/*
 * Takes the extraction test of the trial mix: one typed row holds the extracted asphalt content
 * and each sieve's passing percentage, the target grading is shown under it, and Edit1 holds the
 * penetration. Showing clears the screen, labels the sieve columns from the mixture's sieve list
 * and hides the unused ones, then loads the stored result. It then asks whether a result from a
 * different mix should be cleared, and if that is not cleared, whether one measured at another
 * asphalt content should be. Clearing, whether by Button1 or by a yes answer, empties the values,
 * shows the sieve columns again, forgets keptFrom_ and marks madeFrom_ as remade. Storing writes
 * the grid, the hidden-column flags and the penetration, records the content the result stands
 * for, and then records what the step was made from.
 */
#include "design/gui/FormSikenneriChusyutu.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/Gozai.h"
#include "design/GenbaHaigoHyo.h"
#include "design/SikenneriChusyutu.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/VaSpread.h"
#include "platform/gui/WholeGrids.h"
#include "ui_FormSikenneriChusyutu.h"

using namespace Qt::StringLiterals;

TFormSikenneriChusyutu* FormSikenneriChusyutu = nullptr;

using namespace ChusyutuGrid;

TFormSikenneriChusyutu::TFormSikenneriChusyutu(QWidget* owner)
    : StepWindow(owner), ui(std::make_unique<Ui::TFormSikenneriChusyutu>())
{
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    TvaSpread* g = vaSpread11;
    g->SetMaxCols(LastSieve);
    g->SetMaxRows(TargetRow);
    g->SetDisplayColHeaders(false);
    g->SetDisplayRowHeaders(false);
    g->SetColumnWidth(AsphaltCol, 9);
    for (int c = FirstSieve; c <= LastSieve; ++c)
        g->SetColumnWidth(c, 6);
    // Headings, labels and the target grading are shown; only row 4 is typed.
    for (int row = 1; row <= TargetRow; ++row)
        if (row != ValueRow)
            g->SetCellType(-1, row, TvaSpread::CellTypeStaticText);
    g->SetCellText(AsphaltCol, 1, u"抽出再生"_s);
    g->SetCellText(AsphaltCol, 2, u"ｱｽﾌｧﾙﾄ量"_s);
    g->SetCellText(AsphaltCol, 3, u"（％）"_s);
    g->SetCellText(AsphaltCol, TargetRow, u"目標粒度"_s);
    g->SetCellText(FirstSieve, 1, u"抽出骨材粒度（通過重量百分率％）"_s);
    // setSpan counts rows and columns from zero, so row 0 with column FirstSieve - 1 is the
    // heading cell in row 1, stretched over all SieveCount sieve columns.
    g->setSpan(0, FirstSieve - 1, 1, SieveCount);
    WatchDataGrid(g);
    ShowsWholeGrid(g);
    AddBlockMenu(g)->setObjectName("PopupMenu1");
    // The extracted content, its passings and the penetration are numbers
    // (a passing may be "-" as in the other gradings); each is kept whole in
    // its field of the record.
    AcceptEntries(g, [](int col, int row) {
        if (row != ValueRow)
            return EntryForm::Text;
        return col == AsphaltCol ? EntryForm::PlainNumber : EntryForm::NumberOrDash;
    });
    AcceptEntries(ui->Edit1, EntryForm::PlainNumber);
    // Each value cell is limited to the byte size of its record field. The asphalt cell's own
    // limit is set after the row-wide one, so its limit overrides the row's.
    g->SetCellBytes(-1, ValueRow, kFieldBytes<decltype(GozaiRecord::ChusyutuRyudo)>);
    g->SetCellBytes(AsphaltCol, ValueRow, kFieldBytes<decltype(GozaiRecord::ChusyutuAsRyo)>);
    LimitBytes(ui->Edit1, kFieldBytes<decltype(GozaiRecord::ChusyutuSinnyudo)>);

    // The results go; the mixture's sieves stay the only columns shown.
    connect(ui->Button1, &QPushButton::clicked, this, [this] {
        ClearScreen();
        ShowSieveColumns();
        // With keptFrom_ empty, StoreExtraction records the content in force now rather than an
        // older one.
        keptFrom_.clear();
        madeFrom_.Remade();
    });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
}

TFormSikenneriChusyutu::~TFormSikenneriChusyutu()
{
    if (FormSikenneriChusyutu == this)
        FormSikenneriChusyutu = nullptr;
}

void TFormSikenneriChusyutu::ClearScreen()
{
    ui->Edit1->clear();
    for (int c = AsphaltCol; c <= LastSieve; ++c) {
        vaSpread11->SetCellText(c, ValueRow, QString());
        // Every column is unhidden here; ShowSieveColumns, which every caller runs next, then
        // decides afresh which sieve columns to hide.
        vaSpread11->SetColHidden(c, false);
    }
}

void TFormSikenneriChusyutu::ShowSieveColumns()
{
    const QStringList labels = SikenneriChusyutu::SieveLabels(Gozai->Data);
    for (int i = 0; i < SieveCount; ++i) {
        // Example: if labels has 3 entries, the first three sieve columns get them, and every
        // later sieve column is blanked and hidden.
        vaSpread11->SetCellText(i + FirstSieve, LabelRow, i < labels.size() ? labels[i] : QString());
        vaSpread11->SetColHidden(i + FirstSieve, i >= labels.size());
    }
}

void TFormSikenneriChusyutu::ShowExtraction()
{
    TextGrid grid(Cols, Rows);
    QString penetration;
    SikenneriChusyutu::Load(Gozai->Data, grid, penetration);
    vaSpread11->SetCellText(AsphaltCol, ValueRow, grid.Cells(AsphaltCol, ValueRow));
    for (int c = FirstSieve; c < LastSieve; ++c) {
        vaSpread11->SetCellText(c, ValueRow, grid.Cells(c, ValueRow));
        vaSpread11->SetCellText(c, TargetRow, grid.Cells(c, TargetRow));
    }
    ui->Edit1->setText(penetration);
}

void TFormSikenneriChusyutu::StoreExtraction()
{
    TextGrid grid(Cols, Rows);
    QList<bool> hidden;
    for (int c = AsphaltCol; c <= LastSieve; ++c) {
        grid.SetCells(c, LabelRow, vaSpread11->GetCellText(c, LabelRow));
        grid.SetCells(c, ValueRow, vaSpread11->GetCellText(c, ValueRow));
    }
    // One flag per sieve column, in order from FirstSieve, tells Store which sieves the mixture
    // leaves out.
    for (int c = FirstSieve; c <= LastSieve; ++c)
        hidden << vaSpread11->ColHidden(c);
    GozaiRecord& r = Gozai->Data;
    SikenneriChusyutu::Store(r, grid, hidden, ui->Edit1->text());
    // What the user entered now comes from the trial mix of now.
    SikenneriChusyutu::KeepMeasuredContent(r, keptFrom_.isEmpty() ? GenbaHaigoHyo::PlantAsphaltContent(r) : keptFrom_);
}

void TFormSikenneriChusyutu::AskAboutOtherContent()
{
    const GozaiRecord& r = Gozai->Data;
    keptFrom_ = SikenneriChusyutu::MeasuredAtOtherContent(r);
    // An empty answer means there is no result measured at a different content, so nothing is
    // asked.
    if (keptFrom_.isEmpty())
        return;
    const QString now = GenbaHaigoHyo::PlantAsphaltContent(r);
    // Kept against this content before: the user has answered.
    if (madeFrom_.KeptAgainst(kContentLabel, now))
        return;
    const QString text = u"抽出試験の結果は\r\nアスファルト量 "_s + keptFrom_ +
                         u"％ の試験練り混合物から得られています\r\n試験練りのアスファルト量は "_s + now +
                         u"％ です\r\n\r\n試験結果を消去して "_s + now +
                         u"％ で試験し直しますか\r\n（いいえ：得られた試験結果のまま残します）"_s;
    // A refusal marks madeFrom_ as kept and leaves keptFrom_ set, so storing records the older
    // content with the result.
    if (!AskBeforeErasing(text)) {
        madeFrom_.Kept();
        return;
    }
    ClearScreen();
    ShowSieveColumns();
    keptFrom_.clear();
    madeFrom_.Remade();
}

bool TFormSikenneriChusyutu::AskAboutMix()
{
    const GozaiRecord& r = Gozai->Data;
    // madeFrom_ is opened here, and FormShow always calls this before AskAboutOtherContent, so
    // that method finds madeFrom_ already opened.
    madeFrom_.Open(r, Gozai->MadeFrom);
    // The content is asked about on its own (AskAboutOtherContent).
    const QStringList changes = BasisChanges(r, &Gozai->MadeFrom, 14, {kContentLabel});
    if (changes.isEmpty())
        return false;
    const QString text = MadeFromQuestion(u"抽出試験の結果は今と違う配合の試験練り混合物から得られています"_s, changes,
                                          u"試験結果を消去して試験し直しますか"_s, u"得られた試験結果のまま残します"_s);
    if (!AskBeforeErasing(text)) {
        madeFrom_.Kept();
        return false;
    }
    ClearScreen();
    ShowSieveColumns();
    keptFrom_.clear();
    madeFrom_.Remade();
    return true;
}

void TFormSikenneriChusyutu::FormShow()
{
    setWindowTitle(StepCaption(QString(), u".G15"_s));
    ClearScreen();
    ShowSieveColumns();
    ShowExtraction();
    // A result cleared for its mix is not asked about for its content.
    if (!AskAboutMix())
        AskAboutOtherContent();
}

void TFormSikenneriChusyutu::StoreStep()
{
    StoreExtraction();
    // madeFrom_ carries the answer given on showing, kept or remade, into the record's MadeFrom.
    madeFrom_.Record(Gozai->Data, Gozai->MadeFrom);
}
