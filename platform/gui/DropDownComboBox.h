#pragma once
#include <QComboBox>

// A combo box that announces the opening of its list before the list shows,
// so a window can fill the items from its file at that moment.
class DropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownComboBox(QWidget* parent = nullptr);

    // Replaces the items with names, sorted alphabetically, keeping the typed text.
    void SetSortedItems(QStringList names);

    void showPopup() override;

signals:
    void dropDown();
};
