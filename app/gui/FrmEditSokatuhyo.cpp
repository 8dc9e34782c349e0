#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/InfoPane.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <cstring>
#include <iterator>
#include <utility>

#include "app/gui/FrmEditSokatuhyoUi.h"
#include "app/gui/SheetGrid.h"
#include "app/gui/StartupWindows.h"
#include "data/Asfalt.h"
#include "data/DataFolder.h"
#include "data/KaishitsuSeijo.h"
#include "data/MaterialSlot.h"
#include "data/RecordFile.h"
#include "data/Sokatuhyo.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormGanryo.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaishitsuKonnyuSeijo.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "foundation/SieveTable.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/GridAccess.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/FitCaptions.h"
#include "platform/gui/Memo.h"

using namespace Qt::StringLiterals;

TfrmEditSokatuhyo* frmEditSokatuhyo = nullptr;

namespace {

// The properties of an aggregate row (columns 3 on) of the fine and coarse
// grids, and of the recycled-aggregate grid.
constexpr int kNewAggregateColumns[5] = {kApparentDensity, kSecondDensity, kWaterAbsorption, kSoundnessLoss,
                                         kAbrasionLoss};
// The mixture standard's entries shown in row 1 of the fine and coarse grids.
constexpr int kAggregateStandardEntries[5] = {0, 1, 3, 4, 5};

// Columns of the mix-proportion and site tables before a mixture sets them.
constexpr int kMixGridCols = 16;
constexpr int kSiteGridCols = 12;
// Rows of the hot-bin grid before a mixture names its bins.
constexpr int kHotBinGridRows = 6;

// The grids as laid out: columns and rows, fixed columns, the first column
// of the painted standard row (-1: none), the columns' width, the first
// column's and the rows' height. Grids without a fixed column (stone powder
// to recycled aggregates) paint their standard row from column 0.
struct GridShape {
    int n, cols, rows, fixedCols, paintFrom, colWidth, firstColWidth, rowHeight;
};
constexpr GridShape kGridShapes[] = {
    {1, 16, 4, 1, 1, 46, 72, 20},  {2, 8, 3, 1, 1, 46, 56, 20},
    {3, 6, 3, 1, 1, 56, 60, 20},   {14, 6, 2, 1, 1, 56, 60, 20},
    {4, 9, 4, 0, 0, 60, 110, 18},  {5, 11, 3, 0, 0, 50, 110, 18},
    {6, 8, 5, 0, 0, 40, 90, 18},   {7, 8, 6, 0, 0, 40, 90, 18},
    {8, 8, 4, 0, 0, 40, 90, 18},   {9, kMixGridCols, 3, 1, -1, 48, 60, 18},
    {10, 1, 4, 1, 1, 32, 60, 18},  {11, 1, kHotBinGridRows, 1, -1, 32, 60, 18},
    {12, 12, 4, 1, 1, 50, 60, 18}, {13, kSiteGridCols, 6, 1, -1, 50, 60, 18},
    {15, 2, 2, 1, -1, 32, 60, 18}, {16, 16, 3, 1, 1, 46, 72, 20},
};

// The first column's width of grid `n` as laid out.
int LaidOutFirstColWidth(int n)
{
    for (const GridShape& s : kGridShapes)
        if (s.n == n)
            return s.firstColWidth;
    return 0;
}

// Sizes one column with no room to keep within: as wide as its texts, at
// least minWidth.
void FitColumn(TSheetGrid* grid, int col, int minWidth)
{
    grid->FitColumnsToTexts(col, col, QWIDGETSIZE_MAX, minWidth);
}

// Moves what the page holds into a scroll area that fills it: a page whose
// grids grow wider or taller than the window with their texts (a large
// application font) scrolls to them rather than cut them off. Returns the
// widget that now holds the page's controls.
QWidget* HoldInScrollArea(QWidget* page)
{
    auto* content = new QWidget;
    content->setObjectName(page->objectName() + u"Content"_s);
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool set = child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const bool hidden = child->isHidden();
        child->setParent(content);
        if (set)
            child->setVisible(!hidden);
    }
    auto* area = new QScrollArea(page);
    area->setObjectName(page->objectName() + u"Scroll"_s);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return content;
}

// The controls of a page's content as far as they reach, with the margins
// of the page as laid out; controls hidden for good take no room.
QSize ReachOf(const QWidget* content)
{
    QRect reach;
    for (const QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!(child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            reach |= child->geometry();
    return reach.isEmpty() ? QSize() : QSize(reach.right() + 1 + 8, reach.bottom() + 1 + 4);
}

// What a cell of grid `n` takes from the user. A value the program reads or
// prints as a number takes what the material or step window that writes it
// takes: a number, or "-" for none (as the sequence leaves the plant's
// leading sieves). The standards of the results take standards; names, the
// materials' standards and their other properties (a ductility of "100+")
// stay words.
EntryForm SheetCellForm(int n, int col, int row)
{
    constexpr EntryForm number = EntryForm::NumberOrDash;
    const bool material = row >= 2;
    switch (n) {
    case 1:
        return material && (col == kAsfaltDensity + 1 || col == kAsfaltDesignPenetration + 1) ? number
                                                                                              : EntryForm::Text;
    case 2: return material && col == kKaisituzaiDensity + 1 ? number : EntryForm::Text;
    case 3:
        return material && col == 1 ? number : EntryForm::Text;  // the density
    // Stone powders and pigment: the density, then the sieves.
    case 4: return material && (col == 3 || col >= 5) ? number : EntryForm::Text;
    case 5: return material && (col == 3 || col >= 8) ? number : EntryForm::Text;
    case 12: return row == 1 ? EntryForm::Standard : number;
    case 9:
    case 10:
    case 11:
    case 13:
    case 15: return number;
    default: return EntryForm::Text;
    }
}

// The cells of grid `n` that show what the sheet takes from elsewhere and
// never stores: the rows of the chosen new and recycled aggregates and of the
// additive material (their buttons fill them from the material files), the
// mixture standard's row of the new aggregates, the grading standard's row,
// the modified binder's values (read again by the set's name), and beside
// the stored standards of stone powders, pigment and recycled aggregates
// their row's title and the cells under the origin and supplier.
bool SheetCellShownOnly(int n, int col, int row)
{
    switch (n) {
    case 4:
    case 5: return row == 1 && col <= 2;
    case 6:
    case 7:
    case 14:
    case 16: return true;
    case 8: return row >= 2 || col == 0;
    case 10: return row == 1;
    default: return false;
    }
}

}  // namespace

TfrmEditSokatuhyo::TfrmEditSokatuhyo(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<TfrmEditSokatuhyoUi>())
{
    ui->Ui::TfrmEditSokatuhyo::setupUi(this);
    FindGrids();
    pageContents_ << HoldInScrollArea(ui->TabSheet1);
    // The captions of the header and the first page take the room the
    // desktop's font needs, before the controls beside the modifier's grid
    // are placed from where they stand.
    FitCaptions(ui->Panel1);
    FitCaptions(pageContents_.constFirst());
    HoldHeaderInScrollArea();
    // The recycling additive's area beside the modifier's grid.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Button3, ui->Button18, ui->Edit8, ui->Edit9, ui->Edit10,
                                                      ui->StringGrid3, ui->Button11, ui->Button17, ui->Edit18,
                                                      ui->Edit19, ui->Edit20, ui->StringGrid14})
        besideModifier_.append({w, w->x()});
    // The pages as laid out under a menu bar as high as its font makes it.
    laidOutSize_ =
        QSize(820, qMax(657, ui->MainMenu1->sizeHint().height() + ui->PageControl1->geometry().bottom() + 1));
    laidOutPages_ = ui->PageControl1->size();
    setFixedSize(laidOutSize_);
    CentreOnScreen(this);
    // The header's texts are held to what their record fields hold.
    ui->ComboBox1->SetMaxLength(TGozai::kNameBytes);
    LimitBytes(ui->Edit17, decltype(GozaiRecord::PrintName)::kCapacity);
    LimitBytes(ui->Edit11, decltype(GozaiRecord::PrintNameSuffix)::kCapacity);
    LimitBytes(ui->Edit1, kFieldBytes<decltype(GozaiRecord::DateText)>);
    ui->Memo1->SetMaxBytes(kFieldBytes<decltype(GozaiRecord::Remarks)>);
    // The additive material is kept in the record but not offered on screen.
    for (QWidget* w : {static_cast<QWidget*>(ui->Button11), static_cast<QWidget*>(ui->Button17),
                       static_cast<QWidget*>(ui->Edit18), static_cast<QWidget*>(ui->Edit19),
                       static_cast<QWidget*>(ui->Edit20), static_cast<QWidget*>(ui->StringGrid14)})
        w->setVisible(false);
    ui->Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    FormCreate();
    // The first page as it is first painted.
    SetUpNewGrids();
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    new TInfoPane(ui->WebBrowser1, ui->Label15, ui->CheckBox1, this);
    if (CreationEffectsLeftForLater())
        RunCreationEffects([] {
            if (frmEditSokatuhyo)
                frmEditSokatuhyo->BuildPages();
        });
    else
        BuildPages();
}

