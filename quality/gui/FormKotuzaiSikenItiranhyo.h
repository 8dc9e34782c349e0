#pragma once
#include <QDialog>
#include <memory>

#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormKotuzaiSikenItiranhyo;
}
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TComboBox;
class TFormPrintSet;
class TKotuzaiSikenItiranhyo;
class TvaSpread;

// "アスファルト混合物の骨材試験一覧表": the aggregate test summary window. It
// takes a sieve test and a density test of a material over, completes them
// with the properties, standards and remarks, stores and prints the summary
// and hands the material to the new-aggregate registration. Its creation
// makes the one summary object (KotuzaiSikenItiranhyoObj), which lives as
// long as the window, and offers to create the summary table (OfferTables),
// unless the start-up has offered it already.
class TFormKotuzaiSikenItiranhyo : public QDialog {
    Q_OBJECT
public:
    explicit TFormKotuzaiSikenItiranhyo(QWidget* parent = nullptr, bool offerTables = true);

    // Asks for the summary and name tables that are missing; a database
    // folder that cannot be used is reported, not fatal.
    static void OfferTables();
    ~TFormKotuzaiSikenItiranhyo() override;

    TComboBox* ComboBox1;        // data name
    TComboBox* ComboBox5;        // creation date
    QToolButton* SpeedButton1;   // calendar of the creation date
    QPushButton* BitBtn2;        // sieve test window
    TComboBox* ComboBox2;        // date of the sieve test
    QPushButton* BitBtn4;        // density test window
    TComboBox* ComboBox3;        // date of the density test
    QLineEdit* Edit1;            // print name
    TComboBox* ComboBox4;        // tester
    QLineEdit* Edit2;            // origin
    QLineEdit* Edit3;            // supplier
    QGroupBox* RadioGroup1;      // kind
    QRadioButton* RadioButton1;  // 粗骨材
    QRadioButton* RadioButton2;  // 細骨材
    QLineEdit* Edit5;            // shape test
    QLineEdit* Edit6;            // clay-lump test
    TvaSpread* vaSpread11;       // properties and their standards
    QCheckBox* CheckBox1;        // 規格
    TvaSpread* vaSpread12;       // grading and its standard
    QCheckBox* CheckBox2;        // 粒度規格印刷
    QLabel* Image1;              // grading chart
    QPlainTextEdit* Memo1;       // remarks
    QPushButton* Button1;        // Enter direction
    QPushButton* BitBtn3;        // 印刷
    QPushButton* BitBtn6;        // 登録
    QPushButton* BitBtn1;        // 配合設計の骨材データを作成
    QPushButton* BitBtn5;        // 閉じる
    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* SelectDelete1;
    QAction* Delete1;
    QAction* Print1;
    QAction* Exit1;
    QAction* SimeiEntry1;

    void ClearScreen();
    void RecordToScreen();
    void ScreenToRecord();
    void ShowProperties();
    void ShowGrading();

    // Mode 0 previews the sheet, 1 prints it; the print-settings dialog of
    // the print in progress gives printer, font and offsets.
    void PrintOrPreview(int mode);
    void PrintToPdf();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpGrids();
    void DrawChart();
    void SetKind(int kind);
    void SetKikakuColumn(bool shown);
    void CheckBox1Click();
    void Button1Click();

    void ComboBox1DropDown();
    void ComboBox1Click();
    void ComboBox2DropDown();
    void ComboBox2Click();
    void ComboBox3DropDown();
    void ComboBox3Click();
    void ComboBox4DropDown();
    void ComboBox5DropDown();
    void ComboBox5Click();
    void SpeedButton1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void SaveClick();
    void PrintClick();
    void BitBtn1Click();
    void New1Click();
    void Open1Click();
    void SelectDelete1Click();
    void Delete1Click();
    void SimeiEntry1Click();

    std::unique_ptr<Ui::TFormKotuzaiSikenItiranhyo> ui;
    std::unique_ptr<TKotuzaiSikenItiranhyo> summary_;
    TFormPrintSet* printSet_ = nullptr;  // during a print
};

extern GlobalWindow<TFormKotuzaiSikenItiranhyo> FormKotuzaiSikenItiranhyo;
