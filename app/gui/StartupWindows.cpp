#include "app/gui/StartupWindows.h"

#include "app/gui/FormKankyoSettei.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/fChangeName.h"
#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormGanryo.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaishitsuKonnyuSeijo.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormPlant.h"
#include "data/gui/FormRyudoKikaku.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "data/gui/FormGozaiDefVer.h"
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

const StartupWindowTable& StartupWindows()
{
    // Rows without a factory are windows still to come: they keep their place
    // so the progress bar steps at the same windows.
    static const StartupWindowTable table = {{
        {"TfrmEditSokatuhyo", &CreateGlobal<TfrmEditSokatuhyo, &frmEditSokatuhyo>},
        {"TfrmEditZairyoName", &CreateGlobal<TfrmEditZairyoName, &frmEditZairyoName>},
        {"TfrmProgressBar", &CreateGlobal<TfrmProgressBar, &frmProgressBar>},
        {"TFormReadDataForm", &CreateGlobal<TFormReadDataForm, &FormReadDataForm>},
        {"TFormYoteiIsikoRyo", &CreateGlobal<TFormYoteiIsikoRyo, &FormYoteiIsikoRyo>},
        {"TFormRangeYSet", &CreateGlobal<TFormRangeYSet, &FormRangeYSet>},
        {"TFormKotuzaiSikenItiranhyo", &CreateGlobal<TFormKotuzaiSikenItiranhyo, &FormKotuzaiSikenItiranhyo>},
        {"TFormMrsSim2", nullptr},
        {"TFormAraiSikenInjiSentaku", &CreateGlobal<TFormAraiSikenInjiSentaku, &FormAraiSikenInjiSentaku>},
        {"TFormMrsZuhyoSim2_Zoom", nullptr},
        {"TFormKaishitsuKonnyuSeijo", &CreateGlobal<TFormKaishitsuKonnyuSeijo, &FormKaishitsuKonnyuSeijo>},
        {"TfEditKosyuOrder", &CreateGlobal<TfEditKosyuOrder, &fEditKosyuOrder>},
        {"TfChangeName", &CreateGlobal<TfChangeName, &fChangeName>},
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
        {"TFormPrint", &CreateGlobal<TFormPrint, &FormPrint>},
        {"TFormKankyoSettei", &CreateGlobal<TFormKankyoSettei, &FormKankyoSettei>},
        {"TFormSplash", &CreateGlobal<TFormSplash, &FormSplash>},
        {"TFormPrev", &CreateGlobal<TFormPrev, &FormPrev>},
        {"TfrmSetDataPath", &CreateGlobal<TfrmSetDataPath, &frmSetDataPath>},
        {"TFormSelect", &CreateGlobal<TFormSelect, &FormSelect>},
        {"TFormSiyouZairyoSentaku", &CreateGlobal<TFormSiyouZairyoSentaku, &FormSiyouZairyoSentaku>},
        {"TfrmEditGozaiDefH", &CreateGlobal<TfrmEditGozaiDefH, &frmEditGozaiDefH>},
        {"TFormRyudoKikaku", &CreateGlobal<TFormRyudoKikaku, &FormRyudoKikaku>},
        {"TfrmEditHotbinHaigoritu", &CreateGlobal<TfrmEditHotbinHaigoritu, &frmEditHotbinHaigoritu>},
        {"TfrmEditRyudoRange", &CreateGlobal<TfrmEditRyudoRange, &frmEditRyudoRange>},
        {"TFormPreview", &CreateGlobal<TFormPreview, &FormPreview>},
        {"TFormPrintSet", &CreateGlobal<TFormPrintSet, &FormPrintSet>},
        {"TFormGozaiDefVer", &CreateGlobal<TFormGozaiDefVer, &FormGozaiDefVer>},
    }};
    return table;
}