void TfrmEditSokatuhyo::BuildPages()
{
    if (pagesBuilt_)
        return;
    pagesBuilt_ = true;
    // A page on show when its widgets are made would not show them.
    QWidget* current = ui->PageControl1->currentWidget();
    const bool reshow = current && current != ui->TabSheet1 && current->isVisible();
    if (reshow)
        current->hide();
    ui->Ui::TfrmEditSokatuhyoPage2::setupUi(ui->TabSheet2);
    ui->Ui::TfrmEditSokatuhyoPage3::setupUi(ui->TabSheet3);
    ui->Ui::TfrmEditSokatuhyoPage4::setupUi(ui->TabSheet4);
    ui->Ui::TfrmEditSokatuhyoPage5::setupUi(ui->TabSheet5);
    for (QWidget* page : {ui->TabSheet2, ui->TabSheet3, ui->TabSheet4, ui->TabSheet5}) {
        pageContents_ << HoldInScrollArea(page);
        FitCaptions(pageContents_.constLast());
    }
    FindGrids();
    LimitBytes(ui->Edit16, decltype(GozaiRecord::ModifiedPropertySet)::kCapacity);
    LimitBytes(ui->Edit12, kFieldBytes<decltype(GozaiRecord::DynamicStability)>);
    LimitBytes(ui->Edit14, kFieldBytes<decltype(GozaiRecord::DynamicStabilityStandard)>);
    LimitBytes(ui->Edit13, kFieldBytes<decltype(GozaiRecord::AbrasionLoss)>);
    LimitBytes(ui->Edit15, kFieldBytes<decltype(GozaiRecord::AbrasionLossStandard)>);
    // The test results and their standards are printed as numbers with
    // their units after them.
    for (QLineEdit* e : {ui->Edit12, ui->Edit14, ui->Edit13, ui->Edit15})
        AcceptEntries(e, EntryForm::Number);
    SetUpNewGrids();
    SetUpLimits();
    SetUpGridEvents();
    SetUpMenus();
    SetUpMaterialKinds();
    // The results grids are laid out up to this edge of their page.
    pageRight_ = ui->StringGrid10->geometry().right() + 1;
    SetUpFileCommands();
    SetUpSequenceCommands();
    if (reshow)
        current->show();
}

void TfrmEditSokatuhyo::FindGrids()
{
    for (size_t n = 1; n < grids_.size(); ++n)
        if (!grids_[n])
            grids_[n] = findChild<TSheetGrid*>(QString("StringGrid%1").arg(n));
}

TSheetGrid* TfrmEditSokatuhyo::Heading(int n) const
{
    if (settingUp_ && n > 0 && size_t(n) < gridsSetUp_.size() && gridsSetUp_[size_t(n)])
        return nullptr;
    return Grid(n);
}

void TfrmEditSokatuhyo::SetUpNewGrids()
{
    settingUp_ = true;
    SetUpGrids();
    InitGridHeaders();
    settingUp_ = false;
    for (size_t n = 1; n < grids_.size(); ++n)
        gridsSetUp_[n] = grids_[n] != nullptr;
}

TfrmEditSokatuhyo::~TfrmEditSokatuhyo()
{
    // The record is a child of the window and goes with it.
    if (frmEditSokatuhyo == this)
        frmEditSokatuhyo = nullptr;
}

void TfrmEditSokatuhyo::FormCreate()
{
    Gozai = new TGozai(this);
    try {
        const QString folder = DataFolderPath();
        QDir::setCurrent(folder);
        // Dates are read and written as "yyyy/mm/dd" throughout (DateToStr,
        // TryStrToDate), so there is no process-wide format to set here.
    } catch (const AppError& e) {
        // The program still starts, so the folders can be set in the settings.
        MessageDlg(e.Message(), MsgType::Error, mbOK);
    }
}

