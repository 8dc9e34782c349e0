#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "app/MixtureCommands.h"
#include "app/QualityControlExport.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/SheetGrid.h"
#include "app/gui/Startup.h"
#include "app/gui/StartupWindows.h"
#include "app/gui/fChangeName.h"
#include "data/Asfalt.h"
#include "data/Convert.h"
#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/KongouKikaku.h"
#include "data/Plant.h"
#include "data/Sokatuhyo.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormPlant.h"
#include "data/uRyudoKikaku.h"
#include "foundation/Conv.h"
#include "foundation/gui/FormSelect.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "quality/KotuzaiSikenItiranhyo.h"
#include "report/gui/FormPrint.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

using namespace GozaiBuilder;

namespace {

void RegisterPlant(const QString& name)
{
    TPlant p;
    p.Clear();
    p.Data.BatchWeight.Set("1000");
    ASSERT_TRUE(p.Save(name));
}

// A plant of three named hot bins: the site table takes them as headings.
void RegisterPlantWithThreeBins()
{
    TPlant plant;
    plant.Clear();
    for (int bin = 0; bin < 3; ++bin)
        plant.Data.BinName[bin].Set(u"%1番ビン"_s.arg(bin + 1));
    ASSERT_TRUE(plant.Save(u"第一プラント"_s));
}

}  // namespace

// The program's long-lived windows as the start-up creates them.
class FileCommandsTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        SetProgramArguments({});
        // Saves leave the quality-control master alone unless a test asks.
        WriteRegString("GozaiDefUpdateSelect", "1");
    }
    void TearDown() override
    {
        DestroyStartupWindows();
        SetProgramArguments({});
        TestEnv::TearDown();
    }
    TfrmEditSokatuhyo* Start()
    {
        // The aggregate test summary table and the project links of its
        // tests from an earlier run: start-up asks nothing about them.
        if (!Database::TableExists(TKotuzaiSikenItiranhyo::kTable))
            Database::CreateTable(TKotuzaiSikenItiranhyo::kTable, TKotuzaiSikenItiranhyo::TableFields());
        using Database::FieldType;
        if (!Database::TableExists("KojiInfo"))
            Database::CreateTable("KojiInfo", {{"KojiID", FieldType::String, 16},
                                               {"Kosyumei", FieldType::String, 64},
                                               {"Kouku", FieldType::String, 64},
                                               {"KubunID", FieldType::Integer, 0},
                                               {"SikenID", FieldType::Integer, 0},
                                               {"Tekiyou", FieldType::String, 255}});
        CreateStartupWindows(StartupWindows(), nullptr);
        main = frmEditSokatuhyo;
        main->show();
        return main;
    }
    void Quit()
    {
        main->close();
        DestroyStartupWindows();
        main = nullptr;
    }
    TComboBox* Box(int n) { return Child<TComboBox>(main, QString("ComboBox%1").arg(n).toUtf8().constData()); }
    QAction* Action(const char* name) { return Child<QAction>(main, name); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(main, name); }
    QString GozFile(const QString& name) const { return DataFile(name + ".Goz"); }
    GozaiRecord& Rec() { return Gozai->Data; }
    // A started window with a plant chosen and a mixture name typed.
    void StartWithMixture(const QString& name)
    {
        RegisterPlant(u"第一プラント"_s);
        // A user who no longer has the selection window at start-up.
        WriteRegString("FormKotuSentakuShow", "false");
        Start();
        main->FormShow();
        MessageScript::Reset();
        ChooseFromList(Box(4), u"第一プラント"_s);
        Box(1)->SetText(name);
    }

    // The selection window, when it next comes, closed as it came ("閉じる");
    // `shown` tells whether it came.
    void CloseSelectionWhenShown(bool& shown)
    {
        shown = false;
        WhenModalIs(FormSiyouZairyoSentaku, [&shown] {
            shown = true;
            Child<QPushButton>(FormSiyouZairyoSentaku, "BitBtn16")->click();
        });
    }

    TfrmEditSokatuhyo* main = nullptr;
};

TEST_F(FileCommandsTest, FirstRunRegistersThePlantAndTheMixtureOpensFromTheCommandLine)
{
    // An empty settings store: the data folder is found beside the start folder.
    WriteRegString("HaigoDataPath", "");
    QDir::setCurrent(Root());
    Start();
    WhenModal([](QWidget* plantWindow) {
        EXPECT_EQ(plantWindow, FormPlant);
        EXPECT_EQ(plantWindow->windowTitle(), u"プラントの登録"_s);
        Child<TComboBox>(plantWindow, "ComboBox1")->SetText(u"第一プラント"_s);
        Child<QLineEdit>(plantWindow, "Edit1")->setText("1500");
        SaveShot(plantWindow, "first-run-plant");
        Child<QPushButton>(plantWindow, "Button1")->click();
    });
    // Then the selection window, as the settings ask by default; closed as it is.
    bool selectionShown = false;
    CloseSelectionWhenShown(selectionShown);
    main->FormShow();
    EXPECT_TRUE(selectionShown);
    EXPECT_EQ(
        MessageScript::ShownTexts(),
        QStringList({u"まず最初にプラントの登録を行います。"_s,
                     QString::fromUtf8(
                         "次にアスファルト等,"
                         "使用する材料を登録してください。\rメニューの「データ→材料」から登録することができます。")}));
    EXPECT_EQ(MessageScript::Shown().last().caption, u"データの作成"_s);
    EXPECT_EQ(main->windowTitle(), u"総括表：第一プラント"_s);
    EXPECT_EQ(ReadRegString("FormKotuSentakuShow"), "true");
    EXPECT_TRUE(QFileInfo::exists(DataFile("Plant.Dat")));
    SaveShot(main, "first-run-main");

    // The new mixture: name, plant, asphalt, save.
    MessageScript::Reset();
    Box(1)->SetText(u"密粒13"_s);
    ChooseFromList(Box(4), u"第一プラント"_s);
    WhenModal([](QWidget*) {
        TFormAsfalt* f = FormAsfalt;
        f->ComboBox1->SetText(u"ストアス60-80"_s);
        f->ComboBox2->SetText("2024/05/02");
        f->Edit2->setText(u"千葉"_s);
        for (int row = 1; row <= kAsfaltProperties; ++row)
            f->StringGrid1->SetCellText(2, row, QString("%1").arg(row));
        f->CheckBox1->setChecked(true);
        f->CheckBox2->setChecked(true);
        f->CheckBox3->setChecked(true);
        f->Button1->click();
    });
    Button("Button1")->click();
    Child<QLineEdit>(main, "Edit17")->setText(u"密粒度アスコン"_s);
    Button("BitBtn1")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    ASSERT_TRUE(QFileInfo::exists(GozFile(u"密粒13"_s)));
    const QByteArray saved = ReadFile(GozFile(u"密粒13"_s));
    Quit();

    // Started again from elsewhere with the file on the command line.
    QDir::setCurrent(Root());
    SetProgramArguments({DataFile(u"密粒13.Goz"_s)});
    Start();
    main->FormShow();
    EXPECT_EQ(Box(1)->currentText(), u"密粒13"_s);
    EXPECT_TRUE(main->windowTitle().endsWith(u":密粒13.Goz"_s)) << main->windowTitle().toStdString();
    EXPECT_EQ(main->windowTitle(), u"総括表：第一プラント:密粒13.Goz"_s);
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(DataDir()).canonicalFilePath());
    EXPECT_EQ(Child<QLineEdit>(main, "Edit2")->text(), u"ストアス60-80"_s);
    EXPECT_EQ(Child<QLineEdit>(main, "Edit17")->text(), u"密粒度アスコン"_s);
    EXPECT_EQ(Bytes(Rec()), saved);
    EXPECT_EQ(Box(4)->currentText(), u"第一プラント"_s);
}

