#pragma once
#include <QDialog>
#include <memory>

#include "data/GozaiDef.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfrmEditZairyoName;
}

// The ordered list of names of the quality-control master ("材料名のリスト");
// a tab per kind of list.
class TfrmEditZairyoName : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditZairyoName(QWidget* parent = nullptr);
    ~TfrmEditZairyoName() override;

public slots:
    void FormActivate();       // fills the list of the tab
    void Button1Click();       // リストに追加
    void Button2Click();       // リストから削除
    void SpeedButton1Click();  // up
    void SpeedButton2Click();  // down
    void LoadNames1Click();    // 合材名の読込
    void Button4Click();       // 再読込
    void Button3Click();       // OK

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Swap(int from, int to);

    std::unique_ptr<Ui::TfrmEditZairyoName> ui;
    std::unique_ptr<TZairyoIndex> index_;
};

extern GlobalWindow<TfrmEditZairyoName> frmEditZairyoName;
