/*
 * Sets up the mixture held in Gozai on one dialog: a mixture file, the grading and mixture
 * standards and fourteen material rows, each written straight into the record as it is picked. The
 * table kRows ties each row's pick button, box and clear button, found by object name, to a kind
 * and a slot of that kind in the record. WithSlot maps that kind and slot to the kind's working
 * instance and the matching record blocks. A material is loaded into its kind's working instance
 * first and only then copied into the slot with PutInSlot, so a failed load leaves the slot
 * untouched. Replacing the whole mixture asks QuerySaveChanges first and emits MixtureReplaced
 * afterwards; each show blanks every box and then refills them from the record.
 */
#include "app/gui/FormSiyouZairyoSentaku.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "app/MixtureCommands.h"
#include "app/StandardWork.h"
#include "data/Asfalt.h"
#include "data/Gozai.h"
#include "data/Isiko.h"
#include "data/Kaisituzai.h"
#include "data/KongouKikaku.h"
#include "data/MaterialSlot.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/Tenkazai.h"
#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkazai.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "data/uRyudoKikaku.h"
#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FitToScreen.h"
#include "platform/DateTime.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "ui_FormSiyouZairyoSentaku.h"

// The destructor sets this back to null when the window it holds is destroyed.
GlobalWindow<TFormSiyouZairyoSentaku> FormSiyouZairyoSentaku;

namespace {

// The text the two standard boxes take in Reset; ShowSelection replaces it with the record's
// standard names whenever Gozai exists.
const char* const kStandardEntry = "[0]標準";

using K = TFormSiyouZairyoSentaku::Kind;

// One material row: its controls and the record slot it fills.
struct Row {
    // Object names of the row's controls, looked up with findChild on every use, so they must
    // match the designer file exactly.
    const char* pick;
    const char* box;
    const char* clear;
    K kind;
    // For kinds with a single block (asphalt, modifier, recycling additive) WithSlot ignores this,
    // so those rows keep 0.
    int slot;  // of the kind's slots in the record
};

// Top to bottom as on the window.
const Row kRows[TFormSiyouZairyoSentaku::kRowCount] = {
    {"BitBtn4", "ComboBox4", "BitBtn18", K::kAsphalt, 0},
    {"BitBtn5", "ComboBox5", "BitBtn19", K::kModifier, 0},
    {"BitBtn31", "ComboBox16", "BitBtn32", K::kStonePowder, 0},
    {"BitBtn33", "ComboBox17", "BitBtn34", K::kStonePowder, 1},
    {"BitBtn7", "ComboBox7", "BitBtn21", K::kNewAggregate, 3},  // coarse 1
    {"BitBtn8", "ComboBox8", "BitBtn22", K::kNewAggregate, 4},
    {"BitBtn9", "ComboBox9", "BitBtn23", K::kNewAggregate, 5},
    {"BitBtn10", "ComboBox10", "BitBtn24", K::kNewAggregate, 6},
    {"BitBtn11", "ComboBox11", "BitBtn25", K::kNewAggregate, 0},  // fine 1
    {"BitBtn12", "ComboBox12", "BitBtn26", K::kNewAggregate, 1},
    {"BitBtn13", "ComboBox13", "BitBtn27", K::kNewAggregate, 2},
    {"BitBtn14", "ComboBox14", "BitBtn28", K::kRecycled, 0},
    {"BitBtn15", "ComboBox15", "BitBtn29", K::kRecycled, 1},
    {"BitBtn6", "ComboBox6", "BitBtn20", K::kRecyclingAdditive, 0},
};

// New-aggregate slots 0 to 2 hold fine aggregates, 3 to 6 coarse ones.
int AggregateClassOfSlot(int slot)
{
    // Slot 3, the row marked coarse 1, gives kCoarseAggregate, and slot 0, fine 1, gives
    // kFineAggregate. The window therefore lists coarse rows above fine ones, while the record
    // keeps the fine slots first.
    return slot < 3 ? kFineAggregate : kCoarseAggregate;
}

// Calls f(working instance, test block, master block) with the typed instance
// and the record's blocks of a row, so the copy is checked against the kind's
// types when it is compiled.
template <class F>
void WithSlot(GozaiRecord& r, const Row& row, F&& f)
{
    // The arrayed kinds index their blocks by row.slot; the first argument is the kind's global
    // instance, so the generic lambda sees that kind's own type.
    switch (row.kind) {
    case K::kAsphalt: f(Asfalt, r.AsphaltTest, r.AsphaltMaster); break;
    case K::kModifier: f(Kaisituzai, r.ModifierTest, r.ModifierMaster); break;
    case K::kStonePowder: f(Isiko, r.StonePowderTest[row.slot], r.StonePowderMaster[row.slot]); break;
    case K::kNewAggregate: f(Sinkotuzai, r.NewAggregateTest[row.slot], r.NewAggregateMaster[row.slot]); break;
    case K::kRecycled: f(SaiSeikotuzai, r.RecycledTest[row.slot], r.RecycledMaster[row.slot]); break;
    case K::kRecyclingAdditive: f(Tenkazai, r.RecyclingAdditiveTest, r.RecyclingAdditiveMaster); break;
    }
}

}  // namespace

