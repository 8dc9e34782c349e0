#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
