#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "data/Gozai.h"
#include "design/GenbaHaigoHyo.h"
#include "design/gui/FormGenbaHaigoHyo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormKotuHaigo.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormRangeYSet.h"
#include "design/gui/FormRironMax.h"
#include "design/gui/FormSaiTenkaryo.h"
#include "design/gui/FormSikenneriChusyutu.h"
#include "design/gui/FormSinAsRyo.h"
#include "design/gui/FormSitunai.h"
#include "platform/MessageDlg.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/TypeOverLimit.h"

using namespace Qt::StringLiterals;

namespace {

class ValueLimitsTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        Gozai = &mixture;
    }
    void TearDown() override
    {
        Gozai = nullptr;
        TestEnv::TearDown();
    }
    TGozai mixture;
};

// The boxes and cells of the step windows that keep what is typed in a field
// of the record take no more than the field holds, so the step saves what
// the window shows, never a cut of it. A zero written out to many places
// passes every entry check and draws no chart out of scale, so only the
// limit can stop it.
TEST_F(ValueLimitsTest, StepWindowsTakeOnlyWhatTheirFieldsHold)
{
    using R = GozaiRecord;
    using Case = FieldControl;
    const auto recycling = [] { return std::make_unique<TFormSaiTenkaryo>(); };
    const auto charts = [] { return std::make_unique<TFormMrsZuhyo>(); };
    const auto siteTable = [] { return std::make_unique<TFormGenbaHaigoHyo>(); };
    const auto extraction = [] { return std::make_unique<TFormSikenneriChusyutu>(); };
    const Case cases[] = {
        {"additive amount", recycling, "Edit1", 0, 0, kFieldBytes<decltype(R::TenkaRyo)>},
        {"additive penetration", recycling, "Edit2", 0, 0, kFieldBytes<decltype(R::TenkaSinnyudo)>},
        {"design penetration", recycling, "Edit5", 0, 0, kFieldBytes<decltype(R::SekkeiSinnyudo)>},
        {"adopted amount", recycling, "Edit6", 0, 0, kFieldBytes<decltype(R::SaiyoTenkaRyo)>},
        {"penetration standard", recycling, "Edit9", 0, 0, kFieldBytes<decltype(R::SinnyudoKikaku)>},
        {"chart lower bound", [] { return std::make_unique<TFormRangeYSet>(); }, "Edit1", 0, 0,
         kFieldBytes<decltype(R::ChartYMin)>},
        {"chart upper bound", [] { return std::make_unique<TFormRangeYSet>(); }, "Edit12", 0, 0,
         kFieldBytes<decltype(R::ChartYMax)>},
        {"lab mix content", [] { return std::make_unique<TFormSitunai>(); }, "Edit1", 0, 0,
         kFieldBytes<decltype(LabMixRecord::SetAsphaltContent)>},
        {"stone powder ratio", [] { return std::make_unique<TFormRironMax>(); }, "Edit1", 0, 0,
         kFieldBytes<decltype(R::FARitu)>},
        {"chart asphalt density", charts, "Edit1", 0, 0, kFieldBytes<decltype(MarshallChartRecord::AsphaltDensity)>},
        {"target air voids", charts, "Edit3", 0, 0, kFieldBytes<decltype(R::TargetAirVoids)>},
        {"chart point density", charts, "vaSpread11", 3, 3, kFieldBytes<decltype(MarshallChartPoint::Density)>},
        {"chart point stability", charts, "vaSpread11", 4, 6, kFieldBytes<decltype(MarshallChartPoint::Stability)>},
        {"aggregate name", [] { return std::make_unique<TFormKotuHaigo>(); }, "vaSpread11", 2, 1,
         kFieldBytes<decltype(R::KotuHaigoTable)>},
        {"hot-bin name", [] { return std::make_unique<TFormGenbaHaigoSiken>(); }, "vaSpread11", 3, 1,
         kFieldBytes<decltype(HotBinRecord::Name)>},
        {"site table value", siteTable, "vaSpread11", 3, GenbaHaigoHyo::GridRowOf(GenbaHaigoHyo::kNewAsphalt),
         kFieldBytes<decltype(SiteMixRow::Value)>},
        {"asphalt content", [] { return std::make_unique<TFormSinAsRyo>(); }, "vaSpread11", 2, 1,
         kFieldBytes<decltype(R::AsRyo)>},
        {"modifier rate", [] { return std::make_unique<TFormSinAsRyo>(); }, "Edit1", 0, 0,
         kFieldBytes<decltype(R::KaisituKonnyuRitu)>},
        {"extracted content", extraction, "vaSpread11", 1, 4, kFieldBytes<decltype(R::ChusyutuAsRyo)>},
        {"extracted passing", extraction, "vaSpread11", 2, 4, kFieldBytes<decltype(R::ChusyutuRyudo)>},
        {"extracted penetration", extraction, "Edit1", 0, 0, kFieldBytes<decltype(R::ChusyutuSinnyudo)>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> window = c.make();
        // Refused as it comes, with a beep, not cut afterwards; a cell takes
        // no character Shift-JIS lacks either. (Not 0: a result of 0 is
        // refused for itself.)
        QWidget* control = ExpectTypingStopsAtTheField(*window, c, u"1."_s + QString(c.bytes - 1, u'0'));
        if (qobject_cast<QTableWidget*>(control))
            ExpectUnstorableCellEntriesRefused(control, c.col, c.row);
    }
}

}  // namespace
