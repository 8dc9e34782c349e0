#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "data/DataEntrySequence.h"
#include "design/StepMadeFrom.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// Another figure in a text field: one more, in the field's decimals.
template <int N>
void Raise(ShortString<N>& field, double by = 1)
{
    const QString text = field.Str();
    const int dot = text.indexOf(u'.');
    const QString mask = dot < 0 ? u"0"_s : u"0."_s + QString(text.size() - dot - 1, u'0');
    field.Set(FormatFloat(mask, StrToFloatSafe(text) + by));
}

// One blend ratio in force moved to another: the mix and the target change.
void MoveARatio(GozaiRecord& r)
{
    const int row = r.HijyuhoseiSentaku == 1 ? 1 : 4;
    auto raise = [&](int column, double by) {
        ShortString<16>& ratio = r.HijyuhoseiTable[column][row];
        ratio.Set(FormatFloat(u"0.0"_s, StrToFloatSafe(ratio.Str()) + by));
    };
    raise(1, 2);
    raise(2, -2);
}

struct Change {
    const char* what;
    int step;
    std::function<void(GozaiRecord&)> make;
    const char* label;  // the start of the line that names it
    // The step's own results made anew.
    std::function<void(GozaiRecord&)> remake;
};

const Change kChanges[] = {
    {"a recycled aggregate's old asphalt penetration", 4,
     [](GozaiRecord& r) { Raise(r.RecycledTest[0].Value.Property[kOldAsphaltPenetration], 3); },
     "旧アスファルトの針入度 ", [](GozaiRecord& r) { Raise(r.TenkaSinnyudo[1]); }},
    {"another recycled aggregate", 4, [](GozaiRecord& r) { r.RecycledMaster[0].Name.Set(u"再生骨材20-0"_s); },
     "再生骨材 1：", [](GozaiRecord& r) { Raise(r.TenkaRyo[2]); }},
    {"a blend ratio, for the tested contents", 8, MoveARatio, "配合率 ",
     [](GozaiRecord& r) { Raise(r.Marshall.Groups[2].Specimens[0].MassInAir); }},
    {"the additive's dose, for the set content's tests", 11, [](GozaiRecord& r) { Raise(r.SaiyoTenkaRyo, 0.5); },
     "再生用添加剤の添加量：",
     [](GozaiRecord& r) { Raise(r.Marshall.Groups[kMarshallImmersionGroup].Specimens[1].GaugeReading); }},
    {"the set content, for its tests", 11, [](GozaiRecord& r) { Raise(r.LabMix.SetAsphaltContent, 0.1); },
     "アスファルト量：", [](GozaiRecord& r) { Raise(r.Marshall.Groups[kMarshallStandardGroup].Specimens[0].Flow); }},
    {"a blend ratio, for the site mix test's bins", 12, MoveARatio, "目標粒度 ",
     [](GozaiRecord& r) { Raise(r.SiteMixTestBlock.HotBin[0].Ratio); }},
    {"another asphalt, for the extraction", 14, [](GozaiRecord& r) { r.AsphaltMaster.Name.Set(u"StAs 80-100"_s); },
     "アスファルト：", [](GozaiRecord& r) { Raise(r.ChusyutuAsRyo, 0.1); }},
    {"a recycled aggregate's old asphalt, for the plant's tests", 15,
     [](GozaiRecord& r) { Raise(r.RecycledTest[0].Value.Property[kOldAsphaltContent], 0.2); }, "旧アスファルト量 ",
     [](GozaiRecord& r) { Raise(r.Marshall.Groups[kMarshallPlantStandardGroup].Specimens[2].Thickness, 0.01); }},
};

class StepMadeFromTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        ReportSamples::FillSiteSteps(*r, true);
    }
    // The step left with "次へ＞" on the record as it is.
    void Pass(int step)
    {
        StepMadeFromState state(step);
        state.Open(*r, m);
        state.Record(*r, m);
    }
    std::unique_ptr<GozaiRecord> r = std::make_unique<GozaiRecord>();
    MadeFromRecord m;
};

}  // namespace

