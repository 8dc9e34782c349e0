#pragma once
#include <QDialog>
#include <memory>

#include "data/Koji.h"

namespace Ui {
class TfrmEditKoji;
}
class QButtonGroup;

// "工事名の登録": registers construction projects with their client,
// contractor, site agent and print style. Button2 reads "登録" while the
// screen holds changes and saves them; otherwise it reads "閉じる".
class TfrmEditKoji : public QDialog {
    Q_OBJECT
public:
    // Makes sure the project tables exist (a database error passes to the
    // caller).
    explicit TfrmEditKoji(QWidget* parent = nullptr);
    ~TfrmEditKoji() override;

    // The chosen print style, 0 to 2.
    int RadioGroup1Index() const;
    void SetRadioGroup1Index(int index);

public slots:
    void FormActivate();
    void Changed();       // any edit: Button2 offers "登録"
    void Button1Click();  // 工事検索
    void Button2Click();  // 登録 / 閉じる
    void New1Click();
    void Delete1Click();
    void Simei1Click();
    void Hacchusya1Click();
    void Ukeoisya1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowKoji();
    void TakeScreen();

    std::unique_ptr<Ui::TfrmEditKoji> ui;
    QButtonGroup* styles_;
    TKoji koji_;
};
