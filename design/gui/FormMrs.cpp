#include "design/gui/FormMrs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "design/MarshallTest.h"
#include "design/gui/PrintLinks.h"
#include "design/gui/SimulationLinks.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/FitToScreen.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/VaSpread.h"
#include "ui_FormMrs.h"

using namespace Qt::StringLiterals;

TFormMrs* FormMrs = nullptr;

namespace {

constexpr int kCols = 16;
constexpr int kRows = 6 * (kMarshallShownGroups - 1) + 9;

// Grid columns of a specimen row; the average row uses 8 to 13, 15 and 16.
enum Col : int {
    LabelCol = 1,
    ContentCol = 2,
    ThicknessCol = 3,
    MassInAirCol = 4,
    MassInWaterCol = 5,
    SsdMassCol = 6,
    VolumeCol = 7,
    DensityCol = 8,
    MaxDensityCol = 9,
    AsphaltVolumeCol = 10,
    AirVoidsCol = 11,
    VmaCol = 12,
    SaturationCol = 13,
    GaugeCol = 14,
    StabilityCol = 15,
    FlowCol = 16,
};

const char* const kGroupLabels[kMarshallShownGroups] = {
    "１",
    "２",
    "３",
    "４",
    "５",
    "６",
    "７",
    "８",
    "９",
    "標準試験",
    "水浸試験",
    "プラント標準試験",
    "プラント水浸試験",
};

// The specimen fields by grid column.
struct SpecimenCell {
    int col;
    ShortString<8> MarshallSpecimen::*field;
    bool measured;
};
const SpecimenCell kSpecimenCells[] = {
    {ThicknessCol, &MarshallSpecimen::Thickness, true},
    {MassInAirCol, &MarshallSpecimen::MassInAir, true},
    {MassInWaterCol, &MarshallSpecimen::MassInWater, true},
    {SsdMassCol, &MarshallSpecimen::SsdMass, true},
    {VolumeCol, &MarshallSpecimen::Volume, false},
    {DensityCol, &MarshallSpecimen::Density, false},
    {GaugeCol, &MarshallSpecimen::GaugeReading, true},
    {StabilityCol, &MarshallSpecimen::Stability, false},
    {FlowCol, &MarshallSpecimen::Flow, true},
};

// The results shown in a group's average row.
struct ResultCell {
    int col;
    ShortString<8> MarshallGroup::*field;
};
const ResultCell kResultCells[] = {
    {DensityCol, &MarshallGroup::MeanDensity},
    {MaxDensityCol, &MarshallGroup::MaxDensity},
    {AsphaltVolumeCol, &MarshallGroup::AsphaltVolume},
    {AirVoidsCol, &MarshallGroup::AirVoids},
    {VmaCol, &MarshallGroup::Vma},
    {SaturationCol, &MarshallGroup::Saturation},
    {StabilityCol, &MarshallGroup::MeanStability},
    {FlowCol, &MarshallGroup::MeanFlow},
};

constexpr int kBottomBar = 52;

// Where typing starts in a step: the first value still to be measured among
// the step's own groups that have an asphalt content, specimen by specimen;
// the first specimen's thickness when all are there. The area of the
// caliper method is computed, not measured.
struct TypingStart {
    int group, col, row;
};
TypingStart FirstValueToType(TvaSpread* g, int first, int last, bool caliper)
{
    for (int i = first; i <= last; ++i) {
        if (g->GetCellText(ContentCol, TFormMrs::ContentRow(i)).trimmed().isEmpty())
            continue;
        for (int j = 0; j < kMarshallSpecimens; ++j)
            for (const SpecimenCell& cell : kSpecimenCells)
                if (cell.measured && !(caliper && cell.col == SsdMassCol) &&
                    g->GetCellText(cell.col, TFormMrs::SpecimenRow(i, j)).isEmpty())
                    return {i, cell.col, TFormMrs::SpecimenRow(i, j)};
    }
    return {first, ThicknessCol, TFormMrs::SpecimenRow(first, 0)};
}

}  // namespace

