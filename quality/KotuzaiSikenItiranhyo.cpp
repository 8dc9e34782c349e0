/*
 * Stores the aggregate test summary in the KotuzaiSikenItiranhyo table, one row per data name and
 * creation date, with the properties and sieves spread over numbered columns (Seijo1…, Furui1…).
 * ReadRow maps a selected row onto the fields, and Save builds parameters under the same column
 * names. Save inserts under the next id or, after a Yes, overwrites the row it finds.
 * LoadSieveTest and LoadDensityTest copy values from the owned working tests. DrawGrading charts
 * the standard ranges and then the grading through GradingChartPoints.
 */
#include "quality/KotuzaiSikenItiranhyo.h"

#include "data/ProjectTables.h"
#include "foundation/Conv.h"
#include "foundation/GradingChart.h"
#include "platform/Canvas.h"
#include "platform/MessageDlg.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/HinkanSimdata.h"
#include "quality/MitudoKyusuiSiken.h"
#include "quality/SikenLinks.h"

using namespace Qt::StringLiterals;

using SikenLinks::DateParam;
using SikenLinks::RowDate;

using Database::Field;

// Null until a summary is assigned; while it is null, the print steps of the summary sheet return
// without drawing anything.
TKotuzaiSikenItiranhyo* KotuzaiSikenItiranhyoObj = nullptr;

namespace {

// Summaries are found by id and by name and date.
[[maybe_unused]] const bool indexesDeclared =
    Database::DeclareIndexes(TKotuzaiSikenItiranhyo::kTable, {{"id"}, {"DataName", "SHiduke"}});

constexpr int kTextSize = 16;  // the property and sieve columns

}  // namespace

// Bikou is emptied here, and every other field starts from its member default.
TKotuzaiSikenItiranhyo::TKotuzaiSikenItiranhyo()
{
    FuruiwakeSiken = std::make_unique<TFuruiwakeSiken>();
    MitudoKyusuiSiken = std::make_unique<TMitudoKyusuiSiken>();
    Bikou.Clear();
}

TKotuzaiSikenItiranhyo::~TKotuzaiSikenItiranhyo() = default;

QList<Database::FieldDef> TKotuzaiSikenItiranhyo::TableFields()
{
    using Database::FieldType;
    auto text = [](const QString& name, int size) { return Database::FieldDef{name, FieldType::String, size}; };
    QList<Database::FieldDef> fields = {
        {"id", FieldType::Integer, 0, true},
        text("DataName", 64),
        text("PrintName", 64),
        {"SHiduke", FieldType::Date},
        {"FHiduke", FieldType::Date},
        {"MHiduke", FieldType::Date},
        text("Simei", 16),
        text("Santi", 64),
        text("Nounyusya", 64),
        text("KeijouSiken", 64),
        text("NendokairyoSiken", 64),
        {"Syurui", FieldType::Integer},
        {"KikakuHyoji", FieldType::Integer},
    };
    // Column names are the prefix plus a 1-based number: property index 0 is Seijo1 and sieve
    // index 18 is Furui19 and Kikaku19, the same names ReadRow and Save build.
    for (const char* prefix : {"Seijo", "SeijoKikaku"})
        for (int i = 1; i <= kProperties; ++i)
            fields << text(prefix + QString::number(i), 16);
    for (const char* prefix : {"Furui", "Kikaku"})
        for (int i = 1; i <= kSieves; ++i)
            fields << text(prefix + QString::number(i), 16);
    fields << text("bikou", 255);
    return fields;
}

bool TKotuzaiSikenItiranhyo::CreateTable()
{
    Database::Session db;
    if (db.TableExists(kTable))
        return true;
    // Declining leaves the table absent, and the answer is false either way, so true means only
    // that the table already existed.
    if (AskToCreateTable(Offered()))
        db.CreateTable(kTable, TableFields());
    return false;
}

OfferedTable TKotuzaiSikenItiranhyo::Offered()
{
    return {kTable, u"骨材試験一覧表"_s};
}

void TKotuzaiSikenItiranhyo::Clear()
{
    DataName.clear();
    PrintName.clear();
    Santi.clear();
    Nounyusya.clear();
    KeijouSiken.clear();
    NendokairyoSiken.clear();
    Simei.Load(QString());
    FHiduke = MHiduke = SHiduke = 0;
    Syurui = 0;
    KikakuHyoji = 0;
    for (auto* texts : {&Seijo, &SeijoKikaku})
        texts->fill(QString());
    for (auto* texts : {&Furui, &Kikaku})
        texts->fill(QString());
    Bikou.Clear();
}

void TKotuzaiSikenItiranhyo::LoadByNameDate(const QString& name, TDateTime date)
{
    const QList<Database::Row> rows = Database::Select(
        "select * from KotuzaiSikenItiranhyo where DataName = :name and SHiduke = :date order by DataName, SHiduke "
        "limit 1",
        {{"name", name}, {"date", DateParam(date)}});
    // With no match every field but Id is emptied, so values of a summary read earlier do not
    // linger.
    if (rows.isEmpty())
        Clear();
    else
        ReadRow(rows.first());
}

