#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TFormDateSelect;
}
class QLabel;
class QListWidget;
class QPushButton;

// "日付選択": which test dates of one data name the list print overlays. Every
// date starts checked; the picture shows the standard band and the curves of
// the checked dates.
class TFormDateSelect : public QDialog {
    Q_OBJECT
public:
    explicit TFormDateSelect(QWidget* parent = nullptr);
    ~TFormDateSelect() override;

    QListWidget* CheckListBox1;
    QLabel* Image1;
    QPushButton* BitBtn1;  // choose
    QPushButton* BitBtn2;  // close

    void SetDates(const QString& dataName, const QStringList& dates);
    // The checked dates in list order.
    QStringList CheckedDates() const;
    void DrawChart();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormDateSelect> ui;
    QString dataName_;
    bool drawing_ = false;
};
