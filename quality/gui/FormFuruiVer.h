#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormFuruiVer;
}
class QLineEdit;
class QPushButton;

// "バージョン情報" of the sieve test: its title, the program's version and a
// way to the maker's home page (the HomePageUrl setting).
class TFormFuruiVer : public QDialog {
    Q_OBJECT
public:
    explicit TFormFuruiVer(QWidget* parent = nullptr);
    ~TFormFuruiVer() override;

    QLineEdit* Edit1;      // version
    QPushButton* Button1;  // home page

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormFuruiVer> ui;
};
