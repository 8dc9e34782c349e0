#pragma once
#include <QDialog>
#include <memory>
#include <optional>

#include "data/Plant.h"
#include "data/gui/WorkingObject.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TFormPlant;
}

// The plant registration window "プラントの登録". It owns the working plant
// object `Plant`; after OK the caller loads the plant named SavedName.
class TFormPlant : public QDialog {
    Q_OBJECT
public:
    explicit TFormPlant(QWidget* parent = nullptr);
    ~TFormPlant() override;

    // The name "登録" saved the plant under.
    QString SavedName;

    TPlant* PlantObject() const { return plant_.get(); }

    // The next showing opens on this plant (a mixture's) instead of the
    // standard one: as the file holds it now, or as given when the file no
    // longer holds it. So "登録" there registers what the plant lacks and
    // leaves the mixture with the plant it has.
    void OpenOn(const PlantRecord& plant) { openOn_ = plant; }

public slots:
    void Button1Click();       // 登録
    void NewItemClick();       // 新規
    void DeleteItemClick();    // プラント削除
    void RegisterItemClick();  // プラント登録
    void ComboBox1Click();     // a name chosen from the list
    void ComboBox1DropDown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ResetForm();
    void ShowPlant();
    void FormToPlant();
    // Saves under the name in the box; false (after the message) when the
    // name is empty or the file refused the plant.
    bool SaveFromForm();
    int InitialWeighingIndex() const;

    std::unique_ptr<Ui::TFormPlant> ui;
    WorkingObject<TPlant> plant_;
    std::optional<PlantRecord> openOn_;
};

// The one plant window, created at start-up.
extern GlobalWindow<TFormPlant> FormPlant;
