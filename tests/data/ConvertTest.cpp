#include <gtest/gtest.h>
#include <QFileInfo>
#include <cstring>
#include <memory>
#include <vector>

#include "data/Convert.h"
#include "data/Gozai.h"
#include "platform/Errors.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"

using namespace GozaiBuilder;

namespace {

const QString kOldFile = QString::fromUtf8("旧密粒度");
const QString kStoredName = QString::fromUtf8("旧密粒度１３");

void PutInt(QByteArray& b, int offset, int32_t v)
{
    std::memcpy(b.data() + offset, &v, 4);
}
int32_t IntAt(const QByteArray& b, int offset)
{
    int32_t v;
    std::memcpy(&v, b.constData() + offset, 4);
    return v;
}

// Where each part of an old file belongs in the current layout.
struct Region {
    int from, to, length;
};

std::vector<Region> ExpectedRegions()
{
    std::vector<Region> r = {
        {0, 0, 2953},
        {2953, 3272, 439},
        {3392, 4150, 885},
        {4277, 5035, 5157},
        {9434, 10192, 225},
        {9692, 10450, 33},
        {9725, 10483, 20},
        {9745, 10503, 1107},
        {13708, 14670, 297},
        {15097, 16137, 535},
        {15632, 16672, 356},
        // blending table with the index entries 0 to 9, then pigment's index
        {15988, 17028, 6628},
        {22616, 23660, 4},
        {22620, 23664, 15927},
        {38547, 39591, 128},
        {38675, 39778, 5097},
        {45312, 48099, 1922},
        {47234, 50230, 20},
        {47490, 50250, 256},
    };
    // Tables of 14 entries whose entry 14 is new.
    const int tables[][3] = {{10852, 11610, 33}, {11314, 12105, 171}, {14005, 14967, 33}, {14467, 15462, 9},
                             {14593, 15597, 9},  {14719, 15732, 9},   {14845, 15867, 9},  {14971, 16002, 9}};
    for (const auto& t : tables)
        r.push_back({t[0], t[1], 14 * t[2]});
    // The one old site table goes into both; old rows 11-13 become 12-14.
    for (int table : {44875, 46457}) {
        r.push_back({43772, table, 11 * 98});
        r.push_back({43772 + 11 * 98, table + 12 * 98, 3 * 98});
        r.push_back({43772 + 1372, table + 1470, 112});
    }
    r.push_back({45256, 48039, 48});
    r.push_back({45256 + 48, 48039 + 52, 8});
    return r;
}

}  // namespace

class ConvertTest : public TestEnv {
protected:
    QString GozFile(const QString& name) const { return DataFile(name + ".Goz"); }

    // An old file whose every byte tells its offset, with a stored name and
    // recognisable blending indexes and weighing codes.
    QByteArray WriteOldFile(const QString& fileName, const QString& storedName)
    {
        QByteArray old = PatternBytes(kOldGozaiSize, 3);
        OldGozaiRecord rec;
        std::memcpy(&rec, old.constData(), sizeof rec);
        rec.MixtureName.Set(storedName);
        std::memcpy(old.data(), &rec, sizeof rec);
        for (int i = 0; i < 11; ++i)
            PutInt(old, 22576 + 4 * i, 100 + i);
        for (int i = 0; i < 14; ++i)
            PutInt(old, 45256 + 4 * i, 200 + i);
        WriteFile(GozFile(fileName), old);
        return old;
    }
};