void TKotuzaiSikenItiranhyo::ReadRow(const Database::Row& row)
{
    auto text = [&](const QString& column) { return Field(row, column).toString(); };
    Id = Field(row, "id").toInt();
    DataName = text("DataName");
    PrintName = text("PrintName");
    SHiduke = RowDate(row, "SHiduke");
    FHiduke = RowDate(row, "FHiduke");
    MHiduke = RowDate(row, "MHiduke");
    Simei.Load(text("Simei"));
    Santi = text("Santi");
    Nounyusya = text("Nounyusya");
    KeijouSiken = text("KeijouSiken");
    NendokairyoSiken = text("NendokairyoSiken");
    Syurui = Field(row, "Syurui").toInt();
    KikakuHyoji = Field(row, "KikakuHyoji").toInt();
    for (int i = 0; i < kProperties; ++i) {
        Seijo[i] = text("Seijo" + QString::number(i + 1));
        SeijoKikaku[i] = text("SeijoKikaku" + QString::number(i + 1));
    }
    for (int i = 0; i < kSieves; ++i) {
        Furui[i] = text("Furui" + QString::number(i + 1));
        Kikaku[i] = text("Kikaku" + QString::number(i + 1));
    }
    Bikou.Set(text("bikou"));
}

void TKotuzaiSikenItiranhyo::Save(const QString& name, TDateTime date)
{
    // An empty name stores nothing: neither the row nor the tester, and Id stays as it was.
    if (name.isEmpty())
        return;
    using ProjectTables::Fit;
    Database::Params p{
        {"DataName", Fit(DataName, 64)},
        {"PrintName", Fit(PrintName, 64)},
        {"SHiduke", DateParam(SHiduke)},
        {"FHiduke", DateParam(FHiduke)},
        {"MHiduke", DateParam(MHiduke)},
        {"Simei", Fit(Simei.Name, TSimei::kNameSize)},
        {"Santi", Fit(Santi, 64)},
        {"Nounyusya", Fit(Nounyusya, 64)},
        {"KeijouSiken", Fit(KeijouSiken, 64)},
        {"NendokairyoSiken", Fit(NendokairyoSiken, 64)},
        {"Syurui", Syurui},
        {"KikakuHyoji", KikakuHyoji},
        {"bikou", Bikou.Str()},
    };
    for (int i = 0; i < kProperties; ++i) {
        // Every property and sieve text is cut to kTextSize, the 16 characters its column gets in
        // TableFields.
        p.insert("Seijo" + QString::number(i + 1), Fit(Seijo[i], kTextSize));
        p.insert("SeijoKikaku" + QString::number(i + 1), Fit(SeijoKikaku[i], kTextSize));
    }
    for (int i = 0; i < kSieves; ++i) {
        p.insert("Furui" + QString::number(i + 1), Fit(Furui[i], kTextSize));
        p.insert("Kikaku" + QString::number(i + 1), Fit(Kikaku[i], kTextSize));
    }
    // The three lists follow the parameter map's own order, so each quoted column sits beside its
    // :name; id is added to p only afterwards, which is why the insert and update name it by hand.
    QStringList columns, values, sets;
    for (auto it = p.cbegin(); it != p.cend(); ++it) {
        columns << Database::QuoteName(it.key());
        values << ":" + it.key();
        sets << Database::QuoteName(it.key()) + " = :" + it.key();
    }

    // The row matched is the one of the name and date passed in, while the values written come
    // from the fields, so DataName and SHiduke can differ from the arguments.
    const QVariant found =
        Database::SelectValue("select id from KotuzaiSikenItiranhyo where DataName = :name and SHiduke = :date limit 1",
                              {{"name", name}, {"date", DateParam(date)}});
    const int32_t id = found.isValid() ? found.toInt() : 0;
    if (id == 0) {
        // The new id is one above the answer of MaxTableId for this table.
        p.insert("id", MaxTableId(kTable) + 1);
        Database::Exec("insert into KotuzaiSikenItiranhyo (id, " + columns.join(", ") + ") values (:id, " +
                           values.join(", ") + ")",
                       p);
        Id = p.value("id").toInt();
    } else if (MessageDlg(u"データを上書き保存しますか？"_s, MsgType::Information, mbYesNo, {}, mbNo) == mrYes) {
        p.insert("id", id);
        Database::Exec("update KotuzaiSikenItiranhyo set " + sets.join(", ") + " where id = :id", p);
        Id = id;
    }
    // Reached on every path past the empty-name check, a declined overwrite included.
    Simei.Save();
}

