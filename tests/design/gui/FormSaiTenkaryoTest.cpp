#include <gtest/gtest.h>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/gui/FormSaiTenkaryo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/MessageBoxes.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/gui/BoxLines.h"
#include "tests/support/gui/LabelLines.h"
#include "tests/support/gui/SampleStepFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/TypeText.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

class FormSaiTenkaryoTest : public SampleStepFixture<TFormSaiTenkaryo> {
protected:
    void SetUp() override
    {
        SampleStepFixture::SetUp();
        RecordText<32>(mixture.Data, FileOffsets::RecyclingAdditiveName).Set(u"再生添加剤A"_s);
        mixture.Data.SinnyudoKikaku.Set(u"40_60"_s);
        FormSaiTenkaryo = new TFormSaiTenkaryo;
        f = FormSaiTenkaryo;
    }
    // Three measured points (doses 0, 5, 10 at penetrations 20, 45, 80),
    // the design penetration and the adopted dose as a file holds them.
    void SetMeasuredCurve(const QString& design, const QString& dose)
    {
        GozaiRecord& r = mixture.Data;
        const char* doses[] = {"0", "5", "10"};
        const char* pens[] = {"20", "45", "80"};
        for (int i = 0; i < 3; ++i) {
            r.TenkaRyo[i].Set(QString::fromUtf8(doses[i]));
            r.TenkaSinnyudo[i].Set(QString::fromUtf8(pens[i]));
        }
        r.SekkeiSinnyudo.Set(design);
        r.SaiyoTenkaRyo.Set(dose);
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(f, name); }
    void Type(const char* name, const char* text)
    {
        Edit(name)->clear();
        QTest::keyClicks(Edit(name), QString::fromLatin1(text));
    }
};

TEST_F(FormSaiTenkaryoTest, TypedPointsGiveTheDoseAndNextStoresIt)
{
    const int answer = Run([&] {
        EXPECT_EQ(f->windowTitle(), u"再生添加量の計算：密粒13再生.G06"_s);
        // Point 1 starts at dose 0; nothing adopted yet.
        EXPECT_EQ(Edit("Edit1")->text(), u"0"_s);
        EXPECT_EQ(Edit("Edit6")->text(), QString());
        EXPECT_EQ(Edit("Edit9")->text(), u"40_60"_s);
        Type("Edit2", "20");
        // A point edit brings the binder's design penetration back.
        EXPECT_EQ(Edit("Edit5")->text(), u"45"_s);
        Type("Edit3", "5");
        Type("Edit4", "45");
        Type("Edit7", "10");
        Type("Edit8", "80");
        Type("Edit5", "60");
        QTest::keyClick(Edit("Edit5"), Qt::Key_Return);
        EXPECT_EQ(Edit("Edit6")->text(), u"7.5"_s);
        SaveShot(f, u"FormSaiTenkaryo"_s);
        Click("BitBtn3");
    });
    EXPECT_EQ(answer, StepNext);
    const GozaiRecord saved = SavedFile();
    EXPECT_EQ(saved.TenkaRyo[1].Str(), u"5"_s);
    EXPECT_EQ(saved.TenkaSinnyudo[2].Str(), u"80"_s);
    EXPECT_EQ(saved.SekkeiSinnyudo.Str(), u"60"_s);
    EXPECT_EQ(saved.SaiyoTenkaRyo.Str(), u"7.5"_s);
    EXPECT_EQ(saved.ZeroTenkaSinnyudo.Str(), u"20"_s);
    EXPECT_EQ(saved.SinnyudoKikaku.Str(), u"40_60"_s);
}

TEST_F(FormSaiTenkaryoTest, ATypedDoseIsKeptAndCloseDropsTheEdits)
{
    GozaiRecord& r = mixture.Data;
    SetMeasuredCurve(u"60"_s, u"6.8"_s);
    const int answer = Run([&] {
        // The stored dose is shown and drawn as it is.
        EXPECT_EQ(Edit("Edit6")->text(), u"6.8"_s);
        Type("Edit6", "4.2");
        QTest::keyClick(Edit("Edit6"), Qt::Key_Return);
        EXPECT_EQ(Edit("Edit6")->text(), u"4.2"_s);
        EXPECT_EQ(mixture.Data.SaiyoTenkaRyo.Str(), u"4.2"_s);
        Type("Edit8", "90");
        // Closing asks before it drops what was typed; はい drops it.
        MessageScript::Reset();
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"入力した値は保存されません。\r閉じますか？"_s});
    });
    EXPECT_EQ(answer, StepClose);
    EXPECT_EQ(r.SaiyoTenkaRyo.Str(), u"6.8"_s);
    EXPECT_EQ(r.TenkaSinnyudo[2].Str(), u"80"_s);
    EXPECT_FALSE(Saved());
}

