#include "data/UnitRyudoKikaku.h"

#include <algorithm>
#include <cstring>

#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "platform/Cp932.h"
#include "platform/Database.h"

using namespace Qt::StringLiterals;

namespace UnitRyudoKikaku {
namespace {

using Database::Params;
using Database::Row;
using Database::Session;

QString RangeColumn(int k)
{
    return QStringLiteral("ryudo%1").arg(k + 1);
}

QList<Database::FieldDef> TableFields()
{
    QList<Database::FieldDef> fields = {
        {QStringLiteral("id"), Database::FieldType::Integer, 0, true},
        {QStringLiteral("Kikakumei"), Database::FieldType::String, kNameFieldSize},
    };
    for (int k = 0; k < kSieveCount; ++k)
        fields.append({RangeColumn(k), Database::FieldType::String, kRangeFieldSize});
    return fields;
}

// What a String field of that size keeps of a text: its first bytes in CP932,
// never half a double-byte character.
QString FitField(const QString& text, int bytes)
{
    return Cp932::Decode(Cp932::Encode(text, bytes).bytes);
}

// The name as the table keeps it, so a name is always looked up as it was stored.
QString StoredName(const QString& name)
{
    return FitField(name, kNameFieldSize);
}

void ReadRow(TRyudoKikaku& k, const Row& row)
{
    k.ID = int32_t(Database::Field(row, "id").toLongLong());
    k.SetName(Database::Field(row, "Kikakumei").toString());
    for (int i = 0; i < kSieveCount; ++i)
        k.SetRange(i, TrimBlanks(Database::Field(row, RangeColumn(i)).toString()));
}

// The table is searched by id and by name.
[[maybe_unused]] const bool indexesDeclared = Database::DeclareIndexes(kTableName, {{"id"}, {"Kikakumei"}});

// Loads the row of the condition; should a name occur twice, the one of the
// highest id wins (of equal ids the last stored).
void LoadWhere(TRyudoKikaku& k, const QString& condition, const Params& params)
{
    k.Clear();
    const QList<Row> rows = Database::Select(
        "select * from Ryudokikaku where " + condition + " order by id desc, rowid desc limit 1", params);
    if (!rows.isEmpty())
        ReadRow(k, rows.first());
}

// Max(ID) + 1 read through the session that is about to insert, so rows
// written earlier in the same transaction count.
int32_t NextId(Session& s)
{
    const QVariant max = s.SelectValue(QStringLiteral("select Max(ID) from Ryudokikaku"));
    return max.isNull() ? 1 : TruncToInt(max.toDouble()) + 1;
}

void SaveIn(Session& s, TRyudoKikaku& k, const QString& name)
{
    if (name.isEmpty())
        return;
    Params values{{"Kikakumei", StoredName(k.Name())}};
    for (int i = 0; i < kSieveCount; ++i)
        values.insert(RangeColumn(i), FitField(k.Range(i), kRangeFieldSize));

    const QVariant found =
        s.SelectValue(QStringLiteral("select id from Ryudokikaku where kikakumei=:Kikakumei limit 1"),
                      {{"Kikakumei", StoredName(name)}});
    QStringList columns;
    for (int i = 0; i < kSieveCount; ++i)
        columns << RangeColumn(i);
    const int32_t id = found.isNull() ? 0 : int32_t(found.toLongLong());
    if (id != 0) {
        // The row found by the name is the one updated, whatever row the
        // object was loaded from: another standard is never overwritten.
        QStringList sets{QStringLiteral("Kikakumei=:Kikakumei")};
        for (const QString& c : columns)
            sets << c + "=:" + c;
        values.insert("id", id);
        s.Exec(QStringLiteral("update Ryudokikaku set %1 where id=:id").arg(sets.join(", ")), values);
        k.ID = id;
    } else {
        const int32_t next = NextId(s);
        values.insert("id", next);
        s.Exec(QStringLiteral("insert into Ryudokikaku (id, Kikakumei, %1) values (:id, :Kikakumei, :%2)")
                   .arg(columns.join(", "), columns.join(", :")),
               values);
        k.ID = next;
    }
}

void FillDefaultsIn(Session& s, TRyudoKikaku& k)
{
    for (const BuiltInStandard& b : BuiltInStandards()) {
        k.Clear();
        k.SetName(b.name);
        for (int i = 0; i < kSieveCount; ++i)
            k.SetRange(i, b.ranges[i]);
        SaveIn(s, k, k.Name());
    }
}

// The key a name is listed by: the whole number between its first "[" and
// the next "]", or 65535 when there is none.
bool BracketKey(const QString& name, int32_t& key)
{
    return TryStrToInt(TextBefore(TextAfter(name, "["), "]"), key);
}

// Brings the smallest bracketed number to each position in turn (the first
// name of it in the order so far); names without one keep their order behind,
// as if their number were 65535. Up to that number this is a stable sort by
// the number; only a list holding a larger one needs the position-by-position
// walk. Every name's number is read once.
void OrderByBracketKey(QStringList& list)
{
    struct Entry {
        int32_t key;
        bool numbered;
        QString name;
    };
    QList<Entry> entries;
    entries.reserve(list.size());
    bool beyond = false;
    for (const QString& name : std::as_const(list)) {
        Entry e{65535, false, name};
        e.numbered = BracketKey(name, e.key);
        if (!e.numbered)
            e.key = 65535;
        beyond = beyond || e.key > 65535;
        entries << e;
    }
    if (!beyond) {
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    } else {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            int32_t key = entries[i].key;
            for (qsizetype j = i; j < entries.size(); ++j) {
                if (entries[j].numbered && entries[j].key < key) {
                    key = entries[j].key;
                    entries.move(j, i);
                }
            }
        }
    }
    for (qsizetype i = 0; i < entries.size(); ++i)
        list[i] = entries[i].name;
}

}  // namespace

