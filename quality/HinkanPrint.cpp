/*
 * Prints sieve-test results in two forms: a one-page report of one test, and a landscape list page
 * that overlays the grading curves of several test dates. Each draw method takes the current page
 * canvas through StartPage and returns without drawing when there is none. A report is drawn as
 * two layers on the same page, first the form and then the values, and both use the same
 * centimetre coordinates. PrintFuruiwakeReports loads each matching test in turn into the caller's
 * TFuruiwakeSiken and draws one report per page. ReadSampleNotes and WriteSampleNotes keep a
 * sample's remarks as a CP932 text file named after the sample in the current folder.
 */
#include "quality/HinkanPrint.h"

#include <QDir>
#include <QFile>
#include <array>

#include "data/Koji.h"
#include "data/MaterialFile.h"
#include "data/ProgramFiles.h"
#include "data/UnitRyudoKikaku.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/GradingChart.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "foundation/SieveTable.h"
#include "platform/Cp932.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/JapaneseEra.h"
#include "platform/SaveFile.h"
#include "quality/FuruiwakeSiken.h"

namespace {

constexpr int kChartSieves = 18;

// A setting counts as on only when its stored text is exactly "true"; any other text reads as off.
bool SettingOn(const char* name)
{
    return ReadRegString(QString::fromLatin1(name)) == QLatin1String("true");
}

// Resets the font and pen to the state every layer starts from, then negates the recorder's
// margins, divided by ten, into the print origin. For example, MarginLeft 15 sets PrintOriginXCm
// to -1.5. Returns null when the recorder has no page canvas, and callers then draw nothing.
TCanvas* StartPage(TPageRecorder& prev, const QString& fontName, bool exchangeOffsets)
{
    TCanvas* c = prev.GetPageCanvas();
    if (!c)
        return nullptr;
    c->Font.Name = fontName;
    c->Font.SetSize(10);
    c->Font.Style = 0;
    c->Font.Color = clBlack;
    c->Pen.Style = psSolid;
    const float right = prev.MarginLeft / 10.0f, down = prev.MarginTop / 10.0f;
    // The list is landscape: the user's offsets were set for the sheet
    // upright, so down moves the drawing across and right moves it down.
    PrintOriginXCm = -(exchangeOffsets ? down : right);
    PrintOriginYCm = -(exchangeOffsets ? right : down);
    return c;
}

void Line(TCanvas& c, double x1, double y1, double x2, double y2)
{
    DrawStyledLineCm(c, x1, y1, x2, y2);
}

// Collects the standard's range text for each of the 19 sieve rows, in the array form
// DrawGradingPass takes for the dotted band.
std::array<QString, 19> Ranges(const TFuruiwakeSiken& t)
{
    std::array<QString, 19> r;
    for (int i = 0; i < 19; ++i)
        r[i] = t.Kikaku.Range(i);
    return r;
}

}  // namespace

