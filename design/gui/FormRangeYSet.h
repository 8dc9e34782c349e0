#pragma once
#include <QDialog>
#include <memory>

#include "platform/gui/GlobalWindow.h"

class QLineEdit;

namespace Ui {
class TFormRangeYSet;
}

// The manual axis ranges of the six Marshall charts: a lower and an upper
// bound each. "設定" writes them into the record and answers 1.
class TFormRangeYSet : public QDialog {
    Q_OBJECT
public:
    explicit TFormRangeYSet(QWidget* owner = nullptr);
    ~TFormRangeYSet() override;

    // Edit1 to Edit6 the lower bounds, Edit7 to Edit12 the upper ones.
    QLineEdit* Edit(int i) const;
    // The twelve edits from the record.
    void ShowRanges();

private:
    void SetClick();
    std::unique_ptr<Ui::TFormRangeYSet> ui;
};

extern GlobalWindow<TFormRangeYSet> FormRangeYSet;
