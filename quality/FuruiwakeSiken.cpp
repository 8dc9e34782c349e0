/*
 * Stores sieve test records in kTable, one row per record. Each row holds header fields,
 * conditions, remarks, the two total texts, and one text column per row for each of Zan_g1, Zan_g2
 * and Tuka_per. Records are found by DataName and day. They can be narrowed to those linked
 * through KojiInfo rows with KubunID 1 to a project code and a work type. Every lookup goes
 * through LoadFirst, which fills the object by ReadRow or Clear and then calls Kikaku.LoadById
 * with RyudoID. TableFields is the one column list that creating, inserting and overwriting build
 * from, and RowParams must bind each of its names.
 */
#include "quality/FuruiwakeSiken.h"

#include "data/Koji.h"
#include "data/ProjectTables.h"
#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "quality/HinkanSimdata.h"
#include "quality/SikenLinks.h"

using Database::Field;
using Database::FieldType;

TFuruiwakeSiken* FuruiwakeSikenObj = nullptr;

namespace {

// The bool exists only so that the index declaration runs while this file's statics are
// initialized.
[[maybe_unused]] const bool indexesDeclared =
    Database::DeclareIndexes(TFuruiwakeSiken::kTable, SikenLinks::TableIndexes());

// This width is used both in the table definition and when fitting values for writing.
constexpr int kZanSize = 10;

QString ZanName(int sample, int row)
{
    // ZanName(2, 5) gives "Zan_g25". The sample is always 1 or 2, so the names stay distinct even
    // once the row has two digits.
    return QStringLiteral("Zan_g%1%2").arg(sample).arg(row);
}
QString TukaName(int row)
{
    return QStringLiteral("Tuka_per%1").arg(row);
}

QDate DayOf(TDateTime t)
{
    // Records are stored and matched by day only, so two saves on one day with one name refer to
    // the same record.
    return DateTimeToDate(t);
}

// Link columns are compared as stored, where "no work type" is an empty
// text, never NULL.
QString Bound(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// A link column equal to a parameter, a missing value counting as empty;
// written so the index of the links serves it.
QString LinkEquals(const QString& column, const QString& param, const QString& value)
{
    // An empty value gives SQL that does not use the parameter, so rows stored with NULL links
    // still match. A set value gives, for example, "KojiID = :koji".
    if (Bound(value).isEmpty())
        return QStringLiteral("(%1 = '' or %1 is null)").arg(column);
    return QStringLiteral("%1 = :%2").arg(column, param);
}

// The id filter of the rows linked to a project and work type.
QString LinkedFilter(const QString& kojiCode, const QString& kosyu)
{
    return QStringLiteral(" and id in (select SikenID from KojiInfo where KubunID = 1 and %1 and %2)")
        .arg(LinkEquals(QStringLiteral("KojiID"), QStringLiteral("koji"), kojiCode),
             LinkEquals(QStringLiteral("Kosyumei"), QStringLiteral("kosyu"), kosyu));
}

bool Filtered(const QString& kojiCode, const QString& kosyu)
{
    // With a project code but no work type, the filter matches only links with an empty or NULL
    // work type, not links with any work type.
    return !kojiCode.isEmpty() || !kosyu.isEmpty();
}

}  // namespace

TFuruiwakeSiken::TFuruiwakeSiken()
{
    // The standards table and the project link tables are prepared before any record is loaded.
    UnitRyudoKikaku::TRyudoKikaku::CreateTable();
    TKojiInfo::CreateTables();
    KojiInfo.Koji.Clear();
}

QList<Database::FieldDef> TFuruiwakeSiken::TableFields()
{
    // Every column except the key, the date, the two booleans and RyudoID is text with a fixed
    // width.
    auto text = [](const QString& name, int size) { return Database::FieldDef{name, FieldType::String, size}; };
    QList<Database::FieldDef> f = {
        {"id", FieldType::Integer, 0, true},
        text("DataName", 64),
        text("PrintName", 64),
        {"hiduke", FieldType::Date},
        {"RyudoID", FieldType::Integer},
        text("Simei", 16),
        text("Situon", 10),
        text("Situdo", 10),
        text("Tenkou", 20),
        text("Kousatu1", 255),
        text("Kousatu2", 100),
        text("Kousatu3", 100),
        {"Checked1", FieldType::Boolean},
        {"Checked2", FieldType::Boolean},
        text("ZenJyuryo1", 16),
        text("ZenJyuryo2", 16),
    };
    // The per-row columns are added sample by sample, then Tuka_per, with one column each for rows
    // 0 to kRows − 1.
    for (int s = 1; s <= 2; ++s)
        for (int i = 0; i < kRows; ++i)
            f << text(ZanName(s, i), kZanSize);
    for (int i = 0; i < kRows; ++i)
        f << text(TukaName(i), kZanSize);
    return f;
}

bool TFuruiwakeSiken::CreateTable()
{
    Database::Session db;
    if (db.TableExists(kTable))
        return true;
    if (AskToCreateTable(Offered()))
        db.CreateTable(kTable, TableFields());
    // True only when the table already existed; a newly created or declined table returns false.
    return false;
}

OfferedTable TFuruiwakeSiken::Offered()
{
    return {kTable, QStringLiteral("フルイ分け試験")};
}

void TFuruiwakeSiken::Clear()
{
    Id = 0;
    DataName.clear();
    PrintName.clear();
    Hiduke = 0;
    RyudoID = 0;
    Simei.Load(QString());
    Situon.clear();
    Situdo.clear();
    Tenkou.clear();
    Kousatu1.clear();
    Kousatu2.clear();
    Kousatu3.clear();
    Checked1 = Checked2 = false;
    ZenJyuryo1.clear();
    ZenJyuryo2.clear();
    // The row arrays are blanked, not resized.
    for (auto* a : {&Zan_g1, &Zan_g2, &Tuka_per})
        a->fill(QString());
    KojiInfo.Clear();
}

void TFuruiwakeSiken::ReadRow(const Database::Row& row)
{
    auto s = [&](const QString& name) { return Field(row, name).toString(); };
    Id = Field(row, "id").toInt();
    DataName = s("DataName");
    PrintName = s("PrintName");
    const QDate d = Field(row, "hiduke").toDate();
    // A missing or unreadable date is held as 0, the same as after Clear.
    Hiduke = d.isValid() ? DateToDateTime(d) : 0;
    RyudoID = Field(row, "RyudoID").toInt();
    Simei.Load(s("Simei"));
    Situon = s("Situon");
    Situdo = s("Situdo");
    Tenkou = s("Tenkou");
    Kousatu1 = s("Kousatu1");
    Kousatu2 = s("Kousatu2");
    Kousatu3 = s("Kousatu3");
    Checked1 = Field(row, "Checked1").toBool();
    Checked2 = Field(row, "Checked2").toBool();
    ZenJyuryo1 = s("ZenJyuryo1");
    ZenJyuryo2 = s("ZenJyuryo2");
    for (int i = 0; i < kRows; ++i) {
        Zan_g1[i] = s(ZanName(1, i));
        Zan_g2[i] = s(ZanName(2, i));
        Tuka_per[i] = s(TukaName(i));
    }
}

void TFuruiwakeSiken::LoadFirst(const QList<Database::Row>& rows)
{
    if (rows.isEmpty())
        Clear();
    else
        ReadRow(rows.first());
    // This runs after an empty result as well, in which case RyudoID has just been reset to 0 by
    // Clear.
    Kikaku.LoadById(RyudoID);
}

void TFuruiwakeSiken::LoadById(int32_t id)
{
    LoadFirst(Database::Select("select * from FuruiwakeSiken where id = :id limit 1", {{"id", id}}));
}

void TFuruiwakeSiken::LoadLatest(const QString& name, const QString& kojiCode, const QString& kosyu)
{
    QString sql = "select * from FuruiwakeSiken where DataName = :name";
    if (Filtered(kojiCode, kosyu))
        sql += LinkedFilter(kojiCode, kosyu);
    // The newest date wins, and on equal dates the lowest id wins.
    sql += " order by hiduke desc, id limit 1";
    LoadFirst(Database::Select(sql, {{"name", name}, {"koji", Bound(kojiCode)}, {"kosyu", Bound(kosyu)}}));
}

void TFuruiwakeSiken::LoadByNameDate(const QString& name, TDateTime date)
{
    LoadFirst(
        Database::Select("select * from FuruiwakeSiken where DataName = :name and hiduke = :date order by id limit 1",
                         {{"name", name}, {"date", DayOf(date)}}));
}

Database::Params TFuruiwakeSiken::RowParams(int32_t id) const
{
    using ProjectTables::Fit;
    // Text values are fitted to the same widths that TableFields declares for their columns.
    Database::Params p{
        {"id", id},
        {"DataName", Fit(DataName, 64)},
        {"PrintName", Fit(PrintName, 64)},
        {"hiduke", DayOf(Hiduke)},
        {"RyudoID", RyudoID},
        {"Simei", Fit(Simei.Name, 16)},
        {"Situon", Fit(Situon, 10)},
        {"Situdo", Fit(Situdo, 10)},
        {"Tenkou", Fit(Tenkou, 20)},
        {"Kousatu1", Fit(Kousatu1, 255)},
        {"Kousatu2", Fit(Kousatu2, 100)},
        {"Kousatu3", Fit(Kousatu3, 100)},
        {"Checked1", Checked1},
        {"Checked2", Checked2},
        {"ZenJyuryo1", Fit(ZenJyuryo1, 16)},
        {"ZenJyuryo2", Fit(ZenJyuryo2, 16)},
    };
    for (int i = 0; i < kRows; ++i) {
        p.insert(ZanName(1, i), Fit(Zan_g1[i], kZanSize));
        p.insert(ZanName(2, i), Fit(Zan_g2[i], kZanSize));
        p.insert(TukaName(i), Fit(Tuka_per[i], kZanSize));
    }
    return p;
}

int32_t TFuruiwakeSiken::InsertRow() const
{
    // The new id is one above the largest id in the table. It is returned, not stored in Id.
    const int32_t id = MaxTableId(kTable) + 1;
    QStringList names, values;
    for (const Database::FieldDef& f : TableFields()) {
        names << f.name;
        values << ":" + f.name;
    }
    // The column list and the placeholders both come from TableFields, so each name appears once
    // and is bound by RowParams.
    Database::Exec("insert into FuruiwakeSiken (" + names.join(", ") + ") values (" + values.join(", ") + ")",
                   RowParams(id));
    return id;
}

void TFuruiwakeSiken::Save(const QString& name, TDateTime date)
{
    // An empty name writes nothing, and the name of the person is not saved either.
    if (name.isEmpty())
        return;
    const QVariant found = Database::SelectValue(
        "select id from FuruiwakeSiken where DataName = :name and hiduke = :date order by id limit 1",
        {{"name", name}, {"date", DayOf(date)}});
    // If no record has this name and day, a row is inserted and linked through KojiInfo.
    if (!found.isValid()) {
        Id = InsertRow();
        KojiInfo.KubunID = kKubun;
        KojiInfo.SikenID = Id;
        KojiInfo.AddIfMissing();
    } else if (MessageDlg(QStringLiteral("データを上書き保存しますか？"), MsgType::Information, mbYesNo, {}, mbNo) ==
               mrYes) {
        const int32_t id = found.toInt();
        QStringList sets;
        for (const Database::FieldDef& f : TableFields())
            sets << f.name + " = :" + f.name;
        // The update sets every column, id included, to the values held in the object, keyed by
        // the first matching id.
        Database::Exec("update FuruiwakeSiken set " + sets.join(", ") + " where id = :id", RowParams(id));
        Id = id;
        KojiInfo.KubunID = kKubun;
        KojiInfo.SikenID = Id;
        KojiInfo.AddIfMissing();
    }
    Simei.Save();
}

void TFuruiwakeSiken::Delete(const QString& name, TDateTime date)
{
    const Database::Params params{{"name", name}, {"date", DayOf(date)}};
    const auto links = Database::Select(
        "select KojiID, Kosyumei from KojiInfo where KubunID = 1 and trim(coalesce(KojiID, '')) <> '' and SikenID in "
        "(select id from FuruiwakeSiken where DataName = :name and hiduke = :date)",
        params);
    // Without a link to a nonblank project code, every record with this name and day is deleted;
    // KojiInfo rows are not touched here.
    if (links.isEmpty()) {
        Database::Exec("delete from FuruiwakeSiken where DataName = :name and hiduke = :date", params);
        return;
    }
    QString text = QStringLiteral(
        "このデータを削除するには、すべての工事データとの\r\n関連付けを削除する必要があります\r\n\r\n"
        "関連づけを削除するためには、登録済み工事情報抹消ボタン\r\nを押し、削除する工事データを選択してから"
        "「OK」ボタンを押す\r\nことによって関連づけを削除することができます。\r\n\r\n");
    TKoji koji;
    // Each link adds a line of the form [code]project name[work type] to the warning, and nothing
    // is deleted.
    for (const Database::Row& row : links) {
        const QString code = Field(row, "KojiID").toString();
        koji.Load(code);
        text += "[" + code + "]" + koji.Kojimei + "[" + Field(row, "Kosyumei").toString() + "]\r\n";
    }
    MessageDlg(text, MsgType::Warning, mbOK);
}

void TFuruiwakeSiken::ListDataNames(QStringList& list, const QString& kojiCode, const QString& kosyu)
{
    list.clear();
    // "1 = 1" gives LinkedFilter's leading "and" a condition to follow.
    QString sql = "select distinct DataName from FuruiwakeSiken where 1 = 1";
    if (Filtered(kojiCode, kosyu))
        sql += LinkedFilter(kojiCode, kosyu);
    sql += " order by DataName";
    for (const Database::Row& row : Database::Select(sql, {{"koji", Bound(kojiCode)}, {"kosyu", Bound(kosyu)}}))
        list << Field(row, "DataName").toString();
}

QList<QPair<QString, QString>> TFuruiwakeSiken::ListNameDates()
{
    QList<QPair<QString, QString>> items;
    const QList<SikenLinks::NameDate> lines = SikenLinks::NameDates(kTable, QStringLiteral("hiduke"));
    items.reserve(lines.size());
    for (const SikenLinks::NameDate& line : lines)
        items.append({line.name, line.date});
    return items;
}

void TFuruiwakeSiken::ListDates(QStringList& list, const QString& name, const QString& kojiCode, const QString& kosyu)
{
    list.clear();
    QString sql = "select hiduke from FuruiwakeSiken where DataName = :name";
    if (Filtered(kojiCode, kosyu))
        sql += LinkedFilter(kojiCode, kosyu);
    sql += " order by hiduke desc";
    for (const Database::Row& row :
         Database::Select(sql, {{"name", name}, {"koji", Bound(kojiCode)}, {"kosyu", Bound(kosyu)}}))
        list << DateToStr(DateToDateTime(Field(row, "hiduke").toDate()));
}

void TFuruiwakeSiken::ListProjects(QStringList& list, const QString& name, TDateTime date)
{
    list.clear();
    const auto rows = Database::Select(
        "select distinct KojiID from KojiInfo where KubunID = 1 and trim(coalesce(KojiID, '')) <> '' and SikenID in "
        "(select id from FuruiwakeSiken where DataName = :name and hiduke = :date) order by KojiID",
        {{"name", name}, {"date", DayOf(date)}});
    TKoji koji;
    for (const Database::Row& row : rows) {
        const QString code = Field(row, "KojiID").toString();
        koji.Load(code);
        // Entries read "code:project name", one per distinct project code.
        list << code + ":" + koji.Kojimei;
    }
}

void TFuruiwakeSiken::UnlinkProject(const QString& name, const QString& kojiCode, TDateTime date)
{
    // A blank code removes nothing. Otherwise every link to that exact code is removed from all
    // records with this name and day.
    if (TrimBlanks(kojiCode).isEmpty())
        return;
    Database::Exec(
        "delete from KojiInfo where KubunID = 1 and KojiID = :koji and SikenID in "
        "(select id from FuruiwakeSiken where DataName = :name and hiduke = :date)",
        {{"name", name}, {"koji", kojiCode}, {"date", DayOf(date)}});
}

QList<QPair<QString, QStringList>> TFuruiwakeSiken::ProjectTree(const QString& kojiCode)
{
    QList<QPair<QString, QStringList>> tree;
    const auto rows = Database::Select(
        "select distinct DataName, hiduke from FuruiwakeSiken where id in "
        "(select SikenID from KojiInfo where KojiID = :koji and KubunID = 1) order by DataName, hiduke",
        {{"koji", kojiCode}});
    for (const Database::Row& row : rows) {
        const QString name = Field(row, "DataName").toString();
        // Grouping relies on the rows being ordered by DataName. For example, (A, d1), (A, d2) and
        // (B, d1) give A with [d1, d2] and then B with [d1].
        if (tree.isEmpty() || tree.last().first != name)
            tree << qMakePair(name, QStringList());
        tree.last().second << DateToStr(DateToDateTime(Field(row, "hiduke").toDate()));
    }
    return tree;
}

void TFuruiwakeSiken::MakeTestData()
{
    auto random = [](int n) { return TruncToInt(RandomUnit() * n); };
    const double factors[5] = {0.1, 0.25, 0.5, 0.25, 0.1};
    // This inserts 501 unlinked records, testdata_0 to testdata_500, all dated now; the object
    // keeps the last one's values and its Id is left unchanged.
    for (int n = 0; n <= 500; ++n) {
        DataName = QStringLiteral("testdata_%1").arg(n);
        PrintName = DataName + "prnname";
        Hiduke = NowDateTime();
        RyudoID = random(10);
        Simei.Name = QStringLiteral("試験者");
        Situon = QString::number(20 + random(10));
        Situdo = QString::number(30 + random(10));
        Tenkou = QStringLiteral("晴れ");
        Kousatu1 = "1";
        Kousatu2 = "2";
        Kousatu3 = "3";
        Checked1 = Checked2 = true;
        ZenJyuryo1 = QString::number(14900 + random(200));
        ZenJyuryo2 = QString::number(14900 + random(200));
        const int z = StrToIntSafe(ZenJyuryo1);
        for (auto* zan : {&Zan_g1, &Zan_g2}) {
            zan->fill(QString());
            (*zan)[0] = "0";
            for (int r = 1; r <= 5; ++r)
                (*zan)[r] = QString::number(TruncToInt((random(10) / 100.0 + factors[r - 1]) * z));
        }
        Tuka_per.fill(QString());
        InsertRow();
    }
}

QStringList TFuruiwakeSiken::RemarksLines(const QString& text)
{
    // Remarks are split and joined the same way as in THinkanSimdata.
    return THinkanSimdata::SplitLines(text);
}

QString TFuruiwakeSiken::JoinRemarks(const QStringList& lines)
{
    return THinkanSimdata::JoinLines(lines);
}
