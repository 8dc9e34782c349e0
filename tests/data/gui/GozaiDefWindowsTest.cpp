/*
 * Tests the mixture-definition editor and the smaller windows around it against a test database.
 * The tests cover the shared globals and tables the editor creates, saving, reloading, save-as and
 * deleting a definition, and opening one from the selection list. They also cover the plant whose
 * bins head the grids, a failing database, the name-list editor, the row windows stored by id, the
 * version box and adopting a grading standard. SetUp saves a standard plant before every test.
 * Questions are answered from MessageScript queues, so the order of Queue calls must match the
 * order in which the code asks. Modal windows are driven from WhenModal callbacks that run while
 * they are open.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <functional>

#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "data/gui/FormGozaiDefVer.h"
#include "data/gui/FormRyudoKikaku.h"
#include "data/gui/FrmEditGozaiDefH.h"
#include "data/gui/FrmEditHotbinHaigoritu.h"
#include "data/gui/FrmEditRyudoRange.h"
#include "data/gui/FrmEditZairyoName.h"
#include "foundation/Conv.h"
#include "foundation/gui/FormSelect.h"
#include "foundation/gui/NValEdit.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// Finds a named child of the given type. If it is missing, a non-fatal failure naming it is
// recorded and null is still returned, so the caller carries on with that null.
template <class T>
T* Child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The table name is pasted into the SQL text as it stands, so only literal table names belong
// here.
int Count(const QString& table)
{
    return Database::SelectValue("select count(*) from " + table).toInt();
}

class GozaiDefWindowsTest : public TestEnv {
protected:
    // The editor heads its grid columns with the standard plant's bins. StandardFlag 1 and two
    // named bins make columns 1 and 2 show and column 3 hidden. The ASSERT ends the test at once
    // if the plant cannot be saved.
    void SetUp() override
    {
        TestEnv::SetUp();
        TPlant p;
        p.Data.StandardFlag = 1;
        p.Data.BinName[0].Set("ビン1");
        p.Data.BinName[1].Set("ビン2");
        ASSERT_TRUE(p.Save(u"標準プラント"_s));
    }

    // The editor shown once, every creation question answered Yes.
    std::unique_ptr<TfrmEditGozaiDefH> OpenEditor()
    {
        // Showing the editor asks whether to create missing tables. A Yes is queued before show,
        // and Reset afterwards starts the test with an empty queue and no recorded messages, which
        // the emptiness checks later depend on.
        auto w = std::make_unique<TfrmEditGozaiDefH>();
        MessageScript::Queue(mrYes);
        w->show();
        MessageScript::Reset();
        return w;
    }
    QAction* Action(QWidget* w, const char* name) { return Child<QAction>(w, name); }
    TvaSpread* Grid(QWidget* w, const char* name) { return Child<TvaSpread>(w, name); }
};

TEST_F(GozaiDefWindowsTest, TheEditorMakesTheSharedObjectsAndAsksForTheTables)
{
    {
        // Constructing the editor without showing it creates both shared globals and the
        // ZairyoIndex table, but the definition table only appears on show. Construction alone
        // shows no message.
        TfrmEditGozaiDefH w;
        EXPECT_NE(GozaiDefH, nullptr);
        EXPECT_NE(GozaiDefHPlant, nullptr);
        EXPECT_TRUE(Database::TableExists("ZairyoIndex"));
        EXPECT_FALSE(Database::TableExists("GozaiDef"));  // only when shown
        EXPECT_TRUE(MessageScript::Shown().isEmpty());
        EXPECT_TRUE(Child<QPushButton>(&w, "BitBtn3")->isEnabled());  // 合格判定値
    }
    // Leaving the scope destroys the editor, and both globals are null again.
    EXPECT_EQ(GozaiDefH, nullptr);
    EXPECT_EQ(GozaiDefHPlant, nullptr);

    auto w = OpenEditor();
    EXPECT_TRUE(Database::TableExists("GozaiDef"));
    EXPECT_TRUE(Database::TableExists("HBHaigoritu"));
    EXPECT_TRUE(Database::TableExists("RyudoRange"));
    // The standard plant's bins head the columns; unnamed bins are hidden.
    TvaSpread* g11 = Grid(w.get(), "vaSpread11");
    // Row 0 holds the headings: column 1 takes the first bin's name, column 2 is 8 wide for the
    // second named bin, and column 3 is 0 wide because the third bin has no name.
    EXPECT_EQ(g11->GetCellText(1, 0), u"ビン1"_s);
    EXPECT_EQ(g11->ColumnWidth(2), 8.0);
    EXPECT_EQ(g11->ColumnWidth(3), 0.0);
    EXPECT_EQ(g11->GetCellText(12, 0), u"アス"_s);
    EXPECT_EQ(Grid(w.get(), "vaSpread13")->GetCellText(12, 0), u"目標粒度"_s);
    EXPECT_EQ(Grid(w.get(), "vaSpread12")->GetCellText(0, 7), u"フロー値"_s);
    // A fresh definition names its standard without its ranges yet.
    EXPECT_EQ(Child<TComboBox>(w.get(), "ComboBox2")->currentText(), u"[0]標準"_s);
    // A fresh editor names [0]標準 with no range rows, whereas after New the same standard shows 19
    // rows.
    EXPECT_EQ(Grid(w.get(), "vaSpread13")->MaxRows(), 0);
    SaveShot(w.get(), "gozaidef-editor-empty");
}

// The button reaches the acceptance values, which live above the material
// windows, through the link start-up sets.
TEST_F(GozaiDefWindowsTest, AcceptanceValuesJudgeTheDefinitionOnTheScreen)
{
    auto w = OpenEditor();
    Child<TComboBox>(w.get(), "ComboBox1")->SetText(u"密粒度１３"_s);
    QString judged, caption;
    bool otherPlant = false;
    // The globals are read while the acceptance window is open, because they are null again once
    // it closes. otherPlant is true only if that window got a plant object of its own, not the
    // editor's.
    WhenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        if (GokakuGozaiDef)
            judged = GokakuGozaiDef->DataName;
        otherPlant = GokakuPlant != nullptr && GokakuPlant != GozaiDefHPlant;
        modal->close();
    });
    Child<QPushButton>(w.get(), "BitBtn3")->click();
    EXPECT_EQ(caption, u"合格判定値"_s);
    EXPECT_EQ(judged, u"密粒度１３"_s);
    EXPECT_TRUE(otherPlant);
    EXPECT_EQ(GokakuGozaiDef, nullptr);
    EXPECT_EQ(GokakuPlant, nullptr);
}

TEST_F(GozaiDefWindowsTest, EditStoreSaveReopenAndDelete)
{
    auto w = OpenEditor();
    auto* name = Child<TComboBox>(w.get(), "ComboBox1");
    auto* standard = Child<TComboBox>(w.get(), "ComboBox2");
    TvaSpread* g11 = Grid(w.get(), "vaSpread11");
    TvaSpread* g12 = Grid(w.get(), "vaSpread12");
    TvaSpread* g13 = Grid(w.get(), "vaSpread13");
    TvaSpread* g14 = Grid(w.get(), "vaSpread14");

    // An empty name saves nothing.
    Child<QPushButton>(w.get(), "BitBtn1")->click();
    // With the name empty, the save click writes no row.
    EXPECT_EQ(Count("GozaiDef"), 0);

    name->SetText(u"密粒度１３"_s);
    Child<QLineEdit>(w.get(), "Edit1")->setText(u"密粒度アスコン１３"_s);
    ChooseFromList(standard, "[S2]S-13");
    // Choosing [S2]S-13 resizes the range grid to that standard's three rows, with 19.0 heading
    // the first.
    EXPECT_EQ(g13->MaxRows(), 3);
    EXPECT_EQ(g13->GetCellText(0, 1), "19.0");
    Child<QComboBox>(w.get(), "ComboBox3")->setCurrentIndex(1);
    Child<QCheckBox>(w.get(), "CheckBox1")->setChecked(true);
    g11->SetCellText(1, 1, "35.5");
    g11->SetCellText(12, 2, "5.25");
    // Stored as 0.125, this shows back as 0.13 under two decimals, and as 0.125 once three-decimal
    // display is switched on.
    g11->SetCellText(13, 2, "0.125");
    g12->SetCellText(1, 3, "2.350");
    g13->SetCellText(1, 2, "85_100");
    g13->SetCellText(12, 3, "0_15");
    g14->SetCellText(1, 1, "50_80");
    // Column 4 has no grading range, so this entry is not kept and comes back empty on reload.
    g14->SetCellText(4, 1, "1_2");  // a column without a grading range
    Child<QPushButton>(w.get(), "BitBtn1")->click();
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
    EXPECT_EQ(Count("GozaiDef"), 1);
    // The save also copies the first range cell of vaSpread14 into the Juryo0 setting.
    EXPECT_EQ(ReadRegString("Juryo0"), "50_80");
    SaveShot(w.get(), "gozaidef-editor-filled");

    // New: the standard is "[0]標準" in full again, not its name over the
    // ranges and id of the standard chosen before.
    Action(w.get(), "New1")->trigger();
    EXPECT_EQ(name->currentText(), "");
    EXPECT_EQ(g11->GetCellText(1, 1), "0");
    EXPECT_EQ(standard->currentText(), u"[0]標準"_s);
    EXPECT_EQ(g13->MaxRows(), 19);
    // After New the definition's standard has ID 1, the one shown as [0]標準.
    EXPECT_EQ(GozaiDefH->Kikaku().ID, 1);

    // Choosing the name loads it back.
    ChooseFromList(name, u"密粒度１３"_s);
    EXPECT_EQ(Child<QLineEdit>(w.get(), "Edit1")->text(), u"密粒度アスコン１３"_s);
    EXPECT_EQ(standard->currentText(), "[S2]S-13");
    EXPECT_EQ(Child<QComboBox>(w.get(), "ComboBox3")->currentIndex(), 1);
    EXPECT_TRUE(Child<QCheckBox>(w.get(), "CheckBox1")->isChecked());
    EXPECT_EQ(g11->GetCellText(1, 1), "35.5");
    EXPECT_EQ(g11->GetCellText(12, 2), "5.25");
    EXPECT_EQ(g11->GetCellText(13, 2), "0.13");
    EXPECT_EQ(g12->GetCellText(1, 3), "2.350");
    EXPECT_EQ(g13->MaxRows(), 3);
    EXPECT_EQ(g13->GetCellText(1, 2), "85_100");
    EXPECT_EQ(g13->GetCellText(12, 3), "0_15");
    EXPECT_EQ(g14->GetCellText(1, 1), "50_80");
    EXPECT_EQ(g14->GetCellText(4, 1), "");

    // Modifier rates of three decimals.
    WriteRegString("KaisituKetaCheck", "true");
    ChooseFromList(name, u"密粒度１３"_s);
    EXPECT_EQ(g11->GetCellText(12, 2), "5.250");
    EXPECT_EQ(g11->GetCellText(13, 2), "0.125");

    // Save as: a second definition with rows of its own.
    w->InputQuery = [](const QString& caption, const QString& prompt, QString& value) {
        EXPECT_EQ(caption, u"名前を付けて保存"_s);
        EXPECT_EQ(prompt, u"新しい名前を入力してください。"_s);
        EXPECT_EQ(value, u"密粒度１３"_s);
        value = u"写し"_s;
        return true;
    };
    Action(w.get(), "SaveAs1")->trigger();
    EXPECT_EQ(name->currentText(), u"写し"_s);
    EXPECT_EQ(TGozaiDef::ListNames(), (QStringList{u"写し"_s, u"密粒度１３"_s}));
    // Each saved definition brings two HBHaigoritu rows, so two definitions give 4, and deleting
    // one leaves 2.
    EXPECT_EQ(Count("HBHaigoritu"), 4);

    // Delete asks first.
    MessageScript::Queue(mrNo);
    Action(w.get(), "Delete1")->trigger();
    EXPECT_EQ(Count("GozaiDef"), 2);
    MessageScript::Queue(mrYes);
    Action(w.get(), "Delete1")->trigger();
    EXPECT_EQ(MessageScript::ShownTexts(), (QStringList{u"削除してよろしいですか？"_s, u"削除してよろしいですか？"_s}));
    // The question is a warning whose default answer is No.
    EXPECT_EQ(MessageScript::Shown().last().type, MsgType::Warning);
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown().last()), mrNo) << "Enter keeps the definition";
    EXPECT_EQ(TGozaiDef::ListNames(), QStringList{u"密粒度１３"_s});
    EXPECT_EQ(Count("HBHaigoritu"), 2);
    // The range rows still number 12 after the delete.
    EXPECT_EQ(Count("RyudoRange"), 12);
}

TEST_F(GozaiDefWindowsTest, OpenFromTheListAndThePlantOfTheMixture)
{
    // A second plant with three named bins, so switching to it makes a third column visible.
    TPlant second;
    second.Data.BinName[0].Set("Ａ");
    second.Data.BinName[1].Set("Ｂ");
    second.Data.BinName[2].Set("Ｃ");
    ASSERT_TRUE(second.Save(u"第二"_s));
    auto w = OpenEditor();
    TGozaiDef d;
    d.DataName = "M";
    d.PrintName = "MP";
    d.Save("M");

    // FormSelect is a global that the test creates itself. The callback checks that the first row
    // is preselected and presses OK, which loads M; Edit1 then shows M's print name. The global is
    // deleted and nulled afterwards so no later test sees a dangling pointer.
    FormSelect = new TFormSelect();
    WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal, FormSelect);
        EXPECT_EQ(FormSelect->ListBox1->currentRow(), 0);
        FormSelect->BitBtn1->click();
    });
    Action(w.get(), "Open1")->trigger();
    EXPECT_EQ(Child<QLineEdit>(w.get(), "Edit1")->text(), "MP");
    delete FormSelect;
    FormSelect = nullptr;

    // A mixture file naming the second plant: its bins head the columns.
    TGozai g;
    // A mixture file saved under the definition's name and naming plant 第二. Choosing M then
    // switches the editor to that plant, whose third bin shows 8 wide.
    PlantRecord rec{};
    rec.Name.Set(u"第二"_s);
    g.Data.PlantData = rec;
    ASSERT_TRUE(g.Save("M"));
    ChooseFromList(Child<TComboBox>(w.get(), "ComboBox1"), "M");
    EXPECT_EQ(GozaiDefHPlant->Name(), u"第二"_s);
    EXPECT_EQ(Grid(w.get(), "vaSpread14")->GetCellText(3, 0), u"Ｃ"_s);
    EXPECT_EQ(Grid(w.get(), "vaSpread14")->ColumnWidth(3), 8.0);
}

TEST_F(GozaiDefWindowsTest, ADatabaseFailureIsShownAndTheScreenKept)
{
    // The row tables exist, the definition table does not and is declined.
    MessageScript::Queue(mrYes);
    TGozaiDef::CreateTables();
    Database::Exec("drop table GozaiDef");
    auto w = std::make_unique<TfrmEditGozaiDefH>();
    MessageScript::Reset();
    MessageScript::Queue(mrNo);
    w->show();
    MessageScript::Reset();
    Child<TComboBox>(w.get(), "ComboBox1")->SetText("X");
    Grid(w.get(), "vaSpread11")->SetCellText(1, 1, "12");
    // The failing save shows exactly one message, which names the table. The typed cell is kept,
    // and no HBHaigoritu rows are written.
    Child<QPushButton>(w.get(), "BitBtn1")->click();
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_TRUE(MessageScript::ShownTexts().first().contains("GozaiDef", Qt::CaseInsensitive));
    EXPECT_EQ(Grid(w.get(), "vaSpread11")->GetCellText(1, 1), "12");
    EXPECT_EQ(Count("HBHaigoritu"), 0);
}

TEST_F(GozaiDefWindowsTest, TheNameListEditsAndStoresItsOrder)
{
    TZairyoIndex::CreateTable();
    // Kind 0 is stored in the order B, A, and the list shows it in that order.
    TZairyoIndex::StoreKind(0, {"B", "A"});
    TfrmEditZairyoName w;
    w.show();
    auto* list = Child<QListWidget>(&w, "ListBox1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "B");

    auto* edit = Child<QLineEdit>(&w, "Edit1");
    edit->setText(u"Ｃ合材"_s);
    // Button1 adds the edit's text and clears the edit, so the second click has nothing to add.
    Child<QPushButton>(&w, "Button1")->click();
    EXPECT_EQ(edit->text(), "");
    Child<QPushButton>(&w, "Button1")->click();  // empty: nothing added
    ASSERT_EQ(list->count(), 3);

    list->setCurrentRow(2);
    // SpeedButton1 moves the current item up one place and keeps it selected. Run on the first
    // item, it changes nothing; SpeedButton2 likewise leaves the last item where it is.
    Child<QPushButton>(&w, "SpeedButton1")->click();
    EXPECT_EQ(list->item(1)->text(), u"Ｃ合材"_s);
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    Child<QPushButton>(&w, "SpeedButton1")->click();  // first stays first
    EXPECT_EQ(list->item(0)->text(), "B");
    list->setCurrentRow(2);
    Child<QPushButton>(&w, "SpeedButton2")->click();  // last stays last
    EXPECT_EQ(list->currentRow(), 2);
    SaveShot(&w, "zairyoname");

    list->setCurrentRow(2);
    // Button2 removes the current item, and the selection moves to the new last item.
    Child<QPushButton>(&w, "Button2")->click();
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 1);  // the new last item

    list->addItem("B");  // a repeated name is stored once
    // Button3 stores the list, keeping a repeated B once, and closes the window.
    Child<QPushButton>(&w, "Button3")->click();
    EXPECT_EQ(TZairyoIndex::ListKind(0), (QStringList{"B", u"Ｃ合材"_s}));
    EXPECT_FALSE(w.isVisible());

    // The definitions' names replace the list.
    MessageScript::Queue(mrYes);
    TGozaiDef::CreateTables();
    TGozaiDef d;
    d.DataName = "Z";
    d.Save("Z");
    w.show();
    // LoadNames1 replaces the whole list with the names of the saved definitions.
    Child<QAction>(&w, "LoadNames1")->trigger();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Z");
}

TEST_F(GozaiDefWindowsTest, TheRowWindowsStoreByTheirId)
{
    MessageScript::Queue(mrYes);
    TGozaiDef::CreateTables();
    TRyudoRange stored;
    stored.R[0] = "100";
    stored.R[19] = "0_5";
    // A range row with its first and twentieth entries set, then loaded into the window through id
    // 1.
    stored.SaveRyudoRange();

    TfrmEditRyudoRange r;
    r.show();
    Child<TNValEdit>(&r, "NValEdit1")->SetValue(1);
    TvaSpread* grid = Grid(&r, "vaSpread1");
    // Grid row n shows R[n-1], so row 20 carries R[19].
    EXPECT_EQ(grid->GetCellText(20, 1), "0_5");
    grid->SetCellText(2, 1, "90_100");
    // Button1 stores the grid under the id shown. R[1] takes the edited cell and R[0] keeps its
    // stored value.
    Child<QPushButton>(&r, "Button1")->click();
    TRyudoRange back;
    back.LoadRyudoRange(1);
    EXPECT_EQ(back.R[1], "90_100");
    EXPECT_EQ(back.R[0], "100");
    SaveShot(&r, "ryudorange");

    TfrmEditHotbinHaigoritu h;
    h.show();
    Child<TNValEdit>(&h, "NValEdit1")->SetValue(4.9);
    Grid(&h, "vaSpread1")->SetCellText(14, 1, "2.5");
    Child<QPushButton>(&h, "Button1")->click();
    // No row with id 4 exists, so saving creates a new row, which takes id 1.
    EXPECT_EQ(h.Row().ID, 1);  // row 4 is not stored: a new row gets the next id
    THotbinHaigoritu hb;
    hb.LoadHotbinHaigoritu(1);
    // Grid row 14 is stored as D[13].
    EXPECT_DOUBLE_EQ(hb.D[13], 2.5);
    SaveShot(&h, "hotbinhaigoritu");
}

TEST_F(GozaiDefWindowsTest, TheVersionBox)
{
    // The maker name written here is what Label3 of the version box shows.
    WriteRegString(kMakerNameSetting, u"舗装研究所"_s);
    // The version box is a global that the test creates, opens through Version1, and deletes and
    // nulls afterwards.
    FormGozaiDefVer = new TFormGozaiDefVer();
    auto w = OpenEditor();
    WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal, FormGozaiDefVer);
        EXPECT_EQ(modal->windowTitle(), u"合材データの登録"_s);
        EXPECT_EQ(Child<QLabel>(modal, "Label1")->text(), u"Kelvora－合材データの登録フォーム"_s);
        EXPECT_TRUE(Child<QLabel>(modal, "Label2")->text().startsWith(u"バージョン"_s));
        EXPECT_EQ(Child<QLabel>(modal, "Label3")->text(), u"舗装研究所"_s);
        SaveShot(modal, "gozaidefver");
        Child<QPushButton>(modal, "OKButton")->click();
    });
    Action(w.get(), "Version1")->trigger();
    delete FormGozaiDefVer;
    FormGozaiDefVer = nullptr;
}

}  // namespace

// The editor's menu opens the aggregate grading-standard window; the standard
// adopted there becomes the definition's, with its sieve rows.
TEST_F(GozaiDefWindowsTest, AdoptingAStandardFromItsWindowShowsItsSieves)
{
    auto w = OpenEditor();
    TFormRyudoKikaku standards;
    // The global points at a stack object, so it is nulled before the test ends and the object is
    // destroyed.
    FormRyudoKikaku = &standards;  // the start-up creates it as the global
    WhenModal([](QWidget* modal) {
        ChooseFromList(Child<TComboBox>(modal, "ComboBox1"), u"[S1]S-5"_s);
        // Choosing [S1]S-5 and pressing 採用 gives the editor that standard and its range rows.
        Child<QPushButton>(modal, "BitBtn3")->click();  // 採用
    });
    Action(w.get(), "Ryudo1")->trigger();
    EXPECT_EQ(Child<TComboBox>(w.get(), "ComboBox2")->currentText(), u"[S1]S-5"_s);
    EXPECT_EQ(GozaiDefH->Kikaku().Name(), u"[S1]S-5"_s);
    EXPECT_EQ(Grid(w.get(), "vaSpread13")->MaxRows(), GozaiDefH->Kikaku().CountRanges());
    EXPECT_GT(Grid(w.get(), "vaSpread13")->MaxRows(), 0);
    FormRyudoKikaku = nullptr;
}

TEST_F(GozaiDefWindowsTest, ATypedStandardNameIsSavedWithThatStandard)
{
    auto w = OpenEditor();
    auto* standard = Child<TComboBox>(w.get(), "ComboBox2");
    Child<TComboBox>(w.get(), "ComboBox1")->SetText(u"密粒度１３"_s);
    ChooseFromList(standard, "[S2]S-13");
    // Typed over the chosen one, never picked from the list.
    standard->SetText(u"[S1]S-5"_s);
    Child<QPushButton>(w.get(), "BitBtn1")->click();
    EXPECT_TRUE(MessageScript::Shown().isEmpty());
    UnitRyudoKikaku::TRyudoKikaku s5;
    s5.LoadByName(u"[S1]S-5"_s);
    ASSERT_NE(s5.ID, 0);
    TGozaiDef saved;
    ASSERT_TRUE(saved.Load(u"密粒度１３"_s));
    EXPECT_EQ(saved.Kikaku().ID, s5.ID);
    EXPECT_EQ(saved.Kikaku().Name(), u"[S1]S-5"_s);
    EXPECT_EQ(Grid(w.get(), "vaSpread13")->MaxRows(), s5.CountRanges());

    // A name the table does not hold is refused and nothing is saved.
    standard->SetText(u"[S9]ない規格"_s);
    // A name the standard table does not hold brings a refusal, answered with OK. The stored
    // definition keeps the S-5 standard.
    MessageScript::Queue(mrOk);
    Child<QPushButton>(w.get(), "BitBtn1")->click();
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{u"粒度規格「[S9]ない規格」は登録されていません。一覧から選んでください。"_s});
    ASSERT_TRUE(saved.Load(u"密粒度１３"_s));
    EXPECT_EQ(saved.Kikaku().ID, s5.ID);
}
