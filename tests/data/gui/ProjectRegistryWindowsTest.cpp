/*
 * Tests the registry windows for persons, clients, contractors, projects, work types and work-type
 * order, along with the pick list they open for choosing. Small helpers find named children, press
 * buttons and trigger actions by object name. PickFromList arranges through WhenModal how the next
 * modal pick list is answered, so it must be called before the click that opens it. Results are
 * checked through the data classes or through direct SQL on the tables. Refused writes are
 * simulated with SQLite triggers that abort inserts.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "data/Hacchusya.h"
#include "data/Koji.h"
#include "data/KojiInfo.h"
#include "data/Kosyu.h"
#include "data/Kosyumei.h"
#include "data/Simei.h"
#include "data/Ukeoisya.h"
#include "data/gui/fEditKosyuOrder.h"
#include "data/gui/frmEditHacchusya.h"
#include "data/gui/frmEditKoji.h"
#include "data/gui/frmEditKosyu.h"
#include "data/gui/frmEditSimei.h"
#include "data/gui/frmEditUkeoisya.h"
#include "data/gui/frmListBox.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

// GoogleTest uses this overload to print QString values, quoted, in failure messages instead of as
// raw bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

template <class T>
T* Child(QObject* w, const char* name)
{
    // A missing child records a failure that names it, but the test goes on and the caller gets
    // null.
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Picks `item` in the pick list that opens next and presses OK.
void PickFromList(const QString& caption, const QString& item, QStringList* shown = nullptr)
{
    // The handler runs on the next modal window. An item that is not in the list rejects the
    // window, so the caller's modal loop still ends and the test does not hang.
    WhenModal([=](QWidget* modal) {
        auto* list = qobject_cast<TfrmListBox*>(modal);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), caption);
        if (shown)
            *shown = list->Items();
        if (!list->SelectItem(item)) {
            ADD_FAILURE() << "no item " << item.toStdString();
            list->reject();
            return;
        }
        list->Button1->click();
    });
}

QStringList Column(const QString& sql)
{
    // Returns the first column of each row of the query, as text.
    QStringList out;
    for (const Database::Row& row : Database::Select(sql))
        out << row.first().toString();
    return out;
}

QStringList Items(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void Trigger(QWidget* w, const char* action)
{
    Child<QAction>(w, action)->trigger();
}

void Click(QWidget* w, const char* button)
{
    Child<QAbstractButton>(w, button)->click();
}

using ProjectRegistryWindowsTest = TestEnv;

TEST_F(ProjectRegistryWindowsTest, PickListAnswersOneWithTheSelectedItem)
{
    // Before any choice, the picked item is empty.
    TfrmListBox list;
    list.setWindowTitle(u"工事選択"_s);
    list.SetItems({u"0010:一般国道５号 改良工事"_s, u"0009:道道 舗装工事"_s});
    EXPECT_EQ(list.PickedItem(), "");
    list.show();
    SaveShot(&list, "frmListBox");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QPoint b = list.ListBox1->visualRect(list.ListBox1->model()->index(1, 0)).center();
    QTest::mouseClick(list.ListBox1->viewport(), Qt::LeftButton, {}, b);
    EXPECT_EQ(list.PickedItem(), u"0009:道道 舗装工事"_s);
    // The picked line cannot be typed over before it is handed back.
    QTest::keyClick(list.ListBox1, Qt::Key_F2);
    EXPECT_EQ(list.ListBox1->viewport()->findChild<QLineEdit*>(), nullptr);
    // A double-click on the picked line closes the window with result 1 and leaves both the item
    // and the list unchanged.
    QTest::mouseDClick(list.ListBox1->viewport(), Qt::LeftButton, {}, b);
    EXPECT_EQ(list.ListBox1->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(list.result(), 1);
    EXPECT_EQ(list.PickedItem(), u"0009:道道 舗装工事"_s);
    EXPECT_EQ(list.Items(), (QStringList{u"0010:一般国道５号 改良工事"_s, u"0009:道道 舗装工事"_s}));
}

// The lines are laid out at one size, yet a long name anywhere in the list
// can be scrolled into view whole; a shorter list leaves nothing to scroll.
TEST_F(ProjectRegistryWindowsTest, PickListScrollsToTheEndOfItsLongestLine)
{
    // Fifty short lines, numbered from 0000, e.g. i = 7 gives "0007:工事". The long line is inserted
    // at index 25, in the middle of the list.
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << QStringLiteral("%1:").arg(i, 4, 10, QChar('0')) + u"工事"_s;
    const QString longest = u"0050:一般国道５号 札幌市北区新琴似 舗装補修工事（その二十三）第二工区"_s;
    TfrmListBox list;
    list.SetItems(lines.mid(0, 25) + QStringList{longest} + lines.mid(25));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QListView* view = list.ListBox1;
    const int needed = view->fontMetrics().horizontalAdvance(longest);
    EXPECT_GE(view->visualRect(view->model()->index(25, 0)).width(), needed);
    // The scroll range plus the visible width must cover the long line's full advance.
    EXPECT_GE(view->horizontalScrollBar()->maximum() + view->viewport()->width(), needed);
    SaveShot(&list, "frmListBox-long");

    list.SetItems(lines);
    // Events are run so the view lays out the shorter list before the scroll bar is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ProjectRegistryWindowsTest, PersonEditorRegistersSearchesAndDeletes)
{
    TfrmEditSimei form;
    EXPECT_EQ(form.windowTitle(), u"氏名の登録"_s);
    EXPECT_TRUE(Database::TableExists("Simei"));
    form.show();
    form.Edit1->setText(u"たなか"_s);
    // A name with single quotes checks that quoting survives the round trip through the database.
    form.Edit2->setText(u"田中 'T'"_s);
    SaveShot(&form, "frmEditSimei");
    Click(&form, "Button1");
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.Edit2->text(), u"田中 'T'"_s);
    TSimei::CreateTable();
    TSimei other;
    other.Furigana = u"あおき"_s;
    other.Name = u"青木"_s;
    other.Save();

    TfrmEditSimei search;
    search.show();
    QStringList shown;
    // Arranged before Button2, which opens the pick list. The list is expected in reading order:
    // あおき before たなか.
    PickFromList(u"氏名の選択"_s, u"田中 'T'"_s, &shown);
    Click(&search, "Button2");
    EXPECT_EQ(shown, (QStringList{u"青木"_s, u"田中 'T'"_s}));  // by reading
    EXPECT_EQ(search.Edit1->text(), u"たなか"_s);
    EXPECT_EQ(search.Edit2->text(), u"田中 'T'"_s);

    // 削除 takes the person last loaded, not what the boxes show now.
    Trigger(&search, "New1");
    EXPECT_EQ(search.Edit1->text(), "");
    EXPECT_EQ(search.Edit2->text(), "");
    Trigger(&search, "Delete1");
    QStringList names;
    TSimei::ListNames(names);
    EXPECT_EQ(names, QStringList{u"青木"_s});
}

// A registration the database refuses is told in the program's words with
// the database file's name; the window keeps what was typed.
TEST_F(ProjectRegistryWindowsTest, ARefusedRegistrationIsToldInJapanese)
{
    TfrmEditSimei form;
    form.show();
    // The trigger makes every insert into Simei fail with the given SQLite message, standing in
    // for a full disk.
    Database::Exec(
        "create trigger refuse before insert on Simei begin select raise(abort, 'database or disk is full'); end");
    form.Edit1->setText(u"たなか"_s);
    form.Edit2->setText(u"田中"_s);
    MessageScript::Reset();
    Click(&form, "Button1");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Edit2->text(), u"田中"_s);
    // The message has two lines split at \r: the database file in native separators, then the
    // Japanese reason with the raw database text in parentheses.
    const QStringList lines = MessageScript::ShownTexts().value(0).split('\r');
    ASSERT_EQ(lines.size(), 2) << MessageScript::ShownTexts().join(" / ").toStdString();
    EXPECT_EQ(lines[0],
              u"データベース %1 に書き込めません。"_s.arg(QDir::toNativeSeparators(Database::DatabaseFile())));
    EXPECT_EQ(lines[1], u"ディスクの空き容量が足りません。（database or disk is full）"_s);
}

TEST_F(ProjectRegistryWindowsTest, ClientEditorRegistersChoosesAndDeletes)
{
    TfrmEditHacchusya form;
    EXPECT_EQ(form.windowTitle(), u"発注者の登録"_s);
    form.show();
    auto* name = Child<TComboBox>(&form, "ComboBox1");
    auto* officer = Child<QLineEdit>(&form, "Edit1");
    // One client name contains double quotes, which must survive storing and listing.
    for (const auto& [n, o] : {std::pair{u"札幌開発建設部"_s, u"部長 山田"_s}, {u"\"北\"土木"_s, u"所長"_s}}) {
        name->SetText(n);
        officer->setText(o);
        Click(&form, "Button1");
    }
    SaveShot(&form, "frmEditHacchusya");
    Trigger(&form, "New1");
    EXPECT_EQ(name->Text(), "");
    EXPECT_EQ(officer->text(), "");

    // Choosing a registered client loads its officer. Registering again then overwrites that
    // record rather than adding one.
    ChooseFromList(name, u"札幌開発建設部"_s);
    EXPECT_EQ(officer->text(), u"部長 山田"_s);
    officer->setText(u"次長"_s);
    Click(&form, "Button1");
    THacchusya h;
    h.LoadHacchusya(u"札幌開発建設部"_s);
    EXPECT_EQ(h.Syokusimei, u"次長"_s);

    // Delete1 removes the client whose name is in the box.
    name->SetText(u"\"北\"土木"_s);
    Trigger(&form, "Delete1");
    QStringList list;
    THacchusya::ListHacchusya(list);
    EXPECT_EQ(list, QStringList{u"札幌開発建設部"_s});
}

TEST_F(ProjectRegistryWindowsTest, ContractorEditorTakesTrimmedTextsAndTheJvMark)
{
    TfrmEditUkeoisya form;
    EXPECT_EQ(form.windowTitle(), u"請負者の登録"_s);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* name = Child<TComboBox>(&form, "ComboBox1");
    auto* company = Child<QLineEdit>(&form, "Edit2");
    // The spaces around the contractor name and address are dropped when stored. The record is
    // then found by the trimmed name, and the company takes the trimmed name too.
    name->SetText(u" ○○・△△特定JV "_s);
    Child<QLineEdit>(&form, "Edit1")->setText(u" 札幌市北区 "_s);
    // Entering the empty company box starts it with the contractor's name.
    company->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(company->text(), u" ○○・△△特定JV "_s);
    Child<QLineEdit>(&form, "Edit3")->setText(u"代表取締役 佐藤"_s);
    Child<QCheckBox>(&form, "CheckBox1")->setChecked(true);
    SaveShot(&form, "frmEditUkeoisya");
    Click(&form, "Button1");

    TUkeoisya u;
    u.LoadUkeoisya(u"○○・△△特定JV"_s);
    EXPECT_EQ(u.Jusyo, u"札幌市北区"_s);
    EXPECT_EQ(u.Kaisya, u"○○・△△特定JV"_s);
    EXPECT_EQ(u.Daihyosya, u"代表取締役 佐藤"_s);
    EXPECT_TRUE(u.JVFlag);

    Trigger(&form, "New1");
    // New1 also clears the JV check box, and choosing the contractor checks it again from the
    // record.
    EXPECT_FALSE(Child<QCheckBox>(&form, "CheckBox1")->isChecked());
    ChooseFromList(name, u"○○・△△特定JV"_s);
    EXPECT_EQ(company->text(), u"○○・△△特定JV"_s);
    EXPECT_TRUE(Child<QCheckBox>(&form, "CheckBox1")->isChecked());
    Trigger(&form, "Delete1");
    QStringList list;
    TUkeoisya::ListUkeoisya(list);
    EXPECT_TRUE(list.isEmpty());
}

class ProjectEditorTest : public TestEnv {
protected:
    // Each test gets a freshly shown project editor.
    void SetUp() override
    {
        TestEnv::SetUp();
        form = std::make_unique<TfrmEditKoji>();
        form->show();
    }
    // Fills every box; style 0, 1 or 2 picks RadioButton1, 2 or 3.
    void Fill(const QString& code, const QString& name, const QString& client, const QString& contractor,
              const QString& agent, int style)
    {
        Child<QLineEdit>(form.get(), "Edit1")->setText(code);
        Child<QLineEdit>(form.get(), "Edit2")->setText(name);
        Child<TComboBox>(form.get(), "ComboBox3")->SetText(client);
        Child<TComboBox>(form.get(), "ComboBox2")->SetText(contractor);
        Child<TComboBox>(form.get(), "ComboBox1")->SetText(agent);
        Child<QRadioButton>(form.get(), style == 0   ? "RadioButton1"
                                        : style == 1 ? "RadioButton2"
                                                     : "RadioButton3")
            ->click();
    }
    // Button2 reads 登録 while there are unsaved changes and 閉じる when there are none, as these tests
    // show.
    QString Button2Text() { return Child<QPushButton>(form.get(), "Button2")->text(); }
    QStringList Projects()
    {
        QStringList list;
        TKoji::ListCodeNames(list);
        return list;
    }

    std::unique_ptr<TfrmEditKoji> form;
};

TEST_F(ProjectEditorTest, RegistersAProjectWithItsPeople)
{
    EXPECT_EQ(form->windowTitle(), u"工事名の登録"_s);
    for (const char* t : {"Koji1", "Hacchusya", "Ukeoisya", "Simei"})
        EXPECT_TRUE(Database::TableExists(t)) << t;
    EXPECT_EQ(Button2Text(), u"閉じる"_s);
    // Style 1 clicks RadioButton2 and is stored as Yoshiki 1.
    Fill("0009", u"一般国道２３０号 札幌市 舗装工事"_s, u"札幌開発建設部"_s, u"○○建設(株)"_s, u"鈴木 一郎"_s, 1);
    EXPECT_EQ(Button2Text(), u"登録"_s);
    SaveShot(form.get(), "frmEditKoji");
    Click(form.get(), "Button2");
    EXPECT_EQ(Button2Text(), u"閉じる"_s);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Projects(), QStringList{u"0009:一般国道２３０号 札幌市 舗装工事"_s});
    TKoji k;
    k.Load("0009");
    EXPECT_EQ(k.Hacchusya.Hacchusyamei, u"札幌開発建設部"_s);
    EXPECT_EQ(k.Ukeoisya.Ukeoisyamei, u"○○建設(株)"_s);
    EXPECT_EQ(k.Dairinin.Name, u"鈴木 一郎"_s);
    EXPECT_EQ(k.Yoshiki, 1);
    // Registering the project also registers its site agent as a person.
    QStringList names;
    TSimei::ListNames(names);
    EXPECT_EQ(names, QStringList{u"鈴木 一郎"_s});

    // With nothing changed the button closes the window.
    Click(form.get(), "Button2");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ProjectEditorTest, SearchLoadsTheProjectBeforeTheColon)
{
    // A name with a colon checks that only the part before the first colon is taken as the code;
    // one with quotes checks that quoting survives storing.
    for (const auto& [code, name] : {std::pair{"0009", u"道道 'A' 線"_s}, {"0010", u"国道:5号"_s}}) {
        TKoji k;
        k.Code = code;
        k.Kojimei = name;
        k.Yoshiki = 2;
        k.Hacchusya.Hacchusyamei = u"札幌市"_s;
        k.SaveKoji();
    }
    QStringList shown;
    PickFromList(u"工事選択"_s, u"0010:国道:5号"_s, &shown);
    Click(form.get(), "Button1");
    // The pick list shows 0010 before 0009.
    EXPECT_EQ(shown, (QStringList{u"0010:国道:5号"_s, u"0009:道道 'A' 線"_s}));
    EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit1")->text(), "0010");
    EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit2")->text(), u"国道:5号"_s);
    EXPECT_EQ(Child<TComboBox>(form.get(), "ComboBox3")->Text(), u"札幌市"_s);
    // Yoshiki 2 is shown as RadioButton3.
    EXPECT_TRUE(Child<QRadioButton>(form.get(), "RadioButton3")->isChecked());
}

TEST_F(ProjectEditorTest, DeleteAsksFirst)
{
    Fill("0001", u"工事"_s, "", "", "", 0);
    Click(form.get(), "Button2");
    // Cancel is queued for the confirmation, so the first delete must leave the project in place.
    MessageScript::Queue(mrCancel);
    Trigger(form.get(), "Delete1");
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_EQ(MessageScript::Shown()[0].text, u"本当に削除しますか？"_s);
    EXPECT_EQ(MessageScript::Shown()[0].type, MsgType::Warning);
    EXPECT_EQ(MessageScript::Shown()[0].buttons, mbOKCancel);
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrCancel) << "Enter keeps the entry";
    EXPECT_EQ(Projects().size(), 1);
    MessageScript::Queue(mrOk);
    Trigger(form.get(), "Delete1");
    EXPECT_TRUE(Projects().isEmpty());
}

TEST_F(ProjectEditorTest, PersonEditorFillsTheSiteAgentAndKeepsTheTypedProject)
{
    Fill("0002", u"入力中の工事"_s, u"発注者A"_s, "", "", 0);
    // The person editor opened by Simei1 registers 山本, who becomes the site agent in ComboBox1.
    // The project typed so far stays in the boxes, still unsaved.
    WhenModal([](QWidget* modal) {
        auto* editor = qobject_cast<TfrmEditSimei*>(modal);
        ASSERT_NE(editor, nullptr);
        editor->Edit1->setText(u"やまもと"_s);
        editor->Edit2->setText(u"山本"_s);
        editor->findChild<QPushButton*>("Button1")->click();
    });
    Trigger(form.get(), "Simei1");
    EXPECT_EQ(Child<TComboBox>(form.get(), "ComboBox1")->Text(), u"山本"_s);
    EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit2")->text(), u"入力中の工事"_s);
    EXPECT_EQ(Button2Text(), u"登録"_s);

    // Closing the client and contractor editors without registering leaves the client box as it
    // was.
    WhenModal([](QWidget* modal) {
        EXPECT_NE(qobject_cast<TfrmEditHacchusya*>(modal), nullptr);
        modal->close();
    });
    Trigger(form.get(), "Hacchusya1");
    WhenModal([](QWidget* modal) {
        EXPECT_NE(qobject_cast<TfrmEditUkeoisya*>(modal), nullptr);
        modal->close();
    });
    Trigger(form.get(), "Ukeoisya1");
    EXPECT_EQ(Child<TComboBox>(form.get(), "ComboBox3")->Text(), u"発注者A"_s);

    Trigger(form.get(), "New1");
    for (const char* e : {"Edit1", "Edit2"})
        EXPECT_EQ(Child<QLineEdit>(form.get(), e)->text(), "");
    for (const char* c : {"ComboBox1", "ComboBox2", "ComboBox3"})
        EXPECT_EQ(Child<TComboBox>(form.get(), c)->Text(), "");
}

TEST_F(ProjectRegistryWindowsTest, WorkTypeEditorStoresTheListInItsOrder)
{
    TfrmEditKosyu form;
    EXPECT_EQ(form.windowTitle(), u"工種の登録"_s);
    EXPECT_TRUE(Database::TableExists("Kosyu4"));
    form.show();
    auto* list = Child<QListWidget>(&form, "ListBox1");
    auto* edit = Child<QLineEdit>(&form, "Edit2");
    auto* add = Child<QPushButton>(&form, "Button1");
    // Button1 is enabled only while the name box holds text. Each add empties the box and disables
    // the button again.
    EXPECT_FALSE(add->isEnabled());
    for (const QString& name : {u"表層工"_s, u"基層工"_s}) {
        edit->setText(name);
        EXPECT_TRUE(add->isEnabled());
        add->click();
        EXPECT_FALSE(add->isEnabled());
        EXPECT_EQ(edit->text(), "");
    }
    EXPECT_EQ(Items(list), (QStringList{u"表層工"_s, u"基層工"_s}));  // nothing selected: at the end
    list->setCurrentRow(1);
    edit->setText(u"上層路盤工"_s);
    add->click();  // before the selected item
    EXPECT_EQ(Items(list), (QStringList{u"表層工"_s, u"上層路盤工"_s, u"基層工"_s}));
    // Moves: 表層工 at the top cannot go up, then goes down one place. That gives 上層路盤工, 表層工, 基層工,
    // with row 1 selected. 基層工 at the bottom cannot go down.
    list->setCurrentRow(0);
    Click(&form, "SpeedButton1");  // already at the top
    Click(&form, "SpeedButton2");
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(2);
    Click(&form, "SpeedButton2");  // already at the bottom
    EXPECT_EQ(Items(list), (QStringList{u"上層路盤工"_s, u"表層工"_s, u"基層工"_s}));
    edit->setText(u"下層路盤工"_s);  // still in the box: added by 登録
    SaveShot(&form, "frmEditKosyu");
    // The name left in the box is added before the selected 基層工 when storing. IDs are then
    // numbered from 1 in list order.
    Click(&form, "Button2");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Column("select KOSYUMEI || ':' || ID from Kosyu4 order by ID"),
              (QStringList{u"上層路盤工:1"_s, u"表層工:2"_s, u"下層路盤工:3"_s, u"基層工:4"_s}));

    // Opened again: the stored list, the first item selected; 工種削除 and a rewrite.
    TfrmEditKosyu again;
    again.show();
    auto* list2 = Child<QListWidget>(&again, "ListBox1");
    EXPECT_EQ(Items(list2), (QStringList{u"上層路盤工"_s, u"表層工"_s, u"下層路盤工"_s, u"基層工"_s}));
    EXPECT_EQ(list2->currentRow(), 0);
    // Button3 removes the selected first item. Storing then renumbers the rest from 1.
    Click(&again, "Button3");
    Click(&again, "Button2");
    EXPECT_EQ(Column("select KOSYUMEI || ':' || ID from Kosyu4 order by ID"),
              (QStringList{u"表層工:1"_s, u"下層路盤工:2"_s, u"基層工:3"_s}));
}

TEST_F(ProjectRegistryWindowsTest, WorkTypeEditorDeletesTheNamedKindAfterAsking)
{
    TKosyu::CreateKosyuTable();
    for (const char* n : {"A", "B"}) {
        TKosyu k;
        k.Kosyumei = n;
        k.SaveKosyu();
    }
    TfrmEditKosyu form;
    form.show();
    Child<QLineEdit>(&form, "Edit2")->setText("A");
    // OK is queued for the question, and Delete1 removes the kind whose name is in Edit2.
    MessageScript::Queue(mrOk);
    Trigger(&form, "Delete1");
    EXPECT_EQ(Column("select KOSYUMEI from Kosyu4"), QStringList{"B"});
    EXPECT_EQ(Items(Child<QListWidget>(&form, "ListBox1")), QStringList{"B"});
    Trigger(&form, "New1");
    EXPECT_EQ(Child<QLineEdit>(&form, "Edit2")->text(), "");
}

class WorkTypeOrderTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        MessageScript::Queue(mrYes);
        TKojiInfo::CreateTables();
        // The stored order holds 表層工 and 基層工. The KojiInfo rows add 上層路盤工 and a quoted name that
        // are not in it, with SikenID 1, 2 and 3.
        Kosyumei::SaveOrder({u"表層工"_s, u"基層工"_s});
        Database::Exec(
            "insert into KojiInfo (KojiID, Kosyumei, Kouku, KubunID, SikenID, Tekiyou) values "
            "('1', :a, '', 1, 1, ''), ('1', :b, '', 1, 2, ''), ('2', :c, '', 2, 3, '')",
            {{"a", u"基層工"_s}, {"b", u"上層路盤工"_s}, {"c", u"歩道 \"舗装\""_s}});
        form = std::make_unique<TfEditKosyuOrder>();
        list = Child<QListWidget>(form.get(), "ListBox1");
        form->show();
    }
    std::unique_ptr<TfEditKosyuOrder> form;
    QListWidget* list = nullptr;
};

TEST_F(WorkTypeOrderTest, ListsTheOrderThenTheUnorderedWorkTypesAndStoresPositions)
{
    EXPECT_EQ(form->windowTitle(), u"工種順の編集"_s);
    // The stored order comes first, then the work types found only in KojiInfo.
    EXPECT_EQ(Items(list), (QStringList{u"表層工"_s, u"基層工"_s, u"上層路盤工"_s, u"歩道 \"舗装\""_s}));
    // 上層路盤工 is moved up twice to the top. Storing writes positions from 0: 0:上層路盤工, 1:表層工, 2:基層工,
    // 3 for the quoted name.
    list->setCurrentRow(2);
    Click(form.get(), "SpeedButton1");
    Click(form.get(), "SpeedButton1");
    EXPECT_EQ(list->currentRow(), 0);
    SaveShot(form.get(), "fEditKosyuOrder");
    Click(form.get(), "Button1");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Column("select ID || ':' || Kosyumei from Kosyumei order by ID"),
              (QStringList{u"0:上層路盤工"_s, u"1:表層工"_s, u"2:基層工"_s, u"3:歩道 \"舗装\""_s}));
}

TEST_F(WorkTypeOrderTest, PopUpDeleteRemovesTheWorkTypeAndItsClassifications)
{
    list->setCurrentRow(1);  // 基層工
    QAction* del = Child<QAction>(form.get(), "Delete1");
    // Delete1 is one of the list's own actions, which the pop-up menu offers.
    EXPECT_TRUE(list->actions().contains(del));
    del->trigger();
    EXPECT_EQ(Items(list), (QStringList{u"表層工"_s, u"上層路盤工"_s, u"歩道 \"舗装\""_s}));
    EXPECT_EQ(Column("select Kosyumei from Kosyumei"), QStringList{u"表層工"_s});
    // The KojiInfo row of 基層工 (SikenID 1) goes with it.
    EXPECT_EQ(Column("select SikenID from KojiInfo order by SikenID"), (QStringList{"2", "3"}));
}

TEST_F(WorkTypeOrderTest, AFailedStoreKeepsTheOrderAndTheWindow)
{
    // The table refuses new rows, as a full disk would.
    Database::Exec("create trigger refuse before insert on Kosyumei begin select raise(abort, 'disk full'); end");
    // The last item is moved up one place, above 上層路盤工, before storing.
    list->setCurrentRow(3);
    Click(form.get(), "SpeedButton1");
    Click(form.get(), "Button1");
    EXPECT_TRUE(form->isVisible());
    ASSERT_FALSE(MessageScript::ShownTexts().isEmpty());
    EXPECT_TRUE(MessageScript::ShownTexts().last().contains("disk full"));
    // After the refused store, the window keeps the moved order and the table keeps its earlier
    // rows 0:表層工 and 1:基層工.
    EXPECT_EQ(Items(list), (QStringList{u"表層工"_s, u"基層工"_s, u"歩道 \"舗装\""_s, u"上層路盤工"_s}));
    EXPECT_EQ(Column("select ID || ':' || Kosyumei from Kosyumei order by ID"),
              (QStringList{u"0:表層工"_s, u"1:基層工"_s}));
}

}  // namespace
