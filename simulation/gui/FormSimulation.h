#pragma once
#include <QMainWindow>
#include <memory>

namespace Ui {
class TFormSimulation;
}
class QLineEdit;
class QPushButton;
class TComboBox;
class TUpDown;
class TvaSpread;

// "シミュレーションの設定フォーム１": the Marshall simulation settings set
// (ranges per Marshall group) is edited, stored under a name and run into
// the Marshall test window, which it stands beside without blocking. Only
// the developer mode reaches it.
class TFormSimulation : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormSimulation(QWidget* owner = nullptr);
    ~TFormSimulation() override;

    TComboBox* ComboBox1;  // name of the set
    QLineEdit* Edit1;      // specimen count
    TUpDown* UpDown1;
    TvaSpread* vaSpread11;
    QPushButton* Button1;  // "実行"

    // Grid columns: the tick, the group's label, then the seven tables.
    static constexpr int kCheckCol = 1;
    static constexpr int kLabelCol = 2;
    static constexpr int kFirstTableCol = 3;

    void ClearScreen();
    // The settings record into the window; the ticks follow the Marshall
    // window's mode.
    void ShowSettings();
    // The window into the settings record.
    void StoreSettings();
    // "実行" is enabled when a row is ticked and every ticked row has its
    // asphalt content, mass in air, third range and air voids.
    void EnableRun();

    void NewSet();
    void RegisterSet();
    void DeleteSet();
    void RunSimulation();
    void TickAll();
    void UntickAll();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    int Mode() const;
    void CountChanged();

    std::unique_ptr<Ui::TFormSimulation> ui;
    bool adjustingCount_ = false;
};

extern TFormSimulation* FormSimulation;
