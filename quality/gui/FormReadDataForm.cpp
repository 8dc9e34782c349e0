#include "quality/gui/FormReadDataForm.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormReadDataForm.h"

using namespace Qt::StringLiterals;

GlobalWindow<TFormReadDataForm> FormReadDataForm;

// The dialog's lines: (name, date) texts in the order added, and the order
// they are shown in. The view asks only for the rows on screen.
class ReadDataLines : public QAbstractTableModel {
public:
    using Line = QPair<QString, QString>;
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(order_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(headings_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.column() > 1)
            return {};
        const Line& line = At(index.row());
        return index.column() == 0 ? line.first : line.second;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(headings_.size()))
            return headings_[size_t(section)];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    const Line& At(int row) const { return lines_[order_[size_t(row)]]; }

    void Clear()
    {
        beginResetModel();
        lines_.clear();
        order_.clear();
        Forget();
        endResetModel();
    }

    void Add(QList<Line> more)
    {
        if (more.isEmpty())
            return;
        const bool empty = lines_.isEmpty();
        if (empty)
            beginResetModel();
        else
            beginInsertRows({}, rowCount(), rowCount() + int(more.size()) - 1);
        const qsizetype first = lines_.size();
        if (empty)
            lines_ = std::move(more);
        else
            lines_ += more;
        order_.reserve(size_t(lines_.size()));
        for (qsizetype line = first; line < lines_.size(); ++line)
            order_.push_back(int(line));
        Forget();
        if (empty)
            endResetModel();
        else
            endInsertRows();
    }

    // Reorders the rows by the texts of a column as the locale orders them;
    // lines whose texts the locale holds equal keep their order.
    void Sort(int column, bool descending)
    {
        if (column < 0 || column >= int(ranks_.size()) || order_.empty())
            return;  // the ID columns are never filled: nothing to order by
        const Ranks& r = RanksOf(column);
        const auto key = [&](int line) {
            return descending ? r.count - 1 - r.ofLine[size_t(line)] : r.ofLine[size_t(line)];
        };
        // A stable counting sort: the ranks are few and dense. Each line's
        // rank is fetched once, in the present order; the passes after that
        // read it in sequence. The working arrays are kept from one sort to
        // the next: a long list's are too large to be had afresh cheaply.
        std::vector<int>& keys = keys_;
        keys.resize(order_.size());
        std::vector<int> start(size_t(r.count) + 1, 0);
        for (size_t i = 0; i < order_.size(); ++i) {
            keys[i] = key(order_[i]);
            ++start[size_t(keys[i]) + 1];
        }
        for (size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        std::vector<int>& sorted = spare_;
        sorted.resize(order_.size());
        for (size_t i = 0; i < order_.size(); ++i)
            sorted[size_t(start[size_t(keys[i])]++)] = order_[i];

        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // The selection and the current line follow their lines.
        const QModelIndexList from = persistentIndexList();
        if (!from.isEmpty()) {
            std::vector<int> rowOfLine(order_.size());
            for (size_t row = 0; row < sorted.size(); ++row)
                rowOfLine[size_t(sorted[row])] = int(row);
            QModelIndexList to;
            to.reserve(from.size());
            for (const QModelIndex& i : from)
                to << index(rowOfLine[size_t(order_[size_t(i.row())])], i.column());
            changePersistentIndexList(from, to);
        }
        order_.swap(sorted);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    // Each line's place in the locale's order of a column's texts, made on
    // the first sort by that column and kept until the lines change.
    struct Ranks {
        std::vector<int> ofLine;
        int count = 0;
    };

    void Forget()
    {
        for (Ranks& r : ranks_)
            r = {};
    }

    const Ranks& RanksOf(int column)
    {
        Ranks& r = ranks_[size_t(column)];
        if (!r.ofLine.empty())
            return r;
        // A listing repeats few names and days over many lines, so each
        // distinct text gets one sort key and one place. The lines of one
        // listing share the texts they repeat: those are told apart by where
        // they are held before any text is compared.
        QHash<std::pair<const QChar*, qsizetype>, int> held;
        QHash<QString, int> distinct;
        r.ofLine.resize(size_t(lines_.size()));
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const QString& text = column == 0 ? lines_[i].first : lines_[i].second;
            const std::pair<const QChar*, qsizetype> where{text.constData(), text.size()};
            auto seen = held.constFind(where);
            if (seen == held.constEnd()) {
                auto known = distinct.constFind(text);
                if (known == distinct.constEnd())
                    known = distinct.insert(text, int(distinct.size()));
                seen = held.insert(where, known.value());
            }
            r.ofLine[size_t(i)] = seen.value();
        }
        struct Key {
            QCollatorSortKey key;
            int text;
        };
        std::vector<Key> keys;
        keys.reserve(size_t(distinct.size()));
        for (auto it = distinct.cbegin(); it != distinct.cend(); ++it)
            keys.push_back({QCollator::defaultSortKey(it.key()), it.value()});
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.key.compare(b.key) < 0; });
        std::vector<int> place(keys.size());
        int rank = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i > 0 && keys[i - 1].key.compare(keys[i].key) != 0)
                ++rank;
            place[size_t(keys[i].text)] = rank;
        }
        r.count = keys.empty() ? 0 : rank + 1;
        for (int& p : r.ofLine)
            p = place[size_t(p)];
        return r;
    }

    const std::array<QString, 4> headings_{u"データ名"_s, u"日付"_s, u"ID"_s, u"ID"_s};
    QList<Line> lines_;
    std::vector<int> order_;
    std::vector<int> keys_, spare_;  // a sort's working arrays
    std::array<Ranks, 2> ranks_;
};

TFormReadDataForm::TFormReadDataForm(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormReadDataForm>()), lines_(new ReadDataLines(this))
{
    ui->setupUi(this);
    ListView1 = ui->ListView1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    ListView1->setModel(lines_);
    ListView1->setColumnWidth(0, 170);
    ListView1->setColumnWidth(1, 170);
    ListView1->header()->setSectionsClickable(true);
    // Every line is one line of text: the view need not measure each.
    ListView1->setUniformRowHeights(true);
    CentreOnScreen(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
    connect(ListView1, &QAbstractItemView::doubleClicked, BitBtn1, &QPushButton::click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TFormReadDataForm::ColumnClick);
}

TFormReadDataForm::~TFormReadDataForm()
{
    if (FormReadDataForm == this)
        FormReadDataForm = nullptr;
}

void TFormReadDataForm::Clear()
{
    lines_->Clear();
}

void TFormReadDataForm::AddItem(const QString& name, const QString& date)
{
    lines_->Add({{name, date}});
}

void TFormReadDataForm::AddItems(QList<QPair<QString, QString>> lines)
{
    lines_->Add(std::move(lines));
}

void TFormReadDataForm::SetMultiSelect(bool on)
{
    ListView1->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<QPair<QString, QString>> TFormReadDataForm::SelectedItems() const
{
    QList<int> rows;
    for (const QModelIndex& i : ListView1->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    QList<QPair<QString, QString>> selected;
    selected.reserve(rows.size());
    for (const int row : rows)
        selected << lines_->At(row);
    return selected;
}

void TFormReadDataForm::ColumnClick(int column)
{
    if (column == sortColumn_) {
        descending_ = !descending_;
    } else {
        sortColumn_ = column;
        descending_ = false;
    }
    lines_->Sort(sortColumn_, descending_);
}
