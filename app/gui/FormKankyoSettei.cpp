/*
 * A settings dialog that fills its controls from the stored settings and writes them back by
 * walking the KankyoSettings table. Each item in that table names a setting, a control found by
 * object name, and a kind that decides how the text maps onto the control. showEvent ensures
 * defaults exist and then calls LoadSettings, so every showing discards unsaved edits.
 * Button1Click checks the data folder first and writes every item only if it passes. The other
 * buttons open file or folder dialogs, register or remove the file association, and export or
 * import a settings file, with a reload after the import.
 */
#include "app/gui/FormKankyoSettei.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <type_traits>

#include "app/KankyoSettei.h"
#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "foundation/Conv.h"
#include "foundation/DataFolder.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/ColourSwatch.h"
#include "foundation/gui/frmSetDataPath.h"
#include "foundation/gui/plBrowseFolder.h"
#include "platform/FileAssociation.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/UpDown.h"
#include "ui_FormKankyoSettei.h"

using namespace Qt::StringLiterals;

GlobalWindow<TFormKankyoSettei> FormKankyoSettei;

namespace {

// One filter shared by the export and import dialogs, so each shows the files the other writes.
QString SettingsFileFilter()
{
    return u"velmont(環境設定ファイル) (*.vmz)"_s;
}

// The radio buttons of a group in their order.
QList<QRadioButton*> Items(QGroupBox* group)
{
    // Only direct radio-button children count, so an item's index is its position in this list,
    // which both LoadSettings and ItemIndex rely on.
    return group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Index of the first checked button, or -1 when none is checked.
int ItemIndex(QGroupBox* group)
{
    const QList<QRadioButton*> items = Items(group);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}

}  // namespace

TFormKankyoSettei::TFormKankyoSettei(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormKankyoSettei>())
{
    ui->setupUi(this);
    setFixedSize(size());
    CentreOnScreen(this);
    // The up-down is limited to 0 and 1 and drives value2, whose text Button1Click stores.
    ui->UpDown1->SetMin(0);
    ui->UpDown1->SetMax(1);
    ui->UpDown1->SetAssociate(ui->value2);
    ui->RadioGroup1Item2->setChecked(true);
    ui->RadioGroup2Item2->setChecked(true);
    // Each colour swatch starts at value 0 until LoadSettings reads the stored colours.
    for (QLineEdit* swatch : {ui->Edit1, ui->Edit2, ui->Edit3})
        SetSwatch(swatch, 0);
    // The company texts go into each mixture's record ("更新"), which holds
    // so much of them: typing stops there rather than the cover losing the end.
    for (QLineEdit* company : {ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10})
        LimitBytes(company, std::remove_extent_t<decltype(GozaiRecord::CompanyData)>::kCapacity);

    // The dialog closes with mrOk only when Button1Click accepted the data folder; otherwise it
    // stays open behind the warning.
    connect(ui->Button1, &QPushButton::clicked, this, [this] {
        if (Button1Click())
            done(mrOk);
    });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ui->Button4, &QPushButton::clicked, this, &TFormKankyoSettei::Button4Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TFormKankyoSettei::Button6Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TFormKankyoSettei::BitBtn8Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, [this] { ChoosePicture(ui->Edit4); });
    connect(ui->BitBtn7, &QPushButton::clicked, this, [this] { ChoosePicture(ui->Edit11); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { ChooseSwatchColour(ui->Edit1, this); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { ChooseSwatchColour(ui->Edit2, this); });
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { ChooseSwatchColour(ui->Edit3, this); });
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormKankyoSettei::RegisterAssociation);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormKankyoSettei::RemoveAssociation);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormKankyoSettei::Button3Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TFormKankyoSettei::Button5Click);

    // Quadratic and cubic Marshall curves exclude each other; the cover shows
    // either the year only or the full date.
    connect(ui->CheckBox5, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            ui->CheckBox8->setChecked(false);
    });
    connect(ui->CheckBox8, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            ui->CheckBox5->setChecked(false);
    });
    // Clicking full date on turns year-only off, and clicking it off turns year-only on; both can
    // still end up cleared through CheckBox9.
    connect(ui->CheckBox15, &QCheckBox::clicked, this, [this](bool on) { ui->CheckBox9->setChecked(!on); });
    connect(ui->CheckBox9, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            ui->CheckBox15->setChecked(false);
    });
}