void TKotuzaiSikenItiranhyo::Delete(const QString& name, TDateTime date)
{
    // A summary linked to projects could be refused here as the tests are,
    // but this program never links one, so the rows simply go.
    Database::Exec("delete from KotuzaiSikenItiranhyo where DataName = :name and SHiduke = :date",
                   {{"name", name}, {"date", DateParam(date)}});
}

void TKotuzaiSikenItiranhyo::ListSieveNames(QStringList& list)
{
    list.clear();
    // The names come from the sieve test table, not from the summaries: each name once, in name
    // order.
    for (const Database::Row& r : Database::Select("select distinct DataName from FuruiwakeSiken order by DataName"))
        list << Field(r, "DataName").toString();
}

QList<TKotuzaiSikenItiranhyo::NameDate> TKotuzaiSikenItiranhyo::ListNameDates()
{
    return SikenLinks::NameDates(kTable, QStringLiteral("SHiduke"));
}

void TKotuzaiSikenItiranhyo::ListDates(QStringList& list, const QString& name)
{
    list.clear();
    for (const Database::Row& r :
         Database::Select("select SHiduke from KotuzaiSikenItiranhyo where DataName = :name order by SHiduke desc",
                          {{"name", name}}))
        list << DateToStr(RowDate(r, "SHiduke"));
}

void TKotuzaiSikenItiranhyo::LoadSieveTest(const QString& name, TDateTime date)
{
    // Only sieves 1 to 18 are emptied; the pan at index 18 keeps its value, and no Kikaku range is
    // touched.
    for (int k = 0; k < kSieves - 1; ++k)
        Furui[k].clear();
    TFuruiwakeSiken& test = *FuruiwakeSiken;
    test.LoadByNameDate(name, date);
    test.Kikaku.LoadById(test.RyudoID);
    PrintName = test.PrintName;
    Santi = test.Tenkou;
    Simei.Load(test.Simei.Name);
    // A sieve with a value copies both value and range. One with a range but no value gets "-" in
    // both, which the sheet's table skips; a range of 90-100 without a result gives "-" and "-".
    // One with neither stays emptied, and its old range stays.
    for (int k = 0; k < kSieves - 1; ++k) {
        const QString range = test.Kikaku.Range(k);
        if (!test.Tuka_per[k].isEmpty()) {
            Furui[k] = test.Tuka_per[k];
            Kikaku[k] = range;
        } else if (!range.isEmpty()) {
            Furui[k] = Kikaku[k] = QStringLiteral("-");
        }
    }
}

void TKotuzaiSikenItiranhyo::LoadDensityTest(const QString& name, TDateTime date)
{
    TMitudoKyusuiSiken& test = *MitudoKyusuiSiken;
    test.LoadByNameDate(name, date);
    // Only the kind and Seijo 0 to 3 are replaced; stability, abrasion loss and every property
    // standard keep what they held.
    Syurui = test.Kotuzaisyu;
    // The mean rows of the test grid (value j is grid row j + 2).
    Seijo[0] = test.Grid2[11 - 2];  // SSD density
    Seijo[1] = test.Grid2[17 - 2];  // apparent density
    Seijo[2] = test.Grid2[14 - 2];  // bulk density
    Seijo[3] = test.Grid2[19 - 2];  // water absorption
}

void TKotuzaiSikenItiranhyo::DrawGrading(TCanvas& canvas, const QRect& rect) const
{
    // Standard ranges are charted for named sieves only, stopping at the first sieve without a
    // name; the buffer is cleared first so points left from an earlier run do not remain.
    GradingChartPoints.fill(GradingChartPoint{});
    for (int k = 0; k < kSieves && !SieveName(k + 1).isEmpty(); ++k)
        GradingChartPoints[k] = GradingChartPoint{k + 1, Kikaku[k]};
    canvas.Pen.Style = psSolid;
    DrawGradingChart(GradingChartPoints, canvas, rect, 0, 1, 1.0);
    GradingChartPoints.fill(GradingChartPoint{});
    // The grading is charted for sieves 1 to 18 whatever their names; the two chart calls differ
    // only in their fourth argument, 0 for the ranges and 1 for the grading.
    for (int k = 0; k < kSieves - 1; ++k)
        GradingChartPoints[k] = GradingChartPoint{k + 1, Furui[k]};
    DrawGradingChart(GradingChartPoints, canvas, rect, 1, 1, 1.0);
}

QStringList TKotuzaiSikenItiranhyo::BikouLines() const
{
    // Uses the carriage-return convention of the range sets, so an empty remark gives no lines.
    return THinkanSimdata::SplitLines(Bikou.Str());
}

void TKotuzaiSikenItiranhyo::SetBikouLines(const QStringList& lines)
{
    // The last line also gets its carriage return, which the summary sheet needs, since it draws
    // only the pieces followed by one.
    Bikou.Set(THinkanSimdata::JoinLines(lines));
}
