#pragma once
#include <QDialog>
#include <memory>

#include "data/Kosyu.h"

namespace Ui {
class TfrmEditKosyu;
}

// "工種の登録": the list of the kinds of work in their order. "登録(&O)"
// stores the list with the IDs 1, 2, 3, ... and closes.
class TfrmEditKosyu : public QDialog {
    Q_OBJECT
public:
    // Makes sure the work-type table exists (a database error passes to the
    // caller).
    explicit TfrmEditKosyu(QWidget* parent = nullptr);
    ~TfrmEditKosyu() override;

public slots:
    void FormActivate();
    void Button1Click();  // 工種追加
    void Button2Click();  // 登録(&O)
    void Button3Click();  // 工種削除
    void New1Click();
    void Delete1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmEditKosyu> ui;
    TKosyu kosyu_;
};
