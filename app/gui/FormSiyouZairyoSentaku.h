#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include "platform/gui/GlobalWindow.h"

#include "platform/DateTime.h"
#include "platform/ShortString.h"

class QCheckBox;
class QPushButton;
class TComboBox;
class TMaterial;
class TMaterialForm;
struct GozaiRecord;

namespace Ui {
class TFormSiyouZairyoSentaku;
}

// "骨材の選択": sets up a mixture on one page. A mixture file, the grading
// and mixture standards and every material of the mix with its test date are
// picked here, each straight into the live record Gozai; nothing is saved to
// a file. The main window shows it modally and, after OK, shows the record.
//
// Fourteen material rows, each a pick button, a box "name:yyyy/mm/dd" and a
// clear button "消去"; pigment and additive material are picked on the main
// window only.
class TFormSiyouZairyoSentaku : public QDialog {
    Q_OBJECT

public:
    explicit TFormSiyouZairyoSentaku(QWidget* parent = nullptr);
    ~TFormSiyouZairyoSentaku() override;

    // The kinds of the rows, and the rows' order on the window.
    enum Kind { kAsphalt, kModifier, kStonePowder, kNewAggregate, kRecycled, kRecyclingAdditive };
    static constexpr int kRowCount = 14;

    // Loads the mixture Name of the current directory into Gozai (an old
    // layout is offered for conversion) and shows it. An empty name does nothing.
    void OpenSelectedMixture(const QString& name);
    // The window from Gozai.
    void ShowSelection();
    // The new-aggregate window as a picker for new-aggregate slot 0 to 6, and
    // the recycled-aggregate window for recycled slot 0 or 1. They return the
    // slot's box text as the slot then stands.
    QString PickAggregate(int slot);
    QString PickRecycledAggregate(int slot);

    // "name:yyyy/mm/dd" of a slot's header name and test date; empty for an empty slot.
    static QString EntryText(TDateTime date, const ShortString<32>& name);

    // Asked before a mixture file or "すべて消去" replaces the mixture in the
    // record; false leaves the record and the window as they were. Unset,
    // nothing is asked.
    std::function<bool()> QuerySaveChanges;

    // Controls the callers and the tests reach.
    TComboBox* ComboBox1;  // mixture
    TComboBox* ComboBox2;  // grading standard
    TComboBox* ComboBox3;  // mixture standard
    QCheckBox* CheckBox1;  // "毎回起動時に表示する"
    // The box, pick button and clear button of row 0 to 13.
    TComboBox* MaterialBox(int row) const;
    QPushButton* PickButton(int row) const;
    QPushButton* ClearButton(int row) const;

    // Handlers, named after control and event.
    void FormShow();
    void Reset();
    void BitBtn1Click();  // 合材選択
    void ComboBox1DropDown();
    void ComboBox1Click();
    void BitBtn2Click();  // 粒度規格選択
    void ComboBox2DropDown();
    void ComboBox2Click();
    void ComboBox2Change();
    void BitBtn3Click();  // 混合物規格
    void ComboBox3DropDown();
    void ComboBox3Click();
    void PickMaterial(int row);
    void ClearMaterial(int row);
    void MaterialDropDown(int row);
    void MaterialClick(int row);
    void BitBtn30Click();  // すべて消去
    void BitBtn17Click();  // 次へ

signals:
    // A mixture file was opened into Gozai, or "すべて消去" began a new one.
    void MixtureReplaced();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The kind's working instance and registration window (null while absent).
    static TMaterial* Material(Kind kind);
    static TMaterialForm* Window(Kind kind);
    // Loads a material into its kind's instance and, when that worked, copies
    // it into the row's slot. False leaves the slot as it was.
    bool LoadIntoSlot(int row, const QString& name, const QString& dateText);
    // The row's box from its slot.
    void ShowRow(int row);
    QString RowText(int row) const;
    QString PickInto(int row, TMaterialForm* window);
    GozaiRecord& Rec() const;
    // QuerySaveChanges, true when unset.
    bool MayReplaceMixture() const;

    std::unique_ptr<Ui::TFormSiyouZairyoSentaku> ui;
    // The mixture box's text before its list was opened, shown again when
    // the choice is not to replace the mixture.
    QString nameBeforeList_;
};

// The one selection window, created at start-up.
extern GlobalWindow<TFormSiyouZairyoSentaku> FormSiyouZairyoSentaku;
