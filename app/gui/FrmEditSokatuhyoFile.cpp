// The main window's commands on the mixture as a whole: the first show, New,
// Open, the saves, Delete, Print, Close, the standard and plant boxes, the
// settings and version commands.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <functional>
#include <memory>

#include "app/KankyoSettei.h"
#include "app/MixtureCommands.h"
#include "app/StandardWork.h"
#include "app/gui/FormKankyoSettei.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/FrmEditSokatuhyoUi.h"
#include "app/gui/SheetGrid.h"
#include "app/gui/fChangeName.h"
#include "data/GozaiDef.h"
#include "data/KongouKikaku.h"
#include "data/Plant.h"
#include "data/RecordFile.h"
#include "data/Sokatuhyo.h"
#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormPlant.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "data/uRyudoKikaku.h"
#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FormSelect.h"
#include "foundation/gui/FormVerInfo.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ComboBox.h"
#include "report/gui/FormPrint.h"

using namespace Qt::StringLiterals;

namespace {

const char* const kStandardEntry = "[0]標準";

// The working object of the plant window; while the window is not there,
// one of our own serves, so the boxes work on their own.
TPlant& PlantWork()
{
    static TPlant own;
    return Plant ? *Plant : own;
}
// The second working plant, GozaiDefHPlant of the quality-control editor,
// lists the plant box and holds the standard plant of a reset screen.
TPlant& ListingPlant()
{
    static TPlant own;
    return GozaiDefHPlant ? *GozaiDefHPlant : own;
}

// Fills a box's list and keeps what it shows.
void FillList(TComboBox* box, const QStringList& names)
{
    const QString shown = box->currentText();
    box->SetItems(names);
    if (!box->isEditable()) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(box->findText(shown));
    }
}

void Warn(const char* text)
{
    MessageBeep();
    ShowWarning(QString::fromUtf8(text));
}

// Makes a folder current for a while and the previous one current again.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : previous_(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

// Calls back each time the window becomes the active one.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QObject* parent, std::function<void()> activated)
        : QObject(parent), activated_(std::move(activated))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::WindowActivate)
            activated_();
        return false;
    }

private:
    std::function<void()> activated_;
};

QString MixtureFileFilter()
{
    return u"合材ファイル(*.Goz)"_s;
}

}  // namespace

