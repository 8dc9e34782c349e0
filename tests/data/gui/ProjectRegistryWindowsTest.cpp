#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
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

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

template <class T>
T* Child(QObject* w, const char* name)
{
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Picks `item` in the pick list that opens next and presses OK.
void PickFromList(const QString& caption, const QString& item, QStringList* shown = nullptr)
{
    WhenModal([=](QWidget* modal) {
        auto* list = qobject_cast<TfrmListBox*>(modal);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), caption);
        QStringList items;
        for (int i = 0; i < list->ListBox1->count(); ++i)
            items << list->ListBox1->item(i)->text();
        if (shown)
            *shown = items;
        const auto found = list->ListBox1->findItems(item, Qt::MatchExactly);
        if (found.isEmpty()) {
            ADD_FAILURE() << "no item " << item.toStdString();
            list->reject();
            return;
        }
        list->ListBox1->setCurrentItem(found.first());
        list->Button1->click();
    });
}

QStringList Column(const QString& sql)
{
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
    TfrmListBox list;
    list.setWindowTitle(U("工事選択"));
    list.ListBox1->addItems({U("0010:一般国道５号 改良工事"), U("0009:道道 舗装工事")});
    EXPECT_EQ(list.PickedItem(), "");
    list.show();
    SaveShot(&list, "frmListBox");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QPoint b = list.ListBox1->visualItemRect(list.ListBox1->item(1)).center();
    QTest::mouseClick(list.ListBox1->viewport(), Qt::LeftButton, {}, b);
    QTest::mouseDClick(list.ListBox1->viewport(), Qt::LeftButton, {}, b);
    EXPECT_EQ(list.result(), 1);
    EXPECT_EQ(list.PickedItem(), U("0009:道道 舗装工事"));
}

TEST_F(ProjectRegistryWindowsTest, PersonEditorRegistersSearchesAndDeletes)
{
    TfrmEditSimei form;
    EXPECT_EQ(form.windowTitle(), U("氏名の登録"));
    EXPECT_TRUE(Database::TableExists("Simei"));
    form.show();
    form.Edit1->setText(U("たなか"));
    form.Edit2->setText(U("田中 'T'"));
    SaveShot(&form, "frmEditSimei");
    Click(&form, "Button1");
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.Edit2->text(), U("田中 'T'"));
    TSimei::CreateTable();
    TSimei other;
    other.Furigana = U("あおき");
    other.Name = U("青木");
    other.Save();

    TfrmEditSimei search;
    search.show();
    QStringList shown;
    PickFromList(U("氏名の選択"), U("田中 'T'"), &shown);
    Click(&search, "Button2");
    EXPECT_EQ(shown, (QStringList{U("青木"), U("田中 'T'")}));  // by reading
    EXPECT_EQ(search.Edit1->text(), U("たなか"));
    EXPECT_EQ(search.Edit2->text(), U("田中 'T'"));

    // 削除 takes the person last loaded, not what the boxes show now.
    Trigger(&search, "New1");
    EXPECT_EQ(search.Edit1->text(), "");
    EXPECT_EQ(search.Edit2->text(), "");
    Trigger(&search, "Delete1");
    QStringList names;
    TSimei::ListNames(names);
    EXPECT_EQ(names, QStringList{U("青木")});
}

TEST_F(ProjectRegistryWindowsTest, ClientEditorRegistersChoosesAndDeletes)
{
    TfrmEditHacchusya form;
    EXPECT_EQ(form.windowTitle(), U("発注者の登録"));
    form.show();
    auto* name = Child<TComboBox>(&form, "ComboBox1");
    auto* officer = Child<QLineEdit>(&form, "Edit1");
    for (const auto& [n, o] : {std::pair{U("札幌開発建設部"), U("部長 山田")}, {U("\"北\"土木"), U("所長")}}) {
        name->SetText(n);
        officer->setText(o);
        Click(&form, "Button1");
    }
    SaveShot(&form, "frmEditHacchusya");
    Trigger(&form, "New1");
    EXPECT_EQ(name->Text(), "");
    EXPECT_EQ(officer->text(), "");

    ChooseFromList(name, U("札幌開発建設部"));
    EXPECT_EQ(officer->text(), U("部長 山田"));
    officer->setText(U("次長"));
    Click(&form, "Button1");
    THacchusya h;
    h.LoadHacchusya(U("札幌開発建設部"));
    EXPECT_EQ(h.Syokusimei, U("次長"));

    name->SetText(U("\"北\"土木"));
    Trigger(&form, "Delete1");
    QStringList list;
    THacchusya::ListHacchusya(list);
    EXPECT_EQ(list, QStringList{U("札幌開発建設部")});
}

