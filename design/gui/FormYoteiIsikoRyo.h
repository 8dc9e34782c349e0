#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

class QLineEdit;

namespace Ui {
class TFormYoteiIsikoRyo;
}

// The stone-powder amount: the ratio of stone powder in the aggregate for a
// planned asphalt and stone-powder content, put into the blending window's
// stone-powder columns on "採用". Kept for the whole run, so the planned
// contents stay as last typed.
class TFormYoteiIsikoRyo : public QDialog {
    Q_OBJECT
public:
    explicit TFormYoteiIsikoRyo(QWidget* owner = nullptr);
    ~TFormYoteiIsikoRyo() override;

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;

    void EditChange();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TFormYoteiIsikoRyo> ui;
};

extern GlobalWindow<TFormYoteiIsikoRyo> FormYoteiIsikoRyo;
