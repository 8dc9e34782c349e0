#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Registry.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnv.h"

using namespace Database;

class DatabaseTest : public TestEnv {
protected:
    void CreateSimei()
    {
        CreateTable("SIMEI", {{"FURIGANA", FieldType::String, 16},
                              {"SIMEI", FieldType::String, 16},
                              {"ID", FieldType::Integer},
                              {"Bairitu", FieldType::Float},
                              {"SHiduke", FieldType::Date},
                              {"JVFLAG", FieldType::Boolean},
                              {"Bikou", FieldType::Memo}});
    }
};

TEST_F(DatabaseTest, CreatesTablesInTheAliasFolder)
{
    EXPECT_FALSE(TableExists("Simei"));
    CreateSimei();
    EXPECT_TRUE(QFile::exists(DbDir() + "/" + kDatabaseFileName));
    EXPECT_TRUE(TableExists("Simei"));
    EXPECT_TRUE(TableExists("simei.DB"));
    EXPECT_FALSE(TableExists("Hacchusya"));
    EXPECT_THROW(CreateSimei(), EDatabaseError);
    // One connection to the database file, however many calls.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), 1);
}

TEST_F(DatabaseTest, BoundParametersRoundTrip)
{
    CreateSimei();
    const QString tricky = QString::fromUtf8("O'Brien\"; drop table SIMEI; --");
    const QString japanese = QString::fromUtf8("やまだ");
    EXPECT_EQ(Exec("insert into SIMEI (FURIGANA, SIMEI, ID, Bairitu, SHiduke, JVFLAG, Bikou) "
                   "values (:furigana, :Simei, :id, :b, :d, :jv, :memo)",
                   {{"furigana", japanese},
                    {":SIMEI", tricky},
                    {"ID", 1},
                    {"b", 2.5},
                    {"d", QDate(2024, 3, 1)},
                    {"jv", true},
                    {"memo", QString("a:b 'c'\r\nd")}}),
              1);
    const QList<Row> rows =
        Select("select * from SIMEI where SIMEI = :s and FURIGANA = :f", {{"s", tricky}, {"f", japanese}});
    ASSERT_EQ(rows.size(), 1);
    const Row& r = rows[0];
    EXPECT_EQ(Field(r, "simei").toString(), tricky);
    EXPECT_EQ(Field(r, "Furigana").toString(), japanese);
    EXPECT_EQ(Field(r, "ID").toInt(), 1);
    EXPECT_DOUBLE_EQ(Field(r, "BAIRITU").toDouble(), 2.5);
    EXPECT_EQ(Field(r, "SHiduke").toDate(), QDate(2024, 3, 1));
    EXPECT_TRUE(Field(r, "JVFLAG").toBool());
    EXPECT_EQ(Field(r, "Bikou").toString(), "a:b 'c'\r\nd");
    EXPECT_FALSE(Field(r, "NoSuchColumn").isValid());

    // A name used twice, and a colon inside a quoted literal that is no parameter.
    Exec("insert into SIMEI (FURIGANA, SIMEI, ID) values (:n, :n, 2)", {{"n", "x"}});
    EXPECT_EQ(SelectValue("select count(*) from SIMEI where FURIGANA = :n and SIMEI = :N", {{"n", "x"}}).toInt(), 1);
    EXPECT_EQ(SelectValue("select ':n' || :v", {{"v", "!"}}).toString(), ":n!");
    EXPECT_EQ(Exec("update SIMEI set ID = ID + 10"), 2);
    EXPECT_EQ(Exec("delete from SIMEI where ID = :A", {{"A", 12}}), 1);
    EXPECT_TRUE(TableExists("SIMEI"));
    EXPECT_FALSE(SelectValue("select ID from SIMEI where ID = 99").isValid());
}

