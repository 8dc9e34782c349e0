#include "tests/support/ReportFixture.h"

#include <algorithm>
#include <cstring>

#include "app/Sokatuhyo.h"
#include "foundation/PageRecorder.h"
#include "platform/Printer.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"
#include "tests/support/MixtureSamples.h"

void ReportTestEnv::SetUp()
{
    PrintTestEnv::SetUp();
    mixture_ = std::make_unique<TGozai>();
    std::memset(&mixture_->Data, 0, sizeof(GozaiRecord));
    old_ = Gozai;
    Gozai = mixture_.get();
}

void ReportTestEnv::TearDown()
{
    Gozai = old_;
    mixture_.reset();
    PrintTestEnv::TearDown();
}

namespace {
double Cm(double pt) { return pt / 72.0 * 2.54; }
}  // namespace

void ReportTestEnv::PrintToPdf(TDesignReport& report, std::initializer_list<int> items, const QString& name, int page)
{
    ReportChecks checked{};
    for (int item : items)
        checked[item] = true;
    pdf = DataFile(name);
    Printer().SetPrinterIndex(Printer().IndexOf(PdfOutputName()));
    Printer().OutputFileName = pdf;
    SetReportOrigin(25, 20);
    TPageRecorder doc;
    doc.Title = name;
    report.DrawReport(doc, checked);
    ASSERT_TRUE(doc.PrintPages());
    words.clear();
    for (const PdfWord& w : PdfWords(pdf, page))
        // The IPA font maps its wave dash so that poppler reads 〜 for ～.
        words.push_back({QString(w.text).replace(QChar(0x301C), QChar(0xFF5E)),
                         QRectF(QPointF(Cm(w.box.left()), Cm(w.box.top())), QPointF(Cm(w.box.right()), Cm(w.box.bottom())))});
    SaveShot(PdfPageImage(pdf, page, 100), name + ".png");
}

bool ReportTestEnv::AnyIn(const QString& w, double x1, double y1, double x2, double y2) const
{
    const double slack = 0.15;
    for (const PdfWord& word : words) {
        const QRectF& b = word.box;
        if (word.text == w && b.left() >= x1 - slack && b.right() <= x2 + slack && b.center().y() >= y1 - slack
            && b.center().y() <= y2 + slack)
            return true;
    }
    return false;
}

QString ReportTestEnv::Joined() const
{
    QString all;
    for (const PdfWord& word : words)
        all += word.text;
    return all;
}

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
    RecordText<32>(r, SokatuhyoOffsets::RecycledName).Set(QString::fromUtf8("再生骨材13-0"));
    if (additive)
        RecordText<32>(r, SokatuhyoOffsets::RecyclingAdditiveName).Set(QString::fromUtf8("再生用添加剤A"));
}

void FillSampleReport(GozaiRecord& r)
{
    MixtureSamples::FillSampleMixture(r);
    r.SummaryMixHeadings[0].Set(QString::fromUtf8("再生骨材13-0"));
    r.SummaryAggregateRatios[0].Set("30.4");
    r.SummaryCompactionCount.Set("50");
    const char* company[6] = {"関東道路株式会社", "技術研究所", "東京都千代田区1-1", "丸の内ビル3階", "03-1234-5678", ""};
    for (int i = 0; i < 6; ++i)
        r.CompanyData[i].Set(QString::fromUtf8(company[i]));
}

void SetAsphaltContents(GozaiRecord& r, int n)
{
    for (int i = 0; i < 9; ++i)
        RecordText<8>(r, ReportOffsets::AsphaltContents + 9 * i).Set(i < n ? QString::number(4.5 + 0.5 * i) : QString());
}

}  // namespace ReportSamples
