#pragma once
#include <QDialog>
#include <cstdint>
#include <memory>

namespace Ui {
class TFormMitudoKyusuiSim;
}
class QLineEdit;
class QPushButton;
class TUpDown;
class TvaSpread;

// "シミュレーション設定" of the density test: per specimen the ranges of the
// SSD mass, the SSD density and the water absorption, kept as numbered
// presets. "実行" fills the test grid with inputs drawn from them.
class TFormMitudoKyusuiSim : public QDialog {
    Q_OBJECT
public:
    explicit TFormMitudoKyusuiSim(QWidget* parent = nullptr);
    ~TFormMitudoKyusuiSim() override;

    TvaSpread* StringGrid1;  // rows 1..3 x specimens 1..2
    QLineEdit* Edit1;        // preset number
    TUpDown* UpDown1;
    QLineEdit* Edit2;      // preset name
    QPushButton* BitBtn1;  // run
    QPushButton* BitBtn2;  // close

    // The table id of a preset number: 2 for 0 (or no number), else 2000 + n.
    static int32_t PresetId(const QString& number);

    void ShowPreset(bool emptyMissing);
    void RunClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormMitudoKyusuiSim> ui;
};

extern TFormMitudoKyusuiSim* FormMitudoKyusuiSim;
