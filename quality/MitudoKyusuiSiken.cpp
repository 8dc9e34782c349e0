/*
 * Stores one aggregate density test as a row of the MitudoKyusuiSiken table and links it to
 * projects through KojiInfo. kHeadTexts maps text columns to members through member pointers, so
 * Clear, ReadRow and WriteParams walk one list in table order. Grid cells go to columns named by
 * GridColumn for both specimens. Save finds the row by name and date, inserts or updates it, then
 * records the project link and the tester. Deletion, listings and project links are handed to
 * SikenLinks with this test's table and kind.
 */
#include "quality/MitudoKyusuiSiken.h"

#include "data/ProjectTables.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"

using Database::Field;
using Database::FieldType;
using Database::Row;

// The print functions draw nothing while this is null.
TMitudoKyusuiSiken* MitudoKyusuiSikenObj = nullptr;

namespace {

// Runs the index declaration once during static initialisation; the bool exists only to hold the
// call.
[[maybe_unused]] const bool indexesDeclared =
    Database::DeclareIndexes(TMitudoKyusuiSiken::kTable, SikenLinks::TableIndexes());

// A text column's name, the width Fit cuts the text to, and the member it maps to.
struct TextField {
    const char* column;
    int size;
    QString TMitudoKyusuiSiken::*member;
};

// The text columns before the grid, in table order; hiduke, Simei and
// Kotuzaisyu are handled on their own.
const TextField kHeadTexts[] = {
    {"DataName", 64, &TMitudoKyusuiSiken::DataName}, {"PrintName", 64, &TMitudoKyusuiSiken::PrintName},
    {"Situon", 10, &TMitudoKyusuiSiken::Situon},     {"Situdo", 10, &TMitudoKyusuiSiken::Situdo},
    {"Tenkou", 20, &TMitudoKyusuiSiken::Tenkou},     {"KansouOndo", 20, &TMitudoKyusuiSiken::KansouOndo},
    {"Furasuko", 20, &TMitudoKyusuiSiken::Furasuko},
};
// Width of every grid column, both in the table definition and when fitting values for writing.
constexpr int kGridSize = 10;
constexpr int kBikouSize = 255;

// GridColumn(2, 17) gives "Grid2_17".
QString GridColumn(int specimen, int j)
{
    return QStringLiteral("Grid%1_%2").arg(specimen).arg(j);
}

}  // namespace

const SikenLinks::TestTable& TMitudoKyusuiSiken::Table()
{
    // Built once, on the first call.
    static const SikenLinks::TestTable t{kTable, kKubun};
    return t;
}

TMitudoKyusuiSiken::TMitudoKyusuiSiken()
{
    TKojiInfo::CreateTables();
    KojiInfo.Koji.Clear();
}

// Column order: id, the head texts with hiduke, Simei and Kotuzaisyu among them, 36 grid columns,
// then bikou. Save builds its column list from this, so the definition and the SQL stay in step.
QList<Database::FieldDef> TMitudoKyusuiSiken::TableFields()
{
    auto text = [](const QString& name, int size) { return Database::FieldDef{name, FieldType::String, size}; };
    QList<Database::FieldDef> f = {{"id", FieldType::Integer, 0, true},
                                   text("DataName", 64),
                                   text("PrintName", 64),
                                   {"hiduke", FieldType::Date},
                                   text("Simei", 16),
                                   text("Situon", 10),
                                   text("Situdo", 10),
                                   text("Tenkou", 20),
                                   text("KansouOndo", 20),
                                   text("Furasuko", 20),
                                   {"Kotuzaisyu", FieldType::Integer}};
    for (int s = 1; s <= 2; ++s)
        for (int j = 0; j < kGridValues; ++j)
            f << text(GridColumn(s, j), kGridSize);
    f << text("bikou", kBikouSize);
    return f;
}

int TMitudoKyusuiSiken::CreateTable()
{
    Database::Session db;
    // An existing table returns 1 without asking.
    if (db.TableExists(kTable))
        return 1;
    if (AskToCreateTable(Offered()))
        db.CreateTable(QStringLiteral("mitudoKyusuiSiken"), TableFields());
    return 0;
}

OfferedTable TMitudoKyusuiSiken::Offered()
{
    return {kTable, QStringLiteral("骨材の密度及び吸水率試験")};
}

