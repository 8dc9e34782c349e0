/*
 * Keeps Edit3 showing the stone-powder ratio worked out from the two planned contents in Edit1 and
 * Edit2, recomputed whenever either changes. On the button it copies that ratio into row 2 of the
 * blending window's grid, under each column headed by a named stone powder of the record, and
 * closes. The global holder is cleared when this instance goes.
 */
#include "design/gui/FormYoteiIsikoRyo.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/Sokatuhyo.h"
#include "design/KotuHaigo.h"
#include "design/gui/FormKotuHaigo.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/FitToScreen.h"
#include "platform/ReportErrors.h"
#include "platform/gui/FitCaptions.h"
#include "platform/gui/VaSpread.h"
#include "ui_FormYoteiIsikoRyo.h"

GlobalWindow<TFormYoteiIsikoRyo> FormYoteiIsikoRyo;

TFormYoteiIsikoRyo::TFormYoteiIsikoRyo(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TFormYoteiIsikoRyo>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Its captions take the room their font needs; on a small screen it
    // scrolls above its button.
    FitCaptions(this);
    // Fixed at the size the fitted captions gave, before FitToScreen may scroll it on a small
    // screen.
    setFixedSize(size());
    FitToScreen(this, {ui->BitBtn1});
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        AcceptEntries(e, EntryForm::PlainNumber);
    // Only the two planned contents are watched: Edit3 is the result and recomputes nothing.
    connect(Edit1, &QLineEdit::textChanged, this, &TFormYoteiIsikoRyo::EditChange);
    connect(Edit2, &QLineEdit::textChanged, this, &TFormYoteiIsikoRyo::EditChange);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormYoteiIsikoRyo::BitBtn1Click);
}

TFormYoteiIsikoRyo::~TFormYoteiIsikoRyo()
{
    // Cleared only while the global still points at this instance, so another window it holds
    // stays.
    if (FormYoteiIsikoRyo == this)
        FormYoteiIsikoRyo = nullptr;
}

void TFormYoteiIsikoRyo::EditChange()
{
    // An asphalt content of 100 leaves no aggregate: the message shows and
    // the ratio keeps its text.
    ReportErrors([this] { Edit3->setText(TKotuHaigo::StonePowderRatio(Edit1->text(), Edit2->text())); });
}

void TFormYoteiIsikoRyo::BitBtn1Click()
{
    // Without the blending window or a record, the button only closes the dialog.
    if (FormKotuHaigo && Gozai) {
        QStringList stones;
        for (const auto& master : Gozai->Data.StonePowderMaster) {
            const auto& name = master.Name;
            if (!name.IsEmpty())
                stones << TrimBlanks(name.Str());
        }
        TvaSpread* grid = FormKotuHaigo->vaSpread11;
        // With exactly two named stone powders the ratio is split between them, to one decimal: a
        // ratio of 5.0 puts "2.5" in each column; otherwise the text goes in as typed.
        const QString ratio =
            stones.size() == 2 ? FormatFloat(QStringLiteral("0.0"), StrToFloatDef0(Edit3->text()) / 2) : Edit3->text();
        // Names are trimmed before matching, so a heading equal to the trimmed name in row 1 takes
        // the ratio.
        for (const QString& stone : stones)
            for (int c = 2; c <= grid->MaxCols(); ++c)
                if (grid->GetCellText(c, 1) == stone)
                    grid->SetCellText(c, 2, ratio);
    }
    accept();
}
