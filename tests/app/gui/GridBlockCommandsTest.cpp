#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "data/Gozai.h"
#include "data/KojiInfo.h"
#include "data/gui/FormRyudoKikaku.h"
#include "design/GenbaHaigoHyo.h"
#include "design/KotuHaigo.h"
#include "design/gui/FormGenbaHaigoHyo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormKotuHaigo.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormSaisyuGenbaHaigoHyo.h"
#include "design/gui/FormSinAsRyo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "quality/gui/FormFuruiwakeSiken.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "tests/support/FinishedMixture.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;

namespace {

// Every window whose data grid computes something from its cells: a block
// cut by Delete or Ctrl+X, or pasted back by Ctrl+V, is taken in as the same
// cells emptied and typed again with Enter are. The window shows the same
// computed values either way, and its "次へ＞" stores the same record.
struct BlockCommandCase {
    using Window = std::shared_ptr<QWidget>;
    const char* window;  // names the case
    // What the window opens on, over the sample mixture.
    std::function<void(GozaiRecord&)> fill;
    // The window, not shown yet.
    std::function<Window()> make;
    const char* grid;
    QRect block;       // the cells the user selects, counted from 1
    const char* next;  // the button that stores the step, none for a window without one
};

void PrintTo(const BlockCommandCase& c, std::ostream* out)
{
    *out << c.window;
}

template <class Form>
std::function<BlockCommandCase::Window()> Step(Form*& global)
{
    return [&global] { return BlockCommandCase::Window(global = new Form); };
}

void NoMore(GozaiRecord&) {}

void BlendRatios(GozaiRecord& r)
{
    TKotuHaigo::BuildKotuTable(r, r.NarabekaeFlag == 1);
    const char* ratios[] = {"2", "2", "20", "10", "10", "26", "20", "10"};
    for (int a = 0; a < 8; ++a)
        r.KotuHaigoTable[a][1].Set(QString::fromLatin1(ratios[a]));
}

void NewAsphalt(GozaiRecord& r)
{
    // The recycled aggregate (5.12 % old asphalt) is blend column 2 at 30.0 %.
    r.KotuIndex[7] = 2;
    r.HijyuhoseiSentaku = 1;
    r.HijyuhoseiTable[2][1].Set(u"30.0"_s);
    r.SaiyoTenkaRyo.Set(u"10.0"_s);
    const char* contents[] = {"5.0", "5.5", "6.0"};
    for (int k = 0; k < 3; ++k)
        r.AsRyo[k].Set(QString::fromLatin1(contents[k]));
}

void MarshallSpecimens(GozaiRecord& r)
{
    MixtureSamples::FillMarshallStart(r);
    r.Marshall.GaugeCoefficient.Set(u"0.1"_s);
    const char* specimens[3][6] = {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"},
                                   {"6.31", "1181.2", "691.0", "1182.5", "98", "32"},
                                   {"6.29", "1179.8", "689.5", "1181.1", "92", "31"}};
    for (int j = 0; j < 3; ++j) {
        MarshallSpecimen& s = r.Marshall.Groups[0].Specimens[j];
        ShortString<8>* fields[6] = {&s.Thickness, &s.MassInAir, &s.MassInWater, &s.SsdMass, &s.GaugeReading, &s.Flow};
        for (int k = 0; k < 6; ++k)
            fields[k]->Set(QString::fromLatin1(specimens[j][k]));
    }
    r.Marshall.Groups[0].AsphaltContent.Set(u"4.5"_s);
}

void ChartPoints(GozaiRecord& r)
{
    MixtureSamples::FillMarshallChartGroups(r);
}

void SiteMixTest(GozaiRecord& r)
{
    SiteTableSamples::FillSampleSiteMixTest(r);
    // The five bins with gradings over the eight sieves.
    for (int b = 0; b < 5; ++b)
        for (int k = 0; k < MixtureSamples::kRangedSieveCount; ++k)
            r.SiteMixTestBlock.HotBin[b].Passing[k].Set(QString::fromLatin1(FinishedMixture::kBinRows[b].passing[k]));
}

void FinalTable(GozaiRecord& r)
{
    SiteTableSamples::FillSampleSiteMixTest(r);
    FullComputation(r);
}

BlockCommandCase::Window GradingStandards()
{
    auto* form = new TFormRyudoKikaku;
    BlockCommandCase::Window w(form);
    w->show();
    ChooseFromList(Child<TComboBox>(form, "ComboBox1"), u"[M1]M-25"_s);
    return w;
}

BlockCommandCase::Window DensityTest()
{
    MessageScript::Queue(mrYes);  // the project links' tables
    MessageScript::Queue(mrYes);  // the test's table
    auto* form = FormMitudoKyusuiSiken = new TFormMitudoKyusuiSiken;
    BlockCommandCase::Window w(form);
    MessageScript::Reset();
    // A coarse aggregate's specimens, by grid row: ① ② ④ ⑤ ⑦ ⑩.
    const std::pair<int, const char*> values[] = {{2, "1523.4"}, {3, "520.0"},  {5, "1630.0"},
                                                  {6, "1000.0"}, {8, "0.9970"}, {12, "993.5"}};
    for (const auto& [row, text] : values)
        for (int col : {4, 5})
            form->vaSpread11->SetCellText(col, row, QString::fromLatin1(text));
    QChar enter(u'\r');
    emit form->vaSpread11->KeyPress(enter);
    return w;
}

BlockCommandCase::Window SieveTest()
{
    WriteRegString("hin_furuiketa_per", "1");
    MessageScript::Queue(mrYes);  // the project links' tables
    MessageScript::Queue(mrYes);  // the test's table
    auto* form = FormFuruiwakeSiken = new TFormFuruiwakeSiken;
    BlockCommandCase::Window w(form);
    MessageScript::Reset();
    w->show();
    form->ComboBox4->SetText(u"[S2]S-13"_s);
    form->ChooseStandard();
    // Retained masses of No.1 and No.2 by grid row.
    const std::pair<int, const char*> retained[] = {{10, "0"}, {11, "300"}, {13, "500"}, {21, "200"}};
    for (const auto& [row, text] : retained)
        for (int col : {2, 6})
            form->vaSpread11->SetCellText(col, row, QString::fromLatin1(text));
    form->RadioButton1->setChecked(true);
    Child<QPushButton>(form, "BitBtn8")->click();
    return w;
}

BlockCommandCase::Window AggregateSummary()
{
    MessageScript::Queue(mrYes);  // the project links' tables
    TKojiInfo::CreateTables();
    MessageScript::Queue(mrYes);  // the summary's table
    auto* form = new TFormKotuzaiSikenItiranhyo;
    BlockCommandCase::Window w(form);
    MessageScript::Reset();
    // Passings of 19 to 75μ.
    const char* passings[] = {"100", "97.5", "78.0", "45.0", "30.5", "21.0", "15.5", "11.0", "7.5", "5.0", "3.5"};
    for (int k = 0; k < 11; ++k)
        form->vaSpread12->SetCellText(1, 8 + k, QString::fromLatin1(passings[k]));
    QChar enter(u'\r');
    emit form->vaSpread12->KeyPress(enter);
    return w;
}

const BlockCommandCase kCases[] = {
    // The ratio of the second aggregate: the blend and the total.
    {"BlendRatio", BlendRatios, Step(FormKotuHaigo), "vaSpread11", QRect(4, 2, 1, 1), "BitBtn3"},
    // The second content: its outer content and new asphalt.
    {"NewAsphaltContent", NewAsphalt, Step(FormSinAsRyo), "vaSpread11", QRect(3, 1, 2, 1), "BitBtn3"},
    // A specimen's mass in air: its density and the group's means.
    {"MarshallSpecimen", MarshallSpecimens, Step(FormMrs), "vaSpread12", QRect(4, TFormMrs::SpecimenRow(0, 1), 1, 1),
     "BitBtn3"},
    // A point's density: its air voids and saturation, the charts' ranges.
    {"MarshallChartPoint", ChartPoints, Step(FormMrsZuhyo), "vaSpread11", QRect(4, 3, 1, 1), "BitBtn3"},
    // Passings of the first bin: the combined grading.
    {"SiteMixTestPassings", SiteMixTest, Step(FormGenbaHaigoSiken), "vaSpread11", QRect(3, 4, 1, 2), "BitBtn3"},
    // The new asphalt of column B: the percentages and masses.
    {"SiteMixTableAsphalt", SiteMixTest, Step(FormGenbaHaigoHyo), "vaSpread11", QRect(3, GridRowOf(kNewAsphalt), 1, 1),
     "BitBtn3"},
    // A bin's weighed mass: the totals and the recorder readings.
    {"FinalTableMass", FinalTable, Step(FormSaisyuGenbaHaigoHyo), "vaSpread11", QRect(5, GridRowOf(kFirstBin), 1, 2),
     "BitBtn3"},
    // Ranges of a grading standard: its chart.
    {"GradingStandardRanges", NoMore, GradingStandards, "vaSpread11", QRect(2, 9, 1, 2), nullptr},
    // A specimen's mass in water: its densities and the mean.
    {"DensityTestMass", NoMore, DensityTest, "vaSpread11", QRect(4, 3, 1, 1), nullptr},
    // A retained mass of No.1: its passings, the mean and the curve.
    // Passings of the aggregate test summary: its grading chart.
    {"AggregateSummaryPassings", NoMore, AggregateSummary, "vaSpread12", QRect(1, 10, 1, 3), nullptr},
    {"SieveTestRetained", NoMore, SieveTest, "vaSpread11", QRect(2, 11, 1, 1), nullptr},
};

// What the window shows: every data grid's cells, every box and label, and
// every picture, by name.
using Screen = QMap<QString, QString>;

QString CellKey(const QString& grid, int col, int row)
{
    return u"%1(%2,%3)"_s.arg(grid).arg(col).arg(row);
}

Screen Shown(QWidget* w)
{
    Screen s;
    for (auto* g : w->findChildren<TvaSpread*>())
        for (int r = 1; r <= g->MaxRows(); ++r)
            for (int c = 1; c <= g->MaxCols(); ++c)
                s[CellKey(g->objectName(), c, r)] = g->GetCellText(c, r);
    // Cell editors are no part of the window's state.
    const auto inGrid = [](QWidget* x) {
        for (QWidget* p = x->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p))
                return true;
        return false;
    };
    for (auto* e : w->findChildren<QLineEdit*>())
        if (!inGrid(e))
            s[e->objectName() + u" box"_s] = e->text();
    for (auto* l : w->findChildren<QLabel*>()) {
        if (inGrid(l))
            continue;
        s[l->objectName() + u" label"_s] = l->text();
        const QImage image = l->pixmap().toImage();
        if (!image.isNull())
            s[l->objectName() + u" picture"_s] =
                QString::fromLatin1(QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()),
                                                             QCryptographicHash::Md5)
                                        .toHex());
    }
    for (auto* b : w->findChildren<QPushButton*>())
        s[b->objectName() + u" enabled"_s] = b->isEnabled() ? u"yes"_s : u"no"_s;
    return s;
}

