#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormSelect;
}
class QListWidget;
class QPushButton;

// A one-list chooser: the caller fills the list, shows the window and, on
// the answer 1, takes the selected line.
class TFormSelect : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelect(QWidget* parent = nullptr);
    ~TFormSelect() override;

    QListWidget* ListBox1;
    QPushButton* BitBtn1;  // choose
    QPushButton* BitBtn2;  // close

private:
    std::unique_ptr<Ui::TFormSelect> ui;
};

extern GlobalWindow<TFormSelect> FormSelect;
