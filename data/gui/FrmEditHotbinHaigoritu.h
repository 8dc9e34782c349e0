#pragma once
#include <QDialog>
#include <memory>

#include "data/GozaiDef.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfrmEditHotbinHaigoritu;
}

// Maintenance of one row of hot-bin ratios by its id.
class TfrmEditHotbinHaigoritu : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditHotbinHaigoritu(QWidget* parent = nullptr);
    ~TfrmEditHotbinHaigoritu() override;

    THotbinHaigoritu& Row() { return *row_; }

public slots:
    void Button1Click();  // stores the grid under the id

private:
    std::unique_ptr<Ui::TfrmEditHotbinHaigoritu> ui;
    std::unique_ptr<THotbinHaigoritu> row_;
};

extern GlobalWindow<TfrmEditHotbinHaigoritu> frmEditHotbinHaigoritu;
