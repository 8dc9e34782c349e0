#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormGozaiDefVer;
}

// The setting that names the maker in the version box, and its default.
inline constexpr const char* kMakerNameSetting = "MakerName";
inline constexpr const char* kDefaultMakerName = "Kelvora";

// The version box of the mix-definition editor.
class TFormGozaiDefVer : public QDialog {
    Q_OBJECT
public:
    explicit TFormGozaiDefVer(QWidget* parent = nullptr);
    ~TFormGozaiDefVer() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();  // ホームページ
    std::unique_ptr<Ui::TFormGozaiDefVer> ui;
};

extern GlobalWindow<TFormGozaiDefVer> FormGozaiDefVer;
