#include "platform/gui/WidestEntry.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QStringListModel>
#include <algorithm>
#include <cmath>
#include <vector>

int WidestEntryWidth(const QAbstractItemView* list, int column)
{
    // Laying out every entry's text takes seconds in a list of years of
    // records. A text's width is nearly the sum of its characters'
    // advances, which are looked up once per character; only the entries
    // that may be the widest are laid out in full.
    const QFontMetricsF metrics(list->font());
    std::vector<float> advances(0x10000, -1.0F);
    const auto estimate = [&](const QString& text) {
        qreal sum = 0;
        for (const QChar c : text) {
            if (c.isSurrogate())  // outside the basic plane: lay it out
                return metrics.horizontalAdvance(text);
            float& a = advances[c.unicode()];
            if (a < 0)
                a = float(metrics.horizontalAdvance(c));
            sum += a;
        }
        return sum;
    };
    constexpr size_t kCandidates = 16;
    struct Candidate {
        qreal estimate;
        int row;
    };
    const auto wider = [](const Candidate& a, const Candidate& b) { return a.estimate > b.estimate; };
    std::vector<Candidate> top;  // a heap whose first is the narrowest kept
    qreal nextEstimate = 0;      // the widest estimate not kept
    const QAbstractItemModel* entries = list->model();
    const QModelIndex root = list->rootIndex();
    const int rows = entries ? entries->rowCount(root) : 0;
    // A plain list of texts is read as it is, not line by line through the
    // model's indexes and variants.
    const auto* plain = qobject_cast<const QStringListModel*>(entries);
    const QStringList texts = plain && column == 0 ? plain->stringList() : QStringList();
    const bool direct = texts.size() == rows;
    for (int row = 0; row < rows; ++row) {
        const Candidate c{estimate(direct ? texts[row] : entries->index(row, column, root).data().toString()), row};
        if (top.size() < kCandidates) {
            top.push_back(c);
            std::push_heap(top.begin(), top.end(), wider);
        } else if (c.estimate > top.front().estimate) {
            std::pop_heap(top.begin(), top.end(), wider);
            nextEstimate = std::max(nextEstimate, top.back().estimate);
            top.back() = c;
            std::push_heap(top.begin(), top.end(), wider);
        } else {
            nextEstimate = std::max(nextEstimate, c.estimate);
        }
    }
    int width = 0;
    qreal margin = 0;  // what an entry adds to its text's width
    for (const Candidate& c : top) {
        const int w = list->sizeHintForIndex(entries->index(c.row, column, root)).width();
        margin = std::max(margin, w - c.estimate);
        width = std::max(width, w);
    }
    // An entry not laid out is no wider than its estimate allows.
    if (top.size() == kCandidates)
        width = std::max(width, int(std::ceil(nextEstimate + margin)));
    return width;
}