void TfrmEditSokatuhyo::closeEvent(QCloseEvent* event)
{
    // A changed mixture is closed only with the user's word about it.
    if (!QuerySaveChanges()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The program ends with its main window, whatever else is still open.
    if (event->isAccepted())
        QCoreApplication::quit();
}

TSheetGrid* TfrmEditSokatuhyo::Grid(int n) const
{
    return n > 0 && size_t(n) < grids_.size() ? grids_[size_t(n)] : nullptr;
}

// ---------------------------------------------------------------------------
// Layout

void TfrmEditSokatuhyo::SetUpGrids()
{
    for (const GridShape& s : kGridShapes) {
        TSheetGrid* g = Heading(s.n);
        if (!g)
            continue;
        g->SetSize(s.cols, s.rows, s.fixedCols, 1);
        g->SetDefaultColWidth(s.colWidth);
        g->setColumnWidth(0, s.firstColWidth);
        g->verticalHeader()->setDefaultSectionSize(s.rowHeight);
        for (int r = 0; r < s.rows; ++r)
            g->setRowHeight(r, s.rowHeight);
        g->SetPaintedRow1(s.paintFrom);
    }
    // Names, origins and suppliers of the aggregate grids are wider than values.
    for (int n : {6, 7, 8}) {
        if (TSheetGrid* g = Heading(n)) {
            g->setColumnWidth(1, 60);
            g->setColumnWidth(2, 60);
            g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    }
    for (int n : {4, 5}) {
        if (TSheetGrid* g = Heading(n)) {
            g->setColumnWidth(1, 70);
            g->setColumnWidth(2, 70);
        }
    }
    if (TSheetGrid* g = Heading(15))
        g->setColumnWidth(1, 64);
    for (int n : {12, 13})
        if (TSheetGrid* g = Heading(n))
            g->FitWidth();
}

void TfrmEditSokatuhyo::InitGridHeaders()
{
    auto row0 = [this](int n, int firstCol, const char* const* texts, int count) {
        if (TSheetGrid* g = Heading(n))
            for (int i = 0; i < count; ++i)
                g->SetCells(firstCol + i, 0, QString::fromUtf8(texts[i]));
    };
    auto col0 = [this](int n, int firstRow, const char* const* texts, int count) {
        if (TSheetGrid* g = Heading(n))
            for (int i = 0; i < count; ++i)
                g->SetCells(0, firstRow + i, QString::fromUtf8(texts[i]));
    };

    static const char* const asphalt[] = {"針入度", "軟化点", "伸度",   "蒸針比", "薄変化",
                                          "薄針入", "可溶分", "引火点", "密度",   "混粘度",
                                          "締粘度", "ﾀﾌﾈｽ",   "ﾃﾅｼﾃｨ",  "設針入", "ﾌﾗｰｽ脆化点"};
    row0(1, 1, asphalt, 15);
    row0(16, 1, asphalt, 15);
    static const char* const asphaltRows[] = {"規格値", "新A性状", "混合後性状"};
    col0(1, 1, asphaltRows, 3);
    static const char* const modifiedRows[] = {"規格値", "混合後性状"};
    col0(16, 1, modifiedRows, 2);
    if (TSheetGrid* g = Heading(16))
        FitColumnsWithin(g, kKaishitsuSeijoProperties);

    static const char* const standardAndValue[] = {"規格値", "性状値"};
    static const char* const modifier[] = {"固形分", "粘度", "ｽﾁﾚﾝ", "ｐＨ", "凝固分", "密度", "混比重"};
    row0(2, 1, modifier, 7);
    col0(2, 1, standardAndValue, 2);
    static const char* const additive[] = {"密度", "動粘度", "引火点", "薄変化", "薄粘比"};
    row0(3, 1, additive, 5);
    col0(3, 1, standardAndValue, 2);

    static const char* const additiveMaterial[] = {"密度", "", "", "", ""};
    row0(14, 1, additiveMaterial, 5);
    if (TSheetGrid* g = Heading(14))
        g->SetCells(0, 1, u"性状値"_s);

    static const char* const stone[] = {"材料名", "産地", "納入者", "密度", "水分", "600μ", "300μ", "150μ", "75μ"};
    row0(4, 0, stone, 9);
    static const char* const pigment[] = {"材料名", "産地", "納入者", "真比重", "かさ比重", "ｐＨ",
                                          "粒子径", "水分", "300μ",   "150μ",   "75μ"};
    row0(5, 0, pigment, 11);
    static const char* const aggregate[] = {"材料名", "産地",   "納入者", "見密度",
                                            "表密度", "吸水率", "安定性", "ロス減"};
    row0(6, 0, aggregate, 8);
    row0(7, 0, aggregate, 8);
    static const char* const recycled[] = {"材料名", "産地", "納入者", "旧A含有", "旧A針入", "密度", "洗損失"};
    row0(8, 0, recycled, 7);
    for (int n : {4, 5, 6, 7, 8})
        if (TSheetGrid* g = Heading(n))
            g->SetCells(0, 1, u"規格値"_s);

    static const char* const mixHeadings[] = {"新ｱｽ", "改質材", "添加剤", "石粉", "顔料"};
    row0(9, 1, mixHeadings, 5);
    if (TSheetGrid* g = Heading(9))
        g->SetCells(15, 0, u"合計"_s);
    static const char* const mixRows[] = {"骨材", "全配合"};
    col0(9, 1, mixRows, 2);

    static const char* const grading[] = {"ﾌﾙｲ目", "規格値", "室内", "ﾌﾟﾗﾝﾄ"};
    col0(10, 0, grading, 4);
    if (TSheetGrid* g = Heading(11))
        g->SetCells(0, 0, u"ﾌﾙｲ目"_s);

    static const char* const marshall[] = {"ｱｽ量",   "実密度", "理密度", "容積率", "空隙率", "間隙率",
                                           "飽和度", "安定度", "ﾌﾛｰ値",  "Ｓ／Ｆ", "残安定"};
    row0(12, 1, marshall, 11);
    static const char* const marshallRows[] = {"規格値", "室内", "ﾌﾟﾗﾝﾄ"};
    col0(12, 1, marshallRows, 3);

    row0(13, 1, mixHeadings, 5);
    if (TSheetGrid* g = Heading(13))
        g->SetCells(11, 0, u"合計"_s);
    static const char* const siteRows[] = {"骨材A", "骨材B", "全配合", "計質量", "記質量"};
    col0(13, 1, siteRows, 5);

    if (TSheetGrid* g = Heading(15)) {
        g->SetCells(0, 1, u"抽出粒度"_s);
        g->SetCells(1, 0, u"アス量(%)"_s);
    }
}

void TfrmEditSokatuhyo::LayoutSieveColumns()
{
    const GozaiRecord& r = Rec();
    ui->ComboBox2->setEditText(r.GradingStandardData.Name.Str());

    const QList<int> used = UsedSieves(r);
    const int n = int(used.size());

    for (int g : {6, 7, 8}) {
        Grid(g)->SetColCount(8 + n);
        for (int k = 0; k < n; ++k)
            Grid(g)->SetCells(8 + k, 0, SieveColumnHeading(used[k]));
    }
    Grid(10)->SetColCount(n + 1);
    Grid(11)->SetColCount(n + 1);
    Grid(15)->SetColCount(n + 2);
    for (int k = 0; k < n; ++k) {
        const QString heading = SieveColumnHeading(used[k]);
        Grid(10)->SetCells(k + 1, 0, heading);
        Grid(11)->SetCells(k + 1, 0, heading);
        Grid(15)->SetCells(k + 2, 0, heading);
        Grid(10)->SetCells(k + 1, 1, GradingRangeText(r, used[k]));
    }
    FitSieveColumns();

    for (int k = 0; k < 7; ++k) {
        TSheetGrid* g = k < 3 ? Grid(6) : Grid(7);
        ShowSieveCells(g, k < 3 ? k + 2 : k - 1, r.NewAggregateTest[k].Value.Passing);
    }
    for (int k = 0; k < 2; ++k)
        ShowSieveCells(Grid(8), k + 2, r.RecycledTest[k].Value.Passing);
    FitMaterialColumns();
}

void TfrmEditSokatuhyo::FitMaterialColumns()
{
    // Names, suppliers and headings such as "旧A含有" show whole; the sieves
    // of an aggregate grid share what is left of its width, and what the
    // width cannot hold is reached with the grid's scroll bar.
    constexpr int kPropertyCols = 8;
    for (int n : {6, 7, 8}) {
        TSheetGrid* g = Grid(n);
        const int cols = g->ColCount();
        QList<int> widths;
        // The standards in the printed sheet's words are set smaller (as far
        // as 75 %) rather than push the sieves out of view.
        for (double scale = 1; scale > 0.74; scale -= 0.05) {
            g->SetStandardRowScale(scale);
            widths.fill(CellWidthForText(*g, u"00.0"_s), cols);
            int used = 0;
            for (int c = 0; c < cols; ++c) {
                for (int r = 0; r < g->RowCount(); ++r)
                    widths[c] = qMax(widths[c], g->DrawnWidth(c, r));
                used += widths[c] + 1;
            }
            if (used <= g->width() - 4)
                break;
        }
        const int sieves = cols - kPropertyCols;
        if (sieves > 0) {
            int used = 0;
            for (int c = 0; c < cols; ++c)
                used += widths[c] + 1;
            const int extra = qMax(0, g->width() - 4 - used) / sieves;
            for (int c = kPropertyCols; c < cols; ++c)
                widths[c] += extra;
        }
        for (int c = 0; c < cols; ++c)
            g->setColumnWidth(c, widths[c]);
    }
    // Stone powders and the pigment have room for every column, at the
    // sizes of font the sheet is laid out for.
    for (int n : {4, 5}) {
        Grid(n)->FitColumnsToTexts(0, Grid(n)->ColCount() - 1, Grid(n)->LaidOutWidth() - 4,
                                   Grid(n)->horizontalHeader()->defaultSectionSize());
        Grid(n)->HoldColumns();
    }
    FollowGridWidths();
}

void TfrmEditSokatuhyo::FitSieveColumns()
{
    TSheetGrid* grading = Grid(10);
    TSheetGrid* bins = Grid(11);
    TSheetGrid* extraction = Grid(15);
    // The titles of the rows (the bins' names) and the extraction's asphalt
    // content show whole.
    for (TSheetGrid* g : {grading, bins, extraction})
        FitColumn(g, 0, LaidOutFirstColWidth(GridNumber(g)));
    FitColumn(extraction, 1, 64);
    // The grading grids share one sieve column width: what divides the
    // grading grid's width among the sieves (24 to 48 pixels), or what the
    // sieves' headings and values need where that is more, the standards
    // set smaller (to 75 % at the least) before they widen it.
    const int sieves = grading->ColCount() - 1;
    int width = qBound(24, (grading->LaidOutWidth() - grading->ColumnsWidth(0, 0) - 24) / qMax(sieves, 1) - 1, 48);
    grading->SetStandardRowScale(TSheetGrid::kStandardRowScales[std::size(TSheetGrid::kStandardRowScales) - 1]);
    for (int k = 0; k < sieves; ++k) {
        for (int r = 0; r < grading->RowCount(); ++r)
            width = qMax(width, grading->DrawnWidth(k + 1, r));
        for (int r = 0; r < bins->RowCount(); ++r)
            width = qMax(width, bins->DrawnWidth(k + 1, r));
        for (int r = 0; r < extraction->RowCount(); ++r)
            width = qMax(width, extraction->DrawnWidth(k + 2, r));
    }
    for (int k = 0; k < sieves; ++k) {
        grading->setColumnWidth(k + 1, width);
        bins->setColumnWidth(k + 1, width);
        extraction->setColumnWidth(k + 2, width);
    }
    grading->FitStandardRowToColumns();
    for (TSheetGrid* g : {grading, bins, extraction})
        g->HoldColumns();
    FollowGridWidths();
}

void TfrmEditSokatuhyo::FitMarshallColumns()
{
    // The properties' headings, figures and standards show whole, within
    // the page where they can.
    TSheetGrid* g = Grid(12);
    FitColumn(g, 0, LaidOutFirstColWidth(12));
    g->FitColumnsToTexts(1, g->ColCount() - 1, pageRight_ - g->x() - 4 - g->ColumnsWidth(0, 0),
                         g->horizontalHeader()->defaultSectionSize());
    g->FitWidth();
    FollowGridWidths();
}

void TfrmEditSokatuhyo::ShowSieveCells(TSheetGrid* grid, int row, const ShortString<8> (&passing)[kSieveCount])
{
    const QList<int> used = UsedSieves(Rec());
    for (int k = 0; k < used.size(); ++k)
        grid->SetCells(8 + k, row, passing[used[k] - 1].Str());
}

// ---------------------------------------------------------------------------
// Whole-window transfer

void TfrmEditSokatuhyo::ShowMixture()
{
    GozaiRecord& r = Rec();
    ui->Edit1->setText(r.DateText.Str());
    ui->Edit17->setText(r.PrintName.Str());
    ui->Edit11->setText(r.PrintNameSuffix.Str());
    ShowInBox(ui->ComboBox4, r.PlantData.Name.Str());
    ui->CheckBox3->setChecked(r.AddQualityResults != 0);
    ui->CheckBox4->setChecked(r.PrintWheelTracking != 0);
    ui->CheckBox5->setChecked(r.PrintRaveling != 0);
    ui->CheckBox6->setChecked(r.AddModifiedProperties != 0);
    ui->Edit12->setText(r.DynamicStability.Str());
    ui->Edit14->setText(r.DynamicStabilityStandard.Str());
    ui->Edit13->setText(r.AbrasionLoss.Str());
    ui->Edit15->setText(r.AbrasionLossStandard.Str());
    SetRadioGroup1ItemIndex(r.DynamicStabilityWording);
    SetModifiedPropertySet(r.ModifiedPropertySet.Str());
    LayoutSieveColumns();
    ShowMixStandard();
    ShowAsphalt();
    ShowPigment();
    ShowStonePowders();
    ShowModifier();
    ShowRecyclingAdditive();
    ShowAdditiveMaterial();
    ShowAggregates();
    ShowRecycledAggregates();
    FitMaterialColumns();
    ShowSummaryTables();
    ui->Memo1->clear();
    for (const QString& line : RemarksLines(r))
        ui->Memo1->appendPlainText(line);
}

bool TfrmEditSokatuhyo::ValidateMixtureHeader()
{
    // The record as the sheet would leave it: a design penetration typed on
    // the sheet is there, though the record takes it only once the check
    // has passed.
    const QByteArray image = ScreenImage();
    const auto screen = std::make_unique<GozaiRecord>();
    std::memcpy(static_cast<void*>(screen.get()), image.constData(), sizeof(GozaiRecord));
    return ::ValidateMixtureHeader(ui->ComboBox1->currentText(), ui->Edit1->text(), *screen);
}

bool TfrmEditSokatuhyo::StoreScreen()
{
    if (!ValidateMixtureHeader())
        return false;
    StoreScreenFields();
    return true;
}

void TfrmEditSokatuhyo::StoreScreenFields()
{
    for (TSheetGrid* grid : findChildren<TSheetGrid*>())
        grid->CommitEdit();
    GozaiRecord& r = Rec();
    r.PrintName.Set(ui->Edit17->text().trimmed());
    r.PrintNameSuffix.Set(ui->Edit11->text().trimmed());
    r.DateText.Set(ui->Edit1->text().trimmed());
    r.MixtureName.Set(ui->ComboBox1->currentText().trimmed());
    r.AddQualityResults = ui->CheckBox3->isChecked() ? 1 : 0;
    r.PrintWheelTracking = ui->CheckBox4->isChecked() ? 1 : 0;
    r.PrintRaveling = ui->CheckBox5->isChecked() ? 1 : 0;
    r.AddModifiedProperties = ui->CheckBox6->isChecked() ? 1 : 0;
    r.DynamicStability.Set(ui->Edit12->text());
    r.DynamicStabilityStandard.Set(ui->Edit14->text());
    r.AbrasionLoss.Set(ui->Edit13->text());
    r.AbrasionLossStandard.Set(ui->Edit15->text());
    r.DynamicStabilityWording = RadioGroup1ItemIndex();
    r.ModifiedPropertySet.Set(ui->Edit16->text());
    StoreRemarks(r, MemoLines());
    StoreAsphalt();
    StorePigment();
    StoreStonePowders();
    StoreModifier();
    StoreRecyclingAdditive();
    StoreSummaryTables();
    if (!UsesRecycledAggregate(r))
        ClearRecyclingDose(r);
}

QByteArray TfrmEditSokatuhyo::ScreenImage()
{
    GozaiRecord& r = Rec();
    const QByteArray kept = RecordBytes(r);
    StoreScreenFields();
    const QByteArray image = RecordBytes(r);
    std::memcpy(&r, kept.constData(), sizeof r);
    return image;
}

void TfrmEditSokatuhyo::MarkUnchanged()
{
    unchanged_ = ScreenImage();
}

bool TfrmEditSokatuhyo::IsModified()
{
    // Before the first show there is nothing the user could lose.
    return !unchanged_.isEmpty() && ScreenImage() != unchanged_;
}

int TfrmEditSokatuhyo::RadioGroup1ItemIndex() const
{
    if (ui->RadioButton1->isChecked())
        return 0;
    if (ui->RadioButton2->isChecked())
        return 1;
    return -1;
}

void TfrmEditSokatuhyo::SetRadioGroup1ItemIndex(int index)
{
    // An index outside the two items leaves neither chosen, as a radio group does.
    ui->RadioButton1->setAutoExclusive(false);
    ui->RadioButton2->setAutoExclusive(false);
    ui->RadioButton1->setChecked(index == 0);
    ui->RadioButton2->setChecked(index == 1);
    ui->RadioButton1->setAutoExclusive(true);
    ui->RadioButton2->setAutoExclusive(true);
}

QStringList TfrmEditSokatuhyo::MemoLines() const
{
    const QString text = ui->Memo1->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QChar('\n'));
    // A line break at the very end starts no further line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// ---------------------------------------------------------------------------
// Areas

void TfrmEditSokatuhyo::ShowMixStandard()
{
    const GozaiRecord& r = Rec();
    const MixStandardRecord& standard = r.MixStandardData;
    ShowInBox(ui->ComboBox3, standard.Name.Str());
    for (int i = 0; i < 5; ++i) {
        Grid(6)->SetCells(3 + i, 1, standard.Fine[kAggregateStandardEntries[i]].Str());
        Grid(7)->SetCells(3 + i, 1, standard.Coarse[kAggregateStandardEntries[i]].Str());
    }
    const int cols[7] = {2, 5, 7, 8, 9, 10, 11};
    for (int i = 0; i < 7; ++i)
        Grid(12)->SetCells(cols[i], 1, standard.Marshall[i].Str());
    FitMarshallColumns();
}

// The areas of one material with a name, origin and supplier box and a grid
// whose rows 1 on hold 16-byte values, one per column from column 1. The
// fields are those of the material's slot in the record.
struct TfrmEditSokatuhyo::EditArea {
    QLineEdit *name, *origin, *supplier;
    ShortString<32>*nameField, *originField, *supplierField;
    int grid, columns;
    QList<ShortString<16>*> rows;  // row 1, row 2, ...: the first of `columns` values
};

TfrmEditSokatuhyo::EditArea TfrmEditSokatuhyo::Area(int kind) const
{
    GozaiRecord& r = Rec();
    auto area = [](QLineEdit* name, QLineEdit* origin, QLineEdit* supplier, auto& master, int grid, int columns,
                   QList<ShortString<16>*> rows) {
        return EditArea{name, origin, supplier, &master.Name, &master.Origin, &master.Supplier, grid, columns, rows};
    };
    switch (kind) {
    case 0:
        return area(ui->Edit2, ui->Edit3, ui->Edit4, r.AsphaltMaster, 1, kAsfaltProperties,
                    {r.AsphaltMaster.Standard.Value, r.AsphaltTest.Value.NewAsphalt, r.AsphaltTest.Value.AfterMixing});
    case 1:
        return area(ui->Edit5, ui->Edit6, ui->Edit7, r.ModifierMaster, 2, kKaisituzaiProperties,
                    {r.ModifierMaster.Standard.Value, r.ModifierTest.Value.Value});
    case 2:
        return area(ui->Edit8, ui->Edit9, ui->Edit10, r.RecyclingAdditiveMaster, 3, kTenkazaiProperties,
                    {r.RecyclingAdditiveMaster.Standard.Value, r.RecyclingAdditiveTest.Value.Value});
    default:
        return area(ui->Edit18, ui->Edit19, ui->Edit20, r.AdditiveMaterialMaster, 14, kTenkaZairyoValues,
                    {r.AdditiveMaterialTest.Value.Value});
    }
}

void TfrmEditSokatuhyo::ShowArea(const EditArea& a)
{
    a.name->setText(a.nameField->Str());
    a.origin->setText(a.originField->Str());
    a.supplier->setText(a.supplierField->Str());
    TSheetGrid* g = Grid(a.grid);
    for (int row = 1; row <= a.rows.size(); ++row)
        for (int c = 1; c <= a.columns; ++c)
            g->SetCells(c, row, a.rows[row - 1][c - 1].Str());
    FitColumnsWithin(g, a.columns);
}

void TfrmEditSokatuhyo::FitColumnsWithin(TSheetGrid* g, int columns)
{
    // The rows' titles ("混合後性状") show whole, and so do headings such as
    // "ﾌﾗｰｽ脆化点" and standards such as "44.0～52.0": within the grid's
    // width where they can, in a wider grid where the font is too large.
    FitColumn(g, 0, LaidOutFirstColWidth(GridNumber(g)));
    g->FitColumnsToTexts(1, columns, g->LaidOutWidth() - 4 - g->ColumnsWidth(0, 0),
                         g->horizontalHeader()->defaultSectionSize());
    g->HoldColumns();
    FollowGridWidths();
}

int TfrmEditSokatuhyo::GridNumber(const TSheetGrid* grid) const
{
    for (size_t n = 1; n < grids_.size(); ++n)
        if (grids_[n] == grid)
            return int(n);
    return 0;
}

void TfrmEditSokatuhyo::FollowGridWidths()
{
    // The recycling additive's area stays as far right of the modifier's
    // grid as laid out.
    if (const TSheetGrid* modifier = Grid(2)) {
        const int shift = modifier->width() - modifier->LaidOutWidth();
        for (const auto& [w, x] : besideModifier_)
            w->move(x + shift, w->y());
    }
    // A page scrolls to what reaches beyond the window.
    for (QWidget* content : pageContents_)
        content->setMinimumSize(ReachOf(content));
    FitWindowToPages();
}

void TfrmEditSokatuhyo::FitWindowToPages()
{
    // The window grows to show every page whole where the screen has room
    // for it, and is as laid out when the pages need no more; beyond the
    // screen the pages scroll. On a screen lower or narrower than the
    // window as laid out, its frame still lies whole within the screen's
    // free area, title bar and menu included, the pages scroll what it has
    // no room for and the header scrolls sideways beside its buttons.
    // A page's room is known once the window is shown.
    const QWidget* page = ui->PageControl1->currentWidget();
    if (!isVisible() || !page)
        return;
    const QSize room = page->size() - (ui->PageControl1->size() - laidOutPages_);  // as laid out
    QSize need;
    for (const QWidget* content : pageContents_)
        need = need.expandedTo(content->minimumSize());
    const QSize most = ScreenRoomFor(this);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The header's scroll bar, where it needs one, takes height from the
    // pages; the width it depends on does not depend on it but through
    // the pages' scroll bars, so a second pass settles it.
    QSize target;
    int header = 0;
    for (int pass = 0; pass < 2; ++pass) {
        target = (laidOutSize_ + QSize(0, header) + (need - room).expandedTo(QSize(0, 0))).boundedTo(most);
        // A page that still scrolls one way takes the other way's scroll bar.
        const QSize pages = room + (target - laidOutSize_) - QSize(0, header);
        if (need.width() > pages.width())
            target.rheight() += bar;
        if (need.height() > pages.height())
            target.rwidth() += bar;
        target = target.boundedTo(most).expandedTo(
            QSize(qMin(laidOutSize_.width(), most.width()), qMin(laidOutSize_.height() + header, most.height())));
        header = FitHeaderTo(target.width());
    }
    const QRect pages(ui->PageControl1->x(), laidOutPagesTop_ + header, 0, 0);
    const QSize pagesSize = laidOutPages_ + (target - laidOutSize_) - QSize(0, header);
    if (target != size() || ui->PageControl1->geometry() != QRect(pages.topLeft(), pagesSize)) {
        setFixedSize(target);
        ui->PageControl1->setGeometry(QRect(pages.topLeft(), pagesSize));
    }
    // Still whole on the screen.
    MoveOnScreen(this, frameGeometry().topLeft());
}

void TfrmEditSokatuhyo::HoldHeaderInScrollArea()
{
    QWidget* header = ui->Panel1;
    laidOutHeaderHeight_ = header->height();
    laidOutPagesTop_ = ui->PageControl1->y();
    for (QWidget* b : std::initializer_list<QWidget*>{ui->BitBtn1, ui->BitBtn2, ui->Button10})
        headerButtons_.append({b, b->x()});
    // The area and what it holds are in the window before the fields go
    // in, so their order for Tab stays as laid out.
    // It lies within the header's frame.
    const int frame = ui->Panel1->frameWidth();
    auto* area = new QScrollArea(header);
    area->setObjectName(u"Panel1Scroll"_s);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(u"Panel1Content"_s);
    area->setWidget(content);
    for (QWidget* child : header->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        bool button = child == area;
        for (const auto& [b, x] : std::as_const(headerButtons_))
            button = button || child == b;
        if (button)
            continue;
        const bool set = child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const bool hidden = child->isHidden();
        const QPoint at = child->pos() - QPoint(frame, frame);
        child->setParent(content);
        child->move(at);
        if (set)
            child->setVisible(!hidden);
    }
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        headerFields_.append({child, child->geometry()});
    content->setMinimumSize(ReachOf(content));
    area->setGeometry(header->contentsRect());
    area->lower();
    headerArea_ = area;
}

void TfrmEditSokatuhyo::SqueezeHeader(int width)
{
    // What a box may give up: down to its texts' least room, and never
    // below 60 % of its laid-out width (a name is still read at a glance).
    const auto giveable = [](const QWidget* w, const QRect& at) {
        const bool box = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
        if (!box || at.width() <= 100)
            return 0;
        return std::max(0, at.width() - std::max(w->minimumSizeHint().width(), at.width() * 3 / 5));
    };
    QList<QPair<QWidget*, QRect>> fields = headerFields_;
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto& a, const auto& b) { return a.second.x() < b.second.x(); });
    QList<QRect> placed;
    for (const auto& [w, at] : std::as_const(fields))
        placed << at;
    QList<bool> done(fields.size(), false);
    for (int i = 0; i < fields.size(); ++i) {
        if (done[i])
            continue;
        // The fields of one line, left to right.
        QList<int> line;
        for (int j = i; j < fields.size(); ++j) {
            const QRect& a = fields[i].second;
            const QRect& b = fields[j].second;
            if (!done[j] && a.y() < b.bottom() + 1 && b.y() < a.bottom() + 1) {
                line << j;
                done[j] = true;
            }
        }
        int reach = 0, slack = 0;
        for (int j : line) {
            reach = std::max(reach, fields[j].second.right() + 1 + 8);
            slack += giveable(fields[j].first, fields[j].second);
        }
        const int over = std::min(reach - width, slack);
        if (over <= 0 || slack <= 0)
            continue;
        int given = 0, shift = 0;
        for (int j : line) {
            const int share = giveable(fields[j].first, fields[j].second);
            // Each box gives its share of what is over, the last the rest.
            const int give = std::min(share, (over * share + slack - 1) / slack);
            const int take = std::min(give, over - given);
            QRect& at = placed[j];
            at.translate(-shift, 0);
            at.setWidth(at.width() - take);
            given += take;
            shift += take;
        }
    }
    for (int j = 0; j < fields.size(); ++j)
        if (fields[j].first && fields[j].first->geometry() != placed[j])
            fields[j].first->setGeometry(placed[j]);
    headerArea_->widget()->setMinimumSize(ReachOf(headerArea_->widget()));
}

