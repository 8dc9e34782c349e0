#include "quality/gui/FormReadDataForm.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormReadDataForm.h"

GlobalWindow<TFormReadDataForm> FormReadDataForm;

TFormReadDataForm::TFormReadDataForm(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormReadDataForm>())
{
    ui->setupUi(this);
    ListView1 = ui->ListView1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    ListView1->setColumnWidth(0, 170);
    ListView1->setColumnWidth(1, 170);
    ListView1->header()->setSectionsClickable(true);
    CentreOnScreen(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, BitBtn1, &QPushButton::click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TFormReadDataForm::ColumnClick);
}

TFormReadDataForm::~TFormReadDataForm()
{
    if (FormReadDataForm == this)
        FormReadDataForm = nullptr;
}

void TFormReadDataForm::Clear()
{
    ListView1->clear();
}

QTreeWidgetItem* TFormReadDataForm::AddItem(const QString& name, const QString& date)
{
    auto* item = new QTreeWidgetItem(ListView1, QStringList{name, date});
    return item;
}

void TFormReadDataForm::SetMultiSelect(bool on)
{
    ListView1->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<QTreeWidgetItem*> TFormReadDataForm::SelectedItems() const
{
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->isSelected())
            items << ListView1->topLevelItem(i);
    return items;
}

void TFormReadDataForm::ColumnClick(int column)
{
    if (column == sortColumn_) {
        descending_ = !descending_;
    } else {
        sortColumn_ = column;
        descending_ = false;
    }
    QList<QTreeWidgetItem*> items;
    while (ListView1->topLevelItemCount() > 0)
        items << ListView1->takeTopLevelItem(0);
    const int c = sortColumn_;
    const bool down = descending_;
    std::stable_sort(items.begin(), items.end(), [c, down](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int cmp = QString::localeAwareCompare(a->text(c), b->text(c));
        return down ? cmp > 0 : cmp < 0;
    });
    ListView1->addTopLevelItems(items);
}
