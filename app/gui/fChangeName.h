#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfChangeName;
}
class QLineEdit;
class QPushButton;

// "名前を変えて保存": asks for the new name of the mixture (at most 32
// characters). OK answers 1, キャンセル 2.
class TfChangeName : public QDialog {
    Q_OBJECT
public:
    explicit TfChangeName(QWidget* parent = nullptr);
    ~TfChangeName() override;

    QLineEdit* Edit1;      // 新しい名前
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // キャンセル

private:
    std::unique_ptr<Ui::TfChangeName> ui;
};

// The one rename dialog, created at start-up.
extern GlobalWindow<TfChangeName> fChangeName;