TEST_F(ProjectRegistryWindowsTest, ContractorEditorTakesTrimmedTextsAndTheJvMark)
{
    TfrmEditUkeoisya form;
    EXPECT_EQ(form.windowTitle(), U("請負者の登録"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* name = Child<TComboBox>(&form, "ComboBox1");
    auto* company = Child<QLineEdit>(&form, "Edit2");
    name->SetText(U(" ○○・△△特定JV "));
    Child<QLineEdit>(&form, "Edit1")->setText(U(" 札幌市北区 "));
    // Entering the empty company box starts it with the contractor's name.
    company->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(company->text(), U(" ○○・△△特定JV "));
    Child<QLineEdit>(&form, "Edit3")->setText(U("代表取締役 佐藤"));
    Child<QCheckBox>(&form, "CheckBox1")->setChecked(true);
    SaveShot(&form, "frmEditUkeoisya");
    Click(&form, "Button1");

    TUkeoisya u;
    u.LoadUkeoisya(U("○○・△△特定JV"));
    EXPECT_EQ(u.Jusyo, U("札幌市北区"));
    EXPECT_EQ(u.Kaisya, U("○○・△△特定JV"));
    EXPECT_EQ(u.Daihyosya, U("代表取締役 佐藤"));
    EXPECT_TRUE(u.JVFlag);

    Trigger(&form, "New1");
    EXPECT_FALSE(Child<QCheckBox>(&form, "CheckBox1")->isChecked());
    ChooseFromList(name, U("○○・△△特定JV"));
    EXPECT_EQ(company->text(), U("○○・△△特定JV"));
    EXPECT_TRUE(Child<QCheckBox>(&form, "CheckBox1")->isChecked());
    Trigger(&form, "Delete1");
    QStringList list;
    TUkeoisya::ListUkeoisya(list);
    EXPECT_TRUE(list.isEmpty());
}

class ProjectEditorTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        form = std::make_unique<TfrmEditKoji>();
        form->show();
    }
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
    EXPECT_EQ(form->windowTitle(), U("工事名の登録"));
    for (const char* t : {"Koji1", "Hacchusya", "Ukeoisya", "Simei"})
        EXPECT_TRUE(Database::TableExists(t)) << t;
    EXPECT_EQ(Button2Text(), U("閉じる"));
    Fill("0009", U("一般国道２３０号 札幌市 舗装工事"), U("札幌開発建設部"), U("○○建設(株)"), U("鈴木 一郎"), 1);
    EXPECT_EQ(Button2Text(), U("登録"));
    SaveShot(form.get(), "frmEditKoji");
    Click(form.get(), "Button2");
    EXPECT_EQ(Button2Text(), U("閉じる"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Projects(), QStringList{U("0009:一般国道２３０号 札幌市 舗装工事")});
    TKoji k;
    k.Load("0009");
    EXPECT_EQ(k.Hacchusya.Hacchusyamei, U("札幌開発建設部"));
    EXPECT_EQ(k.Ukeoisya.Ukeoisyamei, U("○○建設(株)"));
    EXPECT_EQ(k.Dairinin.Name, U("鈴木 一郎"));
    EXPECT_EQ(k.Yoshiki, 1);
    QStringList names;
    TSimei::ListNames(names);
    EXPECT_EQ(names, QStringList{U("鈴木 一郎")});

    // With nothing changed the button closes the window.
    Click(form.get(), "Button2");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ProjectEditorTest, SearchLoadsTheProjectBeforeTheColon)
{
    for (const auto& [code, name] : {std::pair{"0009", U("道道 'A' 線")}, {"0010", U("国道:5号")}}) {
        TKoji k;
        k.Code = code;
        k.Kojimei = name;
        k.Yoshiki = 2;
        k.Hacchusya.Hacchusyamei = U("札幌市");
        k.SaveKoji();
    }
    QStringList shown;
    PickFromList(U("工事選択"), U("0010:国道:5号"), &shown);
    Click(form.get(), "Button1");
    EXPECT_EQ(shown, (QStringList{U("0010:国道:5号"), U("0009:道道 'A' 線")}));
    EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit1")->text(), "0010");
    EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit2")->text(), U("国道:5号"));
    EXPECT_EQ(Child<TComboBox>(form.get(), "ComboBox3")->Text(), U("札幌市"));
    EXPECT_TRUE(Child<QRadioButton>(form.get(), "RadioButton3")->isChecked());
}

TEST_F(ProjectEditorTest, DeleteAsksFirst)
{
    Fill("0001", U("工事"), "", "", "", 0);
    Click(form.get(), "Button2");
    MessageScript::Queue(mrCancel);
    Trigger(form.get(), "Delete1");
    ASSERT_EQ(MessageScript::Shown().size(), 1);
    EXPECT_EQ(MessageScript::Shown()[0].text, U("本当に削除しますか？"));
    EXPECT_EQ(MessageScript::Shown()[0].type, MsgType::Warning);
    EXPECT_EQ(MessageScript::Shown()[0].buttons, mbOKCancel);
    EXPECT_EQ(Projects().size(), 1);
    MessageScript::Queue(mrOk);
    Trigger(form.get(), "Delete1");
    EXPECT_TRUE(Projects().isEmpty());
}

TEST_F(ProjectEditorTest, PersonEditorFillsTheSiteAgentAndKeepsTheTypedProject)
{
    Fill("0002", U("入力中の工事"), U("発注者A"), "", "", 0);
    WhenModal([](QWidget* modal) {
        auto* editor = qobject_cast<TfrmEditSimei*>(modal);
        ASSERT_NE(editor, nullptr);
        editor->Edit1->setText(U("やまもと"));
        editor->Edit2->setText(U("山本"));
        editor->findChild<QPushButton*>("Button1")->click();
    });
    Trigger(form.get(), "Simei1");
    EXPECT_EQ(Child<TComboBox>(form.get(), "ComboBox1")->Text(), U("山本"));
    EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit2")->text(), U("入力中の工事"));
    EXPECT_EQ(Button2Text(), U("登録"));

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
    EXPECT_EQ(Child<TComboBox>(form.get(), "ComboBox3")->Text(), U("発注者A"));

    Trigger(form.get(), "New1");
    for (const char* e : {"Edit1", "Edit2"})
        EXPECT_EQ(Child<QLineEdit>(form.get(), e)->text(), "");
    for (const char* c : {"ComboBox1", "ComboBox2", "ComboBox3"})
        EXPECT_EQ(Child<TComboBox>(form.get(), c)->Text(), "");
}

TEST_F(ProjectRegistryWindowsTest, WorkTypeEditorStoresTheListInItsOrder)
{
    TfrmEditKosyu form;
    EXPECT_EQ(form.windowTitle(), U("工種の登録"));
    EXPECT_TRUE(Database::TableExists("Kosyu4"));
    form.show();
    auto* list = Child<QListWidget>(&form, "ListBox1");
    auto* edit = Child<QLineEdit>(&form, "Edit2");
    auto* add = Child<QPushButton>(&form, "Button1");
    EXPECT_FALSE(add->isEnabled());
    for (const QString& name : {U("表層工"), U("基層工")}) {
        edit->setText(name);
        EXPECT_TRUE(add->isEnabled());
        add->click();
        EXPECT_FALSE(add->isEnabled());
        EXPECT_EQ(edit->text(), "");
    }
    EXPECT_EQ(Items(list), (QStringList{U("表層工"), U("基層工")}));  // nothing selected: at the end
    list->setCurrentRow(1);
    edit->setText(U("上層路盤工"));
    add->click();  // before the selected item
    EXPECT_EQ(Items(list), (QStringList{U("表層工"), U("上層路盤工"), U("基層工")}));
    list->setCurrentRow(0);
    Click(&form, "SpeedButton1");  // already at the top
    Click(&form, "SpeedButton2");
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(2);
    Click(&form, "SpeedButton2");  // already at the bottom
    EXPECT_EQ(Items(list), (QStringList{U("上層路盤工"), U("表層工"), U("基層工")}));
    edit->setText(U("下層路盤工"));  // still in the box: added by 登録
    SaveShot(&form, "frmEditKosyu");
    Click(&form, "Button2");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Column("select KOSYUMEI || ':' || ID from Kosyu4 order by ID"),
              (QStringList{U("上層路盤工:1"), U("表層工:2"), U("下層路盤工:3"), U("基層工:4")}));

    // Opened again: the stored list, the first item selected; 工種削除 and a rewrite.
    TfrmEditKosyu again;
    again.show();
    auto* list2 = Child<QListWidget>(&again, "ListBox1");
    EXPECT_EQ(Items(list2), (QStringList{U("上層路盤工"), U("表層工"), U("下層路盤工"), U("基層工")}));
    EXPECT_EQ(list2->currentRow(), 0);
    Click(&again, "Button3");
    Click(&again, "Button2");
    EXPECT_EQ(Column("select KOSYUMEI || ':' || ID from Kosyu4 order by ID"),
              (QStringList{U("表層工:1"), U("下層路盤工:2"), U("基層工:3")}));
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
        Kosyumei::SaveOrder({U("表層工"), U("基層工")});
        Database::Exec(
            "insert into KojiInfo (KojiID, Kosyumei, Kouku, KubunID, SikenID, Tekiyou) values "
            "('1', :a, '', 1, 1, ''), ('1', :b, '', 1, 2, ''), ('2', :c, '', 2, 3, '')",
            {{"a", U("基層工")}, {"b", U("上層路盤工")}, {"c", U("歩道 \"舗装\"")}});
        form = std::make_unique<TfEditKosyuOrder>();
        list = Child<QListWidget>(form.get(), "ListBox1");
        form->show();
    }
    std::unique_ptr<TfEditKosyuOrder> form;
    QListWidget* list = nullptr;
};

