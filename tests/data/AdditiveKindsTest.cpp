/*
 * Checks that three material kinds (TKaisituzai, TTenkazai and TTenkaZairyo) write their header
 * and dated records at fixed byte offsets and read them back unchanged. RoundTrip saves two dates
 * of one material, reads the raw file, checks each field at its offset, then loads both dates and
 * compares the loaded values and byte images with the file. The last test saves all three kinds
 * under one name and checks that each kind lists, counts and stores only its own file.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "data/Kaisituzai.h"
#include "data/TenkaZairyo.h"
#include "data/Tenkazai.h"
#include "platform/MessageDlg.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace MF = MaterialFixture;

namespace {

class AdditiveKindsTest : public TestEnv {
protected:
    // The text of the s16 at `offset` of a file image.
    static QByteArray S16At(const QByteArray& file, qsizetype offset)
    {
        // The byte at `offset` is the text's length and the text follows it; the length is capped
        // at 16. For example, a length byte of 5 followed by "Print" gives mid(offset + 1, 5).
        return file.mid(offset + 1, qMin(16, int(uchar(file[offset]))));
    }

    // Saves two dates of one material with distinct values i in each slot,
    // then checks where every value lies in the file and that Load gives
    // back what was saved.
    template <class Kind, class Fill, class Check>
    void RoundTrip(int H, int R, int standards, int values, Fill fill, Check check)
    {
        Kind k;
        // The sizes are checked first because every offset computed below depends on them.
        ASSERT_EQ(k.Kind().headerSize, H);
        ASSERT_EQ(k.Kind().recordSize, R);
        const QString ext = k.Kind().extension;
        k.Header.Name.Set(u"材料A"_s);
        k.Header.PrintName.Set("Print");
        k.Header.Origin.Set(u"千葉"_s);
        k.Header.Supplier.Set("Supplier");
        for (const QString date : {"2004/04/05", "2004/05/10"}) {
            // The tag is the date's last two characters, "05" or "10", so the values in the two
            // records differ.
            fill(k, date.right(2));
            TryStrToDate(date, k.Test.Date);
            ASSERT_TRUE(k.Save(u"材料A"_s, date, 0));
        }
        const QByteArray f = MF::ReadAll(DataFile(u"材料A"_s + ext));
        // The file holds one header and one record per saved date. For TKaisituzai that is 251 + 2
        // * 131 = 513 bytes.
        ASSERT_EQ(f.size(), H + 2 * R) << ext.toStdString();
        // The name is stored in CP932, so it is compared with its encoded bytes rather than with
        // the QString.
        EXPECT_EQ(S16At(f, 0), Cp932::Encode(u"材料A"_s).bytes);
        EXPECT_EQ(S16At(f, 33), "Print");
        EXPECT_EQ(S16At(f, 99), "Supplier");
        // The standards start at byte 132 and are 17 bytes apart (a length byte and 16 bytes of
        // text). The fill always gives them the tag "10", so both saves leave the same header.
        for (int i = 0; i < standards; ++i)
            EXPECT_EQ(S16At(f, 132 + 17 * i), "s" + QByteArray::number(i) + "-10") << ext.toStdString() << i;
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(MF::FlagAt(f, H + r * R), 0);
            // The values start 12 bytes into each record, 17 bytes apart. Record 0 holds the first
            // date's "-05" values and record 1 the second date's "-10" values.
            for (int i = 0; i < values; ++i)
                EXPECT_EQ(S16At(f, H + r * R + 12 + 17 * i), "v" + QByteArray::number(i) + (r ? "-10" : "-05"))
                    << ext.toStdString() << " record " << r << " value " << i;
        }
        // The second record carries the second date, so the records are kept in save order.
        EXPECT_EQ(DateToStr(MF::DateAt(f, H + R)), "2004/05/10");

        Kind back;
        ASSERT_TRUE(back.Load(u"材料A"_s, "2004/04/05"));
        EXPECT_EQ(back.Header.Origin.Str(), u"千葉"_s);
        check(back, "05");
        // An empty date loads the record of 2004/05/10, as the "10" check shows.
        ASSERT_TRUE(back.Load(u"材料A"_s, ""));
        check(back, "10");
        // The loaded header and the last record rebuild the file's bytes exactly.
        EXPECT_EQ(back.HeaderBytes(), f.left(H));
        EXPECT_EQ(back.RecordBytes(), f.mid(H + R, R));
    }

    template <class Arr>
    static void FillValues(Arr& arr, const char* prefix, const QString& tag)
    {
        for (int i = 0; i < int(std::size(arr)); ++i)
            arr[i].Set(prefix + QString::number(i) + "-" + tag);
    }
    template <class Arr>
    static void CheckValues(const Arr& arr, const char* prefix, const QString& tag)
    {
        for (int i = 0; i < int(std::size(arr)); ++i)
            EXPECT_EQ(arr[i].Str(), prefix + QString::number(i) + "-" + tag) << prefix << i;
    }
};

TEST_F(AdditiveKindsTest, ModifierAndRecyclingAdditiveKeepTheirValuesAtTheirOffsets)
{
    const auto fill = [](auto& k, const QString& tag) {
        FillValues(k.Header.Standard.Value, "s", "10");
        FillValues(k.Test.Value.Value, "v", tag);
    };
    const auto check = [](const auto& k, const QString& tag) {
        CheckValues(k.Header.Standard.Value, "s", "10");
        CheckValues(k.Test.Value.Value, "v", tag);
    };
    // The generic lambdas serve both kinds. TKaisituzai has seven standards and seven values;
    // TTenkazai has five of each.
    RoundTrip<TKaisituzai>(251, 131, 7, 7, fill, check);
    RoundTrip<TTenkazai>(217, 97, 5, 5, fill, check);

    EXPECT_EQ(TKaisituzai::PropertyTitle(0), u"全固形分"_s);
    EXPECT_EQ(TKaisituzai::PropertyTitle(6), u"混合後比重"_s);
    EXPECT_EQ(TTenkazai::PropertyTitle(4), u"薄膜加熱 粘性比"_s);
}

TEST_F(AdditiveKindsTest, AdditiveMaterialHasNamesOnlyInItsHeader)
{
    // The header ends at byte 132, where standards would begin, so this kind has no standards.
    RoundTrip<TTenkaZairyo>(
        132, 97, 0, 5, [](TTenkaZairyo& k, const QString& tag) { FillValues(k.Test.Value.Value, "v", tag); },
        [](const TTenkaZairyo& k, const QString& tag) { CheckValues(k.Test.Value.Value, "v", tag); });

    // A density alone leaves four empty values.
    TTenkaZairyo k;
    k.Test.Value.Value[0].Set("2.65");
    TryStrToDate("2004/06/01", k.Test.Date);
    ASSERT_TRUE(k.Save("Fiber", "2004/06/01", 0));
    TTenkaZairyo back;
    ASSERT_TRUE(back.Load("Fiber", "2004/06/01"));
    EXPECT_EQ(back.Test.Value.Value[0].Str(), "2.65");
    for (int i = 1; i < kTenkaZairyoValues; ++i)
        EXPECT_TRUE(back.Test.Value.Value[i].IsEmpty()) << i;
}

TEST_F(AdditiveKindsTest, EachKindKeepsToItsOwnFiles)
{
    TKaisituzai modifier;
    TTenkazai additive;
    TTenkaZairyo material;
    // All three kinds use the same name and date, so any mix-up between their files would show in
    // the listings below.
    for (TMaterial* m : std::initializer_list<TMaterial*>{&modifier, &additive, &material}) {
        m->SetTestDate(38082);
        ASSERT_TRUE(m->Save("Same", "2004/04/05", 0));
    }
    for (TMaterial* m : std::initializer_list<TMaterial*>{&modifier, &additive, &material}) {
        QStringList names;
        m->ListNames(names);
        EXPECT_EQ(names, QStringList{"Same"});
        QStringList dates;
        m->ListDates("Same", dates);
        EXPECT_EQ(dates, QStringList{"2004/04/05"});
    }
    // One file per kind, each with its own extension.
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList({"Same.Z02", "Same.Z03", "Same.Z08"}));
    // Each kind's count finds its record under the value given to SetTestDate.
    EXPECT_EQ(modifier.CountKaisituzai("Same", 38082).live, 1);
    EXPECT_EQ(additive.CountTenkazai("Same", 38082).live, 1);
    EXPECT_TRUE(material.CountTenkaZairyo("Same", 38082).hasDate);
}

}  // namespace
