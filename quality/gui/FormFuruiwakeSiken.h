#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>

#include "platform/DateTime.h"
#include "quality/FuruiwakeCalc.h"

namespace Ui {
class TFormFuruiwakeSiken;
}
class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TComboBox;
class TFormFuruiwakeSikenSim;
class TFormPrintSet;
class TFuruiwakeSiken;
class TvaSpread;

// "フルイ分け試験": one sieve analysis test entered, recalculated, stored,
// linked to projects and printed. The record it edits is FuruiwakeSikenObj.
// A caller may fill the name, print name, date, origin and tester boxes
// before showing it; "閉じる(&C)" answers 6, the title bar 2.
class TFormFuruiwakeSiken : public QDialog {
    Q_OBJECT
public:
    explicit TFormFuruiwakeSiken(QWidget* parent = nullptr);
    ~TFormFuruiwakeSiken() override;

    TComboBox* ComboBox3;  // data name
    QLineEdit* Edit1;      // print name
    TComboBox* ComboBox5;  // test date
    TComboBox* ComboBox4;  // grading standard
    TComboBox* ComboBox1;  // tester
    QLineEdit* Edit13;     // origin
    QLineEdit* Edit9;      // total of No.1
    QLineEdit* Edit12;     // total of No.2
    QLineEdit* Edit10;     // weight decimals
    QLineEdit* Edit11;     // percent decimals
    TvaSpread* vaSpread11;
    QListWidget* ListBox1;  // linked projects
    QPlainTextEdit* Memo1;  // remarks
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QPushButton* BitBtn4;  // simulation
    QPushButton* BitBtn5;  // save
    QPushButton* BitBtn6;  // close

    TFuruiwakeSiken& Record() { return *record_; }
    TFormFuruiwakeSikenSim* Simulation() { return sim_; }
    // The dates chosen for the list print.
    QStringList ListPrintDates;

    void ClearScreen();
    void RecordToScreen();
    void ShowStandard();
    void ScreenToRecord();
    void DrawGradingCurve();
    void RefreshProjectList();

    void RecalcFromRetained();
    void RecalcFromCumulative();
    void RecalcFromPassing();
    void RecalcFromPercent();
    // A committed edit or Enter in the grid: the recalculation of the column.
    void GridCommitted(int col);
    // "再計算": the recalculation chosen in the group.
    void RecalcButton();

    void SaveData();          // "登録"
    void OpenData();          // "開く(&O)..."
    void SelectDelete();      // "選択して削除"
    void DeleteShown();       // "削除(&D)"
    void ChooseDataName();    // a name chosen from the data name box
    void ChooseDate();        // a date chosen from the date box
    void ChooseStandard();    // a standard chosen from the standard box
    void StoredDates();       // "試験日"
    void PickDate();          // the calendar button
    void TakeMixData();       // "配合ﾃﾞｰﾀ"
    void LinkProject();       // "工事情報登録・追加"
    void UnlinkProject();     // "登録済み工事情報抹消"
    void OpenProjectTests();  // double click on a project line
    void RegisterStandard();  // "粒度規格"
    void EditNotes();         // "記事の編集"
    void PrintReport();       // "印刷"
    void PrintList();         // "一覧表印刷"
    void ExportText();        // "テキストで出力(&T)"
    // Draws the pages of one print kind (0 report, 1 list, 2 project, 3 all)
    // and prints them or shows the preview.
    void PrintOrPreview(bool toPrinter, int kind);
    void PrintToPdf(int kind);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Esc presses "再計算", the window's cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    FuruiwakeGrid ReadGrid() const;
    void WriteGrid(const FuruiwakeGrid& g);
    void SetupGrid();
    void LoadAndShow(const QString& name, TDateTime date);
    void RunPrintSettings(int kind);
    void DrawKind(class TPageRecorder& prev, const QString& font, int kind);
    void Activated();
    void BlockCommand(int action);
    int W() const;
    int P() const;

    std::unique_ptr<Ui::TFormFuruiwakeSiken> ui;
    std::unique_ptr<TFuruiwakeSiken> record_;
    TFormFuruiwakeSikenSim* sim_ = nullptr;
    TFormPrintSet* printSet_ = nullptr;
    QString printKoji_;        // the project of kind 2
    QString printerOverride_;  // the job title of a PDF output
    int pdfPrinter_ = -1;      // the PDF printer of a PDF output
    bool firstActivation_ = true;
    bool busy_ = false;
};

extern TFormFuruiwakeSiken* FormFuruiwakeSiken;
