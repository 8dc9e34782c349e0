/*
 * A settings dialog driven by the tables below, which pair widget object names with setting names.
 * Each time it is shown, the widgets are loaded from the stored settings and the database alias
 * path; OK writes them all back before closing with mrOk. The colour line edits act as swatches
 * that a double click recolours.
 */
#include "foundation/gui/frmSetDataPath.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/ColourSwatch.h"
#include "foundation/gui/plBrowseFolder.h"
#include "platform/MessageDlg.h"
#include "ui_frmSetDataPath.h"

using namespace Qt::StringLiterals;

GlobalWindow<TfrmSetDataPath> frmSetDataPath;

namespace {

const char* const kAlias = "VELMONT";

// Check boxes and the words they store when checked and when not.
struct CheckSetting {
    const char* control;
    const char* name;
    const char* on;
    const char* off;
};
// Loading compares the stored text with the on word exactly, so CheckBox7 reads as checked only
// for lower-case "true" and the others only for "TRUE".
constexpr CheckSetting kChecks[] = {
    {"CheckBox1", "UnUseInkan", "TRUE", "FALSE"},
    {"CheckBox2", "RoundON", "TRUE", "FALSE"},
    {"CheckBox3", "PlantDataAlwaysDefaultUse", "TRUE", "FALSE"},
    {"CheckBox4", "80percent", "TRUE", "FALSE"},
    {"CheckBox5", "SichoKasouLine", "TRUE", "FALSE"},
    {"CheckBox6", "NeedDeleteConfirm", "TRUE", "FALSE"},
    {"CheckBox7", "PMA_Saiyomitudo", "true", "false"},
};

struct ColourSetting {
    const char* control;
    const char* name;
};
constexpr ColourSetting kColours[] = {
    {"Edit2", "ColorOndoNeriRange"}, {"Edit3", "ColorOndoSikiRange"}, {"Edit4", "Color80"}, {"Edit5", "Color50"},
    {"Edit6", "ColorAvg"},           {"Edit7", "ColorKikakuchi"},
};

struct WidthSetting {
    const char* control;
    const char* name;
};
constexpr WidthSetting kWidths[] = {{"Edit8", "KikakuPenWidth"}, {"Edit9", "OndoKikakuPenWidth"}};

}  // namespace

TfrmSetDataPath::TfrmSetDataPath(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmSetDataPath>())
{
    ui->setupUi(this);
    setFixedSize(size());
    CentreOnScreen(this);
    // Swatches show colour 0 until the first show loads them; the dialog watches each one for
    // double clicks.
    for (const ColourSetting& c : kColours) {
        QLineEdit* swatch = findChild<QLineEdit*>(c.control);
        SetSwatch(swatch, 0);
        swatch->installEventFilter(this);
    }
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmSetDataPath::Button2Click);
    connect(ui->CheckBox4, &QCheckBox::clicked, this, &TfrmSetDataPath::CheckBox4Click);
    // OK saves before closing; Cancel closes without writing anything.
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] {
        BitBtn1Click();
        done(mrOk);
    });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TfrmSetDataPath::~TfrmSetDataPath()
{
    // Clears the global so that it does not point at a destroyed dialog.
    if (frmSetDataPath == this)
        frmSetDataPath = nullptr;
}

void TfrmSetDataPath::showEvent(QShowEvent* event)
{
    // Reloading on every show drops any edits left from a cancelled earlier showing.
    LoadSettings();
    QDialog::showEvent(event);
}

void TfrmSetDataPath::LoadSettings()
{
    ui->Edit1->setText(QDir::toNativeSeparators(GetAliasPath(kAlias)));
    for (const CheckSetting& c : kChecks)
        findChild<QCheckBox*>(c.control)->setChecked(ReadRegString(c.name) == QLatin1String(c.on));
    for (const ColourSetting& c : kColours)
        SetSwatch(findChild<QLineEdit*>(c.control), TruncToInt(StrToFloatLoose(ReadRegString(c.name))));
    for (const WidthSetting& w : kWidths) {
        const QString value = ReadRegString(w.name);
        // An empty stored width shows as 1.0, and OK then stores that text.
        findChild<QLineEdit*>(w.control)->setText(value.isEmpty() ? QStringLiteral("1.0") : value);
    }
    // setChecked does not emit clicked, so the enablement is brought in line by hand.
    CheckBox4Click();
}

void TfrmSetDataPath::CheckBox4Click()
{
    // The 50 % / 80 % lines and their colours only matter while they are used.
    const bool on = ui->CheckBox4->isChecked();
    ui->CheckBox5->setEnabled(on);
    ui->Panel2->setEnabled(on);
}

void TfrmSetDataPath::Button2Click()
{
    // The chooser starts at the stored alias path, not at the text in the box; an empty result,
    // from a cancel or a folder that cannot hold files, leaves the box unchanged.
    const QString folder = BrowseForWritableFolder(this, GetAliasPath(kAlias), u"データ格納パス"_s);
    if (!folder.isEmpty())
        ui->Edit1->setText(folder);
}

void TfrmSetDataPath::BitBtn1Click()
{
    // A folder the database cannot use is reported ("Failed"); the other
    // settings are kept all the same.
    SetAliasPath(kAlias, QDir::fromNativeSeparators(ui->Edit1->text()));
    for (const CheckSetting& c : kChecks)
        WriteRegString(c.name, findChild<QCheckBox*>(c.control)->isChecked() ? c.on : c.off);
    for (const ColourSetting& c : kColours)
        WriteRegString(c.name, QString::number(Swatch(findChild<QLineEdit*>(c.control))));
    for (const WidthSetting& w : kWidths)
        WriteRegString(w.name, findChild<QLineEdit*>(w.control)->text());
}

bool TfrmSetDataPath::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        ChooseSwatchColour(qobject_cast<QLineEdit*>(watched), this);
        // Only the swatches have this filter installed; consuming the double click stops the line
        // edit's own handling of it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
