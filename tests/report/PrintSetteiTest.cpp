/*
 * Tests how print settings go to and from the settings file and how the print offsets are limited.
 * Saving writes a 144-byte record, and loading reads it back and selects the printer it names. A
 * missing file is skipped without error, a short file throws, and a longer file keeps its trailing
 * bytes. Offsets read from the file are clamped to ±300 mm, and SetReportOrigin turns them into
 * the report origin in centimetres. Typed offsets outside 0 to 300 mm are refused with an error
 * that names the input box.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <cstring>
#include <limits>

#include "foundation/PrintCm.h"
#include "platform/Errors.h"
#include "platform/Printer.h"
#include "report/DesignReport.h"
#include "report/PrintSettei.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/PrintEnv.h"

using namespace Qt::StringLiterals;

namespace {

class PrintSetteiTest : public PrintTestEnv {
protected:
    void SetUp() override
    {
        PrintTestEnv::SetUp();
        // Printer A is index 0 and Printer B is index 1. The PrinterIndex checks below, and the
        // default index of 0, depend on this order.
        UseFakePrinters({{"Printer A", FakeMetrics(600)}, {"Printer B", FakeMetrics(300)}}, true);
    }
    QString File() const { return DataFile("PrintSettei.Dat"); }
};

TEST_F(PrintSetteiTest, SavedSettingsComeBackAndSelectTheirPrinter)
{
    TPrintSettei saved;
    saved.Data.OffsetRight = 12.6;
    saved.Data.OffsetDown = 7.4;
    saved.Data.PrinterName.Set("Printer B");
    saved.Data.ReportFontName.Set(u"ＭＳ 明朝"_s);
    SavePrintSettei(saved);
    // The record is 144 bytes no matter how long the stored names are.
    EXPECT_EQ(QFile(File()).size(), 144);

    TPrintSettei loaded;
    LoadPrintSettei(loaded);
    EXPECT_EQ(loaded.Data.OffsetRight, 12.6);
    EXPECT_EQ(loaded.Data.OffsetDown, 7.4);
    EXPECT_EQ(loaded.Data.PrinterName.Str(), "Printer B");
    EXPECT_EQ(loaded.Data.ReportFontName.Str(), u"ＭＳ 明朝"_s);
    // Loading selects the saved printer by its name, so "Printer B" becomes index 1.
    EXPECT_EQ(Printer().PrinterIndex(), 1);

    // Cleared: the offsets of a print without saved settings.
    ClearPrintSettei(loaded);
    EXPECT_EQ(loaded.Data.OffsetRight, 25);
    EXPECT_EQ(loaded.Data.OffsetDown, 20);
    // Clearing resets only the offsets, to 25 and 20, and keeps the chosen printer.
    EXPECT_EQ(loaded.Data.PrinterName.Str(), "Printer B");
}

TEST_F(PrintSetteiTest, ThePrinterNameIsKeptToItsField)
{
    TPrintSettei s;
    s.Data.PrinterName.Set(QString(70, QChar('P')));
    SavePrintSettei(s);
    TPrintSettei loaded;
    LoadPrintSettei(loaded);
    // Of the 70 characters set, 63 come back, so the name field holds at most 63.
    EXPECT_EQ(loaded.Data.PrinterName.Str(), QString(63, QChar('P')));
}

TEST_F(PrintSetteiTest, APrinterThatIsGoneLeavesTheDefaultCurrent)
{
    // The printer is moved away from the default first, so the check shows that loading an unknown
    // name is what returns it to index 0.
    Printer().SetPrinterIndex(2);
    TPrintSettei s;
    s.Data.PrinterName.Set("Printer Z");
    SavePrintSettei(s);
    LoadPrintSettei(s);
    EXPECT_EQ(Printer().PrinterIndex(), Printer().DefaultIndex());
    EXPECT_EQ(Printer().PrinterIndex(), 0);
}

// Without a file, loading leaves every field as it was and creates no file.
TEST_F(PrintSetteiTest, NoFileChangesNothing)
{
    TPrintSettei s;
    s.Data.OffsetRight = 3;
    s.Data.PrinterName.Set("Printer B");
    LoadPrintSettei(s);
    EXPECT_EQ(s.Data.OffsetRight, 3);
    EXPECT_EQ(s.Data.PrinterName.Str(), "Printer B");
    EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(PrintSetteiTest, AShortFileIsAnErrorAndChangesNothing)
{
    // 100 bytes is less than one 144-byte record.
    const QByteArray shortFile = GozaiBuilder::PatternBytes(100, 3);
    GozaiBuilder::WriteFile(File(), shortFile);
    Printer().SetPrinterIndex(1);
    TPrintSettei s;
    s.Data.OffsetRight = 5;
    s.Data.PrinterName.Set("Printer B");
    // The failed read must leave the record, the selected printer and the file itself untouched.
    EXPECT_THROW(LoadPrintSettei(s), EInOutError);
    EXPECT_EQ(s.Data.OffsetRight, 5);
    EXPECT_EQ(s.Data.PrinterName.Str(), "Printer B");
    EXPECT_EQ(Printer().PrinterIndex(), 1);
    EXPECT_EQ(GozaiBuilder::ReadFile(File()), shortFile);
}

TEST_F(PrintSetteiTest, ALongerFileKeepsWhatFollowsTheRecord)
{
    // 200 bytes: the first 144 are loaded into Data byte for byte, and the remaining 56 must
    // survive the save.
    const QByteArray longFile = GozaiBuilder::PatternBytes(200, 7);
    GozaiBuilder::WriteFile(File(), longFile);
    TPrintSettei s;
    LoadPrintSettei(s);
    EXPECT_EQ(std::memcmp(&s.Data, longFile.constData(), 144), 0);
    s.Data.OffsetDown = 20;
    SavePrintSettei(s);
    const QByteArray after = GozaiBuilder::ReadFile(File());
    ASSERT_EQ(after.size(), 200);
    EXPECT_EQ(after.mid(144), longFile.mid(144));
    EXPECT_EQ(std::memcmp(after.constData(), &s.Data, 144), 0);
}

TEST_F(PrintSetteiTest, OffsetsFarOutOfRangeAreBroughtWithinOnReading)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double stored, loaded;
    };
    // Stored offsets beyond ±300 are clamped: 1e39 and infinity give 300, and -301 gives -300. NaN
    // gives 0, and values in range such as 299.5 stay as they are.
    const Case cases[] = {{1e39, 300}, {-1e39, -300}, {inf, 300}, {-301, -300}, {nan, 0}, {299.5, 299.5}, {-12, -12}};
    for (const Case& c : cases) {
        TPrintSettei saved;
        saved.Data.OffsetRight = c.stored;
        // The down offset is stored negated, so each case checks both signs at once.
        saved.Data.OffsetDown = -c.stored;
        saved.Data.PrinterName.Set("Printer B");
        SavePrintSettei(saved);
        TPrintSettei loaded;
        LoadPrintSettei(loaded);
        EXPECT_EQ(double(loaded.Data.OffsetRight), c.loaded) << c.stored;
        EXPECT_EQ(double(loaded.Data.OffsetDown), c.loaded == 0 ? 0 : -c.loaded) << c.stored;
        EXPECT_EQ(loaded.Data.PrinterName.Str(), "Printer B");
    }
}

TEST_F(PrintSetteiTest, TheReportOriginTakesOffsetsWithinTheBound)
{
    struct Case {
        double right, down;
        float x, y;
    };
    // The cases fit origin = (25 − right)/10 and (20 − down)/10 cm, with offsets clamped to ±300
    // mm. For example, right 1e39 becomes 300, giving -27.5, and down -1e39 becomes -300, giving
    // 32.
    const Case cases[] = {{25, 20, 0.0f, 0.0f}, {1e39, -1e39, -27.5f, 32.0f}, {-400, 301, 32.5f, -28.0f}};
    for (const Case& c : cases) {
        SetReportOrigin(c.right, c.down);
        EXPECT_FLOAT_EQ(PrintOriginXCm, c.x) << c.right;
        EXPECT_FLOAT_EQ(PrintOriginYCm, c.y) << c.down;
    }
    // The origin is kept in globals, so it is reset to zero for later tests.
    PrintOriginXCm = PrintOriginYCm = 0;
}

TEST_F(PrintSetteiTest, TypedOffsetsBeyondTheBoundAreRefusedWithTheBoxNamed)
{
    struct Case {
        const char* text;
        double mm;
    };
    // 300 is accepted at the bound, and empty or blank text reads as 0 mm.
    for (const Case& c : {Case{"12.6", 12.6}, Case{"0", 0}, Case{"300", 300}, Case{"", 0}, Case{" ", 0}})
        EXPECT_EQ(TypedPrintOffset(c.text, u"右へ"_s), c.mm) << c.text;
    // Beyond the bound, below the paper's corner, or no plain number (a
    // comma or full-width digits would be read as 0 mm).
    for (const QString& text : {u"1e39"_s, u"301"_s, u"-1"_s, u"-300"_s, u"abc"_s, u"1,5"_s, u"１０"_s, u"1e400"_s}) {
        try {
            TypedPrintOffset(text, u"下へ"_s);
            // This line is reached only if the text was accepted instead of throwing.
            ADD_FAILURE() << text.toStdString() << " was taken";
        } catch (const AppError& e) {
            // The typed range starts at 0, so -300 is refused here even though loading from the
            // file keeps it.
            EXPECT_EQ(e.Message(), u"オフセット「下へ」は 0 から 300 mm の範囲で入力してください"_s)
                << text.toStdString();
        }
    }
}

}  // namespace
