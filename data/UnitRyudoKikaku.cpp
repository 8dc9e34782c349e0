#include "data/UnitRyudoKikaku.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "foundation/Conv.h"
#include "foundation/SieveTable.h"
#include "platform/Database.h"

namespace UnitRyudoKikaku {

namespace {

QString Table() { return QString::fromLatin1(kTableName); }
QString RangeField(int k) { return QStringLiteral("ryudo%1").arg(k + 1); }

// Texts cut to their field's size the way the table would keep them.
template <int N>
QString Cut(const QString& text)
{
    ShortString<N> s;
    s.Set(text);
    return s.Str();
}

// The sieve of an opening in mm (the table below names sieves by opening).
int SieveOf(double mm)
{
    for (int k = 1; k <= kSieveCount; ++k)
        if (std::fabs(SieveSize(k) - mm) < 1e-6)
            return k;
    return 0;
}

struct BuiltIn {
    const char* name;
    std::initializer_list<std::pair<double, const char*>> ranges;
};

void TakeRow(TRyudoKikaku& k, const Database::Row& row)
{
    k.Id = Database::Field(row, "id").toInt();
    k.SetName(Database::Field(row, "Kikakumei").toString());
    for (int i = 0; i < kSieveCount; ++i)
        k.SetRange(i, Database::Field(row, RangeField(i)).toString().trimmed());
}

}  // namespace

TRyudoKikaku::TRyudoKikaku()
{
    std::memset(&Data, 0, sizeof Data);
    Clear();
}

void TRyudoKikaku::Clear()
{
    Id = 0;
    Data.Name.Clear();
    for (auto& r : Data.Range)
        r.Clear();
}

bool TRyudoKikaku::CreateTable()
{
    if (Database::TableExists(Table()))
        return true;
    QList<Database::FieldDef> fields = {{"id", Database::FieldType::Integer, 0},
                                        {"Kikakumei", Database::FieldType::String, 30}};
    for (int i = 0; i < kSieveCount; ++i)
        fields.append({RangeField(i), Database::FieldType::String, 8});
    Database::CreateTable(Table(), fields);
    FillDefaults();
    return false;
}

void TRyudoKikaku::FillDefaults()
{
    static const BuiltIn rows[] = {
        {"[0]標準", {}},
        {"[S1]S-5", {{13.2, "100"}, {4.75, "85_100"}, {2.36, "0_25"}, {1.18, "0_5"}}},
        {"[S2]S-13", {{19.0, "100"}, {13.2, "85_100"}, {4.75, "0_15"}}},
        {"[S3]S-20", {{26.5, "100"}, {19.0, "85_100"}, {13.2, "0_15"}}},
        {"[S4]S-30", {{37.5, "100"}, {31.5, "85_100"}, {26.5, "-"}, {19.0, "0_15"}}},
        {"[S5]S-40", {{53.0, "100"}, {37.5, "85_100"}, {31.5, "0_15"}}},
        {"[S6]S-60", {{75.0, "100"}, {63.0, "85_100"}, {53.0, "-"}, {37.5, "0_15"}}},
        {"[S7]S-80", {{106.0, "100"}, {75.0, "85_100"}, {63.0, "0_15"}}},
        {"[M1]M-25", {{31.5, "100"}, {26.5, "95_100"}, {19.0, "-"}, {13.2, "55_85"}, {4.75, "30_65"},
                      {2.36, "20_50"}, {1.18, "-"}, {0.425, "10_30"}, {0.075, "2_10"}}},
        {"[M2]M-30", {{37.5, "100"}, {31.5, "95_100"}, {26.5, "-"}, {19.0, "60_90"}, {13.2, "-"},
                      {4.75, "30_65"}, {2.36, "20_50"}, {1.18, "-"}, {0.425, "10_30"}, {0.075, "2_10"}}},
        {"[M3]M-40", {{53.0, "100"}, {37.5, "95_100"}, {31.5, "-"}, {26.5, "-"}, {19.0, "60_90"}, {13.2, "-"},
                      {4.75, "30_65"}, {2.36, "20_50"}, {1.18, "-"}, {0.425, "10_30"}, {0.075, "2_10"}}},
        {"[C1]C-20", {{26.5, "100"}, {19.0, "95_100"}, {13.2, "60_90"}, {4.75, "20_50"}, {2.36, "10_35"}}},
        {"[C2]C-30", {{37.5, "100"}, {31.5, "95_100"}, {26.5, "-"}, {19.0, "55_85"}, {13.2, "-"},
                      {4.75, "15_45"}, {2.36, "5_30"}}},
        {"[C3]C-40", {{53.0, "100"}, {37.5, "95_100"}, {31.5, "-"}, {26.5, "-"}, {19.0, "50_80"}, {13.2, "-"},
                      {4.75, "15_40"}, {2.36, "5_25"}}},
        {"[砂]スクリーニングス", {{4.75, "100"}, {2.36, "85_100"}, {0.600, "25_55"}, {0.300, "15_40"},
                                   {0.150, "7_28"}, {0.075, "0_20"}}},
        {"[F]石粉", {{0.600, "100"}, {0.150, "90_100"}, {0.075, "70_100"}}},
    };
    for (const BuiltIn& b : rows) {
        TRyudoKikaku k;
        const QString name = QString::fromUtf8(b.name);
        k.SetName(name);
        if (name == QString::fromUtf8("[0]標準")) {
            for (int i = 0; i < kSieveCount; ++i)
                k.SetRange(i, "-");
        }
        for (const auto& [mm, text] : b.ranges)
            if (const int sieve = SieveOf(mm))
                k.SetRange(sieve - 1, QString::fromLatin1(text));
        k.Save(name);
    }
}

void TRyudoKikaku::LoadById(int32_t id)
{
    Clear();
    for (const Database::Row& row : Database::Select("select * from Ryudokikaku where id=:id", {{"id", id}}))
        TakeRow(*this, row);
}

void TRyudoKikaku::LoadByName(const QString& name)
{
    Clear();
    for (const Database::Row& row :
         Database::Select("select * from Ryudokikaku where kikakumei=:kikakumei", {{"kikakumei", name}}))
        TakeRow(*this, row);
}

void TRyudoKikaku::Save(const QString& name)
{
    if (name.isEmpty())
        return;
    Database::Params p{{"Kikakumei", Cut<30>(name)}};
    for (int i = 0; i < kSieveCount; ++i)
        p.insert(RangeField(i), Cut<8>(Range(i)));
    QStringList sets, cols, vals;
    for (int i = 0; i < kSieveCount; ++i) {
        sets << RangeField(i) + "=:" + RangeField(i);
        cols << RangeField(i);
        vals << ":" + RangeField(i);
    }
    const int existing = Database::SelectValue("select id from Ryudokikaku where kikakumei=:Kikakumei",
                                               {{"Kikakumei", Cut<30>(name)}})
                             .toInt();
    if (existing != 0) {
        p.insert("id", existing);
        Database::Exec("update Ryudokikaku set id=:id,Kikakumei=:Kikakumei," + sets.join(',') + " where id=:id", p);
        Id = existing;
    } else {
        Id = MaxTableId(Table()) + 1;
        p.insert("id", Id);
        Database::Exec("insert into Ryudokikaku (id,Kikakumei," + cols.join(',') + ") values (:id,:Kikakumei," +
                           vals.join(',') + ")",
                       p);
    }
}

void TRyudoKikaku::Delete(const QString& name)
{
    Database::Exec("Delete From Ryudokikaku where kikakumei=:kikakumei", {{"kikakumei", name}});
}

void TRyudoKikaku::ListNames(QStringList& list)
{
    list.clear();
    for (const Database::Row& row : Database::Select("select kikakumei from Ryudokikaku order by kikakumei"))
        list << Database::Field(row, "kikakumei").toString();
    // The number in brackets orders the built-in names; a stable sort keeps
    // the rest in name order after them.
    auto key = [](const QString& name) {
        int32_t n = 0;
        return TryStrToInt(TextBefore(TextAfter(name, "["), "]"), n) ? int64_t(n) : int64_t(65535);
    };
    std::stable_sort(list.begin(), list.end(), [&](const QString& a, const QString& b) { return key(a) < key(b); });
}

int TRyudoKikaku::CountRanges() const
{
    int n = 0;
    for (const auto& r : Data.Range)
        n += r.Str().trimmed().isEmpty() ? 0 : 1;
    return n;
}

}  // namespace UnitRyudoKikaku
