#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <functional>

#include "data/gui/FormRyudoKikaku.h"
#include "platform/Database.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ChartPixels.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeText.h"

using namespace Qt::StringLiterals;

using UnitRyudoKikaku::TRyudoKikaku;

namespace {

class FormRyudoKikakuTest : public TestEnv {
protected:
    void Create()
    {
        form = std::make_unique<TFormRyudoKikaku>();
        box = form->findChild<TComboBox*>("ComboBox1");
        spread = form->findChild<TvaSpread*>("vaSpread11");
        image = form->findChild<QLabel*>("Image1");
        ASSERT_TRUE(box && spread && image);
    }
    void Show()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void Reopen()
    {
        form->hide();
        Show();
    }
    void Click(const char* button) { form->findChild<QPushButton*>(button)->click(); }
    void Menu(const char* action) { form->findChild<QAction*>(action)->trigger(); }
    // Column 2 of rows 2 to 20: the range of each sieve.
    QStringList Ranges() const
    {
        QStringList out;
        for (int r = 2; r <= 20; ++r)
            out << spread->GetCellText(2, r);
        return out;
    }
    void SetRange(int sieve, const QString& text) { spread->SetCellText(2, sieve + 1, text); }
    static QStringList Names()
    {
        QStringList names;
        TRyudoKikaku::ListNames(names);
        return names;
    }
    static TRyudoKikaku Stored(const QString& name)
    {
        TRyudoKikaku k;
        k.LoadByName(name);
        return k;
    }
    int BandPixels() const { return ::BandPixels(image); }

    std::unique_ptr<TFormRyudoKikaku> form;
    TComboBox* box = nullptr;
    TvaSpread* spread = nullptr;
    QLabel* image = nullptr;
};

TEST_F(FormRyudoKikakuTest, CreatesTheTableAndOpensOnTheBasicStandard)
{
    Create();
    EXPECT_TRUE(Database::TableExists("Ryudokikaku"));
    EXPECT_EQ(Names().size(), 16);
    EXPECT_EQ(form->windowTitle(), u"粒度規格の登録"_s);
    Show();
    EXPECT_EQ(box->currentText(), u"[0]標準"_s);
    EXPECT_EQ(spread->GetCellText(1, 1), u"フルイ目"_s);
    EXPECT_EQ(spread->GetCellText(2, 1), u"規格値"_s);
    QStringList labels;
    for (int r = 2; r <= 20; ++r)
        labels << spread->GetCellText(1, r);
    EXPECT_EQ(labels,
              QStringList({"106.0", "75.0", "63.0", "53.0", "37.5", "31.5", "26.5", "19.0", "13.2", "9.5", "4.75",
                           "2.36", "1.18", u"600μ"_s, u"425μ"_s, u"300μ"_s, u"150μ"_s, u"75μ"_s, u"受皿"_s}));
    EXPECT_EQ(Ranges(), QStringList(19, "-"));
    EXPECT_EQ(form->Kikaku().ID, 1);
    SaveShot(form.get(), "FormRyudoKikaku-basic");

    // The list keeps the order of the bracketed numbers.
    box->showPopup();
    box->hidePopup();
    ASSERT_EQ(box->count(), 16);
    EXPECT_EQ(box->itemText(0), u"[0]標準"_s);
    EXPECT_EQ(box->itemText(15), u"[砂]スクリーニングス"_s);
    ChooseFromList(box, "[M1]M-25");
    EXPECT_EQ(Ranges(), QStringList({"", "", "", "", "", "100", "95_100", "-", "55_85", "", "30_65", "20_50", "-", "",
                                     "10_30", "", "", "2_10", ""}));
    EXPECT_GT(BandPixels(), 1000);
    SaveShot(form.get(), "FormRyudoKikaku-M25");
}

TEST_F(FormRyudoKikakuTest, RegisterReopenEditAndDelete)
{
    Create();
    Show();
    const QString name = u"[20]O'Brien \"再生\" ～"_s;
    Menu("New1");
    EXPECT_EQ(box->currentText(), "");
    EXPECT_EQ(Ranges(), QStringList(19, ""));
    box->SetText(name);
    SetRange(8, "100");
    SetRange(9, " 95_100 ");
    SetRange(11, "30_60");
    Click("BitBtn1");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    TRyudoKikaku k = Stored(name);
    EXPECT_EQ(k.ID, 17);
    EXPECT_EQ(k.Range(8), "95_100");
    EXPECT_EQ(k.Range(10), "30_60");
    EXPECT_EQ(Names().indexOf(name), 1);  // after [0], by its number

    // Opening again starts on the basic standard; the new one comes back by name.
    Reopen();
    EXPECT_EQ(box->currentText(), u"[0]標準"_s);
    ChooseFromList(box, name);
    EXPECT_EQ(Ranges()[8], "95_100");
    EXPECT_EQ(Ranges()[12], "");

    // Edited through the menu: the same row takes the new ranges.
    SetRange(11, "25_55");
    Menu("Register1");
    EXPECT_EQ(Stored(name).ID, 17);
    EXPECT_EQ(Stored(name).Range(10), "25_55");
    EXPECT_EQ(Names().size(), 17);

    // 採用 stores and answers OK with the name in the box.
    SetRange(12, "15_40");
    Click("BitBtn3");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->GetKikakumei(), name);
    EXPECT_EQ(Stored(name).Range(11), "15_40");

