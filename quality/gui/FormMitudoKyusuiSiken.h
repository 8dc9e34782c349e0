#pragma once
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TFormMitudoKyusuiSiken;
}
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TComboBox;
class TFormPreview;
class TFormPrintSet;
class TMitudoKyusuiSiken;
class TvaSpread;

// "骨材の密度及び吸水率試験": one density and water-absorption test entered,
// computed, stored, linked to projects and printed. Everything it edits lives
// in MitudoKyusuiSikenObj, which the window owns. The close button answers 1
// (the caller then reads the data name and date boxes); "終了" and the title
// bar answer 2.
class TFormMitudoKyusuiSiken : public QDialog {
    Q_OBJECT
public:
    // Throws AppError when the table folder cannot be created.
    explicit TFormMitudoKyusuiSiken(QWidget* parent = nullptr);
    ~TFormMitudoKyusuiSiken() override;

    TComboBox* ComboBox1;            // data name
    QLineEdit* Edit1;                // print name
    TComboBox* ComboBox2;            // test date
    TComboBox* ComboBox3;            // tester
    QLineEdit* Edit4;                // room temperature (hidden)
    QLineEdit* Edit5;                // humidity (hidden)
    QLineEdit* Edit6;                // origin
    QLineEdit* Edit7;                // drying temperature (hidden)
    QLineEdit* Edit8;                // flask volume
    QRadioButton* RadioGroup1Item0;  // coarse
    QRadioButton* RadioGroup1Item1;  // fine
    TvaSpread* vaSpread11;
    QPlainTextEdit* Memo1;
    QListWidget* ListBox1;  // linked projects
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* Button1;  // Enter direction
    QToolButton* SpeedButton1;
    QPushButton* BitBtn1;   // print
    QPushButton* BitBtn2;   // from the mix-design data
    QPushButton* BitBtn3;   // stored dates
    QPushButton* BitBtn5;   // save
    QPushButton* BitBtn6;   // close
    QPushButton* BitBtn7;   // simulation
    QPushButton* BitBtn10;  // link a project
    QPushButton* BitBtn11;  // unlink a project
    QPushButton* BitBtn13;  // project registration

    // Asks for a text (caption, prompt, value in and out); false on cancel.
    // Tests replace it.
    std::function<bool(const QString&, const QString&, QString&)> InputQuery;

    int Kind() const;  // 0 coarse, 1 fine
    void SetKindLabels();
    void ClearScreen();
    void ScreenToRecord();
    void RecordToScreen();
    void Recalculate();
    void RefreshProjects();
    void RunSimulation();

    void NewClick();
    void OpenClick();
    void SaveClick();
    void SaveAsClick();
    void SelectDeleteClick();
    void DeleteClick();
    void PrintClick();
    void PrintOrPreview(int mode, int choice, const QString& projectText);
    void PrintToPdf();
    void HelpAboutItemClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void SetupGrid();
    void ConnectCommands();
    void DataNameClick();
    void DateClick();
    void StoredDatesClick();
    void CalendarClick();
    void FromMixDataClick();
    void LinkProjectClick();
    void UnlinkProjectClick();
    void ProjectDoubleClick();
    void DataPathClick();
    bool ChooseFromList(const QString& caption, const QStringList& items, QString& chosen);
    void SetUpPage(TFormPreview& preview);

    std::unique_ptr<Ui::TFormMitudoKyusuiSiken> ui;
    std::unique_ptr<TMitudoKyusuiSiken> record_;
    TFormPrintSet* printSet_ = nullptr;
};

extern TFormMitudoKyusuiSiken* FormMitudoKyusuiSiken;
