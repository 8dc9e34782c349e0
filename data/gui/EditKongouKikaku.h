#pragma once
#include <QDialog>
#include <memory>

#include "data/KongouKikaku.h"
#include "data/gui/WorkingObject.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfrmEditKongouKikaku;
}

// The mixture-standard editor "混合物の規格". It owns the working object
// `KongouKikaku`; callers preset the name box, show it modally and after OK
// load the standard named by GetKikakumei.
class TfrmEditKongouKikaku : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditKongouKikaku(QWidget* parent = nullptr);
    ~TfrmEditKongouKikaku() override;

    // The name the working object holds (after "登録" the name in the box).
    QString GetKikakumei() const;
    // The text of the name box, which callers preset before showing.
    void SetNameBoxText(const QString& name);

    TKongouKikaku* KikakuObject() const { return kikaku_.get(); }

public slots:
    void Button1Click();     // 登録
    void DeleteItemClick();  // 削除
    void ComboBox1Click();   // a name chosen from the list
    void ComboBox1DropDown();
    void StringGridEnter();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void WriteHeadings();
    void InitFile();
    void ShowKikaku();

    std::unique_ptr<Ui::TfrmEditKongouKikaku> ui;
    WorkingObject<TKongouKikaku> kikaku_;
};

// The one mixture-standard editor, created at start-up.
extern GlobalWindow<TfrmEditKongouKikaku> frmEditKongouKikaku;