QString SieveLabel(int sieve)
{
    if (sieve == kPanSieve || SieveSize(sieve) > 1.0)
        return SieveName(sieve);
    return QString::number(qRound(SieveSize(sieve) * 1000.0)) + u"μ"_s;
}

QList<BuiltInStandard> BuiltInStandards()
{
    struct Entry {
        const char* name;
        std::initializer_list<std::pair<const char*, const char*>> ranges;  // sieve label, range
    };
    static const Entry entries[] = {
        {"[0]標準", {}},
        {"[S1]S-5", {{"13.2", "100"}, {"4.75", "85_100"}, {"2.36", "0_25"}, {"1.18", "0_5"}}},
        {"[S2]S-13", {{"19.0", "100"}, {"13.2", "85_100"}, {"4.75", "0_15"}}},
        {"[S3]S-20", {{"26.5", "100"}, {"19.0", "85_100"}, {"13.2", "0_15"}}},
        {"[S4]S-30", {{"37.5", "100"}, {"31.5", "85_100"}, {"26.5", "-"}, {"19.0", "0_15"}}},
        {"[S5]S-40", {{"53.0", "100"}, {"37.5", "85_100"}, {"31.5", "0_15"}}},
        {"[S6]S-60", {{"75.0", "100"}, {"63.0", "85_100"}, {"53.0", "-"}, {"37.5", "0_15"}}},
        {"[S7]S-80", {{"106.0", "100"}, {"75.0", "85_100"}, {"63.0", "0_15"}}},
        {"[M1]M-25",
         {{"31.5", "100"},
          {"26.5", "95_100"},
          {"19.0", "-"},
          {"13.2", "55_85"},
          {"4.75", "30_65"},
          {"2.36", "20_50"},
          {"1.18", "-"},
          {"0.425", "10_30"},
          {"0.075", "2_10"}}},
        {"[M2]M-30",
         {{"37.5", "100"},
          {"31.5", "95_100"},
          {"26.5", "-"},
          {"19.0", "60_90"},
          {"13.2", "-"},
          {"4.75", "30_65"},
          {"2.36", "20_50"},
          {"1.18", "-"},
          {"0.425", "10_30"},
          {"0.075", "2_10"}}},
        {"[M3]M-40",
         {{"53.0", "100"},
          {"37.5", "95_100"},
          {"31.5", "-"},
          {"26.5", "-"},
          {"19.0", "60_90"},
          {"13.2", "-"},
          {"4.75", "30_65"},
          {"2.36", "20_50"},
          {"1.18", "-"},
          {"0.425", "10_30"},
          {"0.075", "2_10"}}},
        {"[C1]C-20", {{"26.5", "100"}, {"19.0", "95_100"}, {"13.2", "60_90"}, {"4.75", "20_50"}, {"2.36", "10_35"}}},
        {"[C2]C-30",
         {{"37.5", "100"},
          {"31.5", "95_100"},
          {"26.5", "-"},
          {"19.0", "55_85"},
          {"13.2", "-"},
          {"4.75", "15_45"},
          {"2.36", "5_30"}}},
        {"[C3]C-40",
         {{"53.0", "100"},
          {"37.5", "95_100"},
          {"31.5", "-"},
          {"26.5", "-"},
          {"19.0", "50_80"},
          {"13.2", "-"},
          {"4.75", "15_40"},
          {"2.36", "5_25"}}},
        {"[砂]スクリーニングス",
         {{"4.75", "100"},
          {"2.36", "85_100"},
          {"0.600", "25_55"},
          {"0.300", "15_40"},
          {"0.150", "7_28"},
          {"0.075", "0_20"}}},
        {"[F]石粉", {{"0.600", "100"}, {"0.150", "90_100"}, {"0.075", "70_100"}}},
    };
    QList<BuiltInStandard> out;
    for (const Entry& e : entries) {
        BuiltInStandard b{QString::fromUtf8(e.name), QStringList()};
        for (int sieve = 1; sieve <= kSieveCount; ++sieve)
            b.ranges << (out.isEmpty() ? QStringLiteral("-") : QString());
        for (const auto& [label, range] : e.ranges)
            for (int sieve = 1; sieve <= kSieveCount; ++sieve)
                if (SieveName(sieve) == QLatin1String(label))
                    b.ranges[sieve - 1] = QString::fromLatin1(range);
        out << b;
    }
    return out;
}

