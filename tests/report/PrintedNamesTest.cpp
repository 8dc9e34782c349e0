#include <gtest/gtest.h>
#include <QList>
#include <QStringList>
#include <functional>

#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"
#include "tests/support/PageInk.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

class PrintedNamesTest : public ReportTestEnv {
protected:
    // The texts the whole report draws, page by page, in the order drawn.
    QList<QStringList> DrawnTexts()
    {
        TDesignReport report;
        ReportChecks checked{};
        checked.fill(true);
        TPageRecorder doc;
        SetReportOrigin(25, 20);
        report.DrawReport(doc, checked);
        QList<QStringList> pages;
        for (int page = 1; page <= doc.PageCount(); ++page) {
            QStringList texts;
            int last = -1;
            for (const PageInk::Glyph& g : ReadPageInk(doc, page).glyphs)
                if (g.item != last) {
                    texts << g.text;
                    last = g.item;
                }
            pages << texts;
        }
        return pages;
    }
    // Every print name of the mixture and its materials set by `set` from
    // the slot's own name.
    void SetPrintNames(const std::function<void(ShortString<32>& printName, const ShortString<32>& name)>& set)
    {
        GozaiRecord& r = R();
        set(r.PrintName, r.MixtureName);
        auto slot = [&](auto& master) { set(master.PrintName, master.Name); };
        slot(r.AsphaltMaster);
        slot(r.PigmentMaster);
        slot(r.ModifierMaster);
        slot(r.RecyclingAdditiveMaster);
        slot(r.AdditiveMaterialMaster);
        for (auto& m : r.StonePowderMaster)
            slot(m);
        for (auto& m : r.RecycledMaster)
            slot(m);
        for (auto& m : r.NewAggregateMaster)
            slot(m);
    }
};

// A material (or the mixture) given no print name prints under its own name
// wherever the report names it: the cover, the summary sheet's rows and
// headings, the tables of properties, blends and mixes, the Marshall sheets.
// The whole report reads as it would with every print name typed as the name.
TEST_F(PrintedNamesTest, AnEmptyPrintNamePrintsTheMaterialsOwnName)
{
    ReportSamples::FillHardReport(R());
    SetPrintNames([](ShortString<32>& printName, const ShortString<32>& name) { printName.Set(name.Str()); });
    const QList<QStringList> named = DrawnTexts();
    SetPrintNames([](ShortString<32>& printName, const ShortString<32>&) { printName.Clear(); });
    const QList<QStringList> unnamed = DrawnTexts();
    ASSERT_EQ(unnamed.size(), named.size());
    for (int page = 0; page < named.size(); ++page)
        EXPECT_EQ(unnamed[page], named[page]) << "page " << page + 1;

    // The pages a person looks at: the cover and the summary sheet.
    if (!qEnvironmentVariableIsEmpty("MIXDESIGN_SHOT_DIR")) {
        TDesignReport report;
        PrintToPdf(report, {1, 2, 3, 5}, u"printed-names-empty.pdf"_s);
        for (int page = 2; page <= 4; ++page)
            ReadPage(page);
    }
}

TEST_F(PrintedNamesTest, PrintedNameIsThePrintNameElseTheName)
{
    EXPECT_EQ(PrintedName(u"密粒13"_s, u"M13"_s), u"密粒13"_s);
    EXPECT_EQ(PrintedName(QString(), u"M13"_s), u"M13"_s);
    EXPECT_EQ(PrintedName(u"  "_s, u"M13"_s), u"M13"_s);
    R().MixtureName.Set(u"密粒13"_s);
    R().PrintNameSuffix.Set(u"（表層）"_s);
    EXPECT_EQ(MixPrintNameFull(R()), u"密粒13（表層）"_s);
}

// The recycled aggregates' share is one rounded figure on the cover, the
// summary sheet and the laboratory mix's heading.
TEST_F(PrintedNamesTest, TheRecycledRatioReadsAlikeOnEveryPage)
{
    const struct {
        const char* ratio;
        const char* fullWidth;
        const char* halfWidth;
    } cases[] = {{"29.8", "３０", "30"}, {"29.4", "２９", "29"}, {"30.4", "３０", "30"}};
    for (const auto& c : cases) {
        ReportSamples::FillSampleReport(R());
        for (int row = 0; row < 15; ++row)
            if (R().SummaryMixHeadings[row].Str() == R().RecycledMaster[0].Name.Str())
                R().SummaryAggregateRatios[row].Set(QString::fromUtf8(c.ratio));
        const QString full = QString::fromUtf8(c.fullWidth), half = QString::fromUtf8(c.halfWidth);
        TDesignReport report;
        PrintToPdf(report, {1, 2, 3}, u"recycled-ratio-"_s + QString::fromUtf8(c.ratio) + u".pdf"_s);
        EXPECT_EQ(Band(12.0, 13.0), u"再生骨材配合率："_s + full + u"％"_s) << c.ratio;
        ReadPage(2);
        EXPECT_TRUE(AnyIn(half + u"％(50回)"_s, 15.2, 2.7, 19.5, 3.0)) << c.ratio << Where(u"回)"_s).toStdString();
        ReadPage(3);
        EXPECT_TRUE(Band(3.0, 3.8).endsWith(u"（配合率"_s + full + u"％）"_s))
            << c.ratio << " " << Band(3.0, 3.8).toStdString();
    }
}

}  // namespace