TEST_F(FileCommandsTest, DecliningTheFirstPlantEndsTheProgram)
{
    Start();
    WhenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    main->FormShow();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(MessageScript::Shown().size(), 2);
}

TEST_F(FileCommandsTest, TheDataMenuHoldsTheMaterialsTheFirstRunPointsTo)
{
    Start();
    auto* data = Child<QMenu>(main, "Data1");
    auto* materials = Child<QMenu>(main, "Zairyo1");
    ASSERT_TRUE(Child<QMenuBar>(main, "MainMenu1")->actions().contains(data->menuAction()));
    ASSERT_TRUE(data->actions().contains(materials->menuAction()));
    EXPECT_EQ(data->title(), u"データ"_s);
    EXPECT_EQ(materials->title(), u"材料(&Z)"_s);
    ASSERT_EQ(materials->actions().size(), 8);
    EXPECT_EQ(materials->actions().first(), Action("Asfalt1"));
    QWidget* opened = nullptr;
    WhenModal([&](QWidget* w) {
        opened = w;
        static_cast<QDialog*>(w)->reject();
    });
    materials->actions().first()->trigger();
    EXPECT_EQ(opened, FormAsfalt);
}

TEST_F(FileCommandsTest, ThePlantRegisteredOnTheFirstRunIsTheMixturesPlant)
{
    WriteRegString("FormKotuSentakuShow", "false");
    Start();
    WhenModal([](QWidget* plantWindow) {
        Child<TComboBox>(plantWindow, "ComboBox1")->SetText(u"第一プラント"_s);
        Child<QLineEdit>(plantWindow, "Edit1")->setText("1500");
        Child<QPushButton>(plantWindow, "Button1")->click();
    });
    main->FormShow();
    EXPECT_EQ(Box(4)->currentText(), u"第一プラント"_s);
    EXPECT_EQ(MixturePlant(Rec()).Name.Str(), u"第一プラント"_s);
    EXPECT_EQ(MixturePlant(Rec()).BatchWeight.Str(), "1500");

    // Saving and the data entry need nothing more than a name now.
    MessageScript::Reset();
    Box(1)->SetText(u"密粒13"_s);
    Button("BitBtn1")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(GozFile(u"密粒13"_s)));
}

