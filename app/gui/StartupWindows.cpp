#include "app/gui/StartupWindows.h"

#include <memory>

#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "data/UnitRyudoKikaku.h"
#include "platform/ReportErrors.h"

#include "app/gui/FormKankyoSettei.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/fChangeName.h"
#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormGanryo.h"
#include "data/gui/FormGozaiDefVer.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaishitsuKonnyuSeijo.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormPlant.h"
#include "data/gui/FormRyudoKikaku.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "data/gui/FrmEditGozaiDefH.h"
#include "data/gui/FrmEditHotbinHaigoritu.h"
#include "data/gui/FrmEditRyudoRange.h"
#include "data/gui/FrmEditZairyoName.h"
#include "data/gui/fEditKosyuOrder.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "design/gui/FormRangeYSet.h"
#include "design/gui/FormYoteiIsikoRyo.h"
#include "foundation/gui/FormPrev.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/FormSelect.h"
#include "foundation/gui/FormSplash.h"
#include "foundation/gui/FrmProgressBar.h"
#include "foundation/gui/frmSetDataPath.h"
#include "quality/gui/FormAraiSikenInjiSentaku.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "quality/gui/FormReadDataForm.h"
#include "report/gui/FormPrint.h"
#include "simulation/gui/FormMrsSim2.h"
#include "simulation/gui/FormMrsZuhyoSim2_Zoom.h"

namespace {

// What creating these windows did that the user can tell, done at start-up
// even though their widgets wait for first use.
void ZairyoIndexTable()
{
    // A database that cannot be opened is reported, not fatal to the start.
    ReportErrors([] { TZairyoIndex::CreateTable(); });
}

void EmptyRecord()
{
    // The first show of the main window makes the mixture new again from the
    // same master files and reports one it cannot read; told here as well,
    // the user would hear of it twice.
    if (Gozai) {
        try {
            Gozai->New();
        } catch (const AppError&) {
        }
    }
}

// The summary window asked for its tables at start-up already.
TFormKotuzaiSikenItiranhyo* SummaryWindow()
{
    return new TFormKotuzaiSikenItiranhyo(nullptr, false);
}

// A window's working object (a material kind's, a standard's) is there from
// the start, as the main window, the selection window and a new mixture use
// it; the window, when built, works on it.
template <class M, M** Global>
void MakeWorking()
{
    static std::unique_ptr<M> working;
    working = std::make_unique<M>();
    *Global = working.get();
    OnDestroyStartupWindows([] {
        *Global = nullptr;
        working.reset();
    });
}

// The quality-control definition editor's objects are there from the start:
// the main window lists its plants through GozaiDefHPlant.
void QualityDefinitionObjects()
{
    ZairyoIndexTable();
    static std::unique_ptr<TGozaiDef> definition;
    static std::unique_ptr<TPlant> plant;
    definition = std::make_unique<TGozaiDef>(nullptr, TGozaiDef::NoTables);
    plant = std::make_unique<TPlant>();
    GozaiDefH = definition.get();
    GozaiDefHPlant = plant.get();
    OnDestroyStartupWindows([] {
        GozaiDefH = nullptr;
        GozaiDefHPlant = nullptr;
        definition.reset();
        plant.reset();
    });
}

// The standards editors' objects are there from the start: a new mixture
// loads the standard entries into them.
void MixStandardObject()
{
    MakeWorking<TKongouKikaku, &KongouKikaku>();
    // The standards file is made at start-up, as the editor's creation made it.
    ReportErrors([] { KongouKikaku->InitFile(); });
}

// The plant window's plant object is there from the start, empty.
void PlantObject()
{
    MakeWorking<TPlant, &Plant>();
    Plant->Clear();
}

void RyudoKikakuTable()
{
    ReportErrors([] { UnitRyudoKikaku::TRyudoKikaku::CreateTable(); });
}

}  // namespace