// What a step's results were made from is told only where it changed, and
// only of the results it was written for: results made anew since (or an
// entry of no record at all) say nothing, and the record is judged alone.
TEST_F(StepMadeFromTest, AChangeIsToldOfTheResultsMadeFromIt)
{
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        ReportSamples::FillSiteSteps(*r, true);
        m.Clear();
        ASSERT_TRUE(StepHoldsResults(*r, c.step));
        EXPECT_TRUE(BasisChanges(*r, &m, c.step).isEmpty());
        Pass(c.step);
        EXPECT_TRUE(BasisChanges(*r, &m, c.step).isEmpty());
        const auto before = std::make_unique<GozaiRecord>(*r);
        c.make(*r);
        const QStringList changes = BasisChanges(*r, &m, c.step);
        ASSERT_FALSE(changes.isEmpty());
        EXPECT_TRUE(changes[0].startsWith(QString::fromUtf8(c.label))) << qPrintable(changes.join(u'|'));
        EXPECT_TRUE(changes[0].contains(u" → "_s)) << qPrintable(changes[0]);
        EXPECT_TRUE(BasisChanges(*r, nullptr, c.step).isEmpty());
        // Only its own step is told.
        for (int other : kMadeFromSteps)
            EXPECT_TRUE(other == c.step || !m.Find(other)) << other;
        c.remake(*r);
        EXPECT_EQ(EntryFor(*r, &m, c.step), nullptr);
        EXPECT_TRUE(BasisChanges(*r, &m, c.step).isEmpty());
        // The results it was written for again: the entry speaks for them.
        *r = *before;
        EXPECT_NE(EntryFor(*r, &m, c.step), nullptr);
    }
}

// Kept over a change, the results follow what they were kept against: the
// keep is told no more, and stands on later openings until the basis
// changes again or the results are made anew. The set content's tests keep
// the content they were made at with them.
TEST_F(StepMadeFromTest, AKeepStandsUntilTheBasisChangesAgain)
{
    MarshallGroup& standard = r->Marshall.Groups[kMarshallStandardGroup];
    const QString madeAt = standard.AsphaltContent.Str();
    Pass(11);
    Raise(r->LabMix.SetAsphaltContent, 0.1);
    const QString keptAgainst = r->LabMix.SetAsphaltContent.Str();
    ASSERT_NE(madeAt, keptAgainst);
    EXPECT_EQ(BasisChanges(*r, &m, 11), QStringList{u"アスファルト量："_s + madeAt + u" → "_s + keptAgainst});

    StepMadeFromState opened(11);
    opened.Open(*r, m);
    EXPECT_FALSE(opened.IsKept());
    opened.Kept();
    opened.Record(*r, m);
    ASSERT_TRUE(m.Find(11)->Kept());
    EXPECT_TRUE(BasisChanges(*r, &m, 11).isEmpty());
    EXPECT_EQ(KeptMadeFromText(*r, &m, 11), u"アスファルト量 "_s + madeAt + u"％"_s);

    // A later opening: the keep stands and is recorded again as it was.
    StepMadeFromState later(11);
    later.Open(*r, m);
    EXPECT_TRUE(later.IsKept());
    EXPECT_TRUE(later.KeptAgainst(kContentLabel, keptAgainst));
    const MadeFromEntry kept = *m.Find(11);
    later.Record(*r, m);
    EXPECT_EQ(*m.Find(11), kept);

    // Another change since the keep is told against what was kept.
    MoveARatio(*r);
    const QStringList changes = BasisChanges(*r, &m, 11);
    ASSERT_EQ(changes.size(), 2) << qPrintable(changes.join(u'|'));
    EXPECT_TRUE(changes[0].startsWith(u"配合率 "_s));
    EXPECT_FALSE(changes.join(u'|').contains(kContentLabel));

    // Made anew: the results are the basis's own.
    StepMadeFromState remade(11);
    remade.Open(*r, m);
    remade.Remade();
    ClearSpecimens(standard, keptAgainst);
    ClearSpecimens(r->Marshall.Groups[kMarshallImmersionGroup], keptAgainst);
    standard.Specimens[0].MassInAir.Set(u"1180.0"_s);
    remade.Record(*r, m);
    EXPECT_FALSE(m.Find(11)->Kept());
    EXPECT_TRUE(KeptMadeFromText(*r, &m, 11).isEmpty());
    EXPECT_TRUE(BasisChanges(*r, &m, 11).isEmpty());
}
