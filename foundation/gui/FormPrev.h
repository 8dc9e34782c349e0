#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormPrev;
}
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class TPrevX;

// The preview of the mix-design report: the pages the print window recorded,
// paged with "＜＜" and "＞＞", zoomed and printed.
class TFormPrev : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrev(QWidget* parent = nullptr);
    ~TFormPrev() override;

    TPrevX* PrevX1;
    QScrollArea* ScrollBox1;
    QWidget* Panel1;
    QPushButton* BitBtn1;  // previous page
    QPushButton* BitBtn2;  // next page
    QPushButton* BitBtn4;  // print all
    QPushButton* BitBtn7;  // print this page
    QPushButton* BitBtn6;  // zoom in
    QPushButton* BitBtn5;  // zoom out
    QPushButton* BitBtn3;  // close
    QLineEdit* Edit1;      // "nページ／mページ"
    QLineEdit* Edit2;      // zoom "n％"

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();
    void ShowPageAndZoom();
    void LayOut();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn7Click();
    void BitBtn6Click();
    void BitBtn5Click();
    std::unique_ptr<Ui::TFormPrev> ui;
};

extern GlobalWindow<TFormPrev> FormPrev;
