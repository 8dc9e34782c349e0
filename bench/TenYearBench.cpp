// A laboratory after ten years of work, and the actions a user waits for on
// it: the material lists and look-ups, the quality-control master, the
// project registry and the sieve and density tests.
//
// The data set is built once, in a temporary folder, through the program's
// own table creation and plain bulk writes. "--size=0.1" builds one tenth of
// it (the default, 1, is the full size), so the growth can be read off two
// runs:
//
//     build/bench/bench_TenYearBench --size=0.1
//     build/bench/bench_TenYearBench
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstring>
#include <memory>

#include "app/QualityControlExport.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/Startup.h"
#include "app/gui/StartupWindows.h"
#include "data/Asfalt.h"
#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/KojiInfo.h"
#include "data/Kosyumei.h"
#include "data/Sinkotuzai.h"
#include "data/UnitRyudoKikaku.h"
#include "platform/Database.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/gui/ComboBox.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/MitudoKyusuiSiken.h"
#include "quality/gui/FormReadDataForm.h"

using namespace Qt::StringLiterals;

namespace {

// The size of the laboratory; 1 is ten years of a busy one.
double scale = 1.0;
int Scaled(int n)
{
    return qMax(1, int(n * scale + 0.5));
}

constexpr int kTestsPerMaterial = 120;
constexpr int kDatesPerTestName = 100;

struct Sizes {
    int newAggregates, asphalts, mixtures, sieveTests, densityTests, projects, workTypes, qcMixtures, gradingStandards;
};

Sizes DataSetSizes()
{
    return {Scaled(1000), Scaled(300),  Scaled(5000),  Scaled(100000), Scaled(50000),
            Scaled(1000), Scaled(2000), Scaled(10000), Scaled(10000)};
}

QString AggregateName(int i)
{
    return u"砕石%1号"_s.arg(i, 5, 10, QChar('0'));
}
QString AsphaltName(int i)
{
    return u"ストアス%1"_s.arg(i, 5, 10, QChar('0'));
}
QString MixtureName(int i)
{
    return u"密粒度アスコン%1"_s.arg(i, 5, 10, QChar('0'));
}
QString SieveName(int i)
{
    return u"ふるい試料%1"_s.arg(i, 5, 10, QChar('0'));
}
QString DensityName(int i)
{
    return u"密度試料%1"_s.arg(i, 5, 10, QChar('0'));
}
QString ProjectCode(int i)
{
    return QStringLiteral("K%1").arg(i, 6, 10, QChar('0'));
}
QString WorkType(int i)
{
    return u"工種%1"_s.arg(i, 5, 10, QChar('0'));
}
QString QcName(int i)
{
    return u"品管合材%1"_s.arg(i, 5, 10, QChar('0'));
}
QDate TestDay(int k)
{
    return QDate(2016, 1, 4).addDays(k * 3);
}

// A material file written in one go: its header and its dated records.
template <class Material>
void WriteMaterial(const QString& name, int records, int aggregateClass)
{
    Material m;
    m.Clear();
    m.Header.Name.Set(name);
    if constexpr (std::is_same_v<Material, TSinkotuzai>)
        m.Header.Standard.Class = aggregateClass;
    QByteArray file = m.HeaderBytes();
    for (int k = 0; k < records; ++k) {
        m.Test.Date = DateToDateTime(TestDay(k));
        m.Test.Deleted = 0;
        file += m.RecordBytes();
    }
    QFile f(m.FileName(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size() || !f.flush())
        qFatal("cannot write %s", qPrintable(f.fileName()));
    // Last changed on its last test day, as a laboratory's files are.
    f.setFileTime(QDateTime(TestDay(records - 1), QTime(12, 0)), QFileDevice::FileModificationTime);
    // A saved aggregate always has its companion beside it (same layout), so
    // loads find it instead of looking for a missing file.
    if constexpr (std::is_same_v<Material, TSinkotuzai>) {
        QFile c(QFileInfo(f.fileName()).path() + u'/' + name + TSinkotuzai::kExtension);
        if (!c.open(QIODevice::WriteOnly) || c.write(file) != file.size() || !c.flush())
            qFatal("cannot write %s", qPrintable(c.fileName()));
        c.setFileTime(QDateTime(TestDay(records - 1), QTime(12, 0)), QFileDevice::FileModificationTime);
    }
}

// Gives a file another time of change, as a save does.
void Changed(const QString& path, int round)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) ||
        !f.setFileTime(QDateTime(QDate(2015, 1, 1).addDays(-round), QTime(12, 0)), QFileDevice::FileModificationTime))
        qFatal("cannot change the time of %s", qPrintable(path));
}

