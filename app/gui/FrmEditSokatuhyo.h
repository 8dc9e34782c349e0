#pragma once
#include <QMainWindow>
#include <memory>

namespace Ui {
class TfrmEditSokatuhyo;
}

// The main window: the summary sheet of the one mixture being edited. Its
// creation creates the live mixture record and settles the data folder.
class TfrmEditSokatuhyo : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmEditSokatuhyo(QWidget* parent = nullptr);
    ~TfrmEditSokatuhyo() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    std::unique_ptr<Ui::TfrmEditSokatuhyo> ui;
};

extern TfrmEditSokatuhyo* frmEditSokatuhyo;