// Draws the fixed parts of the report: frames, headings, sieve labels, the standard's ranges and
// the grading chart. DrawReportValues fills in the values at the same coordinates afterwards.
void THinkanPrint::DrawReportForm(TPageRecorder& prev, const QString& fontName, const TFuruiwakeSiken& test)
{
    TCanvas* cp = StartPage(prev, fontName, false);
    if (!cp)
        return;
    TCanvas& c = *cp;
    // With hin_kojimeiprn on, a project-name row is added. The heading box and its left divider
    // then start at 1.4 cm instead of 2.0. DrawReportValues reads the same setting to fill that
    // row.
    const bool project = SettingOn("hin_kojimeiprn");

    c.Pen.Width = prev.CalcPenWidth(10);
    DrawFrameCm(c, 0, 0, 15.8, 23.7);
    Line(c, 0, 1.2, 15.8, 1.2);
    DrawFrameCm(c, 0.4, project ? 1.4 : 2.0, 15.4, 3.8);
    DrawFrameCm(c, 0.4, 4.8, 15.4, 14.0);
    DrawFrameCm(c, 0.4, 22.0, 15.4, 23.4);
    c.Font.SetSize(20);
    DrawTextInBox(c, QStringLiteral("フルイ分け試験結果報告書"), 1, 0, 0.1, 15.8, 1.2);
    c.Font.SetSize(10);
    DrawTextInBox(c, QStringLiteral("【粒度曲線図】"), 0, 0.4, 14.5, 3.4, 15.0);

    // Heading rows.
    c.Pen.Width = prev.CalcPenWidth(3);
    for (double y : {2.0, 2.6, 3.2})
        Line(c, 0.4, y, 15.4, y);
    if (project)
        DrawTextInBox(c, QStringLiteral("工事名"), 4, 0.4, 1.4, 2.7, 2.0);
    DrawTextInBox(c, QStringLiteral("試料名"), 4, 0.4, 2.0, 2.7, 2.6);
    DrawTextInBox(c, QStringLiteral("産地"), 4, 0.4, 2.6, 2.7, 3.2);
    Line(c, 0.4, 3.8, 7.9, 3.2);
    DrawTextInBox(c, QStringLiteral("試験年月日"), 3, 8.0, 2.6, 9.9, 3.2);
    DrawTextInBox(c, QStringLiteral("試験者氏名"), 3, 8.0, 3.2, 9.9, 3.8);
    Line(c, 2.7, project ? 1.4 : 2.0, 2.7, 3.2);
    Line(c, 7.9, 2.6, 7.9, 3.8);
    Line(c, 9.9, 2.6, 9.9, 3.8);

    // Table headings.
    DrawTextInBox(c, QStringLiteral("ＮＯ．１"), 1, 1.8, 4.8, 7.1, 5.2);
    DrawTextInBox(c, QStringLiteral("ＮＯ．２"), 1, 7.1, 4.8, 12.4, 5.2);
    DrawTextInBox(c, QStringLiteral("試料総質量"), 4, 1.8, 5.2, 4.6, 5.6);
    DrawTextInBox(c, QStringLiteral("試料総質量"), 4, 7.1, 5.2, 9.9, 5.6);
    DrawTextInBox(c, QStringLiteral("ｇ"), 1, 6.5, 5.2, 7.1, 5.6);
    DrawTextInBox(c, QStringLiteral("ｇ"), 1, 11.8, 5.2, 12.4, 5.6);
    c.Font.SetSize(7);
    DrawTextInBox(c, QStringLiteral("ﾌﾙｲ寸法"), 4, 0.4, 5.6, 1.8, 6.0);
    DrawTextInBox(c, QStringLiteral("（㎜）"), 1, 0.4, 6.0, 1.8, 6.4);
    for (double x : {1.8, 7.1}) {
        c.Font.SetSize(8);
        DrawTextInBox(c, QStringLiteral("残留質量"), 4, x, 5.6, x + 1.8, 6.0);
        DrawTextInBox(c, QStringLiteral("加積質量"), 4, x + 1.8, 5.6, x + 3.6, 6.0);
        DrawTextInBox(c, QStringLiteral("（ｇ）"), 1, x, 6.0, x + 1.8, 6.4);
        DrawTextInBox(c, QStringLiteral("（ｇ）"), 1, x + 1.8, 6.0, x + 3.6, 6.4);
        DrawTextInBox(c, QStringLiteral("（％）"), 1, x + 3.6, 6.0, x + 5.3, 6.4);
        c.Font.SetSize(7);
        DrawTextInBox(c, QStringLiteral("通過百分率"), 4, x + 3.6, 5.6, x + 5.3, 6.0);
    }
    c.Font.SetSize(8);
    DrawTextInBox(c, QStringLiteral("粒度規格"), 4, 13.9, 5.6, 15.4, 6.0);
    DrawTextInBox(c, QStringLiteral("（％）"), 1, 13.9, 6.0, 15.4, 6.4);
    c.Font.SetSize(7);
    DrawTextInBox(c, QStringLiteral("通過質量\\\\百分率(％)"), 1, 12.5, 5.6, 13.9, 6.4);
    for (double x : {3.6, 5.4, 8.9, 10.7, 13.9})
        Line(c, x, 5.6, x, 14.0);
    for (double x : {1.8, 7.1, 12.4, 12.5})
        Line(c, x, 4.8, x, 14.0);
    Line(c, 1.8, 5.2, 12.5, 5.2);
    Line(c, 0.4, 5.6, 15.4, 5.6);
    Line(c, 0.4, 6.4, 15.4, 6.4);

    // Legend of the chart.
    DrawFrameCm(c, 8.5, 14.5, 15.5, 15.0);
    c.Pen.Width = prev.CalcPenWidth(10);
    DrawDashedLineCm(c, 0, 9.0, 14.75, 10.0, 14.75);
    DrawTextInBox(c, QStringLiteral("粒度規格"), 1, 10.0, 14.5, 11.5, 15.0);
    Line(c, 12.0, 14.75, 13.0, 14.75);
    DrawTextInBox(c, QStringLiteral("合成粒度"), 1, 13.0, 14.5, 14.5, 15.0);

    // Sieve rows, every one whatever the standard.
    c.Pen.Width = prev.CalcPenWidth(3);
    c.Font.SetSize(9);
    // Rows 1 to 19 are 0.4 cm apart, starting at 6.4 cm. A solid rule follows rows 11, 12 and 18,
    // and every other row gets a dashed one. Row 19 gets no rule because it ends at 14.0, where
    // the table frame closes.
    for (int i = 1; i <= 19; ++i) {
        const double y1 = 6.0 + 0.4 * i, y2 = 6.4 + 0.4 * i;
        DrawTextInBox(c, UnitRyudoKikaku::SieveLabel(i), 2, 0.4, y1, 1.6, y2);
        DrawTextInBox(c, FormatSpecRange(test.Kikaku.Range(i - 1)), 1, 13.9, y1, 15.4, y2);
        if (i == 11 || i == 12 || i == 18)
            Line(c, 0.4, y2, 15.4, y2);
        else if (i < 19)
            DrawDashedLineCm(c, 0, 0.4, y2, 15.4, y2);
    }

    // Grading chart: axes, the standard band dotted, the mean curve.
    c.Font.SetSize(8);
    QRect chart;
    // The chart box runs from (0.5, 15.1) to (15.4, 21.5) cm, between the chart heading and the
    // remarks frame that starts at 22.0.
    RectCmToPixels(c, chart, 0.5, 15.1, 15.4, 21.5);
    const auto ranges = Ranges(test);
    // The chart is drawn in three passes: the axes with no data, then the standard's ranges
    // dotted, then the mean passing percentages Tuka_per as the curve.
    DrawGradingPass(c, chart, nullptr, psSolid, 0, 3);
    DrawGradingPass(c, chart, &ranges, psDot, 2, 3);
    DrawGradingPass(c, chart, &test.Tuka_per, psSolid, 2, 5);
}

