#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormKijiEdit;
}
class QPlainTextEdit;
class QPushButton;

// "記事の編集画面": the notes of a sample that the list print shows, kept in
// a text file named after the data name of FuruiwakeSikenObj.
class TFormKijiEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormKijiEdit(QWidget* parent = nullptr);
    ~TFormKijiEdit() override;

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // register
    QPushButton* BitBtn2;  // close

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BitBtn1Click();
    std::unique_ptr<Ui::TFormKijiEdit> ui;
};