TFormMrs::TFormMrs(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormMrs>())
{
    ui->setupUi(this);
    vaSpread11 = ui->vaSpread11;
    vaSpread12 = ui->vaSpread12;
    Randomize();

    TvaSpread* h = vaSpread11;
    h->SetMaxCols(3);
    h->SetMaxRows(2);
    h->SetColumnWidth(0, 8);
    for (int c = 1; c <= 3; ++c)
        h->SetColumnWidth(c, 10);
    h->SetCellText(1, 0, u"粘度"_s);
    h->SetCellText(2, 0, u"混合物温度"_s);
    h->SetCellText(3, 0, u"設定温度"_s);
    h->SetCellText(0, 1, u"混合時"_s);
    h->SetCellText(0, 2, u"締固め時"_s);
    WatchDataGrid(h);
    AddBlockMenu(h)->setObjectName("PopupMenu1");

    TvaSpread* g = vaSpread12;
    g->SetMaxCols(kCols);
    g->SetMaxRows(kRows);
    g->SetDisplayRowHeaders(false);
    const double widths[kCols + 1] = {0, 7, 6.5, 7, 6.5, 6.5, 6.5, 6, 7.5, 7.5, 6.5, 9, 6.5, 6, 6, 6.5, 10.5};
    for (int c = 1; c <= kCols; ++c)
        g->SetColumnWidth(c, widths[c]);
    const char* numbers[15] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩", "⑪", "⑫", "⑬", "⑭", "⑮"};
    g->SetCellText(LabelCol, 0, QString());
    for (int c = 2; c <= kCols; ++c)
        g->SetCellText(c, 0, QString::fromUtf8(numbers[c - 2]));
    for (int row = 1; row <= 3; ++row) {
        g->SetCellType(-1, row, TvaSpread::CellTypeStaticText);
        for (int c = 1; c <= kCols; ++c) {
            g->SetCellAlignment(c, row, Qt::AlignCenter);
            g->SetCellWordWrap(c, row, true);
        }
    }
    g->SetRowHeight(1, 34);
    g->SetRowHeight(3, 40);
    // The names, units and formulas stay in view over whichever group the
    // grid is scrolled to.
    g->SetRowsFrozen(3);
    const char* names[kCols] = {"試験\r\n番号", "アスファルト量", "供試体平均厚", "空中\r\n重量",
                                "水中\r\n重量", "表乾\r\n重量",   "容積",         "実際\r\n密度",
                                "理論\r\n密度", "アス\r\n容積",   "空隙率\r\n",   "骨材\r\n間隙率",
                                "飽和度",       "力計\r\nの読み", "安定度",       "フロー値"};
    for (int c = 1; c <= kCols; ++c)
        g->SetCellText(c, 1, QString::fromUtf8(names[c - 1]));
    const char* units[kCols + 1] = {nullptr,  nullptr,  "（％）",    "（㎝）",    "（ｇ）",     "（ｇ）",
                                    "（ｇ）", "（㎝）", "（g/㎝3）", "（g/㎝3）", "（％）",     "（％）",
                                    "（％）", "（％）", nullptr,     "（kN）",    "（1/100㎝）"};
    for (int c = 2; c <= kCols; ++c)
        if (units[c])
            g->SetCellText(c, 2, QString::fromUtf8(units[c]));
    g->SetCellText(VolumeCol, 3, u"⑤－④"_s);
    g->SetCellText(DensityCol, 3, u"③／⑥"_s);
    g->SetCellText(AsphaltVolumeCol, 3, u"(①×⑦)\r\n／Ａ"_s);
    g->SetCellText(AirVoidsCol, 3, u"1-(⑦/⑧)×100"_s);
    g->SetCellText(VmaCol, 3, u"⑨＋⑩"_s);
    g->SetCellText(SaturationCol, 3, u"⑨/⑪\r\n×100"_s);
    g->SetCellText(StabilityCol, 3, u"Ｂ×⑬"_s);
    for (int i = 0; i < kMarshallShownGroups; ++i) {
        // The labels stay as they are, and so do the cells no value belongs
        // in: the content's column beside the other specimens, the group's
        // results beside each specimen, the measured columns of the average
        // row.
        for (int j = 0; j < kMarshallSpecimens; ++j) {
            const int row = SpecimenRow(i, j);
            g->SetCellType(LabelCol, row, TvaSpread::CellTypeStaticText);
            if (row != ContentRow(i))
                g->SetCellType(ContentCol, row, TvaSpread::CellTypeStaticText);
            for (int c = MaxDensityCol; c <= SaturationCol; ++c)
                g->SetCellType(c, row, TvaSpread::CellTypeStaticText);
        }
        for (int c :
             {LabelCol, ContentCol, ThicknessCol, MassInAirCol, MassInWaterCol, SsdMassCol, VolumeCol, GaugeCol})
            g->SetCellType(c, AverageRow(i), TvaSpread::CellTypeStaticText);
        // The group's name stands over its five specimen rows, wrapped.
        g->SetCellText(LabelCol, SpecimenRow(i, 0), QString::fromUtf8(kGroupLabels[i]));
        g->SetCellWordWrap(LabelCol, SpecimenRow(i, 0), true);
        g->SetCellAlignment(LabelCol, SpecimenRow(i, 0), Qt::AlignCenter);
        g->setSpan(SpecimenRow(i, 0) - 1, LabelCol - 1, kMarshallSpecimens, 1);
        g->SetCellText(LabelCol, AverageRow(i), u"平"_s);
        g->SetCellText(ThicknessCol, AverageRow(i), u"均"_s);
        for (int c = 1; c <= kCols; ++c)
            g->SetCellBackColor(c, AverageRow(i), QColor(0xF0, 0xF0, 0xE0));
    }
    for (int row = 4; row <= kRows; ++row)
        for (int c = ContentCol; c <= kCols; ++c)
            g->SetCellAlignment(c, row, Qt::AlignRight | Qt::AlignVCenter);
    // The volume, the density, the stability and the averages are computed
    // (with the caliper method the area too); Tab goes by them, and typing
    // there is told it takes nothing.
    g->SetComputedCells([this](int col, int row) {
        if (row >= AverageRow(0) && (row - AverageRow(0)) % (AverageRow(1) - AverageRow(0)) == 0)
            return true;
        return col == VolumeCol || col == DensityCol || col == StabilityCol ||
               (col == SsdMassCol && ui->CheckBox1->isChecked());
    });
    // A group's asphalt content sits beside its third specimen: Tab from the
    // second specimen's flow goes on to the third's thickness, so a steady
    // rhythm of typing never lands a thickness in the content.
    // A message names a cell as the grid shows it: the group, the specimen
    // or the average, then the column's number and name.
    g->SetCellNames([g](int col, int row) {
        if (row < SpecimenRow(0, 0) || row > AverageRow(kMarshallShownGroups - 1))
            return QString();
        const int group = (row - SpecimenRow(0, 0)) / (AverageRow(1) - AverageRow(0));
        const int specimen = row - SpecimenRow(group, 0);
        const QString label = QString::fromUtf8(kGroupLabels[group]);
        QString column = g->GetCellText(col, 0) + g->GetCellText(col, 1);
        column.remove(u'\r').remove(u'\n');
        return u"%1の%2%3"_s.arg(group < kMarshallTestedGroups ? u"試験番号"_s + label : label,
                                 row == AverageRow(group) ? u"平均の"_s : u"供試体 %1 の"_s.arg(specimen + 1), column);
    });
    g->SetTabPassedCells([](int col, int row) {
        return col == ContentCol && row >= ContentRow(0) &&
               (row - ContentRow(0)) % (ContentRow(1) - ContentRow(0)) == 0;
    });
    WatchDataGrid(g);
    AddBlockMenu(g)->setObjectName("PopupMenu2");
    // Measured values are numbers; the asphalt content is also read by the
    // strict conversion of the charts, so it takes no commas.
    AcceptEntries(g, [](int col, int) {
        return col == ContentCol ? EntryForm::PlainNumber : col > ContentCol ? EntryForm::Number : EntryForm::Text;
    });
    AcceptEntries(ui->Edit1, EntryForm::PlainNumber);
    AcceptEntries(ui->Edit2, EntryForm::PlainNumber);
    // What is typed is kept whole in the record's fields.
    using M = MarshallRecord;
    h->SetCellBytes(1, -1, kFieldBytes<decltype(M::Viscosity)>);
    h->SetCellBytes(2, -1, kFieldBytes<decltype(M::MixTemperature)>);
    h->SetCellBytes(3, -1, kFieldBytes<decltype(M::SetTemperature)>);
    // The content, the specimens' values and the results are of one size.
    static_assert(kFieldBytes<decltype(MarshallGroup::AsphaltContent)> ==
                  kFieldBytes<decltype(MarshallSpecimen::Thickness)>);
    g->SetCellBytes(-1, -1, kFieldBytes<decltype(MarshallGroup::AsphaltContent)>);
    LimitBytes(ui->Edit1, kFieldBytes<decltype(M::AsphaltDensity)>);
    LimitBytes(ui->Edit2, kFieldBytes<decltype(M::GaugeCoefficient)>);
    LimitBytes(ui->Edit3, kFieldBytes<decltype(M::CompactionCount)>);
    LimitBytes(ui->Edit4, kFieldBytes<decltype(M::TestTemperature)>);

    ui->BitBtn5->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));

    connect(g, &TvaSpread::Change, this, [this](int col, int row) {
        for (int i = 0; i < kMarshallTestedGroups; ++i)
            if (col == ContentCol && row == ContentRow(i) && !changedContents_.contains(i))
                changedContents_ << i;
    });
    connect(g, &TvaSpread::KeyUp, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Entered();
    });
    connect(g, &TvaSpread::BlockChanged, this, [this] { Entered(); });
    connect(g, &TvaSpread::EnteredWithoutEnter, this, [this] { Entered(); });
    connect(ui->Button1, &QPushButton::clicked, this, [this] { PrintMarshallList(); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { Recalculate(false); });
    connect(ui->Button3, &QPushButton::clicked, this, &TFormMrs::OpenSimulation);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormMrs::OpenChartSimulation);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormMrs::StretchToScreen);
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TFormMrs::CaliperClicked);
    connect(ui->CheckBox3, &QCheckBox::clicked, this, [this] { ui->Panel2->setVisible(!ui->CheckBox3->isChecked()); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
    // Under the grid, while a mean leaves out a specimen not read.
    LabelUnread = new QLabel(this);
    LabelUnread->setObjectName(u"LabelUnread"_s);
    LabelUnread->setStyleSheet(u"color: red;"_s);
    LabelUnread->hide();
    LayOutGrid();
}

TFormMrs::~TFormMrs()
{
    if (FormMrs == this)
        FormMrs = nullptr;
}

void TFormMrs::SetMode(int mode, int height)
{
    mode_ = mode;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width(), height);
}

