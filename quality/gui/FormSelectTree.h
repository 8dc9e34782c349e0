#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormSelectTree;
}
class QPushButton;
class QTreeWidget;

// Picks one test date under a data name: the caller fills the tree (data
// names as roots, their dates as children), shows the dialog and, on the
// answer 1, reads the selected node and its parent.
class TFormSelectTree : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelectTree(QWidget* parent = nullptr);
    ~TFormSelectTree() override;

    QTreeWidget* ttTreeView1;
    QPushButton* BitBtn1;  // choose
    QPushButton* BitBtn2;  // cancel

private:
    std::unique_ptr<Ui::TFormSelectTree> ui;
};