// The main window is built at start-up; the others when first used (the
// aggregate test summary asks for its tables at start-up all the same, and
// the working objects of the materials, the plants, the standards and the
// quality-control definition are made then).
const StartupWindowTable& StartupWindows()
{
    // Rows without a factory are windows still to come: they keep their place
    // so the progress bar steps at the same windows.
    static const StartupWindowTable table = {{
        {"TfrmEditSokatuhyo", &CreateGlobal<TfrmEditSokatuhyo, &frmEditSokatuhyo>},
        {"TfrmEditZairyoName", &DeferGlobal<TfrmEditZairyoName, &frmEditZairyoName, &ZairyoIndexTable>},
        {"TfrmProgressBar", &DeferGlobal<TfrmProgressBar, &frmProgressBar>},
        {"TFormReadDataForm", &DeferGlobal<TFormReadDataForm, &FormReadDataForm>},
        {"TFormYoteiIsikoRyo", &DeferGlobal<TFormYoteiIsikoRyo, &FormYoteiIsikoRyo>},
        {"TFormRangeYSet", &DeferGlobal<TFormRangeYSet, &FormRangeYSet>},
        {"TFormKotuzaiSikenItiranhyo", &DeferGlobal<TFormKotuzaiSikenItiranhyo, &FormKotuzaiSikenItiranhyo,
                                                    &TFormKotuzaiSikenItiranhyo::OfferTables, &SummaryWindow>},
        {"TFormMrsSim2", &DeferGlobal<TFormMrsSim2, &FormMrsSim2>},
        {"TFormAraiSikenInjiSentaku", &DeferGlobal<TFormAraiSikenInjiSentaku, &FormAraiSikenInjiSentaku>},
        {"TFormMrsZuhyoSim2_Zoom", &DeferGlobal<TFormMrsZuhyoSim2_Zoom, &FormMrsZuhyoSim2_Zoom>},
        {"TFormKaishitsuKonnyuSeijo", &DeferGlobal<TFormKaishitsuKonnyuSeijo, &FormKaishitsuKonnyuSeijo>},
        {"TfEditKosyuOrder", &DeferGlobal<TfEditKosyuOrder, &fEditKosyuOrder>},
        {"TfChangeName", &DeferGlobal<TfChangeName, &fChangeName>},
        {"TfrmEditKongouKikaku", &DeferGlobal<TfrmEditKongouKikaku, &frmEditKongouKikaku, &MixStandardObject>},
        {"TfrmEditRyudoKikaku", &DeferGlobal<TfrmEditRyudoKikaku, &frmEditRyudoKikaku,
                                             &MakeWorking<uRyudoKikaku::TRyudoKikaku, &RyudoKikakuObj>>},
        {"TFormTenkazai", &DeferGlobal<TFormTenkazai, &FormTenkazai, &MakeWorking<TTenkazai, &Tenkazai>>},
        {"TFormGanryo", &DeferGlobal<TFormGanryo, &FormGanryo, &MakeWorking<TGanryo, &Ganryo>>},
        {"TFormIsiko", &DeferGlobal<TFormIsiko, &FormIsiko, &MakeWorking<TIsiko, &Isiko>>},
        {"TFormKaisituzai", &DeferGlobal<TFormKaisituzai, &FormKaisituzai, &MakeWorking<TKaisituzai, &Kaisituzai>>},
        {"TFormSaikotu", &DeferGlobal<TFormSaikotu, &FormSaikotu, &MakeWorking<TSaiSeikotuzai, &SaiSeikotuzai>>},
        {"TFormSinkotu", &DeferGlobal<TFormSinkotu, &FormSinkotu, &MakeWorking<TSinkotuzai, &Sinkotuzai>>},
        {"TFormAsfalt", &DeferGlobal<TFormAsfalt, &FormAsfalt, &MakeWorking<TAsfalt, &Asfalt>>},
        {"TFormPlant", &DeferGlobal<TFormPlant, &FormPlant, &PlantObject>},
        {"TFormTenkaZairyo",
         &DeferGlobal<TFormTenkaZairyo, &FormTenkaZairyo, &MakeWorking<TTenkaZairyo, &TenkaZairyo>>},
        {"TFormPrint", &DeferGlobal<TFormPrint, &FormPrint>},
        {"TFormKankyoSettei", &DeferGlobal<TFormKankyoSettei, &FormKankyoSettei>},
        {"TFormSplash", &DeferGlobal<TFormSplash, &FormSplash>},
        {"TFormPrev", &DeferGlobal<TFormPrev, &FormPrev>},
        {"TfrmSetDataPath", &DeferGlobal<TfrmSetDataPath, &frmSetDataPath>},
        {"TFormSelect", &DeferGlobal<TFormSelect, &FormSelect>},
        {"TFormSiyouZairyoSentaku", &DeferGlobal<TFormSiyouZairyoSentaku, &FormSiyouZairyoSentaku, &EmptyRecord>},
        {"TfrmEditGozaiDefH", &DeferGlobal<TfrmEditGozaiDefH, &frmEditGozaiDefH, &QualityDefinitionObjects>},
        {"TFormRyudoKikaku", &DeferGlobal<TFormRyudoKikaku, &FormRyudoKikaku, &RyudoKikakuTable>},
        {"TfrmEditHotbinHaigoritu", &DeferGlobal<TfrmEditHotbinHaigoritu, &frmEditHotbinHaigoritu>},
        {"TfrmEditRyudoRange", &DeferGlobal<TfrmEditRyudoRange, &frmEditRyudoRange>},
        {"TFormPreview", &DeferGlobal<TFormPreview, &FormPreview>},
        {"TFormPrintSet", &DeferGlobal<TFormPrintSet, &FormPrintSet>},
        {"TFormGozaiDefVer", &DeferGlobal<TFormGozaiDefVer, &FormGozaiDefVer>},
    }};
    return table;
}
