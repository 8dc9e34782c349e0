/*
 * Checks that a material of each kind, registered with its own Save and read back with Load, lands
 * whole in its place in a GozaiRecord through PutInSlot. The fixture's template runs every kind
 * the same way: clear and fill one instance, save it under kDate, load a second instance, place
 * that one, then compare the slot's test and master structs byte for byte with the loaded record
 * and header. Afterwards the test reads typed fields through the slot and checks that slots it
 * never filled keep an empty name.
 */
#include <gtest/gtest.h>

#include "data/Asfalt.h"
#include "data/Ganryo.h"
#include "data/Gozai.h"
#include "data/Isiko.h"
#include "data/Kaisituzai.h"
#include "data/MaterialSlot.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/TenkaZairyo.h"
#include "data/Tenkazai.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/TestEnv.h"

namespace MF = MaterialFixture;

namespace {

// Every save and load uses this one date, so Load finds exactly the record just saved and the
// slot's Date reads back as this text.
const QString kDate = "2005/06/01";

class MaterialSlotTest : public TestEnv {
protected:
    void SetUp() override
    {
        // The base set-up runs first. New then starts each test from a fresh gozai, and the
        // empty-name checks at the end of the test depend on that.
        TestEnv::SetUp();
        gozai.New();
    }

    // Registers a material of a kind with its values set by `fill`, then
    // loads it afresh, as a caller does after the registration window, and
    // puts it into the slot.
    template <class Kind, class Fill>
    void RegisterAndPlace(const QString& name, Fill fill, typename Kind::TestRecord& test,
                          typename Kind::Master& master)
    {
        Kind registered;
        // Clear comes first so the record carries only the name, the origin and what fill sets.
        registered.Clear();
        registered.Header.Name.Set(name);
        registered.Header.Origin.Set(name + " origin");
        fill(registered);
        // An ASSERT inside this helper returns from the helper only, so the caller's next
        // RegisterAndPlace still runs after a failure here.
        ASSERT_TRUE(registered.Save(name, kDate, 0));
        // A second instance loaded from the file is placed, not the one that was saved, so the
        // slot gets what Load produced from disk.
        Kind chosen;
        ASSERT_TRUE(chosen.Load(name, kDate));
        PutInSlot(chosen, test, master);
        // The slot holds the chosen record byte for byte.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&test), sizeof test), chosen.RecordBytes())
            << name.toStdString();
        // The master slot must match every byte of the loaded header, not only the name and origin
        // checked below.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&master), sizeof master), chosen.HeaderBytes())
            << name.toStdString();
        EXPECT_EQ(master.Name.Str(), name);
        EXPECT_EQ(master.Origin.Str(), name + " origin");
        EXPECT_EQ(DateToStr(test.Date), kDate);
    }

    TGozai gozai;
};

TEST_F(MaterialSlotTest, EveryKindGoesIntoItsSlot)
{
    GozaiRecord& d = gozai.Data;
    RegisterAndPlace<TAsfalt>(
        "StAs",
        [](TAsfalt& a) {
            a.Header.Standard.Value[0].Set("60_80");
            a.Test.Value.NewAsphalt[0].Set("68");
        },
        d.AsphaltTest, d.AsphaltMaster);
    RegisterAndPlace<TKaisituzai>(
        "SBS",
        [](TKaisituzai& k) {
            k.Header.Standard.Value[0].Set("1.5_");
            k.Test.Value.Value[0].Set("1.8");
        },
        d.ModifierTest, d.ModifierMaster);
    RegisterAndPlace<TTenkazai>(
        "Rejuv", [](TTenkazai& t) { t.Test.Value.Value[0].Set("120"); }, d.RecyclingAdditiveTest,
        d.RecyclingAdditiveMaster);
    RegisterAndPlace<TTenkaZairyo>(
        "Fibre", [](TTenkaZairyo& t) { t.Test.Value.Value[0].Set("1.02"); }, d.AdditiveMaterialTest,
        d.AdditiveMaterialMaster);
    // Stone powder has two slots, each filled with a different sieve value, so a mix-up between
    // the slots shows in the checks below.
    RegisterAndPlace<TIsiko>(
        "Filler1", [](TIsiko& s) { s.Test.Value.Sieve[17].Set("85.0"); }, d.StonePowderTest[0], d.StonePowderMaster[0]);
    RegisterAndPlace<TIsiko>(
        "Filler2", [](TIsiko& s) { s.Test.Value.Sieve[17].Set("78.0"); }, d.StonePowderTest[1], d.StonePowderMaster[1]);
    RegisterAndPlace<TGanryo>(
        "Red", [](TGanryo& g) { g.Test.Value.Property[0].Set("4.9"); }, d.PigmentTest, d.PigmentMaster);
    // Builds a fill function for an aggregate from its class and apparent density. Both are
    // captured by copy, so each call gives an independent filler.
    auto aggregate = [](int cls, const char* density) {
        return [cls, density](TSinkotuzai& s) {
            s.Header.Standard.Class = cls;
            s.Test.Value.Property[kApparentDensity].Set(density);
        };
    };
    // Fine aggregates in slots 0 to 2, coarse ones in 3 to 6.
    RegisterAndPlace<TSinkotuzai>("Sand", aggregate(kFineAggregate, "2.62"), d.NewAggregateTest[0],
                                  d.NewAggregateMaster[0]);
    RegisterAndPlace<TSinkotuzai>("No6", aggregate(kCoarseAggregate, "2.70"), d.NewAggregateTest[6],
                                  d.NewAggregateMaster[6]);
    // Only recycled slot 1 is filled, which leaves slot 0 for the empty-name check at the end.
    RegisterAndPlace<TSaiSeikotuzai>(
        "RA", [](TSaiSeikotuzai& s) { s.Test.Value.Property[kOldAsphaltContent].Set("4.8"); }, d.RecycledTest[1],
        d.RecycledMaster[1]);

    // The record's fields read the material's values.
    EXPECT_EQ(d.AsphaltMaster.Standard.Value[0].Str(), "60_80");
    EXPECT_EQ(d.AsphaltTest.Value.NewAsphalt[0].Str(), "68");
    EXPECT_EQ(d.ModifierMaster.Standard.Value[0].Str(), "1.5_");
    EXPECT_EQ(d.ModifierTest.Value.Value[0].Str(), "1.8");
    EXPECT_EQ(d.RecyclingAdditiveTest.Value.Value[0].Str(), "120");
    EXPECT_EQ(d.AdditiveMaterialTest.Value.Value[0].Str(), "1.02");
    EXPECT_EQ(d.StonePowderTest[0].Value.Sieve[17].Str(), "85.0");
    EXPECT_EQ(d.StonePowderTest[1].Value.Sieve[17].Str(), "78.0");
    EXPECT_EQ(d.PigmentTest.Value.Property[0].Str(), "4.9");
    EXPECT_EQ(+d.NewAggregateMaster[0].Standard.Class, kFineAggregate);
    EXPECT_EQ(d.NewAggregateTest[0].Value.Property[kApparentDensity].Str(), "2.62");
    EXPECT_EQ(+d.NewAggregateMaster[6].Standard.Class, kCoarseAggregate);
    EXPECT_EQ(d.NewAggregateTest[6].Value.Property[kApparentDensity].Str(), "2.70");
    EXPECT_EQ(d.RecycledTest[1].Value.Property[kOldAsphaltContent].Str(), "4.8");
    // Slots not chosen stay unused.
    EXPECT_TRUE(d.NewAggregateMaster[3].Name.IsEmpty());
    EXPECT_TRUE(d.RecycledMaster[0].Name.IsEmpty());
}

}  // namespace
