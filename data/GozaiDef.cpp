#include "data/GozaiDef.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cstring>
#include <vector>

#include "data/Gozai.h"
#include "data/Plant.h"
#include "data/TableOffer.h"
#include "foundation/Conv.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/ShortString.h"

TGozaiDef* GokakuGozaiDef = nullptr;
TPlant* GokakuPlant = nullptr;
TGozaiDef* GozaiDefH = nullptr;
TPlant* GozaiDefHPlant = nullptr;

using Database::FieldDef;
using Database::FieldType;
using Database::Params;
using Database::Row;
using Database::Session;

namespace {

// A text as the table's String(N) field keeps it: cut to N bytes at a
// character boundary, so that what is looked up is what was stored.
template <int N>
QString Cut(const QString& text)
{
    ShortString<N> s;
    s.Set(text);
    return s.Str();
}

// The parameter letters of the row statements: :A is the id, :B on the values.
QString Letter(int i)
{
    return QString(QChar('A' + i));
}

QString HBField(int i)
{
    return QStringLiteral("D%1").arg(i, 2, 10, QChar('0'));
}
QString RangeField(int i)
{
    return QStringLiteral("R%1").arg(i);
}

int32_t NextOf(Session& s, const QString& sql, const Params& params = {})
{
    const QVariant v = s.SelectValue(sql, params);
    return (v.isNull() ? 0 : TruncToInt(v.toDouble())) + 1;
}

// Asks before creating a missing table; true when it existed.
bool CreateAsked(const QString& table, const QString& question, const QString& caption, const QList<FieldDef>& fields)
{
    Session s;
    if (s.TableExists(table))
        return true;
    if (MessageDlg(question, MsgType::Confirmation, mbYesNo, caption) == mrYes)
        s.CreateTable(table, fields);
    return false;
}

// The row tables are keyed by their ID.
QList<FieldDef> RowTableFields(const QStringList& values, FieldType type, int size)
{
    QList<FieldDef> fields{{"ID", FieldType::Integer, 0, true}};
    for (const QString& f : values)
        fields.append({f, type, size});
    return fields;
}

[[maybe_unused]] const bool indexesDeclared =
    Database::DeclareIndexes("GozaiDef", {{"id"}, {"DataName"}}) && Database::DeclareIndexes("HBHaigoritu", {{"ID"}}) &&
    Database::DeclareIndexes("RyudoRange", {{"ID"}}) &&
    Database::DeclareIndexes("ZairyoIndex", {{"ZKubun", "ZName"}, {"ZKubun", "LNO"}});

// ---- the row operations on an open session, so a definition's save is one
// transaction ----

// The row of that id in a row table, or an empty row when there is none.
Row SelectRow(Session& s, const QString& table, int32_t id)
{
    const QList<Row> rows = s.Select("select * from " + table + " where ID=:A limit 1", {{"A", id}});
    return rows.isEmpty() ? Row() : rows.first();
}

// Stores the values of a row table's row: over the row of id, else as a new
// row whose id is the next one (written back to id). The id parameter stands
// in both places of the update, so the row keeps its id.
void StoreRow(Session& s, const QString& table, const QStringList& fields, int32_t& id, const QVariantList& values)
{
    QStringList params, sets;
    for (int i = 0; i < fields.size(); ++i) {
        params << ":" + Letter(i + 1);
        sets << fields[i] + "=:" + Letter(i + 1);
    }
    QString sql;
    if (s.SelectValue("select 1 from " + table + " where ID=:A limit 1", {{"A", id}}).isValid()) {
        sql = "update " + table + " set ID=:A," + sets.join(',') + " where ID=:A";
    } else {
        id = NextOf(s, "select Max(ID) from " + table);
        sql = "insert into " + table + " (ID," + fields.join(',') + ") values (:A," + params.join(',') + ")";
    }
    Params p{{"A", id}};
    for (int i = 0; i < values.size(); ++i)
        p.insert(Letter(i + 1), values[i]);
    s.Exec(sql, p);
}

QStringList HBFields()
{
    QStringList f;
    for (int i = 0; i < THotbinHaigoritu::kCount; ++i)
        f << HBField(i);
    return f;
}

QStringList RangeFields()
{
    QStringList f;
    for (int i = 0; i < TRyudoRange::kCount; ++i)
        f << RangeField(i);
    return f;
}

void LoadRatio(Session& s, THotbinHaigoritu& h, int32_t id)
{
    const Row row = SelectRow(s, "HBHaigoritu", id);
    h.ClearHotbinHaigoritu();
    h.ID = row.isEmpty() ? id : Database::Field(row, "ID").toInt();
    for (int i = 0; i < THotbinHaigoritu::kCount && !row.isEmpty(); ++i)
        h.D[i] = Database::Field(row, HBField(i)).toDouble();
}

void SaveRatio(Session& s, THotbinHaigoritu& h)
{
    QVariantList values;
    for (double d : h.D)
        values << d;
    StoreRow(s, "HBHaigoritu", HBFields(), h.ID, values);
}

void LoadRange(Session& s, TRyudoRange& r, int32_t id)
{
    const Row row = SelectRow(s, "RyudoRange", id);
    r.ClearRyudoRange();
    r.ID = row.isEmpty() ? id : Database::Field(row, "ID").toInt();
    for (int i = 0; i < TRyudoRange::kCount && !row.isEmpty(); ++i)
        r.R[i] = Database::Field(row, RangeField(i)).toString();
}

void SaveRange(Session& s, TRyudoRange& r)
{
    QVariantList values;
    for (const QString& text : r.R)
        values << Cut<10>(text);
    StoreRow(s, "RyudoRange", RangeFields(), r.ID, values);
}

void AddName(Session& s, TZairyoIndex& z)
{
    if (z.ZName.isEmpty())
        return;
    const QString name = Cut<64>(z.ZName);
    const Params key{{"ZKubun", z.ZKubun}, {"ZName", name}};
    if (s.SelectValue("select 1 from ZairyoIndex where (ZKubun=:ZKubun) and (ZName=:ZName) limit 1", key).isValid())
        return;
    z.Lno = NextOf(s, "select Max(Lno) from ZairyoIndex where ZKubun=:ZKubun", {{"ZKubun", z.ZKubun}});
    s.Exec("insert into ZairyoIndex (ZKubun, Lno, ZName) values (:ZKubun, :Lno, :ZName)",
           {{"ZKubun", z.ZKubun}, {"Lno", z.Lno}, {"ZName", name}});
}

// The GozaiDef columns after id, DataName, PrintName, RyudoID, Kosyu, Ruiseki.
QStringList TailFields()
{
    QStringList f;
    for (int i = 0; i < TGozaiDef::kDensities; ++i)
        f << QStringLiteral("Mitudo%1").arg(i);
    for (int i = 0; i < TGozaiDef::kRatioRows; ++i)
        f << QStringLiteral("RituID%1").arg(i);
    for (int i = 0; i < TGozaiDef::kColumns; ++i)
        f << QStringLiteral("RyudoID%1").arg(i);
    for (int i = 0; i < TGozaiDef::kColumns; ++i)
        f << QStringLiteral("Jyuryo%1").arg(i);
    return f;
}

QString JuryoSetting(int i)
{
    return QStringLiteral("Juryo%1").arg(i);
}

}  // namespace

