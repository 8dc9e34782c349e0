/*
 * Builds the sieve-test extraction file as a list of tagged lines and writes it to disk. HinLines
 * puts each value between an opening tag line and a closing tag line. SieveBlock writes the
 * standard's ranges and each sample's three per-sieve blocks. ExportHinText encodes every line to
 * CP932 with CR LF and passes the whole buffer to SaveWholeFile in one call. HinFileName proposes
 * the name the file is saved under.
 */
#include "quality/HinExport.h"

#include "foundation/SieveTable.h"
#include "platform/Cp932.h"
#include "platform/Errors.h"
#include "platform/SaveFile.h"

namespace {

void Element(QStringList& lines, const QString& tag, const QString& value)
{
    // Every element takes three lines (opening tag, value, closing tag), so an empty value still
    // gives an empty middle line and the line count stays fixed.
    lines << "<" + tag + ">" << value << "</" + tag + ">";
}

void SieveBlock(QStringList& lines, const QString& tag, const std::array<QString, 19>& values)
{
    lines << "<" + tag + ">";
    // Array index i is tagged with SieveName(i + 1), so the 19 values are named by rows 1 to 19.
    for (int i = 0; i < 19; ++i)
        Element(lines, SieveName(i + 1), values[i]);
    lines << "</" + tag + ">";
}

}  // namespace

QStringList HinLines(const HinExportData& d)
{
    QStringList lines;
    lines << QStringLiteral("<骨材の篩い分け試験>");
    Element(lines, QStringLiteral("試料名"), d.DataName);
    Element(lines, QStringLiteral("印刷名"), d.PrintName);
    Element(lines, QStringLiteral("試験者"), d.Tester);
    Element(lines, QStringLiteral("産地"), d.Origin);
    SieveBlock(lines, QStringLiteral("粒度規格"), d.Ranges);
    Element(lines, QStringLiteral("日付"), DateToStr(d.Date));
    const QString samples[2] = {QStringLiteral("試験値１"), QStringLiteral("試験値２")};
    for (int s = 0; s < 2; ++s) {
        lines << "<" + samples[s] + ">";
        Element(lines, QStringLiteral("重量"), d.Total[s]);
        SieveBlock(lines, QStringLiteral("残留"), d.Samples[s].Retained);
        SieveBlock(lines, QStringLiteral("加積"), d.Samples[s].Cumulative);
        SieveBlock(lines, QStringLiteral("百分率"), d.Samples[s].Percent);
        lines << "</" + samples[s] + ">";
    }
    lines << QStringLiteral("</骨材の篩い分け試験>");
    return lines;
}

void ExportHinText(const QString& path, const HinExportData& data)
{
    QByteArray bytes;
    for (const QString& line : HinLines(data))
        bytes += Cp932::Encode(line).bytes + "\r\n";
    SaveWholeFile(path, bytes);
}

QString HinFileName(const QString& dataName, TDateTime date)
{
    const QDate d = DateTimeToDate(date);
    // An invalid date leaves only the data name followed by a trailing hyphen.
    return dataName + "-" + (d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}
