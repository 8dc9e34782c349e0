#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormSaiTenkaryo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/BoxDefault.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/TypeKeys.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

const QString kQuestion = u"入力した値は保存されません。\r閉じますか？"_s;

// A step that puts itself back as it opened on "閉じる", and one value the
// user types into it.
struct TypingStep {
    const char* step;
    // Fills the record for the step and creates its window.
    std::function<QDialog*(GozaiRecord&)> open;
    // Types `text` where the step takes the value, as the user does.
    std::function<void(QDialog*, const QString&)> type;
    // The value as the window shows it, and as the record holds it.
    std::function<QString(QDialog*)> shown;
    std::function<QString(const GozaiRecord&)> stored;
    QString typed;
};

void PrintTo(const TypingStep& c, std::ostream* out)
{
    *out << c.step;
}

// The Marshall test in the mode of its step, with one specimen of 6.30 cm
// in the step's first group.
QDialog* MarshallStep(GozaiRecord& r, int mode, int group)
{
    MixtureSamples::FillMarshallStart(r);
    for (int g = kMarshallTestedGroups; g < kMarshallShownGroups; ++g)
        r.Marshall.Groups[g].AsphaltContent.Set(u"5.0"_s);
    MarshallSpecimen& s = r.Marshall.Groups[group].Specimens[0];
    const char* values[6] = {"6.30", "1180.5", "690.2", "1182.0", "95", "30"};
    ShortString<8>* fields[6] = {&s.Thickness, &s.MassInAir, &s.MassInWater, &s.SsdMass, &s.GaugeReading, &s.Flow};
    for (int k = 0; k < 6; ++k)
        fields[k]->Set(QString::fromLatin1(values[k]));
    FormMrs = new TFormMrs;
    FormMrs->SetMode(mode, 635);
    return FormMrs;
}

TypingStep MarshallThickness(const char* step, int mode, int group)
{
    const int row = TFormMrs::SpecimenRow(group, 0);
    return {step,
            [=](GozaiRecord& r) { return MarshallStep(r, mode, group); },
            [=](QDialog*, const QString& text) { TypeInCell(FormMrs->vaSpread12, 3, row, text); },
            [=](QDialog*) { return FormMrs->vaSpread12->GetCellText(3, row); },
            [=](const GozaiRecord& r) { return r.Marshall.Groups[group].Specimens[0].Thickness.Str(); },
            u"6.45"_s};
}

const TypingStep kSteps[] = {
    {"4 additive dose",
     [](GozaiRecord& r) -> QDialog* {
         RecordText<32>(r, FileOffsets::RecyclingAdditiveName).Set(u"再生添加剤A"_s);
         r.SinnyudoKikaku.Set(u"40_60"_s);
         // The binder's design penetration, which a point typed brings back.
         r.SekkeiSinnyudo.Set(u"45"_s);
         const char* doses[] = {"0", "5", "10"};
         const char* pens[] = {"20", "45", "80"};
         for (int i = 0; i < 3; ++i) {
             r.TenkaRyo[i].Set(QString::fromLatin1(doses[i]));
             r.TenkaSinnyudo[i].Set(QString::fromLatin1(pens[i]));
         }
         // The dose the points give, stored: typed back, they give it again.
         r.SaiyoTenkaRyo.Set(u"5.5"_s);
         return FormSaiTenkaryo = new TFormSaiTenkaryo;
     },
     [](QDialog* w, const QString& text) { TypeInBox(Child<QLineEdit>(w, "Edit8"), text); },
     [](QDialog* w) { return Child<QLineEdit>(w, "Edit8")->text(); },
     [](const GozaiRecord& r) { return r.TenkaSinnyudo[2].Str(); }, u"90"_s},
    MarshallThickness("8 Marshall test", 0, 0),
    {"9 Marshall charts",
     [](GozaiRecord& r) -> QDialog* {
         MixtureSamples::FillMarshallChartGroups(r, u"8.90"_s);
         return FormMrsZuhyo = new TFormMrsZuhyo;
     },
     // The stability of the first tested content, row 6 of the data grid.
     [](QDialog*, const QString& text) { TypeInCell(FormMrsZuhyo->vaSpread11, 3, 6, text); },
     [](QDialog*) { return FormMrsZuhyo->vaSpread11->GetCellText(3, 6); },
     // The value the grid shows again: a correction stands in the markers.
     [](const GozaiRecord& r) { return GridValue(r, 3, 0); }, u"8.60"_s},
    MarshallThickness("11 standard Marshall test", 1, kMarshallStandardGroup),
    MarshallThickness("15 plant Marshall test", 2, kMarshallPlantStandardGroup),
};

