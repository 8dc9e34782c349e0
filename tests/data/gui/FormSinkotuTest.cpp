#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "data/gui/FormSinkotu.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/RecordText.h"
#include "tests/support/gui/AggregateFormFixture.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace MF = MaterialFixture;
using RecordText::At;

namespace {

constexpr int H = 340;
constexpr int R = 237;

class FormSinkotuTest : public AggregateFormFixture {
protected:
    void SetUp() override
    {
        AggregateFormFixture::SetUp();
        form = std::make_unique<TFormSinkotu>();
    }
    TFormSinkotu* Window() { return static_cast<TFormSinkotu*>(form.get()); }

    // Types a test: % passing "<tag><row>", properties "<tag>p<row>".
    void Fill(const QString& name, const QString& date, const QString& tag, int cls)
    {
        NameBox()->SetText(name);
        Child<QLineEdit>("Edit1")->setText(u" 6号砕石 "_s);
        Child<QLineEdit>("Edit2")->setText(u"八王子"_s);
        Child<QLineEdit>("Edit3")->setText(u"多摩砕石"_s);
        DateBox()->SetText(date);
        Child<QRadioButton>(cls == kFineAggregate ? "RadioButton2" : "RadioButton1")->click();
        for (int r = 1; r <= Grading()->MaxRows(); ++r)
            Grading()->SetCellText(1, r, tag + QString::number(r));
        for (int r = 1; r <= 7; ++r)
            Properties()->SetCellText(1, r, tag + "p" + QString::number(r));
    }
    void Save() { Child<QPushButton>("BitBtn2")->click(); }
};

TEST_F(FormSinkotuTest, RegisterAndPickAnAggregate)
{
    Window()->InitialClass = kFineAggregate;
    form->show();
    EXPECT_EQ(form->windowTitle(), u"新骨材の登録"_s);
    EXPECT_TRUE(Child<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_EQ(StandardBox()->Text(), u"[0]標準"_s);
    // Twelve sieves in the standard: twelve rows under the heading.
    ASSERT_EQ(Grading()->MaxRows(), 12);
    EXPECT_EQ(Grading()->GetCellText(0, 1), " 53");
    EXPECT_EQ(Grading()->GetCellText(0, 12), "    75μ");
    EXPECT_EQ(Grading()->GetCellText(1, 0), u"性状値"_s);
    EXPECT_EQ(Grading()->GetCellText(2, 0), u"規格値"_s);
    EXPECT_EQ(Column(Properties(), 0), (QStringList{u"見掛密度"_s, u"表乾密度"_s, u"かさ密度"_s, u"吸水量"_s,
                                                    u"安定性損失量"_s, u"ロス減量"_s, u"細長扁平含有率(1:3)"_s}));
    EXPECT_TRUE(Child<QPushButton>("BitBtn1")->isEnabled());  // "印刷"

    // Name and date are saved trimmed, and that is what the caller gets.
    Fill(u" 細砂 "_s, " 2005/06/01", "a", kFineAggregate);
    Child<QPushButton>("Button1")->click();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Window()->SavedName, u"細砂"_s);
    EXPECT_EQ(Window()->SavedDate, "2005/06/01");

    const QByteArray z = MF::ReadAll(DataFile(u"細砂.Z06"_s));
    const QByteArray x = MF::ReadAll(DataFile(u"細砂.ZEx06"_s));
    ASSERT_EQ(z.size(), H + R);
    ASSERT_EQ(x.size(), H + R);
    EXPECT_EQ(z.left(H), x.left(H));
    EXPECT_EQ(At(z, 0), u"細砂"_s);
    EXPECT_EQ(At(z, 33), u"6号砕石"_s);
    EXPECT_EQ(At(z, 132), u"[0]標準"_s);
    EXPECT_EQ(z.mid(336, 4), QByteArray("\x01\0\0\0", 4));
    for (int sieve = 1; sieve <= kSieveCount; ++sieve) {
        const qsizetype row = kStandardSieves.indexOf(sieve) + 1;
        EXPECT_EQ(At(z, 165 + 9 * (sieve - 1)), row > 0 ? "-" : "") << sieve;
        EXPECT_EQ(At(z, H + 12 + 9 * (sieve - 1)), row > 0 ? "a" + QString::number(row) : "") << sieve;
    }
    EXPECT_EQ(At(z, H + 183), "ap1");
    EXPECT_EQ(At(z, H + 183 + 9 * 5), "ap6");
    EXPECT_EQ(At(x, H + 183), "ap7");
    EXPECT_EQ(MF::DateAt(x, H), MF::DateAt(z, H));

    // Reopened, the window starts afresh; the name brings the test back.
    form->setResult(0);
    Window()->InitialClass = kFineAggregate;
    form->show();
    EXPECT_EQ(NameBox()->Text(), "");
    EXPECT_EQ(Column(Properties(), 1), QStringList(7, ""));
    ChooseFromList(NameBox(), u"細砂"_s);
    EXPECT_EQ(DateBox()->Text(), "2005/06/01");
    EXPECT_EQ(Child<QLabel>("Label7")->text(), u"水曜日"_s);
    EXPECT_EQ(Child<QLineEdit>("Edit2")->text(), u"八王子"_s);
    EXPECT_EQ(Grading()->GetCellText(1, 12), "a12");
    EXPECT_EQ(Column(Properties(), 1), (QStringList{"ap1", "ap2", "ap3", "ap4", "ap5", "ap6", "ap7"}));
}

TEST_F(FormSinkotuTest, NamesOfTheChosenClassAndDatesDeletedInBothFiles)
{
    form->show();
    Fill("Sand", "2005/06/01", "s", kFineAggregate);
    Save();
    Fill("No6", "2005/06/01", "c", kCoarseAggregate);
    Save();
    Fill("No6", "2005/07/01", "d", kCoarseAggregate);
    Save();
    EXPECT_EQ(Names(), QStringList{"No6"});
    Child<QRadioButton>("RadioButton2")->click();
    EXPECT_EQ(Names(), QStringList{"Sand"});

    Child<QAction>("New1")->trigger();
    NameBox()->SetText("No6");
    DateBox()->SetText("2005/06/01");
    Child<QAction>("Delete1")->trigger();
    const QByteArray z = MF::ReadAll(DataFile("No6.Z06"));
    const QByteArray x = MF::ReadAll(DataFile("No6.ZEx06"));
    ASSERT_EQ(z.size(), H + 2 * R);
    ASSERT_EQ(x.size(), H + 2 * R);
    EXPECT_EQ(MF::FlagAt(z, H), 1);
    EXPECT_EQ(MF::FlagAt(x, H), 1);
    EXPECT_EQ(MF::FlagAt(z, H + R), 0);
    EXPECT_EQ(MF::FlagAt(x, H + R), 0);

    // Deleting the material takes the companion with it.
    MessageScript::Queue(mrYes);
    Child<QAction>("N1")->trigger();
    EXPECT_FALSE(QFile::exists(DataFile("No6.Z06")));
    EXPECT_FALSE(QFile::exists(DataFile("No6.ZEx06")));
    EXPECT_EQ(NameBox()->Text(), "No6");
}

// A save rewrites the material's header with the window's. Over a material
// the window does not show (a name typed after "新規") whose header differs
// it asks first, and a "No" leaves that material as it was; adding a date to
// the material the window shows, or under the same header, asks nothing.
TEST_F(FormSinkotuTest, ANameTypedOverAnotherMaterialAsksBeforeReplacingIt)
{
    form->show();
    Fill("No6", "2005/06/01", "c", kCoarseAggregate);
    Child<QLineEdit>("Edit2")->setText(u"青梅"_s);
    Save();
    const QByteArray before = MF::ReadAll(DataFile("No6.Z06"));
    ASSERT_EQ(before.size(), H + R);
    const QString question = u"材料 No6 は既にあります。上書きしますか？"_s;

    Child<QAction>("New1")->trigger();
    Fill("No6", "2006/06/01", "f", kFineAggregate);
    MessageScript::Queue(mrNo);
    Save();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    MessageScript::Queue(mrNo);
    Child<QPushButton>("Button1")->click();  // "保存して閉じる(&C)"
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(MF::ReadAll(DataFile("No6.Z06")), before);

    // Chosen from the list, the material takes a new date without a word.
    MessageScript::Reset();
    Child<QAction>("New1")->trigger();
    Child<QRadioButton>("RadioButton1")->click();
    ChooseFromList(NameBox(), "No6");
    DateBox()->SetText("2006/06/01");
    Save();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    QByteArray after = MF::ReadAll(DataFile("No6.Z06"));
    ASSERT_EQ(after.size(), H + 2 * R);
    EXPECT_EQ(At(after, 66), u"青梅"_s);

    // "Yes" replaces the header, as asked.
    Child<QAction>("New1")->trigger();
    Fill("No6", "2007/06/01", "g", kCoarseAggregate);
    MessageScript::Queue(mrYes);
    Save();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    after = MF::ReadAll(DataFile("No6.Z06"));
    EXPECT_EQ(after.size(), H + 3 * R);
    EXPECT_EQ(At(after, 66), u"八王子"_s);

    // A new date typed under the very header the file holds replaces nothing.
    MessageScript::Reset();
    Child<QAction>("New1")->trigger();
    Fill("No6", "2008/06/01", "h", kCoarseAggregate);
    Save();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(MF::ReadAll(DataFile("No6.Z06")).size(), H + 4 * R);
}

// The material on show takes a new date without a word, but a date typed
// over another day's test would replace that test with the values on show.
TEST_F(FormSinkotuTest, ADateTypedOverAnotherDaysTestAsksBeforeReplacingIt)
{
    form->show();
    Fill("No6", "2005/06/01", "c", kCoarseAggregate);
    Save();
    DateBox()->SetText("2006/06/01");
    Properties()->SetCellText(1, 1, "2.654");
    Save();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    const QByteArray before = MF::ReadAll(DataFile("No6.Z06"));
    ASSERT_EQ(before.size(), H + 2 * R);

    DateBox()->SetText("2005/06/01");
    MessageScript::Queue(mrNo);
    Save();
    EXPECT_EQ(MessageScript::ShownTexts(),
              QStringList{u"材料 No6 の 2005/06/01 の試験 は既にあります。上書きしますか？"_s});
    EXPECT_EQ(MF::ReadAll(DataFile("No6.Z06")), before);

    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    Save();
    const QByteArray after = MF::ReadAll(DataFile("No6.Z06"));
    ASSERT_EQ(after.size(), H + 2 * R);
    EXPECT_EQ(At(after, H + 183), "2.654");
    // Now on show, that day's test is saved again without a question.
    MessageScript::Reset();
    Properties()->SetCellText(1, 1, "2.655");
    Save();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(At(MF::ReadAll(DataFile("No6.Z06")), H + 183), "2.655");
}

// Closing the window (its menu, the close box or Escape) asks to save what
// was typed since the material was shown, loaded or saved; a window as it
// was closes without a word.
TEST_F(FormSinkotuTest, ClosingAsksToSaveWhatWasTyped)
{
    form->show();
    Child<QAction>("close1")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    // Without a name nothing could be saved but what was typed: the class
    // alone is no change.
    form->show();
    Child<QRadioButton>("RadioButton2")->click();
    Child<QAction>("close1")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    form->show();
    Fill("No6", "2005/06/01", "c", kCoarseAggregate);
    const QString question = u"材料 No6 は変更されています。保存しますか？"_s;
    MessageScript::Queue(mrCancel);
    Child<QAction>("close1")->trigger();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Child<QLineEdit>("Edit2")->text(), u"八王子"_s);
    EXPECT_FALSE(QFile::exists(DataFile("No6.Z06")));

