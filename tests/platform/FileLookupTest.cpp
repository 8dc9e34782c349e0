#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/FileLookup.h"

namespace {

void Touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class FileLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"Exact.Z01", "abc.TXT", "ABC.txt", "Abc.txt", "Mixed.Goz", "Ａ合材.Goz", "𐐀.Z01"})
            Touch(dir.filePath(QString::fromUtf8(name)));
        QDir(dir.path()).mkdir("Folder.Z01");
    }
    QString In(const QString& name) const { return dir.path() + "/" + name; }
    QTemporaryDir dir;
};

struct Case {
    const char* asked;
    const char* found;
};
// An exact name wins; otherwise the first spelling in name order; a folder
// or a missing name gives the name as asked.
const Case kCases[] = {
    {"Exact.Z01", "Exact.Z01"}, {"exact.z01", "Exact.Z01"},   {"abc.txt", "ABC.txt"},
    {"Abc.txt", "Abc.txt"},     {"MIXED.GOZ", "Mixed.Goz"},   {"folder.z01", "folder.z01"},
    {"None.Z01", "None.Z01"},   {"ａ合材.goz", "Ａ合材.Goz"},  // full-width letters have cases too
    {"𐐨.z01", "𐐀.Z01"},                                        // and letters outside the basic plane
};

}  // namespace

TEST_F(FileLookupTest, MatchesWithoutCaseTheSameWithOrWithoutAScope)
{
    for (const Case& c : kCases)
        EXPECT_EQ(FileLookup::Resolve(dir.path(), QString::fromUtf8(c.asked)), In(QString::fromUtf8(c.found)))
            << c.asked;
    const FileLookup::ListingScope scope;
    for (int twice = 0; twice < 2; ++twice)
        for (const Case& c : kCases)
            EXPECT_EQ(FileLookup::Resolve(dir.path(), QString::fromUtf8(c.asked)), In(QString::fromUtf8(c.found)))
                << c.asked;
}

TEST_F(FileLookupTest, AScopeListsOnceAndStillSeesItsOwnFilesAndRemovals)
{
    {
        const FileLookup::ListingScope scope;
        EXPECT_EQ(FileLookup::Resolve(dir.path(), "new.z06"), In("new.z06"));
        // Written under the name looked up: found by its exact name.
        Touch(In("new.z06"));
        EXPECT_EQ(FileLookup::Resolve(dir.path(), "new.z06"), In("new.z06"));
        // Removed after the listing: no longer a match.
        ASSERT_TRUE(QFile::remove(In("Mixed.Goz")));
        EXPECT_EQ(FileLookup::Resolve(dir.path(), "mixed.goz"), In("mixed.goz"));
        // Another spelling written meanwhile by someone else waits for the
        // next listing.
        Touch(In("Other.Z06"));
        {
            const FileLookup::ListingScope inner;
            EXPECT_EQ(FileLookup::Resolve(dir.path(), "other.z06"), In("other.z06"));
        }
    }
    EXPECT_EQ(FileLookup::Resolve(dir.path(), "other.z06"), In("Other.Z06"));
    EXPECT_EQ(FileLookup::Resolve(dir.path(), "NEW.Z06"), In("new.z06"));
}

TEST(FileLookupNames, MatchesNamesThatAreNotPlainUtf8AsDecoded)
{
    // A name made elsewhere may hold bytes that are no UTF-8, or start with
    // a byte-order mark that decoding drops: it is matched as it is shown.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray names[] = {"caf\xe9.Z01",
                                "\xef\xbb\xbf"
                                "Bom.Z01",
                                "a\xe3\x81.Z01"};
    for (const QByteArray& name : names) {
        // Made by its bytes: the decoded name would encode differently.
        FILE* file = std::fopen((folder + name).constData(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        const QString shown = QFile::decodeName(name);
        EXPECT_EQ(FileLookup::Resolve(dir.path(), shown.toUpper()), dir.path() + '/' + shown)
            << name.toHex().constData();
    }
}

TEST(FileLookupNames, SortsByCodeUnitsAsStdSortDoes)
{
    const QStringList cases[] = {
        {},
        {"b"},
        {"b", "a", "b", "", "a"},
        {"ab", "a", "abc", "ab", "b", "aa"},
        // Code units, not code points: a letter outside the basic plane
        // (surrogates, 0xD8xx) sorts before the full-width letters.
        {QString::fromUtf8("Ａ.Goz"), QString::fromUtf8("𐐀.Goz"), QString::fromUtf8("密粒度.Goz"), "Z.goz"},
    };
    for (const QStringList& c : cases) {
        QStringList sorted = c, expected = c;
        FileLookup::SortByCodeUnits(sorted);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << c.join('|').toStdString();
    }
    // Many names over a small alphabet: long shared starts, equal names,
    // names that are the start of others, units that differ in one byte.
    const char16_t alphabet[] = {u'a',    u'b',      u'A',      u'.',      u'\u3042', u'\u3142', u'\u30a2',
                                 u'\xff', u'\u0100', u'\uff21', u'\xd801', u'\xdc00', u'0',      u'9'};
    std::mt19937 random(7);
    QStringList many;
    for (int i = 0; i < 5000; ++i) {
        QString name = (i % 3 == 0) ? QString::fromUtf8("密粒度アスコン") : QString();
        const int length = int(random() % 9);
        for (int k = 0; k < length; ++k)
            name += QChar(alphabet[random() % std::size(alphabet)]);
        many << name;
    }
    QStringList expected = many;
    std::sort(expected.begin(), expected.end());
    FileLookup::SortByCodeUnits(many);
    EXPECT_EQ(many, expected);
}