// Fills the form drawn by DrawReportForm. The cumulative masses and passing percentages are worked
// out again from the stored retained masses and totals, so the printed numbers follow the stored
// inputs.
void THinkanPrint::DrawReportValues(TPageRecorder& prev, const QString& fontName, const TFuruiwakeSiken& test,
                                    const QString& kojiCode)
{
    TCanvas* cp = StartPage(prev, fontName, false);
    if (!cp)
        return;
    TCanvas& c = *cp;
    // W and P are the decimal places, taken from the settings, that masses and percentages are
    // formatted with.
    const int W = StrToIntLoose(ReadRegString("hin_furuiketa_g"));
    const int P = StrToIntLoose(ReadRegString("hin_furuiketa_per"));

    c.Font.SetSize(10);
    if (SettingOn("hin_kojimeiprn")) {
        TKoji koji;
        // Without a project code nothing is loaded and the project row stays blank.
        if (!kojiCode.isEmpty())
            koji.Load(kojiCode);
        DrawTextInBox(c, kojiCode.isEmpty() ? QString() : koji.Kojimei, 0, 3.1, 1.4, 15.4, 2.0);
    }
    DrawTextInBox(c, PrintedName(test.PrintName, test.DataName), 0, 3.1, 2.0, 15.4, 2.6);
    DrawTextInBox(c, test.Tenkou, 0, 3.1, 2.6, 7.8, 3.2);
    // A date of zero counts as none and leaves the date cell empty.
    if (test.Hiduke != 0)
        DrawTextInBox(c, FormatEraDateTime(QStringLiteral("ggge\"年\"m\"月\"d\"日\""), test.Hiduke), 0, 10.3, 2.6, 15.4,
                      3.2);
    DrawTextInBox(c, test.Simei.Name, 0, 10.3, 3.2, 15.4, 3.8);
    DrawTextInBox(c, test.ZenJyuryo1, 2, 4.6, 5.2, 6.6, 5.6);
    DrawTextInBox(c, test.ZenJyuryo2, 2, 9.9, 5.2, 11.9, 5.6);

    // Table values: each sample's cumulative and percent passing worked out
    // from the stored retained masses and total.
    c.Font.SetSize(9);
    const QString maskW = DecimalMask(W), maskP = DecimalMask(P);
    const double x[2] = {1.8, 7.1};
    for (int s = 0; s < 2; ++s) {
        // Rows whose standard range is empty are skipped, except row 18, the last one. C
        // accumulates the retained masses row by row. For example, with a total of 1000 and
        // retained masses of 100 then 250, the cumulative column shows 100 and 350 and the passing
        // column shows 90 and 65.
        const auto& zan = s == 0 ? test.Zan_g1 : test.Zan_g2;
        const double Z = StrToFloatSafe(s == 0 ? test.ZenJyuryo1 : test.ZenJyuryo2);
        double C = 0;
        for (int j = 0; j < 19; ++j) {
            if (j != 18 && test.Kikaku.Range(j).isEmpty())
                continue;
            const double y1 = 6.4 + 0.4 * j, y2 = 6.8 + 0.4 * j;
            if (!zan[j].isEmpty()) {
                DrawTextInBox(c, zan[j], 2, x[s], y1, x[s] + 1.6, y2);
                C += StrToFloatSafe(zan[j]);
            } else if (Z <= 0) {
                continue;
            }
            // Nothing is shown until some mass has been retained, so the leading empty rows stay
            // blank.
            if (C <= 0)
                continue;
            // The percentage is computed from the cumulative mass as formatted, so it matches the
            // printed mass rather than the unrounded sum. Row 18 shows a cumulative mass but no
            // percentage.
            const QString cumulative = FormatFloat(maskW, C);
            DrawTextInBox(c, cumulative, 2, x[s] + 1.8, y1, x[s] + 3.4, y2);
            // Without a total there is no percentage to give.
            if (j != 18 && Z > 0)
                DrawTextInBox(c, FormatFloat(maskP, (Z - StrToFloatSafe(cumulative)) / Z * 100), 2, x[s] + 3.6, y1,
                              x[s] + 5.1, y2);
        }
    }
    // The mean passing percentages go in the column between sample No.2 and the standard, only for
    // rows 0 to 17 that the standard uses.
    for (int j = 0; j < 18; ++j)
        if (!test.Kikaku.Range(j).isEmpty())
            DrawTextInBox(c, test.Tuka_per[j], 2, 12.5, 6.4 + 0.4 * j, 13.7, 6.8 + 0.4 * j);

    // Fineness modulus of the mean.
    if (SettingOn("hin_soryurituprn")) {
        // Sums 100 minus the mean passing percentage over these rows, counting only rows the
        // standard uses. Rows before the first non-zero mean are left out, so sieves coarser than
        // the whole sample do not add 100 each. A sum of 300 prints as 3.00.
        static constexpr int kSieveRows[10] = {1, 4, 7, 9, 10, 11, 12, 13, 15, 16};
        bool started = false;
        double total = 0;
        for (int i : kSieveRows) {
            if (test.Kikaku.Range(i).isEmpty())
                continue;
            const double mean = StrToFloatSafe(test.Tuka_per[i]);
            started = started || mean > 0;
            if (started)
                total += 100 - mean;
        }
        // A sum of zero, for example when there are no means, prints nothing.
        if (total > 0) {
            c.Font.SetSize(6);
            DrawTextInBox(c, QStringLiteral("粗粒率=") + FormatFloat(QStringLiteral("0.00"), total / 100) + "%", 1,
                          12.4, 13.6, 14.0, 14.0);
        }
    }

    // Remarks, two lines to a column.
    c.Font.SetSize(10);
    // Pieces fill two lines per column, with columns 7.5 cm apart, so piece 2 starts the second
    // column at x 8.5.
    const QStringList pieces = TFuruiwakeSiken::RemarksLines(test.Kousatu1);
    for (int k = 0; k < pieces.size(); ++k) {
        const int col = k / 2, line = k % 2;
        DrawTextInBox(c, pieces[k], 0, 1.0 + 7.5 * col, 22.4 + 0.4 * line, 7.5 + 7.5 * col, 22.8 + 0.4 * line);
    }
}

