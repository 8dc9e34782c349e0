#pragma once
#include <QDialog>
#include <memory>

#include "data/gui/WorkingObject.h"
#include "data/uRyudoKikaku.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfrmEditRyudoKikaku;
}

// The grading-standard editor "粒度規格の登録": a name box, the table of the 19
// sieves with their range texts, and the grading chart of the ranges. It owns
// the working object RyudoKikakuObj. Callers preset the name box, show the
// window modally and, after OK, load the standard named by GetKikakumei.
class TfrmEditRyudoKikaku : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditRyudoKikaku(QWidget* parent = nullptr);
    ~TfrmEditRyudoKikaku() override;

    // The text of the name box.
    QString GetKikakumei() const;
    void SetNameBoxText(const QString& name);

public slots:
    void FormShow();
    void FormActivate();
    void ComboBox1Click();     // a name chosen from the list
    void ComboBox1DropDown();  // the list opens
    void BitBtn1Click();       // 登録
    void Delete1Click();       // 削除
    void StringGrid1Enter();
    void DrawChart();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowRanges();

    std::unique_ptr<Ui::TfrmEditRyudoKikaku> ui;
    WorkingObject<uRyudoKikaku::TRyudoKikaku> kikaku_;
};

// The one grading-standard editor, created at start-up.
extern GlobalWindow<TfrmEditRyudoKikaku> frmEditRyudoKikaku;
