#pragma once
#include <QDialog>
#include <memory>

#include "data/UnitRyudoKikaku.h"
#include "platform/gui/GlobalWindow.h"

class QMenu;

namespace Ui {
class TFormRyudoKikaku;
}

// The editor of the aggregate grading standards "粒度規格の登録": a name box,
// the 19 sieves with their range texts and the grading chart of the ranges.
// The quality-control master and the sieve test open it modally; after OK
// the chosen standard's name is in the name box (GetKikakumei).
class TFormRyudoKikaku : public QDialog {
    Q_OBJECT
public:
    explicit TFormRyudoKikaku(QWidget* parent = nullptr);
    ~TFormRyudoKikaku() override;

    // The text of the name box.
    QString GetKikakumei() const;
    const UnitRyudoKikaku::TRyudoKikaku& Kikaku() const { return *kikaku_; }

public slots:
    void FormShow();
    void FormActivate();
    void ComboBox1Click();     // a name chosen from the list
    void ComboBox1DropDown();  // the list opens
    void BitBtn1Click();       // 登録
    void BitBtn3Click();       // 採用
    void Delete1Click();       // データ削除
    void New1Click();          // 新規作成
    void DrawChart();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowSieveLabels();
    void ShowRanges();
    void FormToObject();
    // Form to object, then Save; false (after a message) when nothing was stored.
    bool Register();

    std::unique_ptr<Ui::TFormRyudoKikaku> ui;
    std::unique_ptr<UnitRyudoKikaku::TRyudoKikaku> kikaku_;
    QMenu* popup_ = nullptr;
};

// The editor created at start-up.
extern GlobalWindow<TFormRyudoKikaku> FormRyudoKikaku;