// Draws the landscape list: the frame, the headings, the lines of the sample's notes file, the
// axes and the standard band, and then one curve per given date. Each curve is obtained by
// reloading test by its data name and that date.
void THinkanPrint::DrawListPage(TPageRecorder& prev, const QString& fontName, TFuruiwakeSiken& test,
                                const QStringList& dates)
{
    TCanvas* cp = StartPage(prev, fontName, true);
    if (!cp)
        return;
    TCanvas& c = *cp;
    const QStringList notes = ReadSampleNotes(test.DataName);

    c.Pen.Width = prev.CalcPenWidth(10);
    DrawFrameCm(c, 0, 0, 23.0, 13.7);
    DrawFrameCm(c, 16.6, 6.0, 22.6, 13.5);
    DrawFrameCm(c, 16.75, 6.15, 18.05, 6.8);
    c.Pen.Width = prev.CalcPenWidth(5);
    Line(c, 1.5, 3.0, 10.0, 3.0);
    Line(c, 15.5, 3.0, 21.4, 3.0);

    c.Font.SetSize(9);
    DrawTextInBox(c, QStringLiteral("凍上抑制層"), 3, 5.1, 0.9, 7.0, 1.3);
    DrawTextInBox(c, QStringLiteral("下層路盤"), 3, 5.1, 1.3, 7.0, 1.7);
    DrawTextInBox(c, QStringLiteral("材料名"), 3, 1.5, 2.6, 2.8, 3.0);
    DrawTextInBox(c, QStringLiteral("測定者"), 3, 15.5, 2.6, 16.9, 3.0);
    DrawTextInBox(c, QStringLiteral("記事"), 3, 16.85, 6.3, 17.85, 6.65);
    DrawCircleCm(c, 21.2, 2.8, 0.2);
    DrawTextInBox(c, QStringLiteral("印"), 1, 21.0, 2.6, 21.4, 3.0);

    c.Font.SetSize(14);
    DrawTextInBox(c, QStringLiteral("材料のフルイ分け試験一覧表"), 0, 7.1, 0.9, 14.0, 1.7);
    c.Font.SetSize(11);
    DrawTextInBox(c, PrintedName(test.PrintName, test.DataName), 1, 3.0, 2.6, 10.0, 3.0);
    DrawTextInBox(c, test.Simei.Name, 1, 17.0, 2.6, 21.0, 3.0);
    for (int n = 0; n < notes.size(); ++n)
        DrawTextInBox(c, notes[n], 0, 16.8, 7.0 + 0.4 * n, 22.4, 7.4 + 0.4 * n);

    QRect chart;
    RectCmToPixels(c, chart, 1.0, 4.0, 16.5, 13.0);
    const auto ranges = Ranges(test);
    DrawGradingPass(c, chart, nullptr, psSolid, 0, 3);
    DrawGradingPass(c, chart, &ranges, psDot, 2, 3);
    const QString name = test.DataName;
    const TDateTime shown = test.Hiduke;
    // Each date string is parsed and its test is loaded into test itself, so test's fields change
    // on every pass.
    for (const QString& date : dates) {
        test.LoadByNameDate(name, StrToDateLoose(date));
        DrawGradingPass(c, chart, &test.Tuka_per, psSolid, 2, 3);
    }
    // Reloads the data name with the date test had on entry, so the caller's object shows the same
    // test again.
    test.LoadByNameDate(name, shown);
}