int TfrmEditSokatuhyo::FitHeaderTo(int width)
{
    // The buttons keep their margin from the window's right edge when it
    // is narrower than laid out.
    int left = width;
    for (const auto& [b, x] : std::as_const(headerButtons_)) {
        const int margin = laidOutSize_.width() - x - b->width();
        b->move(qMin(x, width - margin - b->width()), b->y());
        left = qMin(left, b->x());
    }
    const int frame = ui->Panel1->frameWidth();
    // The fields end where the buttons begin, never under them.
    const int room = left - 2 * frame;
    SqueezeHeader(room);
    const bool scrolls = headerArea_->widget()->minimumWidth() > room;
    const int bar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    ui->Panel1->resize(width, laidOutHeaderHeight_ + bar);
    headerArea_->setGeometry(frame, frame, room, laidOutHeaderHeight_ + bar - 2 * frame);
    return bar;
}

void TfrmEditSokatuhyo::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FollowGridWidths();
}

// A stored text is cut to its field at a character boundary; names are
// trimmed first.
void TfrmEditSokatuhyo::StoreArea(const EditArea& a)
{
    a.nameField->Set(a.name->text().trimmed());
    a.originField->Set(a.origin->text());
    a.supplierField->Set(a.supplier->text());
    for (int row = 1; row <= a.rows.size(); ++row)
        for (int c = 1; c <= a.columns; ++c)
            a.rows[row - 1][c - 1].Set(Grid(a.grid)->Cells(c, row));
}

