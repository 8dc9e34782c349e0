// A laboratory after ten years of work, and the actions a user waits for on
// it: the material lists and look-ups, the quality-control master, the
// project registry and the sieve and density tests.
//
// The data set is built in a temporary folder, through the program's own
// table creation and plain bulk writes, twice: at one tenth of the ten-year
// size and at the full size. Every benchmark runs at both (argument 10 and
// 100, percent of the full size) in the same run, and the full-size line
// shows the one-tenth figure beside it and the growth between the two
// (counters tenth_ms and growth; 10 is linear). "--size=F" scales both data
// sets (for a quick look at a smaller laboratory).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/QualityControlExport.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/Startup.h"
#include "app/gui/StartupWindows.h"
#include "bench/PairedTiming.h"
#include "data/Asfalt.h"
#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/Hacchusya.h"
#include "data/Koji.h"
#include "data/KojiInfo.h"
#include "data/Kosyumei.h"
#include "data/Sinkotuzai.h"
#include "data/Ukeoisya.h"
#include "data/UnitRyudoKikaku.h"
#include "data/gui/frmListBox.h"
#include "platform/Database.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/gui/ComboBox.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/MitudoKyusuiSiken.h"
#include "quality/gui/FormReadDataForm.h"
#include "tests/support/FinishedMixture.h"

using namespace Qt::StringLiterals;

