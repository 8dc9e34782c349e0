#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <memory>

#include "data/Plant.h"
#include "data/gui/FormAsfalt.h"
#include "data/gui/FormGanryo.h"
#include "data/gui/FormIsiko.h"
#include "data/gui/FormKaisituzai.h"
#include "data/gui/FormPlant.h"
#include "data/gui/FormSaikotu.h"
#include "data/gui/FormSinkotu.h"
#include "data/gui/FormTenkaZairyo.h"
#include "data/gui/FormTenkazai.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/StringGrid.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeText.h"

using namespace Qt::StringLiterals;

namespace {

class NameBoxesTest : public TestEnv {};

// The names of every material kind (name, print name, origin, supplier) and
// of a plant are held to the 32 bytes of their fields as they are typed: the
// seventeenth full-width character does not go in, and the box says why.
TEST_F(NameBoxesTest, MaterialAndPlantNamesTakeOnlyWhatTheirFieldsHold)
{
    struct Window {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
        QStringList boxes;
    };
    const QStringList material = {"ComboBox1", "Edit1", "Edit2", "Edit3"};
    const Window windows[] = {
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
    const QString typed = QString(17, u'粒');
    for (const Window& w : windows) {
        const std::unique_ptr<QWidget> window = w.make();
        window->show();
        for (const QString& name : w.boxes) {
            SCOPED_TRACE(std::string(w.what) + " " + name.toStdString());
            QWidget* box = window->findChild<QWidget*>(name);
            ASSERT_NE(box, nullptr);
            auto* edit = qobject_cast<QLineEdit*>(box);
            if (auto* combo = qobject_cast<TComboBox*>(box))
                edit = combo->lineEdit();
            ASSERT_NE(edit, nullptr);
            edit->clear();
            const int beeps = MessageScript::Beeps();
            TypeCharacters(edit, typed);
            EXPECT_EQ(edit->text(), typed.left(16));
            EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
            EXPECT_EQ(QToolTip::text(), u"入力できるのは全角16文字（半角32文字）までです。"_s);
        }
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

    form.findChild<TComboBox*>("ComboBox1")->SetText(u"第一プラント"_s);
    form.findChild<QPushButton*>("Button1")->click();
    TPlant saved;
    ASSERT_TRUE(saved.Load(u"第一プラント"_s));
    for (const auto& c : cases) {
        const PlantRecord& d = saved.Data;
        EXPECT_EQ((c.col == 1 ? d.BinName : d.BinRange)[c.row - 1].Str(), c.kept);
    }
}

}  // namespace