// Every head text is emptied through its member pointer.
void TMitudoKyusuiSiken::Clear()
{
    for (const TextField& f : kHeadTexts)
        (this->*f.member).clear();
    Grid1.fill(QString());
    Grid2.fill(QString());
    Bikou.clear();
    Hiduke = 0;
    Kotuzaisyu = 0;
    Simei.Load(QString());
    KojiInfo.Clear();
}

void TMitudoKyusuiSiken::ReadRow(const Row& row)
{
    // Each value is read from the row by column name, so the order of kHeadTexts does not matter
    // here.
    Id = Field(row, "id").toInt();
    for (const TextField& f : kHeadTexts)
        this->*f.member = Field(row, f.column).toString();
    Hiduke = SikenLinks::RowDate(row);
    Kotuzaisyu = Field(row, "Kotuzaisyu").toInt();
    for (int j = 0; j < kGridValues; ++j) {
        Grid1[j] = Field(row, GridColumn(1, j)).toString();
        Grid2[j] = Field(row, GridColumn(2, j)).toString();
    }
    Bikou = Field(row, "bikou").toString();
    Simei.Load(Field(row, "Simei").toString());
}

void TMitudoKyusuiSiken::LoadLatest(const QString& name, const QString& code, const QString& kosyu)
{
    // No matching row empties the record instead of leaving the previous test in it.
    const Row row = SikenLinks::FirstOfName(Table(), name, code, kosyu);
    if (row.isEmpty())
        Clear();
    else
        ReadRow(row);
}

void TMitudoKyusuiSiken::LoadByNameDate(const QString& name, TDateTime date)
{
    const Row row = SikenLinks::FirstOfNameDate(Table(), name, date);
    if (!row.isEmpty()) {
        ReadRow(row);
        return;
    }
    // Kept because Clear empties them and the caller's new test keeps these names.
    const QString dataName = DataName;
    const QString printName = PrintName;
    Clear();
    DataName = dataName;
    PrintName = printName;
}

// Every text is cut to its column width; the id is not added here, because Save sets it by branch.
Database::Params TMitudoKyusuiSiken::WriteParams() const
{
    using ProjectTables::Fit;
    Database::Params p;
    for (const TextField& f : kHeadTexts)
        p.insert(f.column, Fit(this->*f.member, f.size));
    p.insert("hiduke", SikenLinks::DateParam(Hiduke));
    p.insert("Simei", Fit(Simei.Name, TSimei::kNameSize));
    p.insert("Kotuzaisyu", Kotuzaisyu);
    for (int j = 0; j < kGridValues; ++j) {
        p.insert(GridColumn(1, j), Fit(Grid1[j], kGridSize));
        p.insert(GridColumn(2, j), Fit(Grid2[j], kGridSize));
    }
    p.insert("bikou", Fit(Bikou, kBikouSize));
    return p;
}

void TMitudoKyusuiSiken::Save(const QString& name, TDateTime date)
{
    // 0 means no stored test of that name and date, so a new row is inserted.
    const int32_t found = SikenLinks::IdOf(Table(), name, date);
    Database::Params p = WriteParams();
    QStringList columns;
    for (const Database::FieldDef& f : TableFields())
        columns << f.name;
    // Removed because both statements name id separately.
    columns.removeFirst();  // id
    if (found == 0) {
        // The new id is one more than the largest id in the table.
        p.insert("id", MaxTableId(kTable) + 1);
        // For columns "DataName" and "PrintName" this gives "insert into MitudoKyusuiSiken (id,
        // DataName, PrintName) values (:id, :DataName, :PrintName)".
        Database::Exec(QStringLiteral("insert into %1 (id, %2) values (:id, :%3)")
                           .arg(kTable, columns.join(", "), columns.join(", :")),
                       p);
    } else {
        // Answering No leaves the row as it was and also skips the project link and the tester
        // save.
        if (MessageDlg(QStringLiteral("データを上書き保存しますか？"), MsgType::Information, mbYesNo, {}, mbNo) !=
            mrYes)
            return;
        QStringList sets;
        for (const QString& c : columns)
            sets << c + " = :" + c;
        p.insert("id", found);
        Database::Exec(QStringLiteral("update %1 set %2 where id = :id").arg(kTable, sets.join(", ")), p);
    }
    // Taken from the parameters, so it holds the new id or the found one.
    Id = p.value("id").toInt();
    KojiInfo.KubunID = kKubun;
    KojiInfo.SikenID = Id;
    KojiInfo.AddIfMissing();
    Simei.Save();
}