// Step 12 sends a user whose plant names no bins to 「プラントの登録」 by the
// sheet's 「プラント」 button to enter the bin names and press 登録. By the
// button and by the menu the window opens on the mixture's plant, not on the
// standard one: registering the bins there leaves the mixture with its plant
// and batch, now with the bins. Another plant registered there becomes the
// mixture's, and the sheet says so, with both batches.
TEST_F(FileCommandsTest, ThePlantWindowOpensOnTheMixturesPlantAndAnotherPlantTakenIsSaid)
{
    auto registerPlant = [](const QString& name, const char* batch) {
        TPlant p;
        p.Clear();
        p.Data.BatchWeight.Set(QString::fromLatin1(batch));
        ASSERT_TRUE(p.Save(name));
    };
    const QString first = u"第１プラント"_s, second = u"第２プラント"_s;
    registerPlant(first, "1000");
    // Registered last, the second plant is the standard one.
    registerPlant(second, "2000");
    WriteRegString("FormKotuSentakuShow", "false");
    Start();
    main->FormShow();
    Box(1)->SetText(u"Mix"_s);

    const struct {
        const char* door;
        std::function<void()> open;
    } doors[] = {
        {"プラント button", [&] { Button("Button25")->click(); }},
        {"プラント情報 menu", [&] { Action("N2")->trigger(); }},
    };
    for (const auto& door : doors) {
        SCOPED_TRACE(door.door);
        ChooseFromList(Box(4), first);
        ASSERT_EQ(MixturePlant(Rec()).Name.Str(), first);
        MessageScript::Reset();
        WhenModal([&](QWidget* w) {
            EXPECT_EQ(w, FormPlant);
            EXPECT_EQ(Child<TComboBox>(w, "ComboBox1")->currentText(), first);
            EXPECT_EQ(Child<QLineEdit>(w, "Edit1")->text(), u"1000"_s);
            EXPECT_FALSE(Child<QCheckBox>(w, "CheckBox1")->isChecked()) << "not the standard plant";
            auto* bins = Child<TStringGrid>(w, "StringGrid1");
            for (int bin = 1; bin <= 3; ++bin) {
                StartTypingInCell(bins, 1, bin, u"Bin%1"_s.arg(bin));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            SaveShot(w, u"FormPlant-mixtures-plant"_s);
            QTest::mouseClick(Child<QPushButton>(w, "Button1"), Qt::LeftButton);
        });
        door.open();
        const PlantRecord& plant = MixturePlant(Rec());
        EXPECT_EQ(plant.Name.Str(), first);
        EXPECT_EQ(plant.BatchWeight.Str(), u"1000"_s);
        EXPECT_EQ(plant.BinName[0].Str(), u"Bin1"_s);
        EXPECT_EQ(plant.BinName[2].Str(), u"Bin3"_s);
        EXPECT_EQ(Box(4)->currentText(), first);
        EXPECT_EQ(main->windowTitle(), u"総括表："_s + first + u":Mix.Goz"_s);
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        TPlant standard;
        EXPECT_EQ(standard.GetStandard().Name.Str(), second) << "the standard plant stays";

        // Another plant chosen in the window and registered is taken, and said.
        WhenModal([&](QWidget* w) {
            ChooseFromList(Child<TComboBox>(w, "ComboBox1"), second);
            EXPECT_EQ(Child<QLineEdit>(w, "Edit1")->text(), u"2000"_s);
            QTest::mouseClick(Child<QPushButton>(w, "Button1"), Qt::LeftButton);
        });
        door.open();
        EXPECT_EQ(MixturePlant(Rec()).Name.Str(), second);
        EXPECT_EQ(Box(4)->currentText(), second);
        const QString told =
            u"混合物のプラントを「第１プラント」（バッチの計量値 1000Kg）から「第２プラント」（バッチの計量値 2000Kg）"
            u"に替えました。"_s;
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{told});
        SaveMessageShot(main, told, u"FileCommands-plant-changed"_s);
        for (int bin = 0; bin < 3; ++bin)
            MixturePlant(Rec()).BinName[bin].Clear();
        TPlant bare;
        ASSERT_TRUE(bare.Load(first));
        for (auto& name : bare.Data.BinName)
            name.Clear();
        ASSERT_TRUE(bare.Save(first));
    }

    // Another plant chosen from the sheet's list is said as well, and so is
    // a batch registered anew for the mixture's own plant.
    MessageScript::Reset();
    ChooseFromList(Box(4), first);
    EXPECT_EQ(MixturePlant(Rec()).Name.Str(), first);
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{u"混合物のプラントを「第２プラント」（バッチの計量値 2000Kg）から「第１プラント」"
                          u"（バッチの計量値 1000Kg）に替えました。"_s});
    MessageScript::Reset();
    WhenModal([&](QWidget* w) {
        auto* batch = Child<QLineEdit>(w, "Edit1");
        batch->setFocus();
        batch->selectAll();
        QTest::keyClicks(batch, u"1500"_s);
        QTest::mouseClick(Child<QPushButton>(w, "Button1"), Qt::LeftButton);
    });
    Button("Button25")->click();
    EXPECT_EQ(MixturePlant(Rec()).BatchWeight.Str(), u"1500"_s);
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{u"混合物のプラント「第１プラント」のバッチの計量値を 1000Kg から 1500Kg に替えました。"_s});
}

TEST_F(FileCommandsTest, TheCaptionNamesTheMixtureOnceItIsSaved)
{
    StartWithMixture(u"密粒13"_s);
    EXPECT_EQ(main->windowTitle(), u"総括表：第一プラント"_s);
    Button("BitBtn1")->click();
    EXPECT_EQ(main->windowTitle(), u"総括表：第一プラント:密粒13.Goz"_s);
    // A refused save names nothing.
    Box(1)->SetText(u"密粒/20"_s);
    MessageScript::Queue(mrOk);
    Button("BitBtn1")->click();
    EXPECT_EQ(main->windowTitle(), u"総括表：第一プラント:密粒13.Goz"_s);
}

TEST_F(FileCommandsTest, NewLeavesNoHeadingsOfThePreviousMixture)
{
    StartWithMixture("prev");
    // A mixture with two stone powders and a plant of five named bins, its
    // results page shown.
    MixtureSamples::FillSampleMixture(Rec());
    main->ShowMixture();
    Child<QTabWidget>(main, "PageControl1")->setCurrentIndex(2);
    auto row0 = [this](int n) {
        auto* grid = Child<TSheetGrid>(main, QString("StringGrid%1").arg(n).toUtf8().constData());
        QStringList cells;
        for (int c = 0; c < grid->ColCount(); ++c)
            cells << grid->Cells(c, 0);
        return cells;
    };
    ASSERT_TRUE(row0(9).contains(u"石灰石粉"_s));
    ASSERT_TRUE(row0(13).contains(u"5番ビン"_s));

    MessageScript::Queue(mrNo);  // the sample is not saved
    Action("N15")->trigger();
    // The new mixture's plant has no named bins and it has no materials yet.
    for (int n : {9, 13})
        for (const char* old : {"石灰石粉", "回収ダスト", "1番ビン", "5番ビン"})
            EXPECT_FALSE(row0(n).contains(QString::fromUtf8(old))) << n << " " << old;
    // The site table as a fresh start or the new mixture reopened shows it:
    // the new asphalt only, there being no bins and no other materials.
    EXPECT_EQ(row0(13), QStringList({"", u"新ｱｽ"_s}));
}

TEST_F(FileCommandsTest, SaveUnderANewNameEmptiesResultsAndUnderItsOwnNameKeepsThem)
{
    StartWithMixture("Mix");
    Rec().Marshall.Viscosity[0].len = 7;
    Button("BitBtn1")->click();
    TGozai file;
    ASSERT_EQ(file.Load("Mix"), GozaiLoadResult::Loaded);
    EXPECT_EQ(file.Data.Marshall.Viscosity[0].len, 0) << "a new name starts without results";

    Rec().Marshall.Viscosity[0].len = 7;
    Box(1)->SetText("MIX");
    Button("BitBtn1")->click();
    ASSERT_EQ(file.Load("Mix"), GozaiLoadResult::Loaded);
    EXPECT_EQ(file.Data.Marshall.Viscosity[0].len, 7);
    EXPECT_EQ(TGozai::ListNames(), QStringList{"Mix"});
    EXPECT_EQ(MessageScript::Shown().size(), 0);
}