TEST_F(FormSaiTenkaryoTest, WithoutAnAdditiveTheDoseIsClearedAndBackAnswersBack)
{
    GozaiRecord& r = mixture.Data;
    RecordText<32>(r, FileOffsets::RecyclingAdditiveName).Clear();
    r.TenkaRyo[1].Set(u"5"_s);
    r.SaiyoTenkaRyo.Set(u"3.0"_s);
    const int answer = Run([&] {
        EXPECT_EQ(Edit("Edit3")->text(), QString());
        EXPECT_EQ(Edit("Edit9")->text(), u"40_60"_s);
        EXPECT_TRUE(r.TenkaRyo[1].IsEmpty());
        Click("BitBtn1");
    });
    EXPECT_EQ(answer, StepBack);
    // The step was not made: back gives the record back as it was found.
    EXPECT_EQ(r.TenkaRyo[1].Str(), u"5"_s);
    EXPECT_FALSE(Saved());
}

// A dose stored beside points that give none (two on one dose) is neither
// shown nor kept; the window says why, at show and while the points are
// typed, without a message over it.
TEST_F(FormSaiTenkaryoTest, AStoredDoseBesidePointsThatGiveNoneIsDropped)
{
    GozaiRecord& r = mixture.Data;
    r.TenkaRyo[0].Set(u"5"_s);
    r.TenkaRyo[1].Set(u"5"_s);
    r.TenkaSinnyudo[0].Set(u"20"_s);
    r.TenkaSinnyudo[1].Set(u"45"_s);
    r.SaiyoTenkaRyo.Set(u"3.0"_s);
    const QString reason = u"針入度を入力した２点の添加量が同じため、添加量を求めることができません。"_s;
    const int answer = Run([&] {
        EXPECT_EQ(Edit("Edit6")->text(), QString());
        EXPECT_TRUE(mixture.Data.SaiyoTenkaRyo.IsEmpty());
        EXPECT_EQ(Child<QLabel>(f, "LabelNextReason")->text(), reason);
        Type("Edit4", "50");
        EXPECT_EQ(Child<QLabel>(f, "LabelNextReason")->text(), reason);
        // A dose typed by hand has no line to stand on either.
        Type("Edit6", "4.2");
        QTest::keyClick(Edit("Edit6"), Qt::Key_Return);
        EXPECT_EQ(Edit("Edit6")->text(), QString());
        EXPECT_TRUE(MessageScript::Shown().isEmpty());
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
}

// Points typed that cannot give a dose: the chart keeps its axes and shows
// the points, the window says why beside "次へ＞", no dose of an earlier
// keystroke stays, and "次へ＞" says so again and stores nothing.
struct NoDoseCase {
    const char* name;
    // The boxes typed into, in order, and what each takes.
    std::vector<std::pair<const char*, const char*>> typed;
    const char* reason;
};

class NoDoseTest : public FormSaiTenkaryoTest, public ::testing::WithParamInterface<NoDoseCase> {};

TEST_P(NoDoseTest, TheWindowSaysWhyAndNextStoresNoDose)
{
    const NoDoseCase& c = GetParam();
    const int answer = Run([&] {
        for (const auto& [box, text] : c.typed)
            Type(box, text);
        EXPECT_EQ(Edit("Edit6")->text(), QString());
        EXPECT_TRUE(mixture.Data.SaiyoTenkaRyo.IsEmpty());
        EXPECT_EQ(Child<QLabel>(f, "LabelNextReason")->text(), QString::fromUtf8(c.reason));
        EXPECT_TRUE(ShownBetweenPhrases(Child<QLabel>(f, "LabelNextReason")));
        // The axes are drawn.
        const QImage chart = Child<QLabel>(f, "Image1")->pixmap().toImage();
        int dark = 0;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x)
                dark += qGray(chart.pixel(x, y)) < 128;
        EXPECT_GT(dark, 2000);
        SaveShot(f, u"FormSaiTenkaryo-nodose-"_s + QString::fromLatin1(c.name));
        MessageScript::Reset();
        Click("BitBtn3");
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_EQ(MessageScript::ShownTexts()[0], QString::fromUtf8(c.reason) + u"\n「次へ＞」には進めません。"_s);
        // The box breaks its lines between phrases, and has none left to
        // break inside a word ("できませ" / "ん。").
        BoxLines lines;
        WhenModal([&](QWidget* box) {
            lines = ReadBoxLines(box);
            SaveShot(box, u"FormSaiTenkaryo-nodose-next-"_s + QString::fromLatin1(c.name));
            static_cast<QDialog*>(box)->reject();
        });
        ShowMessageBox(MessageScript::Shown()[0]);
        EXPECT_TRUE(lines.fit) << lines.lines.join(u'|').toStdString();
        EXPECT_TRUE(lines.lines.filter(u"求めることができません。"_s).size() == 1)
            << lines.lines.join(u'|').toStdString();
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
    EXPECT_EQ(answer, StepClose);
    EXPECT_FALSE(Saved());
}

INSTANTIATE_TEST_SUITE_P(
    PointSets, NoDoseTest,
    ::testing::Values(NoDoseCase{"OnePoint",
                                 {{"Edit2", "20"}},
                                 "針入度が２点以上入力されていないため、添加量を求めることができません。"},
                      // A dose read at "1" while "10" is typed into the first dose.
                      NoDoseCase{"TwoAtOneDose",
                                 {{"Edit2", "45"}, {"Edit3", "10"}, {"Edit4", "78"}, {"Edit1", "10"}},
                                 "針入度を入力した２点の添加量が同じため、添加量を求めることができません。"},
                      NoDoseCase{"AllPenetrationsEqual",
                                 {{"Edit2", "50"}, {"Edit3", "5"}, {"Edit4", "50"}, {"Edit7", "10"}, {"Edit8", "50"}},
                                 "添加量を増やしても針入度が大きくならないため、添加量を求めることができません。"}),
    [](const auto& info) { return std::string(info.param.name); });

// A design penetration or a point in full-width digits or with a comma would
// be read as 0 and give a negative dose; the box refuses it and keeps its value.
TEST_F(FormSaiTenkaryoTest, AValueThatIsNoPlainNumberIsRefusedAndTheDoseStays)
{
    // Replaces the box's text as typed through the input method, then Enter.
    auto retype = [&](const char* name, const QString& text) {
        QLineEdit* e = Edit(name);
        e->setFocus();
        e->selectAll();
        TypeCharacters(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    };
    Run([&] {
        Type("Edit2", "20");
        Type("Edit3", "5");
        Type("Edit4", "45");
        Type("Edit7", "10");
        Type("Edit8", "80");
        retype("Edit5", u"60"_s);
        EXPECT_EQ(Edit("Edit6")->text(), u"7.5"_s);
        auto refused = [&](const char* box, const QString& typed) {
            MessageScript::Reset();
            retype(box, typed);
            EXPECT_EQ(MessageScript::ShownTexts().size(), 1) << box;
            EXPECT_TRUE(MessageScript::ShownTexts().value(0).startsWith(u"「"_s + typed + u"」"_s)) << box;
        };
        for (const QString& typed : {u"４５"_s, u"4,5"_s}) {
            refused("Edit5", typed);
            EXPECT_EQ(Edit("Edit5")->text(), u"60"_s);
            EXPECT_EQ(Edit("Edit6")->text(), u"7.5"_s);
            EXPECT_EQ(mixture.Data.SekkeiSinnyudo.Str(), u"60"_s);
        }
        SaveShot(f, u"FormSaiTenkaryo-refused"_s);
        refused("Edit4", u"４５"_s);
        EXPECT_EQ(Edit("Edit4")->text(), u"45"_s);
        EXPECT_EQ(mixture.Data.TenkaSinnyudo[1].Str(), u"45"_s);
        // A point follows what is typed while it is a number: the box goes
        // back to "4", its last number, which the record holds as well.
        refused("Edit4", u"4,5"_s);
        EXPECT_EQ(Edit("Edit4")->text(), u"4"_s);
        EXPECT_EQ(mixture.Data.TenkaSinnyudo[1].Str(), u"4"_s);
        retype("Edit4", u"45"_s);
        MessageScript::Reset();
        retype("Edit5", u"50"_s);
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        EXPECT_EQ(mixture.Data.SekkeiSinnyudo.Str(), u"50"_s);
        EXPECT_EQ(Edit("Edit6")->text(), u"6.3"_s);
        MessageScript::Queue(mrYes);
        Click("BitBtn4");
    });
}

// A design penetration or a dose typed and left in one of the ways a user
// leaves a box: whatever the way, the window shows and "次へ＞" saves what
// Enter gives, the dose found for the penetration shown or the dose typed.
struct BoxLeft {
    const char* name;
    // Leaves the box, its text typed.
    std::function<void(QLineEdit* box, QWidget* window)> leave;
};

const BoxLeft kWaysOut[] = {
    {"Enter", [](QLineEdit* box, QWidget*) { QTest::keyClick(box, Qt::Key_Return); }},
    {"Tab", [](QLineEdit* box, QWidget*) { QTest::keyClick(box, Qt::Key_Tab); }},
    {"ClickOnAnotherBox",
     [](QLineEdit*, QWidget* window) { QTest::mouseClick(Child<QLineEdit>(window, "Edit9"), Qt::LeftButton); }},
    // "次へ＞" clicked with the text still in the box.
    {"ClickOnNext", [](QLineEdit*, QWidget*) {}},
};

struct LeftBoxCase {
    const char* box;
    const char* typed;
};

class LeftBoxTest : public FormSaiTenkaryoTest, public ::testing::WithParamInterface<LeftBoxCase> {
protected:
    struct Outcome {
        QString penetration, dose;
        QString savedPenetration, savedDose, savedZero;
    };
    Outcome Leave(const BoxLeft& way)
    {
        TearDown();
        SetUp();
        SetMeasuredCurve(u"50"_s, u"6.3"_s);
        Outcome out;
        const int answer = Run([&] {
            QLineEdit* box = Edit(GetParam().box);
            TypeInBox(box, QString::fromLatin1(GetParam().typed));
            way.leave(box, f);
            out.penetration = Edit("Edit5")->text();
            out.dose = Edit("Edit6")->text();
            QuickClick(Child<QPushButton>(f, "BitBtn3"));
            if (f->isVisible()) {
                ADD_FAILURE() << way.name << ": 次へ did not go on";
                MessageScript::Queue(mrYes);
                Click("BitBtn4");
            }
        });
        EXPECT_EQ(answer, StepNext) << way.name;
        EXPECT_TRUE(MessageScript::Shown().isEmpty()) << way.name;
        const GozaiRecord saved = SavedFile();
        out.savedPenetration = saved.SekkeiSinnyudo.Str();
        out.savedDose = saved.SaiyoTenkaRyo.Str();
        out.savedZero = saved.ZeroTenkaSinnyudo.Str();
        return out;
    }
};

TEST_P(LeftBoxTest, EveryWayOutOfTheBoxComputesAndSavesWhatEnterDoes)
{
    const Outcome entered = Leave(kWaysOut[0]);
    ASSERT_NE(entered.dose, u"6.3"_s);
    for (const BoxLeft& way : kWaysOut) {
        SCOPED_TRACE(way.name);
        const Outcome out = Leave(way);
        if (std::string_view(way.name) != "ClickOnNext") {
            EXPECT_EQ(out.penetration, entered.penetration);
            EXPECT_EQ(out.dose, entered.dose);
        }
        EXPECT_EQ(out.savedPenetration, entered.savedPenetration);
        EXPECT_EQ(out.savedDose, entered.savedDose);
        EXPECT_EQ(out.savedZero, entered.savedZero);
        // What is saved is what Enter shows.
        EXPECT_EQ(out.savedPenetration, entered.penetration);
        EXPECT_EQ(out.savedDose, entered.dose);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, LeftBoxTest,
                         ::testing::Values(LeftBoxCase{"Edit5", "60"},
                                           // A dose typed finer than the record keeps it.
                                           LeftBoxCase{"Edit6", "4.25"}),
                         [](const auto& info) {
                             return std::string(info.param.box) == "Edit5" ? "DesignPenetration" : "Dose";
                         });

// A box left with the text it held computes nothing: a dose adjusted by hand
// stays when the design penetration is passed through, retyped as it was; a
// penetration refused is told once, and 次へ＞ goes no further.
TEST_F(FormSaiTenkaryoTest, ABoxLeftUnchangedKeepsTheDoseAndARefusalIsToldOnce)
{
    SetMeasuredCurve(u"50"_s, u"4.2"_s);
    const int answer = Run([&] {
        EXPECT_EQ(Edit("Edit6")->text(), u"4.2"_s);
        TypeInBox(Edit("Edit5"), u"50"_s);
        QTest::keyClick(Edit("Edit5"), Qt::Key_Tab);
        EXPECT_EQ(Edit("Edit6")->text(), u"4.2"_s);
        TypeInBox(Edit("Edit5"), u"4,5"_s);
        MessageScript::Reset();
        QuickClick(Child<QPushButton>(f, "BitBtn3"));
        QCoreApplication::processEvents();
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
        EXPECT_TRUE(MessageScript::ShownTexts()[0].startsWith(u"「4,5」"_s));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(Edit("Edit5")->text(), u"50"_s);
        EXPECT_EQ(Edit("Edit6")->text(), u"4.2"_s);
        MessageScript::Reset();
        QuickClick(Child<QPushButton>(f, "BitBtn3"));
        EXPECT_TRUE(MessageScript::Shown().isEmpty());
    });
    EXPECT_EQ(answer, StepNext);
    EXPECT_EQ(SavedFile().SaiyoTenkaRyo.Str(), u"4.2"_s);
    EXPECT_EQ(SavedFile().SekkeiSinnyudo.Str(), u"50"_s);
}
