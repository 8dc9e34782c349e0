#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class TFormPrint;
}

// The print window "印刷設定フォーム", shown without blocking the main window
// after it has stored its screen into the record. For now it holds only its
// "閉じる" button; the report items, printer and preview come with the
// report drawing.
class TFormPrint : public QWidget {
    Q_OBJECT
public:
    explicit TFormPrint(QWidget* parent = nullptr);
    ~TFormPrint() override;

private:
    std::unique_ptr<Ui::TFormPrint> ui;
};

// The one print window, created at start-up.
extern TFormPrint* FormPrint;
