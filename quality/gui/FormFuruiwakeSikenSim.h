#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormFuruiwakeSikenSim;
}
class QCheckBox;
class QLineEdit;
class QPushButton;
class TFormFuruiwakeSiken;
class TUpDown;
class TvaSpread;

// "シミュレーション設定": fills the percent columns of the sieve test window
// with random values from numbered range presets (table Hinkansim, ids
// 1000 + number) and recomputes the test. Shown beside the window.
class TFormFuruiwakeSikenSim : public QDialog {
    Q_OBJECT
public:
    explicit TFormFuruiwakeSikenSim(TFormFuruiwakeSiken* owner);
    ~TFormFuruiwakeSikenSim() override;

    QLineEdit* Edit1;  // preset number
    TUpDown* UpDown1;
    QLineEdit* Edit2;  // name
    QLineEdit* Edit3;  // mass range
    TvaSpread* vaSpread11;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn1;  // run
    QPushButton* BitBtn2;  // close

    void LoadPreset(int number);
    void StorePreset(int number);
    // "実行".
    void Run();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormFuruiwakeSikenSim> ui;
    TFormFuruiwakeSiken* owner_;
};
