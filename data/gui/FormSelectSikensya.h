#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormSelectSikensya;
}
class QPushButton;
class TComboBox;

// "試験者選択": the tester of a printout, chosen from the person table or
// typed freely; "氏名登録" registers a new person and takes that name.
// "選択(&S)" answers 1. Created for each use.
class TFormSelectSikensya : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelectSikensya(QWidget* parent = nullptr);
    ~TFormSelectSikensya() override;

    TComboBox* ComboBox1;  // tester name
    QPushButton* BitBtn1;  // 選択(&S)
    QPushButton* BitBtn2;  // 氏名登録

private:
    void ComboBox1DropDown();
    void BitBtn2Click();
    std::unique_ptr<Ui::TFormSelectSikensya> ui;
};
