/*
 * Exports a filled HinExportData to a .Hin file and reads the bytes back, checking that the text
 * is CP932 with CR LF line ends and that the tagged lines come in a fixed order. The order is the
 * names, nineteen range rows, the date, then for each sample a weight and three blocks of nineteen
 * rows.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "platform/Cp932.h"
#include "quality/HinExport.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

class HinExportTest : public TestEnv {};

}  // namespace

TEST_F(HinExportTest, FileLinesInOrderCp932WithCrLf)
{
    HinExportData d;
    d.DataName = u"砂A"_s;
    d.PrintName = u"細目砂～"_s;
    d.Origin = u"札幌"_s;
    d.Date = DateToDateTime(QDate(2024, 5, 1));
    d.Total = {"1000", "2,000"};
    // Ranges only from 4.75 mm down: rows 0..9 empty everywhere.
    for (int i = 10; i < 18; ++i) {
        d.Ranges[i] = "0_100";
        d.Samples[0].Retained[i] = QString::number(i);
        d.Samples[0].Cumulative[i] = QString::number(i * 10);
        d.Samples[0].Percent[i] = "1,000.0";
        d.Samples[1].Retained[i] = QString::number(i + 100);
    }
    d.Samples[0].Retained[18] = "5";
    const QString path = DataFile(HinFileName(d.DataName, d.Date) + ".Hin");
    EXPECT_TRUE(path.endsWith(u"砂A-2024-05-01.Hin"_s));
    ExportHinText(path, d);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith(Cp932::Encode(u"</骨材の篩い分け試験>"_s).bytes + "\r\n"));
    EXPECT_TRUE(bytes.contains(Cp932::Encode(u"細目砂～"_s).bytes));
    // Equal counts of CR LF and of LF mean no bare LF is written anywhere: 440 lines in all.
    EXPECT_EQ(bytes.count("\r\n"), 440);
    EXPECT_EQ(bytes.count("\n"), 440);
    const QStringList lines = Cp932::Decode(bytes).split("\r\n");
    ASSERT_EQ(lines.size(), 441);  // the last line ends with CR LF too
    EXPECT_EQ(lines[0], u"<骨材の篩い分け試験>"_s);
    EXPECT_EQ(lines.mid(1, 12),
              QStringList({u"<試料名>"_s, u"砂A"_s, u"</試料名>"_s, u"<印刷名>"_s, u"細目砂～"_s, u"</印刷名>"_s,
                           u"<試験者>"_s, "", u"</試験者>"_s, u"<産地>"_s, u"札幌"_s, u"</産地>"_s}));
    EXPECT_EQ(lines[13], u"<粒度規格>"_s);
    // Each row is three lines (open tag, value, close tag), so row i starts at 14 + 3i: the 4.75
    // row 10 at 44, the pan row 18 at 68.
    EXPECT_EQ(lines.mid(14, 3), QStringList({"<106.0>", "", "</106.0>"}));
    EXPECT_EQ(lines.mid(14 + 30, 3), QStringList({"<4.75>", "0_100", "</4.75>"}));
    EXPECT_EQ(lines.mid(14 + 54, 3), QStringList({u"<受皿>"_s, "", u"</受皿>"_s}));
    EXPECT_EQ(lines[71], u"</粒度規格>"_s);
    EXPECT_EQ(lines.mid(72, 3), QStringList({u"<日付>"_s, "2024/05/01", u"</日付>"_s}));
    // A sample block is its open tag, three weight lines, then three blocks of 59 lines (open tag,
    // 19 rows of three, close tag): 残留 at 79, 加積 at 138, 百分率 at 197, close at 256.
    EXPECT_EQ(lines[75], u"<試験値１>"_s);
    EXPECT_EQ(lines.mid(76, 3), QStringList({u"<重量>"_s, "1000", u"</重量>"_s}));
    EXPECT_EQ(lines[79], u"<残留>"_s);
    EXPECT_EQ(lines[80 + 1], "");         // 106 mm, outside the standard
    // Row i's value is at block start + 1 + 3i + 1, so row 10 of 残留 is at 111.
    EXPECT_EQ(lines[80 + 30 + 1], "10");  // 4.75 mm
    EXPECT_EQ(lines[80 + 54 + 1], "5");   // pan
    EXPECT_EQ(lines[138], u"<加積>"_s);
    EXPECT_EQ(lines[197], u"<百分率>"_s);
    EXPECT_EQ(lines[197 + 31 + 1], "1,000.0");
    EXPECT_EQ(lines[256], u"</試験値１>"_s);
    // The second sample starts 182 lines later; its 残留 opens at 261, so its 4.75 value "110" (10 +
    // 100) is at 293.
    EXPECT_EQ(lines[257], u"<試験値２>"_s);
    EXPECT_EQ(lines[259], "2,000");
    EXPECT_EQ(lines[262 + 30 + 1], "110");
    EXPECT_EQ(lines[438], u"</試験値２>"_s);
    EXPECT_EQ(lines[439], u"</骨材の篩い分け試験>"_s);
}
