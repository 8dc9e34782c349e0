/*
 * Builds SQL text for any test table described by a TestTable and runs it through
 * Database::Select, Exec or a Session, binding names, dates and project filters as named
 * parameters. The optional project and work-type filter comes from two helpers that must stay in
 * step: FilterClause adds a KojiInfo condition naming :kubun, :code and :kosyu, and FilterParams
 * binds exactly those three, and only when the clause is added. Link queries find a test's ids
 * with the name-and-date sub-select and keep only KojiInfo rows of the table's kubun that have a
 * non-blank KojiID. Dates are bound through DateParam and read back through RowDate.
 */
#include "quality/SikenLinks.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "data/Koji.h"
#include "foundation/Trim.h"

using Database::Field;
using Database::Params;
using Database::Row;

namespace SikenLinks {

namespace {

// The table name goes into the SQL text rather than being bound, so it is passed through
// Database::QuoteName.
QString Table(const TestTable& t)
{
    return Database::QuoteName(t.name);
}

// The ids of the rows of a name and date, as a sub-select.
QString IdsOfNameDate(const TestTable& t)
{
    // Callers must also bind :name and :date; several rows can share a name and date, hence the
    // sub-select is used with "in".
    return QStringLiteral("(select id from %1 where DataName = :name and hiduke = :date)").arg(Table(t));
}

// The links of a kind with a project code: blank codes are no link.
const char* const kLinkedKind = "KubunID = :kubun and trim(coalesce(KojiID, '')) <> ''";

}  // namespace

QVariant DateParam(TDateTime date)
{
    return DateTimeToDate(date);
}

TDateTime RowDate(const Row& row, const QString& column)
{
    return DateToDateTime(Field(row, column).toDate());
}

// Either one being non-empty turns the filter on; with only a code given, kosyu is bound as an
// empty string, so only links whose Kosyumei is '' match.
bool Filtered(const QString& code, const QString& kosyu)
{
    return !code.isEmpty() || !kosyu.isEmpty();
}

static QString FilterClause(const QString& code, const QString& kosyu)
{
    // The clause starts with " and" so that it can follow any existing condition.
    if (!Filtered(code, kosyu))
        return {};
    return QStringLiteral(
        " and id in (select SikenID from KojiInfo where KubunID = :kubun and KojiID = :code "
        "and Kosyumei = :kosyu)");
}

static Params FilterParams(const TestTable& t, const QString& code, const QString& kosyu)
{
    // No parameters are bound when there is no clause, so the statement never carries names it
    // does not use.
    if (!Filtered(code, kosyu))
        return {};
    return {{"kubun", t.kubun}, {"code", code}, {"kosyu", kosyu}};
}

QList<Database::IndexDef> TableIndexes()
{
    return {{"id"}, {"DataName", "hiduke"}};
}

static QList<Row> SelectOfName(const TestTable& t, const QString& columns, const QString& name, const QString& code,
                               const QString& kosyu, const QString& limit)
{
    Params p = FilterParams(t, code, kosyu);
    p.insert("name", name);
    // The four texts fill %1 to %4 in order; newest date first, and among rows of one date the
    // lowest id first.
    return Database::Select(QStringLiteral("select %1 from %2 where DataName = :name%3 order by hiduke desc, id%4")
                                .arg(columns, Table(t), FilterClause(code, kosyu), limit),
                            p);
}

QList<Row> RowsOfName(const TestTable& t, const QString& name, const QString& code, const QString& kosyu)
{
    return SelectOfName(t, QStringLiteral("*"), name, code, kosyu, {});
}

Row FirstOfName(const TestTable& t, const QString& name, const QString& code, const QString& kosyu)
{
    // " limit 1" lets the database return a single row instead of the whole list.
    const QList<Row> rows = SelectOfName(t, QStringLiteral("*"), name, code, kosyu, QStringLiteral(" limit 1"));
    return rows.isEmpty() ? Row() : rows.first();
}

static QList<Row> SelectOfNameDate(const TestTable& t, const QString& columns, const QString& name, TDateTime date)
{
    // Several rows may share a name and date; ordering by id and limiting to one always picks the
    // lowest id.
    return Database::Select(
        QStringLiteral("select %1 from %2 where DataName = :name and hiduke = :date order by id limit 1")
            .arg(columns, Table(t)),
        {{"name", name}, {"date", DateParam(date)}});
}

Row FirstOfNameDate(const TestTable& t, const QString& name, TDateTime date)
{
    const QList<Row> rows = SelectOfNameDate(t, QStringLiteral("*"), name, date);
    return rows.isEmpty() ? Row() : rows.first();
}

int32_t IdOf(const TestTable& t, const QString& name, TDateTime date)
{
    const QList<Row> rows = SelectOfNameDate(t, QStringLiteral("id"), name, date);
    // 0 means no row was found.
    return rows.isEmpty() ? 0 : Field(rows.first(), "id").toInt();
}

QStringList DataNames(const TestTable& t, const QString& code, const QString& kosyu)
{
    QStringList list;
    // "where 1 = 1" gives the filter clause, which starts with "and", a condition to follow.
    const auto rows =
        Database::Select(QStringLiteral("select distinct DataName from %1 where 1 = 1%2 order by DataName")
                             .arg(Table(t), FilterClause(code, kosyu)),
                         FilterParams(t, code, kosyu));
    for (const Row& r : rows)
        list << Field(r, "DataName").toString();
    return list;
}

QStringList Dates(const TestTable& t, const QString& name, const QString& code, const QString& kosyu)
{
    QStringList list;
    // Not distinct: a name with two rows on one date lists that date twice.
    for (const Row& r : SelectOfName(t, QStringLiteral("hiduke"), name, code, kosyu, {}))
        list << DateToStr(RowDate(r));
    return list;
}

QList<NameDate> NameDates(const TestTable& t)
{
    return NameDates(t.name, QStringLiteral("hiduke"));
}

namespace {

// A date as the table holds it ("yyyy-MM-dd") as the number yyyyMMdd, so
// that it is looked up without making a text; -1 for any other text.
int StoredDay(QStringView day)
{
    // Only the shape is checked, not whether it is a real day: "1234-56-78" gives 12345678. Eight
    // digits stay below 10^8, well within int.
    if (day.size() != 10 || day[4] != u'-' || day[7] != u'-')
        return -1;
    int n = 0;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const char16_t c = day[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

QString ShownDay(const QString& stored)
{
    // QVariant reads the text as an ISO date, which is then made into the application's short date
    // text.
    return DateToStr(DateToDateTime(QVariant(stored).toDate()));
}

}  // namespace

QList<NameDate> NameDates(const QString& table, const QString& dateColumn)
{
    // A row per name with its dates joined, read in the order of the (name,
    // date) index: a laboratory's every test would otherwise cost a row
    // each. A missing date is listed as an empty one, as before. Few days
    // recur over and over, so each day's text is made once.
    const QChar separator(0x1e);
    QList<NameDate> list;
    QHash<QString, QString> shown;
    QHash<int, QString> shownDays;  // the same by StoredDay
    std::vector<QStringView> days;
    Database::Session db;
    // %2 is wrapped in ifnull so a null date still adds a part to the join and is listed as empty.
    db.SelectEach(QStringLiteral("select DataName, group_concat(ifnull(%2, ''), char(30)) from %1 "
                                 "group by DataName order by DataName")
                      .arg(Database::QuoteName(table), Database::QuoteName(dateColumn)),
                  {}, [&](const QVariantList& v) {
                      const QString name = v[0].toString();
                      const QString joined = v[1].toString();
                      // The views in days point into joined, which lives only for this row's call;
                      // clearing first keeps views from an earlier row out of the list.
                      days.clear();
                      // KeepEmptyParts keeps the empty parts that stand for null dates.
                      for (const QStringView day : QStringView(joined).tokenize(separator, Qt::KeepEmptyParts))
                          days.push_back(day);
                      // Newest first, each date once. The index hands a
                      // name's dates over in their order already.
                      if (std::is_sorted(days.begin(), days.end()))
                          std::reverse(days.begin(), days.end());
                      else
                          std::sort(days.begin(), days.end(), [](QStringView a, QStringView b) { return b < a; });
                      // After sorting, equal days are adjacent, so unique removes every duplicate.
                      days.erase(std::unique(days.begin(), days.end()), days.end());
                      for (const QStringView day : days) {
                          // The two caches live for the whole call, so a day shared by many names
                          // is converted once; keying by number avoids building a QString for the
                          // lookup.
                          const int stored = StoredDay(day);
                          if (stored >= 0) {
                              auto known = shownDays.constFind(stored);
                              if (known == shownDays.constEnd())
                                  known = shownDays.insert(stored, ShownDay(day.toString()));
                              list << NameDate{name, known.value()};
                              continue;
                          }
                          // Texts StoredDay rejects, such as the empty day of a null date, are
                          // cached by their text instead.
                          const QString key = day.toString();
                          auto known = shown.constFind(key);
                          if (known == shown.constEnd())
                              known = shown.insert(key, ShownDay(key));
                          list << NameDate{name, known.value()};
                      }
                  });
    return list;
}

// distinct lists a project once even when it is linked under several work types; one TKoji is
// reloaded for each code.
QStringList Projects(const TestTable& t, const QString& name, TDateTime date)
{
    const auto rows = Database::Select(
        QStringLiteral("select distinct KojiID from KojiInfo where %1 and SikenID in %2 order by KojiID")
            .arg(kLinkedKind, IdsOfNameDate(t)),
        {{"kubun", t.kubun}, {"name", name}, {"date", DateParam(date)}});
    QStringList list;
    TKoji koji;
    for (const Row& r : rows) {
        const QString code = Field(r, "KojiID").toString();
        koji.Load(code);
        list << code + ":" + koji.Kojimei;
    }
    return list;
}

// Every work type of that project is unlinked, for every row sharing the name and date.
void Unlink(const TestTable& t, const QString& name, const QString& code, TDateTime date)
{
    Database::Exec(QStringLiteral("delete from KojiInfo where %1 and KojiID = :code and SikenID in %2")
                       .arg(kLinkedKind, IdsOfNameDate(t)),
                   {{"kubun", t.kubun}, {"code", code}, {"name", name}, {"date", DateParam(date)}});
}

void UnlinkWorkType(const TestTable& t, const QString& name, const QString& code, const QString& kosyu, TDateTime date)
{
    Database::Exec(
        QStringLiteral("delete from KojiInfo where %1 and KojiID = :code and Kosyumei = :kosyu and SikenID in %2")
            .arg(kLinkedKind, IdsOfNameDate(t)),
        {{"kubun", t.kubun}, {"code", code}, {"kosyu", kosyu}, {"name", name}, {"date", DateParam(date)}});
}

// Rows come sorted by name, so comparing with the last root is enough to group a name's dates.
QList<TreeRoot> ProjectTree(const TestTable& t, const QString& code)
{
    const auto rows = Database::Select(
        QStringLiteral("select distinct DataName, hiduke from %1 where id in (select SikenID from KojiInfo "
                       "where KojiID = :code and KubunID = :kubun) order by DataName, hiduke")
            .arg(Table(t)),
        {{"code", code}, {"kubun", t.kubun}});
    QList<TreeRoot> tree;
    for (const Row& r : rows) {
        const QString name = Field(r, "DataName").toString();
        if (tree.isEmpty() || tree.last().name != name)
            tree << TreeRoot{name, {}};
        tree.last().dates << DateToStr(RowDate(r));
    }
    return tree;
}

// Neither distinct nor ordered: a project appears once for each work type it is linked under.
QList<ProjectLink> LinksOf(const TestTable& t, const QString& name, TDateTime date)
{
    const auto rows =
        Database::Select(QStringLiteral("select KojiID, Kosyumei from KojiInfo where %1 and SikenID in %2")
                             .arg(kLinkedKind, IdsOfNameDate(t)),
                         {{"kubun", t.kubun}, {"name", name}, {"date", DateParam(date)}});
    QList<ProjectLink> links;
    TKoji koji;
    for (const Row& r : rows) {
        const QString code = Field(r, "KojiID").toString();
        koji.Load(code);
        links << ProjectLink{code, koji.Kojimei, Field(r, "Kosyumei").toString()};
    }
    return links;
}

// KojiInfo rows pointing at the deleted ids are not touched here.
void DeleteRows(const TestTable& t, const QString& name, TDateTime date)
{
    Database::Exec(QStringLiteral("delete from %1 where DataName = :name and hiduke = :date").arg(Table(t)),
                   {{"name", name}, {"date", DateParam(date)}});
}

QString LinkedDeleteRefusal(const QList<ProjectLink>& links)
{
    // Lines end in \r\n; each link is added as "[code]name[kosyu]", so code "K1", name "X" and an
    // empty work type give "[K1]X[]".
    QString text = QStringLiteral(
        "このデータを削除するには、すべての工事データとの\r\n関連付けを削除する必要があります\r\n\r\n"
        "関連づけを削除するためには、登録済み工事情報抹消ボタン\r\nを押し、削除する工事データを選択してから"
        "「OK」ボタンを押す\r\nことによって関連づけを削除することができます。\r\n\r\n");
    for (const ProjectLink& l : links)
        text += "[" + l.code + "]" + l.projectName + "[" + l.kosyu + "]\r\n";
    return text;
}

}  // namespace SikenLinks
