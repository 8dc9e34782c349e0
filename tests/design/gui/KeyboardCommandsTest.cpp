#include <gtest/gtest.h>

#include "data/Gozai.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormSaiTenkaryo.h"
#include "design/gui/FormSaiyohijyu.h"
#include "design/gui/FormSikenneriChusyutu.h"
#include "design/gui/FormSinAsRyo.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/gui/CommandCase.h"

using namespace Qt::StringLiterals;

namespace {

// The step windows have no accelerators: the command is "次へ＞" clicked at
// once after typing. A refused value stops it with the message first, the
// window staying on its step; a taken one goes into the mixture file.

CommandCase::Window Marshall()
{
    MixtureSamples::FillMarshallStart(Gozai->Data);
    CommandCase::Window w(FormMrs = new TFormMrs);
    w->show();
    return w;
}

CommandCase::Window AdoptedDensities()
{
    for (int k = 0; k < 3; ++k)
        Gozai->Data.NewAggregateMaster[k].Standard.Class = kFineAggregate;
    CommandCase::Window w(FormSaiyohijyu = new TFormSaiyohijyu);
    w->show();
    return w;
}

CommandCase::Window NewAsphaltContents()
{
    GozaiRecord& r = Gozai->Data;
    r.KotuIndex[7] = 2;
    r.HijyuhoseiSentaku = 1;
    r.HijyuhoseiTable[2][1].Set(u"30.0"_s);
    r.SaiyoTenkaRyo.Set(u"10.0"_s);
    CommandCase::Window w(FormSinAsRyo = new TFormSinAsRyo);
    w->show();
    return w;
}

CommandCase::Window RecyclingDose()
{
    GozaiRecord& r = Gozai->Data;
    RecordText<32>(r, FileOffsets::RecyclingAdditiveName).Set(u"再生添加剤A"_s);
    r.SinnyudoKikaku.Set(u"40_60"_s);
    // Two more test points, so that the typed first one gives a dose to store.
    r.TenkaRyo[1].Set(u"5"_s);
    r.TenkaSinnyudo[1].Set(u"45"_s);
    r.TenkaRyo[2].Set(u"10"_s);
    r.TenkaSinnyudo[2].Set(u"80"_s);
    CommandCase::Window w(FormSaiTenkaryo = new TFormSaiTenkaryo);
    w->show();
    return w;
}

CommandCase::Window Extraction()
{
    CommandCase::Window w(FormSikenneriChusyutu = new TFormSikenneriChusyutu);
    w->show();
    return w;
}

const CommandCase kCases[] = {
    // 力計の係数, the "1.O2" with a letter O.
    {"MarshallGauge", Marshall, InBox("Edit2"), Click("BitBtn3"), "BitBtn3", u"0.105"_s, u"1.O2"_s},
    {"MarshallAsphaltDensity", Marshall, InBox("Edit1"), Click("BitBtn3"), "BitBtn3", u"1.036"_s, u"1.0a3"_s},
    {"AdoptedDensities", AdoptedDensities, InSpreadCell("vaSpread11", 5, 11), Click("BitBtn3"), "BitBtn3", u"2.507"_s,
     u"2.5oo"_s},
    {"NewAsphaltContents", NewAsphaltContents, InSpreadCell("vaSpread11", 7, 1), Click("BitBtn3"), "BitBtn3", u"7.5"_s,
     u"7,5"_s},
    {"RecyclingDose", RecyclingDose, InBox("Edit2"), Click("BitBtn3"), "BitBtn3", u"23.5"_s, u"2,35"_s},
    // The extraction test of the trial mix: its content, a passing and the
    // penetration.
    {"ExtractedContent", Extraction, InSpreadCell("vaSpread11", 1, 4), Click("BitBtn3"), "BitBtn3", u"5.17"_s,
     u"abc"_s},
    {"ExtractedPassing", Extraction, InSpreadCell("vaSpread11", 3, 4), Click("BitBtn3"), "BitBtn3", u"68.3"_s,
     u"6a.3"_s},
    {"ExtractedPenetration", Extraction, InBox("Edit1"), Click("BitBtn3"), "BitBtn3", u"41.5"_s, u"xyz"_s},
};

// The sample mixture is saved to its file by each step's "次へ＞".
using StepCommandsTest = SampleMixtureCommandTest;

TEST_P(StepCommandsTest, NextTakesWhatWasTypedOrStopsAtItsRefusal)
{
    Run();
}

INSTANTIATE_TEST_SUITE_P(Windows, StepCommandsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
