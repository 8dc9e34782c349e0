#pragma once
#include <QMainWindow>
#include <memory>

namespace Ui {
class TFormGHSimulation;
}
class TComboBox;
class TvaSpread;

// "シミュレーションの設定フォーム２": per hot bin and sieve a range of the
// % passing, stored as named ".Gs2" sets; "実行" fills the site mix test's
// hot-bin passings with values drawn within them. It stands beside the
// site mix test window without blocking; only the developer mode reaches it.
class TFormGHSimulation : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormGHSimulation(QWidget* owner = nullptr);
    ~TFormGHSimulation() override;

    TComboBox* ComboBox1;  // name of the set
    TvaSpread* vaSpread11;

    // Grid: column 1 the sieve labels, columns 2 to 7 the bins 1 to 6; row
    // 1 "1" for a bin the plant names, row 2 the bin names, rows 3 to 20
    // the sieves "106.0" to "0.075", row 21 the pan (never stored).
    static constexpr int kFirstBinCol = 2;
    static constexpr int kEnabledRow = 1;
    static constexpr int kNameRow = 2;
    static constexpr int kFirstSieveRow = 3;

    void ClearScreen();
    void SetUpGrid();
    void RecordToScreen();
    void ScreenToRecord();

    void NewSet();
    void RegisterSet();
    void DeleteSet();
    void RunSimulation();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TFormGHSimulation> ui;
};

extern TFormGHSimulation* FormGHSimulation;