void Touch(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
        qFatal("cannot write %s", qPrintable(path));
}

// Bulk rows through a connection of the builder's own: one transaction, one
// prepared statement per table.
class Bulk {
public:
    Bulk()
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ten-year-builder"));
        db_.setDatabaseName(Database::DatabaseFile());
        if (!db_.open())
            qFatal("cannot open the database");
        db_.transaction();
    }
    ~Bulk()
    {
        db_.commit();
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ten-year-builder"));
    }
    void Prepare(const QString& table, const QStringList& columns)
    {
        query_ = std::make_unique<QSqlQuery>(db_);
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!query_->prepare(
                QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(','), marks.join(','))))
            qFatal("%s", qPrintable(query_->lastError().text()));
    }
    void Row(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            query_->bindValue(i, values[i]);
        if (!query_->exec())
            qFatal("%s", qPrintable(query_->lastError().text()));
    }

private:
    QSqlDatabase db_;
    std::unique_ptr<QSqlQuery> query_;
};

QStringList ColumnNames(const QList<Database::FieldDef>& fields)
{
    QStringList names;
    for (const Database::FieldDef& f : fields)
        names << f.name;
    return names;
}

void CreateTablesAnsweringYes(const std::function<void()>& create)
{
    for (int i = 0; i < 40; ++i)
        MessageScript::Queue(mrYes);
    create();
    MessageScript::Reset();
}