TEST_F(WorkTypeOrderTest, ListsTheOrderThenTheUnorderedWorkTypesAndStoresPositions)
{
    EXPECT_EQ(form->windowTitle(), U("工種順の編集"));
    EXPECT_EQ(Items(list), (QStringList{U("表層工"), U("基層工"), U("上層路盤工"), U("歩道 \"舗装\"")}));
    list->setCurrentRow(2);
    Click(form.get(), "SpeedButton1");
    Click(form.get(), "SpeedButton1");
    EXPECT_EQ(list->currentRow(), 0);
    SaveShot(form.get(), "fEditKosyuOrder");
    Click(form.get(), "Button1");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Column("select ID || ':' || Kosyumei from Kosyumei order by ID"),
              (QStringList{U("0:上層路盤工"), U("1:表層工"), U("2:基層工"), U("3:歩道 \"舗装\"")}));
}

TEST_F(WorkTypeOrderTest, PopUpDeleteRemovesTheWorkTypeAndItsClassifications)
{
    list->setCurrentRow(1);  // 基層工
    QAction* del = Child<QAction>(form.get(), "Delete1");
    EXPECT_TRUE(list->actions().contains(del));
    del->trigger();
    EXPECT_EQ(Items(list), (QStringList{U("表層工"), U("上層路盤工"), U("歩道 \"舗装\"")}));
    EXPECT_EQ(Column("select Kosyumei from Kosyumei"), QStringList{U("表層工")});
    EXPECT_EQ(Column("select SikenID from KojiInfo order by SikenID"), (QStringList{"2", "3"}));
}

TEST_F(WorkTypeOrderTest, AFailedStoreKeepsTheOrderAndTheWindow)
{
    // The table refuses new rows, as a full disk would.
    Database::Exec("create trigger refuse before insert on Kosyumei begin select raise(abort, 'disk full'); end");
    list->setCurrentRow(3);
    Click(form.get(), "SpeedButton1");
    Click(form.get(), "Button1");
    EXPECT_TRUE(form->isVisible());
    ASSERT_FALSE(MessageScript::ShownTexts().isEmpty());
    EXPECT_TRUE(MessageScript::ShownTexts().last().contains("disk full"));
    EXPECT_EQ(Items(list), (QStringList{U("表層工"), U("基層工"), U("歩道 \"舗装\""), U("上層路盤工")}));
    EXPECT_EQ(Column("select ID || ':' || Kosyumei from Kosyumei order by ID"),
              (QStringList{U("0:表層工"), U("1:基層工")}));
}

}  // namespace
