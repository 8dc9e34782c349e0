#pragma once
#include <QList>
#include <memory>

#include "design/MokuhyoRyudo.h"
#include "design/gui/StepWindow.h"

class TStringGrid;

namespace Ui {
class TFormMokuhyoRyudo;
}

// Step 1 of the data-entry sequence: the target grading of every used sieve
// against the standard range and its centre, on a table and a grading chart.
// Only the target column can be typed into.
class TFormMokuhyoRyudo : public StepWindow {
    Q_OBJECT
public:
    explicit TFormMokuhyoRyudo(QWidget* owner = nullptr);
    ~TFormMokuhyoRyudo() override;

    TStringGrid* StringGrid1;

    void FormClear();
    // "初期値": every target back to the centre.
    void BitBtn1Click();
    void DrawChart();
    // The grid's body rows as the record sees them.
    QList<MokuhyoRyudoRow> GridRows() const;

protected:
    void FormShow() override;
    void StoreStep() override;

private:
    void LoadGrid();
    // The typed targets are numbers; false, with a message at the first that
    // is not, when the step cannot be stored.
    bool TargetsAccepted();
    std::unique_ptr<Ui::TFormMokuhyoRyudo> ui;
    // The sieve of each body row, in order.
    QList<int> sieves_;
    // The standard's range text of each row as the record holds it: the grid
    // shows it as a range is read ("95～100"), and stores it back unchanged.
    QList<QString> ranges_;
    // The target of each body row as loaded.
    QList<QString> loaded_;
    bool loading_ = false;
};

extern TFormMokuhyoRyudo* FormMokuhyoRyudo;