// A long listing's rows come from SQLite directly: every kind of value, read
// and bound, as the ordinary select has it.
TEST_F(DatabaseTest, SelectEachReadsAndBindsAsSelectDoes)
{
    CreateSimei();
    Exec(
        "insert into SIMEI (FURIGANA, SIMEI, ID, Bairitu, SHiduke, JVFLAG, Bikou) "
        "values (:f, :s, :id, :b, :d, :jv, :memo)",
        {{"f", QString::fromUtf8("やまだ")},
         {"s", QString::fromUtf8("山田 𠮷")},
         {"id", 7},
         {"b", 2.5},
         {"d", QDate(2024, 3, 1)},
         {"jv", true},
         {"memo", QString()}});
    Exec("insert into SIMEI (SIMEI, ID) values ('', 8)");
    const QString sql =
        "select FURIGANA, SIMEI, ID, Bairitu, SHiduke, JVFLAG, Bikou, x'00ff' as Bytes, "
        "ID * 1.5 as Half from SIMEI where ID >= :from order by ID";
    const QList<Row> rows = Select(sql, {{"from", 0}});
    ASSERT_EQ(rows.size(), 2);
    const QStringList columns = {"FURIGANA", "SIMEI", "ID", "Bairitu", "SHiduke", "JVFLAG", "Bikou", "Bytes", "Half"};
    int n = 0;
    Session db;
    db.SelectEach(sql, {{"from", 0}}, [&](const QVariantList& values) {
        ASSERT_LT(n, rows.size());
        ASSERT_EQ(values.size(), columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant expected = Field(rows[n], columns[i]);
            EXPECT_EQ(values[i].typeId(), expected.typeId()) << n << ' ' << columns[i].toStdString();
            EXPECT_EQ(values[i].isNull(), expected.isNull()) << n << ' ' << columns[i].toStdString();
            EXPECT_EQ(values[i], expected) << n << ' ' << columns[i].toStdString();
        }
        ++n;
    });
    EXPECT_EQ(n, 2);

    // Each kind of value bound finds the row it was stored in.
    const QList<Params> bound = {
        {{"v", QString::fromUtf8("山田 𠮷")}, {"c", "SIMEI"}},
        {{"v", 7}, {"c", "ID"}},
        {{"v", qlonglong(7)}, {"c", "ID"}},
        {{"v", 2.5}, {"c", "Bairitu"}},
        {{"v", QDate(2024, 3, 1)}, {"c", "SHiduke"}},
        {{"v", true}, {"c", "JVFLAG"}},
    };
    for (const Params& p : bound) {
        int found = 0;
        db.SelectEach("select ID from SIMEI where " + p["c"].toString() + " = :v", {{"v", p["v"]}},
                      [&](const QVariantList& v) { found += v[0].toInt(); });
        EXPECT_EQ(found, 7) << p["c"].toString().toStdString();
    }
    int nulls = 0;
    db.SelectEach("select count(*) from SIMEI where :v is null", {{"v", QString()}},
                  [&](const QVariantList& v) { nulls = v[0].toInt(); });
    EXPECT_EQ(nulls, 2);

    // A failure is told as any other; a listing left by an exception holds
    // no lock on the file.
    try {
        db.SelectEach("select * from Missing", {}, [](const QVariantList&) {});
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8("データベースに必要なテーブルがありません。")))
            << e.Message().toStdString();
    }
    EXPECT_THROW(db.SelectEach("select ID from SIMEI", {}, [](const QVariantList&) { throw EDatabaseError("stop"); }),
                 EDatabaseError);
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other-program");
    other.setDatabaseName(DatabaseFile());
    other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    ASSERT_TRUE(other.open());
    {
        QSqlQuery q(other);
        EXPECT_TRUE(q.exec("delete from SIMEI where ID = 8")) << q.lastError().text().toStdString();
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other-program");
}

TEST_F(DatabaseTest, ErrorsCarryTheDriverMessage)
{
    try {
        Select("select * from Missing");
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("no such table", Qt::CaseInsensitive)) << e.Message().toStdString();
    }
    CreateSimei();
    EXPECT_THROW(Exec("insert into SIMEI (SIMEI) values (:s)"), EDatabaseError);  // no value for :s
    EXPECT_THROW(Exec("this is not sql"), EDatabaseError);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), 1);

    // An alias folder that does not exist cannot hold the database, and the
    // failed attempt leaves no connection behind.
    Registry::Write(Registry::kVelmontKey, "AliasPath_velmont", Root() + "/missing/folder");
    EXPECT_THROW(TableExists("SIMEI"), EDatabaseError);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), 1);
}