namespace {

// Scales both data sets; 1 is ten years of a busy laboratory.
double scale = 1.0;

constexpr int kTestsPerMaterial = 120;
constexpr int kDatesPerTestName = 100;

struct Sizes {
    int newAggregates, asphalts, mixtures, sieveTests, densityTests, projects, clients, contractors, workTypes,
        qcMixtures, gradingStandards;
};

// The data set at `fraction` of the ten-year size.
Sizes DataSetSizes(double fraction)
{
    auto n = [&](int full) { return qMax(1, int(full * fraction + 0.5)); };
    return {n(1000), n(300), n(5000), n(100000), n(50000), n(100000), n(2000), n(5000), n(2000), n(10000), n(10000)};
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
QString ClientName(int i)
{
    return u"発注者%1"_s.arg(i, 5, 10, QChar('0'));
}
QString ContractorName(int i)
{
    return u"請負者%1"_s.arg(i, 5, 10, QChar('0'));
}
QString QcName(int i)
{
    return u"品管合材%1"_s.arg(i, 5, 10, QChar('0'));
}
// A step through 0 … n - 1 that visits each number once: a prime that
// does not divide n.
int Stride(int n)
{
    for (int p : {7919, 7907, 7901})
        if (n % p != 0)
            return p;
    return 1;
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
    bulk.Prepare(QStringLiteral("Hacchusya"), {"HACCHUSYAMEI", "SYOKUSIMEI"});
    for (int i = 0; i < n.clients; ++i)
        bulk.Row({ClientName(i), u"所長%1"_s.arg(i)});
    bulk.Prepare(QStringLiteral("Ukeoisya"), {"UKEOISYAMEI", "JUSYO", "KAISYA", "DAIHYOSYA", "JVFLAG"});
    for (int i = 0; i < n.contractors; ++i)
        bulk.Row({ContractorName(i), u"札幌市%1"_s.arg(i), ContractorName(i), u"代表%1"_s.arg(i), false});
    bulk.Prepare(QStringLiteral("Koji1"), {"CODE", "KOJIMEI", "HACCHUSYA", "UKEOISYA", "YOSHIKI"});
    // Registered over the years in no order of their codes.
    for (int i = 0; i < n.projects; ++i) {
        const int p = int(int64_t(i) * Stride(n.projects) % n.projects);
        bulk.Row({ProjectCode(p), u"一般国道%1号 舗装補修工事"_s.arg(p), ClientName(p % n.clients),
                  ContractorName(p % n.contractors), p % 3});
    }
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

// A laboratory of one size in a folder of its own, built once for all the
// benchmarks of the run.
class Laboratory {
public:
    Laboratory(const QString& folder, double fraction) : sizes(DataSetSizes(fraction)), root(folder)
    {
        data = root + "/HaigoData";
        QDir().mkpath(data);
        QDir().mkpath(root + "/db");
        Enter();
        BuildTables(sizes);
        BuildFiles(sizes);
    }

    // Points the settings and the current folder at this laboratory.
    void Enter() const
    {
        Registry::Write(Registry::kVelmontKey, "HaigoDataPath", data);
        Registry::Write(Registry::kVelmontKey, "AliasPath_velmont", root + "/db");
        Registry::Write(Registry::kVelmontKey, "InfoServer", "");
        // The export runs without asking.
        Registry::Write(Registry::kVelmontKey, "GozaiDefUpdateSelect", "0");
        QDir::setCurrent(data);
    }

    Sizes sizes{};
    QString root, data;
};

QTemporaryDir& Root()
{
    static QTemporaryDir root;
    return root;
}

// The laboratory of the benchmark's size argument (percent of the ten-year
// size), entered.
Laboratory& Lab(int percent)
{
    static std::map<int, std::unique_ptr<Laboratory>> labs;
    static int entered = -1;
    std::unique_ptr<Laboratory>& lab = labs[percent];
    if (!lab)
        lab =
            std::make_unique<Laboratory>(Root().path() + QStringLiteral("/lab%1").arg(percent), scale * percent / 100);
    else if (entered != percent)
        lab->Enter();
    entered = percent;
    QDir::setCurrent(lab->data);
    return *lab;
}

Laboratory& Lab(const benchmark::State& state)
{
    return Lab(int(state.range(0)));
}

// Times op, after prepare (untimed) each time round, at the benchmark's size,
// once the first round (untimed too) has brought what it reads into memory.
// The one-tenth size records its median under `key`; the full size shows it
// beside its own, with the growth. A reference, when given, is timed right
// after op in each round: the same work done plainly (the file system's own
// listing, say), whose growth tells what op's growth owes to the data rather
// than to our code (ref_ms, ref_tenth_ms, ref_growth), and the time op takes
// beyond it, the median of each round's difference (own_ms, own_tenth_ms,
// own_growth): our code's own share where the reference is part of op's work.
using Step = std::function<void(Laboratory&)>;

void Timed(benchmark::State& state, const char* key, const Step& prepare, const Step& op, const Step& reference = {})
{
    Laboratory& lab = Lab(state);
    const auto time = [&](const Step& step) {
        const auto start = std::chrono::steady_clock::now();
        step(lab);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    prepare(lab);
    op(lab);
    if (reference)
        reference(lab);
    std::vector<double> ms, refMs, ownMs;
    for (auto _ : state) {
        prepare(lab);
        const double spent = time(op);
        state.SetIterationTime(spent);
        ms.push_back(spent * 1000);
        if (reference) {
            state.PauseTiming();
            refMs.push_back(time(reference) * 1000);
            ownMs.push_back(ms.back() - refMs.back());
            state.ResumeTiming();
        }
    }
    struct Medians {
        double op, reference, own;
    };
    static std::map<std::string, Medians> tenth;
    const Medians median{PairedTiming::Median(ms), PairedTiming::Median(refMs), PairedTiming::Median(ownMs)};
    const auto growth = [](double full, double tenth) { return tenth > 0 ? full / tenth : 0; };
    state.counters["median_ms"] = median.op;
    if (reference) {
        state.counters["ref_ms"] = median.reference;
        state.counters["own_ms"] = median.own;
    }
    if (state.range(0) == 10) {
        tenth[key] = median;
    } else if (auto it = tenth.find(key); it != tenth.end()) {
        state.counters["tenth_ms"] = it->second.op;
        state.counters["growth"] = growth(median.op, it->second.op);
        if (reference) {
            state.counters["ref_tenth_ms"] = it->second.reference;
            state.counters["ref_growth"] = growth(median.reference, it->second.reference);
            state.counters["own_tenth_ms"] = it->second.own;
            state.counters["own_growth"] = growth(median.own, it->second.own);
        }
    }
}

void Timed(benchmark::State& state, const char* key, const Step& op)
{
    Timed(
        state, key, [](Laboratory&) {}, op);
}

// The plain listing of the data folder: every entry's name read, none kept.
int ReadFolder()
{
    DIR* dir = ::opendir(".");
    if (!dir)
        qFatal("cannot list the data folder");
    int n = 0;
    while (const dirent* entry = ::readdir(dir))
        n += entry->d_name[0] != 0;
    ::closedir(dir);
    return n;
}

// Every benchmark at one tenth and at the full size, in that order.
#define TEN_YEAR(fn) \
    BENCHMARK(fn)->ArgName("percent")->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)

// ---- material files ----

// The plain listing of the data folder with the state of every file whose
// name ends in suffix asked of the file system, as a list that follows
// changes to its files must ask it.
int ReadFolderAskingFiles(const char* suffix)
{
    DIR* dir = ::opendir(".");
    if (!dir)
        qFatal("cannot list the data folder");
    const size_t suffixSize = std::strlen(suffix);
    int n = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const size_t size = std::strlen(entry->d_name);
        struct stat st;
        if (size > suffixSize && std::strcmp(entry->d_name + size - suffixSize, suffix) == 0 &&
            ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0)
            n += int(st.st_size > 0);
    }
    ::closedir(dir);
    return n;
}

// The selection window's list of new aggregates and their test days, beside
// the folder's plain listing that asks for the state of each aggregate file.
void BM_MaterialList_NewAggregates(benchmark::State& state)
{
    TSinkotuzai material;
    QStringList list;
    const QByteArray extension = TSinkotuzai::kExtension.toLatin1();
    Timed(
        state, __func__, [](Laboratory&) {}, [&](Laboratory&) { material.ListNameDates(list, 0); },
        [&](Laboratory&) { benchmark::DoNotOptimize(ReadFolderAskingFiles(extension.constData())); });
    state.counters["entries"] = double(list.size());
}
TEN_YEAR(BM_MaterialList_NewAggregates);

// The same when every file changed since the last listing, as for the first
// listing of a run: every file is read again. Beside it the folder's plain
// listing and a plain read of each of those files.
void BM_MaterialList_NewAggregatesAllChanged(benchmark::State& state)
{
    TSinkotuzai material;
    QStringList list;
    std::vector<QByteArray> files;
    for (int i = 0; i < Lab(state).sizes.newAggregates; ++i)
        files.push_back(QFile::encodeName(material.FileName(AggregateName(i))));
    std::vector<char> buffer(1 << 20);
    int round = 0;
    Timed(
        state, __func__,
        [&](Laboratory& lab) {
            ++round;
            for (int i = 0; i < lab.sizes.newAggregates; ++i)
                Changed(material.FileName(AggregateName(i)), round);
        },
        [&](Laboratory&) { material.ListNameDates(list, 0); },
        [&](Laboratory&) {
            benchmark::DoNotOptimize(ReadFolder());
            for (const QByteArray& file : files) {
                const int fd = ::open(file.constData(), O_RDONLY);
                if (fd < 0 || ::read(fd, buffer.data(), buffer.size()) < 0)
                    qFatal("cannot read %s", file.constData());
                ::close(fd);
            }
        });
    state.counters["entries"] = double(list.size());
}
TEN_YEAR(BM_MaterialList_NewAggregatesAllChanged);

void BM_MaterialLoadLatest(benchmark::State& state)
{
    TSinkotuzai material;
    Timed(state, __func__, [&](Laboratory& lab) {
        benchmark::DoNotOptimize(material.Load(AggregateName(lab.sizes.newAggregates / 2), QString()));
    });
}
TEN_YEAR(BM_MaterialLoadLatest);

// A name that no file has in any case, beside the folder's plain listing
// (every name is looked at).
void BM_MissingNameLookup(benchmark::State& state)
{
    Timed(
        state, __func__, [](Laboratory&) {},
        [&](Laboratory&) {
            benchmark::DoNotOptimize(FileLookup::Resolve(QStringLiteral("."), u"存在しない材料.Z06"_s));
        },
        [](Laboratory&) { benchmark::DoNotOptimize(ReadFolder()); });
    state.counters["files"] = double(QDir(QStringLiteral(".")).count());
}
TEN_YEAR(BM_MissingNameLookup);

void BM_NewAggregateSave(benchmark::State& state)
{
    TSinkotuzai material;
    material.Clear();
    material.Header.Name.Set(u"新しい砕石"_s);
    Timed(
        state, __func__,
        [&](Laboratory&) {
            QFile::remove(material.FileName(u"新しい砕石"_s));
            QFile::remove(u"新しい砕石"_s + TSinkotuzai::kExtension);
        },
        [&](Laboratory&) {
            benchmark::DoNotOptimize(material.Save(u"新しい砕石"_s, QStringLiteral("2026/01/05"), 0));
        });
}
TEN_YEAR(BM_NewAggregateSave);

// The main window's list of mixtures, beside the folder's plain listing
// (the names read, none kept, decoded or ordered).
void BM_MixtureList(benchmark::State& state)
{
    QStringList names;
    Timed(
        state, __func__, [](Laboratory&) {}, [&](Laboratory&) { names = TGozai::ListNames(); },
        [](Laboratory&) { benchmark::DoNotOptimize(ReadFolder()); });
    state.counters["names"] = double(names.size());
}
TEN_YEAR(BM_MixtureList);

void BM_MixtureDelete(benchmark::State& state)
{
    TGozai mixture;
    Timed(
        state, __func__,
        [&](Laboratory&) {
            Touch(u"消す合材.Goz"_s, 16);
            MessageScript::Reset();
            MessageScript::Queue(mrYes);
        },
        [&](Laboratory&) { benchmark::DoNotOptimize(mixture.Delete(u"消す合材"_s)); },
        // Its settings files are sought in a listing of the folder.
        [](Laboratory&) { benchmark::DoNotOptimize(ReadFolder()); });
    MessageScript::Reset();
}
TEN_YEAR(BM_MixtureDelete);

// ---- the selection window ----

void BM_SelectionWindow_MaterialBox(benchmark::State& state)
{
    Lab(state);
    static bool created = false;
    if (!created) {
        CreateStartupWindows(StartupWindows(), nullptr);
        created = true;
    }
    TFormSiyouZairyoSentaku* w = FormSiyouZairyoSentaku;
    w->show();
    auto* box = w->findChild<TComboBox*>(QStringLiteral("ComboBox7"));  // coarse aggregate 1
    Timed(state, __func__, [&](Laboratory&) {
        box->showPopup();
        QCoreApplication::processEvents();
        box->hidePopup();
    });
    state.counters["entries"] = double(box->count());
    w->hide();
}
TEN_YEAR(BM_SelectionWindow_MaterialBox);

// ---- the quality-control master ----

// Every name in a new place each time: the order reversed, then back.
void BM_ZairyoIndexStoreKind(benchmark::State& state)
{
    QStringList names[2];
    for (int i = 0; i < Lab(state).sizes.qcMixtures; ++i) {
        names[0].prepend(QcName(i));
        names[1].append(QcName(i));
    }
    int round = 0;
    Timed(state, __func__,
          [&](Laboratory&) { TZairyoIndex::StoreKind(TZairyoIndex::kAsphaltMixtures, names[round++ % 2]); });
}
TEN_YEAR(BM_ZairyoIndexStoreKind);

// A name added at the end of the list, then taken off again.
void BM_ZairyoIndexStoreKindOneAdded(benchmark::State& state)
{
    QStringList names[2];
    for (int i = 0; i < Lab(state).sizes.qcMixtures; ++i)
        names[0] << QcName(i);
    names[1] = names[0];
    names[1] << u"追加した合材"_s;
    int round = 0;
    Timed(state, __func__,
          [&](Laboratory&) { TZairyoIndex::StoreKind(TZairyoIndex::kAsphaltMixtures, names[round++ % 2]); });
}
TEN_YEAR(BM_ZairyoIndexStoreKindOneAdded);

void BM_ZairyoIndexListKind(benchmark::State& state)
{
    Timed(state, __func__,
          [&](Laboratory&) { benchmark::DoNotOptimize(TZairyoIndex::ListKind(TZairyoIndex::kAsphaltMixtures)); });
}
TEN_YEAR(BM_ZairyoIndexListKind);

void BM_GradingStandardListNames(benchmark::State& state)
{
    QStringList names;
    Timed(state, __func__, [&](Laboratory&) { UnitRyudoKikaku::TRyudoKikaku::ListNames(names); });
    state.counters["names"] = double(names.size());
}
TEN_YEAR(BM_GradingStandardListNames);

void BM_GradingStandardLoadByName(benchmark::State& state)
{
    UnitRyudoKikaku::TRyudoKikaku k;
    const int i = Lab(state).sizes.gradingStandards / 2;
    const QString name = u"[%1]粒度規格%2"_s.arg((i * 7919) % 5000).arg(i);
    Timed(state, __func__, [&](Laboratory&) { k.LoadByName(name); });
}
TEN_YEAR(BM_GradingStandardLoadByName);

void BM_QualityMasterListNames(benchmark::State& state)
{
    Timed(state, __func__, [&](Laboratory&) { benchmark::DoNotOptimize(TGozaiDef::ListNames()); });
}
TEN_YEAR(BM_QualityMasterListNames);

void BM_QualityMasterLoad(benchmark::State& state)
{
    TGozaiDef def(nullptr, TGozaiDef::NoTables);
    const QString name = QcName(Lab(state).sizes.qcMixtures / 2);
    Timed(state, __func__, [&](Laboratory&) { benchmark::DoNotOptimize(def.Load(name)); });
}
TEN_YEAR(BM_QualityMasterLoad);

// "上書き保存" of a stored definition in the mix-definition editor: its
// values changed, then saved over its rows. Like a plant's definition it
// has the mass ranges of six bins, a recycled aggregate and two powders.
void BM_QualityMasterSaveExisting(benchmark::State& state)
{
    TGozaiDef def(nullptr, TGozaiDef::NoTables);
    const QString name = QcName(Lab(state).sizes.qcMixtures / 2);
    def.Load(name);
    const char* const ranges[] = {"500_550",     "1000_1100", "2500_2750", "5000_5500", "10000_11000",
                                  "15000_16500", "2500_2750", "",          "50",        "50"};
    for (int c = 0; c < int(std::size(ranges)); ++c)
        def.Jyuryo[c] = QString::fromLatin1(ranges[c]);
    int round = 0;
    Timed(
        state, __func__,
        [&](Laboratory&) {
            ++round;
            def.Mitudo[2] = QString::number(2.3 + round % 10 * 0.01, 'f', 3);
            def.Haigoritu[0]->D[0] = round % 50;
            def.Ryudo[0]->R[3] = QStringLiteral("%1_100").arg(80 + round % 10);
            def.Jyuryo[0] = QStringLiteral("%1_550").arg(500 + round % 10);
        },
        [&](Laboratory&) { def.Save(name); });
}
TEN_YEAR(BM_QualityMasterSaveExisting);

// The export after a save of a finished mixture whose definition is stored
// already: the definition built from the mixture and saved over its rows.
void BM_ExportToQualityControl(benchmark::State& state)
{
    auto record = std::make_unique<GozaiRecord>();
    FinishedMixture::Fill(*record);
    const QString name = QcName(Lab(state).sizes.qcMixtures / 3);
    Timed(state, __func__, [&](Laboratory&) { ExportToQualityControl(*record, name); });
}
TEN_YEAR(BM_ExportToQualityControl);

// ---- the project registry ----

// The database's own walk over the projects in the list's order, each
// line put together and none handed over.
void WalkProjectLines(Laboratory&)
{
    benchmark::DoNotOptimize(Database::SelectValue(
        "select sum(length(line)) from (select CODE || ':' || ifnull(KOJIMEI, '') as line from Koji1 "
        "order by CODE desc)"));
}

// The project editor's "工事検索" list, beside the database's own walk.
void BM_ProjectCodeList(benchmark::State& state)
{
    QStringList list;
    Timed(
        state, __func__, [](Laboratory&) {}, [&](Laboratory&) { TKoji::ListCodeNames(list); }, WalkProjectLines);
    state.counters["projects"] = double(list.size());
}
TEN_YEAR(BM_ProjectCodeList);

// The same list as the project editor's "工事検索" shows it: filled into the
// pick list and painted. Beside it the database's own walk and a bare list
// view of Qt's showing the same lines.
void BM_ProjectPickList(benchmark::State& state)
{
    Lab(state);
    QStringList list;
    QStringList shown;
    TKoji::ListCodeNames(shown);
    Timed(
        state, __func__, [](Laboratory&) {},
        [&](Laboratory&) {
            TKoji::ListCodeNames(list);
            TfrmListBox picker;
            picker.SetItems(list);
            picker.show();
            QCoreApplication::processEvents();
        },
        [&](Laboratory& lab) {
            WalkProjectLines(lab);
            QListView view;
            QStringListModel lines(shown);
            view.setUniformItemSizes(true);
            view.setModel(&lines);
            view.show();
            QCoreApplication::processEvents();
        });
}
TEN_YEAR(BM_ProjectPickList);

// The project editor's client and contractor drop-downs.
void BM_ClientList(benchmark::State& state)
{
    QStringList list;
    Timed(state, __func__, [&](Laboratory&) { THacchusya::ListHacchusya(list); });
    state.counters["clients"] = double(list.size());
}
TEN_YEAR(BM_ClientList);

void BM_ContractorList(benchmark::State& state)
{
    QStringList list;
    Timed(state, __func__, [&](Laboratory&) { TUkeoisya::ListUkeoisya(list); });
    state.counters["contractors"] = double(list.size());
}
TEN_YEAR(BM_ContractorList);

// The work-type order window's list, beside the database's own walk from
// each distinct work type of the links to the next (one index seek each,
// whose depth grows with the links).
void BM_KosyumeiOrderedNames(benchmark::State& state)
{
    QStringList names;
    Timed(
        state, __func__, [](Laboratory&) {}, [&](Laboratory&) { names = Kosyumei::OrderedNames(); },
        [](Laboratory&) {
            benchmark::DoNotOptimize(Database::SelectValue(
                "with recursive kinds(name) as (select min(Kosyumei) from KojiInfo union all "
                "select (select min(Kosyumei) from KojiInfo where Kosyumei > kinds.name) from kinds "
                "where kinds.name is not null) select count(*) from kinds"));
        });
    state.counters["names"] = double(names.size());
}
TEN_YEAR(BM_KosyumeiOrderedNames);

void BM_ProjectLinkAddIfMissing(benchmark::State& state)
{
    const Sizes n = Lab(state).sizes;
    TKojiInfo info;
    info.Koji.Load(ProjectCode(7 % n.projects));
    info.Kosyu.Kosyumei = WorkType(13 % n.workTypes);
    info.KubunID = TFuruiwakeSiken::kKubun;
    info.SikenID = 1;
    Timed(state, __func__, [&](Laboratory&) { info.AddIfMissing(); });
}
TEN_YEAR(BM_ProjectLinkAddIfMissing);

// ---- sieve and density tests ----

// A test from the middle of a kind's tests, with the project and work type
// it is linked to (as BuildTables links them).
struct LinkedTest {
    QString name, code, kosyu;
    TDateTime date;
};

LinkedTest MiddleTest(const Sizes& n, int tests, QString (*nameOf)(int))
{
    const int id = tests / 2;
    return {nameOf((id - 1) / kDatesPerTestName), ProjectCode((id * 7) % n.projects), WorkType((id * 13) % n.workTypes),
            DateToDateTime(TestDay((id - 1) % kDatesPerTestName))};
}

LinkedTest MiddleSieveTest(const benchmark::State& state)
{
    const Sizes n = Lab(state).sizes;
    return MiddleTest(n, n.sieveTests, SieveName);
}

LinkedTest MiddleDensityTest(const benchmark::State& state)
{
    const Sizes n = Lab(state).sizes;
    return MiddleTest(n, n.densityTests, DensityName);
}

void BM_SieveLoadLatest(benchmark::State& state)
{
    TFuruiwakeSiken test;
    const LinkedTest t = MiddleSieveTest(state);
    Timed(state, __func__, [&](Laboratory&) { test.LoadLatest(t.name); });
}
TEN_YEAR(BM_SieveLoadLatest);

void BM_SieveLoadLatestOfProject(benchmark::State& state)
{
    TFuruiwakeSiken test;
    const LinkedTest t = MiddleSieveTest(state);
    Timed(state, __func__, [&](Laboratory&) { test.LoadLatest(t.name, t.code, t.kosyu); });
}
TEN_YEAR(BM_SieveLoadLatestOfProject);

void BM_SieveLoadByNameDate(benchmark::State& state)
{
    TFuruiwakeSiken test;
    const LinkedTest t = MiddleSieveTest(state);
    Timed(state, __func__, [&](Laboratory&) { test.LoadByNameDate(t.name, t.date); });
}
TEN_YEAR(BM_SieveLoadByNameDate);

void BM_SieveSaveOver(benchmark::State& state)
{
    TFuruiwakeSiken test;
    const LinkedTest t = MiddleSieveTest(state);
    test.LoadByNameDate(t.name, t.date);
    Timed(
        state, __func__,
        [&](Laboratory&) {
            MessageScript::Reset();
            MessageScript::Queue(mrYes);
        },
        [&](Laboratory&) { test.Save(t.name, t.date); });
    MessageScript::Reset();
}
TEN_YEAR(BM_SieveSaveOver);

void BM_SieveListDatesOfProject(benchmark::State& state)
{
    const LinkedTest t = MiddleSieveTest(state);
    QStringList list;
    Timed(state, __func__, [&](Laboratory&) { TFuruiwakeSiken::ListDates(list, t.name, t.code, t.kosyu); });
}
TEN_YEAR(BM_SieveListDatesOfProject);

void BM_SieveListNamesOfProject(benchmark::State& state)
{
    const LinkedTest t = MiddleSieveTest(state);
    QStringList list;
    Timed(state, __func__, [&](Laboratory&) { TFuruiwakeSiken::ListDataNames(list, t.code, t.kosyu); });
}
TEN_YEAR(BM_SieveListNamesOfProject);

void BM_DensityListDatesOfProject(benchmark::State& state)
{
    const LinkedTest t = MiddleDensityTest(state);
    Timed(state, __func__,
          [&](Laboratory&) { benchmark::DoNotOptimize(TMitudoKyusuiSiken::ListDates(t.name, t.code, t.kosyu)); });
}
TEN_YEAR(BM_DensityListDatesOfProject);

void BM_DensityLoadByNameDate(benchmark::State& state)
{
    TMitudoKyusuiSiken test;
    const LinkedTest t = MiddleDensityTest(state);
    Timed(state, __func__, [&](Laboratory&) { test.LoadByNameDate(t.name, t.date); });
}
TEN_YEAR(BM_DensityLoadByNameDate);

void BM_DensityPrintDatesOfProject(benchmark::State& state)
{
    const LinkedTest t = MiddleDensityTest(state);
    Timed(state, __func__,
          [&](Laboratory&) { benchmark::DoNotOptimize(TMitudoKyusuiSiken::ListPrintDates(t.name, t.code)); });
}
TEN_YEAR(BM_DensityPrintDatesOfProject);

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

// The database's own walk over every sieve test's name and dates, each
// name's dates joined, as the listing reads them; none handed over.
void WalkSieveNameDates(Laboratory&)
{
    benchmark::DoNotOptimize(Database::SelectValue(
        "select sum(length(DataName) + length(dates)) from (select DataName, group_concat(ifnull(hiduke, ''), "
        "char(30)) as dates from FuruiwakeSiken group by DataName order by DataName)"));
}

// What the dialog is filled with: every sieve test's name and date.
void BM_SieveListNameDates(benchmark::State& state)
{
    Timed(
        state, __func__, [](Laboratory&) {},
        [&](Laboratory&) { benchmark::DoNotOptimize(TFuruiwakeSiken::ListNameDates()); }, WalkSieveNameDates);
}
TEN_YEAR(BM_SieveListNameDates);

void BM_TestDialogFill(benchmark::State& state)
{
    TFormReadDataForm dialog;
    Timed(
        state, __func__, [](Laboratory&) {}, [&](Laboratory&) { FillDialog(dialog); }, WalkSieveNameDates);
    state.counters["lines"] = double(Lines(dialog));
}
TEN_YEAR(BM_TestDialogFill);

// The same on the screen: filled, laid out and painted.
void BM_TestDialogFillShown(benchmark::State& state)
{
    TFormReadDataForm dialog;
    dialog.show();
    QCoreApplication::processEvents();
    Timed(
        state, __func__, [](Laboratory&) {},
        [&](Laboratory&) {
            FillDialog(dialog);
            QCoreApplication::processEvents();
        },
        WalkSieveNameDates);
    state.counters["lines"] = double(Lines(dialog));
}
TEN_YEAR(BM_TestDialogFillShown);

// Clicks on the headings of a filled list, one after the other. Beside them
// the least any reordering of the lines does: each line's sort key fetched
// once through the lines' present order (a shuffle of them), which shows
// what the growth owes to the memory the lines take.
void BM_TestDialogSort(benchmark::State& state)
{
    Lab(state);
    TFormReadDataForm dialog;
    FillDialog(dialog);
    const int lines = Lines(dialog);
    const size_t n = size_t(lines);
    std::vector<int> order(n), ranks(n), fetched(n);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    for (int i = 0; i < lines; ++i)
        ranks[size_t(i)] = i % 1000;
    int column = 0;
    Timed(
        state, __func__, [](Laboratory&) {},
        [&](Laboratory&) {
            dialog.ColumnClick(column);
            column = 1 - column;
        },
        [&](Laboratory&) {
            for (size_t i = 0; i < order.size(); ++i)
                fetched[i] = ranks[size_t(order[i])];
            benchmark::DoNotOptimize(fetched.data());
            benchmark::ClobberMemory();
        });
    state.counters["lines"] = double(lines);
}
TEN_YEAR(BM_TestDialogSort);

// The first click on a heading after the list was filled. Beside it the
// least a first ordering by the lines' texts does: each line's text looked
// at once, in the lines' order (the dialog holds these very lines).
void BM_TestDialogFirstSort(benchmark::State& state)
{
    Lab(state);
    TFormReadDataForm dialog;
    const auto lines = TFuruiwakeSiken::ListNameDates();
    Timed(
        state, __func__,
        [&](Laboratory&) {
            dialog.Clear();
            dialog.AddItems(lines);
        },
        [&](Laboratory&) { dialog.ColumnClick(0); },
        [&](Laboratory&) {
            size_t seen = 0;
            for (const auto& line : lines)
                seen += size_t(line.first.size()) + size_t(line.first.constData()->unicode());
            benchmark::DoNotOptimize(seen);
        });
    state.counters["lines"] = double(Lines(dialog));
}
TEN_YEAR(BM_TestDialogFirstSort);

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
    benchmark::AddCustomContext("scale", QByteArray::number(scale).toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