void TFormMrs::StretchToScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // The whole frame, title bar too, takes the free height of the screen,
    // so the buttons at the bottom stay in view. On a screen narrower than
    // the window it still scrolls sideways, its grid as high as that leaves.
    UnfitFromScreen(this);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(width(), ScreenHeightFor(this));
    FitToScreen(this, StepButtons(), LeastSize());
    MoveOnScreen(this, QPoint(x(), screen->availableGeometry().top()));
}

QSize TFormMrs::LeastSize() const
{
    // The grid scrolls through the groups; on a small screen it shows its
    // headings and a group whole at least.
    int rows = 2 * vaSpread12->frameWidth() + vaSpread12->horizontalScrollBar()->sizeHint().height();
    for (int r = 0; r <= AverageRow(0); ++r)
        rows += vaSpread12->RowHeight(r);
    return {width(), vaSpread12->y() + rows + 4 + kBottomBar};
}

void TFormMrs::resizeEvent(QResizeEvent* event)
{
    StepWindow::resizeEvent(event);
    LayOutGrid();
}

void TFormMrs::LayOutGrid()
{
    // The grid takes the height between the header and the bottom bar, less
    // a line for the specimens its means leave out when there are any.
    // Fitted to a narrow screen, the controls below it scroll where they
    // stand, and the grid keeps its bottom above them.
    const bool scrolled = ScreenScrollArea(this) != nullptr;
    const int bottom = scrolled ? ui->Panel2->y() - 4 : height() - kBottomBar;
    const int note = !LabelUnread || LabelUnread->isHidden() ? 0 : LabelUnread->sizeHint().height() + 2;
    vaSpread12->setGeometry(vaSpread12->x(), vaSpread12->y(), vaSpread12->width(), bottom - vaSpread12->y() - 4 - note);
    if (note > 0)
        LabelUnread->setGeometry(vaSpread12->x(), bottom - 2 - note, vaSpread12->width(), note);
    if (scrolled)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Panel2, ui->CheckBox3, ui->BitBtn5, ui->Button1, ui->Button2,
                                                      ui->BitBtn1, ui->BitBtn3, ui->BitBtn4}) {
        const int offset = w == ui->Panel2 ? 4 : w == ui->CheckBox3 ? 10 : 6;
        w->move(w->x(), bottom + offset);
    }
}