    // データ削除 removes the standard named in the box, without a question.
    Show();
    box->SetText(name);
    Menu("Delete1");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(Stored(name).ID, 0);
    EXPECT_FALSE(Names().contains(name));
    EXPECT_EQ(Names().size(), 16);

    Click("BitBtn2");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormRyudoKikakuTest, EnterInTheSpreadRedrawsTheChart)
{
    Create();
    Show();
    ChooseFromList(box, "[S2]S-13");
    const int band = BandPixels();
    ASSERT_GT(band, 0);
    SetRange(11, "0_60");
    EXPECT_EQ(BandPixels(), band);  // only Enter redraws
    spread->setFocus();
    QTest::keyClick(spread, Qt::Key_Return);
    EXPECT_GT(BandPixels(), band);
    EXPECT_EQ(form->Kikaku().Range(10), "0_60");
    EXPECT_EQ(Stored("[S2]S-13").Range(10), "0_15");  // not stored yet
}

TEST_F(FormRyudoKikakuTest, SieveLabelsOfAStandardFillTheRowHeadings)
{
    TRyudoKikaku::CreateTable();
    TvaSpread other;
    other.SetMaxCols(1);
    other.SetMaxRows(20);
    Stored(u"[F]石粉"_s).FillSieveLabels(&other);
    EXPECT_EQ(other.GetCellText(0, 1), u"600μ"_s);
    EXPECT_EQ(other.GetCellText(0, 2), u"150μ"_s);
    EXPECT_EQ(other.GetCellText(0, 3), u"75μ"_s);
    EXPECT_EQ(other.GetCellText(0, 4), "4");  // left as it was
    Stored(u"[0]標準"_s).FillSieveLabels(&other);
    EXPECT_EQ(other.GetCellText(0, 1), "106.0");
    EXPECT_EQ(other.GetCellText(0, 19), u"受皿"_s);
}

TEST_F(FormRyudoKikakuTest, PopupMenuActsOnTheSelectedBlock)
{
    Create();
    Show();
    ChooseFromList(box, "[C1]C-20");
    const QMenu* popup = spread->PopupMenu();
    ASSERT_NE(popup, nullptr);
    QStringList texts;
    for (const QAction* a : popup->actions())
        texts << a->text();
    EXPECT_EQ(texts, QStringList({u"切り取り(&T)"_s, u"コピー(&C)"_s, u"貼り付け(&P)"_s, u"消去(&D)"_s}));

    // The labels and ranges of 19.0 to 4.75: only the ranges go.
    spread->SetCol(1);
    spread->SetRow(9);
    spread->SetCol2(2);
    spread->SetRow2(12);
    spread->SetAction(TvaSpread::ActionSelectBlock);
    form->findChild<QAction*>("Clear1")->trigger();
    EXPECT_EQ(Ranges().mid(6, 6), QStringList({"100", "", "", "", "", "10_35"}));
    EXPECT_EQ(spread->GetCellText(1, 9), "19.0");
}

