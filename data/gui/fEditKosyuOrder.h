#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfEditKosyuOrder;
}

// "工種順の編集": the order of the work-type names the classification rows
// use. Shown, it lists the stored order followed by the work types of the
// classification rows not yet in it; "OK" stores the list as shown.
class TfEditKosyuOrder : public QDialog {
    Q_OBJECT
public:
    explicit TfEditKosyuOrder(QWidget* parent = nullptr);
    ~TfEditKosyuOrder() override;

public slots:
    void FormShow();
    void Button1Click();  // OK
    void Delete1Click();  // pop-up 削除

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();

    std::unique_ptr<Ui::TfEditKosyuOrder> ui;
};

// The one work-type order window, created at start-up.
extern GlobalWindow<TfEditKosyuOrder> fEditKosyuOrder;
