#pragma once
#include <QDialog>
#include <memory>

#include "data/Hacchusya.h"

namespace Ui {
class TfrmEditHacchusya;
}

// "発注者の登録": registers clients (name and officer).
class TfrmEditHacchusya : public QDialog {
    Q_OBJECT
public:
    // Makes sure the client table exists (a database error passes to the
    // caller).
    explicit TfrmEditHacchusya(QWidget* parent = nullptr);
    ~TfrmEditHacchusya() override;

public slots:
    void ComboBox1DropDown();
    void ComboBox1Click();  // a name chosen from the list
    void Button1Click();    // 登録(&O)
    void New1Click();
    void Delete1Click();

private:
    void ShowHacchusya();

    std::unique_ptr<Ui::TfrmEditHacchusya> ui;
    THacchusya hacchusya_;
};