class CloseWithTypedValuesTest : public TestEnv, public ::testing::WithParamInterface<TypingStep> {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString("value1", "false");
        MixtureSamples::FillSampleMixture(mixture.Data);
        Gozai = &mixture;
        window = GetParam().open(mixture.Data);
        MessageScript::Reset();
    }
    void TearDown() override
    {
        delete window;
        Gozai = nullptr;
        TestEnv::TearDown();
    }
    // The two ways the user closes the step.
    void Close(bool closeBox)
    {
        if (closeBox)
            PressCloseBox(window);
        else
            Child<QPushButton>(window, "BitBtn4")->click();
    }
    TGozai mixture;
    QDialog* window = nullptr;
};

}  // namespace

// Typed values are only dropped when the user says so: "閉じる" and the close
// box ask, and the answer that Enter gives keeps the window and the values.
TEST_P(CloseWithTypedValuesTest, ClosingAfterTypingAsksAndKeepsByDefault)
{
    const TypingStep& c = GetParam();
    QString original;
    WhenModalIs(window, [&] {
        [&] {
            original = c.shown(window);
            ASSERT_NE(original, c.typed);
            c.type(window, c.typed);
            ASSERT_EQ(c.shown(window), c.typed);
            for (const bool closeBox : {false, true}) {
                SCOPED_TRACE(closeBox ? "close box" : "閉じる");
                MessageScript::Reset();
                Close(closeBox);
                ASSERT_EQ(MessageScript::ShownTexts(), QStringList{kQuestion});
                const MessageRequest& asked = MessageScript::Shown()[0];
                EXPECT_EQ(asked.buttons, mbYesNo);
                EXPECT_EQ(DefaultAnswer(asked), mrNo);
                // Unanswered, the question took its default: the step stays.
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(c.shown(window), c.typed);
            }
            // The box as the user sees it: Enter presses いいえ.
            const BoxDefault enter = PressEnterInBox(MessageScript::Shown()[0], window,
                                                     u"CloseWithTypedValues-"_s + QString::fromLatin1(c.step));
            EXPECT_EQ(enter.button, u"いいえ(&N)"_s);
            EXPECT_EQ(enter.answer, mrNo);
        }();
        // はい drops what was typed.
        MessageScript::Reset();
        MessageScript::Queue(mrYes);
        Close(false);
    });
    const QString before = c.stored(mixture.Data);
    EXPECT_EQ(window->exec(), StepClose);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{kQuestion});
    EXPECT_EQ(c.stored(mixture.Data), before);
    EXPECT_NE(c.stored(mixture.Data), c.typed);
}

// Nothing typed, or a value typed back to what it was: the step closes at
// once, by either way, without a question.
TEST_P(CloseWithTypedValuesTest, NothingTypedClosesWithoutAQuestion)
{
    const TypingStep& c = GetParam();
    for (const bool typedBack : {false, true})
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(
                QString(u"%1, %2"_s)
                    .arg(typedBack ? u"typed back"_s : u"nothing typed"_s, closeBox ? u"close box"_s : u"閉じる"_s)
                    .toStdString());
            MessageScript::Reset();
            WhenModalIs(window, [&] {
                if (typedBack) {
                    const QString original = c.shown(window);
                    c.type(window, c.typed);
                    c.type(window, original);
                }
                Close(closeBox);
            });
            EXPECT_EQ(window->exec(), StepClose);
            EXPECT_EQ(MessageScript::ShownTexts(), QStringList());
        }
}

// "＜前へ" puts the step back as well, so it asks alike: the default keeps
// the window and the value, はい goes back with the record as it was.
TEST_P(CloseWithTypedValuesTest, GoingBackAfterTypingAsksAndKeepsByDefault)
{
    const TypingStep& c = GetParam();
    const QString backQuestion = u"入力した値は保存されません。\r前の手順に戻りますか？"_s;
    WhenModalIs(window, [&] {
        c.type(window, c.typed);
        MessageScript::Reset();
        Child<QPushButton>(window, "BitBtn1")->click();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{backQuestion});
        EXPECT_EQ(DefaultAnswer(MessageScript::Shown().value(0)), mrNo);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(c.shown(window), c.typed);
        MessageScript::Reset();
        MessageScript::Queue(mrYes);
        Child<QPushButton>(window, "BitBtn1")->click();
    });
    const QString before = c.stored(mixture.Data);
    EXPECT_EQ(window->exec(), StepBack);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{backQuestion});
    EXPECT_EQ(c.stored(mixture.Data), before);
    EXPECT_NE(c.stored(mixture.Data), c.typed);
}

INSTANTIATE_TEST_SUITE_P(StepsThatPutThemselvesBack, CloseWithTypedValuesTest, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<TypingStep>& info) {
                             QString name = QString::fromLatin1(info.param.step);
                             name.replace(u' ', u'_');
                             return u"Step"_s.append(name).toStdString();
                         });