void TFormMrs::ClearScreen()
{
    vaSpread11->ClearRange(1, 1, 3, 2);
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5})
        e->clear();
    ui->CheckBox1->setChecked(false);
    ui->CheckBox3->setChecked(false);
}

void TFormMrs::ShowTitles(bool caliper)
{
    TvaSpread* g = vaSpread12;
    if (caliper) {
        g->SetCellText(MassInWaterCol, 1, u"供試体直径"_s);
        g->SetCellText(SsdMassCol, 1, u"供試体断面積"_s);
        g->SetCellText(VolumeCol, 3, u"②×面積"_s);
    } else {
        g->SetCellText(MassInWaterCol, 1, u"水中\n質量"_s);
        g->SetCellText(SsdMassCol, 1, u"表乾\n質量"_s);
        g->SetCellText(VolumeCol, 3, u"⑤－④"_s);
    }
}

void TFormMrs::ShowGroup(int i, bool results, bool specimens, bool measuredOnly)
{
    const MarshallRecord& m = Gozai->Data.Marshall;
    const MarshallGroup& group = m.Groups[i];
    const bool caliper = m.CaliperMethod != 0;
    TvaSpread* g = vaSpread12;
    g->SetCellText(ContentCol, ContentRow(i), group.AsphaltContent.Str());
    if (results)
        for (const ResultCell& cell : kResultCells)
            g->SetCellText(cell.col, AverageRow(i), (group.*cell.field).Str());
    if (specimens)
        for (int j = 0; j < kMarshallSpecimens; ++j)
            for (const SpecimenCell& cell : kSpecimenCells) {
                const bool shown = !measuredOnly || cell.measured || (cell.col == DensityCol && !caliper);
                if (shown)
                    g->SetCellText(cell.col, SpecimenRow(i, j), (group.Specimens[j].*cell.field).Str());
            }
}

