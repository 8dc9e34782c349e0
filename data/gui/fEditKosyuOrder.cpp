/*
 * Order editor for the work-type names. Each programmatic show makes sure the table exists and
 * refills the list from the stored order. The arrow buttons reorder the rows in place, 削除 removes
 * a name from the store and refills the list, and OK writes the list's current order back and
 * closes.
 */
#include "data/gui/fEditKosyuOrder.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include "data/Kosyumei.h"
#include "data/gui/RegistryLists.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/ReportErrors.h"
#include "ui_fEditKosyuOrder.h"

GlobalWindow<TfEditKosyuOrder> fEditKosyuOrder;

TfEditKosyuOrder::TfEditKosyuOrder(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfEditKosyuOrder>())
{
    ui->setupUi(this);
    // The size from the .ui is fixed before centring, so the centring works with the final size.
    setFixedSize(size());
    CentreOnScreen(this);
    // Delete1 is added to the list's own actions rather than to a menu.
    ui->ListBox1->addAction(ui->Delete1);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { MoveSelectedItem(ui->ListBox1, -1); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { MoveSelectedItem(ui->ListBox1, +1); });
    connect(ui->Button1, &QPushButton::clicked, this, &TfEditKosyuOrder::Button1Click);
    connect(ui->Delete1, &QAction::triggered, this, &TfEditKosyuOrder::Delete1Click);
}

TfEditKosyuOrder::~TfEditKosyuOrder()
{
    // The global is cleared only while it still points at this window, so another window held
    // there is kept.
    if (fEditKosyuOrder == this)
        fEditKosyuOrder = nullptr;
}

void TfEditKosyuOrder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only
    // show() or exec() reload the list.
    if (!event->spontaneous())
        FormShow();
}

void TfEditKosyuOrder::FormShow()
{
    ReportErrors([] { Kosyumei::CreateKosyumeiTable(); });
    FillList();
}

void TfEditKosyuOrder::FillList()
{
    QStringList names;
    // On a read error `names` stays empty, so the list is shown empty.
    ReportErrors([&] { names = Kosyumei::OrderedNames(); });
    ui->ListBox1->clear();
    ui->ListBox1->addItems(names);
}

void TfEditKosyuOrder::Button1Click()
{
    QStringList names;
    for (int i = 0; i < ui->ListBox1->count(); ++i)
        names << ui->ListBox1->item(i)->text();
    // A failed store keeps the window open with the order as edited.
    if (ReportErrors([&] { Kosyumei::SaveOrder(names); }))
        accept();
}

void TfEditKosyuOrder::Delete1Click()
{
    const QListWidgetItem* item = ui->ListBox1->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    if (ReportErrors([&] { Kosyumei::DeleteName(name); }))
        FillList();
}
