#pragma once
#include <QList>
#include <QStringList>

#include "tests/support/gui/MaterialFormFixture.h"

// A registration window of new or recycled aggregates under test: the
// grading-standard box, the grading grid and the property grid.
class AggregateFormFixture : public MaterialFormFixture {
protected:
    // The sieves of the built-in standard "[0]標準", coarsest first.
    static inline const QList<int> kStandardSieves = {4, 5, 6, 7, 8, 9, 11, 12, 14, 16, 17, 18};

    TComboBox* StandardBox() { return Child<TComboBox>("ComboBox3"); }
    TvaSpread* Grading() { return Child<TvaSpread>("StringGrid1"); }
    TvaSpread* Properties() { return Child<TvaSpread>("StringGrid2"); }
    QStringList Column(TvaSpread* grid, int col)
    {
        QStringList texts;
        for (int r = 1; r <= grid->MaxRows(); ++r)
            texts << grid->GetCellText(col, r);
        return texts;
    }
    // The name list as it drops down.
    QStringList Names()
    {
        NameBox()->showPopup();
        NameBox()->hidePopup();
        QStringList names;
        for (int i = 0; i < NameBox()->count(); ++i)
            names << NameBox()->itemText(i);
        return names;
    }
};