void BuildTables(const Sizes& n)
{
    CreateTablesAnsweringYes([] {
        TGozaiDef::CreateTables();
        TZairyoIndex::CreateTable();
        TKojiInfo::CreateTables();
        TFuruiwakeSiken::CreateTable();
        TMitudoKyusuiSiken::CreateTable();
    });

    Bulk bulk;
    bulk.Prepare(QStringLiteral("Koji1"), {"CODE", "KOJIMEI"});
    for (int i = 0; i < n.projects; ++i)
        bulk.Row({ProjectCode(i), u"工事%1"_s.arg(i)});
    bulk.Prepare(QStringLiteral("Kosyumei"), {"ID", "Kosyumei"});
    for (int i = 0; i < n.workTypes / 4; ++i)
        bulk.Row({i, WorkType(i * 4)});

    // Tests: each name tested on kDatesPerTestName days; every test linked
    // to a project and a work type.
    const QStringList sieveColumns = ColumnNames(TFuruiwakeSiken::TableFields());
    bulk.Prepare(TFuruiwakeSiken::kTable, sieveColumns);
    for (int id = 1; id <= n.sieveTests; ++id) {
        const int t = id - 1;
        QVariantList values;
        for (const QString& c : sieveColumns) {
            if (c == "id")
                values << id;
            else if (c == "DataName" || c == "PrintName")
                values << SieveName(t / kDatesPerTestName);
            else if (c == "hiduke")
                values << TestDay(t % kDatesPerTestName);
            else if (c == "RyudoID")
                values << 1;
            else if (c.startsWith("Checked"))
                values << false;
            else
                values << QStringLiteral("12.3");
        }
        bulk.Row(values);
    }
    const QStringList densityColumns = ColumnNames(TMitudoKyusuiSiken::TableFields());
    bulk.Prepare(TMitudoKyusuiSiken::kTable, densityColumns);
    for (int id = 1; id <= n.densityTests; ++id) {
        const int t = id - 1;
        QVariantList values;
        for (const QString& c : densityColumns) {
            if (c == "id")
                values << id;
            else if (c == "DataName" || c == "PrintName")
                values << DensityName(t / kDatesPerTestName);
            else if (c == "hiduke")
                values << TestDay(t % kDatesPerTestName);
            else if (c == "Kotuzaisyu")
                values << 0;
            else
                values << QStringLiteral("2.65");
        }
        bulk.Row(values);
    }
    bulk.Prepare(QStringLiteral("KojiInfo"), {"KojiID", "Kosyumei", "Kouku", "KubunID", "SikenID", "Tekiyou"});
    auto link = [&](int kubun, int id) {
        const int project = (id * 7) % n.projects;
        bulk.Row({ProjectCode(project), WorkType((id * 13) % n.workTypes), QString(), kubun, id, QString()});
    };
    for (int id = 1; id <= n.sieveTests; ++id)
        link(TFuruiwakeSiken::kKubun, id);
    for (int id = 1; id <= n.densityTests; ++id)
        link(TMitudoKyusuiSiken::kKubun, id);

    // The quality-control master: a definition with its 2 ratio rows and 12
    // range rows per mixture, and the ordered list of mixture names.
    QStringList defColumns{"id", "DataName", "PrintName", "RyudoID", "Kosyu", "Ruiseki"};
    for (int i = 0; i < TGozaiDef::kRatioRows; ++i)
        defColumns << QStringLiteral("RituID%1").arg(i);
    for (int i = 0; i < TGozaiDef::kColumns; ++i)
        defColumns << QStringLiteral("RyudoID%1").arg(i);
    bulk.Prepare(QStringLiteral("GozaiDef"), defColumns);
    for (int i = 0; i < n.qcMixtures; ++i) {
        QVariantList values{i + 1, QcName(i), QcName(i), 1, 2, false};
        for (int r = 0; r < TGozaiDef::kRatioRows; ++r)
            values << i * TGozaiDef::kRatioRows + r + 1;
        for (int c = 0; c < TGozaiDef::kColumns; ++c)
            values << i * TGozaiDef::kColumns + c + 1;
        bulk.Row(values);
    }
    QStringList ratioColumns{"ID"};
    for (int i = 0; i < THotbinHaigoritu::kCount; ++i)
        ratioColumns << QStringLiteral("D%1").arg(i, 2, 10, QChar('0'));
    bulk.Prepare(QStringLiteral("HBHaigoritu"), ratioColumns);
    for (int id = 1; id <= n.qcMixtures * TGozaiDef::kRatioRows; ++id) {
        QVariantList values{id};
        for (int i = 0; i < THotbinHaigoritu::kCount; ++i)
            values << 7.5;
        bulk.Row(values);
    }
    QStringList rangeColumns{"ID"};
    for (int i = 0; i < TRyudoRange::kCount; ++i)
        rangeColumns << QStringLiteral("R%1").arg(i);
    bulk.Prepare(QStringLiteral("RyudoRange"), rangeColumns);
    for (int id = 1; id <= n.qcMixtures * TGozaiDef::kColumns; ++id) {
        QVariantList values{id};
        for (int i = 0; i < TRyudoRange::kCount; ++i)
            values << QStringLiteral("95_100");
        bulk.Row(values);
    }
    bulk.Prepare(QStringLiteral("ZairyoIndex"), {"ZKubun", "LNO", "ZName"});
    for (int i = 0; i < n.qcMixtures; ++i)
        bulk.Row({TZairyoIndex::kAsphaltMixtures, i + 1, QcName(i)});

    // Grading standards beyond the built-in ones.
    QStringList kikakuColumns{"id", "Kikakumei"};
    for (int k = 0; k < kSieveCount; ++k)
        kikakuColumns << QStringLiteral("ryudo%1").arg(k + 1);
    bulk.Prepare(QStringLiteral("Ryudokikaku"), kikakuColumns);
    for (int i = 0; i < n.gradingStandards; ++i) {
        QVariantList values{100000 + i, u"[%1]粒度規格%2"_s.arg((i * 7919) % 5000).arg(i)};
        for (int k = 0; k < kSieveCount; ++k)
            values << QStringLiteral("90_100");
        bulk.Row(values);
    }
}

