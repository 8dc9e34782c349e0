#include "data/gui/FormKaishitsuKonnyuSeijo.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>

#include "data/Asfalt.h"
#include "data/KaishitsuSeijo.h"
#include "foundation/Trim.h"
#include "foundation/gui/GridAccess.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "ui_FormKaishitsuKonnyuSeijo.h"

using namespace Qt::StringLiterals;

GlobalWindow<TFormKaishitsuKonnyuSeijo> FormKaishitsuKonnyuSeijo;

namespace {

// Columns of the grid: the measured values, the standard values.
constexpr int kMeasuredCol = 1, kStandardCol = 2;

}  // namespace

TFormKaishitsuKonnyuSeijo::TFormKaishitsuKonnyuSeijo(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::FormKaishitsuKonnyuSeijo>())
{
    // The system menu only: no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    ComboBox1 = ui->ComboBox1;
    // The mixture keeps the set's name in a field of its own.
    ComboBox1->SetMaxLength(TKaishitsuSeijo::kNameBytes);
    StringGrid1 = ui->StringGrid1;
    BitBtn1 = ui->BitBtn1;
    Button1 = ui->Button1;

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu* file = MainMenu1->addMenu(u"ファイル"_s);
    file->setObjectName("File1");
    auto addItem = [&](const char* name, const char* caption) {
        QAction* a = file->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        return a;
    };
    New1 = addItem("New1", "新規");
    N1 = addItem("N1", "削除");
    file->addSeparator();
    close1 = addItem("close1", "閉じる");
    layout()->setMenuBar(MainMenu1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui->ClientArea->setFixedSize(ui->ClientArea->size());

    StringGrid1->verticalHeader()->setFixedWidth(134);
    StringGrid1->setColumnWidth(kMeasuredCol - 1, 57);
    StringGrid1->setColumnWidth(kStandardCol - 1, 53);
    StringGrid1->verticalHeader()->setMinimumSectionSize(15);
    StringGrid1->verticalHeader()->setDefaultSectionSize(15);
    StringGrid1->horizontalHeader()->setFixedHeight(15);
    StringGrid1->SetCellBytes(kMeasuredCol, -1, kFieldBytes<decltype(TKaishitsuSeijo::Measured)>);
    StringGrid1->SetCellBytes(kStandardCol, -1, kFieldBytes<decltype(TKaishitsuSeijo::Standard)>);

    connect(ComboBox1, &TComboBox::DropDown, this, &TFormKaishitsuKonnyuSeijo::ComboBox1DropDown);
    connect(ComboBox1, &TComboBox::Click, this, &TFormKaishitsuKonnyuSeijo::ComboBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormKaishitsuKonnyuSeijo::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TFormKaishitsuKonnyuSeijo::Button1Click);
    // Numbers are typed in single-byte characters.
    connect(StringGrid1, &TvaSpread::Enter, this, [this] { ImeOff(this); });
    connect(New1, &QAction::triggered, this, &TFormKaishitsuKonnyuSeijo::New1Click);
    connect(N1, &QAction::triggered, this, &TFormKaishitsuKonnyuSeijo::N1Click);
    connect(close1, &QAction::triggered, this, &TFormKaishitsuKonnyuSeijo::close1Click);
    // Enter in the name box must not close the window through a default button.
    BitBtn1->setAutoDefault(false);
    Button1->setAutoDefault(false);
    WriteTitles();
}

TFormKaishitsuKonnyuSeijo::~TFormKaishitsuKonnyuSeijo() = default;

void TFormKaishitsuKonnyuSeijo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormKaishitsuKonnyuSeijo::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFormKaishitsuKonnyuSeijo::WriteTitles()
{
    StringGrid1->SetCellText(kMeasuredCol, 0, u"性状値"_s);
    StringGrid1->SetCellText(kStandardCol, 0, u"規格値"_s);
    // The titles of a plain binder: a modified binder is never of type H-F.
    for (int i = 0; i < kKaishitsuSeijoProperties; ++i)
        StringGrid1->SetCellText(0, i + 1, TAsfalt::PropertyTitle(i, false));
}

void TFormKaishitsuKonnyuSeijo::ClearValues()
{
    StringGrid1->ClearRange(kMeasuredCol, 1, kStandardCol, kKaishitsuSeijoProperties);
}

void TFormKaishitsuKonnyuSeijo::FormShow()
{
    New1Click();
}

void TFormKaishitsuKonnyuSeijo::FormActivate()
{
    WriteTitles();
}

void TFormKaishitsuKonnyuSeijo::ComboBox1DropDown()
{
    QStringList names;
    TKaishitsuSeijo::ListNames(names);
    ComboBox1->SetItems(names);
}

void TFormKaishitsuKonnyuSeijo::ComboBox1Click()
{
    ReportErrors([&] {
        TKaishitsuSeijo set;
        if (!set.Load(ComboBox1->Text()))
            return;
        for (int i = 0; i < kKaishitsuSeijoProperties; ++i) {
            StringGrid1->SetCellText(kMeasuredCol, i + 1, set.Measured[i].Str());
            StringGrid1->SetCellText(kStandardCol, i + 1, set.Standard[i].Str());
        }
    });
}

bool TFormKaishitsuKonnyuSeijo::SaveSet()
{
    bool written = false;
    ReportErrors([&] {
        TKaishitsuSeijo set;
        for (int i = 0; i < kKaishitsuSeijoProperties; ++i) {
            set.Measured[i].Set(TrimBlanks(StringGrid1->GetCellText(kMeasuredCol, i + 1)));
            set.Standard[i].Set(TrimBlanks(StringGrid1->GetCellText(kStandardCol, i + 1)));
        }
        written = set.Save(ComboBox1->Text());
    });
    return written;
}

void TFormKaishitsuKonnyuSeijo::BitBtn1Click()
{
    SaveSet();
}

void TFormKaishitsuKonnyuSeijo::Button1Click()
{
    // An empty name closes with OK (the mixture then has no property set);
    // a set that could not be saved keeps the window open, so the mixture
    // never names a set that is not on disk as shown.
    if (!ComboBox1->Text().isEmpty() && !SaveSet())
        return;
    accept();
}

void TFormKaishitsuKonnyuSeijo::New1Click()
{
    ComboBox1->SetText({});
    ClearValues();
    WriteTitles();
}

void TFormKaishitsuKonnyuSeijo::N1Click()
{
    // The values go from the grid only with the set they belong to.
    bool deleted = false;
    ReportErrors([&] { deleted = TKaishitsuSeijo::Delete(ComboBox1->Text()); });
    if (deleted)
        ClearValues();
}

void TFormKaishitsuKonnyuSeijo::close1Click()
{
    reject();
}
