#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "foundation/gui/EntryGuard.h"
#include "platform/MessageDlg.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;

namespace {

class EntryGuardTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(edit = new QLineEdit);
        layout->addWidget(button = new QPushButton(u"登録(&R)"_s));
        AcceptEntries(edit, EntryForm::PlainNumber);
        QObject::connect(button, &QPushButton::clicked, [this] { registered << edit->text(); });
        edit->setText(u"1.5"_s);
        host.show();
    }
    QWidget host;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    QStringList registered;  // the box's text each time the button ran
};

TEST_F(EntryGuardTest, ARefusedTextGoesBackToWhatTheBoxHeldWithTheReason)
{
    QSignalSpy entered(edit, &QLineEdit::returnPressed);
    const QString why = u"「1x」は数値ではありません。\n数値で入力して下さい。"_s;

    // Enter: said at once; the key goes no further.
    TypeInBox(edit, u"1x"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), u"1.5"_s);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{why});
    EXPECT_EQ(entered.count(), 0);

    // Leaving for another control: the text is back before that control
    // acts, the message follows, and the focus returns to the box.
    MessageScript::Reset();
    TypeInBox(edit, u"1x"_s);
    button->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(edit->text(), u"1.5"_s);
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{why});
    EXPECT_EQ(MessageScript::Beeps(), 1);
    EXPECT_TRUE(edit->hasFocus());

    // A number is taken and becomes what the box holds; so does a text the
    // program sets, whatever it is.
    MessageScript::Reset();
    TypeInBox(edit, u"2.25"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
    TypeInBox(edit, u"abc"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), u"2.25"_s);
    edit->setText(u"stored"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    TypeInBox(edit, u"9y"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), u"stored"_s);
    EXPECT_EQ(MessageScript::ShownTexts().size(), 2);
}

TEST_F(EntryGuardTest, ARefusedTextStopsTheCommandThatEndedItWithTheReasonFirst)
{
    const QString why = u"「1o5」は数値ではありません。\n数値で入力して下さい。"_s;
    // By the accelerator the box keeps the focus; by a quick click the focus
    // has left it, but the message would follow only after the command.
    for (const auto& command : {std::function<void()>([&] { PressAccelerator(button, Qt::Key_R); }),
                                std::function<void()>([&] { QuickClick(button); })}) {
        MessageScript::Reset();
        registered.clear();
        TypeInBox(edit, u"1o5"_s);
        command();
        EXPECT_TRUE(registered.isEmpty());
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{why});
        EXPECT_EQ(edit->text(), u"1.5"_s);
        QCoreApplication::processEvents();
        EXPECT_EQ(MessageScript::ShownTexts().size(), 1);

        // A number goes through to the command.
        TypeInBox(edit, u"2.5"_s);
        command();
        EXPECT_EQ(registered, QStringList{u"2.5"_s});
        edit->setText(u"1.5"_s);
    }
}

}  // namespace
