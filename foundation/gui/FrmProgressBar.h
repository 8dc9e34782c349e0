#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfrmProgressBar;
}
class QProgressBar;

// A bar shown while something is read in; no command of the program shows it.
class TfrmProgressBar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgressBar(QWidget* parent = nullptr);
    ~TfrmProgressBar() override;

    QProgressBar* ProgressBar1;

private:
    std::unique_ptr<Ui::TfrmProgressBar> ui;
};

extern GlobalWindow<TfrmProgressBar> frmProgressBar;
