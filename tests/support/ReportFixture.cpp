/*
 * Provides the design-report test fixture and its sample data. ReportTestEnv swaps the global
 * mixture for a zeroed one during each test, prints a report or a free drawing to the built-in PDF
 * output, and reads one page's words back with their boxes converted to centimetres, so tests can
 * check positions and text. The ReportSamples fill functions stack up. FillSampleReport sits at
 * the base, FillDesignSteps builds on it, FillMarshallSteps builds on that, and FillSiteSteps
 * builds on FillMarshallSteps. FillHardReport and FillLongNameReport each start from
 * FillSiteSteps. A test picks the depth it needs. Rename and RenameMaterial keep a material's name
 * consistent across every table that repeats it, and TableHeads and WholeReportHeadings list texts
 * a test expects to find in the printed PDF.
 */
#include "tests/support/ReportFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/MaterialFile.h"
#include "data/Sokatuhyo.h"
#include "design/MarshallCharts.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "foundation/SieveTable.h"
#include "platform/Printer.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"

using namespace Qt::StringLiterals;

// Runs the base setup first, so the printer is reset before the mixture is replaced.
void ReportTestEnv::SetUp()
{
    PrintTestEnv::SetUp();
    mixture_ = std::make_unique<TGozai>();
    // The record is zeroed before any fill, so a field left unset by a sample reads as empty or
    // zero.
    std::memset(&mixture_->Data, 0, sizeof(GozaiRecord));
    // The previous global is kept so TearDown can put it back.
    old_ = Gozai;
    Gozai = mixture_.get();
}

void ReportTestEnv::TearDown()
{
    // The global is restored before the fixture's mixture is freed, so Gozai never points at freed
    // memory.
    Gozai = old_;
    mixture_.reset();
    PrintTestEnv::TearDown();
}

namespace {
double Cm(double pt)
{
    // Converts points to centimetres: 72 points per inch and 2.54 cm per inch, so 72 pt becomes
    // 2.54 cm.
    return pt / 72.0 * 2.54;
}
}  // namespace

void ReportTestEnv::PrintToPdf(TDesignReport& report, std::initializer_list<int> items, const QString& name, int page)
{
    // Value-initialisation leaves every check false. Only the listed item indices are turned on.
    ReportChecks checked{};
    for (int item : items)
        checked[item] = true;
    PrintDocumentToPdf(name, page, [&](TPageRecorder& doc) { report.DrawReport(doc, checked); });
}

void ReportTestEnv::PrintDrawnToPdf(const QString& name, const std::function<void(TPageRecorder&)>& draw)
{
    // PrintDrawnToPdf wraps the caller's drawing itself, in this order: BeginDoc, the page frame
    // of a default TDesignReport, the drawing, then EndDoc. It always reads back page 1.
    PrintDocumentToPdf(name, 1, [&](TPageRecorder& doc) {
        doc.BeginDoc();
        TDesignReport frame;
        frame.DrawPageFrame(doc);
        draw(doc);
        doc.EndDoc();
    });
}

void ReportTestEnv::PrintDocumentToPdf(const QString& name, int page, const std::function<void(TPageRecorder&)>& fill)
{
    // pdf is set first, so ReadPage and the copy below both work on the file about to be written.
    pdf = DataFile(name);
    Printer().SetPrinterIndex(Printer().IndexOf(PdfOutputName()));
    Printer().OutputFileName = pdf;
    SetReportOrigin(25, 20);
    TPageRecorder doc;
    doc.Title = name;
    fill(doc);
    // ASSERT_TRUE returns from this function when printing fails, so no page is read and nothing
    // is copied.
    ASSERT_TRUE(doc.PrintPages());
    ReadPage(page);
    // The PDF itself too, to look at closely.
    if (const QString dir = qEnvironmentVariable("MIXDESIGN_SHOT_DIR"); !dir.isEmpty())
        QFile::copy(pdf, QDir(dir).filePath(name));
}

void ReportTestEnv::ReadPage(int page)
{
    words.clear();
    // Each box is converted from points to centimetres, so tests can give positions in the
    // report's own units.
    for (const PdfWord& w : PdfWords(pdf, page))
        // The IPA font maps its wave dash so that poppler reads 〜 for ～.
        words.push_back(
            {QString(w.text).replace(QChar(0x301C), QChar(0xFF5E)),
             QRectF(QPointF(Cm(w.box.left()), Cm(w.box.top())), QPointF(Cm(w.box.right()), Cm(w.box.bottom())))});
    // The shot is named after the PDF file, with "-N" added for pages after the first. For
    // example, page 2 of "a.pdf" becomes "a.pdf-2.png".
    SavePdfPageShot(pdf, page, QFileInfo(pdf).fileName() + (page > 1 ? QString("-%1").arg(page) : QString()) + ".png");
}

// A word matches only on exact text. Its left and right edges must lie within x1..x2, and its
// vertical centre within y1..y2, with every bound loosened by 0.15 cm. For example, a box starting
// at 1.95 still passes for x1 = 2.1.
bool ReportTestEnv::AnyIn(const QString& w, double x1, double y1, double x2, double y2) const
{
    const double slack = 0.15;
    for (const PdfWord& word : words) {
        const QRectF& b = word.box;
        if (word.text == w && b.left() >= x1 - slack && b.right() <= x2 + slack && b.center().y() >= y1 - slack &&
            b.center().y() <= y2 + slack)
            return true;
    }
    return false;
}

// Concatenates the words in the order pdftotext reported them, with no separators.
QString ReportTestEnv::Joined() const
{
    QString all;
    for (const PdfWord& word : words)
        all += word.text;
    return all;
}

