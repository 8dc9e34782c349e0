/*
 * Exercises TFormGokakuHanteiti over a definition that the fixture fills and a plant saved in each
 * test. Open builds the window and, when a choice is given, first registers a handler that answers
 * the FormGokakuHanteitiKeisanHouhou chooser with that button, because show raises the chooser.
 * Tests read label, line edit and grid texts through Child lookups, toggle the two check boxes and
 * verify that the settings are written. They also cover printing, PDF output and the launch from
 * the definition editor, which sets GokakuGozaiDef and GokakuPlant while the window is up and
 * clears them afterwards.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "data/gui/FrmEditGozaiDefH.h"
#include "foundation/Conv.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/PrevX.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "quality/GokakuHanteiti.h"
#include "quality/gui/FormGokakuHanteiti.h"
#include "quality/gui/FormGokakuHanteitiKeisanHouhou.h"
#include "tests/support/GokakuSamples.h"
#include "tests/support/PrintEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

class FormGokakuTest : public GokakuTestEnv {
protected:
    // The window shown over the definition; a recycled one answers the
    // chooser with the button named.
    std::unique_ptr<TFormGokakuHanteiti> Open(const char* choice = nullptr)
    {
        auto w = std::make_unique<TFormGokakuHanteiti>();
        // The handler must exist before show, since showing the window is what raises the chooser.
        if (choice)
            WhenModal([choice](QWidget* m) {
                EXPECT_EQ(m, FormGokakuHanteitiKeisanHouhou);
                SaveShot(m, "gokaku-chooser");
                Child<QPushButton>(m, choice)->click();
            });
        w->show();
        return w;
    }
    QString Cell(QWidget* w, const char* grid, int c, int r) { return Child<TvaSpread>(w, grid)->GetCellText(c, r); }
    QString Edit(QWidget* w, const char* name) { return Child<QLineEdit>(w, name)->text(); }
};

}  // namespace

TEST_F(FormGokakuTest, PlainMixtureAsksNothingAndFollowsTheDecimalsSetting)
{
    SaveStandardPlant(SamplePlant(0, {"1", "2", "3", "4"}));
    std::array<double, 14> d = PlainRatios();
    // The ratio at index 4 moves onto index 3, so the sum stays the same and that bin is left
    // empty.
    d[3] += d[4];
    d[4] = 0;
    FillDefinition(*def, d, gkHyosoKiso);
    auto w = Open();
    EXPECT_EQ(Child<QLabel>(w.get(), "Label9")->text(), "");
    EXPECT_EQ(Child<QLabel>(w.get(), "Label10")->text(), u"プラント:第一プラント"_s);
    EXPECT_EQ(Child<QLabel>(w.get(), "Label11")->text(), u"バッチ重量:2000"_s);
    EXPECT_TRUE(Child<QCheckBox>(w.get(), "CheckBox1")->isVisible());
    // Each cell shows a target followed by its tolerance in brackets, with two decimals while the
    // setting is off.
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 1, 1), u"1800.00(-108.00～108.00)"_s);
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 2, 1), "");
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 2, 4), u"5.50(-0.80～0.80)"_s);
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 1, 6), "");
    EXPECT_EQ(Edit(w.get(), "Edit2"), "1800.00");
    EXPECT_EQ(Edit(w.get(), "Edit8"), "0.00");
    // Bins 5 and 6 unnamed: hidden, their zeros still written.
    TvaSpread* g = Child<TvaSpread>(w.get(), "vaSpread11");
    EXPECT_EQ(g->ColumnWidth(5), 0);
    EXPECT_EQ(g->ColumnWidth(6), 0);
    EXPECT_GT(g->ColumnWidth(4), 0);
    EXPECT_EQ(g->GetCellText(5, 2), "0.00");
    EXPECT_EQ(g->GetCellText(12, 0), u"合計"_s);
    EXPECT_EQ(g->GetCellText(12, 2), "2000.00");
    SaveShot(w.get(), "gokaku-window-plain");

    // The click stores true under kGokakuV1ketaSetting and redraws at one decimal, so 1800.00
    // becomes 1800.0 and Edit1 shows 2000.0.
    Child<QCheckBox>(w.get(), "CheckBox1")->click();
    EXPECT_EQ(ReadRegString(kGokakuV1ketaSetting), "true");
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 1, 1), u"1800.0(-108.0～108.0)"_s);
    EXPECT_EQ(Edit(w.get(), "Edit1"), "2000.0");
    w.reset();

    // Opening again with the setting on shows one decimal at once.
    w = Open();
    EXPECT_TRUE(Child<QCheckBox>(w.get(), "CheckBox1")->isChecked());
    EXPECT_EQ(Edit(w.get(), "Edit2"), "1800.0");
}

TEST_F(FormGokakuTest, RecycledMixtureAsksForTheGuidelineFirst)
{
    SaveStandardPlant(SamplePlant(0));
    WriteRegString(kGokakuV1ketaSetting, "true");
    FillDefinition(*def, RecycledRatios(), gkHyosoKiso, u"再生密粒度13"_s);
    // BitBtn2 in the chooser selects gmGuideline, and Label9 then names that guideline.
    auto w = Open("BitBtn2");
    EXPECT_EQ(GokakuHanteiti->KeisanHouhou, gmGuideline);
    EXPECT_EQ(Child<QLabel>(w.get(), "Label9")->text(), u"アスファルト舗装再生利用ガイドライン"_s);
    EXPECT_FALSE(Child<QCheckBox>(w.get(), "CheckBox1")->isVisible());
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 1, 2), u"300.00(-95.30～95.30)"_s);
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 1, 6), u"800.00(-40.80～40.80)"_s);
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 2, 6), u"40.00(-6.00～6.00)"_s);
    EXPECT_EQ(Edit(w.get(), "Edit8"), "1200.00");
    SaveShot(w.get(), "gokaku-window-recycled");
    w.reset();

    // The first row decides the question and the decimals, the second the formulas.
    def->Haigoritu[1]->D = PlainRatios();
    // The decimals setting is off before opening, and the chooser is answered with BitBtn3 this
    // time.
    WriteRegString(kGokakuV1ketaSetting, "false");
    w = Open("BitBtn3");
    EXPECT_EQ(Child<QLabel>(w.get(), "Label9")->text(), u"舗装再生便覧"_s);
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 2, 4), u"5.50(-0.80～0.80)"_s);
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 1, 5), "");
}

TEST_F(FormGokakuTest, WalkwayAndTheBinBeforeTheLast)
{
    SaveStandardPlant(SamplePlant(1));
    std::array<double, 14> d = PlainRatios();
    // Moving index 4's ratio onto index 0 leaves the last named bin unused.
    d[0] += d[4];
    d[4] = 0;  // the last named bin unused
    FillDefinition(*def, d, gkHyosoKiso);
    auto w = Open();
    const QString before = Cell(w.get(), "vaSpread12", 1, 2);
    EXPECT_EQ(before.left(7), "1500.00");
    // CheckBox2 stores true under kGokakuChokkinSetting and raises the row 2 target from 1500.00
    // to 1800.00, with Edit6 at 100.00.
    Child<QCheckBox>(w.get(), "CheckBox2")->click();
    EXPECT_EQ(ReadRegString(kGokakuChokkinSetting), "true");
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 1, 2).left(7), "1800.00");
    EXPECT_EQ(Edit(w.get(), "Edit6"), "100.00");
    w.reset();

    // With Kosyu at gkHodo, rows 1 and 2 of columns 1 and 2 are emptied, while row 3 keeps a
    // value.
    def->Kosyu = gkHodo;
    w = Open();
    for (int c : {1, 2})
        for (int r : {1, 2})
            EXPECT_EQ(Cell(w.get(), "vaSpread12", c, r), "") << c << r;
    EXPECT_NE(Cell(w.get(), "vaSpread12", 1, 3), "");
}

TEST_F(FormGokakuTest, NoAggregateTellsTheUser)
{
    // A plant built with "0" as the last argument leaves no aggregate. The window shows the
    // message, leaves the targets empty and keeps Edit2 at 0.00.
    SaveStandardPlant(SamplePlant(0, {"1"}, "0"));
    FillDefinition(*def, PlainRatios(), gkHyosoKiso);
    auto w = Open();
    EXPECT_TRUE(MessageScript::ShownTexts().contains(GokakuNoAggregateMessage()));
    EXPECT_EQ(Cell(w.get(), "vaSpread12", 1, 1), "");
    EXPECT_EQ(Edit(w.get(), "Edit2"), "0.00");
}

TEST_F(FormGokakuTest, PrintPreviewsBothPagesAndCloses)
{
    SaveStandardPlant(SamplePlant(0));
    FillDefinition(*def, RecycledRatios(), gkAnteiSyori, u"再生粗粒度20"_s);
    auto w = Open("BitBtn1");
    WriteRegString("hin_fitprn", "true");
    int pages = 0;
    QString title;
    // The settings dialog opens with 20 and 116 in its spin boxes and Edit1 disabled. Button6
    // opens the preview, whose page count and title are captured for the checks after the click.
    WhenModal([&](QWidget* m) {
        auto* set = qobject_cast<TFormPrintSet*>(m);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->UpDown1->value(), 20);
        EXPECT_EQ(set->UpDown4->value(), 116);
        EXPECT_FALSE(set->Edit1->isEnabled());
        WhenModal([&](QWidget* p) {
            auto* preview = qobject_cast<TFormPreview*>(p);
            ASSERT_NE(preview, nullptr);
            pages = preview->PrevX1->PageCount();
            title = preview->PrevX1->Title;
            SaveShot(preview, "gokaku-preview");
            preview->reject();
        });
        set->Button6->click();  // プレビュー
    });
    Child<QPushButton>(w.get(), "BitBtn2")->click();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(title, u"計量自記記録の合格判定値計算表"_s);
    EXPECT_EQ(w->result(), mrYes);
}

TEST_F(FormGokakuTest, PdfOutputNeedsAnAdobePrinter)
{
    SaveStandardPlant(SamplePlant(0));
    FillDefinition(*def, PlainRatios(), gkHyosoKiso);
    // With both fake printers listed, PdfGokakuHanteiti selects index 1, the Distiller, and shows
    // nothing. With only the converter listed it shows the not-found message.
    UseFakePrinters({{"Adobe PDF Converter", FakeMetrics(600)}, {"Acrobat Distiller 9", FakeMetrics(600)}});
    auto w = Open();
    MessageScript::Reset();
    w->PdfGokakuHanteiti();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    EXPECT_EQ(Printer().PrinterIndex(), 1);

    UseFakePrinters({{"Adobe PDF Converter", FakeMetrics(600)}});
    w->PdfGokakuHanteiti();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"Acrobat Distiller または Adobe PDF が見つかりません"_s});
}

TEST_F(FormGokakuTest, TheEditorOpensTheWindowOverItsScreen)
{
    SaveStandardPlant(SamplePlant(0));
    // Both globals start null, so the later checks prove the editor set them and then cleared
    // them.
    GokakuGozaiDef = nullptr;
    GokakuPlant = nullptr;
    TfrmEditGozaiDefH editor;
    Child<TComboBox>(&editor, "ComboBox1")->setEditText(u"画面の合材"_s);
    // The name and the values in columns 1 and 12 of row 2 exist only on the editor's screen.
    // BitBtn3 opens the window over them, with a plant other than GozaiDefHPlant.
    Child<TvaSpread>(&editor, "vaSpread11")->SetCellText(1, 2, "90");
    Child<TvaSpread>(&editor, "vaSpread11")->SetCellText(12, 2, "10");
    QString name, wa;
    WhenModal([&](QWidget* m) {
        ASSERT_NE(qobject_cast<TFormGokakuHanteiti*>(m), nullptr);
        ASSERT_NE(GokakuGozaiDef, nullptr);
        EXPECT_NE(GokakuPlant, GozaiDefHPlant);
        name = GokakuGozaiDef->DataName;
        wa = Child<QLineEdit>(m, "Edit2")->text();
        Child<QPushButton>(m, "BitBtn1")->click();
    });
    Child<QPushButton>(&editor, "BitBtn3")->click();
    EXPECT_EQ(name, u"画面の合材"_s);
    EXPECT_EQ(wa, "1800.00");
    EXPECT_EQ(GokakuGozaiDef, nullptr);
    EXPECT_EQ(GokakuPlant, nullptr);
}
