#pragma once
#include <QDialog>
#include <array>
#include <memory>

#include "data/Gozai.h"

namespace Ui {
class TFormMrsZuhyoSim;
}
class QCheckBox;
class QLineEdit;
class TFormMrs;

// "シミュレーション": asked after the back calculation of the chart step,
// with the Marshall test window showing the result. "再実行" draws the
// specimens of the ticked contents again with the density band typed here;
// "ＯＫ" (result 1) accepts.
class TFormMrsZuhyoSim : public QDialog {
    Q_OBJECT
public:
    explicit TFormMrsZuhyoSim(QWidget* owner = nullptr);
    ~TFormMrsZuhyoSim() override;

    QLineEdit* Edit1;  // half-width of the density band
    std::array<QCheckBox*, 9> CheckBoxes;

    void Rerun();
    void SetAll(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Scroll(int delta);

    std::unique_ptr<Ui::TFormMrsZuhyoSim> ui;
    int position_ = 0;
};

// The back calculation on the Marshall test window for the selected tested
// contents, with the mixture's simulation set; then every group is computed
// and shown.
void BackCalculateOnMarshallWindow(TFormMrs& marshall, const bool (&selected)[kMarshallTestedGroups]);
