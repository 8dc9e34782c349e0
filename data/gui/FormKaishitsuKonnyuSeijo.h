#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

class QAction;
class QMenuBar;
class QPushButton;
class TComboBox;
class TvaSpread;
class TKaishitsuSeijo;
namespace Ui {
class FormKaishitsuKonnyuSeijo;
}

// "改質混入性状": edits the property sets of premixed modified binders. The
// main window shows it modally and, when it answers OK, takes the text of the
// name box as the mixture's property set. The window holds no set of its
// own: each command loads, saves, lists or deletes through a fresh
// TKaishitsuSeijo, so the grid is all that lasts between commands.
class TFormKaishitsuKonnyuSeijo : public QDialog {
    Q_OBJECT

public:
    explicit TFormKaishitsuKonnyuSeijo(QWidget* parent = nullptr);
    ~TFormKaishitsuKonnyuSeijo() override;

    TComboBox* ComboBox1 = nullptr;  // "データ名"
    TvaSpread* StringGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "保存(&S)"
    QPushButton* Button1 = nullptr;  // "保存して閉じる(&C)"
    QMenuBar* MainMenu1 = nullptr;
    QAction* New1 = nullptr;    // "新規"
    QAction* N1 = nullptr;      // "削除"
    QAction* close1 = nullptr;  // "閉じる"

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    void FormShow();
    void FormActivate();
    void ComboBox1DropDown();
    void ComboBox1Click();
    void BitBtn1Click();
    void Button1Click();
    void New1Click();
    void N1Click();
    void close1Click();

private:
    void WriteTitles();
    void ClearValues();
    // Saves the grid under the name box's text; true when the file was written.
    bool SaveSet();

    std::unique_ptr<Ui::FormKaishitsuKonnyuSeijo> ui;
};

extern GlobalWindow<TFormKaishitsuKonnyuSeijo> FormKaishitsuKonnyuSeijo;
