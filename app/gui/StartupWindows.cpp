#include "app/gui/StartupWindows.h"

#include "app/gui/FrmEditSokatuhyo.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormKaishitsuKonnyuSeijo.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "data/gui/frmEditRyudoKikaku.h"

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
        {"TFormKaishitsuKonnyuSeijo", &CreateGlobal<TFormKaishitsuKonnyuSeijo, &FormKaishitsuKonnyuSeijo>},
        {"TfEditKosyuOrder", nullptr},
        {"TfChangeName", nullptr},
        {"TfrmEditKongouKikaku", nullptr},
        {"TfrmEditRyudoKikaku", &CreateGlobal<TfrmEditRyudoKikaku, &frmEditRyudoKikaku>},
        {"TFormTenkazai", &CreateGlobal<TFormTenkazai, &FormTenkazai>},
        {"TFormGanryo", nullptr},
        {"TFormIsiko", nullptr},
        {"TFormKaisituzai", &CreateGlobal<TFormKaisituzai, &FormKaisituzai>},
        {"TFormSaikotu", nullptr},
        {"TFormSinkotu", nullptr},
        {"TFormAsfalt", &CreateGlobal<TFormAsfalt, &FormAsfalt>},
        {"TFormPlant", nullptr},
        {"TFormTenkaZairyo", &CreateGlobal<TFormTenkaZairyo, &FormTenkaZairyo>},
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
