#pragma once
#include <QDialog>
#include <QUrl>
#include <memory>

namespace Ui {
class TFormVerInfo;
}
class QLabel;
class QPushButton;

// The setting that holds the maker's home page, and what it is when unset.
inline constexpr const char* kHomePageSetting = "HomePageUrl";
inline constexpr const char* kDefaultHomePage = "https://www.example.com/";

// The version box: the program's version and a way to the maker's home page.
class TFormVerInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerInfo(QWidget* parent = nullptr);
    ~TFormVerInfo() override;

    QLabel* Label2;
    QLabel* Image1;
    QLabel* StaticText1;
    QPushButton* Button1;  // home page

    // The address "ホームページ" opens.
    static QUrl HomePage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    std::unique_ptr<Ui::TFormVerInfo> ui;
};