// ---------------------------------------------------------------------------
// THotbinHaigoritu

bool THotbinHaigoritu::CreateTable()
{
    return CreateAsked("HBHaigoritu", QStringLiteral("データを作成しますか?"), QStringLiteral("HBHaigoritu.DB"),
                       RowTableFields(HBFields(), FieldType::Float, 0));
}

void THotbinHaigoritu::LoadHotbinHaigoritu(int32_t id)
{
    Session s;
    LoadRatio(s, *this, id);
}

void THotbinHaigoritu::SaveHotbinHaigoritu()
{
    Session s;
    SaveRatio(s, *this);
}

void THotbinHaigoritu::DeleteHotbinHaigoritu()
{
    Database::Exec("delete from HBHaigoritu where ID=:A", {{"A", ID}});
}

void THotbinHaigoritu::ClearHotbinHaigoritu()
{
    ID = 0;
    D.fill(0.0);
}

int32_t THotbinHaigoritu::NextHotbinHaigorituId()
{
    Session s;
    return NextOf(s, "select Max(ID) from HBHaigoritu");
}

// ---------------------------------------------------------------------------
// TRyudoRange

bool TRyudoRange::CreateTable()
{
    return CreateAsked("RyudoRange", QStringLiteral("データを作成しますか?"), QStringLiteral("RyudoRange.DB"),
                       RowTableFields(RangeFields(), FieldType::String, 10));
}