// A save under a new name that cannot go through (a full disk, a folder that
// takes no writes, a name the file cannot hold) leaves the mixture on show as
// it was: its results stay, and saved again under its own name it writes the
// very file it was opened from.
TEST_F(FileCommandsTest, AFailedSaveUnderANewNameLeavesTheMixtureAsItWas)
{
    SmallDisk disk(DataDir(), 4 * 1024 * 1024);
    REQUIRE_SMALL_DISK(disk);
    StartWithMixture("A");
    Button("BitBtn1")->click();
    // The results of the later steps, saved under the mixture's own name.
    Rec().Marshall.Viscosity[0].Set("150");
    Rec().Marshall.Groups[0].MeanDensity.Set("2.381");
    Rec().LabMix.SetAsphaltContent.Set("5.5");
    Rec().SiteMixTestBlock.SimulationName.Set("A");
    Button("BitBtn1")->click();
    main->OpenMixture("A");
    MrsSimSettei.Name.Set("A");
    const QByteArray file = ReadFile(GozFile("A"));
    ASSERT_EQ(Rec().LabMix.SetAsphaltContent.Str(), "5.5");

    const struct {
        const char* what;
        QString name;
        std::function<void()> fail, mend;
    } cases[] = {
        {"full disk", "B", [&] { disk.Fill(); }, [&] { disk.Free(); }},
        {"read-only folder", "B", [&] { ASSERT_TRUE(disk.SetReadOnly(true)); },
         [&] { ASSERT_TRUE(disk.SetReadOnly(false)); }},
        {"a name the file cannot hold", u"B𠮷"_s, [] {}, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray record = Bytes(Rec());
        const QByteArray simSettings = Bytes(MrsSimSettei);
        c.fail();
        MessageScript::Reset();
        Box(1)->SetText(c.name);
        Button("BitBtn1")->click();
        c.mend();
        EXPECT_EQ(MessageScript::ShownTexts().size(), 1) << "the failure is told";
        EXPECT_TRUE(Bytes(Rec()) == record) << "the record is as it was";
        EXPECT_TRUE(Bytes(MrsSimSettei) == simSettings);
        EXPECT_EQ(TGozai::ListNames(), QStringList{"A"});

        // Under its own name again: no question, and the same file.
        MessageScript::Reset();
        Box(1)->SetText("A");
        Button("BitBtn1")->click();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        EXPECT_TRUE(ReadFile(GozFile("A")) == file) << "A.Goz is written as it was";
    }
}

TEST_F(FileCommandsTest, SaveRefusals)
{
    StartWithMixture("Mix");
    // 11 materials in use.
    for (int k = 0; k < 7; ++k)
        RecordText<32>(Rec(), 6694 + 340 * k).Set(QString("A%1").arg(k));
    for (int offset : {1551, 2069, 2417, 3272})
        RecordText<32>(Rec(), offset).Set("M");
    Button("BitBtn1")->click();
    Box(1)->SetText("");
    Button("BitBtn1")->click();
    RecordText<32>(Rec(), 0).Clear();
    Button("BitBtn1")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({u"組付する材料は１０個迄です"_s, u"混合物名を入力して下さい"_s,
                                                        u"プラント情報を登録して下さい"_s}));
    EXPECT_EQ(MessageScript::Beeps(), 3);
    EXPECT_TRUE(TGozai::ListNames().isEmpty());
}

TEST_F(FileCommandsTest, SaveAsCopiesTheCompanionFilesAndAsksBeforeReplacing)
{
    StartWithMixture("old");
    Button("BitBtn1")->click();
    for (const char* ext : {".Gs1", ".Gs2", ".Gs3"})
        WriteFile(DataFile(QString("old") + ext), QByteArray("settings") + ext);
    WriteFile(GozFile("taken"), QByteArray(kGozaiRecordSize, 'x'));

    auto answerRename = [](const QString& name) {
        WhenModal([name](QWidget* w) {
            EXPECT_EQ(w, fChangeName);
            EXPECT_EQ(w->windowTitle(), u"名前を変えて保存"_s);
            EXPECT_EQ(fChangeName->Edit1->text(), "old");
            fChangeName->Edit1->setText(name);
            fChangeName->Button1->click();
        });
    };
    MessageScript::Queue(mrNo);
    answerRename("taken");
    Action("C1")->trigger();
    EXPECT_EQ(ReadFile(GozFile("taken")), QByteArray(kGozaiRecordSize, 'x'));
    EXPECT_EQ(Rec().MixtureName.Str(), "old");

    answerRename("new");
    Action("C1")->trigger();
    for (const char* ext : {".Gs1", ".Gs2", ".Gs3"})
        EXPECT_EQ(ReadFile(DataFile(QString("new") + ext)), QByteArray("settings") + ext) << ext;
    EXPECT_TRUE(QFileInfo::exists(GozFile("old")));
    EXPECT_TRUE(QFileInfo::exists(GozFile("new")));
    EXPECT_EQ(Box(1)->currentText(), "new");
    EXPECT_EQ(Rec().SimSettingsName.Str(), "new");
}

TEST_F(FileCommandsTest, DeleteRemovesTheMixtureAndItsCompanionsAfterTheQuestion)
{
    StartWithMixture("gone");
    Button("BitBtn1")->click();
    for (const char* ext : {".Gs1", ".Gs2", ".Gs3"})
        WriteFile(DataFile(QString("gone") + ext), "s");
    MessageScript::Queue(mrNo);
    Action("Delete1")->trigger();
    EXPECT_TRUE(QFileInfo::exists(GozFile("gone")));
    MessageScript::Queue(mrYes);
    Action("Delete1")->trigger();
    EXPECT_FALSE(QFileInfo::exists(GozFile("gone")));
    for (const char* ext : {".Gs1", ".Gs2", ".Gs3"})
        EXPECT_FALSE(QFileInfo::exists(DataFile(QString("gone") + ext))) << ext;
    EXPECT_EQ(MessageScript::ShownTexts().last(), u"ファイルは削除されました"_s);
}

