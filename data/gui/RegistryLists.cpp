/*
 * List helpers for the registry editors; each first reads a registry list into a local QStringList
 * through ReportErrors, so a failed read leaves the box or the picker untouched.
 */
#include "data/gui/RegistryLists.h"

#include <QListWidget>

#include "data/gui/frmListBox.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"

void MoveSelectedItem(QListWidget* list, int step)
{
    const int from = list->currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= list->count())
        return;
    // takeItem shifts the later rows up, so inserting at `to` swaps the neighbours: [a,b,c] at row
    // 0 with step +1 gives [b,a,c].
    list->insertItem(to, list->takeItem(from));
    list->setCurrentRow(to);
}

void ListIntoBox(TComboBox* box, void (*list)(QStringList&))
{
    QStringList items;
    if (ReportErrors([&] { list(items); }))
        box->SetItems(items);
}

QString PickFromList(QWidget* parent, const QString& caption, void (*list)(QStringList&))
{
    QStringList items;
    if (!ReportErrors([&] { list(items); }))
        return {};
    TfrmListBox picker(parent);
    picker.setWindowTitle(caption);
    picker.SetItems(items);
    return picker.exec() == 1 ? picker.PickedItem() : QString();
}
