#include <gtest/gtest.h>
#include <QLineEdit>
#include <QToolTip>
#include <functional>
#include <memory>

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
#include "tests/support/TestEnv.h"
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

}  // namespace
