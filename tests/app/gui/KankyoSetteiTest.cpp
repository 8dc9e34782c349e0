/*
 * Drives the settings dialog TFormKankyoSettei and the data-folder dialog TfrmSetDataPath through
 * their real widgets, found by object name. It checks what each control shows for a stored setting
 * and what it writes back, using WriteRegString and ReadRegString. The fixture re-shows one dialog
 * so its loading runs again after stored values change, and Register clicks Button1 and expects
 * result 1. Answers for modal windows are queued before the click that opens them: WhenModal for
 * file and colour dialogs, MessageScript for message boxes and TplBrowseFolder::SetChooser for
 * folder browsing. TearDown clears these so one test's answers cannot reach the next.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

#include "app/KankyoSettei.h"
#include "app/gui/FormKankyoSettei.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/Startup.h"
#include "app/gui/StartupWindows.h"
#include "data/Gozai.h"
#include "foundation/Conv.h"
#include "foundation/gui/frmSetDataPath.h"
#include "foundation/gui/plBrowseFolder.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/UpDown.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// Picks `file` in the next file dialog (or cancels it when empty).
void AnswerFileDialog(const char* objectName, const QString& file)
{
    // The answer is queued with WhenModal, so this must be called before the click that opens the
    // dialog; the object-name check catches a click that opened a different file dialog.
    WhenModal([objectName, file](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), objectName);
        // An empty file name stands for the user cancelling, so the dialog is rejected and the
        // caller's field must keep its old text.
        if (file.isEmpty())
            return dialog->reject();
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Returns the colour painted at the centre of the swatch, so the tests check what is drawn and not
// a stored number; for a 100×20 swatch it samples pixel (50, 10).
QColor Shown(QLineEdit* swatch)
{
    const QImage image = swatch->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Keeps one TFormKankyoSettei across all the Show calls of a test, so re-showing reloads the
// controls from the settings as they are stored at that moment.
class KankyoSetteiWindowTest : public TestEnv {
protected:
    void TearDown() override
    {
        // The dialog is destroyed first, before the folder chooser, the startup windows and the
        // test environment are reset.
        dlg.reset();
        // An empty chooser removes a folder answer a test installed, which would otherwise stay in
        // effect for later tests.
        TplBrowseFolder::SetChooser({});
        DestroyStartupWindows();
        TestEnv::TearDown();
    }
    // Shows the dialog afresh: defaults are written and every control loaded.
    TFormKankyoSettei* Show()
    {
        // Created only on the first Show of a test and reused after that, so Child lookups keep
        // finding the same widgets.
        if (!dlg)
            dlg = std::make_unique<TFormKankyoSettei>();
        // Hiding first makes show run again even while the dialog is already visible, so each Show
        // reloads what the test has just written.
        dlg->hide();
        dlg->show();
        return dlg.get();
    }
    // Looks a widget up by object name; a missing one fails the test with its name but still
    // returns null, and callers use the pointer without checking it.
    template <class T>
    T* Child(const char* name)
    {
        T* c = dlg->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QCheckBox* Check(const char* name) { return Child<QCheckBox>(name); }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
    // The i-th radio button inside the named group box, in findChildren order; value(i) gives null
    // for an index past the end.
    QRadioButton* Item(const char* group, int i)
    {
        return Child<QGroupBox>(group)->findChildren<QRadioButton*>().value(i);
    }
    // Presses the register button; a result of 1 shows the dialog closed accepting the settings
    // rather than refusing them.
    void Register()
    {
        Button("Button1")->click();
        EXPECT_EQ(dlg->result(), 1);
    }

    // Reset in TearDown before the environment is torn down.
    std::unique_ptr<TFormKankyoSettei> dlg;
};

// The check boxes, their settings and the words they store.
struct CheckRow {
    const char* control;
    const char* name;
    // The words written for a checked and an unchecked box; RoundON is the only row whose words
    // are upper case.
    const char* on;
    const char* off;
};
// Thirteen rows; CheckBox9 and CheckBox15 are left out because they share KagamiMonthHide and have
// their own test.
const CheckRow kChecks[] = {
    {"CheckBox1", "value1", "true", "false"},
    {"CheckBox2", "KaisituKetaCheck", "true", "false"},
    {"CheckBox4", "Prn_HaigoVKetaFloat1", "true", "false"},
    {"CheckBox5", "MrsLineIsRag", "true", "false"},
    {"CheckBox8", "MrsLineIsRag2", "true", "false"},
    {"CheckBox11", "MrsKyotsuhaniKeta", "true", "false"},
    {"CheckBox12", "MrsKyotsuhaniHyouji", "true", "false"},
    {"CheckBox14", "RoundON", "TRUE", "FALSE"},
    {"CheckBox3", "Prn_SbyFGrphHide", "true", "false"},
    {"CheckBox10", "VerSionVisible", "true", "false"},
    {"CheckBox7", "PMA_SaiyoMitudo", "true", "false"},
    {"CheckBox6", "FormKotuSentakuShow", "true", "false"},
    {"CheckBox13", "HinkanDataMRyudoIsHaigoPlantMRyudo", "true", "false"},
};

// First pass: the exact on word checks every box, and registering unchecked boxes writes each
// row's off word. Second pass: the on word in the other case, TRUE for a true row and true for
// RoundON, must show the box unchecked.
TEST_F(KankyoSetteiWindowTest, CheckBoxesShowTheirExactWordAndStoreBothWords)
{
    for (const CheckRow& r : kChecks)
        WriteRegString(r.name, r.on);
    Show();
    for (const CheckRow& r : kChecks) {
        EXPECT_TRUE(Check(r.control)->isChecked()) << r.control;
        Check(r.control)->setChecked(false);
    }
    Register();
    for (const CheckRow& r : kChecks)
        EXPECT_EQ(ReadRegString(r.name), r.off) << r.name;

    // Only the exact word checks a box.
    for (const CheckRow& r : kChecks)
        WriteRegString(r.name, QString(r.on) == "true" ? "TRUE" : "true");
    Show();
    for (const CheckRow& r : kChecks) {
        EXPECT_FALSE(Check(r.control)->isChecked()) << r.control;
        Check(r.control)->setChecked(true);
    }
    // With every box checked, registering writes the row's own on word in its own case, not the
    // case that was stored before.
    Register();
    for (const CheckRow& r : kChecks)
        EXPECT_EQ(ReadRegString(r.name), r.on) << r.name;
}

// Each edit is seeded with a prefixed copy of its setting name, so a control wired to the wrong
// setting shows up as a mismatch.
TEST_F(KankyoSetteiWindowTest, EditsShowAndStoreTheirTexts)
{
    const std::pair<const char*, const char*> edits[] = {
        {"Edit4", "OpeningScreenPath"}, {"Edit5", "LicName"},         {"Edit6", "LicJigyosyo"},
        {"Edit7", "LicAddr1"},          {"Edit8", "LicAddr2"},        {"Edit9", "LicTel"},
        {"Edit10", "LicFax"},           {"Edit14", "KikakuPenWidth"}, {"Edit11", "KagamiLogoPath"},
    };
    for (const auto& [control, name] : edits)
        WriteRegString(name, u"前の"_s + name);
    Show();
    for (const auto& [control, name] : edits) {
        EXPECT_EQ(Edit(control)->text(), u"前の"_s + name) << control;
        Edit(control)->setText(u"新しい"_s + name);
    }
    // Edit12 shows the data folder, and Edit13 shows the database folder with a trailing slash and
    // cannot be edited.
    EXPECT_EQ(Edit("Edit12")->text(), DataDir());
    EXPECT_EQ(Edit("Edit13")->text(), DbDir() + "/") << "the folder of the master tables, shown only";
    EXPECT_TRUE(Edit("Edit13")->isReadOnly());
    // A folder that does not exist yet is accepted; registering creates it and stores it with the
    // final separator.
    Edit("Edit12")->setText(Root() + "/newdata");
    Register();
    for (const auto& [control, name] : edits)
        EXPECT_EQ(ReadRegString(name), u"新しい"_s + name) << name;
    EXPECT_EQ(ReadRegString("HaigoDataPath"), Root() + "/newdata/") << "stored with the final separator";
    EXPECT_TRUE(QDir(Root() + "/newdata").exists());
}

// Three typed folders are each refused with the same message: one under a plain file, one in /proc
// and a relative path. Each time the dialog stays open and neither the folder nor the edited
// LicName is written, so the check runs before any setting is stored.
TEST_F(KankyoSetteiWindowTest, ADataFolderThatCannotHoldFilesIsRefusedAndNothingIsWritten)
{
    // A plain file named afile, so afile/sub cannot be made as a folder.
    QFile(Root() + "/afile").open(QIODevice::WriteOnly);
    WriteRegString("LicName", "old");
    for (const QString& typed : {Root() + "/afile/sub", QString("/proc/x"), QString("relative/folder")}) {
        // The message log is cleared each round, so the expectation sees only this attempt's
        // message.
        MessageScript::Reset();
        Show();
        Edit("Edit5")->setText("new");
        Edit("Edit12")->setText(typed);
        Button("Button1")->click();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList({u"このフォルダは設定できません"_s})) << typed.toStdString();
        EXPECT_TRUE(dlg->isVisible()) << "the dialog stays open with the edits";
        EXPECT_EQ(ReadRegString("HaigoDataPath"), DataDir());
        EXPECT_EQ(ReadRegString("LicName"), "old");
    }
    // An empty folder means the current one.
    Edit("Edit12")->setText("");
    Register();
    // An empty Edit12 is stored as the current directory with a trailing slash.
    EXPECT_EQ(ReadRegString("HaigoDataPath"), QDir::currentPath() + "/");
}

TEST_F(KankyoSetteiWindowTest, DefaultsAreWrittenAndShownOnTheFirstShowing)
{
    // An empty data folder sets off the first-showing defaults on the next Show.
    WriteRegString("HaigoDataPath", "");
    Show();
    // The defaults are in the store as soon as the dialog is shown, before anything is registered.
    EXPECT_EQ(ReadRegString("HaigoDataPath"), QDir::currentPath() + "/");
    EXPECT_EQ(Edit("Edit12")->text(), QDir::currentPath() + "/");
    for (const char* on : {"CheckBox4", "CheckBox11", "CheckBox6"})
        EXPECT_TRUE(Check(on)->isChecked()) << on;
    for (const char* off :
         {"CheckBox1", "CheckBox2", "CheckBox5", "CheckBox8", "CheckBox14", "CheckBox9", "CheckBox15", "CheckBox3"})
        EXPECT_FALSE(Check(off)->isChecked()) << off;
    EXPECT_EQ(Edit("value2")->text(), "1");
    // The three swatches are checked by their painted pixels: yellow, yellow and QColor(0, 128,
    // 0).
    EXPECT_EQ(Shown(Edit("Edit1")), QColor(255, 255, 0));
    EXPECT_EQ(Shown(Edit("Edit2")), QColor(255, 255, 0));
    EXPECT_EQ(Shown(Edit("Edit3")), QColor(0, 128, 0));
    // Index 2 is the third radio button of each group.
    EXPECT_TRUE(Item("RadioGroup1", 2)->isChecked());
    EXPECT_TRUE(Item("RadioGroup2", 2)->isChecked());
    for (const auto& [name, value] :
         {std::pair{"GraphColorMrsRange", "32768"}, {"RoundON", "false"}, {"KagamiMonthHide", "false"}})
        EXPECT_EQ(ReadRegString(name), value) << name;
    EXPECT_EQ(ReadRegString("MrsLineIsRag2"), "") << "no default";
}

// Colours are stored as integers with red in the low byte. 255 shows red, and QColor(0, 0, 255)
// chosen for Edit1 is stored as 255 × 65536 = 16711680.
TEST_F(KankyoSetteiWindowTest, ColoursComeFromTheColourDialogAndAreStoredAsNumbers)
{
    WriteRegString("GraphColor", "255");             // red, stored blue-green-red
    WriteRegString("GraphColorMrs", "-2147483633");  // a system colour stays as it was
    Show();
    EXPECT_EQ(Shown(Edit("Edit1")), QColor(255, 0, 0));
    // BitBtn1 sets the colour shown in Edit1 and stored as GraphColor; BitBtn3 sets the one stored
    // as GraphColorMrsRange, as the stored values below show.
    const std::pair<const char*, QColor> choices[] = {{"BitBtn1", QColor(0, 0, 255)}, {"BitBtn3", QColor(1, 2, 3)}};
    for (const auto& [button, colour] : choices) {
        // Structured bindings cannot be captured by a lambda before C++20, so the colour is copied
        // into a plain variable first.
        const QColor c = colour;
        // Queued before the click: the next modal must be a colour dialog, which is given the
        // colour and accepted.
        WhenModal([c](QWidget* w) {
            auto* dialog = qobject_cast<QColorDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(c);
            dialog->accept();
        });
        Button(button)->click();
    }
    EXPECT_EQ(Shown(Edit("Edit1")), QColor(0, 0, 255));
    Register();
    EXPECT_EQ(ReadRegString("GraphColor"), "16711680");
    // The untouched GraphColorMrs is written back with exactly the number it was loaded with.
    EXPECT_EQ(ReadRegString("GraphColorMrs"), "-2147483633");
    // 1 + 2 × 256 + 3 × 65536 = 197121: red in the low byte, green in the next and blue in the
    // third.
    EXPECT_EQ(ReadRegString("GraphColorMrsRange"), QString::number(1 + 2 * 256 + 3 * 65536));
}

// KagamiMonthHide drives the pair CheckBox9 and CheckBox15: FULLDATE checks only 15, true checks
// only 9, and with both unchecked false is written. Radio settings index a group's buttons, and
// value2 shows 0 when not a number and is stored as 1 when empty.
TEST_F(KankyoSetteiWindowTest, MonthSwitchRadioGroupsAndDecimalsFollowTheirRules)
{
    WriteRegString("KagamiMonthHide", "FULLDATE");
    WriteRegString("GozaiDefUpdateSelect", "0");
    WriteRegString("MrsDataUpdateSelect", "1");
    WriteRegString("value2", "abc");
    Show();
    // FULLDATE shows as CheckBox15 and is written back as FULLDATE after registering.
    EXPECT_FALSE(Check("CheckBox9")->isChecked());
    EXPECT_TRUE(Check("CheckBox15")->isChecked());
    EXPECT_TRUE(Item("RadioGroup1", 0)->isChecked());
    EXPECT_TRUE(Item("RadioGroup2", 1)->isChecked());
    EXPECT_EQ(Edit("value2")->text(), "0") << "not a number shows 0";
    Register();
    EXPECT_EQ(ReadRegString("KagamiMonthHide"), "FULLDATE");
    EXPECT_EQ(ReadRegString("value2"), "0");

    // An unknown item keeps the item chosen before; a typed decimal count
    // beyond the arrows' range is kept as typed.
    WriteRegString("GozaiDefUpdateSelect", "5");
    WriteRegString("KagamiMonthHide", "true");
    Show();
    // GozaiDefUpdateSelect 5 matches no button, so index 0, checked on the previous Show, stays
    // checked and 0 is written back.
    EXPECT_TRUE(Item("RadioGroup1", 0)->isChecked());
    EXPECT_TRUE(Check("CheckBox9")->isChecked());
    EXPECT_FALSE(Check("CheckBox15")->isChecked());
    // 3 lies beyond the arrows' range of 0 to 1, yet registering stores it as typed.
    Edit("value2")->setText("3");
    Item("RadioGroup2", 2)->setChecked(true);
    Register();
    EXPECT_EQ(ReadRegString("GozaiDefUpdateSelect"), "0");
    // Checking the third button of RadioGroup2 stores 2.
    EXPECT_EQ(ReadRegString("MrsDataUpdateSelect"), "2");
    EXPECT_EQ(ReadRegString("value2"), "3");
    EXPECT_EQ(ReadRegString("KagamiMonthHide"), "true");

    Show();
    Check("CheckBox9")->setChecked(false);
    // An empty value2 is stored as 1.
    Edit("value2")->setText("");
    Register();
    EXPECT_EQ(ReadRegString("KagamiMonthHide"), "false");
    EXPECT_EQ(ReadRegString("value2"), "1");

    // The arrows step within 0 and 1.
    Show();
    // From the stored 1, two up clicks stay at 1 and two down clicks stop at 0, so the arrows
    // clamp instead of wrapping.
    auto* upDown = Child<TUpDown>("UpDown1");
    upDown->UpButton()->click();
    upDown->UpButton()->click();
    EXPECT_EQ(Edit("value2")->text(), "1");
    upDown->DownButton()->click();
    upDown->DownButton()->click();
    EXPECT_EQ(Edit("value2")->text(), "0");
}

TEST_F(KankyoSetteiWindowTest, CurveAndDateSwitchesExcludeEachOther)
{
    Show();
    // Checking CheckBox8 unchecks CheckBox5, and checking CheckBox5 again unchecks CheckBox8.
    Check("CheckBox5")->click();
    Check("CheckBox8")->click();
    EXPECT_FALSE(Check("CheckBox5")->isChecked());
    Check("CheckBox5")->click();
    EXPECT_FALSE(Check("CheckBox8")->isChecked());

    // CheckBox15 unchecks CheckBox9 when checked and checks it again when unchecked; checking
    // CheckBox9 unchecks CheckBox15.
    Check("CheckBox9")->click();
    Check("CheckBox15")->click();
    EXPECT_FALSE(Check("CheckBox9")->isChecked());
    Check("CheckBox15")->click();  // off again: the year-only switch comes back
    EXPECT_TRUE(Check("CheckBox9")->isChecked());
    Check("CheckBox15")->click();
    Check("CheckBox9")->click();
    EXPECT_FALSE(Check("CheckBox15")->isChecked());
}

TEST_F(KankyoSetteiWindowTest, BrowsingForTheDataFolderChecksThatFilesCanBeWritten)
{
    QDir().mkpath(Root() + "/chosen");
    // A file of the user's already in the chosen folder; the write check must not remove it.
    QFile own(Root() + "/chosen/tmp.dat");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    QString startedAt;
    QString answer = Root() + "/chosen";
    // The stub captures answer and startedAt by reference, so each later change of answer reaches
    // the next browse, and startedAt records the folder the browse started in.
    TplBrowseFolder::SetChooser([&](const QString&, const QString& initDir) {
        startedAt = initDir;
        return answer;
    });
    Show();
    Button("Button6")->click();
    // The browse starts in the stored data folder, and the chosen folder is shown with a trailing
    // slash.
    EXPECT_EQ(startedAt, DataDir());
    EXPECT_EQ(Edit("Edit12")->text(), Root() + "/chosen/");
    EXPECT_TRUE(own.exists()) << "a file of the user's in the folder stays";

    // /proc is refused with the message and the shown folder stays; an empty answer stands for a
    // cancel.
    answer = "/proc";
    Button("Button6")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({u"このフォルダは設定できません"_s}));
    EXPECT_EQ(Edit("Edit12")->text(), Root() + "/chosen/");
    answer = "";  // cancelled
    Button("Button6")->click();
    EXPECT_EQ(Edit("Edit12")->text(), Root() + "/chosen/");
}

// BitBtn6 fills Edit4 and BitBtn7 fills Edit11 from the dialog named OpenPictureDialog1; the
// cancelled third pick leaves Edit11 with logo.jpg.
TEST_F(KankyoSetteiWindowTest, PicturesComeFromTheFileDialog)
{
    // Empty files are enough, since only the chosen paths are checked.
    for (const char* name : {"open.jpg", "logo.jpg"})
        QFile(DataFile(name)).open(QIODevice::WriteOnly);
    Show();
    AnswerFileDialog("OpenPictureDialog1", DataFile("open.jpg"));
    Button("BitBtn6")->click();
    AnswerFileDialog("OpenPictureDialog1", DataFile("logo.jpg"));
    Button("BitBtn7")->click();
    AnswerFileDialog("OpenPictureDialog1", "");
    Button("BitBtn7")->click();
    EXPECT_EQ(Edit("Edit4")->text(), DataFile("open.jpg"));
    EXPECT_EQ(Edit("Edit11")->text(), DataFile("logo.jpg"));
}

// Button3 exports to a file whose .vmz extension is added. Button5 asks a warning question whose
// default is No, and on Yes reads the file straight into the store and refreshes the shown
// controls. KikakuPenWidth, which the file does not hold, keeps its value.
TEST_F(KankyoSetteiWindowTest, SettingsFileExportThenImportRestoresAndRefreshes)
{
    WriteRegString("LicName", u"株式会社ケルヴォラ舗装"_s);
    WriteRegString("GozaiDefUpdateSelect", "1");
    Show();
    // The name is given without the extension.
    AnswerFileDialog("SaveDialog1", DataDir() + "/mine");
    Button("Button3")->click();
    ASSERT_TRUE(QFile::exists(DataFile("mine.vmz"))) << "the settings file's extension is added";

    WriteRegString("LicName", "other");
    WriteRegString("GozaiDefUpdateSelect", "0");
    WriteRegString("KikakuPenWidth", "3");
    // Yes is queued for the overwrite question, and the file dialog answer is queued too, since
    // the dialog opens after the question.
    MessageScript::Queue(mrYes);
    AnswerFileDialog("OpenDialog1", DataFile("mine.vmz"));
    Button("Button5")->click();
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList({u"環境設定ファイルを読み込むと現在の設定は上書きされますが\r\nよろしいですか"_s}));
    EXPECT_EQ(MessageScript::Shown().first().type, MsgType::Warning);
    // Enter keeps the settings: いいえ is the default.
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown().first()), mrNo);
    EXPECT_EQ(ReadRegString("LicName"), u"株式会社ケルヴォラ舗装"_s) << "in effect without 登録";
    EXPECT_EQ(Edit("Edit5")->text(), u"株式会社ケルヴォラ舗装"_s);
    EXPECT_TRUE(Item("RadioGroup1", 1)->isChecked());
    EXPECT_EQ(ReadRegString("KikakuPenWidth"), "3") << "not part of the file";

    // A data folder this computer cannot use is left out, and said so.
    QFile file(DataFile("mine.vmz"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // The third line, which holds the data folder, becomes a drive-letter path; the \r keeps the
    // CRLF ending that the split on \n left on each line.
    lines[2] = "D:\\haigo\\\r";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join('\n'));
    file.close();
    // The folder before the import, kept to check that it is not changed.
    const QString folder = ReadRegString("HaigoDataPath");
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    AnswerFileDialog("OpenDialog1", DataFile("mine.vmz"));
    Button("Button5")->click();
    // The second message, after the question, names the folder and says the save folder was not
    // changed.
    EXPECT_EQ(MessageScript::ShownTexts().value(1),
              u"データの保存先「D:\\haigo\\」は使えないため、保存先は変えていません"_s);
    EXPECT_EQ(ReadRegString("HaigoDataPath"), folder);

    // No: no dialog, nothing read.
    MessageScript::Reset();
    MessageScript::Queue(mrNo);
    // Only the question is shown, so No stops before the file dialog opens.
    Button("Button5")->click();
    EXPECT_EQ(MessageScript::Shown().size(), 1);
}

// A file cut short after its third line is refused with a message containing 壊れている. value1 reads
// false, not the true on the file's first line, and the data folder is unchanged, so no part of
// the damaged file is applied.
TEST_F(KankyoSetteiWindowTest, ADamagedSettingsFileIsRefusedWithAMessage)
{
    QFile bad(DataFile("bad.vmz"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Three lines, the last without a line end.
    bad.write("true\r\n1\r\n/half");
    bad.close();
    WriteRegString("value2", "1");
    WriteRegString("HaigoDataPath", DataDir());
    Show();
    Edit("Edit5")->setText("typed");
    MessageScript::Queue(mrYes);
    AnswerFileDialog("OpenDialog1", DataFile("bad.vmz"));
    Button("Button5")->click();
    ASSERT_EQ(MessageScript::ShownTexts().size(), 2);
    EXPECT_TRUE(MessageScript::ShownTexts()[1].contains(u"壊れている"_s))
        << MessageScript::ShownTexts()[1].toStdString();
    EXPECT_EQ(ReadRegString("value1"), "false");
    EXPECT_EQ(ReadRegString("HaigoDataPath"), DataDir());
}

// BitBtn4 writes a desktop entry and a MIME package under Root()/share, the entry launching this
// running executable with %f; BitBtn5 removes both, and neither click shows a message.
TEST_F(KankyoSetteiWindowTest, AssociationButtonsRegisterAndRemoveTheDesktopEntries)
{
    const QString desktop = Root() + "/share/applications/velmont-gozai.desktop";
    const QString mime = Root() + "/share/mime/packages/velmont-gozai.xml";
    Show();
    Button("BitBtn4")->click();
    EXPECT_TRUE(QFile::exists(desktop));
    EXPECT_TRUE(QFile::exists(mime));
    QFile f(desktop);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" %f"));
    Button("BitBtn5")->click();
    EXPECT_FALSE(QFile::exists(desktop));
    EXPECT_FALSE(QFile::exists(mime));
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

// Button4 copies the stored company texts, not the one just typed in Edit5, into the global
// mixture's CompanyData. LicAddr1 holds 40 characters, 80 bytes by the comment's count, and
// arrives cut to 32 characters, that is 64 bytes, the limit the edits keep on typing.
TEST_F(KankyoSetteiWindowTest, UpdateCopiesTheStoredCompanyDataIntoTheMixture)
{
    TGozai mixture;
    // Gozai is a global pointer; it points at a local mixture here and is reset to nullptr before
    // the test ends, so it never outlives the object.
    Gozai = &mixture;
    const char* names[] = {"LicName", "LicJigyosyo", "LicAddr1", "LicAddr2", "LicTel", "LicFax"};
    for (const char* name : names)
        WriteRegString(name, u"登録済み"_s + name);
    WriteRegString("LicAddr1", QString(40, QChar(0x3042)));  // 80 bytes
    Show();
    Edit("Edit5")->setText(u"未登録の編集"_s);
    Button("Button4")->click();
    // Index 2 is LicAddr1, checked on its own because it is cut.
    for (int i : {0, 1, 3, 4, 5})
        EXPECT_EQ(mixture.Data.CompanyData[i].Str(), u"登録済み"_s + names[i]) << names[i];
    EXPECT_EQ(mixture.Data.CompanyData[2].Str(), QString(32, QChar(0x3042))) << "cut to the field";
    Gozai = nullptr;
    // Typed, a company text stops at what the mixture holds, so nothing is
    // cut without a word; a longer stored one is shown whole.
    for (const char* box : {"Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"})
        EXPECT_EQ(ByteLimitOf(Edit(box)), 64) << box;
    EXPECT_EQ(Edit("Edit7")->text(), QString(40, QChar(0x3042)));
}

// Builds the real startup windows, triggers the main window's action N22 and answers the modal
// settings dialog with a new folder. After registering, the current directory is that folder and
// the empty value2 is stored as 1.
TEST_F(KankyoSetteiWindowTest, TheMainWindowsMenuOpensTheDialogAndEntersTheNewDataFolder)
{
    CreateStartupWindows(StartupWindows(), nullptr);
    ASSERT_NE(FormKankyoSettei, nullptr);
    frmEditSokatuhyo->show();
    QAction* menu = frmEditSokatuhyo->findChild<QAction*>("N22");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled());
    WriteRegString("value2", "");
    const QString next = Root() + "/next";
    WhenModal([next](QWidget* w) {
        // A failed ASSERT inside the lambda only returns from the lambda, so the dialog is then
        // left unanswered by the remaining lines.
        ASSERT_EQ(w, FormKankyoSettei);
        EXPECT_EQ(w->windowTitle(), u"各種設定"_s);
        w->findChild<QLineEdit*>("Edit12")->setText(next);
        w->findChild<QPushButton*>("Button1")->click();
    });
    menu->trigger();
    EXPECT_EQ(QDir::currentPath(), next);
    EXPECT_EQ(ReadRegString("value2"), "1");
}

// BitBtn8 opens TfrmSetDataPath, where Button2 browses to the qc folder and BitBtn1 confirms. One
// question then offers to create all the tables the folder lacks; Yes creates them in a database
// file there, and Edit13 and the database alias point at the folder.
TEST_F(KankyoSetteiWindowTest, QualityControlFolderButtonOpensTheDataPathDialog)
{
    QDir().mkpath(Root() + "/qc");
    TplBrowseFolder::SetChooser([&](const QString&, const QString&) { return Root() + "/qc"; });
    Show();
    WhenModal([](QWidget* w) {
        auto* dialog = qobject_cast<TfrmSetDataPath*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(w->windowTitle(), u"環境の設定"_s);
        w->findChild<QPushButton*>("Button2")->click();
        w->findChild<QPushButton*>("BitBtn1")->click();
    });
    MessageScript::Reset();
    MessageScript::Queue(mrYes);  // create the quality-control tables
    Button("BitBtn8")->click();
    // One question for all the tables the new folder lacks.
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_TRUE(MessageScript::ShownTexts()[0].endsWith(u"テーブルを作成しますか?"_s));
    SaveMessageShot(MessageScript::Shown()[0], u"question-quality-control-tables"_s);
    EXPECT_EQ(Edit("Edit13")->text(), Root() + "/qc/");
    EXPECT_EQ(GetAliasPath("velmont"), Root() + "/qc/");
    // The new folder holds the quality-control tables.
    EXPECT_TRUE(Database::TableExists("GozaiDef"));
    EXPECT_TRUE(QFileInfo::exists(Root() + "/qc/velmont.sqlite"));
}

// Saves one picture per tab page of PageControl1, numbered from 1, then one of the data-path
// dialog.
TEST_F(KankyoSetteiWindowTest, Screenshots)
{
    WriteRegString("LicName", u"株式会社ケルヴォラ舗装"_s);
    WriteRegString("LicAddr1", u"東京都千代田区丸の内一丁目１番１号"_s);
    Show();
    auto* pages = Child<QTabWidget>("PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        SaveShot(dlg.get(), QString("kankyo-settei-%1").arg(i + 1));
    }
    TfrmSetDataPath setPath;
    setPath.show();
    SaveShot(&setPath, "set-data-path");
}

// ---- the data-folder and alias dialog ----

class SetDataPathTest : public TestEnv {
protected:
    // Clears the folder chooser a test may have installed.
    void TearDown() override
    {
        TplBrowseFolder::SetChooser({});
        TestEnv::TearDown();
    }
    template <class T>
    T* Child(const char* name)
    {
        T* c = dlg.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // A dialog member built fresh with each test's fixture.
    TfrmSetDataPath dlg;
};

// Upper-case TRUE in RoundON checks CheckBox2, while lower-case true in NeedDeleteConfirm leaves
// CheckBox6 unchecked and FALSE is stored back. Color80 given as 255.9 is stored as 255.
TEST_F(SetDataPathTest, LoadsTheSettingsAndStoresThemOnOk)
{
    WriteRegString("RoundON", "TRUE");
    WriteRegString("NeedDeleteConfirm", "true");  // only the exact word counts
    WriteRegString("Color80", "255.9");
    dlg.show();
    EXPECT_EQ(Child<QLineEdit>("Edit1")->text(), DbDir() + "/");
    EXPECT_TRUE(Child<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("CheckBox6")->isChecked());
    // Both pen widths show 1.0 when none is stored.
    EXPECT_EQ(Child<QLineEdit>("Edit8")->text(), "1.0");
    EXPECT_EQ(Child<QLineEdit>("Edit9")->text(), "1.0");
    EXPECT_FALSE(Child<QGroupBox>("Panel2")->isEnabled()) << "the line colours only with the 50/80 lines";
    EXPECT_FALSE(Child<QCheckBox>("CheckBox5")->isEnabled());
    // CheckBox4 enables Panel2; the second click unchecks it again, so the stored words below see
    // that box off.
    Child<QCheckBox>("CheckBox4")->click();
    EXPECT_TRUE(Child<QGroupBox>("Panel2")->isEnabled());
    Child<QCheckBox>("CheckBox4")->click();
    // CheckBox3 and the 2.5 pen width are the only edits; every other stored word comes from what
    // was loaded or its default.
    Child<QCheckBox>("CheckBox3")->setChecked(true);
    Child<QLineEdit>("Edit8")->setText("2.5");
    Child<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(dlg.result(), 1);
    // The stored words are upper-case TRUE and FALSE, except PMA_Saiyomitudo, which is written in
    // lower case.
    const std::pair<const char*, const char*> stored[] = {
        {"UnUseInkan", "FALSE"},      {"RoundON", "TRUE"},         {"PlantDataAlwaysDefaultUse", "TRUE"},
        {"80percent", "FALSE"},       {"SichoKasouLine", "FALSE"}, {"NeedDeleteConfirm", "FALSE"},
        {"PMA_Saiyomitudo", "false"}, {"Color80", "255"},          {"Color50", "0"},
        {"ColorOndoNeriRange", "0"},  {"KikakuPenWidth", "2.5"},   {"OndoKikakuPenWidth", "1.0"},
    };
    for (const auto& [name, value] : stored)
        EXPECT_EQ(ReadRegString(name), value) << name;
}

// /proc is refused with the message and Edit1 keeps the database folder. A writable folder is then
// shown with a trailing slash, and BitBtn2 cancels without moving the database alias.
TEST_F(SetDataPathTest, TheFolderButtonRefusesAFolderThatCannotBeWritten)
{
    QString answer = "/proc";
    TplBrowseFolder::SetChooser([&](const QString&, const QString&) { return answer; });
    dlg.show();
    Child<QPushButton>("Button2")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({QString::fromUtf8("このフォルダは設定できません")}));
    EXPECT_EQ(Child<QLineEdit>("Edit1")->text(), DbDir() + "/");
    QDir().mkpath(Root() + "/tables");
    answer = Root() + "/tables";
    Child<QPushButton>("Button2")->click();
    EXPECT_EQ(Child<QLineEdit>("Edit1")->text(), Root() + "/tables/");
    Child<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(GetAliasPath("velmont"), DbDir() + "/") << "cancel keeps the folder";
}

}  // namespace
