#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <initializer_list>

#include "data/MaterialFile.h"
#include "data/gui/WorkingObject.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class TComboBox;
class TvaSpread;

// The registration window every material kind shares: name, print name,
// origin, supplier and test date, a property grid, "保存(&S)" and
// "保存して閉じる(&C)", and the menu "ファイル". It doubles as a picker: a
// caller shows it modally and, when it answers OK, loads the material by
// SavedName and SavedDate. It answers OK only after a save that succeeded.
//
// A kind's window lays out its controls in its .ui file (with the names
// below), calls Bind after setupUi and supplies the grid titles and the
// copying of the grid to and from its working instance.
class TMaterialForm : public QDialog {
    Q_OBJECT

public:
    // Name and date text of the last "保存して閉じる(&C)" of the run.
    QString SavedName;
    QString SavedDate;

    // The controls every kind has (objectNames as the members).
    TComboBox* ComboBox1 = nullptr;  // "材料名"
    QLineEdit* Edit1 = nullptr;      // "印刷名"
    QLineEdit* Edit2 = nullptr;      // origin
    QLineEdit* Edit3 = nullptr;      // "納入者"
    TComboBox* ComboBox2 = nullptr;  // "試験日"
    QLabel* WeekdayLabel = nullptr;  // right of the date box
    TvaSpread* StringGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "保存(&S)"; a kind may have none
    QPushButton* Button1 = nullptr;  // "保存して閉じる(&C)"
    QMenuBar* MainMenu1 = nullptr;
    QAction* New1 = nullptr;     // "新規"
    QAction* N1 = nullptr;       // "材料削除"
    QAction* Delete1 = nullptr;  // "日付データ削除"
    QAction* close1 = nullptr;   // "閉じる"

    // Closing (the menu, the close box, Escape) asks to save what was typed
    // since the material was shown, loaded or saved.
    void reject() override;

protected:
    struct Options {
        QString weekdayLabel = "Label7";
        bool trimTexts = true;    // header texts and values trimmed when stored
        bool trimKey = false;     // the name and the date trimmed before the save
        bool clearOnNew = false;  // "新規" also clears the working instance
        bool trimShown = false;   // texts trimmed when a record is shown
        QString saveButton = "BitBtn1";
        bool clearOnShow = true;  // showing empties the window and the instance
        const char* deleteDateCaption = "日付データ削除";
    };

    explicit TMaterialForm(QWidget* parent = nullptr);

    // Finds the common controls (after setupUi), adds the menu above
    // `client` and connects the handlers.
    void Bind(TMaterial* material, QWidget* client, const Options& options);

    // The titles of the grid.
    virtual void WriteTitles() = 0;
    // Grid into the working instance (header texts and date are done).
    virtual void StoreValues() = 0;
    // Working instance into the grid (header texts and date are done).
    virtual void ShowValues() = 0;
    // Each time the window becomes active again.
    virtual void FormActivate() {}

    // The measured values the program computes with: the cells of `cols` in
    // `rows` (every row when none are given) take a number or "-"; the other
    // cells, values only printed as typed and the standards, take any text.
    static void NumbersIn(TvaSpread* grid, const QList<int>& cols, const QList<int>& rows = {});

    // Column widths in pixels, the title column first, and the row height.
    void SetGridSizes(std::initializer_list<int> widths, int rowHeight);

    // A grid text as it is stored (trimmed when the kind trims), and back.
    QString StoredCell(int col, int row) const;
    void ShowCell(int col, int row, const QString& text);
    QString Stored(const QString& text) const;
    QString Shown(const QString& text) const;

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Handlers, named after control and event.
    void FormShow();
    virtual void ComboBox1DropDown();
    void ComboBox1Click();
    void ComboBox2DropDown();
    void ComboBox2Click();
    void ComboBox2Change();
    void BitBtn1Click();
    void Button1Click();
    void New1Click();
    void N1Click();
    void Delete1Click();
    void close1Click();

    // Empties the boxes and the grid and writes the titles.
    virtual void NewEntry();
    // Window into the working instance; false (after the message) when the
    // date text is not a date.
    bool StoreMaterial();
    void ShowMaterial();
    void ShowWeekday();
    // Copies the window in and saves it with `mode`; true when written.
    bool SaveMaterial(int mode);
    // The window as it is now is what the material holds: closing asks
    // nothing until the user changes it. A kind that sets controls after the
    // base's showing marks again.
    void MarkShown();
    // The name or date text as it is saved under.
    QString KeyText(const QString& text) const;

private:
    // Before a save writes over a material the window does not show.
    bool MayWriteOver(const QString& name) const;
    // What the user can change on the window: the texts of its boxes and
    // cells and, with `choices`, its lists and buttons; controls with the
    // property "notData" (a choice for the run, not the material's) are left
    // out.
    QString EntryImage(bool choices) const;

    TMaterial* material_ = nullptr;
    Options options_;
    // The file of the material the window shows, loaded or saved; empty for
    // a new one. The date of its test on show (0 for none).
    QString shownFile_;
    TDateTime shownDate_ = 0;
    QString shownImage_, shownTexts_;
};
