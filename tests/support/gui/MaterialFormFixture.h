#pragma once
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/TestEnv.h"

// Drives one registration window of a material kind: a fresh window per
// test and its controls found by name.
template <class Form>
class MaterialFormTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        form = std::make_unique<Form>();
    }
    void TearDown() override
    {
        form.reset();
        TestEnv::TearDown();
    }

    template <class T>
    T* Child(const char* name)
    {
        T* w = form->template findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    TComboBox* NameBox() { return Child<TComboBox>("ComboBox1"); }
    TComboBox* DateBox() { return Child<TComboBox>("ComboBox2"); }
    TvaSpread* Grid() { return Child<TvaSpread>("StringGrid1"); }
    QString Cell(int col, int row) { return Grid()->GetCellText(col, row); }
    // The texts of a grid column, rows 1 to the last.
    QStringList Column(int col)
    {
        QStringList texts;
        for (int row = 1; row <= Grid()->MaxRows(); ++row)
            texts << Cell(col, row);
        return texts;
    }
    void SetColumn(int col, const QStringList& texts)
    {
        for (int row = 1; row <= texts.size(); ++row)
            Grid()->SetCellText(col, row, texts[row - 1]);
    }

    std::unique_ptr<Form> form;
};