TFormSiyouZairyoSentaku::TFormSiyouZairyoSentaku(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormSiyouZairyoSentaku>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // On a small screen it scrolls above its buttons.
    FitToScreen(this, {ui->BitBtn30, ui->BitBtn16, ui->BitBtn17});
    CentreOnScreen(this);
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    ComboBox3 = ui->ComboBox3;
    CheckBox1 = ui->CheckBox1;

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormSiyouZairyoSentaku::BitBtn1Click);
    connect(ComboBox1, &TComboBox::DropDown, this, &TFormSiyouZairyoSentaku::ComboBox1DropDown);
    connect(ComboBox1, &TComboBox::Click, this, &TFormSiyouZairyoSentaku::ComboBox1Click);
    ComboBox1->SetMaxLength(32);

    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormSiyouZairyoSentaku::BitBtn2Click);
    ComboBox2->SetSorted(false);
    connect(ComboBox2, &TComboBox::DropDown, this, &TFormSiyouZairyoSentaku::ComboBox2DropDown);
    // ComboBox2Change reads GradingWork().Name(), so it must run after the load in ComboBox2Click
    // for the mixture standard to follow the picked grading standard.
    connect(ComboBox2, &TComboBox::Click, this, [this] {
        ComboBox2Click();
        ComboBox2Change();
    });
    // Typing counts as a change too; texts the window sets itself do not.
    connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &TFormSiyouZairyoSentaku::ComboBox2Change);

    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormSiyouZairyoSentaku::BitBtn3Click);
    ComboBox3->SetSorted(false);
    connect(ComboBox3, &TComboBox::DropDown, this, &TFormSiyouZairyoSentaku::ComboBox3DropDown);
    connect(ComboBox3, &TComboBox::Click, this, &TFormSiyouZairyoSentaku::ComboBox3Click);

    // Each lambda captures the row index by value, so all fourteen rows share the same four
    // handlers.
    for (int i = 0; i < kRowCount; ++i) {
        TComboBox* box = MaterialBox(i);
        // A material box shows what its slot holds; a typed text would not be in the record.
        box->lineEdit()->setReadOnly(true);
        box->SetSorted(false);
        connect(PickButton(i), &QPushButton::clicked, this, [this, i] { PickMaterial(i); });
        connect(ClearButton(i), &QPushButton::clicked, this, [this, i] { ClearMaterial(i); });
        connect(box, &TComboBox::DropDown, this, [this, i] { MaterialDropDown(i); });
        connect(box, &TComboBox::Click, this, [this, i] { MaterialClick(i); });
    }

    connect(ui->BitBtn30, &QPushButton::clicked, this, &TFormSiyouZairyoSentaku::BitBtn30Click);
    // Cancel undoes nothing: every pick has already been written into the record.
    connect(ui->BitBtn16, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(ui->BitBtn17, &QPushButton::clicked, this, &TFormSiyouZairyoSentaku::BitBtn17Click);
    // Creating this window at start-up emptied the record; the start-up does
    // that itself, since the window may be built later over a loaded mixture.
}

TFormSiyouZairyoSentaku::~TFormSiyouZairyoSentaku()
{
    // The global is cleared only while it still points here, so destroying another instance leaves
    // the registered one in place.
    if (FormSiyouZairyoSentaku == this)
        FormSiyouZairyoSentaku = nullptr;
}

// row must lie in 0 to kRowCount - 1; kRows is indexed without a check.
TComboBox* TFormSiyouZairyoSentaku::MaterialBox(int row) const
{
    return findChild<TComboBox*>(kRows[row].box);
}

QPushButton* TFormSiyouZairyoSentaku::PickButton(int row) const
{
    return findChild<QPushButton*>(kRows[row].pick);
}

QPushButton* TFormSiyouZairyoSentaku::ClearButton(int row) const
{
    return findChild<QPushButton*>(kRows[row].clear);
}

// Gozai must be non-null here; several callers test it before calling.
GozaiRecord& TFormSiyouZairyoSentaku::Rec() const
{
    return Gozai->Data;
}

