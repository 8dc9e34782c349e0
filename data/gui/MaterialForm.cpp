/*
 * Base window of the material editors. Bind finds the header widgets and the grid by object name,
 * limits the texts to their field sizes, builds the file menu and wires the commands to the bound
 * TMaterial. Loading fills the window through ShowMaterial and records an image of what is shown;
 * closing compares the current image with it to decide whether to ask about saving. Saves go
 * through SaveMaterial, which checks the date, copies the window into the material and asks before
 * replacing another material or another day's test. Options decide the trimming, the clearing on
 * show or new, and which widgets serve as the weekday label and the save button.
 */
#include "data/gui/MaterialForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>

#include "foundation/Conv.h"
#include "foundation/Trim.h"
#include "foundation/gui/EntryGuard.h"
#include "foundation/gui/GridAccess.h"
#include "platform/DateTime.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/OpenEdit.h"
#include "platform/gui/VaSpread.h"

using namespace Qt::StringLiterals;

TMaterialForm::TMaterialForm(QWidget* parent) : QDialog(parent)
{
    // A fixed single-border window with the system menu and the minimise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

// Must run after setupUi: every widget but the save button is looked up by name and asserted
// present, a check made only in debug builds.
void TMaterialForm::Bind(TMaterial* material, QWidget* client, const Options& options)
{
    material_ = material;
    options_ = options;
    ComboBox1 = findChild<TComboBox*>("ComboBox1");
    Edit1 = findChild<QLineEdit*>("Edit1");
    Edit2 = findChild<QLineEdit*>("Edit2");
    Edit3 = findChild<QLineEdit*>("Edit3");
    ComboBox2 = findChild<TComboBox*>("ComboBox2");
    WeekdayLabel = findChild<QLabel*>(options.weekdayLabel);
    StringGrid1 = findChild<TvaSpread*>("StringGrid1");
    BitBtn1 = findChild<QPushButton*>(options.saveButton);
    Button1 = findChild<QPushButton*>("Button1");
    Q_ASSERT(ComboBox1 && Edit1 && Edit2 && Edit3 && ComboBox2 && WeekdayLabel && StringGrid1 && Button1);
    // The four texts of the material's header, each held to its field.
    using Names = MaterialMaster<void>;
    // MaterialMaster<void> is used here only for the capacities of its field types.
    ComboBox1->SetMaxLength(decltype(Names::Name)::kCapacity);
    LimitBytes(Edit1, decltype(Names::PrintName)::kCapacity);
    LimitBytes(Edit2, decltype(Names::Origin)::kCapacity);
    LimitBytes(Edit3, decltype(Names::Supplier)::kCapacity);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu* file = MainMenu1->addMenu(u"ファイル"_s);
    file->setObjectName("File1");
    auto addItem = [&](const char* name, const char* caption) {
        QAction* a = file->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        return a;
    };
    New1 = addItem("New1", "新規");
    N1 = addItem("N1", "材料削除");
    // The options give this item's caption; it saves in mode 1.
    Delete1 = addItem("Delete1", options.deleteDateCaption);
    file->addSeparator();
    close1 = addItem("close1", "閉じる");
    layout()->setMenuBar(MainMenu1);
    // A fixed-size layout and a client frozen at its designed size keep the window from being
    // resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    client->setFixedSize(client->size());

    connect(ComboBox1, &TComboBox::DropDown, this, &TMaterialForm::ComboBox1DropDown);
    connect(ComboBox1, &TComboBox::Click, this, &TMaterialForm::ComboBox1Click);
    connect(ComboBox2, &TComboBox::DropDown, this, &TMaterialForm::ComboBox2DropDown);
    connect(ComboBox2, &TComboBox::Click, this, &TMaterialForm::ComboBox2Click);
    // Every edit of the date text refreshes the weekday label.
    connect(ComboBox2, &QComboBox::editTextChanged, this, &TMaterialForm::ComboBox2Change);
    if (BitBtn1)
        connect(BitBtn1, &QPushButton::clicked, this, &TMaterialForm::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TMaterialForm::Button1Click);
    // Numbers are typed in single-byte characters.
    connect(StringGrid1, &TvaSpread::Enter, this, [this] { ImeOff(this); });
    connect(New1, &QAction::triggered, this, &TMaterialForm::New1Click);
    connect(N1, &QAction::triggered, this, &TMaterialForm::N1Click);
    connect(Delete1, &QAction::triggered, this, &TMaterialForm::Delete1Click);
    connect(close1, &QAction::triggered, this, &TMaterialForm::close1Click);
    // Enter in a box must not close the window through a default button.
    if (BitBtn1)
        BitBtn1->setAutoDefault(false);
    Button1->setAutoDefault(false);
}

void TMaterialForm::SetGridSizes(std::initializer_list<int> widths, int rowHeight)
{
    int col = 0;
    for (int w : widths) {
        // The first width is for the row headers and the rest for columns 0, 1, and so on: {123,
        // 79, 78} gives headers 123 wide and two columns of 79 and 78.
        if (col == 0)
            StringGrid1->verticalHeader()->setFixedWidth(w);
        else
            StringGrid1->setColumnWidth(col - 1, w);
        ++col;
    }
    StringGrid1->verticalHeader()->setMinimumSectionSize(rowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    StringGrid1->horizontalHeader()->setFixedHeight(rowHeight);
}

void TMaterialForm::NumbersIn(TvaSpread* grid, const QList<int>& cols, const QList<int>& rows)
{
    AcceptEntries(grid, [cols, rows](int col, int row) {
        // An empty row list marks the given columns in every row: cols {2} with rows {} accepts a
        // number or a dash anywhere in column 2.
        return cols.contains(col) && (rows.isEmpty() || rows.contains(row)) ? EntryForm::NumberOrDash : EntryForm::Text;
    });
}

QString TMaterialForm::Stored(const QString& text) const
{
    // Three trimming options apply: trimTexts to what is stored, trimShown to what is displayed,
    // and trimKey to the name and date used as keys.
    return options_.trimTexts ? TrimBlanks(text) : text;
}

QString TMaterialForm::StoredCell(int col, int row) const
{
    return Stored(StringGrid1->GetCellText(col, row));
}

void TMaterialForm::ShowCell(int col, int row, const QString& text)
{
    StringGrid1->SetCellText(col, row, Shown(text));
}

QString TMaterialForm::Shown(const QString& text) const
{
    return options_.trimShown ? TrimBlanks(text) : text;
}

void TMaterialForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        // FormShow may clear the window, so the image is taken after it.
        FormShow();
        MarkShown();
    }
}

