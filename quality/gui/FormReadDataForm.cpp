#include "quality/gui/FormReadDataForm.h"

#include <QCollator>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormReadDataForm.h"

GlobalWindow<TFormReadDataForm> FormReadDataForm;

TFormReadDataForm::TFormReadDataForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormReadDataForm>())
{
    ui->setupUi(this);
    ListView1 = ui->ListView1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    ListView1->setColumnWidth(0, 170);
    ListView1->setColumnWidth(1, 170);
    ListView1->header()->setSectionsClickable(true);
    // Every line is one line of text: the view need not measure each.
    ListView1->setUniformRowHeights(true);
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

namespace {

// A line that holds its two texts itself: one allocation a line instead of
// a list of values per column, for listings of a laboratory's every test.
class Line : public QTreeWidgetItem {
public:
    Line(const QString& name, const QString& date) : QTreeWidgetItem(UserType), name_(name), date_(date) {}

    QVariant data(int column, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && (column == 0 || column == 1))
            return column == 0 ? name_ : date_;
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && (column == 0 || column == 1)) {
            (column == 0 ? name_ : date_) = value.toString();
            emitDataChanged();
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }

private:
    QString name_, date_;
};

}  // namespace

QTreeWidgetItem* TFormReadDataForm::AddItem(const QString& name, const QString& date)
{
    auto* item = new Line(name, date);
    ListView1->addTopLevelItem(item);
    return item;
}

void TFormReadDataForm::AddItems(const QList<QPair<QString, QString>>& lines)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(lines.size());
    for (const auto& [name, date] : lines)
        items << new Line(name, date);
    ListView1->addTopLevelItems(items);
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
    // The texts are compared as the locale orders them. A listing repeats
    // few names and days over many lines, so each distinct text is ranked
    // once and the lines are sorted by rank.
    const QList<QTreeWidgetItem*> items = ListView1->invisibleRootItem()->takeChildren();
    QHash<QString, int> rank;
    for (QTreeWidgetItem* item : items)
        rank.insert(item->text(sortColumn_), 0);
    struct Text {
        QCollatorSortKey key;
        QString text;
    };
    std::vector<Text> texts;
    texts.reserve(size_t(rank.size()));
    for (auto it = rank.cbegin(); it != rank.cend(); ++it)
        texts.push_back({QCollator::defaultSortKey(it.key()), it.key()});
    std::sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.key.compare(b.key) < 0; });
    // Texts the locale holds equal share a rank, so their lines keep their order.
    for (size_t i = 0, r = 0; i < texts.size(); ++i) {
        if (i > 0 && texts[i - 1].key.compare(texts[i].key) != 0)
            ++r;
        rank[texts[i].text] = int(r);
    }
    struct Line {
        int rank;
        QTreeWidgetItem* item;
    };
    std::vector<Line> lines;
    lines.reserve(size_t(items.size()));
    for (QTreeWidgetItem* item : items)
        lines.push_back({rank.value(item->text(sortColumn_)), item});
    const bool down = descending_;
    std::stable_sort(lines.begin(), lines.end(),
                     [down](const Line& a, const Line& b) { return down ? a.rank > b.rank : a.rank < b.rank; });
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(items.size());
    for (const Line& l : lines)
        sorted << l.item;
    ListView1->addTopLevelItems(sorted);
}
