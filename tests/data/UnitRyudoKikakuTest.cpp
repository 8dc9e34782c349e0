/*
 * Tests for the grading-standard table. TRyudoKikaku creates it on first use with 16 built-in
 * standards, lists names with numbered brackets first in numeric order, saves by name (updating
 * that name's row or inserting with the next id), loads by name or id after clearing, and deletes
 * every row of a name. Texts are cut to their VARCHAR widths at character boundaries and read back
 * trimmed, and database failures come out as EDatabaseError. TestEnv starts without the table, so
 * most tests call CreateTable first.
 */
#include <gtest/gtest.h>

#include "data/UnitRyudoKikaku.h"
#include "foundation/Conv.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Registry.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using UnitRyudoKikaku::TRyudoKikaku;

namespace {

// Static helpers read back through TRyudoKikaku or the database, so each test can compare whole
// lists.
class UnitRyudoKikakuTest : public TestEnv {
protected:
    static QStringList Names()
    {
        QStringList names;
        TRyudoKikaku::ListNames(names);
        return names;
    }
    static int RowCount() { return Database::SelectValue("select count(*) from Ryudokikaku").toInt(); }
    static int32_t IdOf(const QString& name)
    {
        TRyudoKikaku k;
        k.LoadByName(name);
        // The id stays 0 when no row has the name.
        return k.ID;
    }
    static QStringList Ranges(const TRyudoKikaku& k)
    {
        QStringList out;
        for (int i = 0; i < 19; ++i)
            out << k.Range(i);
        return out;
    }
    // A standard with a name and a few ranges (sieve number, text).
    static TRyudoKikaku Standard(const QString& name, const QList<QPair<int, QString>>& ranges)
    {
        TRyudoKikaku k;
        k.SetName(name);
        // Sieve numbers are given from 1, as in the ryudo columns, while SetRange indexes from 0.
        for (const auto& [sieve, text] : ranges)
            k.SetRange(sieve - 1, text);
        return k;
    }
};

TEST_F(UnitRyudoKikakuTest, CreatedOnFirstUseWithItsFieldsAndBuiltInStandards)
{
    // The existence check takes the name with .db, while the SQL uses the bare table name.
    EXPECT_FALSE(Database::TableExists("Ryudokikaku.db"));
    // CreateTable returns false when it had to create the table and true when the table was
    // already there.
    EXPECT_FALSE(TRyudoKikaku::CreateTable());
    ASSERT_TRUE(Database::TableExists("Ryudokikaku.db"));

    QStringList columns, types;
    for (const Database::Row& r : Database::Select("select name, type from pragma_table_info('Ryudokikaku')")) {
        columns << Database::Field(r, "name").toString();
        types << Database::Field(r, "type").toString();
    }
    QStringList expectedColumns{"id", "Kikakumei"}, expectedTypes{"INTEGER", "VARCHAR(30)"};
    for (int i = 1; i <= 19; ++i) {
        expectedColumns << QString("ryudo%1").arg(i);
        expectedTypes << "VARCHAR(8)";
    }
    EXPECT_EQ(columns, expectedColumns);
    EXPECT_EQ(types, expectedTypes);

    // The built-in standards in order, ids from 1.
    QStringList byId;
    for (const Database::Row& r : Database::Select("select id, Kikakumei from Ryudokikaku order by id")) {
        EXPECT_EQ(Database::Field(r, "id").toInt(), byId.size() + 1);
        byId << Database::Field(r, "Kikakumei").toString();
    }
    EXPECT_EQ(byId, QStringList({u"[0]標準"_s, "[S1]S-5", "[S2]S-13", "[S3]S-20", "[S4]S-30", "[S5]S-40", "[S6]S-60",
                                 "[S7]S-80", "[M1]M-25", "[M2]M-30", "[M3]M-40", "[C1]C-20", "[C2]C-30", "[C3]C-40",
                                 u"[砂]スクリーニングス"_s, u"[F]石粉"_s}));
    EXPECT_EQ(MaxTableId("Ryudokikaku"), 16);

    TRyudoKikaku k;
    k.LoadByName(u"[0]標準"_s);
    // The first standard marks every sieve with a dash alone.
    EXPECT_EQ(Ranges(k), QStringList(19, "-"));
    k.LoadByName("[M2]M-30");
    EXPECT_EQ(k.ID, 10);
    EXPECT_EQ(Ranges(k), QStringList({"", "", "", "", "100", "95_100", "-", "60_90", "-", "", "30_65", "20_50", "-", "",
                                      "10_30", "", "", "2_10", ""}));
    k.LoadByName(u"[砂]スクリーニングス"_s);
    EXPECT_EQ(Ranges(k), QStringList({"", "", "", "", "", "", "", "", "", "", "100", "85_100", "", "25_55", "", "15_40",
                                      "7_28", "0_20", ""}));
    // Six non-empty ranges give six counts and six labels, from sieve 11 (4.75) to sieve 18 (75μ),
    // skipping the sieves whose range is empty.
    EXPECT_EQ(k.CountRanges(), 6);
    EXPECT_EQ(k.SieveLabels(), QStringList({"4.75", "2.36", u"600μ"_s, u"300μ"_s, u"150μ"_s, u"75μ"_s}));

    // Once there, the table is left as it is.
    TRyudoKikaku::Delete("[S1]S-5");
    // Returning true, CreateTable neither refills the deleted standard nor touches the others.
    EXPECT_TRUE(TRyudoKikaku::CreateTable());
    EXPECT_EQ(RowCount(), 15);
}

TEST_F(UnitRyudoKikakuTest, ListsBracketNumbersFirstThenByName)
{
    // A table with only the two name columns and no rows lists nothing instead of failing.
    Database::CreateTable("Ryudokikaku",
                          {{"id", Database::FieldType::Integer, 0}, {"Kikakumei", Database::FieldType::String, 30}});
    EXPECT_TRUE(Names().isEmpty());

    Database::Exec("drop table Ryudokikaku");
    TRyudoKikaku::CreateTable();
    // Bracket texts that are not integers, such as C1 or 砂, sort with the plain names by name,
    // after the numbered [0].
    EXPECT_EQ(Names(), QStringList({u"[0]標準"_s, "[C1]C-20", "[C2]C-30", "[C3]C-40", u"[F]石粉"_s, "[M1]M-25",
                                    "[M2]M-30", "[M3]M-40", "[S1]S-5", "[S2]S-13", "[S3]S-20", "[S4]S-30", "[S5]S-40",
                                    "[S6]S-60", "[S7]S-80", u"[砂]スクリーニングス"_s}));

    // Names are inserted in stored order and must come out numbered first (2 before 10), then
    // every name whose bracket does not parse as an integer, in name order.
    struct Case {
        QStringList stored;
        QStringList listed;
    } cases[] = {
        {{"[10]a", "[2]b", "plain"}, {"[2]b", "[10]a", "plain"}},
        // Equal numbers keep name order; a number may be negative or padded.
        {{"[3]b", "[3]a", "z", "[-1]m", "[ 7]q", "[1x]y"}, {"[-1]m", "[3]a", "[3]b", "[ 7]q", "[1x]y", "z"}},
    };
    for (const Case& c : cases) {
        Database::Exec("delete from Ryudokikaku");
        for (const QString& name : c.stored)
            Standard(name, {}).Save(name);
        EXPECT_EQ(Names(), c.listed) << c.stored.join(' ').toStdString();
    }
}

// The listing order as first written: each position in turn takes the first
// of the smallest bracket numbers behind it, pulling each smaller one forward
// as it is met.
static QStringList PositionByPosition(QStringList list)
{
    // A name's key is the integer between its first [ and the ] after it; TryStrToInt fails for
    // text like x.
    auto key = [](const QString& name, int32_t& k) { return TryStrToInt(TextBefore(TextAfter(name, "["), "]"), k); };
    for (qsizetype i = 0; i < list.size(); ++i) {
        int32_t least = 0;
        // A name without a number starts at 65535, so only later numbers below that are pulled in
        // front of it; numbers above 65535 are what keep this from being a plain stable sort.
        if (!key(list[i], least))
            least = 65535;
        for (qsizetype j = i; j < list.size(); ++j) {
            int32_t k = 0;
            if (key(list[j], k) && k < least) {
                // The move shifts the entries between i and j one place back and keeps their
                // order.
                list.move(j, i);
                least = k;
            }
        }
    }
    return list;
}

TEST_F(UnitRyudoKikakuTest, ListingOrderIsTheSameForAnyMixOfNumbers)
{
    TRyudoKikaku::CreateTable();
    // Numbers at, above and below the 65535 of a name without one, repeats
    // and names without a number, in several shuffles.
    const QStringList upTo65535{"[0]", "[3]", "[3]", "[-2]", "[65535]", "[12]", "[x]", "", "", "[7]", "[65534]"};
    const QStringList beyond = upTo65535 + QStringList{"[65536]", "[70000]", "[99999]"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Database::Session db;
        // All the inserts of one list go in a single transaction.
        db.Begin();
        db.Exec("delete from Ryudokikaku");
        // Each seed gives a fixed linear congruential sequence, so every run builds the same
        // lists.
        uint32_t r = seed * 2654435761u;
        const int count = seed <= 3 ? 12 : 60;
        for (int i = 0; i < count; ++i) {
            r = r * 1664525u + 1013904223u;
            // Above 65535 only in some lists: without such a number the
            // order is a plain stable sort.
            const QStringList& keys = seed % 2 ? beyond : upTo65535;
            const QString k = keys[int((r >> 8) % uint32_t(keys.size()))];
            // The trailing index makes every name distinct, while the middle number shuffles names
            // that share a key.
            const QString name = k + QString::number(r % 1000) + "n" + QString::number(i);
            db.Exec("insert into Ryudokikaku (id, Kikakumei) values (:id, :name)", {{"id", i + 1}, {"name", name}});
        }
        db.Commit();
        QStringList stored;
        // The reference starts from the database's own name order, which its steps keep for equal
        // keys.
        for (const Database::Row& row : Database::Select("select kikakumei from Ryudokikaku order by kikakumei"))
            stored << Database::Field(row, "kikakumei").toString();
        EXPECT_EQ(Names(), PositionByPosition(stored)) << "seed " << seed;
    }
}

TEST_F(UnitRyudoKikakuTest, SaveUpdatesByNameAndInsertsWithTheNextId)
{
    TRyudoKikaku::CreateTable();
    TRyudoKikaku::Delete("[S3]S-20");  // a gap: new ids still follow the largest

    TRyudoKikaku k = Standard(u"社内(13)"_s, {{8, "100"}, {9, "95_100"}});
    k.Save(k.Name());
    // The new id is the largest id, 16, plus one, even though id 4 is free.
    EXPECT_EQ(k.ID, 17);
    EXPECT_EQ(IdOf(u"社内(13)"_s), 17);

    // Registered again under its name: the same row, new ranges.
    k.SetRange(8, "90_100");
    k.Save(k.Name());
    // Fifteen built-ins remain plus the new one, so saving again updated the row instead of
    // inserting.
    EXPECT_EQ(RowCount(), 16);
    TRyudoKikaku back;
    back.LoadById(17);
    EXPECT_EQ(back.Name(), u"社内(13)"_s);
    EXPECT_EQ(back.Range(8), "90_100");

    // A standard loaded from one row and stored under another row's name
    // changes that row only.
    TRyudoKikaku s5;
    s5.LoadByName("[S1]S-5");
    ASSERT_EQ(s5.ID, 2);
    // Save goes by the name passed, so the object takes the id of the S2 row and overwrites that
    // row's ranges, while row 2 keeps S-5's name and ranges.
    s5.SetName("[S2]S-13");
    s5.Save(s5.Name());
    EXPECT_EQ(s5.ID, 3);
    TRyudoKikaku s1;
    s1.LoadById(2);
    EXPECT_EQ(s1.Name(), "[S1]S-5");
    EXPECT_EQ(s1.Range(10), "85_100");
    TRyudoKikaku s2;
    s2.LoadById(3);
    EXPECT_EQ(Ranges(s2), Ranges(s5));

    // Nothing for an empty name.
    TRyudoKikaku nameless;
    nameless.Save("");
    EXPECT_EQ(RowCount(), 16);
}

TEST_F(UnitRyudoKikakuTest, NamesAndRangesAreStoredAsTyped)
{
    TRyudoKikaku::CreateTable();
    // Quotes, SQL text, a colon placeholder and full-width characters must all come back unchanged
    // and be found by name.
    const QStringList names = {u"O'Brien \"砕石\" ～①"_s, u"x');drop table Ryudokikaku;--"_s, u"[5]再生骨材 RC-40"_s,
                               u":kikakumei"_s};
    for (const QString& name : names) {
        TRyudoKikaku k = Standard(name, {{1, u"１００"_s}, {19, " 0_5 "}});
        k.Save(name);
        TRyudoKikaku back;
        back.LoadByName(name);
        EXPECT_NE(back.ID, 0) << name.toStdString();
        EXPECT_EQ(back.Name(), name);
        EXPECT_EQ(back.Range(0), u"１００"_s);
        EXPECT_EQ(back.Range(18), "0_5");  // read back trimmed
        EXPECT_TRUE(Names().contains(name));
    }
    // Each name added one row to the 16 built-ins.
    EXPECT_EQ(RowCount(), 16 + names.size());
    TRyudoKikaku::Delete(names[0]);
    EXPECT_FALSE(Names().contains(names[0]));
    EXPECT_EQ(RowCount(), 16 + names.size() - 1);
}

TEST_F(UnitRyudoKikakuTest, TextsAreCutToTheirFields)
{
    TRyudoKikaku::CreateTable();
    // 31 bytes: the field keeps 30, and the name is found again as kept.
    const QString longName = u"[20]"_s + QString(12, QChar(0x7802)) + "123";  // 4 + 24 + 3 bytes
    // Ranges hold eight bytes: 100.00_100.00 keeps its first eight characters, and the full-width
    // range, at two bytes a character, keeps four.
    TRyudoKikaku k = Standard(longName, {{5, "100.00_100.00"}, {6, u"９５＿１００"_s}});
    // Only the stored field is cut; the name held in memory keeps all its characters.
    EXPECT_EQ(k.Name(), longName);
    k.Save(k.Name());
    const QString kept = u"[20]"_s + QString(12, QChar(0x7802)) + "12";
    EXPECT_TRUE(Names().contains(kept));
    // Saving again under the long name matches the cut row, so the count stays at 17.
    k.Save(k.Name());
    EXPECT_EQ(RowCount(), 17);

    TRyudoKikaku back;
    back.LoadByName(longName);
    EXPECT_EQ(back.Name(), kept);
    EXPECT_EQ(back.Range(4), "100.00_1");
    EXPECT_EQ(back.Range(5), u"９５＿１"_s);  // never half a character
}

TEST_F(UnitRyudoKikakuTest, LoadsClearFirst)
{
    TRyudoKikaku::CreateTable();
    TRyudoKikaku k;
    k.LoadByName("[S2]S-13");
    ASSERT_EQ(k.ID, 3);
    // A miss resets the object to id 0, an empty name and no ranges, keeping nothing from the
    // previous load.
    k.LoadByName(u"ない規格"_s);
    EXPECT_EQ(k.ID, 0);
    EXPECT_EQ(k.Name(), "");
    EXPECT_EQ(k.CountRanges(), 0);
    k.LoadById(16);
    EXPECT_EQ(k.Name(), u"[F]石粉"_s);
    // A missing id clears the object the same way.
    k.LoadById(99);
    EXPECT_EQ(k.ID, 0);
    EXPECT_EQ(Ranges(k), QStringList(19, ""));
}

TEST_F(UnitRyudoKikakuTest, DeleteRemovesEveryRowOfTheName)
{
    TRyudoKikaku::CreateTable();
    // A second row with an existing name, under id 30.
    Database::Exec("insert into Ryudokikaku (id, Kikakumei) values (:id, :name)", {{"id", 30}, {"name", "[S2]S-13"}});
    ASSERT_EQ(RowCount(), 17);
    TRyudoKikaku::Delete("[S2]S-13");
    // Both rows of the name go, taking the count from 17 down to 15.
    EXPECT_EQ(RowCount(), 15);
    EXPECT_EQ(IdOf("[S2]S-13"), 0);
    // An unknown name deletes nothing and raises no error.
    TRyudoKikaku::Delete(u"ない規格"_s);
    EXPECT_EQ(RowCount(), 15);
}

TEST_F(UnitRyudoKikakuTest, DatabaseErrorsEndTheOperation)
{
    // No table yet.
    TRyudoKikaku k = Standard("A", {});
    // Without the table, each operation throws instead of returning empty.
    EXPECT_THROW(k.Save("A"), EDatabaseError);
    EXPECT_THROW(k.LoadByName("A"), EDatabaseError);
    QStringList names;
    EXPECT_THROW(TRyudoKikaku::ListNames(names), EDatabaseError);

    // An alias folder that cannot hold the database.
    Registry::Write(Registry::kVelmontKey, "AliasPath_velmont", Root() + "/missing/folder");
    EXPECT_THROW(TRyudoKikaku::CreateTable(), EDatabaseError);
}

}  // namespace
