/*
 * Edits the half-width of the density scatter band and reruns the back calculation for the ticked
 * tested contents on the Marshall test window. The band is stored as a setting in the form "-h_h".
 * Showing the dialog reads that setting back into the edit box, and "再実行" writes it before
 * calculating. The arrow buttons no longer step their own value; they scroll the Marshall window's
 * grid. Every use of that window is skipped when FormMrs is null.
 */
#include "simulation/gui/FormMrsZuhyoSim.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <algorithm>

#include "design/gui/FormMrs.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/ReportErrors.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/VaSpread.h"
#include "simulation/ChartSim.h"
#include "simulation/Mrs.h"
#include "simulation/MrsSimulation.h"
#include "ui_FormMrsZuhyoSim.h"

using namespace Qt::StringLiterals;

namespace {
// The setting holds the band as "-h_h", for example "-0.02_0.02".
constexpr const char* kBandSetting = "Mrs_Jitumitubaratuki";
}

TFormMrsZuhyoSim::TFormMrsZuhyoSim(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TFormMrsZuhyoSim>())
{
    ui->setupUi(this);
    // Answered only by "ＯＫ": no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Edit1 = ui->Edit1;
    CheckBoxes = {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5,
                  ui->CheckBox6, ui->CheckBox7, ui->CheckBox8, ui->CheckBox9};
    // The arrows scroll the Marshall grid group by group; up goes back.
    for (QToolButton* b : {ui->UpDown1->UpButton(), ui->UpDown1->DownButton()})
        disconnect(b, &QToolButton::clicked, ui->UpDown1, nullptr);
    // Once the up-down's own handlers are cut, each click moves position_ by one instead of
    // changing the up-down's value.
    connect(ui->UpDown1->UpButton(), &QToolButton::clicked, this, [this] { Scroll(-1); });
    connect(ui->UpDown1->DownButton(), &QToolButton::clicked, this, [this] { Scroll(1); });
    connect(ui->Button1, &QPushButton::clicked, this, &TFormMrsZuhyoSim::Rerun);
    connect(ui->Button2, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(ui->Button3, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
}

TFormMrsZuhyoSim::~TFormMrsZuhyoSim() = default;

void TFormMrsZuhyoSim::showEvent(QShowEvent* event)
{
    // Position and text are set only on shows the program requests, so restoring a minimised
    // dialog keeps what the user typed.
    if (!event->spontaneous()) {
        if (FormMrs)
            MoveOnScreen(this, QPoint(x(), FormMrs->y()));
        const QString band = ReadRegString(QString::fromLatin1(kBandSetting));
        // With no stored band the box shows 0.010; otherwise it shows the band's upper bound, so
        // "-0.02_0.02" shows 0.020.
        Edit1->setText(band.isEmpty() ? u"0.010"_s : FormatFloat(u"0.000"_s, RangeUpper(band)));
    }
    QDialog::showEvent(event);
}

void TFormMrsZuhyoSim::Rerun()
{
    // A half-width that is no positive number gives the default band.
    const QString half = Edit1->text();
    // For example, a half of "0.02" stores "-0.02_0.02", while "0", "-1" or text that is no number
    // stores "-0.01_0.01". The typed text, not the parsed number, goes into the string.
    const QString band = StrToFloatSafe(half) > 0 ? u"-"_s + half + u"_"_s + half : u"-0.01_0.01"_s;
    WriteRegString(QString::fromLatin1(kBandSetting), band);
    bool selected[kMarshallTestedGroups];
    for (int j = 0; j < kMarshallTestedGroups; ++j)
        selected[j] = CheckBoxes[j]->isChecked();
    if (FormMrs)
        BackCalculateOnMarshallWindow(*FormMrs, selected);
}

void TFormMrsZuhyoSim::SetAll(bool on)
{
    for (QCheckBox* box : CheckBoxes)
        box->setChecked(on);
}

void TFormMrsZuhyoSim::Scroll(int delta)
{
    // position_ stays within 0 to 11 and the grid's top row becomes position_ * 6 + 4, so position
    // 2 puts row 16 at the top.
    position_ = std::clamp(position_ + delta, 0, 11);
    if (FormMrs)
        FormMrs->vaSpread12->SetTopRow(position_ * 6 + 4);
}

void BackCalculateOnMarshallWindow(TFormMrs& marshall, const bool (&selected)[kMarshallTestedGroups])
{
    ReportErrors([&] {
        GozaiRecord& r = Gozai->Data;
        TMrs().LoadSimSettings(r.Marshall.SimSettingsName.Str());
        // The grid is read by the computation: it starts from the record.
        marshall.ShowData();
        BackCalculateSpecimens(r, MrsSimSettei, selected, DensityScatterBand());
        // The drawn specimens are shown, then the test is computed over them, and the whole window
        // is shown again with the results.
        marshall.ShowSpecimens();
        marshall.CalculateMarshallTest();
        marshall.ShowData();
    });
}
