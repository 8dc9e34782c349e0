#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TFormKotuzaiSikenItiranhyo;
}
class TKotuzaiSikenItiranhyo;

// "アスファルト混合物の骨材試験一覧表": the aggregate test summary window.
// This program never shows it; it exists for what its creation does at
// start-up: it creates the one summary object (KotuzaiSikenItiranhyoObj),
// offers to create the summary table when it is missing, makes sure the
// person table exists and clears the object. The object lives as long as
// the window.
class TFormKotuzaiSikenItiranhyo : public QDialog {
    Q_OBJECT
public:
    explicit TFormKotuzaiSikenItiranhyo(QWidget* parent = nullptr);
    ~TFormKotuzaiSikenItiranhyo() override;

private:
    std::unique_ptr<Ui::TFormKotuzaiSikenItiranhyo> ui;
    std::unique_ptr<TKotuzaiSikenItiranhyo> summary_;
};

extern TFormKotuzaiSikenItiranhyo* FormKotuzaiSikenItiranhyo;