QString TMaterialForm::EntryImage(bool choices) const
{
    // Widgets with the notData property are left out, but grids always count. Editable combos are
    // skipped as combos because their line edit already counts as a child QLineEdit. With choices
    // false, only line edits and grids count.
    const auto isData = [](const QWidget* w) { return !w->property("notData").toBool(); };
    QStringList parts;
    for (const QLineEdit* e : findChildren<QLineEdit*>())
        if (isData(e))
            parts << e->text();
    for (const QComboBox* box : findChildren<QComboBox*>())
        if (choices && isData(box) && !box->isEditable())
            parts << box->currentText();
    for (const QAbstractButton* b : findChildren<QAbstractButton*>())
        if (choices && b->isCheckable() && isData(b))
            parts << (b->isChecked() ? u"1"_s : u"0"_s);
    for (TvaSpread* grid : findChildren<TvaSpread*>())
        for (int row = 1; row <= grid->MaxRows(); ++row)
            for (int col = 1; col <= grid->MaxCols(); ++col)
                parts << grid->GetCellText(col, row);
    // The unit separator keeps the parts apart, so "ab"+"c" and "a"+"bc" give different images.
    return parts.join(QChar(0x1f));
}

void TMaterialForm::MarkShown()
{
    // Both images come from the same state, one for each of the two comparisons in reject.
    shownImage_ = EntryImage(true);
    shownTexts_ = EntryImage(false);
}