TEST_F(FileCommandsTest, OpenFromTheListAndADeclinedOldFile)
{
    StartWithMixture("listed");
    Child<QLineEdit>(main, "Edit17")->setText("P");
    Button("BitBtn1")->click();
    Action("N15")->trigger();
    EXPECT_EQ(Box(1)->currentText(), "");
    EXPECT_EQ(Child<QLineEdit>(main, "Edit17")->text(), "");

    WhenModal([](QWidget* w) {
        EXPECT_EQ(w, FormSelect);
        FormSelect->ListBox1->setCurrentRow(0);
        FormSelect->BitBtn1->click();
    });
    Action("Open2")->trigger();
    EXPECT_EQ(Box(1)->currentText(), "listed");
    EXPECT_EQ(Child<QLineEdit>(main, "Edit17")->text(), "P");
    EXPECT_EQ(main->windowTitle(), u"総括表：第一プラント:listed.Goz"_s);

    WriteFile(GozFile("old"), PatternBytes(kOldGozaiSize, 2));
    MessageScript::Queue(mrNo);
    main->OpenMixture("old");
    EXPECT_EQ(Box(1)->currentText(), "") << "a save cannot replace the old file with an empty mixture";
    EXPECT_FALSE(QFileInfo::exists(GozFile("oldconv")));
    MessageScript::Queue(mrYes);
    main->OpenMixture("old");
    EXPECT_EQ(Box(1)->currentText(), "oldconv");
    EXPECT_EQ(ReadFile(GozFile("old")), PatternBytes(kOldGozaiSize, 2));
}

TEST_F(FileCommandsTest, FileDialogsRestoreTheCurrentFolder)
{
    StartWithMixture("elsewhere");
    QDir(Root()).mkdir("other");
    const QString other = Root() + "/other";
    WhenModal([other](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->selectedFiles().value(0).section('/', -1), "elsewhere.Goz");
        dialog->setDirectory(other);
        dialog->selectFile(other + "/typed.Goz");
        static_cast<QDialog*>(dialog)->accept();
    });
    Action("N17")->trigger();
    EXPECT_TRUE(QFileInfo::exists(other + "/elsewhere.Goz")) << "saved under the mixture's name";
    EXPECT_FALSE(QFileInfo::exists(other + "/typed.Goz"));
    EXPECT_EQ(QDir::currentPath(), DataDir());

    WhenModal([other](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(other);
        dialog->selectFile(other + "/elsewhere.Goz");
        static_cast<QDialog*>(dialog)->accept();
    });
    Action("Open1")->trigger();
    EXPECT_EQ(Box(1)->currentText(), "elsewhere");
    EXPECT_EQ(QDir::currentPath(), DataDir());
}

TEST_F(FileCommandsTest, PrintStoresTheScreenAndShowsThePrintWindow)
{
    StartWithMixture("a/b");
    Button("BitBtn2")->click();
    EXPECT_FALSE(FormPrint->isVisible());
    Box(1)->SetText("ok");
    Child<QLineEdit>(main, "Edit17")->setText(u"印刷名"_s);
    Button("BitBtn2")->click();
    EXPECT_TRUE(FormPrint->isVisible());
    EXPECT_EQ(FormPrint->windowTitle(), u"印刷設定フォーム"_s);
    EXPECT_EQ(Rec().PrintName.Str(), u"印刷名"_s);
    EXPECT_EQ(Rec().MixtureName.Str(), "ok");
}

// The standard and plant boxes copy the chosen record whole into the mixture;
// choosing a grading standard also brings the mixture standard of that name.
TEST_F(FileCommandsTest, StandardAndPlantBoxesCopyTheirRecordsIntoTheMixture)
{
    RegisterPlant(u"第二プラント"_s);
    StartWithMixture("Mix");
    MessageScript::Reset();

    const QString grading = u"[3]細粒度アスコン(13)"_s;
    ChooseFromList(Box(2), grading);
    uRyudoKikaku::TRyudoKikaku gradingFile;
    ASSERT_TRUE(gradingFile.Load(grading));
    EXPECT_EQ(Bytes(Rec()).mid(FileOffsets::GradingStandardName, sizeof(GradingStandardRecord)),
              QByteArray(reinterpret_cast<const char*>(&gradingFile.Data), sizeof(GradingStandardRecord)));
    // The mixture standard of the same name came along.
    EXPECT_EQ(RecordText<32>(Rec(), FileOffsets::MixStandardName).Str(), grading);

    const QString mix = u"[2]密粒度アスコン(13)"_s;
    ChooseFromList(Box(3), mix);
    TKongouKikaku mixFile;
    ASSERT_TRUE(mixFile.Load(mix));
    EXPECT_EQ(Bytes(Rec()).mid(FileOffsets::MixStandardName, sizeof(MixStandardRecord)),
              QByteArray(reinterpret_cast<const char*>(&mixFile.Data), sizeof(MixStandardRecord)));
    // The grading standard stays what was chosen before.
    EXPECT_EQ(RecordText<32>(Rec(), FileOffsets::GradingStandardName).Str(), grading);

    ChooseFromList(Box(4), u"第二プラント"_s);
    EXPECT_EQ(RecordText<32>(Rec(), FileOffsets::PlantName).Str(), u"第二プラント"_s);
    EXPECT_EQ(main->windowTitle(), u"総括表：第二プラント:Mix.Goz"_s);
    // The standards change nothing the mixture weighs; another plant does,
    // and is said.
    const QStringList told = MessageScript::ShownTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(u"混合物のプラントを「第一プラント」"_s)) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(u"から「第二プラント」"_s)) << told[0].toStdString();
}

// An emptied grading-standard box is filled again when the window becomes
// active: the working standard is "[0]標準" and the box shows the mixture's.
TEST_F(FileCommandsTest, ActivatingWithAnEmptyStandardBoxShowsTheMixturesStandard)
{
    StartWithMixture("Mix");
    ChooseFromList(Box(2), u"[3]細粒度アスコン(13)"_s);
    MessageScript::Reset();
    Box(2)->SetText(QString());
    main->FormActivate();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
    EXPECT_EQ(Box(2)->currentText(), u"[3]細粒度アスコン(13)"_s);
    EXPECT_EQ(RecordText<32>(Rec(), FileOffsets::GradingStandardName).Str(), u"[3]細粒度アスコン(13)"_s);
}

TEST_F(FileCommandsTest, SaveExportsToTheQualityMasterAsTheSettingSays)
{
    MessageScript::Queue(mrYes);
    TGozaiDef::CreateTables();
    StartWithMixture("Mix");
    struct Case {
        const char* setting;
        int answer;  // mrNone: no question expected
        bool exported;
    };
    const Case cases[] = {{"", mrYes, true}, {"2", mrNo, false}, {"1", mrNone, false}, {"0", mrNone, true}};
    for (const Case& c : cases) {
        Database::Exec("delete from GozaiDef");
        QFile::remove(GozFile("Mix"));
        MessageScript::Reset();
        WriteRegString("GozaiDefUpdateSelect", c.setting);
        if (c.answer != mrNone)
            MessageScript::Queue(c.answer);
        Button("BitBtn1")->click();
        EXPECT_TRUE(QFileInfo::exists(GozFile("Mix"))) << c.setting;
        const QStringList asked = c.answer != mrNone ? QStringList{QualityControlExportQuestion()} : QStringList{};
        EXPECT_EQ(MessageScript::ShownTexts(), asked) << c.setting;
        EXPECT_EQ(TGozaiDef::ListNames(), c.exported ? QStringList{"Mix"} : QStringList{}) << c.setting;
    }
}

