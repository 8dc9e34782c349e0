/*
 * Keeps live TableOffer objects as a stack through current and each offer's outer_. Each
 * constructor pushes its offer and each destructor pops it, so offers must end in the reverse
 * order of their creation. AskToCreateTable walks from the newest offer outward and takes the
 * answer of the first offer that lists the table, comparing names without regard to case.
 */
#include "data/TableOffer.h"

#include "platform/Database.h"
#include "platform/MessageDlg.h"

using namespace Qt::StringLiterals;

namespace {
TableOffer* current = nullptr;
}  // namespace

QString MissingTablesQuestion(const QStringList& keeps)
{
    // Duplicates are dropped and first appearance sets the order, so {"A", "B", "A"} reads "A、B".
    QStringList said;
    for (const QString& k : keeps)
        if (!said.contains(k))
            said << k;
    return said.join(u"、"_s) + u"を保存するテーブルがありません。\rテーブルを作成しますか?"_s;
}

bool AskToCreateTable(const OfferedTable& t)
{
    for (const TableOffer* offer = current; offer; offer = offer->outer_)
        if (offer->offered_.contains(t.table, Qt::CaseInsensitive))
            return offer->accepted_;
    return AskYesNo(MissingTablesQuestion({t.keeps}));
}

TableOffer::TableOffer(const QList<OfferedTable>& tables) : outer_(current)
{
    QStringList keeps;
    {
        Database::Session s;
        for (const OfferedTable& t : tables) {
            if (s.TableExists(t.table))
                continue;
            offered_ << t.table;
            keeps << t.keeps;
        }
    }
    // With nothing missing, no question is shown and the answer stays false.
    accepted_ = !offered_.isEmpty() && AskYesNo(MissingTablesQuestion(keeps));
    current = this;
}

TableOffer::~TableOffer()
{
    current = outer_;
}
