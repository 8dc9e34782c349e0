#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormKankyoSettei;
}
class QGroupBox;
class QLineEdit;

// "各種設定": edits the program's settings tab by tab, registers the mixture
// files with the desktop, copies the company data into the current mixture
// and reads or writes the settings file. Every showing reloads the controls
// from the settings; only "登録" writes them back (result 1).
class TFormKankyoSettei : public QDialog {
    Q_OBJECT
public:
    explicit TFormKankyoSettei(QWidget* parent = nullptr);
    ~TFormKankyoSettei() override;

    void LoadSettings();
    // "登録": writes every control; false when the data folder was refused.
    bool Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button4Click();
    void Button6Click();
    void BitBtn8Click();
    void ChoosePicture(QLineEdit* edit);
    void RegisterAssociation();
    void RemoveAssociation();
    void Button3Click();
    void Button5Click();

    std::unique_ptr<Ui::TFormKankyoSettei> ui;
};

// The one settings dialog, created at start-up.
extern GlobalWindow<TFormKankyoSettei> FormKankyoSettei;
