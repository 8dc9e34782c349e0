#include "app/gui/StartupWindows.h"

#include "app/gui/FrmEditSokatuhyo.h"
#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormPlant.h"

const StartupWindowTable& StartupWindows()
{
    // Rows without a factory are windows still to come: they keep their place
    // so the progress bar steps at the same windows.
    static const StartupWindowTable table = {{
        {"TfrmEditSokatuhyo", &CreateGlobal<TfrmEditSokatuhyo, &frmEditSokatuhyo>},
        {"TfrmEditZairyoName", nullptr},
        {"TfrmProgressBar", nullptr},
        {"TFormReadDataForm", nullptr},
        {"TFormYoteiIsikoRyo", nullptr},
        {"TFormRangeYSet", nullptr},
        {"TFormKotuzaiSikenItiranhyo", nullptr},
        {"TFormMrsSim2", nullptr},
        {"TFormAraiSikenInjiSentaku", nullptr},
        {"TFormMrsZuhyoSim2_Zoom", nullptr},
        {"TFormKaishitsuKonnyuSeijo", nullptr},
        {"TfEditKosyuOrder", nullptr},
        {"TfChangeName", nullptr},
        {"TfrmEditKongouKikaku", &CreateGlobal<TfrmEditKongouKikaku, &frmEditKongouKikaku>},
        {"TfrmEditRyudoKikaku", nullptr},
        {"TFormTenkazai", nullptr},
        {"TFormGanryo", nullptr},
        {"TFormIsiko", nullptr},
        {"TFormKaisituzai", nullptr},
        {"TFormSaikotu", nullptr},
        {"TFormSinkotu", nullptr},
        {"TFormAsfalt", nullptr},
        {"TFormPlant", &CreateGlobal<TFormPlant, &FormPlant>},
        {"TFormTenkaZairyo", nullptr},
        {"TFormPrint", nullptr},
        {"TFormKankyoSettei", nullptr},
        {"TFormSplash", nullptr},
        {"TFormPrev", nullptr},
        {"TfrmSetDataPath", nullptr},
        {"TFormSelect", nullptr},
        {"TFormSiyouZairyoSentaku", nullptr},
        {"TfrmEditGozaiDefH", nullptr},
        {"TFormRyudoKikaku", nullptr},
        {"TfrmEditHotbinHaigoritu", nullptr},
        {"TfrmEditRyudoRange", nullptr},
        {"TFormPreview", nullptr},
        {"TFormPrintSet", nullptr},
        {"TFormGozaiDefVer", nullptr},
    }};
    return table;
}
