#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmListBox;
}
class QListWidget;
class QPushButton;

// A pick list: the caller fills ListBox1, sets the caption and shows the
// window modally; "&OK" (or a double click) answers 1.
class TfrmListBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListBox(QWidget* parent = nullptr);
    ~TfrmListBox() override;

    QListWidget* ListBox1;
    QPushButton* Button1;  // &OK

    // The selected item; empty when none is selected.
    QString PickedItem() const;

private:
    std::unique_ptr<Ui::TfrmListBox> ui;
};