void TMaterialForm::reject()
{
    // Closing from the menu, by Escape or from a caller reads what was typed.
    if (!EndEdits(this))
        return;
    const QString name = KeyText(ComboBox1->Text());
    // A window without a name holds nothing that could be saved but what
    // was typed: a class or a list chosen there alone is no change.
    if (name.isEmpty() ? EntryImage(false) != shownTexts_ : EntryImage(true) != shownImage_) {
        const QString question = name.isEmpty() ? u"この材料は変更されています。保存しますか？"_s
                                                : u"材料 "_s + name + u" は変更されています。保存しますか？"_s;
        // Cancel, or any other answer but Yes or No, keeps the window.
        switch (MessageDlg(question, MsgType::Confirmation, mbYesNoCancel)) {
        case mrYes:
            // Yes without a name cannot be saved: the window warns and stays open.
            if (name.isEmpty()) {
                MessageBeep();
                ShowWarning(u"材料名を入力して下さい"_s);
                return;
            }
            // A refused save (a date that is no date, say) keeps the window.
            if (!SaveMaterial(0))
                return;
            break;
        case mrNo: break;
        default: return;
        }
    }
    QDialog::reject();
}

void TMaterialForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Runs each time the window becomes active, including returns from other windows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TMaterialForm::FormShow()
{
    // Without clearOnShow, the window and the material keep what they last held.
    if (!options_.clearOnShow)
        return;
    NewEntry();
    material_->Clear();
}

void TMaterialForm::NewEntry()
{
    // With the shown file forgotten, the next save treats an existing name as another material's
    // in MayWriteOver.
    shownFile_.clear();
    shownDate_ = 0;
    ComboBox1->SetText({});
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    ComboBox2->SetText({});
    StringGrid1->ClearRange(1, 1, StringGrid1->MaxCols(), StringGrid1->MaxRows());
    WriteTitles();
    ShowWeekday();
}

void TMaterialForm::ComboBox1DropDown()
{
    QStringList names;
    material_->ListNames(names);
    ComboBox1->SetItems(names);
}

void TMaterialForm::ComboBox1Click()
{
    ReportErrors([&] {
        // Load is given no date here; when it fails, the window and its image stay as they were.
        if (material_->Load(ComboBox1->Text(), {})) {
            // The file and date kept here are what MayWriteOver compares a later save against.
            shownFile_ = material_->FileOf(ComboBox1->Text());
            shownDate_ = material_->TestDate();
            ShowMaterial();
            MarkShown();
        }
    });
}

void TMaterialForm::ComboBox2DropDown()
{
    ReportErrors([&] {
        // An empty name box leaves the list as it was.
        QStringList dates;
        for (int i = 0; i < ComboBox2->count(); ++i)
            dates << ComboBox2->itemText(i);
        // The current items go in, so ListDates starts from the list as it stands.
        material_->ListDates(ComboBox1->Text(), dates);
        ComboBox2->SetItems(dates);
    });
}

void TMaterialForm::ComboBox2Click()
{
    ReportErrors([&] {
        if (material_->Load(ComboBox1->Text(), ComboBox2->Text())) {
            shownFile_ = material_->FileOf(ComboBox1->Text());
            shownDate_ = material_->TestDate();
            ShowMaterial();
            MarkShown();
        }
    });
}

void TMaterialForm::ComboBox2Change()
{
    ShowWeekday();
}

void TMaterialForm::ShowWeekday()
{
    TDateTime d = 0;
    // A text that is no date clears the label rather than leave the old weekday.
    WeekdayLabel->setText(TryStrToDate(ComboBox2->Text(), d) ? JapaneseWeekday(d) + u"曜日"_s : QString());
}

bool TMaterialForm::StoreMaterial()
{
    TDateTime date = 0;
    // The date is checked before anything is copied, so a bad date leaves the material unchanged.
    if (!TryStrToDate(ComboBox2->Text(), date)) {
        MessageDlg(MaterialMessages::BadDate(ComboBox2->Text()), MsgType::Error, mbOK);
        return false;
    }
    // Starts from the material's own header, so fields the window does not show are kept.
    MaterialMaster<void> names = material_->Names();
    names.Name.Set(Stored(ComboBox1->Text()));
    names.PrintName.Set(Stored(Edit1->text()));
    names.Origin.Set(Stored(Edit2->text()));
    names.Supplier.Set(Stored(Edit3->text()));
    material_->SetNames(names);
    material_->SetTestDate(date);
    // The grid's values go last, after the header and the date.
    StoreValues();
    return true;
}