void TFormMrs::ShowData()
{
    const GozaiRecord& r = Gozai->Data;
    const MarshallRecord& m = r.Marshall;
    for (int row = 0; row < 2; ++row) {
        vaSpread11->SetCellText(1, row + 1, m.Viscosity[row].Str());
        vaSpread11->SetCellText(2, row + 1, m.MixTemperature[row].Str());
        vaSpread11->SetCellText(3, row + 1, m.SetTemperature[row].Str());
    }
    ui->Edit1->setText(m.AsphaltDensity.Str());
    ui->Edit2->setText(m.GaugeCoefficient.IsEmpty() ? PlantGaugeCoefficient(r) : m.GaugeCoefficient.Str());
    ui->Edit3->setText(m.CompactionCount.Str());
    ui->Edit4->setText(m.TestTemperature.Str());
    ui->CheckBox1->setChecked(m.CaliperMethod != 0);
    ui->CheckBox3->setChecked(r.HideRetainedStability != 0);
    ShowTitles(m.CaliperMethod != 0);
    ui->CheckBox3->setVisible(mode_ != 0);
    ui->Panel2->setVisible(mode_ != 0 && !ui->CheckBox3->isChecked());
    for (int i = 0; i < kMarshallShownGroups; ++i) {
        // A blank content is none, as the chain of steps reads it.
        if (!TrimBlanks(m.Groups[i].AsphaltContent.Str()).isEmpty()) {
            ShowGroup(i, true, true, false);
            continue;
        }
        // A group without an asphalt content is shown empty.
        vaSpread12->SetCellText(ContentCol, ContentRow(i), QString());
        for (const ResultCell& cell : kResultCells)
            vaSpread12->SetCellText(cell.col, AverageRow(i), QString());
        for (int j = 0; j < kMarshallSpecimens; ++j)
            for (const SpecimenCell& cell : kSpecimenCells)
                vaSpread12->SetCellText(cell.col, SpecimenRow(i, j), QString());
    }
}

void TFormMrs::ShowSpecimens()
{
    for (int i = 0; i < kMarshallShownGroups; ++i)
        ShowGroup(i, false, true, true);
}

void TFormMrs::ShowResults()
{
    for (int i = 0; i < kMarshallShownGroups; ++i)
        ShowGroup(i, true, true, false);
}

void TFormMrs::ReadGroup(int i, MarshallGroup& group, bool results)
{
    TvaSpread* g = vaSpread12;
    group.AsphaltContent.Set(g->GetCellText(ContentCol, ContentRow(i)));
    for (int j = 0; j < kMarshallSpecimens; ++j)
        for (const SpecimenCell& cell : kSpecimenCells)
            (group.Specimens[j].*cell.field).Set(g->GetCellText(cell.col, SpecimenRow(i, j)));
    if (results)
        for (const ResultCell& cell : kResultCells)
            (group.*cell.field).Set(g->GetCellText(cell.col, AverageRow(i)));
}

void TFormMrs::StoreData()
{
    GozaiRecord& r = Gozai->Data;
    MarshallRecord& m = r.Marshall;
    for (int row = 0; row < 2; ++row) {
        m.Viscosity[row].Set(vaSpread11->GetCellText(1, row + 1));
        m.MixTemperature[row].Set(vaSpread11->GetCellText(2, row + 1));
        m.SetTemperature[row].Set(vaSpread11->GetCellText(3, row + 1));
    }
    m.AsphaltDensity.Set(ui->Edit1->text());
    m.GaugeCoefficient.Set(ui->Edit2->text());
    m.CompactionCount.Set(ui->Edit3->text());
    m.TestTemperature.Set(ui->Edit4->text());
    m.CaliperMethod = ui->CheckBox1->isChecked() ? 1 : 0;
    r.HideRetainedStability = ui->CheckBox3->isChecked() ? 1 : 0;
    for (int i = 0; i < kMarshallShownGroups; ++i)
        ReadGroup(i, m.Groups[i], true);
    if (m.GaugeCoefficient.IsEmpty())
        m.GaugeCoefficient.Set(PlantGaugeCoefficient(r));
    if (m.AsphaltDensity.IsEmpty())
        m.AsphaltDensity.Set(DefaultAsphaltDensity(r));
    ComputeStabilityFlowRatios(r);
}

void TFormMrs::CalculateMarshallTest()
{
    GozaiRecord& r = Gozai->Data;
    MarshallRecord& m = r.Marshall;
    for (int row = 0; row < 2; ++row) {
        m.MixTemperature[row].Set(vaSpread11->GetCellText(2, row + 1));
        m.SetTemperature[row].Set(vaSpread11->GetCellText(3, row + 1));
    }
    ReadHeaderNumbers();
    m.AsphaltDensity.Set(ui->Edit1->text());
    m.GaugeCoefficient.Set(ui->Edit2->text());
    m.CompactionCount.Set(ui->Edit3->text());
    m.TestTemperature.Set(ui->Edit4->text());
    m.CaliperMethod = ui->CheckBox1->isChecked() ? 1 : 0;
    for (int i = 0; i < kMarshallShownGroups; ++i)
        ReadGroup(i, m.Groups[i], false);
    // Before the groups' failure can end the computation: what the means
    // leave out follows the readings as they are typed.
    ShowUnread();
    CalculateMarshallGroups(r, A, B);
    if (mode_ == 1)
        ui->Edit5->setText(m.LabRetainedStability.Str());
    else if (mode_ == 2)
        ui->Edit5->setText(m.PlantRetainedStability.Str());
}