TEST_F(ConvertTest, EveryPartGoesToItsPlaceAndTheGapsHoldANewMixture)
{
    const QByteArray old = WriteOldFile(kOldFile, kStoredName);
    TConvert convert;
    convert.Convert(kOldFile);

    EXPECT_EQ(ReadFile(GozFile(kOldFile)), old) << "the old file is never changed";
    const QByteArray conv = ReadFile(GozFile(kOldFile + "conv"));
    ASSERT_EQ(conv.size(), kGozaiRecordSize);

    TGozai fresh;
    fresh.New();
    const QByteArray defaults = Bytes(fresh.Data);

    std::vector<bool> covered(kGozaiRecordSize, false);
    for (const Region& r : ExpectedRegions()) {
        EXPECT_EQ(conv.mid(r.to, r.length), old.mid(r.from, r.length)) << "old " << r.from << " -> new " << r.to;
        for (int i = 0; i < r.length; ++i) {
            EXPECT_FALSE(covered[size_t(r.to + i)]) << "overlap at " << r.to + i;
            covered[size_t(r.to + i)] = true;
        }
    }
    // The name: the stored name followed by "conv" (not the file's name).
    GozaiRecord rec;
    std::memcpy(&rec, conv.constData(), sizeof rec);
    EXPECT_EQ(rec.MixtureName.Str(), kStoredName + "conv");
    for (int i = 0; i < 33; ++i)
        covered[size_t(10417 + i)] = true;

    int gapBytes = 0;
    for (int i = 0; i < kGozaiRecordSize; ++i) {
        if (covered[size_t(i)])
            continue;
        ++gapBytes;
        ASSERT_EQ(conv[i], defaults[i]) << "gap byte " << i << " is not a new mixture's";
    }
    // Stone powder 2, five 9-byte and three larger entries, blending entry 10,
    // the laboratory-mix group, row 11 of both site tables, weighing code 12
    // and the options block.
    EXPECT_EQ(gapBytes, 319 + 439 + 2 * 33 + 171 + 5 * 9 + 4 + 59 + 2 * 98 + 4 + 209);

    // Index entries by meaning: 0-9 stay, pigment (old 10) is 11, the second
    // stone powder (10) is absent.
    for (int m = 0; m < 10; ++m)
        EXPECT_EQ(IntAt(conv, 23616 + 4 * m), 100 + m);
    EXPECT_EQ(IntAt(conv, 23656), 0);
    EXPECT_EQ(IntAt(conv, 23660), 110);
    // Weighing codes: 0-11 stay, 12 keeps the default 1, old 12-13 are 13-14.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(+rec.WeighingOrder[i], 200 + i);
    EXPECT_EQ(+rec.WeighingOrder[12], 1);
    EXPECT_EQ(+rec.WeighingOrder[13], 212);
    EXPECT_EQ(+rec.WeighingOrder[14], 213);
}

TEST_F(ConvertTest, ConvertingAgainReplacesTheConvertedRecord)
{
    WriteOldFile(kOldFile, kStoredName);
    TConvert().Convert(kOldFile);
    WriteOldFile(kOldFile, QString::fromUtf8("二回目"));
    TConvert().Convert(kOldFile);
    const QByteArray conv = ReadFile(GozFile(kOldFile + "conv"));
    ASSERT_EQ(conv.size(), kGozaiRecordSize);
    GozaiRecord rec;
    std::memcpy(&rec, conv.constData(), sizeof rec);
    EXPECT_EQ(rec.MixtureName.Str(), QString::fromUtf8("二回目conv"));
}

TEST_F(ConvertTest, ALongNameIsCutToTheField)
{
    const QString thirty = QString("abcdefghij").repeated(3);
    WriteOldFile(kOldFile, thirty);
    TConvert().Convert(kOldFile);
    TGozai g;
    ASSERT_EQ(g.Load(kOldFile + "conv"), GozaiLoadResult::Loaded);
    EXPECT_EQ(g.Data.MixtureName.Str(), thirty + "co");
}

TEST_F(ConvertTest, AShortOrMissingOldFileWritesNothing)
{
    WriteFile(GozFile("short"), PatternBytes(kOldGozaiSize - 1, 1));
    EXPECT_THROW(TConvert().Convert("short"), EInOutError);
    EXPECT_FALSE(QFileInfo::exists(GozFile("shortconv")));

    EXPECT_THROW(TConvert().Convert("missing"), EInOutError);
    EXPECT_FALSE(QFileInfo::exists(GozFile("missingconv")));

    // ReadOld alone: a missing file leaves the record as it was.
    TConvert c;
    c.Data.Remarks.Set("kept");
    c.ReadOld("missing");
    EXPECT_EQ(c.Data.Remarks.Str(), QString("kept"));
    EXPECT_THROW(c.ReadOld("short"), EInOutError);
    EXPECT_EQ(c.Data.Remarks.Str(), QString("kept"));
}

TEST_F(ConvertTest, TheOldFileIsFoundWithoutRegardToCase)
{
    const QByteArray old = WriteOldFile("Mix", kStoredName);
    TConvert().Convert("MIX");
    EXPECT_TRUE(QFileInfo::exists(GozFile("MIXconv")));
    EXPECT_EQ(ReadFile(GozFile("Mix")), old);
}