TRyudoKikaku::TRyudoKikaku()
{
    Clear();
}

void TRyudoKikaku::Clear()
{
    ID = 0;
    std::memset(&Data, 0, sizeof Data);
}

bool TRyudoKikaku::CreateTable()
{
    Session s;
    if (s.TableExists(kTableName))
        return true;
    // The table and its built-in rows come into being together or not at all.
    s.Begin();
    s.CreateTable(kTableName, TableFields());
    TRyudoKikaku k;
    FillDefaultsIn(s, k);
    s.Commit();
    return false;
}

void TRyudoKikaku::FillDefaults()
{
    Session s;
    s.Begin();
    FillDefaultsIn(s, *this);
    s.Commit();
}

void TRyudoKikaku::LoadById(int32_t id)
{
    LoadWhere(*this, QStringLiteral("id=:id"), {{"id", id}});
}

void TRyudoKikaku::LoadByName(const QString& name)
{
    LoadWhere(*this, QStringLiteral("kikakumei=:kikakumei"), {{"kikakumei", StoredName(name)}});
}

void TRyudoKikaku::Save(const QString& name)
{
    if (name.isEmpty())
        return;
    Session s;
    s.Begin();
    SaveIn(s, *this, name);
    s.Commit();
}

void TRyudoKikaku::Delete(const QString& name)
{
    Database::Exec(QStringLiteral("Delete From Ryudokikaku where kikakumei=:kikakumei"),
                   {{"kikakumei", StoredName(name)}});
}

void TRyudoKikaku::ListNames(QStringList& list)
{
    list.clear();
    for (const Row& row : Database::Select(QStringLiteral("select kikakumei from Ryudokikaku order by kikakumei")))
        list << Database::Field(row, "kikakumei").toString();
    OrderByBracketKey(list);
}

int TRyudoKikaku::CountRanges() const
{
    int n = 0;
    for (int k = 0; k < kSieveCount; ++k)
        n += !TrimBlanks(Range(k)).isEmpty();
    return n;
}

QStringList TRyudoKikaku::SieveLabels() const
{
    QStringList labels;
    for (int k = 0; k < kSieveCount; ++k)
        if (!TrimBlanks(Range(k)).isEmpty())
            labels << SieveLabel(k + 1);
    return labels;
}

}  // namespace UnitRyudoKikaku
