/*
 * Opens three entry windows for tests: each sets up what the window needs, shows it and fills its
 * boxes and grid cells. The summary and density windows then emit their grid's Enter key press so
 * the grid computes, with yes answers queued beforehand.
 */
#include "tests/support/gui/EntryWindows.h"

#include <QCheckBox>
#include <utility>

#include "data/UnitRyudoKikaku.h"
#include "data/gui/FormRyudoKikaku.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "quality/gui/FormKotuzaiSikenItiranhyo.h"
#include "quality/gui/FormMitudoKyusuiSiken.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/ComboPick.h"

using namespace Qt::StringLiterals;

namespace EntryWindows {

QWidget* GradingStandard()
{
    // Defaults are written only when CreateTable returns true; otherwise the stored standards are
    // used as they are.
    if (UnitRyudoKikaku::TRyudoKikaku::CreateTable())
        UnitRyudoKikaku::TRyudoKikaku().FillDefaults();
    auto* w = new TFormRyudoKikaku;
    w->show();
    ChooseFromList(Child<TComboBox>(w, "ComboBox1"), u"[S2]S-13"_s);
    return w;
}

QWidget* AggregateSummaryGrading()
{
    for (int i = 0; i < 3; ++i)
        MessageScript::Queue(mrYes);
    auto* w = new TFormKotuzaiSikenItiranhyo;
    MessageScript::Reset();
    w->show();
    w->ComboBox1->SetText(u"６号砕石"_s);
    w->ComboBox5->SetText(u"2009/06/15"_s);
    // Rows 4 to 12 get 100, 90, down to 20 in column 1 and 90_100, 80_100, down to 10_100 in
    // column 2.
    for (int r = 4; r <= 12; ++r) {
        w->vaSpread12->SetCellText(1, r, QString::number(100 - 10 * (r - 4)));
        w->vaSpread12->SetCellText(2, r, QString::number(90 - 10 * (r - 4)) + u"_100"_s);
    }
    w->CheckBox2->setChecked(true);
    w->vaSpread12->SetActiveCell(1, 4);
    QChar enter(u'\r');
    emit w->vaSpread12->KeyPress(enter);
    return w;
}

QWidget* DensityTest()
{
    MessageScript::Queue(mrYes);
    MessageScript::Queue(mrYes);
    auto* w = new TFormMitudoKyusuiSiken;
    MessageScript::Reset();
    w->show();
    w->ComboBox1->SetText(u"6号砕石"_s);
    w->ComboBox2->SetText(u"2004/03/15"_s);
    const std::pair<int, const char*> coarse[] = {{2, "1523.4"}, {3, "520.0"},  {5, "1630.0"},
                                                  {6, "1000.0"}, {8, "0.9970"}, {12, "993.5"}};
    // Each value goes into both columns 4 and 5; for example, row 8 gets 0.9970 twice.
    for (const auto& [row, text] : coarse)
        for (int col = 4; col <= 5; ++col)
            w->vaSpread11->SetCellText(col, row, QString::fromLatin1(text));
    QChar enter(u'\r');
    emit w->vaSpread11->KeyPress(enter);
    return w;
}

}  // namespace EntryWindows