TEST_F(FileCommandsTest, AQualityMasterThatCannotBeWrittenLeavesTheMixtureSaved)
{
    StartWithMixture("Mix");
    WriteRegString("GozaiDefUpdateSelect", "0");
    WriteFile(Database::DatabaseFile(), QByteArray(4096, 'x'));
    Button("BitBtn1")->click();
    TGozai file;
    EXPECT_EQ(file.Load("Mix"), GozaiLoadResult::Loaded);
    const QStringList shown = MessageScript::ShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QualityControlExportFailure() + "\r")) << shown[0].toStdString();
}

namespace {

// Everything the sheet shows: every grid's cells with its size, every text box.
QStringList Sheet(QWidget* main)
{
    QStringList shown;
    for (const TSheetGrid* grid : main->findChildren<TSheetGrid*>()) {
        shown << QString("%1 %2x%3").arg(grid->objectName()).arg(grid->ColCount()).arg(grid->RowCount());
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                if (!grid->Cells(c, r).isEmpty())
                    shown << QString("%1(%2,%3)=%4").arg(grid->objectName()).arg(c).arg(r).arg(grid->Cells(c, r));
    }
    for (const QLineEdit* edit : main->findChildren<QLineEdit*>())
        shown << edit->parentWidget()->objectName() + "/" + edit->objectName() + "=" + edit->text();
    shown.sort();
    return shown;
}

}  // namespace

// "新規作成" shows exactly what a fresh start shows, whatever mixture was on
// the sheet: its hot bins, stone powder standards and results all go.
TEST_F(FileCommandsTest, NewStartsTheSheetAsAFreshStartHasIt)
{
    RegisterPlant(u"第一プラント"_s);
    WriteRegString("FormKotuSentakuShow", "false");
    Start();
    main->FormShow();
    Action("N15")->trigger();
    const std::string fresh = Sheet(main).join('\n').toStdString();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());

    MixtureSamples::FillSampleMixture(Rec());
    const char* bins[] = {"1番ビン", "2番ビン", "石灰石粉"};
    for (int k = 0; k < 3; ++k) {
        Rec().SummaryHotBinNames[k].Set(QString::fromUtf8(bins[k]));
        Rec().SummaryHotBinGradings[k][0].Set("100.0");
    }
    Rec().SummaryMarshallLab[0].Set("5.2");
    Rec().DynamicStability.Set("3000");
    Rec().Remarks.Set(u"備考\r"_s);
    Box(1)->SetText(u"前の混合物"_s);
    main->ShowMixture();
    Child<QTabWidget>(main, "PageControl1")->setCurrentIndex(2);
    ASSERT_NE(Sheet(main).join('\n').toStdString(), fresh);
    ASSERT_EQ(main->Grid(11)->Cells(0, 3), u"石灰石粉"_s);

    MessageScript::Queue(mrNo);  // not saved
    Action("N15")->trigger();
    EXPECT_EQ(Sheet(main).join('\n').toStdString(), fresh);
    EXPECT_EQ(main->Grid(4)->Cells(3, 1), "");
    EXPECT_EQ(Child<QPlainTextEdit>(main, "Memo1")->toPlainText(), "");
}

// A first show that a master file stops halfway (a damaged standards or
// plant file, a data folder that takes no writes and has no standards yet)
// still leaves a sheet to type on: what is typed there asks to be saved
// before 閉じる or 新規作成 throws it away.
TEST_F(FileCommandsTest, WhatIsTypedAfterAFailedFirstShowAsksToBeSaved)
{
    const auto damage = [this](const char* file) {
        QFile f(DataFile(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("0123456789");
    };
    std::unique_ptr<SmallDisk> disk;
    const struct {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"damaged RyudoKikaku.Dat", [&] { damage("RyudoKikaku.Dat"); }},
        {"damaged KongouKikaku.Dat", [&] { damage("KongouKikaku.Dat"); }},
        {"damaged Plant.Dat", [&] { damage("Plant.Dat"); }},
        {"read-only folder without standards",
         [&] {
             disk = std::make_unique<SmallDisk>(DataDir(), 1024 * 1024);
             if (disk->Ready()) {
                 ASSERT_TRUE(disk->SetReadOnly(true));
             }
         }},
    };
    WriteRegString("FormKotuSentakuShow", "false");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sound master files, then the case's fault.
        for (const char* file : {"Plant.Dat", "RyudoKikaku.Dat", "KongouKikaku.Dat"})
            QFile::remove(DataFile(QString::fromLatin1(file)));
        RegisterPlant(u"第一プラント"_s);
        uRyudoKikaku::TRyudoKikaku::InitFile();
        TKongouKikaku().InitFile();
        c.prepare();
        if (disk && !disk->Ready())
            GTEST_SKIP() << disk->Why().toStdString();
        Start();
        MessageScript::Reset();
        main->FormShow();
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1) << "the show stopped with the file's error";
        Child<QLineEdit>(main, "Edit17")->setText(u"密粒度アスコン"_s);
        const QString shot = QString::fromLatin1(c.what).replace(' ', '-');
        SaveShot(main, u"failed-first-show-"_s + shot);
        for (const char* command : {"Close1", "N15"}) {
            SCOPED_TRACE(command);
            MessageScript::Reset();
            MessageScript::Queue(mrCancel);
            Action(command)->trigger();
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"この混合物は変更されています。保存しますか？"_s});
            EXPECT_TRUE(main->isVisible());
            EXPECT_EQ(Child<QLineEdit>(main, "Edit17")->text(), u"密粒度アスコン"_s);
            SaveMessageShot(main, MessageScript::ShownTexts().value(0), u"failed-first-show-asks-"_s + shot);
        }
        MessageScript::Queue(mrNo);
        Quit();
    }
}

