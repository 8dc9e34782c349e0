#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmListBox;
}
class QListView;
class QPushButton;
class QStringListModel;

// A pick list: the caller fills it (SetItems), sets the caption and shows the
// window modally; "&OK" (or a double click on a line) answers 1. The lines
// are plain texts over one model, so a list of every registered project
// opens at once.
class TfrmListBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListBox(QWidget* parent = nullptr);
    ~TfrmListBox() override;

    QListView* ListBox1;
    QPushButton* Button1;  // &OK

    void SetItems(const QStringList& items);
    QStringList Items() const;
    // Selects the line holding exactly text; false when there is none.
    bool SelectItem(const QString& text);

    // The selected item; empty when none is selected.
    QString PickedItem() const;

private:
    class Lines;
    std::unique_ptr<Ui::TfrmListBox> ui;
    QStringListModel* items_;
    Lines* lines_;
};
