#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormSplash;
}
class QProgressBar;

// A progress window the report printing shows while it builds the preview
// pages; the bar starts empty each time the window is shown.
class TFormSplash : public QDialog {
    Q_OBJECT
public:
    explicit TFormSplash(QWidget* parent = nullptr);
    ~TFormSplash() override;

    QProgressBar* ProgressBar1;

    // Advances the bar and paints it at once: the caller is busy drawing.
    void StepBy(int delta);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormSplash> ui;
};

extern GlobalWindow<TFormSplash> FormSplash;