void TfrmEditSokatuhyo::SetUpLimits()
{
    // The binder, modifier and recycling-additive boxes and value rows (the
    // additive material is not stored from the screen).
    for (int kind = 0; kind < 3; ++kind) {
        const EditArea a = Area(kind);
        LimitBytes(a.name, a.nameField->kCapacity);
        LimitBytes(a.origin, a.originField->kCapacity);
        LimitBytes(a.supplier, a.supplierField->kCapacity);
        for (int row = 1; row <= a.rows.size(); ++row)
            Grid(a.grid)->SetCellBytes(-1, row, a.rows[row - 1]->kCapacity);
    }
    // Stone powders and pigment: a material's name, origin and supplier in
    // its row, its values by column, the standard row above them.
    auto materialRows = [this](int grid, std::initializer_list<int> rows, int propertyCol, int sieveCol, int lastCol,
                               auto& master) {
        TSheetGrid* g = Grid(grid);
        for (int row : rows) {
            g->SetCellBytes(0, row, master.Name.kCapacity);
            g->SetCellBytes(1, row, master.Origin.kCapacity);
            g->SetCellBytes(2, row, master.Supplier.kCapacity);
        }
        for (int c = propertyCol; c <= lastCol; ++c)
            g->SetCellBytes(c, -1,
                            c < sieveCol ? kFieldBytes<decltype(master.Standard.Property)>
                                         : kFieldBytes<decltype(master.Standard.Sieve)>);
    };
    GozaiRecord& r = Rec();
    materialRows(4, {2, 3}, 3, 5, 8, r.StonePowderMaster[0]);
    materialRows(5, {2}, 3, 8, 10, r.PigmentMaster);

    // The summary tables of the results page, entry by entry.
    for (int c = 1; c <= int(std::size(r.RecycledStandardRow)); ++c)
        Grid(8)->SetCellBytes(c, 1, kFieldBytes<decltype(r.RecycledStandardRow)>);
    Grid(9)->SetCellBytes(-1, 1, kFieldBytes<decltype(r.SummaryAggregateRatios)>);
    Grid(9)->SetCellBytes(-1, 2, kFieldBytes<decltype(r.SummaryMixRatios)>);
    Grid(10)->SetCellBytes(-1, 2, kFieldBytes<decltype(r.SummaryLabGrading)>);
    Grid(10)->SetCellBytes(-1, 3, kFieldBytes<decltype(r.SummaryPlantGrading)>);
    Grid(11)->SetCellBytes(-1, -1, kFieldBytes<decltype(r.SummaryHotBinGradings)>);
    Grid(12)->SetCellBytes(-1, 1, kFieldBytes<decltype(r.SummaryMarshallStandard)>);
    Grid(12)->SetCellBytes(-1, 2, kFieldBytes<decltype(r.SummaryMarshallLab)>);
    Grid(12)->SetCellBytes(-1, 3, kFieldBytes<decltype(r.SummaryMarshallPlant)>);
    Grid(13)->SetCellBytes(-1, 1, kFieldBytes<decltype(r.SummarySiteAggregateA)>);
    Grid(13)->SetCellBytes(-1, 2, kFieldBytes<decltype(r.SummarySiteAggregateB)>);
    Grid(13)->SetCellBytes(-1, 3, kFieldBytes<decltype(r.SummarySiteMixRatios)>);
    Grid(13)->SetCellBytes(-1, 4, kFieldBytes<decltype(r.SummarySiteComputedMass)>);
    Grid(13)->SetCellBytes(-1, 5, kFieldBytes<decltype(r.SummarySiteRecordedMass)>);
    Grid(15)->SetCellBytes(-1, 1, kFieldBytes<decltype(r.SummaryExtractionGrading)>);
    Grid(15)->SetCellBytes(1, 1, kFieldBytes<decltype(r.SummaryExtractionAsphalt)>);
}

