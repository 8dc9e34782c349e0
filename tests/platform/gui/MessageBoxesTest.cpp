#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>

#include "platform/MessageDlg.h"
#include "platform/gui/MessageBoxes.h"
#include "tests/support/gui/BoxDefault.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

// The questions of a first start and a first save name their table in the
// title, which the window system follows with the program's name: the box
// leaves room for all of it beside a title bar's icon and buttons, which the
// window manager would otherwise cut to "KojiInf…".
TEST(MessageBoxesTest, TheBoxIsWideEnoughForItsWholeTitle)
{
    const QString program = u"Kelvora 配合設計プログラム"_s;
    const QString kept = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(program);
    const struct {
        const char* caption;
        const char* text;
    } questions[] = {
        {"KojiInfo", "テーブルを作成しますか?"},
        {"KotuzaiSikenItiranhyo", "テーブルを作成しますか?"},
        {"GozaiDef", "テーブルを作成しますか?"},
        {"RyudoRange.DB", "データを作成しますか?"},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.caption);
        int room = 0;
        WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QString::fromUtf8(q.caption));
            QFont bold = box->font();
            bold.setBold(true);
            room = box->width() - QFontMetrics(bold).horizontalAdvance(box->windowTitle() + u" — "_s + program);
            SaveShot(box, u"question-"_s + q.caption);
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(
            ShowMessageBox({QString::fromUtf8(q.text), QString::fromUtf8(q.caption), MsgType::Confirmation, mbYesNo}),
            mrNo);
        // An icon, three buttons and the margins of a title bar.
        EXPECT_GE(room, 150);
    }
    QGuiApplication::setApplicationDisplayName(kept);
}

// The key that answers a box is the box's: its release does not reach the
// window under the box, where it would count as a key of that window's own
// (a grid that computes at Enter's release would bring the box straight
// back). Pressed again, the key is the window's.
TEST(MessageBoxesTest, TheKeyThatAnswersTheBoxIsNotReleasedInTheWindowUnderIt)
{
    struct Window : QWidget {
        QList<int> released;
        void keyReleaseEvent(QKeyEvent* e) override { released << e->key(); }
    } window;
    window.show();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        window.released.clear();
        WhenModal([key](QWidget* box) {
            QTest::keyPress(box->focusWidget() ? box->focusWidget() : box, key);
            if (box->isVisible()) {
                ADD_FAILURE() << "the box took no key";
                box->close();
            }
        });
        ShowMessageBox({u"計算できません。"_s, QString(), MsgType::Warning, mbOK});
        QTest::keyRelease(&window, key);
        EXPECT_TRUE(window.released.isEmpty());
        QTest::keyClick(&window, key);
        EXPECT_EQ(window.released, QList<int>{key});
    }
}

// Enter presses the default button the question names, or the box's usual
// one; a question whose はい erases names いいえ.
TEST(MessageBoxesTest, EnterPressesTheNamedDefaultButton)
{
    const struct {
        MsgButtons buttons;
        MsgButtons named;
        const char* button;
        int answer;
    } cases[] = {
        {mbYesNo, 0, "はい(&Y)", mrYes},
        {mbYesNo, mbNo, "いいえ(&N)", mrNo},
        {mbYesNoCancel, 0, "はい(&Y)", mrYes},
        {mbOKCancel, 0, "OK", mrOk},
        {mbOKCancel, mbCancel, "キャンセル", mrCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const MessageRequest asked{u"本当に削除しますか？"_s, {}, MsgType::Confirmation, c.buttons, c.named};
        EXPECT_EQ(DefaultAnswer(asked), c.answer);
        const BoxDefault enter = PressEnterInBox(asked);
        EXPECT_EQ(enter.button, QString::fromUtf8(c.button));
        EXPECT_EQ(enter.answer, c.answer);
    }
    // AskBeforeErasing names いいえ, as scripted answers record it.
    MessageScript::Reset();
    EXPECT_FALSE(AskBeforeErasing(u"本当に削除しますか？"_s));
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_EQ(MessageScript::Shown()[0].buttons, mbYesNo);
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo);
}
