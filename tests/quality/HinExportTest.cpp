#include <gtest/gtest.h>
#include <QFile>

#include "platform/Cp932.h"
#include "quality/HinExport.h"
#include "tests/support/TestEnv.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

class HinExportTest : public TestEnv {};

}  // namespace

TEST_F(HinExportTest, FileLinesInOrderCp932WithCrLf)
{
    HinExportData d;
    d.DataName = U("砂A");
    d.PrintName = U("細目砂～");
    d.Origin = U("札幌");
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
    EXPECT_TRUE(path.endsWith(U("砂A-2024-05-01.Hin")));
    ExportHinText(path, d);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith(Cp932::Encode(U("</骨材の篩い分け試験>")).bytes + "\r\n"));
    EXPECT_TRUE(bytes.contains(Cp932::Encode(U("細目砂～")).bytes));
    EXPECT_EQ(bytes.count("\r\n"), 440);
    EXPECT_EQ(bytes.count("\n"), 440);
    const QStringList lines = Cp932::Decode(bytes).split("\r\n");
    ASSERT_EQ(lines.size(), 441);  // the last line ends with CR LF too
    EXPECT_EQ(lines[0], U("<骨材の篩い分け試験>"));
    EXPECT_EQ(lines.mid(1, 12),
              QStringList({U("<試料名>"), U("砂A"), U("</試料名>"), U("<印刷名>"), U("細目砂～"), U("</印刷名>"),
                           U("<試験者>"), "", U("</試験者>"), U("<産地>"), U("札幌"), U("</産地>")}));
    EXPECT_EQ(lines[13], U("<粒度規格>"));
    EXPECT_EQ(lines.mid(14, 3), QStringList({"<106.0>", "", "</106.0>"}));
    EXPECT_EQ(lines.mid(14 + 30, 3), QStringList({"<4.75>", "0_100", "</4.75>"}));
    EXPECT_EQ(lines.mid(14 + 54, 3), QStringList({U("<受皿>"), "", U("</受皿>")}));
    EXPECT_EQ(lines[71], U("</粒度規格>"));
    EXPECT_EQ(lines.mid(72, 3), QStringList({U("<日付>"), "2024/05/01", U("</日付>")}));
    EXPECT_EQ(lines[75], U("<試験値１>"));
    EXPECT_EQ(lines.mid(76, 3), QStringList({U("<重量>"), "1000", U("</重量>")}));
    EXPECT_EQ(lines[79], U("<残留>"));
    EXPECT_EQ(lines[80 + 1], "");         // 106 mm, outside the standard
    EXPECT_EQ(lines[80 + 30 + 1], "10");  // 4.75 mm
    EXPECT_EQ(lines[80 + 54 + 1], "5");   // pan
    EXPECT_EQ(lines[138], U("<加積>"));
    EXPECT_EQ(lines[197], U("<百分率>"));
    EXPECT_EQ(lines[197 + 31 + 1], "1,000.0");
    EXPECT_EQ(lines[256], U("</試験値１>"));
    EXPECT_EQ(lines[257], U("<試験値２>"));
    EXPECT_EQ(lines[259], "2,000");
    EXPECT_EQ(lines[262 + 30 + 1], "110");
    EXPECT_EQ(lines[438], U("</試験値２>"));
    EXPECT_EQ(lines[439], U("</骨材の篩い分け試験>"));
}