void TfrmEditSokatuhyo::ShowAsphalt()
{
    ShowArea(Area(0));
}
void TfrmEditSokatuhyo::StoreAsphalt()
{
    StoreArea(Area(0));
}
void TfrmEditSokatuhyo::ShowModifier()
{
    ShowArea(Area(1));
}
void TfrmEditSokatuhyo::StoreModifier()
{
    StoreArea(Area(1));
}
void TfrmEditSokatuhyo::ShowRecyclingAdditive()
{
    ShowArea(Area(2));
}
void TfrmEditSokatuhyo::StoreRecyclingAdditive()
{
    StoreArea(Area(2));
}
// The additive material is shown only; it is never stored from the screen.
void TfrmEditSokatuhyo::ShowAdditiveMaterial()
{
    ShowArea(Area(3));
}

namespace {
// The stone powders' texts (properties 0 and 1) and sieves of the grid.
constexpr int kStonePowderSieves[4] = {13, 15, 16, 17};
}  // namespace

// The standard row of the stone powders belongs to the first one in use.
IsikoMaster& TfrmEditSokatuhyo::StonePowderStandard() const
{
    GozaiRecord& r = Rec();
    return r.StonePowderMaster[r.StonePowderMaster[0].Name.IsEmpty() ? 1 : 0];
}

void TfrmEditSokatuhyo::ShowStonePowders()
{
    const GozaiRecord& r = Rec();
    TSheetGrid* g = Grid(4);
    const IsikoValues& standard = StonePowderStandard().Standard;
    for (int i = 0; i < 2; ++i)
        g->SetCells(3 + i, 1, standard.Property[i].Str());
    for (int i = 0; i < 4; ++i)
        g->SetCells(5 + i, 1, standard.Sieve[kStonePowderSieves[i]].Str());
    for (int i = 0; i < 2; ++i) {
        const int row = 2 + i;
        const IsikoMaster& master = r.StonePowderMaster[i];
        const IsikoValues& test = r.StonePowderTest[i].Value;
        g->SetCells(0, row, master.Name.Str());
        g->SetCells(1, row, master.Origin.Str());
        g->SetCells(2, row, master.Supplier.Str());
        for (int c = 0; c < 2; ++c)
            g->SetCells(3 + c, row, test.Property[c].Str());
        for (int c = 0; c < 4; ++c)
            g->SetCells(5 + c, row, test.Sieve[kStonePowderSieves[c]].Str());
    }
}

void TfrmEditSokatuhyo::StoreStonePowders()
{
    GozaiRecord& r = Rec();
    TSheetGrid* g = Grid(4);
    IsikoValues& standard = StonePowderStandard().Standard;
    for (int i = 0; i < 2; ++i)
        standard.Property[i].Set(g->Cells(3 + i, 1));
    for (int i = 0; i < 4; ++i)
        standard.Sieve[kStonePowderSieves[i]].Set(g->Cells(5 + i, 1));
    for (int i = 0; i < 2; ++i) {
        const int row = 2 + i;
        IsikoMaster& master = r.StonePowderMaster[i];
        IsikoValues& test = r.StonePowderTest[i].Value;
        master.Name.Set(g->Cells(0, row).trimmed());
        master.Origin.Set(g->Cells(1, row));
        master.Supplier.Set(g->Cells(2, row));
        for (int c = 0; c < 2; ++c)
            test.Property[c].Set(g->Cells(3 + c, row));
        for (int c = 0; c < 4; ++c)
            test.Sieve[kStonePowderSieves[c]].Set(g->Cells(5 + c, row));
    }
}

void TfrmEditSokatuhyo::ShowPigment()
{
    const GozaiRecord& r = Rec();
    TSheetGrid* g = Grid(5);
    const GanryoMaster& master = r.PigmentMaster;
    const GanryoValues& test = r.PigmentTest.Value;
    g->SetCells(0, 2, master.Name.Str());
    g->SetCells(1, 2, master.Origin.Str());
    g->SetCells(2, 2, master.Supplier.Str());
    for (int i = 0; i < 5; ++i) {
        g->SetCells(3 + i, 1, master.Standard.Property[i].Str());
        g->SetCells(3 + i, 2, test.Property[i].Str());
    }
    // The pigment's sieves: 300, 150 and 75 μm.
    for (int i = 0; i < 3; ++i) {
        g->SetCells(8 + i, 1, master.Standard.Sieve[15 + i].Str());
        g->SetCells(8 + i, 2, test.Sieve[15 + i].Str());
    }
}

void TfrmEditSokatuhyo::StorePigment()
{
    GozaiRecord& r = Rec();
    TSheetGrid* g = Grid(5);
    GanryoMaster& master = r.PigmentMaster;
    GanryoValues& test = r.PigmentTest.Value;
    master.Name.Set(g->Cells(0, 2).trimmed());
    master.Origin.Set(g->Cells(1, 2));
    master.Supplier.Set(g->Cells(2, 2));
    for (int i = 0; i < 5; ++i) {
        master.Standard.Property[i].Set(g->Cells(3 + i, 1));
        test.Property[i].Set(g->Cells(3 + i, 2));
    }
    for (int i = 0; i < 3; ++i) {
        master.Standard.Sieve[15 + i].Set(g->Cells(8 + i, 1));
        test.Sieve[15 + i].Set(g->Cells(8 + i, 2));
    }
}

void TfrmEditSokatuhyo::ShowAggregateRow(TSheetGrid* g, int row, const MaterialMaster<AggregateStandards>& master,
                                         const QStringList& values, const ShortString<8> (&passing)[kSieveCount])
{
    g->SetCells(0, row, master.Name.Str());
    g->SetCells(1, row, master.Origin.Str());
    g->SetCells(2, row, master.Supplier.Str());
    for (int i = 0; i < values.size(); ++i)
        g->SetCells(3 + i, row, values[i]);
    ShowSieveCells(g, row, passing);
}

void TfrmEditSokatuhyo::ShowNewAggregateRow(int slot)
{
    const GozaiRecord& r = Rec();
    QStringList values;
    for (int property : kNewAggregateColumns)
        values << r.NewAggregateTest[slot].Value.Property[property].Str();
    ShowAggregateRow(slot < 3 ? Grid(6) : Grid(7), slot < 3 ? slot + 2 : slot - 1, r.NewAggregateMaster[slot], values,
                     r.NewAggregateTest[slot].Value.Passing);
}

void TfrmEditSokatuhyo::ShowAggregates()
{
    for (int k = 0; k < 7; ++k)
        ShowNewAggregateRow(k);
}

void TfrmEditSokatuhyo::ShowRecycledRow(int slot)
{
    const GozaiRecord& r = Rec();
    QStringList values;
    for (const auto& property : r.RecycledTest[slot].Value.Property)
        values << property.Str();
    ShowAggregateRow(Grid(8), slot + 2, r.RecycledMaster[slot], values, r.RecycledTest[slot].Value.Passing);
}

void TfrmEditSokatuhyo::ShowRecycledAggregates()
{
    for (int k = 0; k < 2; ++k)
        ShowRecycledRow(k);
}

// The grids of the results page and the recycled-aggregate standard row as
// plain cells, and back.
SummaryGrids TfrmEditSokatuhyo::ReadSummaryGrids() const
{
    return {Grid(8)->Texts(),  Grid(9)->Texts(),  Grid(10)->Texts(), Grid(11)->Texts(),
            Grid(12)->Texts(), Grid(13)->Texts(), Grid(15)->Texts()};
}

void TfrmEditSokatuhyo::ShowSummaryTables()
{
    SummaryGrids g = ReadSummaryGrids();
    ::ShowSummaryTables(Rec(), g);
    Grid(8)->SetTexts(g.StringGrid8);
    Grid(9)->SetTexts(g.StringGrid9);
    Grid(10)->SetTexts(g.StringGrid10);
    Grid(11)->SetTexts(g.StringGrid11);
    Grid(12)->SetTexts(g.StringGrid12);
    Grid(13)->SetTexts(g.StringGrid13);
    Grid(15)->SetTexts(g.StringGrid15);
    FitOnPage(Grid(9));
    FitOnPage(Grid(13));
    FitSieveColumns();
    FitMarshallColumns();
    MarkStaleTables();
}

void TfrmEditSokatuhyo::StoreSummaryTables()
{
    ::StoreSummaryTables(Rec(), ReadSummaryGrids());
}

void TfrmEditSokatuhyo::BuildMixGridHeaders()
{
    TextGrid mix = Grid(9)->Texts();
    TextGrid site = Grid(13)->Texts();
    const bool siteRebuilt = ::BuildMixGridHeaders(Rec(), mix, site);
    Grid(9)->SetTexts(mix);
    FitOnPage(Grid(9));
    if (siteRebuilt) {
        Grid(13)->SetTexts(site);
        FitOnPage(Grid(13));
    }
}

