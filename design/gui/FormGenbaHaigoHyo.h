#pragma once
#include <QPoint>
#include <memory>

#include "design/gui/StepWindow.h"

class TvaSpread;

namespace Ui {
class TFormGenbaHaigoHyo;
}

// Step 13 of the data-entry sequence: the site mix table, the plant's
// weighing sheet. Every computation writes the record's first site table at
// once and the grid shows it; "次へ＞" stores the grid as it stands, saves, and
// gives the plant Marshall tests their asphalt content.
class TFormGenbaHaigoHyo : public StepWindow {
    Q_OBJECT
public:
    explicit TFormGenbaHaigoHyo(QWidget* owner = nullptr);
    ~TFormGenbaHaigoHyo() override;

    TvaSpread* vaSpread11;  // the table
    TvaSpread* vaSpread12;  // the weighing order

    // The record's site table into the grid, and the order codes both ways.
    void ShowTable();
    void ShowOrderCodes();
    void ReadOrderCodes();
    // "再計算": the laboratory's new asphalt again, the recorded masses.
    void Button1Click();
    // The option groups into the table, then the recorded masses.
    void RadioGroupClick();
    // The new asphalt's B cell as typed.
    void AsphaltCellChanged();

protected:
    void FormShow() override;
    void StoreStep() override;

private:
    void ShowOptions();
    void StoreOptions();
    void OrderMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    std::unique_ptr<Ui::TFormGenbaHaigoHyo> ui;
    // The order cell of the first right-button press, while a swap is pending.
    bool swapPending_ = false;
    QPoint swapCell_{1, 1};
};

extern TFormGenbaHaigoHyo* FormGenbaHaigoHyo;
