#pragma once
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormReadDataForm;
}
class QPushButton;
class QTreeView;
class ReadDataLines;

// Picks one or more lines of a list of data names and dates. The caller
// fills the list (AddItem), may change the caption and allow several
// selected lines, shows the dialog and, on the answer 1, reads the selection
// as (name, date) pairs. A click on a column heading sorts by that column; a
// second click on the same heading reverses the order.
//
// A laboratory lists every test it ever made here, so the lines are held as
// plain texts and the view makes only the rows it shows.
class TFormReadDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TFormReadDataForm(QWidget* parent = nullptr);
    ~TFormReadDataForm() override;

    QTreeView* ListView1;
    QPushButton* BitBtn1;  // choose
    QPushButton* BitBtn2;  // close

    void Clear();
    void AddItem(const QString& name, const QString& date);
    // Adds (name, date) lines at the end in one go.
    void AddItems(QList<QPair<QString, QString>> lines);
    void SetMultiSelect(bool on);
    // The (name, date) of the selected lines in list order.
    QList<QPair<QString, QString>> SelectedItems() const;

    // Sorts by a column as a click on its heading does.
    void ColumnClick(int column);

private:
    std::unique_ptr<Ui::TFormReadDataForm> ui;
    ReadDataLines* lines_;
    int sortColumn_ = -1;
    bool descending_ = false;
};

extern GlobalWindow<TFormReadDataForm> FormReadDataForm;

// (name, date) lines from a list of items with a name and a date.
template <class Items>
QList<QPair<QString, QString>> NameDateLines(const Items& items)
{
    QList<QPair<QString, QString>> lines;
    lines.reserve(items.size());
    for (const auto& item : items)
        lines.append({item.name, item.date});
    return lines;
}
