/*
 * Computes and shows the acceptance values for the mix GokakuGozaiDef on the standard plant, and
 * prints their sheet. On a program-initiated show, FormShow loads the plant, sizes the bin columns
 * and, for a recycled mixture, runs the guideline chooser before ShowGokakuHanteiti fills both
 * grids and the symbol edits. Printing goes through a TFormPrintSet whose address is held in
 * printSet_ only while BitBtn2Click runs; TakePrintSettings and DrawSheet read margins, font and
 * printer from it and fall back to defaults when it is null. The window registers itself, its
 * chooser and its calculator in globals.
 */
#include "quality/gui/FormGokakuHanteiti.h"

#include <QComboBox>
#include <QShowEvent>
#include <QSpinBox>
#include <algorithm>

#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/PrevX.h"
#include "foundation/gui/TestPrintSetup.h"
#include "platform/Canvas.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "platform/ReportErrors.h"
#include "platform/gui/VaSpread.h"
#include "quality/GokakuHanteiti.h"
#include "quality/GokakuHanteitiPrn.h"
#include "quality/gui/FormGokakuHanteitiKeisanHouhou.h"
#include "ui_FormGokakuHanteiti.h"

using namespace Qt::StringLiterals;

TFormGokakuHanteiti* FormGokakuHanteiti = nullptr;

