#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormMitudoKyusuiKankyoSettei;
}

// "環境設定フォーム": whether the water absorption is computed to three
// decimals. "登録" writes the choice and answers 1; closing writes nothing.
class TFormMitudoKyusuiKankyoSettei : public QDialog {
    Q_OBJECT
public:
    explicit TFormMitudoKyusuiKankyoSettei(QWidget* parent = nullptr);
    ~TFormMitudoKyusuiKankyoSettei() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormMitudoKyusuiKankyoSettei> ui;
};