// A failure is told in the program's words, with the database file's name
// and whether it could not be read or written; the database's own text
// follows only in brackets.
TEST_F(DatabaseTest, FailuresAreToldInJapaneseWithTheFilesName)
{
    CreateSimei();
    QFile original(DatabaseFile());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray tables = original.readAll();
    original.close();
    SmallDisk disk(DbDir(), 1024 * 1024);
    REQUIRE_SMALL_DISK(disk);
    auto writeDatabase = [this](const QByteArray& bytes) {
        QFile::remove(DatabaseFile());
        QFile file(DatabaseFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QString name = QDir::toNativeSeparators(DatabaseFile());
    const QString cannotRead = QString::fromUtf8("データベース %1 を読み込めません。").arg(name);
    const QString cannotWrite = QString::fromUtf8("データベース %1 に書き込めません。").arg(name);
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<void()> run;
        QString head;
        const char* reason;
    } cases[] = {
        // A write-protected medium (nothing of the disk may be open for it).
        {"read-only disk",
         [&] {
             writeDatabase(tables);
             ASSERT_TRUE(disk.SetReadOnly(true));
         },
         [] { Exec("insert into SIMEI (SIMEI) values ('a')"); }, cannotWrite,
         "データベースが読み取り専用になっています。"},
        {"full disk",
         [&] {
             ASSERT_TRUE(disk.SetReadOnly(false));
             // A file of its own: the connection kept to the one before
             // took it as read-only.
             writeDatabase(tables);
             disk.Fill(16 * 1024);
         },
         [] {
             Exec("insert into SIMEI (SIMEI, Bikou) values ('a', :memo)", {{"memo", QString(200000, 'x')}});
         },
         cannotWrite, "ディスクの空き容量が足りません。"},
        {"missing table", [&] { disk.Free(); }, [] { Select("select * from Missing"); }, cannotRead,
         "データベースに必要なテーブルがありません。"},
        {"damaged file", [&] { writeDatabase(QByteArray(4096, 'x')); }, [] { TableExists("SIMEI"); }, cannotRead,
         "データベースのファイルが壊れています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        try {
            c.run();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            const QStringList lines = e.Message().split('\r');
            ASSERT_EQ(lines.size(), 2) << e.Message().toStdString();
            EXPECT_EQ(lines[0], c.head);
            EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8(c.reason))) << lines[1].toStdString();
            QString words = lines[1];
            words.remove(QRegularExpression(QString::fromUtf8("（[^）]*）")));
            EXPECT_FALSE(words.contains(QRegularExpression("[A-Za-z]"))) << lines[1].toStdString();
        }
    }

    // A database folder that is not there.
    Registry::Write(Registry::kVelmontKey, "AliasPath_velmont", Root() + "/missing/folder");
    try {
        TableExists("SIMEI");
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(
            e.Message().section('\r', 0, 0),
            QString::fromUtf8("データベース %1 を読み込めません。").arg(QDir::toNativeSeparators(DatabaseFile())));
        EXPECT_TRUE(
            e.Message().section('\r', 1).startsWith(QString::fromUtf8("データベースのフォルダが見つかりません。")))
            << e.Message().toStdString();
    }
}

// The connection stays open for the whole run, yet it holds no lock between
// statements, and a database file deleted or replaced meanwhile is opened
// again instead of being written through the old connection.
TEST_F(DatabaseTest, TheKeptConnectionLocksNobodyOutAndFollowsTheFile)
{
    CreateSimei();
    Exec("insert into SIMEI (SIMEI, ID) values ('a', 1)");
    EXPECT_EQ(Select("select * from SIMEI").size(), 1);
    {
        // Another program writing between our statements.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other-program");
        other.setDatabaseName(DatabaseFile());
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        EXPECT_TRUE(q.exec("insert into SIMEI (SIMEI, ID) values ('b', 2)")) << q.lastError().text().toStdString();
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("other-program");
    EXPECT_EQ(SelectValue("select count(*) from SIMEI").toInt(), 2);

    ASSERT_TRUE(QFile::remove(DatabaseFile()));
    EXPECT_FALSE(TableExists("SIMEI"));
    CreateSimei();
    EXPECT_TRUE(QFile::exists(DatabaseFile()));
    EXPECT_EQ(SelectValue("select count(*) from SIMEI").toInt(), 0);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), 1);
}

// SQLite is set up without counting its allocations, which took a lock
// around each of them.
TEST_F(DatabaseTest, SqliteKeepsNoCountOfItsMemory)
{
    CreateSimei();
    EXPECT_EQ(SelectValue("select count(*) from SIMEI").toInt(), 0);
    sqlite3_int64 used = -1, highest = -1;
    ASSERT_EQ(sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 0), SQLITE_OK);
    EXPECT_EQ(used, 0);
}

