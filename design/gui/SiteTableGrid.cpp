#include "design/gui/SiteTableGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include "design/GenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "platform/gui/WholeGrids.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;

namespace SiteTableGrid {

namespace {
constexpr int kCols = 6;
constexpr int kOrderRows = 16;
constexpr int kRowHeight = 20;

// Keeps the order column level with the table, row for row, wherever the
// table is scrolled: the table scrolls a row at a time, but at its end it
// lines its last row up with its bottom, part of a row further than a whole
// row's steps; the column's rows (the heading's and those spanning a
// spacer) are of other heights, so it follows the table's pixels, not its
// rows. Its view is kept as tall as the table's (which a sideways scroll
// bar may shorten), so that it can go as far; the wheel and the keys over
// the column scroll the table.
class OrderFollowsTable : public QObject {
public:
    OrderFollowsTable(TvaSpread* table, TvaSpread* order)
        : QObject(order), table_(table), order_(order), tableView_(table->viewport())
    {
        order->SetScrollBars(TvaSpread::ScrollBarsNone);
        order->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        tableView_->installEventFilter(this);
        connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Level(); });
        connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { Level(); });
        connect(order->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { Level(); });
        connect(order->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { OrderScrolled(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The table's viewport as it was when watched: the table itself may
        // be part way through its destruction while the viewport still
        // sends events.
        if (event->type() == QEvent::Resize && watched == tableView_)
            Level();
        return false;
    }

private:
    void Level()
    {
        if (levelling_)
            return;
        levelling_ = true;
        const int height = table_->viewport()->height() + 2 * order_->frameWidth();
        if (order_->height() != height)
            order_->resize(order_->width(), height);
        order_->verticalScrollBar()->setValue(table_->verticalHeader()->offset());
        levelling_ = false;
    }
    // The column scrolled by itself (wheel, keys): the table goes to the row
    // nearest to where the column went, and the column follows it back.
    void OrderScrolled()
    {
        if (levelling_)
            return;
        const int target = order_->verticalScrollBar()->value();
        int rows = 0;
        for (int y = 0, row = 0; row < table_->rowCount(); ++row) {
            if (table_->isRowHidden(row))
                continue;
            if (y + table_->rowHeight(row) / 2 > target)
                break;
            y += table_->rowHeight(row);
            ++rows;
        }
        // A step shorter than half a row still moves the table a row.
        QScrollBar* bar = table_->verticalScrollBar();
        const int offset = table_->verticalHeader()->offset();
        if (rows == bar->value() && target != offset)
            rows += target > offset ? 1 : -1;
        bar->setValue(rows);
        Level();
    }

    TvaSpread* table_;
    TvaSpread* order_;
    QObject* tableView_;
    bool levelling_ = false;
};
}  // namespace

void SetUp(TvaSpread* g, TvaSpread* order, bool finalTable)
{
    // The table is read whole, its five columns and the total row, with the
    // order beside its rows.
    ShowsWholeGrid(g);
    ShowsWholeGrid(order);
    g->SetMaxCols(kCols);
    g->SetMaxRows(kTotalGridRow);
    g->SetDisplayColHeaders(false);
    g->SetDisplayRowHeaders(false);
    g->SetColumnWidth(1, 18);
    for (int c = 2; c <= kCols; ++c)
        g->SetColumnWidth(c, 10);
    for (int row = 1; row <= kTotalGridRow; ++row)
        g->SetRowHeight(row, kRowHeight);
    // Headings, spacers and the name column are shown, not typed.
    for (int row = 1; row <= 5; ++row)
        g->SetCellType(-1, row, TvaSpread::CellTypeStaticText);
    for (int row : {12, 14, 20, 24})
        g->SetCellType(-1, row, TvaSpread::CellTypeStaticText);
    g->SetCellType(1, -1, TvaSpread::CellTypeStaticText);
    const QStringList headings[kCols] = {
        {QString(), QString(), u"材料＼項目"_s, QString(), QString()},
        {u"①"_s, u"配合（A）"_s, u"（％）"_s, u"骨材"_s, QString()},
        {u"②"_s, u"配合（B）"_s, u"（％）"_s, u"全配合"_s, u"（外割）"_s},
        {u"③"_s, u"混合物配合"_s, u"（％）"_s, QString(), QString()},
        {u"④"_s, finalTable ? u"計量重量"_s : u"計量質量"_s, u"（Ｋｇ）"_s, u"③/100×"_s, u"ﾊﾞｯﾁの計量値"_s},
        {u"⑤"_s, finalTable ? u"記録重量"_s : u"記録質量"_s, u"（Ｋｇ）"_s, u"記録紙"_s, u"（累計値）"_s},
    };
    // The values stand to the right, the recorded masses as the weighed
    // ones beside them, whatever their decimals; the headings centred.
    for (int c = 2; c <= kCols; ++c)
        g->SetCellAlignment(c, -1, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 1; c <= kCols; ++c)
        for (int row = 1; row <= 5; ++row) {
            g->SetCellText(c, row, headings[c - 1][row - 1]);
            g->SetCellAlignment(c, row, Qt::AlignCenter);
        }
    // Every heading shows whole, also the mixture column's longer one of the
    // mixtures without recycled aggregate.
    for (int c = 1; c <= kCols; ++c) {
        QStringList texts = headings[c - 1];
        if (c == 4)
            texts << MixtureHeading(false) << MixtureHeading(true);
        double width = g->ColumnWidth(c);
        for (const QString& text : texts)
            width = qMax(width, g->WidthForText(text));
        g->SetColumnWidth(c, width);
    }
    g->SetCellText(3, 24, u"⑥"_s);
    g->SetCellAlignment(3, 24, Qt::AlignCenter);
    // The totals are values like the rows', which each window computes.
    g->SetCellText(1, kTotalGridRow, u"合　計"_s);
    // The final table reads its masses with the strict conversion too, and
    // starts as a copy of the first: neither takes commas. Shares and masses
    // are never below 0.
    // A message names a cell by its column's number and heading and its
    // row's material ("③混合物配合（新アス）").
    g->SetCellNames([g](int col, int row) {
        return CellNameOf(g->GetCellText(col, 1) + g->GetCellText(col, 2), g->GetCellText(1, row), col, row);
    });
    AcceptEntries(g, [](int col, int) { return col == 1 ? EntryForm::Text : EntryForm::Amount; });
    g->SetCellBytes(-1, -1, kFieldBytes<decltype(SiteMixRow::Value)>);
    g->SetCellBytes(1, -1, kFieldBytes<decltype(SiteMixRow::Name)>);

    order->SetMaxCols(1);
    order->SetMaxRows(kOrderRows);
    order->SetDisplayColHeaders(false);
    order->SetDisplayRowHeaders(false);
    order->SetColumnWidth(1, 6);
    order->SetCellType(1, 1, TvaSpread::CellTypeStaticText);
    order->SetCellText(1, 1, u"計量順"_s);
    // Each code stands level with its material's row of the table: the
    // heading spans the table's five heading rows and a row before a spacer
    // takes the spacer's height too, its code centred on the material's row
    // as the table centres its texts. The last takes the table's rows under
    // it too: the column is as tall as the table, and scrolls as far.
    order->SetRowHeight(1, 5 * kRowHeight);
    for (int k = 0; k < kSiteRows; ++k) {
        const int next = k + 1 < kSiteRows ? GridRowOf(k + 1) : kTotalGridRow + 1;
        order->SetRowHeight(k + 2, (next - GridRowOf(k)) * kRowHeight);
        order->SetRowTextHeight(k + 2, kRowHeight);
        order->SetCellText(1, k + 2, DesignOrderText(k));
        order->SetCellAlignment(1, k + 2, Qt::AlignCenter);
    }
    AcceptEntries(order, [](int, int) { return EntryForm::WholeNumber; });
    new OrderFollowsTable(g, order);
}

QString MixtureHeading(bool recycled)
{
    return recycled ? u"②X100/⑥"_s : u"①X(100-AS量)"_s;
}

void ShowMixtureHeading(TvaSpread* g, bool recycled)
{
    g->SetCellText(4, 4, MixtureHeading(recycled));
    g->SetCellText(4, 5, recycled ? QString() : u"/100"_s);
}

void Show(TvaSpread* g, const SiteTableRecord& t)
{
    for (int k = 0; k < kSiteRows; ++k) {
        const int row = GridRowOf(k);
        const QString name = t.Row[k].Name.Str();
        g->SetCellText(1, row, name);
        // A row without a name shows no values and takes none: a value typed
        // there would count in the totals and then not be shown.
        for (int v = 0; v < kSiteMixValues; ++v) {
            g->SetCellType(v + 2, row, name.isEmpty() ? TvaSpread::CellTypeStaticText : TvaSpread::CellTypeEdit);
            g->SetCellText(v + 2, row, name.isEmpty() ? QString() : t.Row[k].Value[v].Str());
        }
    }
    for (int v = 0; v < kSiteMixValues; ++v)
        g->SetCellText(v + 2, kTotalGridRow, t.Total[v].Str());
    // A name as long as the record keeps shows whole, the grid scrolling
    // sideways where it grows beyond its width.
    g->FitCellsToTexts();
}

void Read(TvaSpread* g, SiteTableRecord& t)
{
    for (int k = 0; k < kSiteRows; ++k) {
        const int row = GridRowOf(k);
        t.Row[k].Name.Set(g->GetCellText(1, row));
        for (int v = 0; v < kSiteMixValues; ++v)
            t.Row[k].Value[v].Set(g->GetCellText(v + 2, row));
    }
    for (int v = 0; v < kSiteMixValues; ++v)
        t.Total[v].Set(g->GetCellText(v + 2, kTotalGridRow));
}

void ShowOrder(TvaSpread* order, const GozaiRecord& r)
{
    for (int k = 0; k < kSiteRows; ++k)
        order->SetCellText(1, k + 2, OrderCodeText(k, r.WeighingOrder[k], order->GetCellText(1, k + 2)));
}

void ReadOrder(TvaSpread* order, int32_t (&codes)[15])
{
    for (int k = 0; k < kSiteRows; ++k)
        codes[k] = StrToIntSafe(order->GetCellText(1, k + 2));
}

}  // namespace SiteTableGrid
