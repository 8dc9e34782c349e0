#pragma once
#include <QDialog>
#include <memory>
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormAraiSikenInjiSentaku;
}
class QComboBox;
class QPushButton;
class QRadioButton;

// "印字選択": print the sheet shown (0) or every sheet of the data name in
// date order (1), optionally only those of one project. "選択" answers 1.
class TFormAraiSikenInjiSentaku : public QDialog {
    Q_OBJECT
public:
    explicit TFormAraiSikenInjiSentaku(QWidget* parent = nullptr);
    ~TFormAraiSikenInjiSentaku() override;

    QRadioButton* RadioGroup1Item0;
    QRadioButton* RadioGroup1Item1;
    QComboBox* ComboBox1;  // project, code + ":" + name or free text
    QPushButton* BitBtn1;  // choose
    QPushButton* BitBtn2;  // cancel

    int Choice() const;

private:
    void ChoiceChanged();
    std::unique_ptr<Ui::TFormAraiSikenInjiSentaku> ui;
};

extern GlobalWindow<TFormAraiSikenInjiSentaku> FormAraiSikenInjiSentaku;
