#pragma once
#include <QDialog>
#include <memory>

#include "data/GozaiDef.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfrmEditRyudoRange;
}

// Maintenance of one grading-range row by its id.
class TfrmEditRyudoRange : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditRyudoRange(QWidget* parent = nullptr);
    ~TfrmEditRyudoRange() override;

    TRyudoRange& Row() { return *row_; }

public slots:
    void NValEdit1Change();  // shows the row of the id
    void Button1Click();     // stores the grid under the id

private:
    std::unique_ptr<Ui::TfrmEditRyudoRange> ui;
    std::unique_ptr<TRyudoRange> row_;
};

extern GlobalWindow<TfrmEditRyudoRange> frmEditRyudoRange;
