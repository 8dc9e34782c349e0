/*
 * Declares the density test's version dialog, which refreshes its version and maker labels every
 * time it is shown.
 */
#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormMitudoKyusuiVer;
}

// The version box of the density test.
class TFormMitudoKyusuiVer : public QDialog {
    Q_OBJECT
public:
    explicit TFormMitudoKyusuiVer(QWidget* parent = nullptr);
    ~TFormMitudoKyusuiVer() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormMitudoKyusuiVer> ui;
};
