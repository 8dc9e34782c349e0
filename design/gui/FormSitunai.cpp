#include "design/gui/FormSitunai.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Gozai.h"
#include "design/Situnai.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/VaSpread.h"
#include "platform/gui/WholeGrids.h"
#include "ui_FormSitunai.h"

using namespace Qt::StringLiterals;

TFormSitunai* FormSitunai = nullptr;

namespace {

constexpr int kHeaderRow = 1;
const QString kHeadings[kLabMixCols] = {u"固定"_s,       u"材料＼配合"_s, u"外割（％）"_s, u"含有アス量"_s,
                                        u"内割（％）"_s, u"含有アス量"_s, u"（Ｋ）"_s};

}  // namespace

TFormSitunai::TFormSitunai(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormSitunai>())
{
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    LimitBytes(Edit1, kFieldBytes<decltype(LabMixRecord::SetAsphaltContent)>);
    TvaSpread* g = vaSpread11;
    g->SetMaxCols(kLabMixCols);
    g->SetMaxRows(kLabMixLastRow);
    g->SetDisplayColHeaders(false);
    g->SetDisplayRowHeaders(false);
    g->SetColumnWidth(1, 4);
    g->SetColumnWidth(2, 24);
    for (int c = 3; c <= kLabMixCols; ++c)
        g->SetColumnWidth(c, 10);
    // Everything in the grid is computed.
    g->SetCellType(-1, -1, TvaSpread::CellTypeStaticText);
    for (int c = 1; c <= kLabMixCols; ++c) {
        g->SetCellText(c, kHeaderRow, kHeadings[c - 1]);
        g->SetCellAlignment(c, kHeaderRow, Qt::AlignCenter);
        for (int row = kLabMixFirstRow; row <= kLabMixLastRow; ++row)
            g->SetCellAlignment(c, row, c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int row = kLabMixFirstRow; row <= kLabMixLastRow; ++row)
        g->SetCellAlignment(1, row, Qt::AlignCenter);
    // The headings show whole in the font of the desktop.
    g->FitCellsToTexts();
    WatchDataGrid(g);
    ShowsWholeGrid(g);

    connect(Edit1, &QLineEdit::returnPressed, this, &TFormSitunai::Recalculate);
    // A content left by Tab or a click counts as entered, so the table shown
    // is made at the content shown. A text that is no number waits for
    // 再計算 or 次へ＞, which say so.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        double x = 0;
        if (Gozai && isVisible() && Edit1->text() != Gozai->Data.LabMix.SetAsphaltContent.Str() &&
            TryStrToFloat(Edit1->text(), x))
            ComputeAt(x);
    });
    connect(ui->Button1, &QPushButton::clicked, this, &TFormSitunai::Recalculate);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormSitunai::DesignContentClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
}

TFormSitunai::~TFormSitunai()
{
    if (FormSitunai == this)
        FormSitunai = nullptr;
}

void TFormSitunai::ClearLabMix()
{
    ::ClearLabMix(Gozai->Data.LabMix);
}

void TFormSitunai::ClearGrid()
{
    vaSpread11->ClearRange(2, kLabMixFirstRow, vaSpread11->MaxCols(), vaSpread11->MaxRows());
}

void TFormSitunai::StoreSetContent()
{
    Gozai->Data.LabMix.SetAsphaltContent.Set(Edit1->text());
}

void TFormSitunai::ShowLabMix()
{
    const LabMixTable t = LabMixGrid(Gozai->Data);
    Edit1->setText(Gozai->Data.LabMix.SetAsphaltContent.Str());
    for (int row = kLabMixFirstRow; row <= kLabMixLastRow; ++row)
        for (int c = 1; c <= kLabMixCols; ++c)
            vaSpread11->SetCellText(c, row, t.Cell(c, row));
    Edit2->setText(t.MaxDensity);
    // Names, figures and ΣＫ show whole in the font of the desktop.
    vaSpread11->FitCellsToTexts();
}

void TFormSitunai::FormShow()
{
    setWindowTitle(StepCaption(u"設定アスファルト量における室内配合："_s, u".G12"_s));
    GozaiRecord& r = Gozai->Data;
    ClearLabMix();
    ClearGrid();
    Compute([&] {
        const QString design = r.MarshallChart.DesignAsphaltContent.Str();
        ShortString<8>& set = r.LabMix.SetAsphaltContent;
        if (set.IsEmpty())
            set.Set(design);
        else if (SetContentDiffersFromDesign(set.Str(), design) &&
                 AskBeforeErasing(u"設定アス量を中央値にしますか？"_s, {}, MsgType::Information)) {
            set.Set(design);
            EnteredAsItOpened();
        }
        // Without a design content (no Marshall standard, or too few tested
        // contents for the charts) the mix waits for the user's content
        // rather than being made without binder.
        const bool waiting = TrimBlanks(set.Str()).isEmpty();
        ui->Label5->setVisible(waiting);
        if (waiting) {
            Edit1->clear();
            return;
        }
        ComputeLabMix(r, StrToFloatSafe(set.Str()));
        ShowLabMix();
    });
}

bool TFormSitunai::TypedContent(double& x)
{
    if (TryStrToFloat(Edit1->text(), x))
        return true;
    ShowWarning(u"設定アス量を数値で入力して下さい"_s);
    Edit1->setFocus();
    return false;
}

void TFormSitunai::Recalculate()
{
    double x = 0;
    if (TypedContent(x))
        ComputeAt(x);
}

void TFormSitunai::DesignContentClick()
{
    const QString design = Gozai->Data.MarshallChart.DesignAsphaltContent.Str();
    double x = 0;
    if (!design.isEmpty())
        x = StrToFloatSafe(design);
    else if (!TypedContent(x))
        return;
    ComputeAt(x);
}

void TFormSitunai::ComputeAt(double x)
{
    Compute([&] {
        StoreSetContent();
        ComputeLabMix(Gozai->Data, x);
        ShowLabMix();
        ui->Label5->hide();
    });
}

bool TFormSitunai::KeepsEnteredOn(int) const
{
    return Gozai && Edit1->text() == Gozai->Data.LabMix.SetAsphaltContent.Str();
}

void TFormSitunai::StoreStep()
{
    double x = 0;
    if (!TryStrToFloat(Edit1->text(), x))
        throw EConvertError(u"設定アス量を数値で入力して下さい"_s);
    // A content typed without 再計算 would be stored beside a table made at
    // another content (or beside none at all): the table is made at it first.
    StoreSetContent();
    ComputeLabMix(Gozai->Data, x);
    ShowLabMix();
    ui->Label5->hide();
}