TFormKankyoSettei::~TFormKankyoSettei()
{
    // Cleared only while the global still points at this dialog, so deleting some other instance
    // leaves it alone.
    if (FormKankyoSettei == this)
        FormKankyoSettei = nullptr;
}

void TFormKankyoSettei::showEvent(QShowEvent* event)
{
    // EnsureDefaultSettings runs before LoadSettings, so whatever it stores is already visible to
    // the load.
    EnsureDefaultSettings();
    LoadSettings();
    QDialog::showEvent(event);
}

void TFormKankyoSettei::LoadSettings()
{
    // Each item's control is found by object name and cast according to its kind, so the casts
    // rely on every item's kind matching its control's actual class.
    for (const SettingItem& item : KankyoSettings()) {
        const QString value = ReadRegString(QString::fromLatin1(item.name));
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(item.control));
        switch (item.kind) {
        case SettingKind::Text:
        case SettingKind::DataFolder: static_cast<QLineEdit*>(control)->setText(value); break;
        // Check and CheckUpper differ only in letter case ("true" against "TRUE"), compared
        // exactly, so any other text loads as unchecked.
        case SettingKind::Check: static_cast<QCheckBox*>(control)->setChecked(value == "true"); break;
        case SettingKind::CheckUpper: static_cast<QCheckBox*>(control)->setChecked(value == "TRUE"); break;
        // An empty value gives position 1; any other text goes through StrToIntSafe.
        case SettingKind::UpDownText: ui->UpDown1->SetPosition(value.isEmpty() ? 1 : StrToIntSafe(value)); break;
        case SettingKind::Colour: SetSwatch(static_cast<QLineEdit*>(control), StrToIntSafe(value)); break;
        case SettingKind::MonthHide:
            // One setting drives two boxes: "true" ticks year-only, "FULLDATE" ticks full date,
            // and anything else clears both.
            ui->CheckBox9->setChecked(value == "true");
            ui->CheckBox15->setChecked(value == "FULLDATE");
            break;
        case SettingKind::Radio: {
            // An unknown text keeps the item chosen before.
            const QList<QRadioButton*> items = Items(static_cast<QGroupBox*>(control));
            // An empty value picks item 2, "0" to "2" pick that item, and any other text gives -1,
            // which the range check turns into no change.
            const int index = value.isEmpty() ? 2 : QStringList({"0", "1", "2"}).indexOf(value);
            if (index >= 0 && index < items.size())
                items[index]->setChecked(true);
            break;
        }
        }
    }
    // The table folder is shown from the velmont alias, not from the settings table.
    ui->Edit13->setText(QDir::toNativeSeparators(GetAliasPath("velmont")));
}

bool TFormKankyoSettei::Button1Click()
{
    // A data folder the program cannot keep files in is refused before
    // anything is written; the folder stored so far stays.
    const QString typed = ui->Edit12->text().trimmed();
    // An empty box becomes the current directory with a separator, and a typed folder is given a
    // trailing separator, so the comparison below matches the stored form.
    const QString folder = typed.isEmpty() ? CurrentDirWithSeparator() : WithTrailingSeparator(typed);
    // An unchanged folder skips the checks. A new one must be absolute, be created if missing and
    // accept files, tested in that order so that mkpath never runs on a relative path.
    if (folder != ReadRegString("HaigoDataPath") &&
        (!QDir::isAbsolutePath(folder) || !QDir().mkpath(folder) || !FolderAcceptsFiles(folder))) {
        ShowWarning(u"このフォルダは設定できません"_s);
        return false;
    }
    // The normalised folder goes back into Edit12 before the loop, because the DataFolder item
    // writes that edit's text.
    ui->Edit12->setText(folder);

    for (const SettingItem& item : KankyoSettings()) {
        const QString name = QString::fromLatin1(item.name);
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(item.control));
        switch (item.kind) {
        case SettingKind::Text:
        case SettingKind::DataFolder: WriteRegString(name, static_cast<QLineEdit*>(control)->text()); break;
        case SettingKind::Check:
            WriteRegString(name, static_cast<QCheckBox*>(control)->isChecked() ? "true" : "false");
            break;
        case SettingKind::CheckUpper:
            WriteRegString(name, static_cast<QCheckBox*>(control)->isChecked() ? "TRUE" : "FALSE");
            break;
        case SettingKind::UpDownText: {
            const QString text = ui->value2->text();
            // An empty up-down text is stored as "1", matching the load side's default position.
            WriteRegString(name, text.isEmpty() ? "1" : text);
            break;
        }
        case SettingKind::Colour:
            WriteRegString(name, QString::number(Swatch(static_cast<QLineEdit*>(control))));
            break;
        case SettingKind::MonthHide:
            // Full date wins when both boxes are ticked; otherwise year-only gives "true", and
            // neither gives "false".
            WriteRegString(name, ui->CheckBox15->isChecked()  ? "FULLDATE"
                                 : ui->CheckBox9->isChecked() ? "true"
                                                              : "false");
            break;
        case SettingKind::Radio:
            // With no button checked this stores "-1", which LoadSettings later treats as unknown
            // text and ignores.
            WriteRegString(name, QString::number(ItemIndex(static_cast<QGroupBox*>(control))));
            break;
        }
    }
    return true;
}