// A session begun while another holds a transaction on the same database
// nests: it commits or rolls back only its own statements.
TEST_F(DatabaseTest, NestedSessionsShareTheTransaction)
{
    CreateSimei();
    {
        Session outer;
        outer.Begin();
        outer.Exec("insert into SIMEI (SIMEI, ID) values ('outer', 1)");
        {
            Session inner;
            inner.Begin();
            inner.Exec("insert into SIMEI (SIMEI, ID) values ('dropped', 2)");
            // The inner session sees what the outer one wrote.
            EXPECT_EQ(inner.SelectValue("select count(*) from SIMEI").toInt(), 2);
            inner.Rollback();
            inner.Begin();
            inner.Exec("insert into SIMEI (SIMEI, ID) values ('inner', 3)");
            inner.Commit();
        }
        {
            Session left;
            left.Begin();
            left.Exec("insert into SIMEI (SIMEI, ID) values ('left open', 4)");
        }
        outer.Commit();
    }
    EXPECT_EQ(SelectValue("select group_concat(SIMEI) from (select SIMEI from SIMEI order by ID)").toString(),
              "outer,inner");
    {
        Session outer;
        outer.Begin();
        {
            Session inner;
            inner.Begin();
            inner.Exec("insert into SIMEI (SIMEI, ID) values ('gone with the outer', 5)");
            inner.Commit();
        }
        outer.Rollback();
    }
    EXPECT_EQ(SelectValue("select count(*) from SIMEI").toInt(), 2);
}

// What another program sees of a table: whether it exists yet.
bool OtherProgramSeesTable(const QString& table)
{
    bool seen = false;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other-program");
        other.setDatabaseName(DatabaseFile());
        other.open();
        QSqlQuery q(other);
        q.exec("select count(*) from sqlite_master where name = '" + table + "'");
        seen = q.next() && q.value(0).toInt() > 0;
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("other-program");
    return seen;
}

// The commits a database file has had (SQLite's file change counter).
int CommitsOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = f.read(28);
    if (header.size() < 28)
        return 0;
    return (uchar(header[24]) << 24) | (uchar(header[25]) << 16) | (uchar(header[26]) << 8) | uchar(header[27]);
}

TEST_F(DatabaseTest, ANewFileTakesItsFirstTablesInOneCommitAndAnOldFileIsLeftAlone)
{
    ASSERT_FALSE(QFile::exists(DatabaseFile()));
    {
        const NewFileBatch batch;
        CreateSimei();
        CreateTable("Hacchusya", {{"HACCHUSYAMEI", FieldType::String, 32}, {"ID", FieldType::Integer, 0, true}});
        Exec("insert into SIMEI (SIMEI, ID) values ('a', 1)");
        EXPECT_EQ(SelectValue("select count(*) from SIMEI").toInt(), 1);
        {
            const NewFileBatch nested;  // ends before the outer one: nothing yet
        }
        EXPECT_FALSE(QFile::exists(DatabaseFile()));  // no half-made file under its name
        EXPECT_FALSE(OtherProgramSeesTable("Hacchusya"));
        EXPECT_THROW(CreateSimei(), EDatabaseError);  // a failed statement leaves the rest
    }
    EXPECT_EQ(QDir(QFileInfo(DatabaseFile()).path()).entryList(QDir::Files),
              QStringList{QFileInfo(DatabaseFile()).fileName()});
    EXPECT_TRUE(OtherProgramSeesTable("SIMEI"));
    EXPECT_TRUE(OtherProgramSeesTable("Hacchusya"));
    EXPECT_EQ(SelectValue("select count(*) from SIMEI").toInt(), 1);
    EXPECT_EQ(CommitsOf(DatabaseFile()), 1);

    // A file that exists is written statement by statement as always.
    const NewFileBatch batch;
    CreateTable("Ukeoisya", {{"UKEOISYAMEI", FieldType::String, 32}});
    EXPECT_TRUE(OtherProgramSeesTable("Ukeoisya"));
    EXPECT_EQ(CommitsOf(DatabaseFile()), 2);
}

TEST_F(DatabaseTest, SessionTransactions)
{
    CreateSimei();
    {
        Session s;
        s.Begin();
        s.Exec("insert into SIMEI (SIMEI, ID) values ('a', 1)");
        s.Rollback();
        s.Begin();
        s.Exec("insert into SIMEI (SIMEI, ID) values ('b', 2)");
        s.Commit();
        s.Begin();
        s.Exec("insert into SIMEI (SIMEI, ID) values ('c', 3)");
        // left open: dropped when the session ends
    }
    EXPECT_EQ(SelectValue("select group_concat(SIMEI) from SIMEI").toString(), "b");
}

TEST_F(DatabaseTest, QuotesNames)
{
    EXPECT_EQ(QuoteName("Simei"), "\"Simei\"");
    EXPECT_EQ(QuoteName("a\"b"), "\"a\"\"b\"");
    CreateTable("odd \"name\"", {{"ID", FieldType::Integer}});
    EXPECT_TRUE(TableExists("odd \"name\""));
}