// A master file the start cannot read is told once: not again by the
// creation of the windows, by the window's activation before its first show,
// or by the activations that follow (the closing of the message is one).
TEST_F(FileCommandsTest, ADamagedMasterFileIsToldOnceAtStart)
{
    WriteRegString("FormKotuSentakuShow", "false");
    for (const char* damaged : {"RyudoKikaku.Dat", "KongouKikaku.Dat", "Plant.Dat"}) {
        SCOPED_TRACE(damaged);
        for (const char* file : {"Plant.Dat", "RyudoKikaku.Dat", "KongouKikaku.Dat"})
            QFile::remove(DataFile(QString::fromLatin1(file)));
        RegisterPlant(u"第一プラント"_s);
        uRyudoKikaku::TRyudoKikaku::InitFile();
        TKongouKikaku().InitFile();
        QFile f(DataFile(QString::fromLatin1(damaged)));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("0123456789");
        f.close();
        MessageScript::Reset();
        // As the program starts: the windows created, the main one shown and
        // activated, its first show once it is painted.
        Start();
        main->hide();
        bool shown = false;
        ShowMainWindow(main, [&] {
            main->FormShow();
            shown = true;
        });
        QApplication::setActiveWindow(main);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }));
        for (int i = 0; i < 2; ++i) {
            QEvent activated(QEvent::WindowActivate);
            QCoreApplication::sendEvent(main, &activated);
        }
        const QStringList told = MessageScript::ShownTexts();
        ASSERT_EQ(told.size(), 1) << told.join(" / ").toStdString();
        EXPECT_TRUE(told[0].contains(QString::fromLatin1(damaged))) << told[0].toStdString();
        MessageScript::Queue(mrNo);
        Quit();
    }
}

// A mixture opened and not touched asks nothing on any way out, even when its
// file holds texts the sheet would store otherwise (blanks, remarks without
// their last line break, a standard entry without a column).
TEST_F(FileCommandsTest, AnOpenedMixtureLeftAsItWasAsksNothing)
{
    StartWithMixture("mine");
    Button("BitBtn1")->click();
    TGozai file;
    ASSERT_EQ(file.Load("mine"), GozaiLoadResult::Loaded);
    file.Data.PrintName.Set(u" 印刷名 "_s);
    file.Data.Remarks.Set(u"一行目\r二行目"_s);
    file.Data.RecycledStandardRow[24].Set("x");
    file.Data.StonePowderMaster[0].Name.Set(u"石粉 "_s);
    ASSERT_TRUE(file.Save("mine"));
    MessageScript::Reset();
    main->OpenMixture("mine");
    EXPECT_FALSE(main->IsModified());
    Action("N15")->trigger();
    main->OpenMixture("mine");
    Action("Close1")->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());

    // Saved, it is unchanged again; a typed character is a change.
    main->show();
    Button("BitBtn1")->click();
    EXPECT_FALSE(main->IsModified());
    Child<QLineEdit>(main, "Edit1")->setText("2024/05/02");
    EXPECT_TRUE(main->IsModified());
}

// A value still being typed in a sheet's cell when a menu command runs (the
// menu takes no focus, so the cell's editor stays open) is part of the sheet:
// 保存 saves it and 閉じる asks about it.
TEST_F(FileCommandsTest, AValueStillBeingTypedInACellCountsForSaveAndClose)
{
    StartWithMixture("mine");
    MixtureSamples::FillSampleMixture(Rec());
    Rec().MixtureName.Set("mine");
    main->ShowMixture();
    Button("BitBtn1")->click();
    Child<QTabWidget>(main, "PageControl1")->setCurrentIndex(2);
    TSheetGrid* grid = main->Grid(9);
    ASSERT_NE(grid, nullptr);
    const auto typeWithoutEnter = [grid](const QString& text) {
        const QModelIndex cell = grid->model()->index(2, 2);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;  // not an earlier one waiting to be deleted
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
    };
    typeWithoutEnter(u"66.6"_s);
    Action("Save1")->trigger();
    EXPECT_EQ(grid->Cells(2, 2), u"66.6"_s);
    main->OpenMixture("mine");
    EXPECT_EQ(main->Grid(9)->Cells(2, 2), u"66.6"_s);

    typeWithoutEnter(u"55.5"_s);
    MessageScript::Reset();
    MessageScript::Queue(mrCancel);
    Action("Close1")->trigger();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"混合物 mine は変更されています。保存しますか？"_s});
    EXPECT_TRUE(main->isVisible());
}

