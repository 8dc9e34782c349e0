#pragma once
#include <QDialog>
#include <memory>

#include "data/Ukeoisya.h"

namespace Ui {
class TfrmEditUkeoisya;
}

// "請負者の登録": registers contractors (name, address, company,
// representative, lead company of a joint venture).
class TfrmEditUkeoisya : public QDialog {
    Q_OBJECT
public:
    // Makes sure the contractor table exists (a database error passes to
    // the caller).
    explicit TfrmEditUkeoisya(QWidget* parent = nullptr);
    ~TfrmEditUkeoisya() override;

public slots:
    void ComboBox1DropDown();
    void ComboBox1Click();  // a name chosen from the list
    void Edit2Enter();      // an empty company name starts as the contractor's name
    void Button1Click();    // 登録(&O)
    void New1Click();
    void Delete1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowUkeoisya();
    void TakeScreen();

    std::unique_ptr<Ui::TfrmEditUkeoisya> ui;
    TUkeoisya ukeoisya_;
};