void TFormMrs::ShowUnread()
{
    const MarshallRecord& m = Gozai->Data.Marshall;
    const int first = mode_ == 1 ? kMarshallStandardGroup : mode_ == 2 ? kMarshallPlantStandardGroup : 0;
    const int last = mode_ == 0 ? kMarshallTestedGroups - 1 : first + 1;
    QStringList parts;
    for (int i = first; i <= last; ++i) {
        const QStringList unread = UnreadSpecimens(m.Groups[i], m.CaliperMethod != 0);
        if (!unread.isEmpty())
            parts << u"試験番号%1の%2"_s.arg(QString::fromUtf8(kGroupLabels[i]), unread.join(u"、"_s));
    }
    const QString text = parts.isEmpty() ? QString() : u"平均に含めていない値："_s + parts.join(u"　"_s);
    LabelUnread->setToolTip(text);
    LabelUnread->setText(text);
    const bool shown = !text.isEmpty();
    if (shown == LabelUnread->isHidden()) {
        LabelUnread->setVisible(shown);
        LayOutGrid();
    }
}

bool TFormMrs::GaugeCoefficientGiven()
{
    if (!ui->Edit2->text().isEmpty())
        return true;
    MessageDlg(u"力計の係数が入力されていません"_s, MsgType::Warning, mbOK, u"データ未入力"_s);
    return false;
}

void TFormMrs::Recalculate(bool resultsOnly)
{
    if (!GaugeCoefficientGiven())
        return;
    Compute([&] {
        CalculateMarshallTest();
        if (resultsOnly)
            ShowResults();
        else
            ShowData();
    });
}

void TFormMrs::Entered()
{
    Recalculate(true);
    TellContentsOffTheSteps();
}

void TFormMrs::TellContentsOffTheSteps()
{
    const QList<int> changed = changedContents_;
    changedContents_.clear();
    const GozaiRecord& r = Gozai->Data;
    QStringList set;
    for (const auto& content : r.AsRyo)
        if (!content.Str().trimmed().isEmpty())
            set << content.Str().trimmed();
    QStringList lines;
    for (int i : changed) {
        const QString content = vaSpread12->GetCellText(ContentCol, ContentRow(i)).trimmed();
        // A content cleared takes the group out of the charts, which the
        // empty group shows; one of the set contents is no surprise.
        if (content.isEmpty() || std::any_of(set.begin(), set.end(), [&](const QString& s) {
                return StrToFloatSafe(s) == StrToFloatSafe(content);
            }))
            continue;
        const QString own = r.AsRyo[i].Str().trimmed();
        lines << u"試験番号%1のアスファルト量を %2％ にしました。\r"_s.arg(QString::fromUtf8(kGroupLabels[i]),
                                                                           content) +
                     (set.isEmpty() ? u"「新アス量の計算」ではアスファルト量が設定されていません。\r"_s
                                    : u"「新アス量の計算」で設定したアスファルト量（%1％）のどれとも違います。\r"_s.arg(
                                          set.join(u"・"_s))) +
                     (own.isEmpty() ? u"この画面を次に開くと、空欄に戻ります。"_s
                                    : u"この画面を次に開くと、設定した %1％ に戻ります。"_s.arg(own));
    }
    if (!lines.isEmpty())
        ShowWarning(lines.join(u"\r\r"_s));
}

void TFormMrs::CaliperClicked()
{
    if (!GaugeCoefficientGiven()) {
        // Nothing is computed without the coefficient: the method stays as
        // the cells show it, so the area's column, computed by the caliper
        // method, never holds the masses of the other one.
        ui->CheckBox1->setChecked(!ui->CheckBox1->isChecked());
        return;
    }
    // The masses of the other method mean nothing to this one.
    for (int i = 0; i < kMarshallShownGroups; ++i)
        for (int j = 0; j < kMarshallSpecimens; ++j) {
            const int row = SpecimenRow(i, j);
            if (vaSpread12->GetCellText(ThicknessCol, row).isEmpty())
                continue;
            vaSpread12->SetCellText(MassInWaterCol, row, QString());
            vaSpread12->SetCellText(SsdMassCol, row, QString());
        }
    Compute([&] {
        CalculateMarshallTest();
        ShowData();
    });
}

void TFormMrs::RecalculateFromRecord()
{
    // Shown from the record first, so a window that was not shown in this
    // run cannot store its empty grid over the groups. A value out of range
    // has emptied what depends on it, and is told when the step opens.
    ShowData();
    try {
        CalculateMarshallTest();
    } catch (const AppError&) {
    }
    ShowData();
    StoreData();
}