void TRyudoRange::LoadRyudoRange(int32_t id)
{
    Session s;
    LoadRange(s, *this, id);
}

void TRyudoRange::SaveRyudoRange()
{
    Session s;
    SaveRange(s, *this);
}

void TRyudoRange::DeleteRyudoRange()
{
    Database::Exec("delete from RyudoRange where ID=:A", {{"A", ID}});
}

void TRyudoRange::ClearRyudoRange()
{
    ID = 0;
    for (QString& r : R)
        r.clear();
}

int32_t TRyudoRange::NextRyudoRangeId()
{
    Session s;
    return NextOf(s, "select Max(ID) from RyudoRange");
}

bool TRyudoRange::IsRyudoRangeEmpty() const
{
    for (const QString& r : R)
        if (!r.isEmpty())
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// TZairyoIndex

bool TZairyoIndex::CreateTable()
{
    Session s;
    if (s.TableExists("ZairyoIndex"))
        return true;
    s.CreateTable("ZairyoIndex", {{"ZKubun", FieldType::Integer, 0, true},
                                  {"LNO", FieldType::Integer, 0, true},
                                  {"ZName", FieldType::String, 64}});
    return false;
}

int32_t TZairyoIndex::NextZairyoIndexLno() const
{
    Session s;
    return NextOf(s, "select Max(Lno) from ZairyoIndex where ZKubun=:ZKubun", {{"ZKubun", ZKubun}});
}

void TZairyoIndex::DeleteZairyoIndexKind() const
{
    Database::Exec("delete from ZairyoIndex where ZKubun=:ZKubun", {{"ZKubun", ZKubun}});
}

void TZairyoIndex::AddZairyoIndexName()
{
    Session s;
    AddName(s, *this);
}

QStringList TZairyoIndex::ListKind(int32_t zkubun)
{
    QStringList names;
    for (const Row& row :
         Database::Select("select * from ZairyoIndex where ZKubun=:ZKubun order by Lno", {{"ZKubun", zkubun}}))
        names << Database::Field(row, "ZName").toString();
    return names;
}

void TZairyoIndex::StoreKind(int32_t zkubun, const QStringList& names)
{
    // Each name is numbered on from 1 in the order given, a repeat of a name
    // (as stored) skipped: wanted[i] is stored under Lno i + 1.
    QStringList wanted;
    QSet<QString> listed;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        const QString stored = Cut<64>(name);
        if (listed.contains(stored))
            continue;
        listed.insert(stored);
        wanted << stored;
    }
    // The kind ends up with exactly these rows, but only the rows that differ
    // are written: a list saved as it was, or with a name added, changes a
    // few rows of thousands, and little has to reach the disk. A row keeps its
    // place when its number is a whole number in the list not held by an
    // earlier row; it is renamed when its name differs; every other row goes.
    QList<Params> drop, rename, add;
    std::vector<bool> held(size_t(wanted.size()), false);
    Session s;
    s.Begin();
    s.SelectEach("select rowid, Lno, ZName from ZairyoIndex where ZKubun=:ZKubun", {{"ZKubun", zkubun}},
                 [&](const QVariantList& v) {
                     const qint64 row = v[0].toLongLong();
                     const qint64 lno = v[1].typeId() == QMetaType::LongLong ? v[1].toLongLong() : 0;
                     if (lno < 1 || lno > wanted.size() || held[size_t(lno - 1)]) {
                         drop.append({{"row", row}});
                         return;
                     }
                     held[size_t(lno - 1)] = true;
                     const QString& name = wanted[lno - 1];
                     if (v[2].isNull() || v[2].typeId() != QMetaType::QString || v[2].toString() != name)
                         rename.append({{"row", row}, {"ZName", name}});
                 });
    for (qsizetype i = 0; i < wanted.size(); ++i)
        if (!held[size_t(i)])
            add.append({{"ZKubun", zkubun}, {"Lno", int32_t(i + 1)}, {"ZName", wanted[i]}});
    s.ExecEach("delete from ZairyoIndex where rowid=:row", drop);
    s.ExecEach("update ZairyoIndex set ZName=:ZName where rowid=:row", rename);
    s.ExecEach("insert into ZairyoIndex (ZKubun, Lno, ZName) values (:ZKubun, :Lno, :ZName)", add);
    s.Commit();
}

