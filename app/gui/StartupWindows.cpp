#include "app/gui/StartupWindows.h"

#include "data/Gozai.h"
#include "data/GozaiDef.h"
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
    if (Gozai)
        ReportErrors([] { Gozai->New(); });
}

void RyudoKikakuTable()
{
    ReportErrors([] { UnitRyudoKikaku::TRyudoKikaku::CreateTable(); });
}

}  // namespace

// The main window and the windows whose objects the main window works with
// (materials, plants, standards, the quality-control definition) and the
// aggregate test summary (it asks for its tables) are built at start-up; the
// others when first used.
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
        {"TFormRangeYSet", &CreateGlobal<TFormRangeYSet, &FormRangeYSet>},
        {"TFormKotuzaiSikenItiranhyo", &CreateGlobal<TFormKotuzaiSikenItiranhyo, &FormKotuzaiSikenItiranhyo>},
        {"TFormMrsSim2", &DeferGlobal<TFormMrsSim2, &FormMrsSim2>},
        {"TFormAraiSikenInjiSentaku", &DeferGlobal<TFormAraiSikenInjiSentaku, &FormAraiSikenInjiSentaku>},
        {"TFormMrsZuhyoSim2_Zoom", &DeferGlobal<TFormMrsZuhyoSim2_Zoom, &FormMrsZuhyoSim2_Zoom>},
        {"TFormKaishitsuKonnyuSeijo", &DeferGlobal<TFormKaishitsuKonnyuSeijo, &FormKaishitsuKonnyuSeijo>},
        {"TfEditKosyuOrder", &DeferGlobal<TfEditKosyuOrder, &fEditKosyuOrder>},
        {"TfChangeName", &DeferGlobal<TfChangeName, &fChangeName>},
        {"TfrmEditKongouKikaku", &CreateGlobal<TfrmEditKongouKikaku, &frmEditKongouKikaku>},
        {"TfrmEditRyudoKikaku", &CreateGlobal<TfrmEditRyudoKikaku, &frmEditRyudoKikaku>},
        {"TFormTenkazai", &CreateGlobal<TFormTenkazai, &FormTenkazai>},
        {"TFormGanryo", &CreateGlobal<TFormGanryo, &FormGanryo>},
        {"TFormIsiko", &CreateGlobal<TFormIsiko, &FormIsiko>},
        {"TFormKaisituzai", &CreateGlobal<TFormKaisituzai, &FormKaisituzai>},
        {"TFormSaikotu", &CreateGlobal<TFormSaikotu, &FormSaikotu>},
        {"TFormSinkotu", &CreateGlobal<TFormSinkotu, &FormSinkotu>},
        {"TFormAsfalt", &CreateGlobal<TFormAsfalt, &FormAsfalt>},
        {"TFormPlant", &CreateGlobal<TFormPlant, &FormPlant>},
        {"TFormTenkaZairyo", &CreateGlobal<TFormTenkaZairyo, &FormTenkaZairyo>},
        {"TFormPrint", &DeferGlobal<TFormPrint, &FormPrint>},
        {"TFormKankyoSettei", &DeferGlobal<TFormKankyoSettei, &FormKankyoSettei>},
        {"TFormSplash", &DeferGlobal<TFormSplash, &FormSplash>},
        {"TFormPrev", &DeferGlobal<TFormPrev, &FormPrev>},
        {"TfrmSetDataPath", &DeferGlobal<TfrmSetDataPath, &frmSetDataPath>},
        {"TFormSelect", &DeferGlobal<TFormSelect, &FormSelect>},
        {"TFormSiyouZairyoSentaku", &DeferGlobal<TFormSiyouZairyoSentaku, &FormSiyouZairyoSentaku, &EmptyRecord>},
        {"TfrmEditGozaiDefH", &CreateGlobal<TfrmEditGozaiDefH, &frmEditGozaiDefH>},
        {"TFormRyudoKikaku", &DeferGlobal<TFormRyudoKikaku, &FormRyudoKikaku, &RyudoKikakuTable>},
        {"TfrmEditHotbinHaigoritu", &DeferGlobal<TfrmEditHotbinHaigoritu, &frmEditHotbinHaigoritu>},
        {"TfrmEditRyudoRange", &DeferGlobal<TfrmEditRyudoRange, &frmEditRyudoRange>},
        {"TFormPreview", &DeferGlobal<TFormPreview, &FormPreview>},
        {"TFormPrintSet", &DeferGlobal<TFormPrintSet, &FormPrintSet>},
        {"TFormGozaiDefVer", &DeferGlobal<TFormGozaiDefVer, &FormGozaiDefVer>},
    }};
    return table;
}
