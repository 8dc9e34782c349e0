#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormPrintRange;
}
class QListWidget;
class QRadioButton;

// "印刷範囲設定": which sieve tests a report print covers: the one shown, all
// of its data name, or those linked to the project chosen in the list (the
// list is usable only with that choice).
class TFormPrintRange : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrintRange(QWidget* parent = nullptr);
    ~TFormPrintRange() override;

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QListWidget* ListBox1;

    // 0 the shown test, 1 all tests, 2 the tests of one project.
    int Choice() const;

private:
    std::unique_ptr<Ui::TFormPrintRange> ui;
};