// The table keeps a name in 30 bytes: the name box takes no more as it is
// typed, and a longer name set into it is refused at 登録 rather than cut
// (cut, it could be another standard's name).
TEST_F(FormRyudoKikakuTest, TheNameTakesOnlyWhatTheTableHolds)
{
    Create();
    Show();
    const int bytes = UnitRyudoKikaku::kNameFieldSize;
    ASSERT_EQ(bytes, 30);
    QLineEdit* edit = box->lineEdit();
    EXPECT_EQ(ByteLimitOf(edit), bytes);
    EXPECT_EQ(edit->toolTip(), u"全角15文字（半角30文字）まで"_s);
    edit->clear();
    const int beeps = MessageScript::Beeps();
    TypeCharacters(edit, QString(16, u'粒'));
    EXPECT_EQ(edit->text(), QString(15, u'粒'));
    EXPECT_EQ(MessageScript::Beeps(), beeps + 1);
    EXPECT_EQ(QToolTip::text(), u"入力できるのは全角15文字（半角30文字）までです。"_s);

    // 31 and 32 bytes, as a name from elsewhere comes.
    for (const QString& name : {QString(15, u'粒') + u"1"_s, QString(15, u'粒') + u"12"_s}) {
        SCOPED_TRACE(name.toStdString());
        MessageScript::Reset();
        box->SetText(name);
        Click("BitBtn3");
        EXPECT_EQ(
            MessageScript::ShownTexts(),
            QStringList{
                u"粒度規格名「%1」は長すぎます。\r粒度規格名は全角15文字（半角30文字）までにして下さい。"_s.arg(name)});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Names().size(), 16);
    }
}

// A name typed over another stored standard's asks before that standard is
// replaced with the ranges on show; "いいえ" writes nothing and keeps the
// window as it is. Registering the standard on show again asks nothing.
TEST_F(FormRyudoKikakuTest, RegisteringOverAnotherStandardAsksFirst)
{
    Create();
    Show();
    const TRyudoKikaku s13 = Stored("[S2]S-13");
    ASSERT_NE(s13.ID, 0);
    const QString question = u"粒度規格 [S2]S-13 は既にあります。上書きしますか？"_s;
    const auto tableRows = [] { return Database::Select("select * from Ryudokikaku order by id"); };
    const QList<Database::Row> before = tableRows();

    // Over [0]標準 on show, then after 新規作成, through each command.
    const struct {
        const char* what;
        bool fresh;
        std::function<void()> command;
    } cases[] = {
        {"登録", false, [this] { Click("BitBtn1"); }},
        {"データ登録", false, [this] { Menu("Register1"); }},
        {"採用 after 新規作成", true, [this] { Click("BitBtn3"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fresh)
            Menu("New1");
        box->SetText("[S2]S-13");
        SetRange(13, "1_2");
        MessageScript::Reset();
        MessageScript::Queue(mrNo);
        c.command();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
        EXPECT_EQ(tableRows(), before);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(box->currentText(), "[S2]S-13");
        EXPECT_EQ(Ranges()[12], "1_2");
    }

    // "はい" replaces it in its row.
    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    Click("BitBtn1");
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    EXPECT_EQ(Stored("[S2]S-13").ID, s13.ID);
    EXPECT_EQ(Stored("[S2]S-13").Range(12), "1_2");
    EXPECT_EQ(Names().size(), 16);

    // The standard on show, chosen or just registered, is registered again
    // without a question.
    MessageScript::Reset();
    SetRange(13, "2_3");
    Click("BitBtn1");
    ChooseFromList(box, "[C1]C-20");
    SetRange(13, "3_4");
    Click("BitBtn1");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(Stored("[S2]S-13").Range(12), "2_3");
    EXPECT_EQ(Stored("[C1]C-20").Range(12), "3_4");
}

TEST_F(FormRyudoKikakuTest, BadInputAndDatabaseErrorsLoseNothing)
{
    Create();
    Show();
    box->SetText("  ");
    Click("BitBtn3");
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList({u"粒度規格名を入力してください。"_s}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Names().size(), 16);

    // The database folder goes away while the window is open.
    MessageScript::Reset();
    box->SetText(u"新規格"_s);
    SetRange(5, "100");
    Registry::Write(Registry::kVelmontKey, "AliasPath_velmont", Root() + "/missing/folder");
    Click("BitBtn3");
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box->currentText(), u"新規格"_s);
    EXPECT_EQ(Ranges()[4], "100");

    // Back again, the same click stores it.
    MessageScript::Reset();
    Registry::Write(Registry::kVelmontKey, "AliasPath_velmont", DbDir());
    Click("BitBtn3");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(Stored(u"新規格"_s).Range(4), "100");
}

}  // namespace