// ---------------------------------------------------------------------------
// TGozaiDef

TGozaiDef::TGozaiDef(QObject* owner) : TGozaiDef(owner, NoTables)
{
    TZairyoIndex::CreateTable();
}

TGozaiDef::TGozaiDef(QObject* owner, NoTablesTag)
    : QObject(owner), kikaku_(std::make_unique<UnitRyudoKikaku::TRyudoKikaku>())
{
    kikaku_->SetName(QString::fromUtf8(kStandardName));
    for (auto& h : Haigoritu)
        h = std::make_unique<THotbinHaigoritu>();
    for (auto& r : Ryudo)
        r = std::make_unique<TRyudoRange>();
}

TGozaiDef::~TGozaiDef() = default;

bool TGozaiDef::CreateTables()
{
    QList<FieldDef> fields{{"id", FieldType::Integer, 0, true},  {"DataName", FieldType::String, 64},
                           {"PrintName", FieldType::String, 64}, {"RyudoID", FieldType::Integer, 0},
                           {"Kosyu", FieldType::Integer, 0},     {"Ruiseki", FieldType::Boolean, 0}};
    for (const QString& f : TailFields()) {
        if (f.startsWith("Mitudo"))
            fields.append({f, FieldType::String, 32});
        else if (f.startsWith("Jyuryo"))
            fields.append({f, FieldType::String, 20});
        else
            fields.append({f, FieldType::Integer, 0});
    }
    UnitRyudoKikaku::TRyudoKikaku::CreateTable();
    // The definition and its two row tables are one master to the user: one
    // question for all of them that are missing, not one each in a row.
    const struct {
        QString name;
        QList<FieldDef> fields;
    } tables[] = {{"GozaiDef", fields},
                  {"HBHaigoritu", RowTableFields(HBFields(), FieldType::Float, 0)},
                  {"RyudoRange", RowTableFields(RangeFields(), FieldType::String, 10)}};
    Session s;
    QStringList missing;
    for (const auto& t : tables)
        if (!s.TableExists(t.name))
            missing << t.name;
    if (missing.isEmpty())
        return true;
    if (AskYesNo(MissingTablesQuestion()))
        for (const auto& t : tables)
            if (missing.contains(t.name))
                s.CreateTable(t.name, t.fields);
    return !missing.contains("GozaiDef");
}

QString TGozaiDef::MissingTablesQuestion()
{
    return ::MissingTablesQuestion({QStringLiteral("品質管理の合材データ")});
}

void TGozaiDef::ListNames(QStringList& list)
{
    list.clear();
    for (const Row& row : Database::Select("select DataName from GozaiDef order by DataName"))
        list << Database::Field(row, "DataName").toString();
}

QStringList TGozaiDef::ListNames()
{
    QStringList list;
    ListNames(list);
    return list;
}

int32_t TGozaiDef::NextId()
{
    Session s;
    return NextOf(s, "select Max(ID) from GozaiDef");
}