// A changed mixture is not closed or replaced without the user's word:
// キャンセル keeps it on screen, いいえ goes on without saving, はい saves
// it under its own name first.
TEST_F(FileCommandsTest, AChangedMixtureAsksToBeSavedBeforeItIsClosedOrReplaced)
{
    StartWithMixture("other");
    Button("BitBtn1")->click();
    Box(1)->SetText("mine");
    Button("BitBtn1")->click();
    auto chooseOther = [this] {
        TComboBox* box = Box(1);
        box->showPopup();
        QAbstractItemView* view = box->view();
        const QModelIndex index = view->model()->index(box->findText("other"), 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        if (view->isVisible())
            box->hidePopup();
    };
    auto pickOtherFromList = [] {
        WhenModal([](QWidget*) {
            FormSelect->ListBox1->setCurrentRow(
                FormSelect->ListBox1->row(FormSelect->ListBox1->findItems("other", Qt::MatchExactly).value(0)));
            FormSelect->BitBtn1->click();
        });
    };
    auto pickOtherFile = [this] {
        const QString other = GozFile("other");
        WhenModal([other](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(other);
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    auto closed = [this] { return !main->isVisible(); };
    auto opened = [this] { return Box(1)->currentText() == "other"; };
    const struct {
        const char* command;
        std::function<void()> run;
        std::function<bool()> done;
    } commands[] = {
        {"閉じる", [this] { Action("Close1")->trigger(); }, closed},
        {"window", [this] { main->close(); }, closed},
        {"新規作成", [this] { Action("N15")->trigger(); }, [this] { return Box(1)->currentText().isEmpty(); }},
        {"開く",
         [&] {
             pickOtherFromList();
             Action("Open2")->trigger();
         },
         opened},
        {"混合物名", chooseOther, opened},
        {"合材ファイルを開く",
         [&] {
             pickOtherFile();
             Action("Open1")->trigger();
         },
         opened},
    };
    auto savedPrintName = [] {
        TGozai file;
        EXPECT_EQ(file.Load("mine"), GozaiLoadResult::Loaded);
        return file.Data.PrintName.Str();
    };
    const QByteArray mine = ReadFile(GozFile("mine"));
    for (const auto& c : commands) {
        for (int answer : {mrCancel, mrNo, mrYes}) {
            SCOPED_TRACE(std::string(c.command) + " " + std::to_string(answer));
            WriteFile(GozFile("mine"), mine);
            main->show();
            main->OpenMixture("mine");
            Child<QLineEdit>(main, "Edit17")->setText(u"入力した印刷名"_s);
            MessageScript::Reset();
            MessageScript::Queue(answer);
            c.run();
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"混合物 mine は変更されています。保存しますか？"_s});
            EXPECT_EQ(MessageScript::Shown().value(0).buttons, mbYesNoCancel);
            EXPECT_EQ(c.done(), answer != mrCancel);
            EXPECT_EQ(savedPrintName(), answer == mrYes ? u"入力した印刷名"_s : QString());
            if (answer == mrCancel) {
                EXPECT_EQ(Box(1)->currentText(), "mine");
                EXPECT_EQ(Child<QLineEdit>(main, "Edit17")->text(), u"入力した印刷名"_s);
            }
        }
    }
}

// A choice from the mixture box's list waits for an entry still open on the
// sheet, as every other command does: a letter in a number says so first,
// the list stays closed and the mixture on screen stays. A number goes
// through, and the choice goes on as usual.
TEST_F(FileCommandsTest, ARefusedEntryStopsAChoiceFromTheMixtureBoxWithItsMessageFirst)
{
    StartWithMixture("other");
    Button("BitBtn1")->click();
    Box(1)->SetText("mine");
    Button("BitBtn1")->click();
    auto* pages = Child<QTabWidget>(main, "PageControl1");
    QLineEdit* stability = Child<QLineEdit>(main, "Edit12");
    const struct {
        const char* what;
        int page;
        std::function<void(const QString&)> type;
        std::function<QString()> shown;
    } entries[] = {
        {"dynamic stability", 3, [&](const QString& text) { TypeInBox(stability, text); },
         [&] { return stability->text(); }},
        {"mix ratio", 2, [&](const QString& text) { StartTypingInCell(main->Grid(9), 1, 2, text); },
         [&] { return main->Grid(9)->Cells(1, 2); }},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.what);
        main->OpenMixture("mine");
        pages->setCurrentIndex(e.page);
        const QString before = e.shown();
        MessageScript::Reset();
        e.type(u"3OOO"_s);
        EXPECT_FALSE(ClickArrowAndEntry(Box(1), "other"));
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(u"「3OOO」は数値ではありません。"_s))
            << MessageScript::ShownTexts()[0].toStdString();
        EXPECT_EQ(Box(1)->currentText(), "mine");
        QCoreApplication::processEvents();
        EXPECT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_EQ(Box(1)->currentText(), "mine");
        EXPECT_EQ(e.shown(), before);

        MessageScript::Reset();
        MessageScript::Queue(mrNo);
        e.type(u"3000"_s);
        EXPECT_TRUE(ClickArrowAndEntry(Box(1), "other"));
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"混合物 mine は変更されています。保存しますか？"_s});
        EXPECT_EQ(Box(1)->currentText(), "other");
    }
}

// "新規作成", then the selection window opened from the sheet and closed as it
// came: the new sheet is as untouched as it was, so closing asks nothing.
TEST_F(FileCommandsTest, ANewSheetAfterTheSelectionWindowClosedAsItCameAsksNothing)
{
    RegisterPlantWithThreeBins();
    WriteRegString("FormKotuSentakuShow", "false");
    Start();
    main->FormShow();
    ChooseFromList(Box(4), u"第一プラント"_s);
    Box(1)->SetText("other");
    MessageScript::Queue(mrNo);  // the typed name is not saved
    Action("N15")->trigger();
    MessageScript::Reset();
    EXPECT_FALSE(main->IsModified());
    bool shown = false;
    CloseSelectionWhenShown(shown);
    Button("BitBtn3")->click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(main->IsModified());
    MessageScript::Queue(mrCancel);
    Action("Close1")->trigger();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty()) << MessageScript::ShownTexts().join('|').toStdString();
    EXPECT_FALSE(main->isVisible());
}

// The selection window a start shows, closed as it came, leaves the new sheet
// as untouched as it was: choosing a mixture or closing asks nothing. Typing
// into the sheet afterwards still asks.
TEST_F(FileCommandsTest, AFreshSheetAfterTheClosedSelectionWindowAsksNothingUntilEdited)
{
    StartWithMixture("other");
    Button("BitBtn1")->click();
    Quit();
    RegisterPlantWithThreeBins();
    auto startWithSelection = [this] {
        WriteRegString("FormKotuSentakuShow", "true");
        Start();
        bool shown = false;
        CloseSelectionWhenShown(shown);
        main->FormShow();
        EXPECT_TRUE(shown);
        MessageScript::Reset();
    };
    const struct {
        const char* command;
        std::function<void()> run;
        std::function<bool()> done;
    } commands[] = {
        {"閉じる", [this] { Action("Close1")->trigger(); }, [this] { return !main->isVisible(); }},
        {"混合物名", [this] { ClickListEntry(Box(1), "other"); }, [this] { return Box(1)->currentText() == "other"; }},
        {"results page, 閉じる",
         [this] {
             Child<QTabWidget>(main, "PageControl1")->setCurrentIndex(2);
             Action("Close1")->trigger();
         },
         [this] { return !main->isVisible(); }},
    };
    for (const auto& c : commands) {
        for (bool edited : {false, true}) {
            SCOPED_TRACE(std::string(c.command) + (edited ? " edited" : " untouched"));
            startWithSelection();
            EXPECT_FALSE(main->IsModified());
            if (edited)
                Child<QLineEdit>(main, "Edit17")->setText(u"入力した印刷名"_s);
            MessageScript::Queue(mrCancel);
            c.run();
            EXPECT_EQ(MessageScript::ShownTexts(),
                      edited ? QStringList{u"この混合物は変更されています。保存しますか？"_s} : QStringList());
            EXPECT_EQ(c.done(), !edited);
            Quit();
        }
    }
}
