#pragma once
#include <memory>

#include "data/Sinkotuzai.h"
#include "data/gui/AggregateForm.h"
#include "platform/gui/GlobalWindow.h"

class QPushButton;
class TFormPrintSet;
namespace Ui {
class FormSinkotu;
}

// "新骨材の登録": the registration window of the new aggregates. It owns the
// working instance `Sinkotuzai`. The name list offers the aggregates of the
// class chosen in RadioGroup1; StringGrid2 holds the six properties and,
// in its last row, the value of the companion file.
class TFormSinkotu : public TAggregateForm {
    Q_OBJECT

public:
    explicit TFormSinkotu(QWidget* parent = nullptr);
    ~TFormSinkotu() override;

    // The class the caller wants the window to start with: 1 fine, 0 coarse.
    int InitialClass = kCoarseAggregate;

    QPushButton* PrintButton = nullptr;  // "印刷" (objectName BitBtn1)

    void SetHeadings() override;

    // The aggregate test summary sheet of the aggregate in the window, with
    // the tester chosen for this print: printed, or previewed when Print is
    // false. Printer, font and offsets come from the print-settings dialog
    // of the print in progress.
    void PrintNewAggregate(bool Print);

protected:
    void StoreValues() override;
    void ShowValues() override;
    void ComboBox1DropDown() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BitBtn1Click();
    TFormPrintSet* printSet_ = nullptr;  // during a print
    QString tester_;                     // during a print
    std::unique_ptr<Ui::FormSinkotu> ui;
    WorkingObject<TSinkotuzai> sinkotu_;
};

extern GlobalWindow<TFormSinkotu> FormSinkotu;