void TGozaiDef::Clear()
{
    ID = 0;
    DataName.clear();
    PrintName.clear();
    // The whole standard "[0]標準", not just its name: its name over the
    // ranges and id of the previous standard would show one standard and
    // store another.
    const QString standard = QString::fromUtf8(kStandardName);
    if (Database::TableExists(UnitRyudoKikaku::kTableName))
        kikaku_->LoadByName(standard);
    if (kikaku_->Name() != standard) {
        kikaku_->Clear();
        kikaku_->SetName(standard);
    }
    Kosyu = 0;
    Ruiseki = false;
    // Rows of id 0 are never stored, so loading it clears them.
    for (auto& h : Haigoritu)
        h->LoadHotbinHaigoritu(0);
    for (auto& r : Ryudo)
        r->LoadRyudoRange(0);
    for (QString& m : Mitudo)
        m.clear();
    for (QString& j : Jyuryo)
        j.clear();
}

bool TGozaiDef::Load(const QString& name)
{
    Session s;
    const QList<Row> rows = s.Select("select * from GozaiDef where DataName=:A limit 1", {{"A", Cut<64>(name)}});
    if (rows.isEmpty()) {
        Clear();
        DataName = name;
        PrintName = name;
        return false;
    }
    const Row& row = rows.first();
    ID = Database::Field(row, "id").toInt();
    DataName = Database::Field(row, "DataName").toString();
    PrintName = Database::Field(row, "PrintName").toString();
    kikaku_->LoadById(Database::Field(row, "RyudoID").toInt());
    Kosyu = Database::Field(row, "Kosyu").toInt();
    Ruiseki = Database::Field(row, "Ruiseki").toBool();
    for (int i = 0; i < kDensities; ++i)
        Mitudo[i] = Database::Field(row, QStringLiteral("Mitudo%1").arg(i)).toString();
    for (int i = 0; i < kRatioRows; ++i)
        LoadRatio(s, *Haigoritu[i], Database::Field(row, QStringLiteral("RituID%1").arg(i)).toInt());
    for (int i = 0; i < kColumns; ++i) {
        LoadRange(s, *Ryudo[i], Database::Field(row, QStringLiteral("RyudoID%1").arg(i)).toInt());
        Jyuryo[i].clear();
        if (Ryudo[i]->IsRyudoRangeEmpty())
            continue;
        // The mass range last stored for this column wins over the row's own.
        Jyuryo[i] = ReadRegString(JuryoSetting(i));
        if (Jyuryo[i].isEmpty())
            Jyuryo[i] = Database::Field(row, QStringLiteral("Jyuryo%1").arg(i)).toString();
    }
    return true;
}