void TFormMrs::ReadHeaderNumbers()
{
    A = StrToFloatSafe(ui->Edit1->text());
    B = StrToFloatSafe(ui->Edit2->text());
}

void TFormMrs::OpenSimulation()
{
    if (!SimulationEnabled() || !GaugeCoefficientGiven())
        return;
    if (const SimulationLinks& links = StepSimulationLinks(); links.openMarshallSimulation)
        links.openMarshallSimulation(*this);
}

void TFormMrs::OpenChartSimulation()
{
    if (!SimulationEnabled())
        return;
    if (const SimulationLinks& links = StepSimulationLinks(); links.openChartSimulation)
        links.openChartSimulation(*this);
}

void TFormMrs::hideEvent(QHideEvent* event)
{
    if (const SimulationLinks& links = StepSimulationLinks(); links.hideMarshallSimulations)
        links.hideMarshallSimulations();
    StepWindow::hideEvent(event);
}

void TFormMrs::PrintMarshallList()
{
    // Without the coefficient the list would print stabilities of readings
    // since changed, or none.
    if (!GaugeCoefficientGiven())
        return;
    if (const PrintLinks& links = StepPrintLinks(); links.printMarshallList)
        links.printMarshallList(this, mode_, [this] { StoreData(); });
}

void TFormMrs::FormShow()
{
    GozaiRecord& r = Gozai->Data;
    setWindowTitle(StepCaption(u"マーシャル安定度試験："_s, u".G10"_s));
    ClearScreen();
    ui->Button3->setVisible(SimulationEnabled());
    ui->BitBtn2->setVisible(SimulationEnabled());
    AskAboutMix();
    AskAboutTestedContents();
    PrepareMarshallHeader(r);
    for (int i = 0; i < kMarshallTestedGroups; ++i)
        MrsSimSettei.RangeTables[0][i].Set(r.AsRyo[i].Str());
    TakeModeContent();
    ShowData();
    // What could be computed is shown even when a value was out of range.
    Compute([this] { CalculateMarshallTest(); });
    ShowData();
    // The titles, units and formulas show whole in the font of the desktop.
    vaSpread11->FitCellsToTexts();
    vaSpread12->FitCellsToTexts();
    // Each step opens on its own tests right under the column titles: the
    // tested contents at the top, the standard or the plant tests further
    // down. What is typed goes into the first value still to be measured,
    // not into the header grid before it.
    const int first = mode_ == 1 ? kMarshallStandardGroup : mode_ == 2 ? kMarshallPlantStandardGroup : 0;
    const int last = mode_ == 0 ? kMarshallTestedGroups - 1 : first + 1;
    const TypingStart start = FirstValueToType(vaSpread12, first, last, ui->CheckBox1->isChecked());
    vaSpread12->SetActiveCell(start.col, start.row);
    vaSpread12->SetTopRow(SpecimenRow(start.group, 0));
    vaSpread12->SetLeftCol(1);
    vaSpread12->setFocus();
}

void TFormMrs::AskAboutTestedContents()
{
    if (mode_ != 0)
        return;
    GozaiRecord& r = Gozai->Data;
    QList<int> made;
    for (int i = 0; i < kMarshallTestedGroups; ++i)
        if (MadeAtOtherContent(r.Marshall.Groups[i], r.AsRyo[i].Str()))
            made << i;
    if (made.isEmpty())
        return;
    // Each group takes the content the new asphalt amounts give it at every
    // opening; specimens made at another are results at that one, so the
    // user says whether they are made again or taken as they are.
    QStringList lines;
    bool dropped = false;
    for (int i : made) {
        const QString now = r.AsRyo[i].Str().trimmed();
        dropped = dropped || now.isEmpty();
        lines << u"試験番号%1：%2％ で作成（今は %3）"_s.arg(QString::fromUtf8(kGroupLabels[i]),
                                                             r.Marshall.Groups[i].AsphaltContent.Str().trimmed(),
                                                             now.isEmpty() ? u"空欄"_s : now + u"％"_s);
    }
    const QString text = u"次の供試体は「新アス量の計算」のアスファルト量と違うアスファルト量で作られています\r\n"_s +
                         lines.join(u"\r\n"_s) + u"\r\n\r\n供試体を消去して作り直しますか\r\n"_s +
                         u"（いいえ：供試体を残し、アスファルト量を「新アス量の計算」のものにします"_s +
                         (dropped ? u"。空欄の試験番号の供試体は残りません）"_s : u"）"_s);
    if (AskBeforeErasing(text))
        for (int i : made)
            ClearSpecimens(r.Marshall.Groups[i], r.AsRyo[i].Str());
}

