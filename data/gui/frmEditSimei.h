#pragma once
#include <QDialog>
#include <memory>

#include "data/Simei.h"

namespace Ui {
class TfrmEditSimei;
}
class QLineEdit;

// "氏名の登録": registers a person (reading and name). "登録" saves and
// answers 1; callers then read the name typed in Edit2.
class TfrmEditSimei : public QDialog {
    Q_OBJECT
public:
    // Makes sure the person table exists (a database error passes to the
    // caller).
    explicit TfrmEditSimei(QWidget* parent = nullptr);
    ~TfrmEditSimei() override;

    QLineEdit* Edit1;  // ふりがな
    QLineEdit* Edit2;  // 氏名

public slots:
    void Button1Click();  // 登録
    void Button2Click();  // 氏名検索
    void New1Click();
    void Delete1Click();

private:
    std::unique_ptr<Ui::TfrmEditSimei> ui;
    TSimei simei_;
};
