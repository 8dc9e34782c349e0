#pragma once
#include <memory>

#include "data/SummaryTables.h"
#include "design/gui/StepWindow.h"

class TvaSpread;

namespace Ui {
class TFormSinAsRyo;
}

// Step 5 of the data-entry sequence: up to nine asphalt contents for the
// Marshall test and, for each, the new asphalt to add once the recycled
// aggregate's old asphalt, the recycling additive and the modifier are counted.
class TFormSinAsRyo : public StepWindow {
    Q_OBJECT
public:
    explicit TFormSinAsRyo(QWidget* owner = nullptr);
    ~TFormSinAsRyo() override;

    TvaSpread* vaSpread11;

    // Rows 2 to 7 again from the contents and the modifier rate.
    void Calculate();

protected:
    void FormShow() override;
    void StoreStep() override;
    bool event(QEvent* event) override;

private:
    // A content entered, by Enter or any other way out of its cell: the first
    // one fills the empty contents after it, and the rows follow.
    void CellEntered(int col, int row);
    TextGrid ReadGrid() const;
    void WriteGrid(const TextGrid& g);
    std::unique_ptr<Ui::TFormSinAsRyo> ui;
    bool filling_ = false;
};

extern TFormSinAsRyo* FormSinAsRyo;
