#pragma once
#include <QString>
#include <memory>

#include "data/gui/MaterialForm.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/TestEnv.h"

// A registration window of a material kind under test: the derived fixture
// creates it in SetUp; the controls every kind shares are found by name.
class MaterialFormFixture : public TestEnv {
protected:
    void TearDown() override
    {
        form.reset();
        TestEnv::TearDown();
    }

    template <class T>
    T* Child(const char* name)
    {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    TComboBox* NameBox() { return Child<TComboBox>("ComboBox1"); }
    TComboBox* DateBox() { return Child<TComboBox>("ComboBox2"); }
    TvaSpread* Grid() { return Child<TvaSpread>("StringGrid1"); }
    QString Cell(int col, int row) { return Grid()->GetCellText(col, row); }

    std::unique_ptr<TMaterialForm> form;
};