void TFormKankyoSettei::Button4Click()
{
    if (Gozai)
        CopyCompanySettings(Gozai->Data);
}

void TFormKankyoSettei::Button6Click()
{
    const QString folder = BrowseForWritableFolder(this, ReadRegString("HaigoDataPath"), u"配合設計データの保存先"_s);
    if (!folder.isEmpty())
        ui->Edit12->setText(folder);
}

void TFormKankyoSettei::BitBtn8Click()
{
    TfrmSetDataPath dialog(this);
    // A new table folder gets the quality-control tables (the user is asked).
    if (dialog.exec() == QDialog::Accepted)
        ReportErrors([] { TGozaiDef::CreateTables(); });
    // Refreshed after the dialog whether or not it was accepted.
    ui->Edit13->setText(QDir::toNativeSeparators(GetAliasPath("velmont")));
}

void TFormKankyoSettei::ChoosePicture(QLineEdit* edit)
{
    QFileDialog dialog(this);
    dialog.setObjectName("OpenPictureDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({u"JPEG 画像 (*.jpg *.jpeg)"_s, u"すべてのファイル (*)"_s});
    const QFileInfo current(edit->text());
    // The dialog opens in the current picture's folder when that file exists, and otherwise in the
    // current directory.
    dialog.setDirectory(current.exists() ? current.absolutePath() : QDir::currentPath());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

void TFormKankyoSettei::RegisterAssociation()
{
    if (!FileAssociation::Register(QCoreApplication::applicationFilePath(), QGuiApplication::applicationDisplayName()))
        ShowWarning(u"合材ファイルの関連付けができませんでした。"_s);
}

void TFormKankyoSettei::RemoveAssociation()
{
    if (!FileAssociation::Remove())
        ShowWarning(u"合材ファイルの関連付けを解除できませんでした。"_s);
}

void TFormKankyoSettei::Button3Click()
{
    QFileDialog dialog(this);
    dialog.setObjectName("SaveDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(SettingsFileFilter());
    // The settings file's own extension, so the file shows in the reading dialog.
    dialog.setDefaultSuffix("vmz");
    dialog.setDirectory(QDir::currentPath());
    dialog.selectFile("Kelvora.vmz");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    ReportErrors([&] { ExportSettingsFile(file); });
}

void TFormKankyoSettei::Button5Click()
{
    // Declining returns before any file dialog opens and before the reload below.
    if (!AskBeforeErasing(u"環境設定ファイルを読み込むと現在の設定は上書きされますが\r\nよろしいですか"_s, {},
                          MsgType::Warning))
        return;
    QFileDialog dialog(this);
    dialog.setObjectName("OpenDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(SettingsFileFilter());
    dialog.setDirectory(QDir::currentPath());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString file = dialog.selectedFiles().first();
        std::optional<QString> refusedFolder;
        // The warning appears only when ReportErrors returned true and the import reported a
        // refused folder.
        if (ReportErrors([&] { refusedFolder = ImportSettingsFile(file); }) && refusedFolder)
            ShowWarning(u"データの保存先「%1」は使えないため、保存先は変えていません"_s.arg(*refusedFolder));
    }
    // Runs even when the file dialog was cancelled, so the controls are reset to the stored
    // settings and any unsaved edits in the dialog are lost.
    LoadSettings();
}