namespace {

// Indexed by the chooser's Tag; only tags 0 to 2 get a name.
const char* const kMethodNames[] = {"プラント再生舗装技術指針", "アスファルト舗装再生利用ガイドライン", "舗装再生便覧"};

// The column width (in the grid's character units) at which `columns`
// columns fill the grid beside its row headers.
double ColumnsThatFit(TvaSpread* g, int columns)
{
    // Free pixels are divided among the columns, 4 pixels per column are taken off, and the rest
    // is turned into widths of the digit '0', less 0.05 as slack. Example: width 400, header 100,
    // frame 1 gives 298; two columns give 149 - 4 = 145; with a 7-pixel '0' the width is 145/7 -
    // 0.05 = 20.66. The max(1, …) guards keep a zero column count or zero-width font from dividing
    // by zero.
    const int free = g->width() - g->verticalHeader()->width() - 2 * g->frameWidth();
    const int unit = std::max(1, g->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    return (double(free) / std::max(1, columns) - 4.0) / unit - 0.05;
}

}  // namespace

TFormGokakuHanteiti::TFormGokakuHanteiti(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormGokakuHanteiti>())
{
    ui->setupUi(this);
    InstallFontSubstitutions();
    QFont f(u"ＭＳ Ｐゴシック"_s);
    f.setPixelSize(12);
    setFont(f);
    for (QWidget* w : findChildren<QWidget*>())
        w->setFont(f);
    QFont title = f;
    title.setPixelSize(19);
    ui->StaticText1->setFont(title);

    chooser_ = std::make_unique<TFormGokakuHanteitiKeisanHouhou>(this);
    // The globals point at objects this window owns; the destructor clears them only if they still
    // point here.
    FormGokakuHanteitiKeisanHouhou = chooser_.get();
    hanteiti_ = new TGokakuHanteiti(this);
    GokakuHanteiti = hanteiti_;

    // The grids carry long numbers in little room: a point smaller than the
    // window's font.
    QFont small = f;
    small.setPixelSize(11);
    for (TvaSpread* grid : {ui->vaSpread11, ui->vaSpread12}) {
        grid->setFont(small);
        grid->horizontalHeader()->setFont(small);
        grid->verticalHeader()->setFont(small);
        grid->setTextElideMode(Qt::ElideNone);
    }
    TvaSpread* g = ui->vaSpread11;
    g->SetMaxCols(kGokakuColumns);
    g->SetMaxRows(3);
    const char* const rows[] = {"配合率(%)", "重量(kg)", "累計(kg)"};
    for (int r = 0; r < 3; ++r)
        g->SetCellText(0, r + 1, QString::fromUtf8(rows[r]));
    g->SetColumnWidth(0, 8.5);
    TvaSpread* v = ui->vaSpread12;
    v->SetMaxCols(2);
    v->SetMaxRows(6);
    v->SetCellText(1, 0, u"合格判定値Ⅰ"_s);
    v->SetCellText(2, 0, u"合格判定値Ⅱ"_s);
    const char* const checks[] = {"骨材累計最終ビン", "2.36直近",       "石粉",
                                  "新アス＋添加剤",   "再生混合物累積", "再生骨材累積"};
    for (int r = 0; r < 6; ++r)
        v->SetCellText(0, r + 1, QString::fromUtf8(checks[r]));
    for (TvaSpread* grid : {g, v}) {
        grid->horizontalHeader()->setFixedHeight(15);
        grid->verticalHeader()->setMinimumSectionSize(14);
        grid->verticalHeader()->setDefaultSectionSize(15);
        // Both grids are display only; every cell is written by ShowGokakuHanteiti or FormShow.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    v->SetColumnWidth(0, 15.5);
    // Column 0 is fixed at 15.5 units and the two value columns share what ColumnsThatFit computes
    // from the whole free width.
    v->SetColumnWidth(1, ColumnsThatFit(v, 2));
    v->SetColumnWidth(2, ColumnsThatFit(v, 2));

    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TFormGokakuHanteiti::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::toggled, this, &TFormGokakuHanteiti::CheckBox2Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormGokakuHanteiti::BitBtn2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

TFormGokakuHanteiti::~TFormGokakuHanteiti()
{
    // A later window may have replaced the globals, so they are cleared only while they still
    // refer to this one.
    if (GokakuHanteiti == hanteiti_)
        GokakuHanteiti = nullptr;
    if (FormGokakuHanteiti == this)
        FormGokakuHanteiti = nullptr;
}

void TFormGokakuHanteiti::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows from the window system, such as a restore, do not rerun FormShow, so the chooser is
    // not asked again.
    if (!event->spontaneous())
        FormShow();
}

void TFormGokakuHanteiti::FormShow()
{
    const PlantRecord plant = hanteiti_->Plant().GetStandard();
    // The standard plant is copied into the calculator before any value is computed, so FormShow
    // must run before ShowGokakuHanteiti.
    hanteiti_->Plant().Data = plant;
    ui->Label10->setText(u"プラント:"_s + plant.Name.Str());
    ui->Label11->setText(u"バッチ重量:"_s + plant.BatchWeight.Str());

    TvaSpread* g = ui->vaSpread11;
    const char* const heads[] = {"再生１", "再生２", "石粉", "アス", "添加剤", "合計"};
    for (int i = 0; i < 6; ++i)
        g->SetCellText(gcRecycled1 + 1 + i, 0, QString::fromUtf8(heads[i]));
    // Named bins are 8 wide; when the plant has too many for the grid, every
    // column narrows alike so that the whole batch stays in view.
    int shown = 6;
    // Six fixed columns plus one per named bin; e.g. ten named bins give 16 columns to fit.
    // Unnamed bins get width 0, and no column exceeds 8 units.
    for (int bin = 0; bin < kGokakuBins; ++bin)
        shown += plant.BinName[bin].Str().isEmpty() ? 0 : 1;
    const double fit = ColumnsThatFit(g, shown);
    for (int bin = 0; bin < kGokakuBins; ++bin) {
        const QString name = plant.BinName[bin].Str();
        g->SetCellText(bin + 1, 0, name);
        g->SetColumnWidth(bin + 1, name.isEmpty() ? 0 : std::min(8.0, fit));
    }
    for (int c = gcRecycled1 + 1; c <= kGokakuColumns; ++c)
        g->SetColumnWidth(c, std::min(8.0, fit));

    const bool recycled = GokakuGozaiDef && MixHasRecycled(*GokakuGozaiDef);
    // The first option is hidden for a recycled mixture, though its stored state is still loaded.
    ui->CheckBox1->setVisible(!recycled);
    ui->CheckBox1->setChecked(GokakuSettingOn(kGokakuV1ketaSetting));
    ui->CheckBox2->setChecked(GokakuSettingOn(kGokakuChokkinSetting));

    ui->Label9->setText(QString());
    if (recycled) {
        chooser_->exec();
        // The tag is stored whatever it is; Label9 stays empty unless it is 0, 1 or 2.
        hanteiti_->KeisanHouhou = chooser_->Tag;
        if (chooser_->Tag >= 0 && chooser_->Tag <= 2)
            ui->Label9->setText(QString::fromUtf8(kMethodNames[chooser_->Tag]));
    }
    ShowGokakuHanteiti();
}

void TFormGokakuHanteiti::ShowGokakuHanteiti()
{
    // Without a mix definition nothing is computed and the grids keep their previous text.
    if (!GokakuGozaiDef)
        return;
    GokakuResult r;
    CalcGokakuHanteiti(*hanteiti_, *GokakuGozaiDef, GokakuGozaiDef->Kosyu, r);
    const QString mask = GokakuDisplayMask(MixHasRecycled(*GokakuGozaiDef));
    auto F = [&](double x) { return FormatFloat(mask, x); };

    TvaSpread* g = ui->vaSpread11;
    for (int c = 0; c < kGokakuColumns; ++c) {
        g->SetCellText(c + 1, 1, F(r.Ratio[c]));
        g->SetCellText(c + 1, 2, F(r.Weight[c]));
        g->SetCellText(c + 1, 3, F(r.Cumulative[c]));
    }

    TvaSpread* v = ui->vaSpread12;
    // A zero reference leaves the cell blank; otherwise it reads as reference(lower～upper), all in
    // the display mask, e.g. 10(8～12).
    auto cell = [&](int col, int row, const GokakuCheck& k) {
        v->SetCellText(col, row,
                       k.Reference == 0 ? QString() : F(k.Reference) + "(" + F(k.Lower) + u"～"_s + F(k.Upper) + ")");
    };
    cell(1, 1, r.LastBinI);
    cell(1, 2, r.Bin236I);
    cell(2, 2, r.Bin236II);
    cell(1, 3, r.FillerI);
    cell(2, 3, r.FillerII);
    cell(1, 4, r.AsphaltI);
    cell(2, 4, r.AsphaltII);
    cell(1, 5, r.RecycledMixI);
    cell(1, 6, r.RecycledAggI);
    cell(2, 6, r.RecycledRatioII);

    const double symbols[] = {r.W, r.Wa, r.A, r.F, r.S, r.G, r.H, r.WDash};
    QLineEdit* edits[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8};
    for (int i = 0; i < 8; ++i)
        edits[i]->setText(F(symbols[i]));

    // A walkway mixture is not judged on its grading.
    if (GokakuGozaiDef->Kosyu == gkHodo)
        for (int col : {1, 2})
            for (int row : {1, 2})
                v->SetCellText(col, row, QString());
}

void TFormGokakuHanteiti::CheckBox1Click()
{
    // Stored as "true"/"false" under the key FormShow reads back, before the values are recomputed
    // and redrawn.
    WriteRegString(QString::fromLatin1(kGokakuV1ketaSetting),
                   ui->CheckBox1->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    ShowGokakuHanteiti();
}

void TFormGokakuHanteiti::CheckBox2Click()
{
    WriteRegString(QString::fromLatin1(kGokakuChokkinSetting),
                   ui->CheckBox2->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    ShowGokakuHanteiti();
}

void TFormGokakuHanteiti::BitBtn2Click()
{
    {
        TFormPrintSet printSet(this);
        // printSet_ points at a local object and is reset before that object is destroyed at the
        // end of the block.
        printSet_ = &printSet;
        // With the fit setting on, the margins and sizes are fixed to preset values and locked
        // against editing.
        if (ReadRegString(QStringLiteral("hin_fitprn")) == QLatin1String("true")) {
            printSet.UpDown1->setValue(20);
            printSet.UpDown2->setValue(10);
            printSet.UpDown3->setValue(112);
            printSet.UpDown4->setValue(116);
            for (QWidget* w : std::initializer_list<QWidget*>{printSet.Edit1, printSet.Edit2, printSet.Edit3,
                                                              printSet.Edit4, printSet.UpDown1, printSet.UpDown2,
                                                              printSet.UpDown3, printSet.UpDown4})
                w->setEnabled(false);
        }
        const int answer = printSet.exec();
        if (answer == TFormPrintSet::PreviewResult)
            PreviewGokakuHanteiti(false);
        else if (answer == TFormPrintSet::PrintResult)
            PreviewGokakuHanteiti(true);
        else if (answer == TFormPrintSet::PdfResult)
            PdfGokakuHanteiti();
        printSet_ = nullptr;
    }
    // The window closes with mrYes whatever the print dialog answered.
    done(mrYes);
}

void TFormGokakuHanteiti::TakePrintSettings(TFormPreview& preview)
{
    if (!printSet_)
        return;
    const int font = printSet_->ComboBox2->currentIndex();
    // With no font chosen (index -1) the preview gets index 0 and an empty font name.
    preview.FontIndex = std::max(0, font);
    preview.FontName = font >= 0 ? printSet_->ComboBox2->currentText() : QString();
}

bool TFormGokakuHanteiti::DrawSheet(TFormPreview& preview)
{
    TPrevX* prev = preview.PrevX1;
    return ReportErrors([&] {
        Printer().SetPrinterIndex(preview.PrinterIndex);
        Printer().Orientation = TPrinterOrientation::poPortrait;
        // Without a print dialog the margins default to 0.
        prev->MarginLeft = printSet_ ? StrToIntSafe(printSet_->Edit1->text()) : 0;
        prev->MarginTop = printSet_ ? StrToIntSafe(printSet_->Edit2->text()) : 0;
        prev->SetZoomScale(60);
        prev->BeginDoc();
        DrawGokakuSheet(*hanteiti_, *prev, preview.FontName);
        prev->EndDoc();
        ShowTestPreviewPages(preview);
    });
}

void TFormGokakuHanteiti::PreviewGokakuHanteiti(bool print)
{
    TFormPreview preview(this);
    preview.PrevX1->Title = u"計量自記記録の合格判定値計算表"_s;
    preview.PrinterIndex = printSet_ ? std::max(0, printSet_->ComboBox1->currentIndex()) : 0;
    TakePrintSettings(preview);
    // The sheet is printed or shown only when drawing ran without a reported error.
    if (DrawSheet(preview))
        PrintOrShowPreview(preview, print);
}

void TFormGokakuHanteiti::PdfGokakuHanteiti()
{
    TFormPreview preview(this);
    const int chosen = Printer().PdfPrinterIndex();
    // A negative index means no PDF printer was found; nothing is drawn.
    if (chosen < 0) {
        MessageDlg(u"Acrobat Distiller または Adobe PDF が見つかりません"_s, MsgType::Information, mbOK);
        return;
    }
    Printer().SetPrinterIndex(chosen);
    preview.PrevX1->Title = u"[合格判定値]"_s + (GokakuGozaiDef ? GokakuGozaiDef->DataName : QString());
    preview.PrinterIndex = chosen;
    TakePrintSettings(preview);
    // Every page drawn, from 1 to PageCount, goes to the PDF printer without a preview.
    if (DrawSheet(preview))
        PrintPreviewPages(preview.PrevX1, 1, preview.PrevX1->PageCount());
}