    // "はい" saves, then closes without the OK a picker answers with.
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    form->close();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    const QByteArray saved = MF::ReadAll(DataFile("No6.Z06"));
    EXPECT_EQ(saved.size(), H + R);

    // Loaded, it closes without a question; changed, Escape asks too, and
    // "いいえ" closes with nothing written.
    MessageScript::Reset();
    form->show();
    ChooseFromList(NameBox(), "No6");
    Child<QAction>("close1")->trigger();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    form->show();
    ChooseFromList(NameBox(), "No6");
    Properties()->SetCellText(1, 1, "2.999");
    MessageScript::Queue(mrNo);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(MF::ReadAll(DataFile("No6.Z06")), saved);

    // A value still being typed in a cell (the menu takes no focus from it)
    // counts too.
    MessageScript::Reset();
    form->show();
    ChooseFromList(NameBox(), "No6");
    const QModelIndex cell = Properties()->model()->index(0, 0);
    Properties()->setCurrentIndex(cell);
    Properties()->edit(cell);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : Properties()->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    editor->setText("2.888");
    MessageScript::Queue(mrCancel);
    Child<QAction>("close1")->trigger();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Properties()->GetCellText(1, 1), "2.888");
}

TEST_F(FormSinkotuTest, BulkDensityAdoptedRelabelsTheDensities)
{
    WriteRegString("PMA_SaiyoMitudo", "true");
    form->show();
    EXPECT_EQ(Properties()->GetCellText(0, 2), u"かさ密度"_s);
    EXPECT_EQ(Properties()->GetCellText(0, 3), "-");
    Fill("G5", "2005/06/01", "b", kCoarseAggregate);
    Save();
    // The row labelled "-" is still stored as typed.
    EXPECT_EQ(At(MF::ReadAll(DataFile("G5.Z06")), H + 183 + 9 * 2), "bp3");

    // The hint of the property grid is the text under the mouse.
    QWidget* header = Properties()->verticalHeader()->viewport();
    const int y = Properties()->verticalHeader()->sectionViewportPosition(6) + 4;
    QMouseEvent move(QEvent::MouseMove, QPointF(4, y), header->mapToGlobal(QPointF(4, y)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(header, &move);
    EXPECT_EQ(Properties()->toolTip(), u"細長扁平含有率(1:3)"_s);
}

TEST_F(FormSinkotuTest, Screenshot)
{
    form->show();
    Fill(u"6号砕石（八王子）"_s, "2005/06/01", "", kCoarseAggregate);
    for (int r = 1; r <= Grading()->MaxRows(); ++r)
        Grading()->SetCellText(1, r, QString::number(std::max(0.0, 100 - r * 9.5), 'f', 1));
    const QStringList values = {"2.715", "2.690", "2.675", "0.82", "3.1", "18.5", "4.2"};
    for (int r = 1; r <= 7; ++r)
        Properties()->SetCellText(1, r, values[r - 1]);
    SaveShot(form.get(), "FormSinkotu");
}

}  // namespace