// Takes the words whose vertical centre lies within y1..y2 inclusive, sorts them left to right,
// and joins them without spaces. std::sort is not stable, so words with the same left edge have no
// fixed order.
QString ReportTestEnv::Band(double y1, double y2) const
{
    std::vector<PdfWord> in;
    for (const PdfWord& word : words)
        if (word.box.center().y() >= y1 && word.box.center().y() <= y2)
            in.push_back(word);
    std::sort(in.begin(), in.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    QString all;
    for (const PdfWord& word : in)
        all += word.text;
    return all;
}

// Reads a table of rows 0.4 cm tall starting at top; for example, row 2 spans top + 0.8 to top +
// 1.2. In each row, words centred strictly between X + 3.6 and X + 13.0 are the products, sorted
// left to right. Words centred strictly between X + 13.0 and X + 14.5 are appended to the blended
// text.
std::vector<ReportTestEnv::BlendRow> ReportTestEnv::BlendRows(double X, double top, int rows) const
{
    std::vector<BlendRow> read(static_cast<size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        const double y1 = top + 0.4 * k, y2 = y1 + 0.4;
        std::vector<PdfWord> products;
        for (const PdfWord& word : words) {
            const QPointF c = word.box.center();
            if (c.y() < y1 || c.y() > y2)
                continue;
            if (c.x() > X + 3.6 && c.x() < X + 13.0)
                products.push_back(word);
            else if (c.x() > X + 13.0 && c.x() < X + 14.5)
                read[size_t(k)].blended += word.text;
        }
        std::sort(products.begin(), products.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        for (const PdfWord& word : products)
            read[size_t(k)].products << word.text;
    }
    return read;
}

// Lists each row whose printed products do not sum to its printed blended value, within the
// rounding the printed decimals allow.
QStringList ReportTestEnv::RowsNotAddingUp(const std::vector<BlendRow>& rows)
{
    QStringList faults;
    for (size_t k = 0; k < rows.size(); ++k) {
        const BlendRow& row = rows[k];
        double sum = 0, slack = 1e-9;
        for (const QString& product : row.products) {
            sum += StrToFloatDef0(product);
            const qsizetype point = product.indexOf(u'.');
            // Each product allows half a unit in its last printed decimal. For example, "12.34"
            // adds 0.005 and "5.6" adds 0.05, for 0.055 in all, plus the 1e-9 start. A product
            // with no point adds 0.5.
            slack += 0.5 * std::pow(10.0, point < 0 ? 0 : -int(product.size() - point - 1));
        }
        // A blended cell printed as "-" is compared as 100.
        const double blended = row.blended == u"-"_s ? 100.0 : StrToFloatDef0(row.blended);
        if (std::abs(sum - blended) > slack)
            faults << QString("row %1: %2 = %3, printed %4")
                          .arg(k)
                          .arg(row.products.join(u" + "_s))
                          .arg(sum, 0, 'f', 3)
                          .arg(row.blended);
    }
    return faults;
}

// Lists every word that contains w or is contained in it, each with its box in cm to two decimals.
// The result is meant for failure messages.
QString ReportTestEnv::Where(const QString& w) const
{
    QStringList at;
    for (const PdfWord& word : words)
        if (word.text.contains(w) || w.contains(word.text))
            at << QString("%1(%2,%3-%4,%5)")
                      .arg(word.text)
                      .arg(word.box.left(), 0, 'f', 2)
                      .arg(word.box.top(), 0, 'f', 2)
                      .arg(word.box.right(), 0, 'f', 2)
                      .arg(word.box.bottom(), 0, 'f', 2);
    return at.join(' ');
}

namespace ReportSamples {

void UseRecycled(GozaiRecord& r, bool additive)
{
    // The name is written at the file's byte offset rather than through a struct field.
    RecordText<32>(r, FileOffsets::RecycledName).Set(QString::fromUtf8("再生骨材13-0"));
    if (additive)
        RecordText<32>(r, FileOffsets::RecyclingAdditiveName).Set(QString::fromUtf8("再生用添加剤A"));
}

void FillSummaryTables(GozaiRecord& r)
{
    // Each print name is written in the field 33 bytes past its material's name: one length byte
    // plus 32 characters. Aggregates are 340 bytes apart and stone powders 439 bytes apart. The
    // two empty entries clear the last two print-name fields.
    auto U = [](const char* s) { return QString::fromUtf8(s); };
    // Print names of the aggregates and stone powders.
    const char* printNames[7] = {"粗目砂", "細目砂", "ｽｸﾘｰﾆﾝｸﾞｽ", "6号砕石", "7号砕石", "", ""};
    for (int k = 0; k < 7; ++k)
        RecordText<32>(r, FileOffsets::NewAggregateName + 340 * k + 33).Set(U(printNames[k]));
    RecordText<32>(r, FileOffsets::StonePowderName + 33).Set(U("石灰石粉"));
    RecordText<32>(r, FileOffsets::StonePowderName + 439 + 33).Set(U("回収ﾀﾞｽﾄ"));
    RecordText<32>(r, FileOffsets::RecycledName + 33).Set(U("再生13-0"));

    // Mix proportions: rows as the results page lists them.
    const char* mix[11][3] = {
        {"再アス量", "", "1.52"},     {"新アス量", "", "3.88"},     {"旧アス量", "", "1.52"},
        {"粗目砂", "15.0", "14.19"},  {"細目砂", "10.0", "9.46"},   {"スクリーニングス", "8.0", "7.57"},
        {"6号砕石", "20.0", "18.92"}, {"7号砕石", "12.6", "11.92"}, {"再生骨材13-0", "30.4", "28.76"},
        {"石灰石粉", "3.0", "2.84"},  {"回収ダスト", "1.0", "0.95"}};
    // Eleven rows. The three binder rows have no aggregate ratio.
    for (int i = 0; i < 11; ++i) {
        r.SummaryMixHeadings[i].Set(U(mix[i][0]));
        r.SummaryAggregateRatios[i].Set(U(mix[i][1]));
        r.SummaryMixRatios[i].Set(U(mix[i][2]));
    }
    // Gradings of the eight used sieves (19.0 mm to 75 μm).
    const char* lab[8] = {"100.0", "97.5", "62.3", "42.1", "24.5", "15.2", "9.8", "6.1"};
    const char* site[8] = {"100.0", "97.9", "61.0", "41.5", "23.9", "15.5", "10.1", "6.3"};
    const char* extracted[8] = {"100.0", "98.1", "60.8", "41.2", "24.0", "15.1", "9.9", "6.0"};
    for (int c = 0; c < 8; ++c) {
        r.SummaryLabGrading[c].Set(U(lab[c]));
        r.SummaryPlantGrading[c].Set(U(site[c]));
        r.SummaryExtractionGrading[c].Set(U(extracted[c]));
    }
    r.SummaryExtractionAsphalt.Set("5.38");
    // Hot bins, stored coarsest first; the sheet lists them in the plant's order.
    const char* bins[5][8] = {{"100.0", "100.0", "100.0", "98.2", "55.1", "35.0", "20.3", "12.5"},
                              {"100.0", "100.0", "98.5", "12.3", "2.1", "1.5", "1.2", "0.9"},
                              {"100.0", "100.0", "15.2", "2.5", "1.1", "0.8", "0.6", "0.5"},
                              {"100.0", "85.3", "3.1", "1.2", "0.8", "0.6", "0.5", "0.4"},
                              {"98.0", "12.5", "1.5", "0.9", "0.7", "0.5", "0.4", "0.3"}};
    for (int b = 0; b < 5; ++b) {
        // b counts the plant's bins from 1 to 5. Storing at 4 - b reverses them, so bin 5, whose
        // coarse sieves pass least, lands at index 0.
        r.SummaryHotBinNames[4 - b].Set(QString::number(b + 1) + U("番ビン"));
        for (int c = 0; c < 8; ++c)
            r.SummaryHotBinGradings[4 - b][c].Set(U(bins[b][c]));
    }
    // Marshall properties: standard, laboratory, plant (cell 9 is never printed).
    const char* standard[11] = {"", "", "", "", "3_6", "", "70_85", "4.90_", "20_40", "", "75_"};
    const char* labM[11] = {"5.40", "2.385", "2.487", "12.9", "4.1", "17.0", "75.9", "9.85", "30", "0.33", "85.2"};
    const char* plant[11] = {"5.40", "2.381", "2.487", "12.9", "4.3", "17.2", "75.0", "9.60", "31", "0.31", "83.0"};
    for (int k = 0; k < 11; ++k) {
        r.SummaryMarshallStandard[k].Set(U(standard[k]));
        r.SummaryMarshallLab[k].Set(U(labM[k]));
        r.SummaryMarshallPlant[k].Set(U(plant[k]));
    }
    // Final site mix table of a 1000 kg batch.
    const char* final[9][6] = {
        {"新アスファルト", "", "", "3.88", "38.8", "38.9"},      {"1番ビン", "29.9", "19.6", "19.00", "190.0", "190.2"},
        {"2番ビン", "23.9", "15.7", "15.20", "152.0", "151.8"},  {"3番ビン", "19.7", "12.9", "12.50", "125.0", "125.1"},
        {"4番ビン", "15.7", "10.3", "10.00", "100.0", "99.9"},   {"5番ビン", "10.8", "7.1", "6.87", "68.7", "68.8"},
        {"再生骨材13-0", "", "30.4", "28.76", "287.6", "287.5"}, {"石灰石粉", "", "3.0", "2.84", "28.4", "28.4"},
        {"回収ダスト", "", "1.0", "0.95", "9.5", "9.6"}};
    for (int q = 0; q < 9; ++q) {
        r.SummarySiteHeadings[q].Set(U(final[q][0]));
        r.SummarySiteAggregateA[q].Set(U(final[q][1]));
        r.SummarySiteAggregateB[q].Set(U(final[q][2]));
        r.SummarySiteMixRatios[q].Set(U(final[q][3]));
        r.SummarySiteComputedMass[q].Set(U(final[q][4]));
        r.SummarySiteRecordedMass[q].Set(U(final[q][5]));
    }
    // Two 12-character fields 13 bytes apart, written by raw file offset.
    RecordText<12>(r, 47966).Set("1000.0");
    RecordText<12>(r, 47979).Set("1000.2");
    // Quality tests below the frame.
    r.AddQualityResults = 1;
    r.PrintWheelTracking = 1;
    r.DynamicStability.Set("3150");
    r.DynamicStabilityStandard.Set("3000");
    r.DynamicStabilityWording = 0;
    r.PrintRaveling = 1;
    r.AbrasionLoss.Set("0.85");
    r.AbrasionLossStandard.Set("1.3");
}

void FillSampleReport(GozaiRecord& r)
{
    MixtureSamples::FillSampleMixture(r);
    FillSummaryTables(r);
    r.SummaryCompactionCount.Set("50");
    // Six company lines. The last one is empty.
    const char* company[6] = {"関東道路株式会社", "技術研究所",   "東京都千代田区1-1",
                              "丸の内ビル3階",    "03-1234-5678", ""};
    for (int i = 0; i < 6; ++i)
        r.CompanyData[i].Set(QString::fromUtf8(company[i]));
}

// Fills the first n of the nine content slots with 4.5 + 0.5 i and clears the rest. For example, n
// = 3 gives 4.5, 5.0 and 5.5, then six blanks.
void SetAsphaltContents(GozaiRecord& r, int n)
{
    for (int i = 0; i < 9; ++i)
        RecordText<8>(r, FileOffsets::AsphaltContents + 9 * i).Set(i < n ? QString::number(4.5 + 0.5 * i) : QString());
}

void FillDesignSteps(GozaiRecord& r, bool recycled, int contents)
{
    auto U = [](const char* s) { return QString::fromUtf8(s); };
    auto F = [](const char* mask, double v) { return FormatFloat(QString::fromLatin1(mask), v); };
    FillSampleReport(r);
    if (recycled) {
        UseRecycled(r);
        r.RecyclingAdditiveMaster.PrintName.Set(U("再生添加剤"));
    } else {
        // Without recycling, the recycled masters and their tests are zeroed, so no recycled
        // material stays in the record.
        std::memset(r.RecycledMaster, 0, sizeof r.RecycledMaster);
        std::memset(r.RecycledTest, 0, sizeof r.RecycledTest);
    }
    const double oldAsphaltContent = 5.12;

    // The blend: name, ratio ①, density ②, corrected ratio; % passing of the
    // eight sieves (19.0 mm to 75 μm), blank where the aggregate has none.
    struct Row {
        const char* name;
        double ratio, density, corrected;
        const char* passing[8];
    };
    // The ratios add up to 100: 15 + 10 + 8 + 20 + 12.6 + 30.4 + 3 + 1.
    const Row withRecycled[8] = {
        {"粗目砂", 15.0, 2.601, 15.1, {"100", "100", "100", "99.0", "60.2", "35.1", "12.0", "3.5"}},
        {"細目砂", 10.0, 2.601, 10.1, {"100", "100", "100", "100", "85.0", "55.0", "20.0", "6.0"}},
        {"スクリーニングス", 8.0, 2.601, 8.1, {"100", "100", "100", "92.0", "45.0", "30.0", "18.0", "10.2"}},
        {"6号砕石", 20.0, 2.642, 19.8, {"100", "92.5", "8.5", "1.2", "0.8", "0.5", "0.4", "0.3"}},
        {"7号砕石", 12.6, 2.642, 12.5, {"", "", "95.0", "12.0", "2.0", "1.5", "1.0", "0.8"}},
        {"再生骨材13-0", 30.4, 2.521, 30.8, {"100", "97.0", "65.0", "45.0", "25.0", "15.0", "8.0", "4.5"}},
        {"石灰石粉", 3.0, 2.712, 2.9, {"", "", "", "100", "100", "99.5", "95.2", "84.0"}},
        {"回収ダスト", 1.0, 2.680, 0.7, {"", "", "", "100", "100", "98.0", "90.0", "75.0"}}};
    // This is the same blend without row 5, the recycled aggregate. Its ratios are replaced from
    // plainRatios, which also add up to 100.
    const Row plain[7] = {withRecycled[0], withRecycled[1], withRecycled[2], withRecycled[3],
                          withRecycled[4], withRecycled[6], withRecycled[7]};
    const double plainRatios[7] = {20.0, 15.0, 10.0, 30.0, 21.0, 3.0, 1.0};
    const int n = recycled ? 8 : 7;
    double sumProducts = 0;
    r.HijyuhoseiSentaku = 1;
    const char* headings[5] = {"骨材", "①骨材配合率", "②骨材の比重", "①×②", "補正配合率"};
    for (int c = 0; c < 5; ++c)
        r.HijyuhoseiTable[0][c].Set(U(headings[c]));
    for (int i = 0; i < n; ++i) {
        Row row = recycled ? withRecycled[i] : plain[i];
        if (!recycled)
            row.ratio = row.corrected = plainRatios[i];
        r.KotuHaigoTable[i][0].Set(U(row.name));
        r.KotuHaigoTable[i][1].Set(F("0.0", row.ratio));
        for (int s = 0; s < 8; ++s)
            r.KotuHaigoTable[i][2 + s].Set(U(row.passing[s]));
        r.HijyuhoseiTable[i + 1][0].Set(U(row.name));
        r.HijyuhoseiTable[i + 1][1].Set(F("0.0", row.ratio));
        r.HijyuhoseiTable[i + 1][2].Set(F("0.000", row.density));
        r.HijyuhoseiTable[i + 1][3].Set(F("0.00", row.ratio * row.density));
        r.HijyuhoseiTable[i + 1][4].Set(F("0.0", row.corrected));
        sumProducts += row.ratio * row.density;
        r.SaiyoZairyoName[i + 1].Set(U(row.name));
        r.SaiyoMitudo[i + 1].Set(F("0.000", row.density));
    }
    // The total row comes after the heading row 0 and the n material rows.
    r.HijyuhoseiTable[n + 1][0].Set(U("合計"));
    r.HijyuhoseiTable[n + 1][1].Set(U("100.0"));
    r.HijyuhoseiTable[n + 1][3].Set(F("0.00", sumProducts));
    r.HijyuhoseiTable[n + 1][4].Set(U("100.0"));
    const char* targets[8] = {"100.0", "97.5", "62.0", "42.0", "24.5", "15.5", "10.0", "6.0"};
    for (int s = 0; s < 8; ++s)
        r.GoseiMokuhyo[s].Set(U(targets[s]));

    r.AsphaltMaster.PrintName.Set(r.AsphaltMaster.Name.Str());

    // The additive dose.
    const char* doses[3] = {"0", "5", "10"};
    const char* penetrations[3] = {"28", "45", "72"};
    for (int i = 0; i < 3; ++i) {
        r.TenkaRyo[i].Set(U(doses[i]));
        r.TenkaSinnyudo[i].Set(U(penetrations[i]));
    }
    r.SekkeiSinnyudo.Set(recycled ? U("70") : QString());
    r.SaiyoTenkaRyo.Set(U("9.5"));
    r.ZeroTenkaSinnyudo.Set(U("28"));

    // New asphalt amounts and the theoretical maximum density per content.
    const QString binder = r.AsphaltMaster.Name.Str();
    const QString additiveName = r.RecyclingAdditiveMaster.Name.Str();
    // Old binder and additive apply only with recycling. Without it, the new binder's outer share
    // equals the whole outer content.
    const double old = recycled ? 1.64 : 0, additive = recycled ? 0.16 : 0;
    r.KyuAsRyo.Set(recycled ? F("0.00", old) : QString());
    r.TenkazaiRyo.Set(recycled ? F("0.00", additive) : QString());
    r.SaiyoJyoken = 0;
    r.SaiyoZairyoName[0].Set(binder);
    r.SaiyoMitudo[0].Set(U("1.030"));
    r.RironZairyoName[0].Set(binder);
    double aggregateOuter[9] = {};
    // Entry 0 is the binder's density. Materials follow at i + 1, and the additive takes n + 1
    // when recycling.
    double densities[10] = {1.030};
    for (int i = 0; i < n; ++i) {
        const Row& row = recycled ? withRecycled[i] : plain[i];
        const double ratio = recycled ? row.ratio : plainRatios[i];
        // With recycling, entry 5 is the recycled aggregate, grossed up by its old binder content.
        // 30.4 / (1 - 0.0512) gives 32.04, and the extra 1.64 is exactly the old binder amount
        // `old`.
        aggregateOuter[i] = i == 5 && recycled ? RoundDigits(2, ratio / (1 - oldAsphaltContent / 100)) : ratio;
        densities[i + 1] = row.density;
        r.RironZairyoName[i + 1].Set(U(row.name));
        // The ratios are stored from the first material on, as the window stores them.
        r.RironKotuHaigo[i].Set(F("0.00", aggregateOuter[i]));
        const bool powder =
            QString::fromUtf8(row.name) == U("石灰石粉") || QString::fromUtf8(row.name) == U("回収ダスト");
        // Stone powders get 0.00. Every other material gets its ratio times 100 / 96; for example,
        // 20.00 becomes 20.83.
        r.RironKotuHaigoNoIsiko[i].Set(powder ? U("0.00") : F("0.00", aggregateOuter[i] * 100 / 96));
    }
    if (recycled) {
        r.RironZairyoName[n + 1].Set(additiveName);
        densities[n + 1] = 0.950;
        r.SaiyoZairyoName[n + 1].Set(additiveName);
        r.SaiyoMitudo[n + 1].Set(U("0.950"));
    }
    // Only the first `contents` columns are computed. For later columns only AsRyo is cleared.
    for (int c = 0; c < 9; ++c) {
        if (c >= contents) {
            r.AsRyo[c].Set(QString());
            continue;
        }
        const double x = 4.5 + 0.5 * c;
        // The inner content x is converted to an outer content. For c = 0 this gives 4.5 / 95.5 ×
        // 100 = 4.71. With recycling, the new binder is then 4.71 - 1.64 - 0.16 = 2.91.
        const double outer = RoundDigits(2, x / (100 - x) * 100);
        const double newOuter = outer - old - additive;
        r.AsRyo[c].Set(F("0.0", x));
        r.SotowariAsRyo[c].Set(F("0.00", outer));
        r.SinAsRyoSotowari[c].Set(F("0.00", newOuter));
        // The total is the new binder plus the additive plus every aggregate's outer ratio. In the
        // recycled case at c = 0 that is 2.91 + 0.16 + 101.64 = 104.71, so the binder's inner
        // share is 2.78.
        double total = newOuter + additive;
        for (int i = 0; i < n; ++i)
            total += aggregateOuter[i];
        double inner[10] = {newOuter * 100 / total};
        for (int i = 0; i < n; ++i)
            inner[i + 1] = aggregateOuter[i] * 100 / total;
        if (recycled)
            inner[n + 1] = additive * 100 / total;
        // Shown to hundredths, the largest entry other than the recycled
        // aggregate takes what rounding moved so the case adds up to 100, as
        // the step does.
        const int entries = n + (recycled ? 2 : 1);
        // Entry 6 is the recycled aggregate, because material i sits at entry i + 1.
        const int recycledEntry = recycled ? 6 : -1;
        double shown[10] = {};
        double shownSum = 0;
        int largest = 0;
        for (int e = 0; e < entries; ++e) {
            shown[e] = RoundDigits(2, inner[e]);
            shownSum += shown[e];
            if (e != recycledEntry && shown[e] > shown[largest])
                largest = e;
        }
        // The chosen entry absorbs the rounding excess. If the shown values add up to 100.01, it
        // loses 0.01. The recycled entry is never chosen, so in the recycled case the next largest
        // share takes the excess.
        shown[largest] = RoundDigits(2, shown[largest] - (shownSum - 100));
        double sigmaK = 0;
        for (int e = 0; e < entries; ++e) {
            // K uses the unrounded inner share, not the shown one. The maximum density is 100 /
            // ΣK.
            const double k = RoundDigits(3, inner[e] / densities[e]);
            r.RironUchiwari[c][e].Set(F("0.00", shown[e]));
            r.RironK[c][e].Set(F("0.000", k));
            sigmaK += k;
        }
        r.SigmaK[c].Set(F("0.000", sigmaK));
        r.RironMaxMitudo[c].Set(F("0.000", 100 / sigmaK));
    }

    // The extraction test of the trial mix.
    r.ChusyutuAsRyo.Set(U("5.38"));
    const char* extracted[8] = {"100.0", "98.1", "60.8", "41.2", "24.0", "15.1", "9.9", "6.0"};
    for (int s = 0; s < 8; ++s)
        r.ChusyutuRyudo[s].Set(U(extracted[s]));
    r.ChusyutuSinnyudo.Set(U("52"));
}

void FillMarshallSteps(GozaiRecord& r, bool recycled, int contents)
{
    // The band and range colours start-up writes: yellow and green.
    WriteRegString("GraphColorMrs", "65535");
    // The colours are written before anything else here, as the code's own comment says start-up
    // does.
    WriteRegString("GraphColorMrsRange", "32768");
    auto U = [](const char* s) { return QString::fromUtf8(s); };
    auto F = [](const char* mask, double v) { return FormatFloat(QString::fromLatin1(mask), v); };
    FillDesignSteps(r, recycled, contents);
    MarshallRecord& m = r.Marshall;
    m.MixTemperature[0].Set("150_160");
    m.MixTemperature[1].Set("140_");
    m.CompactionCount.Set("50");
    m.TestTemperature.Set("60");
    m.AsphaltDensity.Set("1.03");
    m.GaugeCoefficient.Set("0.0752");
    r.PlantData.GaugeCoefficient.Set("0.0752");
    m.CaliperMethod = 0;

    // Nine rows of values, one for each content index c.
    const double density[9] = {2.351, 2.372, 2.384, 2.388, 2.385, 2.378, 2.370, 2.362, 2.355};
    const double voids[9] = {5.8, 4.6, 3.7, 3.1, 2.7, 2.4, 2.2, 2.0, 1.9};
    const double saturation[9] = {63.5, 71.2, 77.4, 82.0, 85.3, 87.9, 89.5, 90.8, 91.7};
    const double stability[9] = {8.12, 8.95, 9.40, 9.21, 8.64, 8.02, 7.40, 6.88, 6.35};
    const double flow[9] = {22, 25, 28, 31, 35, 39, 43, 47, 52};
    // Each specimen's values are offset by s - 2, so they centre on the third specimen. For
    // example, specimen 0 has a density 0.002 below the group mean.
    auto fillGroup = [&](MarshallGroup& g, const QString& content, int c) {
        g.AsphaltContent.Set(content);
        for (int s = 0; s < kMarshallSpecimens; ++s) {
            MarshallSpecimen& sp = g.Specimens[s];
            sp.Thickness.Set(F("0.00", 6.30 + 0.01 * s));
            sp.MassInAir.Set(F("0.0", 1185.0 + s + c));
            sp.MassInWater.Set(F("0.0", 690.0 + s));
            sp.SsdMass.Set(F("0.0", 1188.0 + s + c));
            sp.Volume.Set(F("0.0", 498.0 + c));
            sp.Density.Set(F("0.000", density[c] + 0.001 * (s - 2)));
            sp.GaugeReading.Set(QString::number(120 + 2 * s + c));
            sp.Stability.Set(F("0.00", stability[c] + 0.05 * (s - 2)));
            sp.Flow.Set(F("0", flow[c] + s - 2));
        }
        g.MeanDensity.Set(F("0.000", density[c]));
        // The maximum density falls 0.018 per content step, from 2.497 at c = 0 to 2.353 at c = 8.
        g.MaxDensity.Set(F("0.000", 2.497 - 0.018 * c));
        g.AsphaltVolume.Set(F("0.0", 10.2 + 1.1 * c));
        g.AirVoids.Set(F("0.0", voids[c]));
        g.Vma.Set(F("0.0", 16.0 - 0.2 * c));
        g.Saturation.Set(F("0.0", saturation[c]));
        g.MeanStability.Set(F("0.00", stability[c]));
        g.MeanFlow.Set(F("0", flow[c]));
        // SF is stability divided by flow. For c = 0 that is 8.12 / 22, printed as 0.37.
        g.SF.Set(F("0.00", stability[c] / flow[c]));
    };
    // Each group takes its content text from AsRyo, written by FillDesignSteps, so the contents
    // match. contents must stay within the nine-entry value arrays.
    for (int c = 0; c < contents; ++c)
        fillGroup(m.Groups[c], r.AsRyo[c].Str(), c);
    // The standard and immersion groups are set at 5.2 %, reusing the values of content indexes 3
    // and 4.
    fillGroup(m.Groups[kMarshallStandardGroup], U("5.2"), 3);
    fillGroup(m.Groups[kMarshallImmersionGroup], U("5.2"), 4);
    r.SummaryMarshallLab[10].Set("85.6");
    r.HideRetainedStability = 0;

    // The chart step: points from the groups, markers on them.
    MarshallChartRecord& chart = r.MarshallChart;
    const char* standards[6] = {"", "3_6", "70_85", "4.90_", "20_40", "-"};
    for (int k = 0; k < kMarshallCharts; ++k)
        chart.Standards[k].Set(U(standards[k]));
    // The chart points are built from groups that are already filled, and each chart's markers are
    // then placed on those points.
    BuildChartPoints(r);
    for (int k = 0; k < kMarshallCharts; ++k)
        for (int j = 0; j < contents; ++j) {
            const MarshallChartPoint& p = chart.Points[j];
            // The pointer to member picks which of the point's properties chart k plots.
            SetMarker(r, k, j, StrToFloatDef0(p.AsphaltContent.Str()),
                      StrToFloatDef0((p.*kMarshallChartProperties[k].Field).Str()));
        }
    chart.AsphaltDensity.Set("1.030");
    const char* lower[6] = {"", "4.50", "4.90", "4.50", "4.50", ""};
    const char* upper[6] = {"", "5.50", "5.50", "5.50", "5.50", ""};
    for (int k = 0; k < kMarshallCharts; ++k) {
        chart.PropertyLower[k].Set(U(lower[k]));
        chart.PropertyUpper[k].Set(U(upper[k]));
    }
    chart.CommonRange[0].Set("4.90");
    chart.CommonRange[1].Set("5.50");
    chart.DesignAsphaltContent.Set("5.2");
    r.TargetAirVoids.Set("4.0");

    // The laboratory mix at 5.2 %.
    LabMixRecord& lab = r.LabMix;
    lab.SetAsphaltContent.Set("5.2");
    auto row = [&](LabMixRow& row, const QString& name, const char* outer, const char* inner) {
        row.Name.Set(name);
        row.Outer.Set(U(outer));
        row.Inner.Set(U(inner));
    };
    row(lab.StonePowder[0], U("石灰石粉"), "3.0", "2.84");
    row(lab.StonePowder[1], U("回収ダスト"), "1.0", "0.95");
    const char* names[5] = {"粗目砂", "細目砂", "スクリーニングス", "6号砕石", "7号砕石"};
    // Index 0 holds the recycled blend's ratios and index 1 the plain blend's.
    const char* outer[2][5] = {{"15.0", "10.0", "8.0", "20.0", "12.6"}, {"20.0", "15.0", "10.0", "30.0", "21.0"}};
    const char* inner[2][5] = {{"14.22", "9.48", "7.58", "18.96", "11.94"},
                               {"18.96", "14.22", "9.48", "28.44", "19.91"}};
    for (int k = 0; k < 5; ++k) {
        LabMixAggregateRow& a = lab.NewAggregate[k];
        a.Name.Set(U(names[k]));
        a.Outer.Set(U(outer[recycled ? 0 : 1][k]));
        a.Inner.Set(U(inner[recycled ? 0 : 1][k]));
    }
    if (recycled) {
        LabMixRecycledRow& rec = lab.Recycled[0];
        rec.Name.Set(U("再生骨材13-0"));
        rec.Outer.Set("30.4");
        rec.OldAsphaltOuter.Set("1.64");
        rec.Inner.Set("20.0");
        rec.OldAsphaltInner.Set("1.0");
        row(lab.Asphalt, r.AsphaltMaster.Name.Str(), "3.6", "3.41");
        row(lab.RecyclingAdditive, r.RecyclingAdditiveMaster.Name.Str(), "0.16", "0.15");
        const char* totals[4] = {"5.4", "5.2", "105.4", "100.0"};
        for (int i = 0; i < 4; ++i)
            lab.Totals[i].Set(U(totals[i]));
    } else {
        row(lab.Asphalt, r.AsphaltMaster.Name.Str(), "5.49", "5.20");
        const char* totals[4] = {"5.49", "5.2", "105.49", "99.9"};
        for (int i = 0; i < 4; ++i)
            lab.Totals[i].Set(U(totals[i]));
    }
}

void FillSiteSteps(GozaiRecord& r, bool recycled, int contents)
{
    auto U = [](const char* s) { return QString::fromUtf8(s); };
    auto F = [](double v) { return FormatFloat(u"0.0"_s, v); };
    FillMarshallSteps(r, recycled, contents);
    MixturePlant(r).BatchWeight.Set("1000");

    // The site mix test: the bins' passing of the eight used sieves.
    struct Column {
        const char* name;
        double ratio;
        double passing[8];
    };
    const Column bins[7] = {
        {"1番ビン", recycled ? 13.9 : 20.0, {100.0, 100.0, 100.0, 98.2, 55.1, 35.0, 20.3, 12.5}},
        {"2番ビン", recycled ? 11.1 : 16.0, {100.0, 100.0, 98.5, 12.3, 2.1, 1.5, 1.2, 0.9}},
        {"3番ビン", recycled ? 9.2 : 13.0, {100.0, 100.0, 15.2, 2.5, 1.1, 0.8, 0.6, 0.5}},
        {"4番ビン", recycled ? 14.7 : 25.0, {100.0, 85.3, 3.1, 1.2, 0.8, 0.6, 0.5, 0.4}},
        {"5番ビン", recycled ? 17.7 : 23.0, {98.0, 12.5, 1.5, 0.9, 0.7, 0.5, 0.4, 0.3}},
        {"再生骨材13-0", 30.4, {100.0, 96.5, 68.2, 47.3, 30.5, 18.2, 11.0, 7.5}},
        {"石灰石粉", 3.0, {100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 98.5, 85.0}},
    };
    // The site block and both tables are zeroed first, so only the columns and rows written below
    // are present.
    std::memset(&r.SiteMixTestBlock, 0, sizeof r.SiteMixTestBlock);
    std::memset(r.SiteTables, 0, sizeof r.SiteTables);
    double blended[8] = {};
    int column = 0;
    // column counts only the bins that are written. Skipping the recycled column for a plain mix
    // leaves six columns with no gap.
    for (int b = 0; b < 7; ++b) {
        if (b == 5 && !recycled)
            continue;
        HotBinRecord& bin = r.SiteMixTestBlock.HotBin[column++];
        bin.Name.Set(U(bins[b].name));
        bin.Ratio.Set(F(bins[b].ratio));
        for (int s = 0; s < 8; ++s) {
            // The weighted share is ratio × passing / 100. For example, 13.9 × 98.2 / 100 prints
            // as 13.6.
            const double product = bins[b].ratio * bins[b].passing[s] / 100;
            bin.Passing[s].Set(F(bins[b].passing[s]));
            bin.Weighted[s].Set(F(product));
            blended[s] += product;
        }
    }
    const char* target[8] = {"100.0", "97.5", "62.3", "42.1", "24.5", "15.2", "9.8", "6.1"};
    for (int s = 0; s < 8; ++s) {
        // The ratios add up to 100 in both cases, so the blend can pass 100 only by floating-point
        // rounding. std::min keeps it at 100.0.
        r.SiteMixTestBlock.BlendedGrading[s].Set(F(std::min(blended[s], 100.0)));
        r.SiteMixTestBlock.TargetGrading[s].Set(U(target[s]));
    }
    r.SiteMixTestBlock.SimulationName.Set(U("標準シミュレーション"));

    // Both site tables: name, (A), (B), mixture %, weighed and recorded kg;
    // the mixture and weighed columns add up to their totals, as computed
    // tables do.
    struct Row {
        const char* name;
        const char* values[5];
    };
    const QString asphalt = r.AsphaltMaster.Name.Str();
    const Row withRecycled[10] = {
        {"", {"", "", "4.82", "48.2", "48.2"}},
        {"再生用添加剤A", {"", "", "0.15", "1.5", "49.7"}},
        {"1番ビン", {"29.9", "19.6", "18.62", "186.2", "186.2"}},
        {"2番ビン", {"23.9", "15.7", "14.92", "149.2", "335.4"}},
        {"3番ビン", {"19.7", "12.9", "12.26", "122.6", "458.0"}},
        {"4番ビン", {"15.7", "10.3", "9.79", "97.9", "555.9"}},
        {"5番ビン", {"10.8", "7.1", "6.75", "67.5", "623.4"}},
        {"再生骨材13-0", {"", "30.4", "28.89", "288.9", "288.9"}},
        {"石灰石粉", {"", "3.0", "2.85", "28.5", "651.9"}},
        {"回収ダスト", {"", "1.0", "0.95", "9.5", "661.4"}},
    };
    const Row plain[8] = {
        {"", {"", "", "5.20", "52.0", "52.0"}},
        {"1番ビン", {"20.0", "", "18.96", "189.6", "189.6"}},
        {"2番ビン", {"16.0", "", "15.17", "151.7", "341.3"}},
        {"3番ビン", {"13.0", "", "12.32", "123.2", "464.5"}},
        {"4番ビン", {"25.0", "", "23.70", "237.0", "701.5"}},
        {"5番ビン", {"22.0", "", "20.86", "208.6", "910.1"}},
        {"石灰石粉", {"3.0", "", "2.84", "28.4", "938.5"}},
        {"回収ダスト", {"1.0", "", "0.95", "9.5", "948.0"}},
    };
    const Row* rows = recycled ? withRecycled : plain;
    const int n = recycled ? 10 : 8;
    for (int t = 0; t < 2; ++t) {
        SiteTableRecord& table = r.SiteTables[t];
        for (int i = 0; i < n; ++i) {
            SiteMixRow& row = table.Row[i];
            // Row 0 always carries the asphalt master's name, in place of the empty name in the
            // row data.
            row.Name.Set(i == 0 ? asphalt : U(rows[i].name));
            for (int k = 0; k < kSiteMixValues; ++k)
                // The final table is the site table with the final decimals.
                row.Value[k].Set(t == 1 && k >= kSiteWeighed && !QString::fromUtf8(rows[i].values[k]).isEmpty()
                                     ? FormatFloat(u"0.00"_s, QString::fromUtf8(rows[i].values[k]).toDouble())
                                     : U(rows[i].values[k]));
        }
        const char* totals[5] = {"100.0", recycled ? "100.0" : "", "100.00", "1000.0", "1000.0"};
        for (int k = 0; k < kSiteMixValues; ++k)
            table.Total[k].Set(U(totals[k]));
        table.RecycledOnlyCumulative = 1;
        table.BindersCumulative = 0;
    }
    // The used rows are weighed in order 1..n, and the remaining slots of 15 get 0.
    for (int i = 0; i < 15; ++i)
        r.WeighingOrder[i] = i < n ? i + 1 : 0;

    // The plant trial's tests, its retained stability on the summary sheet.
    auto copyGroup = [&](int from, int to) { r.Marshall.Groups[to] = r.Marshall.Groups[from]; };
    copyGroup(kMarshallStandardGroup, kMarshallPlantStandardGroup);
    copyGroup(kMarshallImmersionGroup, kMarshallPlantImmersionGroup);
    r.Marshall.Groups[kMarshallPlantImmersionGroup].MeanStability.Set("8.02");
    r.SummaryMarshallPlant[10].Set("83.0");
}

namespace {

// A name of `characters` full-width characters: `base` followed by
// full-width digits.
QString LongName(const QString& base, int characters)
{
    // Full-width digits 1, 2, …, 9, 0, 1 … are appended until the length is reached. left() also
    // cuts a base that is already longer. For example, a 3-character base at 6 gets "１２３".
    QString name = base;
    for (int i = 1; name.size() < characters; ++i)
        name += QChar(0xFF10 + i % 10);
    return name.left(characters);
}

// Every name field of the step tables and copies that names `from` names `to`
// instead (cut where its field is shorter).
void Rename(GozaiRecord& r, const QString& from, const QString& to)
{
    // Only whole-field matches are replaced. Empty fields are skipped, so renaming from an empty
    // name changes nothing.
    auto swap = [&](auto& field) {
        if (!field.IsEmpty() && field.Str() == from)
            field.Set(to);
    };
    for (int i = 0; i < 15; ++i) {
        swap(r.SummaryMixHeadings[i]);
        swap(r.SummaryHotBinNames[i]);
        swap(r.SummarySiteHeadings[i]);
        for (SiteTableRecord& table : r.SiteTables)
            swap(table.Row[i].Name);
    }
    for (auto& row : r.KotuHaigoTable)
        swap(row[0]);
    for (auto& name : r.SaiyoZairyoName)
        swap(name);
    for (auto& name : r.RironZairyoName)
        swap(name);
    for (auto& row : r.HijyuhoseiTable)
        swap(row[0]);
    LabMixRecord& lab = r.LabMix;
    for (LabMixRow* row : {&lab.Asphalt, &lab.StonePowder[0], &lab.StonePowder[1], &lab.RecyclingAdditive, &lab.Pigment,
                           &lab.Modifier, &lab.AdditiveMaterial})
        swap(row->Name);
    for (LabMixAggregateRow& row : lab.NewAggregate)
        swap(row.Name);
    for (LabMixRecycledRow& row : lab.Recycled)
        swap(row.Name);
    for (HotBinRecord& bin : r.SiteMixTestBlock.HotBin)
        swap(bin.Name);
    for (auto& bin : MixturePlant(r).BinName)
        swap(bin);
}

// % passing of sieve j (1 to 18) of a grading whose largest grain passes
// `top` mm: all of it down to there, then falling off towards 75 μm.
QString PassingOf(int j, double top)
{
    // A sieve at or above top passes everything. Below it, the passing falls as (size / top)^0.6;
    // for example, 4.75 mm under a top of 13.2 gives 54.2.
    const double size = SieveSize(j);
    if (size >= top)
        return u"100.0"_s;
    return FormatFloat(u"0.0"_s, 100 * std::pow(size / top, 0.6));
}

}  // namespace

void FillHardReport(GozaiRecord& r)
{
    auto U = [](const char* s) { return QString::fromUtf8(s); };
    // The full recycled report with all nine contents, plus options read from the registry strings
    // below.
    FillSiteSteps(r, true, 9);
    WriteRegString("StampBox", "TRUE");
    WriteRegString("Haigo_Printbikou", "on");
    r.Marshall.CaliperMethod = 1;

    // The second recycled aggregate takes the place of 7号砕石 in every table.
    const QString second = U("再生骨材20-13");
    // The rename runs while the old name is still in the tables. Only after that are the
    // aggregate's master and laboratory row cleared and the first recycled aggregate's data copied
    // into slot 1.
    Rename(r, U("7号砕石"), second);
    r.NewAggregateMaster[4] = {};
    r.LabMix.NewAggregate[4] = {};
    r.RecycledMaster[1] = r.RecycledMaster[0];
    r.RecycledTest[1] = r.RecycledTest[0];
    r.RecycledMaster[1].Name.Set(second);
    LabMixRecycledRow& recycled = r.LabMix.Recycled[1];
    recycled = r.LabMix.Recycled[0];
    recycled.Name.Set(second);
    recycled.Outer.Set(u"12.6"_s);
    recycled.Inner.Set(u"11.9"_s);

    // A modifier: its copies, its column of the theoretical maximum density
    // before the additive's, its amounts and its rows.
    KaisituzaiMaster& modifier = r.ModifierMaster;
    modifier.Name.Set(U("SBS改質剤"));
    const char* modifierStandards[6] = {"45_55", "_300", "25_", "6_8", "40_", "0.95_1.05"};
    const char* modifierValues[6] = {"50.2", "210", "28.5", "7.1", "45.3", "1.002"};
    for (int k = 0; k < 6; ++k) {
        modifier.Standard.Value[k].Set(U(modifierStandards[k]));
        r.ModifierTest.Value.Value[k].Set(U(modifierValues[k]));
    }
    r.SaiyoZairyoName[10].Set(modifier.Name.Str());
    r.SaiyoMitudo[10].Set(u"1.002"_s);
    // The additive's entry moves from 9 to 10 so the modifier can take column 9.
    r.RironZairyoName[10] = r.RironZairyoName[9];
    r.RironZairyoName[9].Set(modifier.Name.Str());
    r.KaisituKonnyuRitu.Set(u"5.0"_s);
    for (int c = 0; c < 9; ++c) {
        // The same shift is applied to every content's inner share and K.
        r.RironUchiwari[c][10] = r.RironUchiwari[c][9];
        r.RironK[c][10] = r.RironK[c][9];
        r.RironUchiwari[c][9].Set(u"0.18"_s);
        r.RironK[c][9].Set(u"0.180"_s);
        r.KaisituSotowari[c].Set(u"0.19"_s);
        r.KaisituUchiwari[c].Set(u"0.18"_s);
    }
    auto labRow = [](LabMixRow& row, const QString& name, const QString& outer, const QString& inner) {
        row.Name.Set(name);
        row.Outer.Set(outer);
        row.Inner.Set(inner);
    };
    labRow(r.LabMix.Modifier, modifier.Name.Str(), u"0.19"_s, u"0.18"_s);
    r.SummaryMixHeadings[11].Set(modifier.Name.Str());
    r.SummaryMixRatios[11].Set(u"0.18"_s);
    for (SiteTableRecord& table : r.SiteTables) {
        SiteMixRow& row = table.Row[10];
        row.Name.Set(modifier.Name.Str());
        const char* values[5] = {"", "", "0.18", "1.8", "663.2"};
        for (int k = 0; k < kSiteMixValues; ++k)
            row.Value[k].Set(U(values[k]));
    }
    // The modifier's row is weighed as the eleventh, after the ten rows FillSiteSteps set.
    r.WeighingOrder[10] = 11;

    // A pigment.
    GanryoMaster& pigment = r.PigmentMaster;
    pigment.Name.Set(U("ベンガラ"));
    const char* pigmentStandards[5] = {"4.5_5.5", "0.6_1.0", "6_8", "_0.05", "_1.0"};
    const char* pigmentValues[5] = {"5.02", "0.82", "7.2", "0.012", "0.4"};
    for (int k = 0; k < 5; ++k) {
        pigment.Standard.Property[k].Set(U(pigmentStandards[k]));
        r.PigmentTest.Value.Property[k].Set(U(pigmentValues[k]));
    }
    pigment.Standard.Sieve[17].Set(u"95_"_s);
    labRow(r.LabMix.Pigment, pigment.Name.Str(), u"0.5"_s, u"0.47"_s);

    // The second stone powder's own standards, unlike the first's.
    IsikoMaster& dust = r.StonePowderMaster[1];
    const char* dustStandards[2] = {"2.5_2.8", "_2.0"};
    for (int k = 0; k < 2; ++k)
        dust.Standard.Property[k].Set(U(dustStandards[k]));
    for (int j : {13, 15, 16, 17})
        dust.Standard.Sieve[j].Set(u"80_100"_s);

    // 17 sieves, 75 mm to 75 μm, and gradings over all of them.
    for (int j = 1; j <= 19; ++j)
        r.GradingStandardData.Range[j - 1].Set(j >= 2 && j <= 18 ? FormatFloat(u"0"_s, 100 - 5 * (j - 2)) + u"_100"_s
                                                                 : QString());
    const double tops[9] = {4.75, 2.36, 4.75, 26.5, 19.0, 13.2, 0.6, 0.3, 1.18};
    // Used-sieve column s is sieve s + 2, so 17 columns cover sieves 2 to 18.
    auto column = [](int s) { return s + 2; };  // used-sieve column s is sieve s + 2
    for (int i = 0; i < 8; ++i)
        for (int s = 0; s < 17; ++s)
            r.KotuHaigoTable[i][2 + s].Set(PassingOf(column(s), tops[i]));
    for (int s = 0; s < 17; ++s) {
        const QString blended = PassingOf(column(s), 13.2);
        r.GoseiRyudo[s].Set(blended);
        r.GoseiMokuhyo[s].Set(blended);
        r.SummaryLabGrading[s].Set(blended);
        r.SummaryPlantGrading[s].Set(PassingOf(column(s), 12.0));
        r.SummaryExtractionGrading[s].Set(PassingOf(column(s), 12.5));
        r.ChusyutuRyudo[s].Set(PassingOf(column(s), 12.5));
        r.SiteMixTestBlock.BlendedGrading[s].Set(PassingOf(column(s), 12.0));
        r.SiteMixTestBlock.TargetGrading[s].Set(blended);
        for (int b = 0; b < 7; ++b) {
            r.SiteMixTestBlock.HotBin[b].Passing[s].Set(PassingOf(column(s), tops[b]));
            // The weighted cells use twice the top size, so they differ from the passing cells.
            r.SiteMixTestBlock.HotBin[b].Weighted[s].Set(PassingOf(column(s), tops[b] * 2));
        }
        for (int b = 0; b < 5; ++b)
            r.SummaryHotBinGradings[b][s].Set(PassingOf(column(s), tops[b]));
    }
    for (int j = 1; j <= 18; ++j) {
        // Only named aggregates get test gradings. The recycled aggregates use tops 4 and 5, and
        // the stone powders tops 6 and 7.
        for (int k = 0; k < 7; ++k)
            if (!r.NewAggregateMaster[k].Name.IsEmpty())
                r.NewAggregateTest[k].Value.Passing[j - 1].Set(PassingOf(j, tops[k]));
        for (int k = 0; k < 2; ++k) {
            r.RecycledTest[k].Value.Passing[j - 1].Set(PassingOf(j, tops[4 + k]));
            r.StonePowderTest[k].Value.Sieve[j - 1].Set(PassingOf(j, tops[6 + k]));
        }
        r.PigmentTest.Value.Sieve[j - 1].Set(PassingOf(j, 0.15));
    }

    // Every name as long as its field holds: the materials (renamed in every
    // table that names them), print names, origins and suppliers.
    struct Slot {
        ShortString<32>* name;
        ShortString<32>* printName;
        ShortString<32>* origin;
        ShortString<32>* supplier;
    };
    std::vector<Slot> masters;
    auto add = [&](auto& master) {
        masters.push_back({&master.Name, &master.PrintName, &master.Origin, &master.Supplier});
    };
    add(r.AsphaltMaster);
    add(r.ModifierMaster);
    add(r.RecyclingAdditiveMaster);
    add(r.StonePowderMaster[0]);
    add(r.StonePowderMaster[1]);
    add(r.PigmentMaster);
    for (auto& master : r.NewAggregateMaster)
        add(master);
    for (auto& master : r.RecycledMaster)
        add(master);
    // Every named material gets a 16-character full-width name. Rename is given the old name
    // before the master's own field changes, because Rename never touches the master fields.
    for (const Slot& slot : masters) {
        if (slot.name->IsEmpty())
            continue;
        const QString name = LongName(ToFullWidth(slot.name->Str()), 16);
        Rename(r, slot.name->Str(), name);
        slot.name->Set(name);
        slot.printName->Set(LongName(u"印刷名"_s + name, 16));
        slot.origin->Set(LongName(u"産地"_s + name, 16));
        slot.supplier->Set(LongName(u"納入者株式会社"_s, 16));
    }
    // The five bin names are padded to six characters in every table that repeats them.
    for (int b = 0; b < 5; ++b) {
        const QString bin = MixturePlant(r).BinName[b].Str();
        Rename(r, bin, LongName(ToFullWidth(bin), 6));
    }
    MixturePlant(r).Name.Set(LongName(u"第１プラント"_s, 16));
    r.PrintName.Set(LongName(u"再生密粒度アスコン"_s, 16));
    r.PrintNameSuffix.Set(LongName(u"改質Ⅱ型表層用"_s, 16));
    const char* company[6] = {"関東道路株式会社", "技術研究所", "東京都千代田区丸の内", "丸の内ビル", "０３", "０３"};
    for (int i = 0; i < 6; ++i)
        r.CompanyData[i].Set(LongName(U(company[i]), 32));
    // Two remark lines, each 30 characters and each ended by "\r".
    r.Remarks.Set(LongName(u"再生骨材配合率３０％"_s, 30) + u"\r"_s + LongName(u"夏季施工"_s, 30) + u"\r"_s);
}

void FillLongNameReport(GozaiRecord& r, bool recycled)
{
    // Uses FillSiteSteps with its default content count.
    FillSiteSteps(r, recycled);
    auto rename = [&](auto& master, const QString& to) {
        // The tables are renamed while the master still holds the old name. The print name is then
        // cleared.
        Rename(r, master.Name.Str(), to);
        master.Name.Set(to);
        master.PrintName.Clear();
    };
    rename(r.NewAggregateMaster[0], u"細砂（陸砂）"_s);
    rename(r.NewAggregateMaster[1], u"粗砂（山砂・水洗い）"_s);
    rename(r.NewAggregateMaster[2], u"スクリーニングス"_s);
    rename(r.NewAggregateMaster[3], u"6号砕石（硬質砂岩）"_s);
    rename(r.NewAggregateMaster[4], u"7号砕石13-5"_s);
    rename(r.StonePowderMaster[0], u"石灰石粉（炭酸カルシウム）"_s);
    rename(r.StonePowderMaster[1], u"回収ダスト（バグフィルター）"_s);
    if (recycled) {
        rename(r.RecycledMaster[0], u"再生骨材13-0"_s);
        rename(r.RecyclingAdditiveMaster, u"再生用添加剤R"_s);
    }
    // Origins and suppliers as users type them, too long for their cells.
    r.NewAggregateMaster[0].Origin.Set(u"つくば市大字作谷（第２工区）"_s);
    r.NewAggregateMaster[0].Supplier.Set(u"(株)関東アスコン第3工場（13-0）"_s);
    r.NewAggregateMaster[1].Origin.Set(u"岐阜県大垣市赤坂町金生"_s);
    r.NewAggregateMaster[1].Supplier.Set(u"株式会社ヤマダ砕石、大垣営業所"_s);
    r.NewAggregateMaster[2].Origin.Set(u"佐野市葛生東二丁目（第１山）"_s);
    r.NewAggregateMaster[2].Supplier.Set(u"関東砕石（株）、佐野営業所"_s);
    // Summary gradings mixing whole numbers and one-decimal texts.
    const char* lab[8] = {"100", "97.5", "62", "42.1", "24.5", "15", "9.8", "6.1"};
    const char* site[8] = {"100", "97.9", "61.0", "41.5", "24", "15.5", "10.1", "6.3"};
    for (int c = 0; c < 8; ++c) {
        r.SummaryLabGrading[c].Set(QString::fromUtf8(lab[c]));
        r.SummaryPlantGrading[c].Set(QString::fromUtf8(site[c]));
    }
}

void RenameMaterial(GozaiRecord& r, const QString& from, const QString& to)
{
    // Renames the tables first, then any new-aggregate, stone-powder or recycled master whose name
    // equals from, clearing its print name.
    Rename(r, from, to);
    auto rename = [&](auto& master) {
        if (master.Name.Str() != from)
            return;
        master.Name.Set(to);
        master.PrintName.Clear();
    };
    for (auto& master : r.NewAggregateMaster)
        rename(master);
    for (auto& master : r.StonePowderMaster)
        rename(master);
    for (auto& master : r.RecycledMaster)
        rename(master);
}

QStringList TableHeads(const GozaiRecord& r)
{
    // Fixed table heads, followed by each named master's name and printed name.
    QStringList heads{u"新アスファルト量"_s, u"再生用添加剤"_s, u"新アスファルト"_s, u"新ｱｽﾌｧﾙﾄ量"_s,
                      u"再生ｱｽﾌｧﾙﾄ量"_s};
    auto add = [&](const auto& master) {
        if (!master.Name.IsEmpty())
            heads << master.Name.Str() << PrintedName(master);
        // Origin and supplier are added only for master types that have them, which is checked at
        // compile time. They are added even when the master has no name.
        if constexpr (requires { master.Origin; })
            for (const QString& text : {master.Origin.Str(), master.Supplier.Str()})
                if (!text.isEmpty())
                    heads << text;
    };
    add(r.AsphaltMaster);
    add(r.ModifierMaster);
    add(r.RecyclingAdditiveMaster);
    add(r.PigmentMaster);
    for (const auto& master : r.StonePowderMaster)
        add(master);
    for (const auto& master : r.NewAggregateMaster)
        add(master);
    for (const auto& master : r.RecycledMaster)
        add(master);
    // Duplicates are removed, keeping each text's first occurrence.
    heads.removeDuplicates();
    return heads;
}

QStringList WholeReportHeadings(bool recycled)
{
    // The recycled report has 18 headings and the plain report 13. The numbering differs because
    // the recycled report has extra design sections.
    if (recycled)
        return {
            u"1）骨材性状"_s,
            u"2）設計針入度への調整"_s,
            u"3）合成粒度"_s,
            u"4）骨材配合"_s,
            u"5）新アスファルト量の計算"_s,
            u"6）室内配合表"_s,
            u"7）理論最大密度の計算"_s,
            u"マーシャル安定度試験結果一覧表"_s,
            u"8）マーシャル試験結果"_s,
            u"9）設定アスファルト量における室内配合"_s,
            u"10）設定アスファルト量におけるマーシャル性状値"_s,
            u"２．現場配合試験"_s,
            u"1）ホットビンの性状と合成粒度"_s,
            u"2）現場配合"_s,
            u"3）試験練り混合物のマーシャル性状値"_s,
            u"4）試験練り混合物の抽出試験"_s,
            u"5）回収アスファルトの針入度"_s,
            u"6）最終現場配合"_s,
        };
    return {
        u"1）骨材性状"_s,
        u"2）合成粒度"_s,
        u"3）室内配合表"_s,
        u"4）理論最大密度の計算"_s,
        u"マーシャル安定度試験結果一覧表"_s,
        u"5）マーシャル試験結果"_s,
        u"6）設定アスファルト量における室内配合"_s,
        u"7）設定アスファルト量におけるマーシャル性状値"_s,
        u"２．現場配合試験"_s,
        u"1）ホットビンの性状と合成粒度"_s,
        u"2）現場配合"_s,
        u"3）試験練り混合物のマーシャル性状値"_s,
        u"4）最終現場配合"_s,
    };
}

}  // namespace ReportSamples
