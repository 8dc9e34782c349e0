/*
 * Tests TGozai::New, which resets the mixture record. New fills the record's plant, mix standard
 * and grading standard from the data folder, writing built-in standards files when the folder is
 * empty. It zeroes every material slot, clears texts and flags, applies the ClearData defaults,
 * clears the working aggregate behind the global Sinkotuzai, and restores the current folder even
 * when it throws. Raw and the kSlots table of byte ranges let the checks compare whole blocks byte
 * for byte, and a few fields are expected to keep their old bytes.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "data/Gozai.h"
#include "data/KongouKikaku.h"
#include "data/Plant.h"
#include "data/Sinkotuzai.h"
#include "data/uRyudoKikaku.h"
#include "platform/Errors.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"

using namespace GozaiBuilder;

namespace {

const QString kStandard = QString::fromUtf8("[0]標準");

template <class Block>
QByteArray Raw(const Block& b)
{
    // Copies every byte of the object, padding included, so two blocks compare as stored.
    return QByteArray(reinterpret_cast<const char*>(&b), sizeof b);
}

// The material slots, as (offset, size) of every test record and header.
struct Slot {
    const char* kind;
    int offset, size, count;
};
// Blocks with a count above one follow each other. For example, new aggregate covers 7 × 237 bytes
// from 5035 and ends at 6694, where its master begins.
const Slot kSlots[] = {
    {"asphalt", 1029, 522, 1},
    {"asphalt master", 1551, 387, 1},
    {"modifier", 1938, 131, 1},
    {"modifier master", 2069, 251, 1},
    {"recycling additive", 2320, 97, 1},
    {"recycling additive master", 2417, 217, 1},
    {"stone powder", 2634, 319, 2},
    {"stone powder master", 3272, 439, 2},
    {"pigment", 4150, 268, 1},
    {"pigment master", 4418, 388, 1},
    {"additive material", 4806, 97, 1},
    {"additive material master", 4903, 132, 1},
    {"new aggregate", 5035, 237, 7},
    {"new aggregate master", 6694, 340, 7},
    {"recycled aggregate", 9074, 219, 2},
    {"recycled aggregate master", 9512, 340, 2},
};

class GozaiNewTest : public TestEnv {
protected:
    TGozai gozai;
};

TEST_F(GozaiNewTest, InAnEmptyDataFolderTheRecordComesFromTheBuiltInEntries)
{
    BuildKnownRecord(gozai.Data, "old mixture");
    gozai.Data.PrintNameSuffix.Set("(改)");
    gozai.Data.SinnyudoKikaku.Set("40_");
    // A copy taken before New, for the fields a new mixture keeps.
    const GozaiRecord before = gozai.Data;
    // Started from another folder, which is current again afterwards.
    QDir::setCurrent(Root());

    gozai.New();

    EXPECT_EQ(QDir::currentPath(), QDir(Root()).canonicalPath());
    // In an empty folder New wrote 12 built-in records to each standards file.
    ASSERT_EQ(QFileInfo(DataFile("KongouKikaku.Dat")).size(), 12 * 458);
    ASSERT_EQ(QFileInfo(DataFile("RyudoKikaku.Dat")).size(), 12 * 356);
    // The loads below run with the data folder current.
    QDir::setCurrent(DataDir());

    const GozaiRecord& d = gozai.Data;
    EXPECT_EQ(Raw(d.PlantData), Raw(TPlant().GetStandard()));
    TKongouKikaku mix;
    ASSERT_TRUE(mix.Load(kStandard));
    EXPECT_EQ(Raw(d.MixStandardData), Raw(mix.Data));
    uRyudoKikaku::TRyudoKikaku grading;
    ASSERT_TRUE(grading.Load(kStandard));
    EXPECT_EQ(Raw(d.GradingStandardData), Raw(grading.Data));
    EXPECT_EQ(d.GradingStandardData.Name.Str(), kStandard);

    const QByteArray all = Bytes(d);
    for (const Slot& s : kSlots) {
        for (int i = 0; i < s.count; ++i)
            EXPECT_EQ(all.mid(s.offset + i * s.size, s.size), QByteArray(s.size, '\0')) << s.kind << " " << i;
    }

    for (const auto& e : d.RecycledStandardRow)
        EXPECT_TRUE(e.IsEmpty());
    for (const QString& text : {d.MixtureName.Str(), d.PrintName.Str(), d.DateText.Str(), d.SimSettingsName.Str(),
                                d.TargetAirVoids.Str(), d.DynamicStability.Str(), d.DynamicStabilityStandard.Str(),
                                d.AbrasionLoss.Str(), d.AbrasionLossStandard.Str(), d.ModifiedPropertySet.Str()})
        EXPECT_EQ(text, "");
    EXPECT_EQ(d.AddQualityResults + d.PrintWheelTracking + d.PrintRaveling + d.AddModifiedProperties, 0);
    // Unary plus turns the byte-sized field into an int, so a failure prints a number.
    EXPECT_EQ(+d.DynamicStabilityWording, 0);

    // ClearData ran.
    const int32_t order[15] = {1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 1, 2, 1, 3, 2};
    EXPECT_EQ(std::memcmp(d.WeighingOrder, order, sizeof order), 0);
    EXPECT_EQ(+d.HijyuhoseiSentaku, 1);
    EXPECT_EQ(d.ChartYMax[5].Str(), "100.00");
    EXPECT_EQ(d.ChartYMin[0].Str(), "0.00");

    // What a new mixture keeps.
    EXPECT_EQ(d.PrintNameSuffix.Str(), QString::fromUtf8("(改)"));
    EXPECT_EQ(Raw(d.PrintNameSuffix), Raw(before.PrintNameSuffix));
    EXPECT_EQ(Raw(d.SinnyudoKikaku), Raw(before.SinnyudoKikaku));
    EXPECT_EQ(Raw(d.ReservedGradingStandard), Raw(before.ReservedGradingStandard));
    EXPECT_EQ(Raw(d.SimSettingsRest), Raw(before.SimSettingsRest));
}

TEST_F(GozaiNewTest, TheStandardPlantAndTheWorkingObjects)
{
    TPlant plant;
    plant.Clear();
    plant.Data.BatchWeight.Set("1500");
    ASSERT_TRUE(plant.Save(QString::fromUtf8("第一プラント")));
    // The working aggregate is left cleared.
    TSinkotuzai working;
    working.Header.Name.Set("G5");
    working.Extension.Value.Property[0].Set("3.0");
    // Pointing the global at a local lets New clear it, and resetting the pointer afterwards keeps
    // it from outliving the local.
    Sinkotuzai = &working;

    gozai.New();
    Sinkotuzai = nullptr;

    const PlantRecord chosen = TPlant().GetStandard();
    // The only saved plant is the standard.
    EXPECT_EQ(chosen.Name.Str(), QString::fromUtf8("第一プラント"));
    EXPECT_EQ(Raw(gozai.Data.PlantData), Raw(chosen));
    // The 340-byte header is all zeros after New.
    EXPECT_EQ(working.HeaderBytes(), QByteArray(340, '\0'));
    EXPECT_TRUE(working.Extension.Value.Property[0].IsEmpty());
}

TEST_F(GozaiNewTest, ADamagedStandardsFileIsAnErrorAndTheFolderComesBack)
{
    QFile f(DataFile("RyudoKikaku.Dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The grading standards file is replaced by 100 bytes, fewer than one 356-byte record.
    f.write(QByteArray(100, 'x'));
    f.close();
    QDir::setCurrent(Root());
    EXPECT_THROW(gozai.New(), EInOutError);
    // The current folder is back although New threw.
    EXPECT_EQ(QDir::currentPath(), QDir(Root()).canonicalPath());
}

}  // namespace