int TFormMrs::ModeStep() const
{
    return mode_ == 1 ? 11 : mode_ == 2 ? 15 : 8;
}

QString TFormMrs::ModeContent(int group) const
{
    const GozaiRecord& r = Gozai->Data;
    if (mode_ == 0)
        return r.AsRyo[group].Str();
    return mode_ == 1 ? r.LabMix.SetAsphaltContent.Str() : GenbaHaigoHyo::PlantAsphaltContent(r);
}

void TFormMrs::AskAboutMix()
{
    GozaiRecord& r = Gozai->Data;
    madeFrom_ = StepMadeFromState(ModeStep());
    madeFrom_.Open(r, Gozai->MadeFrom);
    // The set content is asked about with the content the specimens were
    // made at (TakeModeContent).
    const QStringList changes = BasisChanges(r, &Gozai->MadeFrom, ModeStep(), {kContentLabel});
    if (changes.isEmpty())
        return;
    const QString subject = mode_ == 2 ? u"試験練りの供試体は今と違う配合で作られています"_s
                                       : u"この試験の供試体は今と違う配合で作られています"_s;
    const QString text = MadeFromQuestion(subject, changes, u"供試体を消去して今の配合で作り直しますか"_s,
                                          u"供試体を作られた配合のまま残します"_s);
    if (!AskBeforeErasing(text)) {
        madeFrom_.Kept();
        return;
    }
    const int first = mode_ == 1 ? kMarshallStandardGroup : mode_ == 2 ? kMarshallPlantStandardGroup : 0;
    const int last = mode_ == 0 ? kMarshallTestedGroups - 1 : first + 1;
    for (int i = first; i <= last; ++i)
        if (HoldsSpecimens(r.Marshall.Groups[i]))
            ClearSpecimens(r.Marshall.Groups[i], ModeContent(i));
    madeFrom_.Remade();
}

void TFormMrs::TakeModeContent()
{
    if (mode_ == 0)
        return;
    GozaiRecord& r = Gozai->Data;
    const QString content = mode_ == 1 ? r.LabMix.SetAsphaltContent.Str() : GenbaHaigoHyo::PlantAsphaltContent(r);
    if (content.trimmed().isEmpty())
        return;
    const int first = mode_ == 1 ? kMarshallStandardGroup : kMarshallPlantStandardGroup;
    QList<int> made;
    for (int i = first; i <= first + 1; ++i) {
        MarshallGroup& g = r.Marshall.Groups[i];
        if (MadeAtOtherContent(g, content))
            made << i;
        else
            g.AsphaltContent.Set(content);
    }
    if (made.isEmpty())
        return;
    // Kept at their content against this content before: the user has
    // answered.
    if (madeFrom_.KeptAgainst(kContentLabel, content))
        return;
    // Specimens made at another content are results at that content: the
    // user keeps them so or clears them to make them again, nothing is
    // relabelled.
    auto own = [&](int i) { return r.Marshall.Groups[i].AsphaltContent.Str(); };
    QString tests = QString::fromUtf8(kGroupLabels[made[0]]), madeAt = own(made[0]) + u"％"_s;
    if (made.size() == 2) {
        tests += u"・"_s + QString::fromUtf8(kGroupLabels[made[1]]);
        if (StrToFloatDef0(own(made[1])) != StrToFloatDef0(own(made[0])))
            madeAt += u"・"_s + own(made[1]) + u"％"_s;
    }
    const QString now = mode_ == 1 ? u"室内配合の設定アスファルト量は "_s : u"試験練りのアスファルト量は "_s;
    const QString text = tests + u"の供試体は\r\nアスファルト量 "_s + madeAt + u" で作られています\r\n"_s + now +
                         content + u"％ です\r\n\r\n供試体を消去して "_s + content +
                         u"％ で作り直しますか\r\n（いいえ：作られたアスファルト量のまま残します）"_s;
    if (!AskBeforeErasing(text)) {
        // Kept: recorded with "次へ＞", so later runs do not ask again while
        // the content stays the one they were kept against.
        madeFrom_.Kept();
        return;
    }
    for (int i : made)
        ClearSpecimens(r.Marshall.Groups[i], content);
    madeFrom_.Remade();
}

void TFormMrs::StoreStep()
{
    // What is stored follows the measured values as they stand, also where
    // they were entered while nothing could be computed for want of the
    // load-gauge coefficient: computed with the coefficient that is stored,
    // the plant's when none is typed, and without one no stability at all.
    if (ui->Edit2->text().isEmpty())
        ui->Edit2->setText(PlantGaugeCoefficient(Gozai->Data));
    const MarshallRecord before = Gozai->Data.Marshall;
    try {
        CalculateMarshallTest();
    } catch (const AppError&) {
        Gozai->Data.Marshall = before;
        throw;
    }
    ShowResults();
    StoreData();
    madeFrom_.Record(Gozai->Data, Gozai->MadeFrom);
}
