#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormGokakuHanteitiKeisanHouhou;
}

// "合格判定値の計算方法を選んでください": which guideline the acceptance values
// of a mixture with recycled aggregate follow. Tag carries the answer (0, 1
// or 2) and keeps it when the window is closed without a choice.
class TFormGokakuHanteitiKeisanHouhou : public QDialog {
    Q_OBJECT
public:
    explicit TFormGokakuHanteitiKeisanHouhou(QWidget* parent = nullptr);
    ~TFormGokakuHanteitiKeisanHouhou() override;

    int Tag = 0;

public slots:
    void BitBtn1Click();  // プラント再生舗装技術指針
    void BitBtn2Click();  // アスファルト舗装再生利用ガイドライン
    void BitBtn3Click();  // 舗装再生便覧(H22)

private:
    void Choose(int tag);
    std::unique_ptr<Ui::TFormGokakuHanteitiKeisanHouhou> ui;
};

extern TFormGokakuHanteitiKeisanHouhou* FormGokakuHanteitiKeisanHouhou;
