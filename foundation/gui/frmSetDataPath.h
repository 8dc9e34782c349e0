#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfrmSetDataPath;
}

// "環境の設定": the folder of the master tables (the database alias) and a
// group of general settings: rounding, the standard plant, the deletion
// question, chart line colours and widths. OK (result 1) writes them all.
class TfrmSetDataPath : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetDataPath(QWidget* parent = nullptr);
    ~TfrmSetDataPath() override;

    void LoadSettings();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button2Click();
    void CheckBox4Click();

    std::unique_ptr<Ui::TfrmSetDataPath> ui;
};

// The instance the start-up creates; callers show a dialog of their own.
extern GlobalWindow<TfrmSetDataPath> frmSetDataPath;