void TMitudoKyusuiSiken::Delete(const QString& name, const QString& code, const QString& kosyu, TDateTime date)
{
    // Read before any unlinking, so the count is the one before this delete.
    const QList<SikenLinks::ProjectLink> links = SikenLinks::LinksOf(Table(), name, date);
    // With a project filter the link to that work type goes first; full deletion is offered only
    // when the test had at most one link.
    if (SikenLinks::Filtered(code, kosyu)) {
        SikenLinks::UnlinkWorkType(Table(), name, code, kosyu, date);
        if (links.size() <= 1 &&
            MessageDlg(QStringLiteral("工事データとの関連付けは削除されました\r\nこのデータを完全に削除しますか？"),
                       MsgType::Warning, mbYesNo, {}, mbNo) == mrYes)
            SikenLinks::DeleteRows(Table(), name, date);
    } else if (links.isEmpty()) {
        SikenLinks::DeleteRows(Table(), name, date);
    } else {
        MessageDlg(SikenLinks::LinkedDeleteRefusal(links), MsgType::Warning, mbOK);
    }
}

QStringList TMitudoKyusuiSiken::ListDataNames(const QString& code, const QString& kosyu)
{
    return SikenLinks::DataNames(Table(), code, kosyu);
}

QList<SikenLinks::NameDate> TMitudoKyusuiSiken::ListNameDates()
{
    return SikenLinks::NameDates(Table());
}

QStringList TMitudoKyusuiSiken::ListDates(const QString& name, const QString& code, const QString& kosyu)
{
    return SikenLinks::Dates(Table(), name, code, kosyu);
}

QStringList TMitudoKyusuiSiken::ListProjects(const QString& name, TDateTime date)
{
    return SikenLinks::Projects(Table(), name, date);
}

void TMitudoKyusuiSiken::UnlinkProject(const QString& name, const QString& code, TDateTime date)
{
    SikenLinks::Unlink(Table(), name, code, date);
}

QList<SikenLinks::TreeRoot> TMitudoKyusuiSiken::FillProjectTree(const QString& code)
{
    return SikenLinks::ProjectTree(Table(), code);
}

// Split at CR with only one trailing empty piece dropped: "a\rb\r" and "a\rb" both give ["a",
// "b"].
QStringList TMitudoKyusuiSiken::BikouLines(const QString& bikou)
{
    QStringList lines = bikou.split(QChar(13));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString TMitudoKyusuiSiken::LinesToBikou(const QStringList& lines)
{
    // Each line gets a CR, so BikouLines gives back the same list when no line holds a CR: ["a",
    // ""] becomes "a\r\r", which splits back to ["a", ""].
    QString s;
    for (const QString& l : lines)
        s += l + QChar(13);
    return s;
}

QList<TDateTime> TMitudoKyusuiSiken::ListPrintDates(const QString& name, const QString& code)
{
    QList<Row> rows;
    // Without a code, every test of the name is listed.
    if (code.isEmpty())
        rows = Database::Select("select hiduke from MitudoKyusuiSiken where DataName = :name order by hiduke, id",
                                {{"name", name}});
    else
        rows = Database::Select(
            "select distinct m.id, m.hiduke from MitudoKyusuiSiken m where m.DataName = :name "
            "and m.id in (select SikenID from KojiInfo where KubunID = :kubun and KojiID = :code) "
            "order by m.hiduke, m.id",
            {{"name", name}, {"kubun", kKubun}, {"code", code}});
    QList<TDateTime> dates;
    for (const Row& r : rows)
        dates << SikenLinks::RowDate(r);
    return dates;
}

QMultiMap<QString, QString> TMitudoKyusuiSiken::LinkedWorkTypes(int32_t id)
{
    // A multimap because one project code can link several work types.
    QMultiMap<QString, QString> types;
    const auto rows = Database::Select("select KojiID, Kosyumei from KojiInfo where KubunID = :kubun and SikenID = :id",
                                       {{"kubun", kKubun}, {"id", id}});
    for (const Row& r : rows)
        types.insert(Field(r, "KojiID").toString(), Field(r, "Kosyumei").toString());
    return types;
}
