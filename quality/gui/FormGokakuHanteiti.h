#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormGokakuHanteiti;
}
class TFormGokakuHanteitiKeisanHouhou;
class TFormPrintSet;
class TGokakuHanteiti;

// "合格判定値": the acceptance values of the batch-weighing records for the
// mix definition GokakuGozaiDef (which, with GokakuPlant, the caller provides
// before creating the window): the standard weighing of a batch, the symbols
// and the values I and II, and the print of their two-page sheet. For a
// mixture with recycled aggregate it first asks which guideline applies.
class TFormGokakuHanteiti : public QDialog {
    Q_OBJECT
public:
    // Creates the guideline chooser and the window's TGokakuHanteiti.
    explicit TFormGokakuHanteiti(QWidget* parent = nullptr);
    ~TFormGokakuHanteiti() override;

    // Runs the calculation and fills the grids and edits.
    void ShowGokakuHanteiti();
    // The sheet into the preview: shown, or printed all at once.
    void PreviewGokakuHanteiti(bool print);
    // The sheet printed on the first PDF printer (TPrinter::PdfPrinterIndex).
    void PdfGokakuHanteiti();

public slots:
    void FormShow();
    void CheckBox1Click();
    void CheckBox2Click();
    void BitBtn2Click();  // 印刷

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TakePrintSettings(class TFormPreview& preview);
    bool DrawSheet(class TFormPreview& preview);

    std::unique_ptr<Ui::TFormGokakuHanteiti> ui;
    std::unique_ptr<TFormGokakuHanteitiKeisanHouhou> chooser_;
    TGokakuHanteiti* hanteiti_ = nullptr;  // owned as a child
    TFormPrintSet* printSet_ = nullptr;    // while the print command runs
};

extern TFormGokakuHanteiti* FormGokakuHanteiti;
