#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <memory>
#include <vector>

#include "data/Asfalt.h"
#include "data/Ganryo.h"
#include "data/Isiko.h"
#include "data/KaishitsuSeijo.h"
#include "data/Kaisituzai.h"
#include "data/KongouKikaku.h"
#include "data/MixStandardRecord.h"
#include "data/Plant.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/TenkaZairyo.h"
#include "data/Tenkazai.h"
#include "data/UnitRyudoKikaku.h"
#include "data/gui/EditKongouKikaku.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormGanryo.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaishitsuKonnyuSeijo.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormPlant.h"
#include "data/gui/FormRyudoKikaku.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "data/gui/frmEditRyudoKikaku.h"
#include "data/uRyudoKikaku.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeOverLimit.h"
#include "tests/support/gui/TypeText.h"

using namespace Qt::StringLiterals;

namespace {

class NameBoxesTest : public TestEnv {};

// A window and its boxes that hold names.
struct Window {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
    QStringList boxes;
};

// Every material kind (name, print name, origin, supplier) and the plant.
std::vector<Window> MaterialAndPlantWindows()
{
    const QStringList material = {"ComboBox1", "Edit1", "Edit2", "Edit3"};
    return {
        {"asphalt", [] { return std::make_unique<TFormAsfalt>(); }, material},
        {"modifier", [] { return std::make_unique<TFormKaisituzai>(); }, material},
        {"recycling additive", [] { return std::make_unique<TFormTenkazai>(); }, material},
        {"additive material", [] { return std::make_unique<TFormTenkaZairyo>(); }, material},
        {"stone powder", [] { return std::make_unique<TFormIsiko>(); }, material},
        {"pigment", [] { return std::make_unique<TFormGanryo>(); }, material},
        {"new aggregate", [] { return std::make_unique<TFormSinkotu>(); }, material},
        {"recycled aggregate", [] { return std::make_unique<TFormSaikotu>(); }, material},
        {"plant", [] { return std::make_unique<TFormPlant>(); }, {"ComboBox1"}},
    };
}

// Shows each window in turn and hands each of its name boxes to `check`.
void EachNameBox(const std::vector<Window>& windows,
                 const std::function<void(const Window&, QWidget& window, QLineEdit* box)>& check)
{
    for (const Window& w : windows) {
        const std::unique_ptr<QWidget> window = w.make();
        window->show();
        for (const QString& name : w.boxes) {
            SCOPED_TRACE(std::string(w.what) + " " + name.toStdString());
            QWidget* box = window->findChild<QWidget*>(name);
            ASSERT_NE(box, nullptr);
            auto* combo = qobject_cast<TComboBox*>(box);
            QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(box);
            ASSERT_NE(edit, nullptr);
            check(w, *window, edit);
        }
    }
}

// The names of every material kind (name, print name, origin, supplier) and
// of a plant are held to the 32 bytes of their fields as they are typed: the
// seventeenth full-width character does not go in, and the box says why.
TEST_F(NameBoxesTest, MaterialAndPlantNamesTakeOnlyWhatTheirFieldsHold)
{
    const QString typed = QString(17, u'粒');
    EachNameBox(MaterialAndPlantWindows(), [&](const Window&, QWidget&, QLineEdit* edit) {
        edit->clear();
        const int beeps = MessageScript::Beeps();
        TypeCharacters(edit, typed);
        EXPECT_EQ(edit->text(), typed.left(16));
        EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
        EXPECT_EQ(QToolTip::text(), u"入力できるのは全角16文字（半角32文字）までです。"_s);
    });
}

// The names kept in Shift-JIS (materials with their print name, origin and
// supplier, plants, both standards files, the grading standards table, the
// property sets) take no character it lacks: one typed or pasted is refused
// as it comes, named in the tip, rather than saved as "?".
TEST_F(NameBoxesTest, NamesTakeNoCharacterTheirFilesCannotHold)
{
    std::vector<Window> windows = MaterialAndPlantWindows();
    windows.insert(windows.end(),
                   {
                       {"grading standard", [] { return std::make_unique<TfrmEditRyudoKikaku>(); }, {"ComboBox1"}},
                       {"mixture standard", [] { return std::make_unique<TfrmEditKongouKikaku>(); }, {"ComboBox1"}},
                       {"grading standards table", [] { return std::make_unique<TFormRyudoKikaku>(); }, {"ComboBox1"}},
                       {"property set", [] { return std::make_unique<TFormKaishitsuKonnyuSeijo>(); }, {"ComboBox1"}},
                   });
    EachNameBox(windows, [](const Window& w, QWidget& window, QLineEdit* box) {
        ExpectUnstorableCharactersRefused(box);
        if (std::string(w.what) == "plant") {
            box->end(false);
            CommitText(box, u"𠮷"_s);
            SaveShotWithTip(&window, u"plant-name-unstorable"_s);
        }
    });
}

// A name typed with a character Shift-JIS lacks is stored with "?" for it:
// registering asks about replacing the record of that stored name, as the
// save would replace it, and "いいえ" writes nothing.
TEST_F(NameBoxesTest, TheReplaceQuestionAsksAboutTheNameAsStored)
{
    const QString stored = u"[9]13?20"_s;
    const QString typed = u"[9]13𠮷20"_s;
    // The plant window shows the standard plant, another one.
    TPlant plant;
    plant.Clear();
    plant.Data.BatchWeight.Set("1000");
    plant.Data.StandardFlag = 0;
    ASSERT_TRUE(plant.Save(stored));
    plant.Data.StandardFlag = 1;
    ASSERT_TRUE(plant.Save(u"東工場"_s));
    uRyudoKikaku::TRyudoKikaku grading;
    uRyudoKikaku::TRyudoKikaku::InitFile();
    grading.SetName(stored);
    grading.Save();
    TKongouKikaku mixStandard;
    mixStandard.InitFile();
    mixStandard.Data.Name.Set(stored);
    mixStandard.Save();
    const auto files = [this] {
        QStringList bytes;
        for (const char* file : {"Plant.Dat", "RyudoKikaku.Dat", "KongouKikaku.Dat"})
            bytes << QString::fromLatin1(GozaiBuilder::ReadFile(DataFile(QString::fromLatin1(file))).toHex());
        return bytes;
    };
    const QStringList before = files();

    const struct {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* button;
        QString question;
    } cases[] = {
        {"plant", [] { return std::make_unique<TFormPlant>(); }, "Button1", u"プラント "_s},
        {"grading standard", [] { return std::make_unique<TfrmEditRyudoKikaku>(); }, "BitBtn1", u"粒度規格 "_s},
        {"mixture standard", [] { return std::make_unique<TfrmEditKongouKikaku>(); }, "Button1", u"混合物の規格 "_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> window = c.make();
        window->show();
        // A name set into the box, as a name from elsewhere comes.
        window->findChild<TComboBox*>("ComboBox1")->SetText(typed);
        MessageScript::Reset();
        MessageScript::Queue(mrNo);
        window->findChild<QPushButton*>(c.button)->click();
        EXPECT_EQ(MessageScript::ShownTexts(),
                  QStringList{c.question + stored + u" は既にあります。上書きしますか？"_s});
        EXPECT_EQ(files(), before);
    }
}

// The bin names and ranges of a plant are held to the 12 bytes of their
// fields as they are typed into the table, so what the table shows is what
// the plant keeps: the seventh full-width character or the thirteenth
// half-width one does not go in, and the cell says why.
TEST_F(NameBoxesTest, ThePlantsBinCellsTakeOnlyWhatTheirFieldsHold)
{
    TFormPlant form;
    form.show();
    auto* grid = form.findChild<TStringGrid*>("StringGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->item(3, 1)->toolTip(), u"全角6文字（半角12文字）まで"_s);
    EXPECT_EQ(grid->item(3, 2)->toolTip(), u"全角6文字（半角12文字）まで"_s);
    const struct {
        int col, row;
        QString typed;  // Japanese through the input method, the rest as keys
        QString kept;
    } cases[] = {
        {1, 1, u"スクリーニングス"_s, u"スクリーニン"_s},
        {1, 6, u"石粉ビンB"_s, u"石粉ビンB"_s},
        {2, 1, u"2.36-13.2mm+x"_s, u"2.36-13.2mm+"_s},
        {2, 2, u"１３～５ｍｍ"_s, u"１３～５ｍｍ"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Entering a cell opens its editor.
        grid->setCurrentCell(c.row, c.col);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(c.row, c.col)));
        ASSERT_NE(editor, nullptr);
        const int beeps = MessageScript::Beeps();
        if (c.typed.front().unicode() < 128)
            QTest::keyClicks(editor, c.typed);
        else
            TypeCharacters(editor, c.typed);
        EXPECT_EQ(editor->text(), c.kept);
        // A beep for each character that did not go in.
        EXPECT_EQ(MessageScript::Beeps(), beeps + c.typed.size() - c.kept.size());
        if (c.kept != c.typed) {
            EXPECT_EQ(QToolTip::text(), u"入力できるのは全角6文字（半角12文字）までです。"_s);
            SaveShotWithTip(&form, QString("plant-bin-cell-%1").arg(c.col));
        }
        // Enter ends the edit once the events have run.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->Cells(c.col, c.row), c.kept);
    }

    // The bins' names and ranges are kept in Shift-JIS as the plant's.
    ExpectUnstorableCellEntriesRefused(grid, 1, 3);
    ExpectUnstorableCellEntriesRefused(grid, 2, 3);

    form.findChild<TComboBox*>("ComboBox1")->SetText(u"第一プラント"_s);
    form.findChild<QPushButton*>("Button1")->click();
    TPlant saved;
    ASSERT_TRUE(saved.Load(u"第一プラント"_s));
    for (const auto& c : cases) {
        const PlantRecord& d = saved.Data;
        EXPECT_EQ((c.col == 1 ? d.BinName : d.BinRange)[c.row - 1].Str(), c.kept);
    }
}

// The first row of a stone powder's or pigment's grid that holds a sieve
// value (sieve) or a property (!sieve).
template <class Kind>
int FirstRow(bool sieve)
{
    for (size_t r = 0; r < Kind::Rows.size(); ++r)
        if ((Kind::Rows[r].sieveSlot >= 0) == sieve)
            return int(r) + 1;
    return 0;
}

// Every value cell and box of the master-data windows holds a field of a few
// bytes: what is typed into one goes in only as far as the field holds it,
// and a longer text pasted or set into the cell is refused whole, so what the
// window shows is what is saved, never a cut of it. Digits pass every entry
// check, so only the byte limit can stop them. Nor does a cell take a
// character Shift-JIS lacks, which the file would keep as "?".
TEST_F(NameBoxesTest, ValueCellsAndBoxesTakeOnlyWhatTheirFieldsHold)
{
    using Case = FieldControl;
    const auto asphalt = [] { return std::make_unique<TFormAsfalt>(); };
    const auto modifier = [] { return std::make_unique<TFormKaisituzai>(); };
    const auto recycling = [] { return std::make_unique<TFormTenkazai>(); };
    const auto powder = [] { return std::make_unique<TFormIsiko>(); };
    const auto pigment = [] { return std::make_unique<TFormGanryo>(); };
    const auto sinkotu = [] { return std::make_unique<TFormSinkotu>(); };
    const auto saikotu = [] { return std::make_unique<TFormSaikotu>(); };
    const auto seijo = [] { return std::make_unique<TFormKaishitsuKonnyuSeijo>(); };
    const auto mixStandard = [] { return std::make_unique<TfrmEditKongouKikaku>(); };
    const auto plant = [] { return std::make_unique<TFormPlant>(); };
    const Case cases[] = {
        {"asphalt new", asphalt, "StringGrid1", 1, 2, kFieldBytes<decltype(AsfaltValues::NewAsphalt)>},
        {"asphalt mixed", asphalt, "StringGrid1", 2, 2, kFieldBytes<decltype(AsfaltValues::AfterMixing)>},
        {"asphalt standard", asphalt, "StringGrid1", 3, 2, kFieldBytes<decltype(AsfaltStandards::Value)>},
        {"modifier value", modifier, "StringGrid1", 1, 2, kFieldBytes<decltype(KaisituzaiValues::Value)>},
        {"modifier standard", modifier, "StringGrid1", 2, 2, kFieldBytes<decltype(KaisituzaiStandards::Value)>},
        {"recycling additive value", recycling, "StringGrid1", 1, 2, kFieldBytes<decltype(TenkazaiValues::Value)>},
        {"recycling additive standard", recycling, "StringGrid1", 2, 2,
         kFieldBytes<decltype(TenkazaiStandards::Value)>},
        {"additive material", [] { return std::make_unique<TFormTenkaZairyo>(); }, "StringGrid1", 1, 2,
         kFieldBytes<decltype(TenkaZairyoValues::Value)>},
        {"stone powder sieve", powder, "StringGrid1", 2, FirstRow<TIsiko>(true),
         kFieldBytes<decltype(IsikoValues::Sieve)>},
        {"stone powder property", powder, "StringGrid1", 1, FirstRow<TIsiko>(false),
         kFieldBytes<decltype(IsikoValues::Property)>},
        {"pigment sieve", pigment, "StringGrid1", 1, FirstRow<TGanryo>(true),
         kFieldBytes<decltype(GanryoValues::Sieve)>},
        {"pigment property", pigment, "StringGrid1", 2, FirstRow<TGanryo>(false),
         kFieldBytes<decltype(GanryoValues::Property)>},
        {"new aggregate passing", sinkotu, "StringGrid1", 1, 1, kFieldBytes<decltype(SinkotuzaiValues::Passing)>},
        {"new aggregate property", sinkotu, "StringGrid2", 1, 1, kFieldBytes<decltype(SinkotuzaiValues::Property)>},
        {"new aggregate flat content", sinkotu, "StringGrid2", 1, kSinkotuzaiProperties + 1,
         kFieldBytes<decltype(SinkotuzaiValues::Property)>},
        {"recycled aggregate passing", saikotu, "StringGrid1", 1, 1,
         kFieldBytes<decltype(SaiSeikotuzaiValues::Passing)>},
        {"recycled aggregate property", saikotu, "StringGrid2", 1, 1,
         kFieldBytes<decltype(SaiSeikotuzaiValues::Property)>},
        {"recycled aggregate standard", saikotu, "StringGrid2", 2, 1,
         kFieldBytes<decltype(TSaiSeikotuzai::PropertyStandard)>},
        {"modifier set measured", seijo, "StringGrid1", 1, 1, kFieldBytes<decltype(TKaishitsuSeijo::Measured)>},
        {"modifier set standard", seijo, "StringGrid1", 2, 1, kFieldBytes<decltype(TKaishitsuSeijo::Standard)>},
        {"mixture standard fine", mixStandard, "StringGrid1", 1, 1, kFieldBytes<decltype(MixStandardRecord::Fine)>},
        {"mixture standard coarse", mixStandard, "StringGrid1", 2, 1, kFieldBytes<decltype(MixStandardRecord::Coarse)>},
        {"mixture standard Marshall", mixStandard, "StringGrid2", 1, 1,
         kFieldBytes<decltype(MixStandardRecord::Marshall)>},
        {"grading standard file", [] { return std::make_unique<TfrmEditRyudoKikaku>(); }, "StringGrid1", 1, 1,
         kFieldBytes<decltype(GradingStandardRecord::Range)>},
        // The range column and the first sieve row of the table's window.
        {"grading standard table", [] { return std::make_unique<TFormRyudoKikaku>(); }, "vaSpread11", 2, 2,
         UnitRyudoKikaku::kRangeFieldSize},
        {"plant batch", plant, "Edit1", 0, 0, kFieldBytes<decltype(PlantRecord::BatchWeight)>},
        {"plant gauge", plant, "Edit2", 0, 0, kFieldBytes<decltype(PlantRecord::GaugeCoefficient)>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> window = c.make();
        window->show();
        const QString typed(c.bytes + 1, u'1');
        QWidget* control = ExpectTypingStopsAtTheField(*window, c, typed);
        if (qobject_cast<QTableWidget*>(control)) {
            MessageScript::Reset();
            EXPECT_TRUE(RefusesWhole(control, c.col, c.row, typed + u"1"_s));
            for (const QString& shown : MessageScript::ShownTexts())
                EXPECT_EQ(shown, ByteLimitMessage(c.bytes));
            ExpectUnstorableCellEntriesRefused(control, c.col, c.row);
        }
    }
}

// A standard typed in Japanese into the asphalt's "規格値" is counted in the
// file's bytes, a full-width character two, and saved as the cell shows it.
TEST_F(NameBoxesTest, AnAsphaltStandardIsSavedAsTheCellShowsIt)
{
    TFormAsfalt form;
    form.show();
    auto* grid = form.findChild<TvaSpread*>("StringGrid1");
    ASSERT_NE(grid, nullptr);
    // Resting on the cell names its limit.
    const QPoint at = grid->visualRect(grid->model()->index(1, 2)).center();
    QHelpEvent hover(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), u"全角8文字（半角16文字）まで"_s);
    const QString kept = TypeThrough(grid, 3, 2, u"40を超え60以下とする"_s, [&] {
        EXPECT_EQ(QToolTip::text(), u"入力できるのは全角8文字（半角16文字）までです。"_s);
        SaveShotWithTip(&form, u"asphalt-standard-cell"_s);
    });
    EXPECT_EQ(kept, u"40を超え60以下と"_s);
    form.findChild<TComboBox*>("ComboBox1")->SetText(u"ストアス60-80"_s);
    form.findChild<TComboBox*>("ComboBox2")->SetText(u"2004/04/05"_s);
    form.findChild<QPushButton*>("BitBtn1")->click();
    ASSERT_TRUE(Asfalt->Load(u"ストアス60-80"_s, u"2004/04/05"_s));
    EXPECT_EQ(Asfalt->Header.Standard.Value[1].Str(), kept);
}

// The asphalt's standards are words ("40を超え60以下とする"): entering the
// grid switches the input method off, but in a standard's cell the user may
// switch it on again and commit Japanese, within the field's bytes; cells of
// numbers (the density) keep it off.
TEST_F(NameBoxesTest, AnAsphaltStandardTakesJapaneseFromTheInputMethod)
{
    TFormAsfalt form;
    form.show();
    form.activateWindow();
    auto* grid = form.findChild<TvaSpread*>("StringGrid1");
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    QCoreApplication::processEvents();
    const struct {
        const char* what;
        int col, row;
        bool words;
    } cells[] = {
        {"standard", 3, 2, true},
        {"density", 1, kAsfaltDensity + 1, false},
        {"design penetration after mixing", 2, kAsfaltDesignPenetration + 1, false},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.what);
        grid->SetActiveCell(c.col, c.row);
        EXPECT_EQ(grid->testAttribute(Qt::WA_InputMethodEnabled), c.words);
        const QModelIndex index = grid->model()->index(c.row - 1, c.col - 1);
        grid->edit(index);
        QWidget* editor = grid->indexWidget(index);
        ASSERT_NE(editor, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(editor->testAttribute(Qt::WA_InputMethodEnabled), c.words);
        EXPECT_EQ(bool(editor->inputMethodHints() & Qt::ImhPreferLatin), c.words);
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // A composition committed on the standard's cell opens its editor; the
    // rest goes on there until the field is full.
    grid->SetActiveCell(3, 2);
    CommitText(grid, u"４０を"_s);
    const QModelIndex index = grid->model()->index(1, 2);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u"４０を"_s);
    const int beeps = MessageScript::Beeps();
    TypeCharacters(editor, u"超え60以下とする"_s);
    EXPECT_EQ(editor->text(), u"４０を超え60以下"_s);
    EXPECT_EQ(MessageScript::Beeps(), beeps + 3);
    SaveShotWithTip(&form, u"asphalt-standard-input-method"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->GetCellText(3, 2), u"４０を超え60以下"_s);
}

}  // namespace