void BuildFiles(const Sizes& n)
{
    for (int i = 0; i < n.newAggregates; ++i)
        WriteMaterial<TSinkotuzai>(AggregateName(i), kTestsPerMaterial, i % 2);
    for (int i = 0; i < n.asphalts; ++i)
        WriteMaterial<TAsfalt>(AsphaltName(i), kTestsPerMaterial, 0);
    // Mixture files with their three settings files; their contents play no
    // part in what is timed here.
    for (int i = 0; i < n.mixtures; ++i) {
        Touch(MixtureName(i) + ".Goz", sizeof(GozaiRecord));
        for (const char* ext : {".Gs1", ".Gs2", ".Gs3"})
            Touch(MixtureName(i) + ext, 16);
    }
}

// The laboratory, built once for all the benchmarks of the run.
class Laboratory {
public:
    Laboratory()
    {
        sizes = DataSetSizes();
        data = root.path() + "/HaigoData";
        QDir().mkpath(data);
        QDir().mkpath(root.path() + "/db");
        Registry::Write(Registry::kVelmontKey, "HaigoDataPath", data);
        Registry::Write(Registry::kVelmontKey, "AliasPath_velmont", root.path() + "/db");
        Registry::Write(Registry::kVelmontKey, "InfoServer", "");
        // The export runs without asking.
        Registry::Write(Registry::kVelmontKey, "GozaiDefUpdateSelect", "0");
        QDir::setCurrent(data);
        BuildTables(sizes);
        BuildFiles(sizes);
    }

    QTemporaryDir root;
    QString data;
    Sizes sizes{};
};

Laboratory& Lab()
{
    static Laboratory lab;
    QDir::setCurrent(lab.data);
    return lab;
}

// ---- material files ----

void BM_MaterialList_NewAggregates(benchmark::State& state)
{
    Lab();
    TSinkotuzai material;
    QStringList list;
    for (auto _ : state) {
        material.ListNameDates(list, 0);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["entries"] = double(list.size());
}
BENCHMARK(BM_MaterialList_NewAggregates)->Unit(benchmark::kMillisecond);

// The same when every file changed since the last listing, as for the first
// listing of a run: every file is read again.
void BM_MaterialList_NewAggregatesAllChanged(benchmark::State& state)
{
    const Laboratory& lab = Lab();
    TSinkotuzai material;
    QStringList list;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < lab.sizes.newAggregates; ++i)
            Changed(material.FileName(AggregateName(i)), round);
        state.ResumeTiming();
        material.ListNameDates(list, 0);
    }
    state.counters["entries"] = double(list.size());
}
BENCHMARK(BM_MaterialList_NewAggregatesAllChanged)->Unit(benchmark::kMillisecond);