void TfrmEditSokatuhyo::SetUpFileCommands()
{
    for (TComboBox* box : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4})
        box->SetSorted(false);

    auto on = [this](QAction* action, void (TfrmEditSokatuhyo::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    auto onClick = [this](QAbstractButton* button, void (TfrmEditSokatuhyo::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    on(ui->N15, &TfrmEditSokatuhyo::N15Click);
    on(ui->Open2, &TfrmEditSokatuhyo::Open2Click);
    on(ui->Save1, &TfrmEditSokatuhyo::BitBtn1Click);
    onClick(ui->BitBtn1, &TfrmEditSokatuhyo::BitBtn1Click);
    on(ui->C1, &TfrmEditSokatuhyo::C1Click);
    on(ui->Open1, &TfrmEditSokatuhyo::Open1Click);
    on(ui->N17, &TfrmEditSokatuhyo::N17Click);
    on(ui->Delete1, &TfrmEditSokatuhyo::Delete1Click);
    on(ui->Print1, &TfrmEditSokatuhyo::BitBtn2Click);
    onClick(ui->BitBtn2, &TfrmEditSokatuhyo::BitBtn2Click);
    on(ui->Close1, &TfrmEditSokatuhyo::Close1Click);
    on(ui->N1, &TfrmEditSokatuhyo::N1Click);
    onClick(ui->Button22, &TfrmEditSokatuhyo::N1Click);
    on(ui->N14, &TfrmEditSokatuhyo::N14Click);
    onClick(ui->Button9, &TfrmEditSokatuhyo::Button9Click);
    on(ui->N2, &TfrmEditSokatuhyo::N2Click);
    onClick(ui->Button25, &TfrmEditSokatuhyo::Button25Click);
    onClick(ui->BitBtn3, &TfrmEditSokatuhyo::BitBtn3Click);
    on(ui->N22, &TfrmEditSokatuhyo::N22Click);
    on(ui->About1, &TfrmEditSokatuhyo::About1Click);
    onClick(ui->CheckBox2, &TfrmEditSokatuhyo::CheckBox2Click);

    connect(ui->ComboBox1, &TComboBox::DropDown, this, &TfrmEditSokatuhyo::ComboBox1DropDown);
    connect(ui->ComboBox1, &TComboBox::Click, this, &TfrmEditSokatuhyo::ComboBox1Click);
    connect(ui->ComboBox2, &TComboBox::DropDown, this, &TfrmEditSokatuhyo::ComboBox2DropDown);
    connect(ui->ComboBox2, &TComboBox::Click, this, [this] {
        ComboBox2Click();
        ComboBox2Change();
    });
    // Typing counts as a change too; texts the window sets itself do not.
    connect(ui->ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &TfrmEditSokatuhyo::ComboBox2Change);
    connect(ui->ComboBox3, &TComboBox::DropDown, this, &TfrmEditSokatuhyo::ComboBox3DropDown);
    connect(ui->ComboBox3, &TComboBox::Click, this, &TfrmEditSokatuhyo::ComboBox3Click);
    connect(ui->ComboBox4, &TComboBox::DropDown, this, &TfrmEditSokatuhyo::ComboBox4DropDown);
    connect(ui->ComboBox4, &TComboBox::Click, this, &TfrmEditSokatuhyo::ComboBox4Click);

    installEventFilter(new ActivationWatch(this, [this] { FormActivate(); }));
}

// ---------------------------------------------------------------------------
// Caption

void TfrmEditSokatuhyo::SetCaption(const QString& plantName)
{
    setWindowTitle(MixtureCaption(plantName, ui->ComboBox1->currentText()));
}

void TfrmEditSokatuhyo::SetCaption()
{
    SetCaption(Rec().PlantData.Name.Str());
}

// ---------------------------------------------------------------------------
// First show, activation, reset

void TfrmEditSokatuhyo::FormShow()
{
    firstShown_ = true;
    ui->CheckBox1->setChecked(ReadRegString("OnlineCheck_Haigo") == "off");
    ui->CheckBox2->setChecked(ReadRegString("Haigo_Printbikou") == "on");
    bool ready = TellFaultOnce([this] {
        ResetScreen();
        Gozai->New();
    });
    EnsureDefaultSettings();
    if (!ready) {
        // A master file that could not be read stops the show halfway, but
        // the sheet is there to be typed on: what it shows now is the
        // unchanged mixture, so what is typed later asks to be saved.
        MarkUnchanged();
        return;
    }

    TPlant probe;
    const PlantRecord standard = probe.GetStandard();
    if (!standard.Name.IsEmpty()) {
        SetCaption(standard.Name.Str());
    } else {
        MessageDlg(u"まず最初にプラントの登録を行います。"_s, MsgType::Information, mbOK);
        const bool registered = FormPlant && FormPlant->exec() == QDialog::Accepted && !FormPlant->SavedName.isEmpty();
        // The plant just registered is the one the first mixture is made in.
        if (registered && TakePlant(FormPlant->SavedName))
            ShowInBox(ui->ComboBox4, MixturePlant(Rec()).Name.Str());
        else if (registered)
            SetCaption(FormPlant->SavedName);
        MessageDlg(QString::fromUtf8(
                       "次にアスファルト等,"
                       "使用する材料を登録してください。\rメニューの「データ→材料」から登録することができます。"),
                   MsgType::Information, mbOK, u"データの作成"_s);
        if (!registered) {
            // Without a plant nothing can be saved: the program ends.
            close();
            return;
        }
    }

    // The new mixture as it stands, plant included, is nothing to save yet.
    // The sheet shows it as every later showing of the record will (material
    // headings, the plant's hot bins), or the selection window or a page
    // change would alter an untouched sheet and make it count as changed.
    ShowMixtureWithHeadings();
    MarkUnchanged();
    const QStringList arguments = ProgramArguments();
    if (!arguments.isEmpty()) {
        const MixturePath path = MixturePathFromArguments(arguments);
        const CurrentFolderGuard guard;
        if (!path.folder.isEmpty())
            QDir::setCurrent(path.folder);
        OpenMixture(path.name);
    } else if (ReadRegString("FormKotuSentakuShow") == "true") {
        BitBtn3Click();
    }
}

void TfrmEditSokatuhyo::FormActivate()
{
    // Until the first show has set the boxes up from the master files (and
    // told of one it cannot read), there is nothing to fill in.
    if (!firstShown_)
        return;
    if (ui->ComboBox2->currentText().trimmed().isEmpty()) {
        TellFaultOnce([this] {
            uRyudoKikaku::TRyudoKikaku::InitFile();
            GradingWork().Load(QString::fromUtf8(kStandardEntry));
        });
        ui->ComboBox2->SetText(GradingWork().Name());
        ComboBox2Change();
    }
    if (ui->ComboBox4->currentText().isEmpty()) {
        TellFaultOnce([] { ListingPlant().LoadStandard(); });
        const QString plant = Rec().PlantData.Name.Str();
        if (!plant.isEmpty())
            ShowInBox(ui->ComboBox4, plant);
    }
}

bool TfrmEditSokatuhyo::TellFaultOnce(const std::function<void()>& load)
{
    try {
        load();
        return true;
    } catch (const AppError& e) {
        if (!toldFaults_.contains(e.Message())) {
            toldFaults_.append(e.Message());
            ShowWarning(e.Message());
        }
        return false;
    }
}

void TfrmEditSokatuhyo::ResetScreen()
{
    setWindowTitle(PlainCaption());
    ui->Edit1->clear();
    ui->Edit17->clear();
    ui->Edit11->clear();
    ui->ComboBox1->SetText(QString());
    ui->ComboBox2->SetText(QString::fromUtf8(kStandardEntry));
    ui->ComboBox3->setCurrentIndex(-1);

    ListingPlant().LoadStandard();
    ui->ComboBox4->clear();
    if (!ListingPlant().Name().isEmpty())
        ShowInBox(ui->ComboBox4, ListingPlant().Name());

    // Every material area through its clear button, rows from the bottom.
    auto clearRows = [](TSheetGrid* grid, QPushButton* button, std::initializer_list<int> rows) {
        for (int row : rows) {
            grid->SetRow(row);
            button->click();
        }
    };
    clearRows(Grid(6), ui->Button12, {4, 3, 2});
    clearRows(Grid(7), ui->Button13, {5, 4, 3, 2});
    ui->Button14->click();
    ui->Button15->click();
    clearRows(Grid(4), ui->Button16, {3, 2});
    ui->Button17->click();
    ui->Button18->click();
    ui->Button19->click();
    ui->Button20->click();

    TSheetGrid* recycled = Grid(8);
    for (int c = 1; c < recycled->ColCount(); ++c)
        recycled->SetCells(c, 1, QString());
    for (int n : {9, 10, 11, 12, 13, 15})
        Grid(n)->ClearDataCells();
    // The clear buttons leave the stone powders' standard row to the last
    // mixture; its heading comes back with the others below.
    Grid(4)->ClearRow(1);
    ui->RadioButton1->setChecked(true);
    for (QCheckBox* box : {ui->CheckBox3, ui->CheckBox4, ui->CheckBox5, ui->CheckBox6})
        box->setChecked(false);
    for (QLineEdit* edit : {ui->Edit12, ui->Edit13, ui->Edit14, ui->Edit15, ui->Edit16})
        edit->clear();
    ui->Memo1->clear();
    ResetMixGrids();
    InitGridHeaders();

    GozaiRecord& r = Rec();
    uRyudoKikaku::TRyudoKikaku::InitFile();
    GradingWork().Load(QString::fromUtf8(kStandardEntry));
    r.GradingStandardData = GradingWork().Data;
    const PlantRecord plant = PlantWork().GetStandard();
    r.PlantData = plant;
    LayoutSieveColumns();
    MixStandardWork().InitFile();
    MixStandardWork().Load(r.GradingStandardData.Name.Str());
    r.MixStandardData = MixStandardWork().Data;
    ShowMixStandard();
}

// ---------------------------------------------------------------------------
// New and open

void TfrmEditSokatuhyo::N15Click()
{
    if (!QuerySaveChanges())
        return;
    ReportErrors([this] {
        ResetScreen();
        Gozai->New();
        // The result tables as every later showing of the record leaves them
        // (the plant's hot bins), or the selection window closed as it came
        // would alter the untouched sheet.
        BuildMixGridHeaders();
        ShowSummaryTables();
        BuildMixGridHeaders();
        SetCaption();
    });
    MarkUnchanged();
}

void TfrmEditSokatuhyo::ShowMixtureWithHeadings()
{
    // The mix table's columns decide which of its values show; the site
    // table, narrowed to its stored headings by the show, gets the columns
    // every page change gives it, so turning a page alters nothing.
    BuildMixGridHeaders();
    ShowMixture();
    BuildMixGridHeaders();
}

void TfrmEditSokatuhyo::OpenMixture(const QString& name)
{
    if (name.isEmpty())
        return;
    const QString opened = OpenMixtureFile(*Gozai, name);
    // A declined conversion or an unreadable file leaves a new mixture
    // without a name, so no save can replace that file with it.
    if (opened.isEmpty())
        ui->ComboBox1->SetText(QString());
    else
        ShowInBox(ui->ComboBox1, opened);
    ShowMixtureWithHeadings();
    SetCaption();
    MarkUnchanged();
}

void TfrmEditSokatuhyo::Open2Click()
{
    if (!FormSelect)
        return;
    FormSelect->ListBox1->clear();
    FormSelect->ListBox1->addItems(TGozai::ListNames());
    if (FormSelect->exec() != mrOk)
        return;
    // OK without a chosen name opens nothing.
    const QListWidgetItem* item = FormSelect->ListBox1->currentItem();
    if (!item || !QuerySaveChanges())
        return;
    ui->ComboBox1->SetText(item->text());
    OpenMixture(item->text());
}

void TfrmEditSokatuhyo::ComboBox1DropDown()
{
    nameBeforeList_ = ui->ComboBox1->currentText();
    ui->ComboBox1->SetItems(TGozai::ListNames());
}

void TfrmEditSokatuhyo::ComboBox1Click()
{
    const QString name = ui->ComboBox1->currentText();
    ui->ComboBox1->SetItems({});
    // Until the user has answered for the mixture on screen, the box names
    // that one: a save asked for now goes under its name, not the chosen one.
    if (nameBeforeList_) {
        ui->ComboBox1->SetText(*nameBeforeList_);
        nameBeforeList_.reset();
    }
    if (!QuerySaveChanges())
        return;
    OpenMixture(name);
    WriteRegString("PMA_Saiyomitudo", name.contains(u"公団"_s) ? "true" : "false");
}

void TfrmEditSokatuhyo::Open1Click()
{
    const CurrentFolderGuard guard;
    QFileDialog dialog(this);
    dialog.setObjectName("OpenDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(MixtureFileFilter());
    dialog.setDirectory(QDir::currentPath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() || !QuerySaveChanges())
        return;
    const QFileInfo file(dialog.selectedFiles().first());
    ui->ComboBox1->SetItems({});
    QDir::setCurrent(file.absolutePath());
    OpenMixture(file.completeBaseName());
}

// ---------------------------------------------------------------------------
// Saves

void TfrmEditSokatuhyo::BitBtn1Click()
{
    SaveMixture();
}

bool TfrmEditSokatuhyo::SaveMixture()
{
    auto refuse = [](const char* text) {
        Warn(text);
        return false;
    };
    GozaiRecord& r = Rec();
    if (r.PlantData.Name.IsEmpty())
        return refuse("プラント情報を登録して下さい");
    const QString name = ui->ComboBox1->currentText().trimmed();
    if (name.isEmpty())
        return refuse("混合物名を入力して下さい");
    if (CountMaterials(r) > 10)
        return refuse("組付する材料は１０個迄です");
    if (!ValidateMixtureHeader() || !ConfirmReplaceMixture(name, Gozai->FileName()))
        return false;
    bool saved = false;
    // Until the file is written the record stays as it was: a save refused
    // or failed under a new name must not leave the results emptied, or the
    // next save under the mixture's own name would write them out empty.
    const auto kept = std::make_unique<GozaiRecord>(r);
    const MrsSimSetteiRecord keptSimSettings = MrsSimSettei;
    const MadeFromRecord keptMadeFrom = Gozai->MadeFrom;
    ReportErrors([&] {
        // A new name starts a new mixture from the current plant, standards
        // and materials; the file of the name itself keeps its results.
        if (!MixtureFileExists(name))
            Gozai->ClearData();
        if (!StoreScreen())
            return;
        if (!Gozai->Save(name))
            return;
        saved = true;
        MarkUnchanged();
        SetCaption();
        ExportToQualityMaster(name);
    });
    if (!saved) {
        r = *kept;
        MrsSimSettei = keptSimSettings;
        Gozai->MadeFrom = keptMadeFrom;
    }
    return saved;
}

bool TfrmEditSokatuhyo::QuerySaveChanges()
{
    return !IsModified() || AskToSave(ui->ComboBox1->currentText().trimmed(), [this] { return SaveMixture(); });
}

bool TfrmEditSokatuhyo::AskToSave(const QString& name, const std::function<bool()>& save)
{
    const QString question = name.isEmpty() ? u"この混合物は変更されています。保存しますか？"_s
                                            : u"混合物 "_s + name + u" は変更されています。保存しますか？"_s;
    switch (MessageDlg(question, MsgType::Confirmation, mbYesNoCancel)) {
    case mrYes: return save();
    case mrNo: return true;
    default: return false;
    }
}

void TfrmEditSokatuhyo::C1Click()
{
    if (!fChangeName)
        return;
    GozaiRecord& r = Rec();
    fChangeName->Edit1->setText(r.MixtureName.Str());
    if (fChangeName->exec() != mrOk)
        return;
    const QString newName = fChangeName->Edit1->text().trimmed();
    if (newName.isEmpty() || !CheckMixtureName(newName) || !ConfirmReplaceMixture(newName, Gozai->FileName()))
        return;
    // The screen is not stored here: what was typed and not yet saved stays
    // a change of the mixture under its new name.
    const bool modified = IsModified();
    ReportErrors([&] {
        if (!SaveMixtureAs(*Gozai, newName))
            return;
        ShowInBox(ui->ComboBox1, newName);
        if (!modified)
            MarkUnchanged();
    });
}

void TfrmEditSokatuhyo::N17Click()
{
    const QString name = ui->ComboBox1->currentText().trimmed();
    if (name.isEmpty())
        return Warn("混合物名を入力して下さい");
    if (!ValidateMixtureHeader())
        return;
    const CurrentFolderGuard guard;
    QFileDialog dialog(this);
    dialog.setObjectName("SaveDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The record goes under the mixture's name whatever is typed, so the
    // question about replacing is asked about that name below.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(MixtureFileFilter());
    dialog.setDirectory(QDir::currentPath());
    dialog.selectFile(name + ".Goz");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = QFileInfo(dialog.selectedFiles().first()).absolutePath();
    if (!QDir::setCurrent(folder))
        return ShowWarning(u"フォルダ "_s + folder + u" に移れませんでした。"_s);
    // The mixture's own file only when it lies in the chosen folder.
    if (!ConfirmReplaceMixture(name, Gozai->FileName()))
        return;
    ReportErrors([&] {
        if (StoreScreen() && Gozai->Save(name))
            MarkUnchanged();
    });
}

// ---------------------------------------------------------------------------
// Delete, print, close

void TfrmEditSokatuhyo::Delete1Click()
{
    ReportErrors([this] { Gozai->Delete(ui->ComboBox1->currentText()); });
}

void TfrmEditSokatuhyo::BitBtn2Click()
{
    if (!StoreScreen() || !FormPrint)
        return;
    FormPrint->show();
    FormPrint->raise();
    FormPrint->activateWindow();
}

void TfrmEditSokatuhyo::Close1Click()
{
    close();
}

// ---------------------------------------------------------------------------
// Grading standard

void TfrmEditSokatuhyo::ComboBox2DropDown()
{
    ReportErrors([this] {
        QStringList names;
        uRyudoKikaku::TRyudoKikaku::ListNames(names);
        FillList(ui->ComboBox2, names);
    });
}

void TfrmEditSokatuhyo::ComboBox2Click()
{
    ReportErrors([this] {
        if (GradingWork().Load(ui->ComboBox2->currentText()))
            Rec().GradingStandardData = GradingWork().Data;
    });
}

void TfrmEditSokatuhyo::ComboBox2Change()
{
    LayoutSieveColumns();
    ReportErrors([this] {
        MixStandardWork().Load(GradingWork().Name());
        Rec().MixStandardData = MixStandardWork().Data;
    });
    ShowMixStandard();  // The blend takes part on the standard's sieves.
    MarkStaleTables();
}

void TfrmEditSokatuhyo::N1Click()
{
    TfrmEditRyudoKikaku* editor = frmEditRyudoKikaku;
    if (!editor)
        return;
    MoveOnScreen(editor, pos());
    editor->SetNameBoxText(ui->ComboBox2->currentText());
    if (editor->exec() != QDialog::Accepted)
        return;
    const QString name = editor->GetKikakumei();
    ReportErrors([&] {
        GradingWork().Load(name);
        Rec().GradingStandardData = GradingWork().Data;
    });
    ui->ComboBox2->SetText(GradingWork().Name());
    ComboBox2Change();
}

// ---------------------------------------------------------------------------
// Mixture standard

void TfrmEditSokatuhyo::ComboBox3DropDown()
{
    ReportErrors([this] { FillList(ui->ComboBox3, MixStandardWork().ListNames()); });
}

void TfrmEditSokatuhyo::ComboBox3Click()
{
    ReportErrors([this] {
        if (MixStandardWork().Load(ui->ComboBox3->currentText()))
            Rec().MixStandardData = MixStandardWork().Data;
    });
    ShowMixStandard();
}

namespace {
// The mixture-standard editor preset with a name; after OK the standard it
// names goes into the record.
bool EditMixStandard(const QString& preset, GozaiRecord& r)
{
    TfrmEditKongouKikaku* editor = frmEditKongouKikaku;
    if (!editor)
        return false;
    editor->SetNameBoxText(preset);
    if (editor->exec() != QDialog::Accepted)
        return false;
    return ReportErrors([&] {
        MixStandardWork().Load(editor->GetKikakumei());
        r.MixStandardData = MixStandardWork().Data;
    });
}
}  // namespace

void TfrmEditSokatuhyo::Button9Click()
{
    if (EditMixStandard(Rec().MixStandardData.Name.Str(), Rec()))
        ShowMixStandard();
}

void TfrmEditSokatuhyo::N14Click()
{
    if (EditMixStandard(MixStandardWork().Name(), Rec()))
        ShowMixStandard();
}

// ---------------------------------------------------------------------------
// Plant

void TfrmEditSokatuhyo::ComboBox4DropDown()
{
    ReportErrors([this] { FillList(ui->ComboBox4, ListingPlant().ListNames()); });
}

void TfrmEditSokatuhyo::ComboBox4Click()
{
    const PlantRecord before = Rec().PlantData;
    bool taken = false;
    ReportErrors([&] {
        if (!PlantWork().Load(ui->ComboBox4->currentText()))
            return;
        Rec().PlantData = PlantWork().Data;
        SetCaption();
        taken = true;
    });
    if (taken)
        TellPlantChanged(before);
}

bool TfrmEditSokatuhyo::TakePlant(const QString& name)
{
    bool taken = false;
    ReportErrors([&] {
        if (!PlantWork().Load(name))
            return;
        Rec().PlantData = PlantWork().Data;
        SetCaption();
        taken = true;
    });
    return taken;
}

void TfrmEditSokatuhyo::N2Click()
{
    if (!FormPlant)
        return;
    const PlantRecord before = Rec().PlantData;
    // The window opens on the mixture's own plant, so what is registered
    // there (the bin names a step asks for) goes to that plant, and the
    // mixture keeps it.
    FormPlant->OpenOn(before);
    if (FormPlant->exec() != QDialog::Accepted || FormPlant->SavedName.isEmpty())
        return;
    if (!TakePlant(FormPlant->SavedName))
        return;
    // The box shows the plant the mixture now has, by the menu too.
    ShowInBox(ui->ComboBox4, Rec().PlantData.Name.Str());
    TellPlantChanged(before);
}

void TfrmEditSokatuhyo::Button25Click()
{
    N2Click();
}

void TfrmEditSokatuhyo::TellPlantChanged(const PlantRecord& before)
{
    // The site tables weigh its batch and the site mix test has its bins.
    MarkStaleTables();
    const PlantRecord& now = Rec().PlantData;
    if (before.Name.IsEmpty())
        return;
    auto batch = [](const PlantRecord& p) {
        const QString text = p.BatchWeight.Str().trimmed();
        return text.isEmpty() ? u"なし"_s : text + u"Kg"_s;
    };
    // The site tables weigh the plant's batch: a batch registered anew for
    // the same plant changes them as much as another plant does.
    if (before.Name.Str() == now.Name.Str()) {
        if (StrToFloatDef0(before.BatchWeight.Str()) != StrToFloatDef0(now.BatchWeight.Str()))
            MessageDlg(u"混合物のプラント「"_s + now.Name.Str() + u"」のバッチの計量値を "_s + batch(before) +
                           u" から "_s + batch(now) + u" に替えました。"_s,
                       MsgType::Information, mbOK);
        return;
    }
    auto plant = [&](const PlantRecord& p) {
        return u"「"_s + p.Name.Str() + u"」（バッチの計量値 "_s + batch(p) + u"）"_s;
    };
    MessageDlg(u"混合物のプラントを"_s + plant(before) + u"から"_s + plant(now) + u"に替えました。"_s,
               MsgType::Information, mbOK);
}

// ---------------------------------------------------------------------------
// Selection window, settings, version, remarks switch

void TfrmEditSokatuhyo::BitBtn3Click()
{
    TFormSiyouZairyoSentaku* selection = FormSiyouZairyoSentaku;
    if (!selection)
        return;
    // What was typed on the sheet goes into the record, so the selection
    // window starts from it and the sheet shows it again afterwards.
    StoreScreenFields();
    replacedImage_.clear();
    const QMetaObject::Connection replaced = connect(selection, &TFormSiyouZairyoSentaku::MixtureReplaced, this,
                                                     [this] { replacedImage_ = RecordBytes(Rec()); });
    selection->QuerySaveChanges = [this] { return QuerySaveSelection(); };
    selection->exec();
    selection->QuerySaveChanges = nullptr;
    disconnect(replaced);
    // Closed without 次へ, the record still keeps what was chosen there (a
    // mixture opened or begun there included), so the sheet shows the record
    // either way: the old sheet would otherwise be saved over it. The sheet
    // was stored into the record above, so nothing typed is lost.
    // A mixture opened or begun there and taken as it came is unchanged.
    const bool asReplaced = !replacedImage_.isEmpty() && replacedImage_ == RecordBytes(Rec());
    ShowRecord();
    if (asReplaced)
        MarkUnchanged();
}

void TfrmEditSokatuhyo::ShowRecord()
{
    ui->ComboBox1->SetText(Rec().MixtureName.Str());
    ShowMixtureWithHeadings();
    SetCaption();
}

bool TfrmEditSokatuhyo::QuerySaveSelection()
{
    // The record holds the sheet and what was chosen since: it is compared
    // with the mixture as last opened or saved, or as the selection window
    // last opened or began it.
    const QByteArray& last = replacedImage_.isEmpty() ? unchanged_ : replacedImage_;
    if (last.isEmpty() || RecordBytes(Rec()) == last)
        return true;
    const bool go = AskToSave(Rec().MixtureName.Str().trimmed(), [this] {
        // 保存 stores the sheet, so the sheet shows the record first.
        ShowRecord();
        return SaveMixture();
    });
    if (!go)
        return false;
    if (!replacedImage_.isEmpty())
        replacedImage_ = RecordBytes(Rec());
    return true;
}

void TfrmEditSokatuhyo::N22Click()
{
    // After the settings dialog its data folder becomes current and missing
    // defaults are written (also when the dialog was closed without saving).
    if (FormKankyoSettei)
        FormKankyoSettei->exec();
    const QString folder = ReadRegString("HaigoDataPath");
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
    EnsureDefaultSettings();
}

void TfrmEditSokatuhyo::About1Click()
{
    TFormVerInfo box(this);
    box.exec();
}

void TfrmEditSokatuhyo::CheckBox2Click()
{
    WriteRegString("Haigo_Printbikou", ui->CheckBox2->isChecked() ? "on" : "off");
}