// The names whose values differ, with both values, for a failure message.
QString Differences(const Screen& a, const Screen& b)
{
    QStringList out;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key()) != it.value())
            out << u"%1: '%2' / '%3'"_s.arg(it.key(), it.value(), b.value(it.key()));
    return out.join(u"; "_s);
}

class GridBlockCommandsTest : public TestEnv, public ::testing::WithParamInterface<BlockCommandCase> {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
        WriteRegString("value2", "1");
        Gozai = &mixture;
    }
    void TearDown() override
    {
        Gozai = nullptr;
        TestEnv::TearDown();
    }

    // A way of emptying the block, and of putting it back.
    using Empty = std::function<void(TvaSpread*, const QRect&)>;
    using PutBack = std::function<void(TvaSpread*, const QRect&, const QStringList&)>;
    // The block emptied (and put back) in a fresh window over a fresh
    // record, then "次へ＞".
    struct Outcome {
        Screen shown, after;
        QStringList said;
        QByteArray stored;
    };
    Outcome Run(const Empty& empty, const PutBack& putBack)
    {
        const BlockCommandCase& c = GetParam();
        mixture.Data = GozaiRecord{};
        MixtureSamples::FillSampleMixture(mixture.Data);
        c.fill(mixture.Data);
        MessageScript::Reset();
        const BlockCommandCase::Window w = c.make();
        w->show();
        // A list just closed may still be handing the activation back.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        auto* grid = Child<TvaSpread>(w.get(), c.grid);
        Outcome o;
        o.shown = Shown(w.get());
        QStringList texts;
        for (int r = c.block.top(); r <= c.block.bottom(); ++r)
            for (int col = c.block.left(); col <= c.block.right(); ++col)
                texts << grid->GetCellText(col, r);
        empty(grid, c.block);
        if (putBack)
            putBack(grid, c.block, texts);
        o.after = Shown(w.get());
        if (c.next) {
            Child<QPushButton>(w.get(), c.next)->click();
            o.stored = QByteArray(reinterpret_cast<const char*>(&mixture.Data), sizeof mixture.Data);
        }
        o.said = MessageScript::ShownTexts();
        return o;
    }

    // Enter as the window system gives it: the release goes where the
    // focus is once the editor has closed.
    static void PressEnter()
    {
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_Return, u"\r"_s, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_Return, u"\r"_s, Qt::NoModifier);
    }
    static void EmptyByTyping(TvaSpread* grid, const QRect& block)
    {
        for (int r = block.top(); r <= block.bottom(); ++r) {
            for (int c = block.left(); c <= block.right(); ++c) {
                grid->setFocus();
                grid->SetActiveCell(c, r);
                QTest::keyClick(grid, Qt::Key_F2);
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(editor, nullptr);
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(editor, Qt::Key_Backspace);
                PressEnter();
            }
        }
    }
    static void TypeAgain(TvaSpread* grid, const QRect& block, const QStringList& texts)
    {
        int i = 0;
        for (int r = block.top(); r <= block.bottom(); ++r) {
            for (int c = block.left(); c <= block.right(); ++c) {
                StartTypingInCell(grid, c, r, texts[i++]);
                PressEnter();
            }
        }
    }
    static void Select(TvaSpread* grid, const QRect& block)
    {
        grid->setFocus();
        grid->SetActiveCell(block.left(), block.top());
        grid->SetCol(block.left());
        grid->SetRow(block.top());
        grid->SetCol2(block.right());
        grid->SetRow2(block.bottom());
        grid->SetAction(TvaSpread::ActionSelectBlock);
    }

    TGozai mixture;
};