void TGozaiDef::Save(const QString& name)
{
    // Remember the ids: a failed save must not leave the object pointing at
    // rows that were rolled back.
    const int32_t oldId = ID;
    std::array<int32_t, kRatioRows> oldRatioIds{};
    std::array<int32_t, kColumns> oldRangeIds{};
    for (int i = 0; i < kRatioRows; ++i)
        oldRatioIds[i] = Haigoritu[i]->ID;
    for (int i = 0; i < kColumns; ++i)
        oldRangeIds[i] = Ryudo[i]->ID;

    try {
        Session s;
        s.Begin();
        const QString key = Cut<64>(name);
        const QList<Row> rows = s.Select("select id from GozaiDef where dataName=:A limit 1", {{"A", key}});
        const QStringList tail = TailFields();
        QString sql;
        if (rows.isEmpty()) {
            QStringList params;
            for (const QString& f : tail)
                params << ":" + f;
            sql = "insert into GozaiDef (ID,DataName,PrintName,RyudoID,Kosyu,Ruiseki," + tail.join(',') +
                  ") values (:ID,:DataName,:PrintName,:RyudoID,:Kosyu,:Ruiseki," + params.join(',') + ")";
            // A new definition gets rows of its own; those of the definition it
            // was loaded from stay as they are.
            for (auto& h : Haigoritu)
                h->ID = 0;
            for (auto& r : Ryudo)
                r->ID = 0;
            ID = NextOf(s, "select Max(ID) from GozaiDef");
        } else {
            QStringList sets;
            for (const QString& f : tail)
                sets << f + "=:" + f;
            sql =
                "update GozaiDef Set ID=:ID,DataName=:DataName,PrintName=:PrintName,RyudoID=:RyudoID,"
                "Kosyu=:Kosyu,Ruiseki=:Ruiseki," +
                sets.join(',') + " where ID=:ID";
            ID = Database::Field(rows.first(), "id").toInt();
        }

        Params p{{"ID", ID},
                 {"DataName", Cut<64>(DataName)},
                 {"PrintName", Cut<64>(PrintName)},
                 {"RyudoID", kikaku_->ID},
                 {"Kosyu", Kosyu},
                 {"Ruiseki", Ruiseki}};
        for (int i = 0; i < kDensities; ++i)
            p.insert(QStringLiteral("Mitudo%1").arg(i), Cut<32>(Mitudo[i]));
        for (int i = 0; i < kRatioRows; ++i) {
            SaveRatio(s, *Haigoritu[i]);
            p.insert(QStringLiteral("RituID%1").arg(i), Haigoritu[i]->ID);
        }
        for (int i = 0; i < kColumns; ++i) {
            SaveRange(s, *Ryudo[i]);
            p.insert(QStringLiteral("RyudoID%1").arg(i), Ryudo[i]->ID);
        }
        for (int i = 0; i < kColumns; ++i)
            p.insert(QStringLiteral("Jyuryo%1").arg(i), Cut<20>(Jyuryo[i]));
        s.Exec(sql, p);

        if (!DataName.isEmpty()) {
            TZairyoIndex z;
            z.ZKubun = TZairyoIndex::kAsphaltMixtures;
            z.ZName = DataName;
            AddName(s, z);
        }
        s.Commit();
    } catch (...) {
        ID = oldId;
        for (int i = 0; i < kRatioRows; ++i)
            Haigoritu[i]->ID = oldRatioIds[i];
        for (int i = 0; i < kColumns; ++i)
            Ryudo[i]->ID = oldRangeIds[i];
        throw;
    }
    // The settings follow the tables only once those hold the save.
    QList<std::pair<QString, QString>> ranges;
    for (int i = 0; i < kColumns; ++i)
        if (StrToFloatLoose(Jyuryo[i]) > 0)
            ranges.append({JuryoSetting(i), Jyuryo[i]});
    WriteRegStrings(ranges);
}

void TGozaiDef::Delete()
{
    Session s;
    s.Begin();
    s.Exec("delete from GozaiDef where ID=:A", {{"A", ID}});
    for (auto& h : Haigoritu)
        s.Exec("delete from HBHaigoritu where ID=:A", {{"A", h->ID}});
    for (auto& r : Ryudo)
        s.Exec("delete from RyudoRange where ID=:A", {{"A", r->ID}});
    s.Commit();
}

PlantRecord TGozaiDef::GetPlant(const QString& mixtureName)
{
    TPlant plant;
    plant.LoadStandard();
    if (ReadRegString("PlantDataAlwaysDefaultUse") != "TRUE") {
        // The mixture files are opened in the current folder; put it back
        // afterwards whatever happens.
        struct RestoreFolder {
            QString folder = QDir::currentPath();
            ~RestoreFolder() { QDir::setCurrent(folder); }
        } restore;
        const QString folder = ReadRegString("HaigodataPath");
        if (!folder.isEmpty())
            QDir::setCurrent(folder);
        TGozai mixture;
        switch (mixture.Load(mixtureName)) {
        case GozaiLoadResult::Loaded: plant.Load(mixture.Data.PlantData.Name.Str()); break;
        case GozaiLoadResult::OldLayout:
            throw EInOutError(QDir::toNativeSeparators(QDir::current().absoluteFilePath(mixtureName + ".Goz")) +
                              QStringLiteral(": 旧形式の混合物ファイルです。"));
        case GozaiLoadResult::NotFound:
        case GozaiLoadResult::Refused: break;
        }
    }
    return plant.Data;
}