void TMaterialForm::ShowMaterial()
{
    const MaterialMaster<void> names = material_->Names();
    Edit1->setText(Shown(names.PrintName.Str()));
    Edit2->setText(Shown(names.Origin.Str()));
    Edit3->setText(Shown(names.Supplier.Str()));
    // A material without a live test shows no date rather than 1899/12/30.
    const TDateTime date = material_->TestDate();
    ComboBox2->SetText(date == 0 ? QString() : DateToStr(date));
    // The grid is filled, then the weekday follows the date just set.
    ShowValues();
    ShowWeekday();
}

QString TMaterialForm::KeyText(const QString& text) const
{
    return options_.trimKey ? TrimBlanks(text) : text;
}

bool TMaterialForm::SaveMaterial(int mode)
{
    // Mode 0 is the ordinary save and mode 1 is the date-delete item; only mode 0 asks before
    // replacing and keeps the saved file and date. It returns whether Save wrote, and an error
    // caught by ReportErrors leaves false.
    const QString name = KeyText(ComboBox1->Text());
    // An empty key saves nothing and returns false without a message; the callers warn before
    // calling.
    if (name.isEmpty())
        return false;
    bool written = false;
    ReportErrors([&] {
        if (!StoreMaterial() || (mode == 0 && !MayWriteOver(name)))
            return;
        written = material_->Save(name, KeyText(ComboBox2->Text()), mode);
        if (written && mode == 0) {
            shownFile_ = material_->FileOf(name);
            shownDate_ = material_->TestDate();
        }
        if (written)
            MarkShown();
    });
    return written;
}

bool TMaterialForm::MayWriteOver(const QString& name) const
{
    // A save rewrites the material's header (class, names and standards)
    // with the window's, and the test of its day: a name typed after "新規",
    // or over another material's, would replace what that material holds.
    // A new date under the same header replaces nothing.
    const QString file = material_->FileOf(name);
    // A name with no file yet is a new material, with nothing to replace.
    if (file.isEmpty())
        return true;
    // For another material's file, the question comes only when SaveReplaces says that material's
    // data would be replaced.
    if (file != shownFile_)
        return !material_->SaveReplaces(name) || ConfirmReplace(u"材料 "_s + name);
    // The material on show: a date typed over another day's would replace
    // that day's test with the values on show.
    const TDateTime date = material_->TestDate();
    // The day that was loaded, or a material with no live test, needs no question.
    if (date == shownDate_ || !material_->HasLiveTest(name))
        return true;
    return ConfirmReplace(u"材料 "_s + name + u" の "_s + DateToStr(date) + u" の試験"_s);
}

void TMaterialForm::BitBtn1Click()
{
    SaveMaterial(0);
}

void TMaterialForm::Button1Click()
{
    // The caller loads what this window saved, so the window answers OK only
    // when the save went through; otherwise it stays open for a correction.
    if (ComboBox1->Text().isEmpty()) {
        MessageBeep();
        ShowWarning(u"材料名を入力して下さい"_s);
        return;
    }
    if (!SaveMaterial(0))
        return;
    // What the caller loads is what was saved.
    SavedName = KeyText(ComboBox1->Text());
    SavedDate = KeyText(ComboBox2->Text());
    accept();
}

void TMaterialForm::New1Click()
{
    NewEntry();
    // With clearOnNew off, the material keeps its data behind the empty window.
    if (options_.clearOnNew)
        material_->Clear();
    // The emptied window becomes the baseline, so closing at once asks nothing.
    MarkShown();
}

void TMaterialForm::N1Click()
{
    // Deletes the material named in the box; the window is not cleared.
    ReportErrors([&] { material_->Delete(ComboBox1->Text()); });
}

void TMaterialForm::Delete1Click()
{
    // Runs the save in mode 1, which asks no replace question.
    SaveMaterial(1);
}

void TMaterialForm::close1Click()
{
    // Closing from the menu goes through the same save question as Escape.
    reject();
}