TEST_P(GridBlockCommandsTest, ACutOrPastedBlockIsTakenInAsTyping)
{
    const BlockCommandCase& c = GetParam();
    Screen deleted;
    const Empty del = [&](TvaSpread* grid, const QRect& block) {
        Select(grid, block);
        PressDelete(grid);
        deleted = Shown(grid->window());
        SaveShot(grid->window(), QString::fromLatin1(c.window) + u"-delete"_s);
    };
    const PutBack paste = [&](TvaSpread* grid, const QRect& block, const QStringList&) {
        Select(grid, block);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        const Screen pasted = Shown(grid->window());
        // Cut and pasted again by the keys, as the menus' commands do.
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(Shown(grid->window()) == deleted) << Differences(Shown(grid->window()), deleted).toStdString();
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(Shown(grid->window()) == pasted) << Differences(Shown(grid->window()), pasted).toStdString();
    };
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "put back" : "emptied");
        const Outcome typed = Run(EmptyByTyping, back ? PutBack(TypeAgain) : PutBack());
        if (!back) {
            // Emptying the block changes what the window computes from it.
            QStringList followed;
            for (auto it = typed.after.begin(); it != typed.after.end(); ++it)
                if (it.value() != typed.shown.value(it.key()))
                    followed << it.key();
            for (int r = c.block.top(); r <= c.block.bottom(); ++r)
                for (int col = c.block.left(); col <= c.block.right(); ++col)
                    ASSERT_TRUE(followed.removeOne(CellKey(QLatin1String(c.grid), col, r)))
                        << "nothing to cut at " << col << "," << r;
            ASSERT_FALSE(followed.isEmpty()) << "nothing follows the block";
        }
        const Outcome commands = Run(del, back ? paste : PutBack());
        EXPECT_TRUE(commands.shown == typed.shown) << Differences(commands.shown, typed.shown).toStdString();
        EXPECT_TRUE(commands.after == typed.after) << Differences(commands.after, typed.after).toStdString();
        EXPECT_EQ(commands.said, typed.said);
        ASSERT_EQ(commands.stored.size(), typed.stored.size());
        qsizetype at = 0;
        while (at < typed.stored.size() && commands.stored[at] == typed.stored[at])
            ++at;
        EXPECT_EQ(at, typed.stored.size()) << "次へ＞ stores another record from byte " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, GridBlockCommandsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