bool TFormSiyouZairyoSentaku::MayReplaceMixture() const
{
    return !QuerySaveChanges || QuerySaveChanges();
}

TMaterial* TFormSiyouZairyoSentaku::Material(Kind kind)
{
    switch (kind) {
    case kAsphalt: return Asfalt;
    case kModifier: return Kaisituzai;
    case kStonePowder: return Isiko;
    case kNewAggregate: return Sinkotuzai;
    case kRecycled: return SaiSeikotuzai;
    case kRecyclingAdditive: return Tenkazai;
    }
    // The switch covers every Kind, so null comes back only for a value outside the enum.
    return nullptr;
}

TMaterialForm* TFormSiyouZairyoSentaku::Window(Kind kind)
{
    switch (kind) {
    case kAsphalt: return FormAsfalt;
    case kModifier: return FormKaisituzai;
    case kStonePowder: return FormIsiko;
    case kNewAggregate: return FormSinkotu;
    case kRecycled: return FormSaikotu;
    case kRecyclingAdditive: return FormTenkazai;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Showing the record

QString TFormSiyouZairyoSentaku::EntryText(TDateTime date, const ShortString<32>& name)
{
    // The slot counts as empty by its master name alone, so a test date left without a name is not
    // shown.
    if (name.IsEmpty())
        return QString();
    // A name holds at most 32 bytes, so with the ":" it never passes the 33
    // the box allows for both.
    return name.Str() + ":" + DateToStr(date);
}

QString TFormSiyouZairyoSentaku::RowText(int row) const
{
    QString text;
    // Both parts come from the record's blocks, not from the working instance, so the box shows
    // what the slot holds.
    WithSlot(Rec(), kRows[row], [&](auto*, auto& test, auto& master) { text = EntryText(test.Date, master.Name); });
    return text;
}

void TFormSiyouZairyoSentaku::ShowRow(int row)
{
    MaterialBox(row)->SetText(RowText(row));
}

void TFormSiyouZairyoSentaku::Reset()
{
    // When Gozai is null, ShowSelection returns at once and these are the texts the window keeps.
    ComboBox1->SetText(QString());
    ComboBox2->SetText(QString::fromUtf8(kStandardEntry));
    ComboBox3->SetText(QString::fromUtf8(kStandardEntry));
    for (int i = 0; i < kRowCount; ++i)
        MaterialBox(i)->SetText(QString());
}

void TFormSiyouZairyoSentaku::ShowSelection()
{
    if (!Gozai)
        return;
    const GozaiRecord& r = Rec();
    ComboBox1->SetText(r.MixtureName.Str());
    ComboBox2->SetText(r.GradingStandardData.Name.Str());
    ComboBox3->SetText(r.MixStandardData.Name.Str());
    for (int i = 0; i < kRowCount; ++i)
        ShowRow(i);
    // Only the exact text "true" checks the box; BitBtn17Click writes the setting back on OK.
    CheckBox1->setChecked(ReadRegString("FormKotuSentakuShow") == "true");
}

void TFormSiyouZairyoSentaku::showEvent(QShowEvent* event)
{
    // Every show rereads Gozai, so changes made to the record elsewhere appear here.
    QDialog::showEvent(event);
    FormShow();
}

void TFormSiyouZairyoSentaku::FormShow()
{
    Reset();
    ShowSelection();
}

// ---------------------------------------------------------------------------
// Mixture

void TFormSiyouZairyoSentaku::OpenSelectedMixture(const QString& name)
{
    if (name.isEmpty() || !Gozai)
        return;
    // Starts from a new mixture, so a declined conversion or an unreadable
    // file leaves nothing half-read in the record (the message is shown there).
    OpenMixtureFile(*Gozai, name);
    // Emitted however the open went; ShowSelection then shows whatever the record now holds.
    emit MixtureReplaced();
    ShowSelection();
}

void TFormSiyouZairyoSentaku::BitBtn1Click()
{
    // OpenSelectedMixture reads the name relative to the current directory, so the directory is
    // set to the file's folder for the read and restored afterwards.
    const QString previous = QDir::currentPath();
    QFileDialog dialog(this);
    dialog.setObjectName("OpenDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(previous);
    // The question is asked only after a file was chosen, so cancelling the dialog never prompts.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() || !MayReplaceMixture())
        return;
    const QFileInfo file(dialog.selectedFiles().first());
    QDir::setCurrent(file.absolutePath());
    // completeBaseName drops only the last suffix: a.b.ext gives a.b as the mixture's name.
    OpenSelectedMixture(file.completeBaseName());
    QDir::setCurrent(previous);
}

void TFormSiyouZairyoSentaku::ComboBox1DropDown()
{
    // Saved before the list is replaced, so ComboBox1Click can put it back when replacing is
    // refused.
    nameBeforeList_ = ComboBox1->currentText();
    ComboBox1->SetItems(TGozai::ListNames());
}

void TFormSiyouZairyoSentaku::ComboBox1Click()
{
    // A refusal restores the earlier text, so the box never names a mixture the record does not
    // hold.
    if (!MayReplaceMixture()) {
        ComboBox1->SetText(nameBeforeList_);
        return;
    }
    OpenSelectedMixture(ComboBox1->currentText());
}

// ---------------------------------------------------------------------------
// Standards

void TFormSiyouZairyoSentaku::BitBtn2Click()
{
    TfrmEditRyudoKikaku* editor = frmEditRyudoKikaku;
    // A missing editor window or a cancel leaves both the record and the box unchanged.
    if (!editor || editor->exec() != QDialog::Accepted)
        return;
    const QString name = editor->GetKikakumei();
    // An error in Load skips the copy, so the record keeps its previous standard; the box is set
    // outside and follows GradingWork either way.
    ReportErrors([&] {
        GradingWork().Load(name);
        Rec().GradingStandardData = GradingWork().Data;
    });
    ComboBox2->SetText(GradingWork().Name());
}

void TFormSiyouZairyoSentaku::ComboBox2DropDown()
{
    ReportErrors([this] {
        QStringList names;
        uRyudoKikaku::TRyudoKikaku::ListNames(names);
        ComboBox2->SetItems(names);
    });
}

void TFormSiyouZairyoSentaku::ComboBox2Click()
{
    ReportErrors([this] {
        // Load's result guards the copy: a name that does not load leaves the record's standard as
        // it was.
        if (GradingWork().Load(ComboBox2->currentText()))
            Rec().GradingStandardData = GradingWork().Data;
    });
}

void TFormSiyouZairyoSentaku::ComboBox2Change()
{
    // The mixture standard of the grading standard's name goes with it; without
    // one of that name the standard held before is taken again.
    ReportErrors([this] {
        MixStandardWork().Load(GradingWork().Name());
        Rec().MixStandardData = MixStandardWork().Data;
    });
    // Set after ReportErrors, so the box follows MixStandardWork even when the load reported an
    // error.
    ComboBox3->SetText(MixStandardWork().Name());
}

void TFormSiyouZairyoSentaku::BitBtn3Click()
{
    TfrmEditKongouKikaku* editor = frmEditKongouKikaku;
    if (!editor || editor->exec() != QDialog::Accepted)
        return;
    const QString name = editor->GetKikakumei();
    ReportErrors([&] {
        MixStandardWork().Load(name);
        Rec().MixStandardData = MixStandardWork().Data;
    });
    ComboBox3->SetText(MixStandardWork().Name());
}

void TFormSiyouZairyoSentaku::ComboBox3DropDown()
{
    ReportErrors([this] { ComboBox3->SetItems(MixStandardWork().ListNames()); });
}

void TFormSiyouZairyoSentaku::ComboBox3Click()
{
    ReportErrors([this] {
        if (MixStandardWork().Load(ComboBox3->currentText()))
            Rec().MixStandardData = MixStandardWork().Data;
    });
}

// ---------------------------------------------------------------------------
// Materials

bool TFormSiyouZairyoSentaku::LoadIntoSlot(int row, const QString& name, const QString& dateText)
{
    TMaterial* material = Material(kRows[row].kind);
    // Checked before loading, so the working instance is not changed when there is no record to
    // copy it into.
    if (!material || !Gozai)
        return false;
    bool loaded = false;
    // A false result from Load and a thrown error both leave loaded false; ReportErrors shows the
    // error.
    ReportErrors([&] { loaded = material->Load(name, dateText); });
    // A material that could not be loaded leaves the slot as it was.
    if (!loaded)
        return false;
    // Copies the just-loaded working instance into this row's test and master blocks.
    WithSlot(Rec(), kRows[row], [](auto* m, auto& test, auto& master) { PutInSlot(*m, test, master); });
    return true;
}

QString TFormSiyouZairyoSentaku::PickInto(int row, TMaterialForm* window)
{
    // The result of LoadIntoSlot is not needed: the text returned is rebuilt from the record,
    // whether it holds the new material or the old one.
    if (window && window->exec() == QDialog::Accepted)
        LoadIntoSlot(row, window->SavedName, window->SavedDate);
    // A cancelled pick keeps the slot's material, and the box says so.
    return RowText(row);
}

QString TFormSiyouZairyoSentaku::PickAggregate(int slot)
{
    // A slot outside 0 to 6 matches no row, so an empty text comes back without the window being
    // opened; for example, slot 3 matches row 4.
    for (int row = 0; row < kRowCount; ++row) {
        if (kRows[row].kind != kNewAggregate || kRows[row].slot != slot)
            continue;
        // The window opens on the class the slot takes.
        if (FormSinkotu)
            FormSinkotu->InitialClass = AggregateClassOfSlot(slot);
        return PickInto(row, FormSinkotu);
    }
    return QString();
}

QString TFormSiyouZairyoSentaku::PickRecycledAggregate(int slot)
{
    // Only slots 0 and 1 have rows; any other slot returns an empty text.
    for (int row = 0; row < kRowCount; ++row) {
        if (kRows[row].kind == kRecycled && kRows[row].slot == slot)
            return PickInto(row, FormSaikotu);
    }
    return QString();
}

void TFormSiyouZairyoSentaku::PickMaterial(int row)
{
    const Row& r = kRows[row];
    if (r.kind == kNewAggregate) {
        // New and recycled aggregates go through the public pickers, which set the aggregate class
        // and return the box text from the record.
        MaterialBox(row)->SetText(PickAggregate(r.slot));
        return;
    }
    if (r.kind == kRecycled) {
        MaterialBox(row)->SetText(PickRecycledAggregate(r.slot));
        return;
    }
    TMaterialForm* window = Window(r.kind);
    if (!window || window->exec() != QDialog::Accepted)
        return;
    // The binder is the one of the window's name and date boxes as they stand
    // when it closes; the other kinds the one last saved and closed.
    const bool asphalt = r.kind == kAsphalt;
    const QString name = asphalt ? window->ComboBox1->Text() : window->SavedName;
    const QString dateText = asphalt ? window->ComboBox2->Text() : window->SavedDate;
    // After a failed load the box keeps its text, which still matches the untouched slot.
    if (LoadIntoSlot(row, name, dateText))
        ShowRow(row);
}

void TFormSiyouZairyoSentaku::ClearMaterial(int row)
{
    TMaterial* material = Material(kRows[row].kind);
    if (!material || !Gozai)
        return;
    // The working instance is emptied first, so PutInSlot copies an empty material and the slot
    // becomes empty.
    material->Clear();
    WithSlot(Rec(), kRows[row], [](auto* m, auto& test, auto& master) { PutInSlot(*m, test, master); });
    MaterialBox(row)->SetText(QString());
}

void TFormSiyouZairyoSentaku::MaterialDropDown(int row)
{
    const Row& r = kRows[row];
    QStringList entries;
    ReportErrors([&] {
        // New aggregates are listed for the class of the row's slot: fine for slots 0 to 2, coarse
        // for 3 to 6.
        if (r.kind == kNewAggregate) {
            if (Sinkotuzai)
                Sinkotuzai->ListNameDates(entries, AggregateClassOfSlot(r.slot));
        } else if (TMaterial* material = Material(r.kind)) {
            material->ListNameDates(entries);
        }
    });
    // Set outside ReportErrors, so after an error the list holds whatever had been gathered,
    // possibly nothing.
    MaterialBox(row)->SetItems(entries);
}

void TFormSiyouZairyoSentaku::MaterialClick(int row)
{
    const QString entry = MaterialBox(row)->currentText();
    // The entry is split at the colon into a name and a date text. ShowRow runs even after a
    // failed load, putting the slot's current text back over the picked entry.
    LoadIntoSlot(row, TextBefore(entry, ":"), TextAfter(entry, ":"));
    ShowRow(row);
}

// ---------------------------------------------------------------------------
// All clear, next

void TFormSiyouZairyoSentaku::BitBtn30Click()
{
    if (!MayReplaceMixture())
        return;
    // MixtureReplaced is emitted only when New ran without error; Reset runs either way.
    if (Gozai && ReportErrors([] { Gozai->New(); }))
        emit MixtureReplaced();
    Reset();
}

void TFormSiyouZairyoSentaku::BitBtn17Click()
{
    // The typed mixture name reaches the record only here, on OK; Cancel leaves the record's name
    // as it was.
    if (Gozai)
        Rec().MixtureName.Set(ComboBox1->currentText());
    // Stored on OK only; ShowSelection reads it back on each show.
    WriteRegString("FormKotuSentakuShow", CheckBox1->isChecked() ? "true" : "false");
    done(QDialog::Accepted);
}