// Selects every test with this data name, narrowed to the project's tests when a code is given,
// ordered newest date first and then by id. Every report after the first starts on a new page.
void PrintFuruiwakeReports(TPageRecorder& prev, const QString& fontName, TFuruiwakeSiken& test, const QString& dataName,
                           const QString& kojiCode)
{
    QString sql = "select id from FuruiwakeSiken where DataName = :name";
    if (!kojiCode.isEmpty())
        sql += " and id in (select SikenID from KojiInfo where KubunID = 1 and KojiID = :koji)";
    sql += " order by hiduke desc, id";
    const auto rows = Database::Select(sql, {{"name", dataName}, {"koji", kojiCode}});
    THinkanPrint print;
    bool first = true;
    for (const Database::Row& row : rows) {
        if (!first)
            prev.NewPage();
        first = false;
        test.LoadById(Database::Field(row, "id").toInt());
        print.DrawReportForm(prev, fontName, test);
        print.DrawReportValues(prev, fontName, test, kojiCode);
    }
}

// Returns the notes file as lines, with CR LF turned into LF and the empty piece after a final
// line break dropped. A rejected name or a file that cannot be opened gives an empty list.
QStringList ReadSampleNotes(const QString& dataName)
{
    // A data name is typed by the user: it names a file of this folder only,
    // and never one of the program's own files.
    if (!FileLookup::IsPlainName(dataName) || IsProgramFileName(dataName))
        return {};
    QFile file(FileLookup::Resolve(QDir::currentPath(), dataName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = Cp932::Decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QChar('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Writes every line in CP932 followed by CR LF, the form ReadSampleNotes reads back. A name that
// is rejected throws EInOutError before anything is written.
void WriteSampleNotes(const QString& dataName, const QStringList& lines)
{
    if (!FileLookup::IsPlainName(dataName))
        throw EInOutError(dataName + QStringLiteral(" はファイル名に使えません"));
    // The notes file is named after the sample as stored notes are; a sample
    // named like a mixture, a material or a master file would replace it.
    if (IsProgramFileName(dataName))
        throw EInOutError(
            QString::fromUtf8("試料名 %1 はこのプログラムのデータファイルと同じ名前のため、記事を保存できません。"
                              "試料名を変えて下さい。")
                .arg(dataName));
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Cp932::Encode(line).bytes + "\r\n";
    SaveWholeFile(FileLookup::Resolve(QDir::currentPath(), dataName), bytes);
}