void BM_MaterialLoadLatest(benchmark::State& state)
{
    const Laboratory& lab = Lab();
    TSinkotuzai material;
    const QString name = AggregateName(lab.sizes.newAggregates / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(material.Load(name, QString()));
}
BENCHMARK(BM_MaterialLoadLatest)->Unit(benchmark::kMillisecond);

void BM_MissingNameLookup(benchmark::State& state)
{
    Lab();
    for (auto _ : state)
        benchmark::DoNotOptimize(FileLookup::Resolve(QStringLiteral("."), u"存在しない材料.Z06"_s));
    state.counters["files"] = double(QDir(QStringLiteral(".")).count());
}
BENCHMARK(BM_MissingNameLookup)->Unit(benchmark::kMillisecond);

void BM_NewAggregateSave(benchmark::State& state)
{
    Lab();
    TSinkotuzai material;
    material.Clear();
    material.Header.Name.Set(u"新しい砕石"_s);
    for (auto _ : state) {
        benchmark::DoNotOptimize(material.Save(u"新しい砕石"_s, QStringLiteral("2026/01/05"), 0));
        state.PauseTiming();
        QFile::remove(material.FileName(u"新しい砕石"_s));
        QFile::remove(u"新しい砕石"_s + TSinkotuzai::kExtension);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewAggregateSave)->Unit(benchmark::kMillisecond);

void BM_MixtureDelete(benchmark::State& state)
{
    Lab();
    TGozai mixture;
    for (auto _ : state) {
        state.PauseTiming();
        Touch(u"消す合材.Goz"_s, 16);
        MessageScript::Reset();
        MessageScript::Queue(mrYes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(mixture.Delete(u"消す合材"_s));
    }
    MessageScript::Reset();
}
BENCHMARK(BM_MixtureDelete)->Unit(benchmark::kMillisecond);

// ---- the selection window ----

void BM_SelectionWindow_MaterialBox(benchmark::State& state)
{
    Lab();
    static bool created = false;
    if (!created) {
        CreateStartupWindows(StartupWindows(), nullptr);
        created = true;
    }
    TFormSiyouZairyoSentaku* w = FormSiyouZairyoSentaku;
    w->show();
    auto* box = w->findChild<TComboBox*>(QStringLiteral("ComboBox7"));  // coarse aggregate 1
    for (auto _ : state) {
        box->showPopup();
        QCoreApplication::processEvents();
        box->hidePopup();
    }
    state.counters["entries"] = double(box->count());
    w->hide();
}
BENCHMARK(BM_SelectionWindow_MaterialBox)->Unit(benchmark::kMillisecond);

// ---- the quality-control master ----

// Every name in a new place each time: the order reversed, then back.
void BM_ZairyoIndexStoreKind(benchmark::State& state)
{
    const Laboratory& lab = Lab();
    QStringList names[2];
    for (int i = 0; i < lab.sizes.qcMixtures; ++i) {
        names[0].prepend(QcName(i));
        names[1].append(QcName(i));
    }
    int round = 0;
    for (auto _ : state)
        TZairyoIndex::StoreKind(TZairyoIndex::kAsphaltMixtures, names[round++ % 2]);
}
BENCHMARK(BM_ZairyoIndexStoreKind)->Unit(benchmark::kMillisecond);

// A name added at the end of the list, then taken off again.
void BM_ZairyoIndexStoreKindOneAdded(benchmark::State& state)
{
    const Laboratory& lab = Lab();
    QStringList names[2];
    for (int i = 0; i < lab.sizes.qcMixtures; ++i)
        names[0] << QcName(i);
    names[1] = names[0];
    names[1] << u"追加した合材"_s;
    int round = 0;
    for (auto _ : state)
        TZairyoIndex::StoreKind(TZairyoIndex::kAsphaltMixtures, names[round++ % 2]);
}
BENCHMARK(BM_ZairyoIndexStoreKindOneAdded)->Unit(benchmark::kMillisecond);

void BM_ZairyoIndexListKind(benchmark::State& state)
{
    Lab();
    for (auto _ : state)
        benchmark::DoNotOptimize(TZairyoIndex::ListKind(TZairyoIndex::kAsphaltMixtures));
}
BENCHMARK(BM_ZairyoIndexListKind)->Unit(benchmark::kMillisecond);

void BM_GradingStandardListNames(benchmark::State& state)
{
    Lab();
    QStringList names;
    for (auto _ : state)
        UnitRyudoKikaku::TRyudoKikaku::ListNames(names);
    state.counters["names"] = double(names.size());
}
BENCHMARK(BM_GradingStandardListNames)->Unit(benchmark::kMillisecond);

void BM_GradingStandardLoadByName(benchmark::State& state)
{
    const Laboratory& lab = Lab();
    UnitRyudoKikaku::TRyudoKikaku k;
    const int i = lab.sizes.gradingStandards / 2;
    const QString name = u"[%1]粒度規格%2"_s.arg((i * 7919) % 5000).arg(i);
    for (auto _ : state)
        k.LoadByName(name);
}
BENCHMARK(BM_GradingStandardLoadByName)->Unit(benchmark::kMillisecond);

void BM_QualityMasterListNames(benchmark::State& state)
{
    Lab();
    for (auto _ : state)
        benchmark::DoNotOptimize(TGozaiDef::ListNames());
}
BENCHMARK(BM_QualityMasterListNames)->Unit(benchmark::kMillisecond);

void BM_QualityMasterLoad(benchmark::State& state)
{
    const Laboratory& lab = Lab();
    TGozaiDef def(nullptr, TGozaiDef::NoTables);
    const QString name = QcName(lab.sizes.qcMixtures / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(def.Load(name));
}
BENCHMARK(BM_QualityMasterLoad)->Unit(benchmark::kMillisecond);

void BM_ExportToQualityControl(benchmark::State& state)
{
    const Laboratory& lab = Lab();
    auto record = std::make_unique<GozaiRecord>();
    std::memset(record.get(), 0, sizeof *record);
    const QString name = QcName(lab.sizes.qcMixtures / 3);
    for (auto _ : state)
        ExportToQualityControl(*record, name);
}
BENCHMARK(BM_ExportToQualityControl)->Unit(benchmark::kMillisecond);

// ---- the project registry ----

void BM_KosyumeiOrderedNames(benchmark::State& state)
{
    Lab();
    QStringList names;
    for (auto _ : state)
        names = Kosyumei::OrderedNames();
    state.counters["names"] = double(names.size());
}
BENCHMARK(BM_KosyumeiOrderedNames)->Unit(benchmark::kMillisecond);

void BM_ProjectLinkAddIfMissing(benchmark::State& state)
{
    Lab();
    TKojiInfo info;
    info.Koji.Load(ProjectCode(7 % DataSetSizes().projects));
    info.Kosyu.Kosyumei = WorkType(13 % DataSetSizes().workTypes);
    info.KubunID = TFuruiwakeSiken::kKubun;
    info.SikenID = 1;
    for (auto _ : state)
        info.AddIfMissing();
}
BENCHMARK(BM_ProjectLinkAddIfMissing)->Unit(benchmark::kMillisecond);

// ---- sieve and density tests ----

// A test from the middle of a kind's tests, with the project and work type
// it is linked to (as BuildTables links them).
struct LinkedTest {
    QString name, code, kosyu;
    TDateTime date;
};

LinkedTest MiddleTest(int tests, QString (*nameOf)(int))
{
    const Laboratory& lab = Lab();
    const int id = tests / 2;
    return {nameOf((id - 1) / kDatesPerTestName), ProjectCode((id * 7) % lab.sizes.projects),
            WorkType((id * 13) % lab.sizes.workTypes), DateToDateTime(TestDay((id - 1) % kDatesPerTestName))};
}

LinkedTest MiddleSieveTest()
{
    return MiddleTest(Lab().sizes.sieveTests, SieveName);
}

LinkedTest MiddleDensityTest()
{
    return MiddleTest(Lab().sizes.densityTests, DensityName);
}

// Times op, the same each time round.
template <class Op>
void Repeat(benchmark::State& state, Op&& op)
{
    for (auto _ : state)
        op();
}

void BM_SieveLoadLatest(benchmark::State& state)
{
    TFuruiwakeSiken test;
    const LinkedTest t = MiddleSieveTest();
    Repeat(state, [&] { test.LoadLatest(t.name); });
}
BENCHMARK(BM_SieveLoadLatest)->Unit(benchmark::kMillisecond);

void BM_SieveLoadLatestOfProject(benchmark::State& state)
{
    TFuruiwakeSiken test;
    const LinkedTest t = MiddleSieveTest();
    Repeat(state, [&] { test.LoadLatest(t.name, t.code, t.kosyu); });
}
BENCHMARK(BM_SieveLoadLatestOfProject)->Unit(benchmark::kMillisecond);

void BM_SieveLoadByNameDate(benchmark::State& state)
{
    TFuruiwakeSiken test;
    const LinkedTest t = MiddleSieveTest();
    Repeat(state, [&] { test.LoadByNameDate(t.name, t.date); });
}
BENCHMARK(BM_SieveLoadByNameDate)->Unit(benchmark::kMillisecond);

void BM_SieveSaveOver(benchmark::State& state)
{
    TFuruiwakeSiken test;
    const LinkedTest t = MiddleSieveTest();
    test.LoadByNameDate(t.name, t.date);
    for (auto _ : state) {
        state.PauseTiming();
        MessageScript::Reset();
        MessageScript::Queue(mrYes);
        state.ResumeTiming();
        test.Save(t.name, t.date);
    }
    MessageScript::Reset();
}
BENCHMARK(BM_SieveSaveOver)->Unit(benchmark::kMillisecond);

void BM_SieveListDatesOfProject(benchmark::State& state)
{
    const LinkedTest t = MiddleSieveTest();
    QStringList list;
    Repeat(state, [&] { TFuruiwakeSiken::ListDates(list, t.name, t.code, t.kosyu); });
}
BENCHMARK(BM_SieveListDatesOfProject)->Unit(benchmark::kMillisecond);

void BM_SieveListNamesOfProject(benchmark::State& state)
{
    const LinkedTest t = MiddleSieveTest();
    QStringList list;
    Repeat(state, [&] { TFuruiwakeSiken::ListDataNames(list, t.code, t.kosyu); });
}
BENCHMARK(BM_SieveListNamesOfProject)->Unit(benchmark::kMillisecond);

void BM_DensityListDatesOfProject(benchmark::State& state)
{
    const LinkedTest t = MiddleDensityTest();
    Repeat(state, [&] { benchmark::DoNotOptimize(TMitudoKyusuiSiken::ListDates(t.name, t.code, t.kosyu)); });
}
BENCHMARK(BM_DensityListDatesOfProject)->Unit(benchmark::kMillisecond);

void BM_DensityLoadByNameDate(benchmark::State& state)
{
    TMitudoKyusuiSiken test;
    const LinkedTest t = MiddleDensityTest();
    Repeat(state, [&] { test.LoadByNameDate(t.name, t.date); });
}
BENCHMARK(BM_DensityLoadByNameDate)->Unit(benchmark::kMillisecond);

void BM_DensityPrintDatesOfProject(benchmark::State& state)
{
    const LinkedTest t = MiddleDensityTest();
    Repeat(state, [&] { benchmark::DoNotOptimize(TMitudoKyusuiSiken::ListPrintDates(t.name, t.code)); });
}
BENCHMARK(BM_DensityPrintDatesOfProject)->Unit(benchmark::kMillisecond);

// ---- the test data dialog ----

void FillDialog(TFormReadDataForm& dialog)
{
    dialog.Clear();
    dialog.AddItems(TFuruiwakeSiken::ListNameDates());
}

int Lines(const TFormReadDataForm& dialog)
{
    return dialog.ListView1->model()->rowCount();
}

// What the dialog is filled with: every sieve test's name and date.
void BM_SieveListNameDates(benchmark::State& state)
{
    Lab();
    for (auto _ : state)
        benchmark::DoNotOptimize(TFuruiwakeSiken::ListNameDates());
}
BENCHMARK(BM_SieveListNameDates)->Unit(benchmark::kMillisecond);

void BM_TestDialogFill(benchmark::State& state)
{
    Lab();
    TFormReadDataForm dialog;
    for (auto _ : state)
        FillDialog(dialog);
    state.counters["lines"] = double(Lines(dialog));
}
BENCHMARK(BM_TestDialogFill)->Unit(benchmark::kMillisecond);

// The same on the screen: filled, laid out and painted.
void BM_TestDialogFillShown(benchmark::State& state)
{
    Lab();
    TFormReadDataForm dialog;
    dialog.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        FillDialog(dialog);
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(Lines(dialog));
}
BENCHMARK(BM_TestDialogFillShown)->Unit(benchmark::kMillisecond);

// Clicks on the headings of a filled list, one after the other.
void BM_TestDialogSort(benchmark::State& state)
{
    Lab();
    TFormReadDataForm dialog;
    FillDialog(dialog);
    int column = 0;
    for (auto _ : state) {
        dialog.ColumnClick(column);
        column = 1 - column;
    }
    state.counters["lines"] = double(Lines(dialog));
}
BENCHMARK(BM_TestDialogSort)->Unit(benchmark::kMillisecond);

// The first click on a heading after the list was filled.
void BM_TestDialogFirstSort(benchmark::State& state)
{
    Lab();
    TFormReadDataForm dialog;
    const auto lines = TFuruiwakeSiken::ListNameDates();
    for (auto _ : state) {
        state.PauseTiming();
        dialog.Clear();
        dialog.AddItems(lines);
        state.ResumeTiming();
        dialog.ColumnClick(0);
    }
    state.counters["lines"] = double(Lines(dialog));
}
BENCHMARK(BM_TestDialogFirstSort)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // "--size=F" is ours; everything else goes to the benchmark library.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--size="))
            scale = arg.mid(7).toDouble();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (scale <= 0)
        scale = 1.0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("MIXDESIGN_SETTINGS_DIR", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    MessageScript::Enable();  // no dialog may wait for an answer here
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("size", QByteArray::number(scale).toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
