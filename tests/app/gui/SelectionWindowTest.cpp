/*
 * Checks the material selection window TFormSiyouZairyoSentaku against material files written in
 * SetUp, comparing the global mixture record byte for byte with what a fresh material object
 * loads. Each kRows entry ties a row's pick, list and clear buttons to a material and to the
 * offsets of its two slots in the record. Slots are filled from the lists, from the registration
 * windows and from saved mixtures, then cleared, and the mixture is handed to the main window,
 * whose sheet must show it. Modal windows are answered ahead with WhenModal or WhenModalIs, and
 * message boxes with MessageScript.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>

#include "app/MixtureCommands.h"
#include "app/gui/FormSiyouZairyoSentaku.h"
#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/SheetGrid.h"
#include "app/gui/Startup.h"
#include "app/gui/StartupWindows.h"
#include "data/Asfalt.h"
#include "data/Convert.h"
#include "data/Gozai.h"
#include "data/Isiko.h"
#include "data/Kaisituzai.h"
#include "data/Plant.h"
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
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

using namespace GozaiBuilder;

namespace {

// Chooses which material class, registration window and working instance a row uses.
enum TestKind { Asf, Kai, Isi, Sin, Sai, Ten };

// Each row of the window with a material of its own and the record bytes of
// its slot, as the mixture file lays them out.
struct RowCase {
    // pick, box and clear are the object names of the row's pick button, list and clear button;
    // name is the material's file name and list entry.
    const char* pick;
    const char* box;
    const char* clear;
    const char* name;
    TestKind kind;
    // Byte offset and length of the row's record slot and of its header slot in the mixture
    // record.
    int testOffset, testSize, masterOffset, masterSize;
    int aggregateClass;  // -1: not a new aggregate
};

// Starts of the seven aggregate record slots and of their header slots. Fine rows use indices 0 to
// 2 and coarse rows 3 to 6, so 砕石5号 sits at 5035 + 237 × 3 = 5746 and 6694 + 340 × 3 = 7714.
constexpr int kNewTest = 5035, kNewMaster = 6694;
const RowCase kRows[] = {
    {"BitBtn4", "ComboBox4", "BitBtn18", "ストアス60-80", Asf, 1029, 522, 1551, 387, -1},
    {"BitBtn5", "ComboBox5", "BitBtn19", "改質剤Ａ", Kai, 1938, 131, 2069, 251, -1},
    {"BitBtn31", "ComboBox16", "BitBtn32", "石粉一", Isi, 2634, 319, 3272, 439, -1},
    {"BitBtn33", "ComboBox17", "BitBtn34", "石粉二", Isi, 2634 + 319, 319, 3272 + 439, 439, -1},
    {"BitBtn7", "ComboBox7", "BitBtn21", "砕石5号", Sin, kNewTest + 237 * 3, 237, kNewMaster + 340 * 3, 340, 0},
    {"BitBtn8", "ComboBox8", "BitBtn22", "砕石6号", Sin, kNewTest + 237 * 4, 237, kNewMaster + 340 * 4, 340, 0},
    {"BitBtn9", "ComboBox9", "BitBtn23", "砕石7号", Sin, kNewTest + 237 * 5, 237, kNewMaster + 340 * 5, 340, 0},
    {"BitBtn10", "ComboBox10", "BitBtn24", "砕石8号", Sin, kNewTest + 237 * 6, 237, kNewMaster + 340 * 6, 340, 0},
    {"BitBtn11", "ComboBox11", "BitBtn25", "細砂", Sin, kNewTest, 237, kNewMaster, 340, 1},
    {"BitBtn12", "ComboBox12", "BitBtn26", "粗砂", Sin, kNewTest + 237, 237, kNewMaster + 340, 340, 1},
    {"BitBtn13", "ComboBox13", "BitBtn27", "スクリーニングス", Sin, kNewTest + 237 * 2, 237, kNewMaster + 340 * 2, 340,
     1},
    {"BitBtn14", "ComboBox14", "BitBtn28", "再生骨材13-0", Sai, 9074, 219, 9512, 340, -1},
    {"BitBtn15", "ComboBox15", "BitBtn29", "再生骨材20-13", Sai, 9074 + 219, 219, 9512 + 340, 340, -1},
    {"BitBtn6", "ComboBox6", "BitBtn20", "再生用添加剤", Ten, 2320, 97, 2417, 217, -1},
};
// The static_assert keeps this table as long as the window's row count, so a row added on one side
// alone fails to compile.
constexpr int kRowCount = int(std::size(kRows));
static_assert(kRowCount == TFormSiyouZairyoSentaku::kRowCount);

// Every material has two live records: the older one is the one the tests
// choose, so a copy of the latest record is caught.
const char* const kChosenDate = "2003/04/05";
const char* const kLatestDate = "2024/05/02";

// A new empty material of the row's kind, used to load expected bytes and to read the kind's
// extension; the final nullptr is reached only for a value outside the enum.
std::unique_ptr<TMaterial> Fresh(TestKind k)
{
    switch (k) {
    case Asf: return std::make_unique<TAsfalt>();
    case Kai: return std::make_unique<TKaisituzai>();
    case Isi: return std::make_unique<TIsiko>();
    case Sin: return std::make_unique<TSinkotuzai>();
    case Sai: return std::make_unique<TSaiSeikotuzai>();
    case Ten: return std::make_unique<TTenkazai>();
    }
    return nullptr;
}

// The global registration window that a row's pick button opens.
TMaterialForm* WindowOf(TestKind k)
{
    switch (k) {
    case Asf: return FormAsfalt;
    case Kai: return FormKaisituzai;
    case Isi: return FormIsiko;
    case Sin: return FormSinkotu;
    case Sai: return FormSaikotu;
    case Ten: return FormTenkazai;
    }
    return nullptr;
}

// The global working material of the kind, read after a clear to get the emptied bytes.
TMaterial* WorkingInstance(TestKind k)
{
    switch (k) {
    case Asf: return Asfalt;
    case Kai: return Kaisituzai;
    case Isi: return Isiko;
    case Sin: return Sinkotuzai;
    case Sai: return SaiSeikotuzai;
    case Ten: return Tenkazai;
    }
    return nullptr;
}

// The list text of a material record, name, colon and date, such as 砕石5号:2003/04/05.
QString Entry(const RowCase& c, const char* date)
{
    return QString::fromUtf8(c.name) + ":" + date;
}

// The name at the start of a standard's or a material header's copy.
template <class Block>
QString RecordName(const Block& block)
{
    return block.Name.Str();
}

}  // namespace

// SetUp writes a plant and the fourteen material files before building the startup windows, so the
// window's lists can find them, then shows the selection window; TearDown destroys the windows
// before the environment.
class SelectionWindowTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        SetProgramArguments({});
        TPlant plant;
        plant.Clear();
        // The plant's name later appears in the main window's title.
        ASSERT_TRUE(plant.Save(u"第一プラント"_s));
        WriteMaterials();
        CreateStartupWindows(StartupWindows(), nullptr);
        w = FormSiyouZairyoSentaku;
        ASSERT_NE(w, nullptr);
        w->show();
    }
    void TearDown() override
    {
        DestroyStartupWindows();
        TestEnv::TearDown();
    }

    // Each row's file gets a header with a letter per row and two records: the latest date with
    // payload z first, then the chosen date with payload 'A' + i. The chosen record is told apart
    // only by that letter.
    void WriteMaterials()
    {
        for (int i = 0; i < kRowCount; ++i) {
            const RowCase& c = kRows[i];
            const MaterialKind kind = Fresh(c.kind)->Kind();
            QByteArray header = MaterialFixture::Header(kind, QString::fromUtf8(c.name), char('a' + i));
            if (c.kind == Sin || c.kind == Sai) {
                // Aggregate headers take the class as an int32 at byte 336; qMax writes -1 as 0,
                // so the recycled rows carry 0.
                const int32_t cls = qMax(c.aggregateClass, 0);
                std::memcpy(header.data() + 336, &cls, sizeof cls);
            }
            MaterialFixture::Write(DataFile(QString::fromUtf8(c.name) + kind.extension), header,
                                   {MaterialFixture::Record(kind, {kLatestDate, 0, "z"}),
                                    MaterialFixture::Record(kind, {kChosenDate, 0, QByteArray(1, char('A' + i))})});
        }
    }

    // The global mixture's record, which every slot check reads.
    GozaiRecord& Rec() { return Gozai->Data; }

    // The main window shown over two saved mixtures, "mine" and "other", each
    // printed under its own name; the export to quality control is declined.
    TfrmEditSokatuhyo* MainWithTwoMixtures()
    {
        w->hide();
        frmEditSokatuhyo->show();
        WriteRegString("GozaiDefUpdateSelect", "1");
        for (const char* name : {"mine", "other"}) {
            // New before each save starts each mixture from an empty record, so the two files
            // differ only in their names.
            Gozai->New();
            Rec().MixtureName.Set(QString::fromUtf8(name));
            Rec().PrintName.Set(u"印刷名 "_s + QString::fromUtf8(name));
            EXPECT_TRUE(Gozai->Save(QString::fromUtf8(name)));
        }
        return frmEditSokatuhyo;
    }
    // size bytes at offset of the current record; At(673, 356) is the grading standard's copy.
    QByteArray At(int offset, int size) { return Bytes(Rec()).mid(offset, size); }
    QByteArray SlotTest(int i) { return At(kRows[i].testOffset, kRows[i].testSize); }
    QByteArray SlotMaster(int i) { return At(kRows[i].masterOffset, kRows[i].masterSize); }
    TComboBox* Box(int i) { return Find<TComboBox>(kRows[i].box); }
    template <class T>
    T* Find(const char* name)
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void Click(const char* button) { Find<QPushButton>(button)->click(); }

    // The slot holds the header and the record of `date` of the row's
    // material, byte for byte, and the box says which.
    void ExpectSlotHolds(int i, const char* date)
    {
        const RowCase& c = kRows[i];
        SCOPED_TRACE(c.name);
        // The expected bytes come from loading the same material and date into a fresh object, so
        // they follow the layout the material class itself writes.
        auto m = Fresh(c.kind);
        ASSERT_TRUE(m->Load(QString::fromUtf8(c.name), date));
        EXPECT_EQ(SlotTest(i), m->RecordBytes());
        EXPECT_EQ(SlotMaster(i), m->HeaderBytes());
        // The box must start with the material's name before the colon as well as equal the full
        // entry.
        EXPECT_EQ(QString::fromUtf8(c.name), TextBefore(Box(i)->currentText(), ":"));
        EXPECT_EQ(Box(i)->currentText(), Entry(c, date));
    }
    // Picks the chosen-date entry in every row's list.
    void ChooseAll()
    {
        for (int i = 0; i < kRowCount; ++i)
            ChooseFromList(Box(i), Entry(kRows[i], kChosenDate));
    }

    // Taken from the global window after the startup windows are built.
    TFormSiyouZairyoSentaku* w = nullptr;
};

// Each row starts empty with a 消去 clear button. Picking the chosen-date entry fills both slots,
// and byte 12 of the record slot equals 'A' + i, a letter only the chosen record was written with.
TEST_F(SelectionWindowTest, ChoosingFromTheListsFillsEverySlotWithTheChosenDate)
{
    EXPECT_EQ(w->windowTitle(), u"骨材の選択"_s);
    for (int i = 0; i < kRowCount; ++i) {
        const RowCase& c = kRows[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Box(i)->currentText(), "") << "an empty slot shows an empty box";
        EXPECT_EQ(Find<QPushButton>(c.clear)->text(), u"消去"_s);
        ChooseFromList(Box(i), Entry(c, kChosenDate));
        ExpectSlotHolds(i, kChosenDate);
        EXPECT_EQ(SlotTest(i).at(12), char('A' + i)) << "the record of the chosen date, not the latest";
    }

    // Each list offers its own kind: coarse rows the coarse aggregates, fine
    // rows the fine ones, each with both dates.
    auto listed = [](TComboBox* box) {
        QStringList items;
        for (int k = 0; k < box->count(); ++k)
            items << box->itemText(k);
        return items;
    };
    // The popup is opened and closed before the list is read, and the box's own entry must survive
    // it.
    Box(4)->showPopup();
    Box(4)->hidePopup();
    // Eight entries: the four coarse materials at two dates each. The fine list has six, three
    // materials at two dates, and no coarse entry.
    EXPECT_EQ(listed(Box(4)).size(), 8);
    for (const QString& item : listed(Box(4)))
        EXPECT_TRUE(item.startsWith(u"砕石"_s)) << item.toStdString();
    Box(9)->showPopup();
    Box(9)->hidePopup();
    EXPECT_EQ(listed(Box(9)).size(), 6);
    EXPECT_TRUE(listed(Box(9)).contains(Entry(kRows[10], kLatestDate)));
    EXPECT_FALSE(listed(Box(9)).contains(Entry(kRows[4], kChosenDate)));
    EXPECT_EQ(Box(4)->currentText(), Entry(kRows[4], kChosenDate)) << "opening the list keeps the box's entry";
}

// Each pick button opens its kind's registration window, and the answer sets that window's saved
// name and date before accepting. For asphalt the saved name is a decoy and the name and date
// boxes decide, the unpadded 2003/4/5 matching 2003/04/05.
TEST_F(SelectionWindowTest, PickButtonsTakeTheRegistrationWindowsChoice)
{
    for (int i = 0; i < kRowCount; ++i) {
        const RowCase& c = kRows[i];
        SCOPED_TRACE(c.name);
        TMaterialForm* f = WindowOf(c.kind);
        WhenModalIs(f, [f, c] {
            if (c.kind == Sin) {
                // The coarse-aggregate window opens on the row's class, 0 or 1.
                EXPECT_EQ(FormSinkotu->ClassIndex(), c.aggregateClass) << "the window opens on the slot's class";
            }
            if (c.kind == Asf) {
                // The binder is the one of the name and date boxes as they stand.
                f->SavedName = u"別のアスファルト"_s;
                f->ComboBox1->SetText(QString::fromUtf8(c.name));
                f->ComboBox2->SetText("2003/4/5");
            } else {
                f->SavedName = QString::fromUtf8(c.name);
                f->SavedDate = kChosenDate;
            }
            f->done(QDialog::Accepted);
        });
        Click(c.pick);
        ExpectSlotHolds(i, kChosenDate);
    }
    SaveShot(w, "selection-window-filled");
}

TEST_F(SelectionWindowTest, SaveAndCloseOfTheRegistrationWindowFillsTheSlot)
{
    // The coarse-aggregate window for real: a new aggregate typed and saved.
    WhenModalIs(FormSinkotu, [] {
        FormSinkotu->ComboBox1->SetText(u"砕石6号改"_s);
        FormSinkotu->ComboBox2->SetText("2024/06/01");
        FormSinkotu->Edit2->setText(u"八王子"_s);
        FormSinkotu->Button1->click();
        // A window still visible after Button1 means the save was refused; the messages are
        // reported and the window rejected so the modal loop ends.
        if (FormSinkotu->isVisible()) {
            ADD_FAILURE() << MessageScript::ShownTexts().join(" / ").toStdString();
            FormSinkotu->reject();
        }
    });
    Click("BitBtn8");
    TSinkotuzai saved;
    ASSERT_TRUE(saved.Load(u"砕石6号改"_s, "2024/06/01"));
    // Saved with the coarse class because it was opened from a coarse row, row 5 of BitBtn8.
    EXPECT_EQ(+saved.Header.Standard.Class, kCoarseAggregate);
    EXPECT_EQ(SlotTest(5), saved.RecordBytes());
    EXPECT_EQ(SlotMaster(5), saved.HeaderBytes());
    EXPECT_EQ(Box(5)->currentText(), u"砕石6号改:2024/06/01"_s);
}

// For six rows of different kinds, a rejected window and an accepted one naming a material with no
// file each leave the whole record and the box as they were.
TEST_F(SelectionWindowTest, CancelledOrUnloadablePicksKeepTheSlotAndItsBox)
{
    for (int i : {0, 2, 4, 8, 11, 13}) {
        const RowCase& c = kRows[i];
        SCOPED_TRACE(c.name);
        ChooseFromList(Box(i), Entry(c, kChosenDate));
        const QByteArray before = Bytes(Rec());
        TMaterialForm* f = WindowOf(c.kind);

        WhenModalIs(f, [f] { f->reject(); });
        Click(c.pick);
        EXPECT_EQ(Bytes(Rec()), before);
        EXPECT_EQ(Box(i)->currentText(), Entry(c, kChosenDate));

        WhenModalIs(f, [f] {
            f->SavedName = u"ない材料"_s;
            f->ComboBox1->SetText(u"ない材料"_s);
            f->done(QDialog::Accepted);
        });
        Click(c.pick);
        EXPECT_EQ(Bytes(Rec()), before);
        EXPECT_EQ(Box(i)->currentText(), Entry(c, kChosenDate));
    }

    // An entry whose file has gone since the list was filled.
    Box(5)->showPopup();
    Box(5)->hidePopup();
    ASSERT_TRUE(QFile::remove(DataFile(QString::fromUtf8(kRows[5].name) + ".Z06")));
    const QByteArray before = Bytes(Rec());
    Box(5)->setCurrentIndex(Box(5)->findText(Entry(kRows[5], kChosenDate)));
    ASSERT_EQ(Box(5)->currentText(), Entry(kRows[5], kChosenDate));
    // MaterialClick(5) is called directly to run the row's choice after the index is set.
    w->MaterialClick(5);
    EXPECT_EQ(Bytes(Rec()), before);
    EXPECT_EQ(Box(5)->currentText(), "");
}

// Clearing a row changes only its two slots, which take the bytes of the kind's working instance
// after the clear, with an empty name and test date 0. BitBtn30 then makes the record that of a
// new mixture, the standards [0]標準 and every box empty.
TEST_F(SelectionWindowTest, ClearButtonsEmptyOneSlotAndClearAllStartsANewMixture)
{
    ChooseAll();
    for (int i = 0; i < kRowCount; ++i) {
        const RowCase& c = kRows[i];
        SCOPED_TRACE(c.name);
        // The expected record is the current one with only the row's slots replaced, so any change
        // outside them fails.
        QByteArray expected = Bytes(Rec());
        Click(c.clear);
        TMaterial* cleared = WorkingInstance(c.kind);
        EXPECT_TRUE(cleared->Names().Name.IsEmpty());
        expected.replace(c.testOffset, c.testSize, cleared->RecordBytes());
        expected.replace(c.masterOffset, c.masterSize, cleared->HeaderBytes());
        EXPECT_EQ(Bytes(Rec()), expected) << "only the row's slot changes";
        EXPECT_EQ(cleared->TestDate(), 0.0);
        EXPECT_EQ(Box(i)->currentText(), "");
    }

    ChooseAll();
    ChooseFromList(w->ComboBox2, u"[2]密粒度アスコン(13)"_s);
    w->ComboBox1->SetText(u"消される混合物"_s);
    // A field changed outside every slot, so a reset that only emptied the slots would not match a
    // new mixture.
    Rec().Marshall.Viscosity[0].len = 9;
    Click("BitBtn30");
    TGozai fresh;
    fresh.New();
    EXPECT_EQ(Bytes(Rec()), Bytes(fresh.Data));
    EXPECT_EQ(w->ComboBox1->currentText(), "");
    EXPECT_EQ(w->ComboBox2->currentText(), u"[0]標準"_s);
    EXPECT_EQ(w->ComboBox3->currentText(), u"[0]標準"_s);
    for (int i = 0; i < kRowCount; ++i)
        EXPECT_EQ(Box(i)->currentText(), "");
}

// A grading standard brings the mixture standard of the same name, and a mixture standard alone
// leaves the grading one. Typing in the grading box reloads the mixture standard of the grading
// standard held, the grading editor's choice does not, and a cancelled editor changes no byte.
TEST_F(SelectionWindowTest, StandardsFromTheListsAndTheEditors)
{
    auto gradingName = [this] { return RecordName(Rec().GradingStandardData); };
    auto mixName = [this] { return RecordName(Rec().MixStandardData); };
    EXPECT_EQ(w->ComboBox2->currentText(), u"[0]標準"_s);
    EXPECT_EQ(w->ComboBox3->currentText(), u"[0]標準"_s);

    // A grading standard brings the mixture standard of its name.
    ChooseFromList(w->ComboBox2, u"[2]密粒度アスコン(13)"_s);
    EXPECT_EQ(gradingName(), u"[2]密粒度アスコン(13)"_s);
    EXPECT_EQ(mixName(), u"[2]密粒度アスコン(13)"_s);
    EXPECT_EQ(w->ComboBox3->currentText(), u"[2]密粒度アスコン(13)"_s);
    uRyudoKikaku::TRyudoKikaku expected;
    ASSERT_TRUE(expected.Load(u"[2]密粒度アスコン(13)"_s));
    // The 356 bytes at offset 673 are the loaded standard's Data, byte for byte.
    EXPECT_EQ(At(673, 356), QByteArray(reinterpret_cast<const char*>(&expected.Data), 356));

    // The mixture standard alone.
    ChooseFromList(w->ComboBox3, u"[1]粗粒度アスコン(20)"_s);
    EXPECT_EQ(mixName(), u"[1]粗粒度アスコン(20)"_s);
    EXPECT_EQ(gradingName(), u"[2]密粒度アスコン(13)"_s);

    // Typing in the grading box takes the mixture standard of the grading
    // standard held again.
    QTest::keyClicks(w->ComboBox2->lineEdit(), "x");
    EXPECT_EQ(mixName(), u"[2]密粒度アスコン(13)"_s);
    EXPECT_EQ(w->ComboBox3->currentText(), u"[2]密粒度アスコン(13)"_s);

    // The editors.
    WhenModalIs(frmEditRyudoKikaku, [] {
        frmEditRyudoKikaku->SetNameBoxText(u"[3]細粒度アスコン(13)"_s);
        frmEditRyudoKikaku->accept();
    });
    Click("BitBtn2");
    EXPECT_EQ(gradingName(), u"[3]細粒度アスコン(13)"_s);
    EXPECT_EQ(w->ComboBox2->currentText(), u"[3]細粒度アスコン(13)"_s);
    EXPECT_EQ(mixName(), u"[2]密粒度アスコン(13)"_s) << "the editor's choice is not a typed change";

    WhenModalIs(frmEditKongouKikaku, [] {
        ChooseFromList(frmEditKongouKikaku->findChild<TComboBox*>("ComboBox1"), u"[4]密粒度Ｇアスコン(13)"_s);
        frmEditKongouKikaku->accept();
    });
    Click("BitBtn3");
    EXPECT_EQ(mixName(), u"[4]密粒度Ｇアスコン(13)"_s);
    EXPECT_EQ(w->ComboBox3->currentText(), u"[4]密粒度Ｇアスコン(13)"_s);

    // A cancelled editor changes nothing.
    const QByteArray before = Bytes(Rec());
    WhenModalIs(frmEditRyudoKikaku, [] { frmEditRyudoKikaku->reject(); });
    Click("BitBtn2");
    EXPECT_EQ(Bytes(Rec()), before);
}

// A saved mixture reopens from the name list with its bytes, standards and row boxes. One in
// another folder opens through OpenDialog1 without moving the current directory, and an old-layout
// file, after Yes, is converted into a new file while the old one is left unchanged.
TEST_F(SelectionWindowTest, MixturesOpenFromTheListTheFileDialogAndTheOldLayout)
{
    ChooseFromList(Box(4), Entry(kRows[4], kChosenDate));
    ChooseFromList(w->ComboBox2, u"[2]密粒度アスコン(13)"_s);
    // The name the main window stores before it saves.
    Rec().MixtureName.Set(u"密粒13"_s);
    ASSERT_TRUE(Gozai->Save(u"密粒13"_s));
    const QByteArray saved = Bytes(Rec());
    Click("BitBtn30");

    ChooseFromList(w->ComboBox1, u"密粒13"_s);
    EXPECT_EQ(Bytes(Rec()), saved);
    EXPECT_EQ(w->ComboBox1->currentText(), u"密粒13"_s);
    EXPECT_EQ(w->ComboBox2->currentText(), u"[2]密粒度アスコン(13)"_s);
    EXPECT_EQ(w->ComboBox3->currentText(), u"[2]密粒度アスコン(13)"_s);
    EXPECT_EQ(Box(4)->currentText(), Entry(kRows[4], kChosenDate));
    EXPECT_EQ(Box(0)->currentText(), "");

    // A mixture of another folder, through the file dialog.
    const QString other = Root() + "/other";
    ASSERT_TRUE(QDir().mkpath(other));
    // The mixture is saved while the current directory is the other folder; the directory is then
    // set back to the data folder.
    QDir::setCurrent(other);
    Click("BitBtn30");
    Rec().MixtureName.Set(u"別の混合物"_s);
    ASSERT_TRUE(Gozai->Save(u"別の混合物"_s));
    QDir::setCurrent(DataDir());
    Click("BitBtn30");
    WhenModal([other](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "OpenDialog1");
        dialog->setDirectory(other);
        dialog->selectFile(other + u"/別の混合物.Goz"_s);
        static_cast<QDialog*>(dialog)->accept();
    });
    Click("BitBtn1");
    EXPECT_EQ(w->ComboBox1->currentText(), u"別の混合物"_s);
    // Opening from another folder leaves the current directory where it was.
    EXPECT_EQ(QDir::currentPath(), DataDir());

    // An old-layout file converts on Yes.
    WriteFile(DataFile("old.Goz"), PatternBytes(kOldGozaiRecordSize, 2));
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    w->OpenSelectedMixture("old");
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{OldLayoutQuestion()});
    ASSERT_TRUE(QFileInfo::exists(DataFile("oldconv.Goz")));
    // The record holds the first kGozaiRecordSize bytes of the converted file, which is named with
    // conv after the old name.
    EXPECT_EQ(Bytes(Rec()), ReadFile(DataFile("oldconv.Goz")).left(kGozaiRecordSize));
    EXPECT_EQ(ReadFile(DataFile("old.Goz")), PatternBytes(kOldGozaiRecordSize, 2));
}

// The main window's BitBtn3 opens the selection window as a modal, and BitBtn17 accepts it and
// hands over the name, title, asphalt, first coarse material and grading standard. CheckBox1
// follows FormKotuSentakuShow, and unchecking it stores false. The second round leaves by
// BitBtn16, which rejects yet keeps the cleared asphalt slot in the record and on the sheet.
TEST_F(SelectionWindowTest, NextHandsTheMixtureToTheMainWindow)
{
    TfrmEditSokatuhyo* main = frmEditSokatuhyo;
    w->hide();
    main->show();
    WriteRegString("FormKotuSentakuShow", "true");
    WhenModalIs(w, [this] {
        EXPECT_TRUE(w->CheckBox1->isChecked());
        for (int i : {0, 1, 2, 4, 5, 8, 9, 11, 13})
            ChooseFromList(Box(i), Entry(kRows[i], kChosenDate));
        ChooseFromList(w->ComboBox2, u"[2]密粒度アスコン(13)"_s);
        w->ComboBox1->SetText(u"密粒度アスコン13 新規"_s);
        w->CheckBox1->setChecked(false);
        SaveShot(w, "selection-window");
        Click("BitBtn17");
    });
    main->findChild<QPushButton*>("BitBtn3")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(ReadRegString("FormKotuSentakuShow"), "false");
    EXPECT_EQ(Rec().MixtureName.Str(), u"密粒度アスコン13 新規"_s);
    EXPECT_EQ(main->findChild<TComboBox*>("ComboBox1")->currentText(), u"密粒度アスコン13 新規"_s);
    EXPECT_EQ(main->windowTitle(), u"総括表：第一プラント:密粒度アスコン13 新規.Goz"_s);
    EXPECT_EQ(main->findChild<QLineEdit*>("Edit2")->text(), u"ストアス60-80"_s);
    // Cell (0, 2) of grid 7 shows the first coarse row's material.
    EXPECT_EQ(main->Grid(7)->Cells(0, 2), u"砕石5号"_s);
    EXPECT_EQ(main->findChild<TComboBox*>("ComboBox2")->currentText(), u"[2]密粒度アスコン(13)"_s);
    SaveShot(main, "selection-window-main");

    // The close button keeps what was picked in the record, and the main
    // window shows the record.
    WhenModalIs(w, [this] {
        EXPECT_FALSE(w->CheckBox1->isChecked());
        EXPECT_EQ(w->ComboBox1->currentText(), u"密粒度アスコン13 新規"_s);
        // Row 0's clear button, the asphalt row.
        w->ClearButton(0)->click();
        Click("BitBtn16");
    });
    main->findChild<QPushButton*>("BitBtn3")->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(RecordName(Rec().AsphaltMaster).isEmpty());
    EXPECT_EQ(main->findChild<QLineEdit*>("Edit2")->text(), "");
    EXPECT_EQ(main->findChild<TComboBox*>("ComboBox1")->currentText(), u"密粒度アスコン13 新規"_s);
}

// A mixture opened in the selection window and left with its close button is
// what the sheet shows and what 保存 writes: the sheet of the mixture opened
// before is not saved over it.
TEST_F(SelectionWindowTest, ClosingAfterOpeningAnotherMixtureShowsItOnTheSheet)
{
    // mine is opened on the sheet, other is chosen in the window, and the window is then closed.
    TfrmEditSokatuhyo* main = MainWithTwoMixtures();
    const QByteArray mine = ReadFile(DataFile("mine.Goz"));
    main->OpenMixture("mine");
    WhenModalIs(w, [this] {
        ClickListEntry(w->ComboBox1, "other");
        Click("BitBtn16");
    });
    main->findChild<QPushButton*>("BitBtn3")->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(main->findChild<TComboBox*>("ComboBox1")->currentText(), "other");
    EXPECT_EQ(main->findChild<QLineEdit*>("Edit17")->text(), u"印刷名 other"_s);

    MessageScript::Reset();
    ASSERT_TRUE(main->SaveMixture());
    // Saving writes other and leaves mine's file byte for byte as it was.
    EXPECT_EQ(ReadFile(DataFile("mine.Goz")), mine);
    TGozai file;
    ASSERT_EQ(file.Load("other"), GozaiLoadResult::Loaded);
    EXPECT_EQ(file.Data.PrintName.Str(), u"印刷名 other"_s);
}

// What was typed on the sheet before "骨材の選択" is there again after its
// "次へ", beside what was picked in it.
TEST_F(SelectionWindowTest, TheSheetKeepsWhatWasTypedBeforeTheSelection)
{
    TfrmEditSokatuhyo* main = frmEditSokatuhyo;
    w->hide();
    main->show();
    auto edit = [main](const char* name) { return main->findChild<QLineEdit*>(name); };
    // Texts typed on the sheet before the window opens; the window starts from the typed name.
    main->findChild<TComboBox*>("ComboBox1")->SetText(u"密粒13"_s);
    edit("Edit17")->setText(u"密粒度アスコン"_s);
    edit("Edit11")->setText(u"(13)"_s);
    edit("Edit1")->setText("2024/05/02");
    WhenModalIs(w, [this] {
        EXPECT_EQ(w->ComboBox1->currentText(), u"密粒13"_s);
        ChooseFromList(Box(0), Entry(kRows[0], kChosenDate));
        Click("BitBtn17");
    });
    main->findChild<QPushButton*>("BitBtn3")->click();
    EXPECT_EQ(main->findChild<TComboBox*>("ComboBox1")->currentText(), u"密粒13"_s);
    EXPECT_EQ(edit("Edit17")->text(), u"密粒度アスコン"_s);
    EXPECT_EQ(edit("Edit11")->text(), u"(13)"_s);
    EXPECT_EQ(edit("Edit1")->text(), "2024/05/02");
    // The asphalt picked in the window appears beside the typed texts.
    EXPECT_EQ(edit("Edit2")->text(), u"ストアス60-80"_s);
    EXPECT_EQ(main->windowTitle(), u"総括表：第一プラント:密粒13.Goz"_s);
}

// A mixture changed in the selection window is not replaced there without the
// user's word, as on the main window: キャンセル keeps it and the window as
// they were, いいえ goes on, はい saves it first as 保存 does. One left as it
// was opened asks nothing.
TEST_F(SelectionWindowTest, AChangedMixtureAsksToBeSavedBeforeItIsReplaced)
{
    TfrmEditSokatuhyo* main = MainWithTwoMixtures();
    const QByteArray mine = ReadFile(DataFile("mine.Goz"));
    const QString asphalt = Entry(kRows[0], kChosenDate);
    // Reads mine back from disk to see whether はい saved the asphalt.
    auto savedAsphalt = [] {
        TGozai file;
        EXPECT_EQ(file.Load("mine"), GozaiLoadResult::Loaded);
        return RecordName(file.Data.AsphaltMaster);
    };
    // Opens the window from the main window, runs inside, then closes it with BitBtn16.
    auto runSelection = [&](std::function<void()> inside) {
        WhenModalIs(w, [&] {
            inside();
            Click("BitBtn16");
        });
        main->findChild<QPushButton*>("BitBtn3")->click();
    };
    // The three commands that replace the mixture in the window, each run with each of the three
    // answers.
    const struct {
        const char* command;
        std::function<void()> run;
    } commands[] = {
        {"合材選択",
         [&] {
             WhenModal([this](QWidget* modal) {
                 auto* dialog = qobject_cast<QFileDialog*>(modal);
                 ASSERT_NE(dialog, nullptr);
                 dialog->selectFile(DataFile("other.Goz"));
                 static_cast<QDialog*>(dialog)->accept();
             });
             Click("BitBtn1");
         }},
        {"混合物名", [&] { ClickListEntry(w->ComboBox1, "other"); }},
        {"すべて消去", [&] { Click("BitBtn30"); }},
    };

    // Opened and left as it was.
    main->OpenMixture("mine");
    MessageScript::Reset();
    // A mixture opened and not changed is cleared without a question.
    runSelection([&] {
        Click("BitBtn30");
        EXPECT_EQ(w->ComboBox1->currentText(), "");
    });
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList());

    for (const auto& c : commands) {
        for (int answer : {mrCancel, mrNo, mrYes}) {
            SCOPED_TRACE(std::string(c.command) + " " + std::to_string(answer));
            // mine is restored from its saved bytes before each round, so each answer starts from
            // the same file.
            WriteFile(DataFile("mine.Goz"), mine);
            main->OpenMixture("mine");
            MessageScript::Reset();
            runSelection([&] {
                ChooseFromList(Box(0), asphalt);
                MessageScript::Queue(answer);
                c.run();
                EXPECT_EQ(MessageScript::ShownTexts(),
                          QStringList{u"混合物 mine は変更されています。保存しますか？"_s});
                EXPECT_EQ(MessageScript::Shown().value(0).buttons, mbYesNoCancel);
                // キャンセル keeps the name, the box and the asphalt in the record as they were.
                if (answer == mrCancel) {
                    EXPECT_EQ(w->ComboBox1->currentText(), "mine");
                    EXPECT_EQ(Box(0)->currentText(), asphalt);
                    EXPECT_EQ(RecordName(Rec().AsphaltMaster), QString::fromUtf8(kRows[0].name));
                } else {
                    EXPECT_EQ(Box(0)->currentText(), "") << "replaced";
                }
            });
            // Only はい writes the asphalt into mine; キャンセル and いいえ leave its saved asphalt empty.
            EXPECT_EQ(savedAsphalt(), answer == mrYes ? QString::fromUtf8(kRows[0].name) : QString());
        }
    }

    // What was typed on the sheet before the window opened is a change too,
    // and はい saves it with the sheet's name.
    WriteFile(DataFile("mine.Goz"), mine);
    main->OpenMixture("mine");
    main->findChild<QLineEdit*>("Edit17")->setText(u"入力した印刷名"_s);
    MessageScript::Reset();
    runSelection([&] {
        MessageScript::Queue(mrYes);
        Click("BitBtn30");
    });
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"混合物 mine は変更されています。保存しますか？"_s});
    TGozai file;
    ASSERT_EQ(file.Load("mine"), GozaiLoadResult::Loaded);
    EXPECT_EQ(file.Data.PrintName.Str(), u"入力した印刷名"_s);

    // A mixture opened in the window is judged against itself as opened,
    // and はい saves it under its own name, never over the one opened before.
    WriteFile(DataFile("mine.Goz"), mine);
    main->OpenMixture("mine");
    MessageScript::Reset();
    runSelection([&] {
        // Clearing other straight after opening it asks nothing; after other is reopened and its
        // asphalt changed, はい saves it under other.
        ClickListEntry(w->ComboBox1, "other");
        Click("BitBtn30");
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList()) << "the opened mixture was left as it was";
        ClickListEntry(w->ComboBox1, "other");
        ChooseFromList(Box(0), asphalt);
        MessageScript::Queue(mrYes);
        Click("BitBtn30");
    });
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"混合物 other は変更されています。保存しますか？"_s});
    // mine's file is untouched by the save of other.
    EXPECT_EQ(ReadFile(DataFile("mine.Goz")), mine);
    ASSERT_EQ(file.Load("other"), GozaiLoadResult::Loaded);
    EXPECT_EQ(RecordName(file.Data.AsphaltMaster), QString::fromUtf8(kRows[0].name));
}