void TfrmEditSokatuhyo::ResetMixGrids()
{
    for (auto [n, cols] : {std::pair{9, kMixGridCols}, std::pair{13, kSiteGridCols}}) {
        TSheetGrid* g = Grid(n);
        const bool resized = g->ColCount() != cols;
        g->SetColCount(cols);
        for (int c = 1; c < cols; ++c)
            g->SetCells(c, 0, QString());
        if (resized)
            FitOnPage(g);
    }  // The hot bins' names are headings of the last mixture's bins.
    TSheetGrid* bins = Grid(11);
    bins->SetRowCount(kHotBinGridRows);
    for (int r = 1; r < kHotBinGridRows; ++r)
        bins->SetCells(0, r, QString());
}

int TfrmEditSokatuhyo::CountSiteTableColumns() const
{
    return ::CountSiteTableColumns(Rec());
}

void TfrmEditSokatuhyo::PageControl1Change()
{
    BuildPages();
    BuildMixGridHeaders();
    // A material or the plant changed on another page may leave results on
    // this one made from what it was before.
    MarkStaleTables();
}

void TfrmEditSokatuhyo::FitOnPage(TSheetGrid* grid)
{
    // Fitted to its columns, each wide enough for its texts. A table too
    // wide for the page grows past its edge, where the window or the page's
    // scroll bar takes it: a scroll bar of its own would hide its last row.
    const int standard = grid->horizontalHeader()->defaultSectionSize();
    grid->FitColumnsToTexts(0, grid->ColCount() - 1, pageRight_ - grid->x() - 4, standard);
    grid->FitWidth();
    FollowGridWidths();
}

// ---------------------------------------------------------------------------
// Grid events, pop-up menus and the window's clipboard

void TfrmEditSokatuhyo::SetUpGridEvents()
{
    // The materials' standards and names are words, which the user may type
    // in Japanese; their values and the results are numbers.
    for (int n = 6; n <= 16; ++n)
        Grid(n)->SetTextCells([](int, int) { return false; });
    for (int n : {1, 2, 3})
        Grid(n)->SetTextCells([](int, int row) { return row == 1; });
    for (int n : {4, 5})
        Grid(n)->SetTextCells([](int col, int row) { return row == 1 ? col >= 3 : col <= 2; });
    QMenu* shared = nullptr;
    for (int n = 1; n <= 16; ++n) {
        TSheetGrid* g = Grid(n);
        // Numbers are typed in single-byte characters (words may switch the
        // input method on again).
        connect(g, &TStringGrid::entered, this, [this] { ImeOff(this); });
        AcceptEntries(g, [n](int col, int row) { return SheetCellForm(n, col, row); });
        g->SetShownOnlyCells([n](int col, int row) { return SheetCellShownOnly(n, col, row); });
        // Delete cuts as "切り取り(&T)" does, into the window's clipboard, so
        // "貼り付け(&V)" puts the block back.
        g->SetCutBlock([this, g] { GridCut(g); });
        QMenu* menu = (n == 16) ? shared : nullptr;
        if (!menu) {
            menu = new QMenu(this);
            menu->setObjectName(QString("PopupMenu%1").arg(n));
            menu->addAction(u"切り取り(&T)"_s, this, [this] { GridCut(popupGrid_); });
            menu->addAction(u"コピー(&C)"_s, this, [this] { GridCopy(popupGrid_); });
            menu->addAction(u"貼り付け(&V)"_s, this, [this] { GridPaste(popupGrid_); });
            if (n == 1)
                shared = menu;
        }
        gridMenus_.insert(g, menu);
        // The menu's commands act on the grid it was opened on.
        connect(g, &QWidget::customContextMenuRequested, this, [this, g, menu](const QPoint& pos) {
            popupGrid_ = g;
            menu->popup(g->viewport()->mapToGlobal(pos));
        });
    }
}

QMenu* TfrmEditSokatuhyo::GridMenu(TSheetGrid* grid) const
{
    return gridMenus_.value(grid);
}

void TfrmEditSokatuhyo::GridCopy(TSheetGrid* grid)
{
    if (!grid)
        return;
    const QRect b = grid->Selection();
    clipboard_ =
        BlockToText(b.left(), b.top(), b.width(), b.height(), [grid](int c, int r) { return grid->Cells(c, r); });
}

void TfrmEditSokatuhyo::GridCut(TSheetGrid* grid)
{
    if (!grid)
        return;
    GridCopy(grid);
    // A block dragged or stretched over the headings or the cells that are
    // only shown keeps them.
    const QRect b = grid->Selection();
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c)
            if (grid->IsEditableCell(c, r))
                grid->SetCells(c, r, QString());
}

void TfrmEditSokatuhyo::GridPaste(TSheetGrid* grid)
{
    if (!grid || clipboard_.isEmpty())
        return;
    // Cells beyond the grid's edge are dropped; the others take the block
    // as typing would enter it, or refuse it whole.
    QList<TStringGrid::PastedText> cells;
    PasteBlockText(clipboard_, grid->Col(), grid->Row(), [&cells](int c, int r, const QString& text) {
        cells.append({c, r, text});
    });
    grid->PasteTexts(cells, u"次の欄は、選んだ材料や規格を表示する欄です。"_s);
}

void TfrmEditSokatuhyo::SetUpMenus()
{
    // Each material item does exactly what its button does.
    const std::pair<QAction*, QPushButton*> items[] = {
        {ui->Asfalt1, ui->Button1}, {ui->Kaisitu1, ui->Button2}, {ui->Tenkazai1, ui->Button3},
        {ui->Isiko1, ui->Button4},  {ui->Ganryo1, ui->Button5},  {ui->Sinkotu1, ui->Button6},
        {ui->Sokotu1, ui->Button7}, {ui->Saikotu1, ui->Button8},
    };
    for (const auto& [action, button] : items)
        connect(action, &QAction::triggered, button, &QPushButton::click);
}

// ---------------------------------------------------------------------------
// Materials

namespace {
// The kinds in the order of the table below.
namespace kind {
enum : int {
    Asphalt,
    Modifier,
    RecyclingAdditive,
    StonePowder,
    Pigment,
    FineAggregate,
    CoarseAggregate,
    RecycledAggregate,
    AdditiveMaterial,
};
}  // namespace kind

// A working instance into a slot; without one the slot is zeroed.
template <class Kind, class Test, class Master>
void Place(const Kind* working, Test& test, Master& master)
{
    if (working) {
        PutInSlot(*working, test, master);
    } else {
        test = Test{};
        master = Master{};
    }
}

// The new-aggregate window offers the class of the slots it fills.
TMaterialForm* SinkotuWindow(int aggregateClass)
{
    if (FormSinkotu)
        FormSinkotu->InitialClass = aggregateClass;
    return FormSinkotu;
}
}  // namespace

void TfrmEditSokatuhyo::SetUpMaterialKinds()
{
    // One row of the table: a kind's buttons, its window, its working
    // instance (a global that its window owns) and its slot `s` of the record.
    auto row = [](QPushButton* button, QPushButton* clear, std::function<TMaterialForm*()> window, auto* const& working,
                  auto slotOf) {
        MaterialKindEntry e{button, clear, std::move(window), {}, {}};
        e.material = [&working]() -> TMaterial* { return working; };
        e.place = [&working, slotOf](GozaiRecord& r, int s, bool empty) {
            auto [test, master] = slotOf(r, s);
            Place(empty ? nullptr : working, test, master);
        };
        return e;
    };
    auto multi = [](MaterialKindEntry e, int grid, int rowToSlot, int firstRow, int lastRow) {
        e.grid = grid;
        e.rowToSlot = rowToSlot;
        e.firstRow = firstRow;
        e.lastRow = lastRow;
        return e;
    };
    kinds_ = {
        row(
            ui->Button1, ui->Button20, [] { return FormAsfalt.get(); }, Asfalt,
            [](GozaiRecord& r, int) { return std::tie(r.AsphaltTest, r.AsphaltMaster); }),
        row(
            ui->Button2, ui->Button15, [] { return FormKaisituzai.get(); }, Kaisituzai,
            [](GozaiRecord& r, int) { return std::tie(r.ModifierTest, r.ModifierMaster); }),
        row(
            ui->Button3, ui->Button18, [] { return FormTenkazai.get(); }, Tenkazai,
            [](GozaiRecord& r, int) { return std::tie(r.RecyclingAdditiveTest, r.RecyclingAdditiveMaster); }),
        // Both stone powders through one window: rows 2 and 3 of StringGrid4.
        multi(row(
                  ui->Button4, ui->Button16, [] { return FormIsiko.get(); }, Isiko,
                  [](GozaiRecord& r, int s) { return std::tie(r.StonePowderTest[s], r.StonePowderMaster[s]); }),
              4, -2, 2, 3),
        row(
            ui->Button5, ui->Button19, [] { return FormGanryo.get(); }, Ganryo,
            [](GozaiRecord& r, int) { return std::tie(r.PigmentTest, r.PigmentMaster); }),
        // Fine aggregates in slots 0 to 2 (rows 2 to 4 of StringGrid6), coarse
        // ones in slots 3 to 6 (rows 2 to 5 of StringGrid7).
        multi(row(
                  ui->Button6, ui->Button12, [] { return SinkotuWindow(kFineAggregate); }, Sinkotuzai,
                  [](GozaiRecord& r, int s) { return std::tie(r.NewAggregateTest[s], r.NewAggregateMaster[s]); }),
              6, -2, 2, 4),
        multi(row(
                  ui->Button7, ui->Button13, [] { return SinkotuWindow(kCoarseAggregate); }, Sinkotuzai,
                  [](GozaiRecord& r, int s) { return std::tie(r.NewAggregateTest[s], r.NewAggregateMaster[s]); }),
              7, 1, 2, 5),
        multi(row(
                  ui->Button8, ui->Button14, [] { return FormSaikotu.get(); }, SaiSeikotuzai,
                  [](GozaiRecord& r, int s) { return std::tie(r.RecycledTest[s], r.RecycledMaster[s]); }),
              8, -2, 2, 3),
        row(
            ui->Button11, ui->Button17, [] { return FormTenkaZairyo.get(); }, TenkaZairyo,
            [](GozaiRecord& r, int) { return std::tie(r.AdditiveMaterialTest, r.AdditiveMaterialMaster); }),
    };
    for (int i = 0; i < kinds_.size(); ++i) {
        const MaterialKindEntry& k = kinds_[i];
        if (i == kind::Asphalt)
            connect(k.button, &QPushButton::clicked, this, &TfrmEditSokatuhyo::Button1Click);
        else
            connect(k.button, &QPushButton::clicked, this, [this, i] { PickMaterial(i); });
        if (i == kind::RecycledAggregate)
            connect(k.clear, &QPushButton::clicked, this, &TfrmEditSokatuhyo::Button14Click);
        else
            connect(k.clear, &QPushButton::clicked, this, [this, i] { ClearMaterial(i); });
    }
    connect(ui->Button26, &QPushButton::clicked, this, &TfrmEditSokatuhyo::Button26Click);
    connect(ui->Edit16, &QLineEdit::textChanged, this, &TfrmEditSokatuhyo::Edit16Change);
    connect(ui->Button27, &QPushButton::clicked, this, &TfrmEditSokatuhyo::Button27Click);
}

