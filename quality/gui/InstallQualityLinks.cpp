#include "quality/gui/InstallQualityLinks.h"

#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "data/gui/QualityLinks.h"
#include "quality/KotuzaiSikenItiranHyoPrn.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "quality/gui/FormGokakuHanteiti.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "quality/gui/SummarySheetPrint.h"

void InstallQualityLinks()
{
    QualityLinks& links = MaterialQualityLinks();
    links.printAggregateSummary = [](QWidget* parent, const TFormPrintSet& printSet, bool print,
                                     const TSinkotuzai& aggregate, const QString& tester) {
        // The summary belongs to its window, built when first needed.
        FormKotuzaiSikenItiranhyo.get();
        if (!KotuzaiSikenItiranhyoObj)
            return;
        PrintSummarySheet(parent, printSet, print,
                          [&] { FillSummaryFromNewAggregate(*KotuzaiSikenItiranhyoObj, aggregate, tester); });
    };
    links.showAcceptanceValues = [](QWidget* parent, TGozaiDef& def) {
        // The acceptance values get a plant object of their own, so the
        // caller's plant stays as it is.
        TPlant gokakuPlant;
        TGozaiDef* const oldDef = GokakuGozaiDef;
        TPlant* const oldPlant = GokakuPlant;
        GokakuGozaiDef = &def;
        GokakuPlant = &gokakuPlant;
        {
            TFormGokakuHanteiti form(parent);
            FormGokakuHanteiti = &form;
            form.exec();
        }
        GokakuGozaiDef = oldDef;
        GokakuPlant = oldPlant;
    };
}
