#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmEditSimei;
}
class QLineEdit;
class QPushButton;

// "氏名の登録": registers a person (reading and name). "登録" saves and
// answers 1; the caller reads the name typed in Edit2.
class TfrmEditSimei : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditSimei(QWidget* parent = nullptr);
    ~TfrmEditSimei() override;

    QLineEdit* Edit1;      // ふりがな
    QLineEdit* Edit2;      // 氏名
    QPushButton* Button1;  // 登録

private:
    void Button1Click();
    std::unique_ptr<Ui::TfrmEditSimei> ui;
};