void TfrmEditSokatuhyo::ShowKind(int k, int slot)
{
    switch (k) {
    case kind::Asphalt: ShowAsphalt(); break;
    case kind::Modifier: ShowModifier(); break;
    case kind::RecyclingAdditive: ShowRecyclingAdditive(); break;
    case kind::StonePowder: ShowStonePowders(); break;
    case kind::Pigment: ShowPigment(); break;
    case kind::FineAggregate:
    case kind::CoarseAggregate: ShowNewAggregateRow(slot); break;
    case kind::RecycledAggregate: ShowRecycledRow(slot); break;
    case kind::AdditiveMaterial: ShowAdditiveMaterial(); break;
    }
}

void TfrmEditSokatuhyo::PickMaterial(int index)
{
    const MaterialKindEntry& k = kinds_[index];
    TMaterialForm* window = k.window();
    TMaterial* material = k.material();
    if (!window || !material)
        return;
    TSheetGrid* grid = k.grid ? Grid(k.grid) : nullptr;
    int row = 0;
    if (grid)
        row = qBound(k.firstRow, grid->Row(), k.lastRow);
    const int answer = window->exec();
    if (grid)
        grid->SetRow(row);
    if (answer != QDialog::Accepted)
        return;
    bool loaded = false;
    ReportErrors([&] { loaded = material->Load(window->SavedName, window->SavedDate); });
    // A material that could not be loaded leaves the slot as it was.
    if (!loaded)
        return;
    const int slot = grid ? row + k.rowToSlot : 0;
    k.place(Rec(), slot, false);
    ShowKind(index, slot);
    if (index == kind::RecycledAggregate && slot == 0) {
        // The standards of the old material that the window last showed head
        // the recycled grid; they are not part of the slot.
        for (int i = 0; i < kSaiSeikotuzaiProperties; ++i)
            Grid(8)->SetCells(3 + i, 1, SaiSeikotuzai->PropertyStandard[i].Str());
    }
    FitMaterialColumns();
    // The results made from the material before, or made from this one
    // again, are told at once.
    MarkStaleTables();
}

void TfrmEditSokatuhyo::Button1Click()
{
    TFormAsfalt* window = FormAsfalt;
    if (!window || !Asfalt || window->exec() != QDialog::Accepted)
        return;
    // The binder of the window's name and date boxes, which may differ from
    // its last save.
    const QString name = window->ComboBox1->Text();
    const QString dateText = window->ComboBox2->Text();
    bool loaded = false;
    ReportErrors([&] { loaded = Asfalt->Load(name, dateText); });
    if (!loaded)
        return;

    // The slot starts empty (as its clear button leaves it); the window's
    // check boxes choose the columns taken.
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->Edit4->clear();
    Grid(1)->ClearDataCells();
    GozaiRecord& r = Rec();
    kinds_[kind::Asphalt].place(r, 0, false);
    TDateTime date = 0;
    if (!TryStrToDate(dateText, date))
        date = Asfalt->TestDate();
    AsfaltTestRecord test{};
    test.Date = date;
    if (window->CheckBox1->isChecked())
        std::memcpy(test.Value.NewAsphalt, Asfalt->Test.Value.NewAsphalt, sizeof test.Value.NewAsphalt);
    if (window->CheckBox2->isChecked())
        std::memcpy(test.Value.AfterMixing, Asfalt->Test.Value.AfterMixing, sizeof test.Value.AfterMixing);
    r.AsphaltTest = test;
    if (!window->CheckBox3->isChecked()) {
        for (auto& standard : r.AsphaltMaster.Standard.Value)
            standard.Clear();
    }
    ShowAsphalt();
    MarkStaleTables();
}

void TfrmEditSokatuhyo::ClearMaterial(int index)
{
    const MaterialKindEntry& k = kinds_[index];
    int slot = 0;
    if (k.grid) {
        // Only a material row is cleared.
        TSheetGrid* grid = Grid(k.grid);
        const int row = grid->Row();
        if (row < k.firstRow || row > k.lastRow)
            return;
        grid->ClearRow(row);
        slot = row + k.rowToSlot;
    } else if (index == kind::Pigment) {
        for (int r = 1; r <= 2; ++r)
            for (int c = 0; c < Grid(5)->ColCount(); ++c)
                Grid(5)->SetCells(c, r, QString());
        // The row's title is a heading, not a value.
        Grid(5)->SetCells(0, 1, u"規格値"_s);
    } else {
        const EditArea a = Area(index == kind::Asphalt             ? 0
                                : index == kind::Modifier          ? 1
                                : index == kind::RecyclingAdditive ? 2
                                                                   : 3);
        a.name->clear();
        a.origin->clear();
        a.supplier->clear();
        Grid(a.grid)->ClearDataCells();
    }
    if (TMaterial* material = k.material())
        material->Clear();
    k.place(Rec(), slot, false);
    if (index == kind::RecyclingAdditive) {
        Rec().SekkeiSinnyudo.Set("-");
        Rec().SaiyoTenkaRyo.Set("-");
        Rec().SinnyudoKikaku.Set("-");
    }
    MarkStaleTables();
}

void TfrmEditSokatuhyo::Button14Click()
{
    TSheetGrid* g = Grid(8);
    for (int c = 2; c < g->ColCount(); ++c)
        g->SetCells(c, 1, QString());
    for (int r = 2; r <= 3; ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetCells(c, r, QString());
    const MaterialKindEntry& k = kinds_[kind::RecycledAggregate];
    for (int slot = 0; slot < 2; ++slot)
        k.place(Rec(), slot, true);
    // The extraction results of the recycled aggregates go with them.
    GozaiRecord& r = Rec();
    r.SummaryExtractionAsphalt.Clear();
    const int n = CountUsedSieves(r);
    for (int i = 0; i < n; ++i)
        r.SummaryExtractionGrading[i].Clear();
    MarkStaleTables();
}

void TfrmEditSokatuhyo::Button26Click()
{
    TFormKaishitsuKonnyuSeijo* window = FormKaishitsuKonnyuSeijo;
    if (!window || window->exec() != QDialog::Accepted)
        return;
    SetModifiedPropertySet(window->ComboBox1->Text());
}

void TfrmEditSokatuhyo::SetModifiedPropertySet(const QString& name)
{
    // The set's file may have changed under the same name (edited through
    // the property-set window): show it again all the same.
    if (ui->Edit16->text() == name)
        Edit16Change();
    else
        ui->Edit16->setText(name);
}

void TfrmEditSokatuhyo::Edit16Change()
{
    // The grid shows the set as its file holds it now; only the name is kept
    // in the mixture. A name without a set, or one that cannot name a file
    // (no message at every key typed), shows empty values.
    TKaishitsuSeijo set;
    set.Clear();
    const QString name = ui->Edit16->text();
    if (FileLookup::IsPlainName(name))
        ReportErrors([&] { set.Load(name); });
    TSheetGrid* g = Grid(16);
    for (int c = 1; c <= kKaishitsuSeijoProperties; ++c) {
        g->SetCells(c, 1, set.Standard[c - 1].Str());
        g->SetCells(c, 2, set.Measured[c - 1].Str());
    }
    FitColumnsWithin(g, kKaishitsuSeijoProperties);
}

void TfrmEditSokatuhyo::Button27Click()
{
    // Emptying the name empties the grid's values as well.
    ui->Edit16->clear();
    Grid(16)->ClearDataCells();
}
