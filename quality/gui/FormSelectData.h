#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <memory>

#include "quality/SelectDataSource.h"

namespace Ui {
class TFormSelectData;
}
class QListWidget;
class QPushButton;
class QTabWidget;

// Picks a material, a mixture or a quality-control mix definition whose
// grading a test window takes over. The caller may hide tabs and choose the
// active one, shows the dialog and, on the answer 1, reads the results.
class TFormSelectData : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelectData(QWidget* parent = nullptr);
    ~TFormSelectData() override;

    // The results of the last choice.
    QString Name;
    QString PrintName;
    QString DateText;
    QString StandardName;
    std::array<QString, 19> Percent;  // % passing of sieve row 0 to 18

    QTabWidget* PageControl1;  // "配合設計データ", "合材データ"
    QTabWidget* PageControl2;  // one tab per kind of material
    QPushButton* BitBtn1;      // choose
    QPushButton* BitBtn2;      // close

    // The list of a kind (the quality-control mix definitions included).
    QListWidget* List(SelectDataKind kind) const;
    // Shows or hides the tab of a material kind (not the mix definitions).
    void SetTabVisible(SelectDataKind kind, bool visible);
    // Makes the tab of a kind current, with its first line selected when it
    // has one (the lists are filled on show, so this is done there).
    void SetActiveKind(SelectDataKind kind);

    // Fills the results from the selected line of the visible list; answers
    // nothing (the button's click does). False when nothing was taken.
    bool Choose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillLists();
    SelectDataKind CurrentKind() const;
    std::unique_ptr<Ui::TFormSelectData> ui;
    std::array<QListWidget*, 10> lists_{};
    bool selectFirst_ = false;
};
