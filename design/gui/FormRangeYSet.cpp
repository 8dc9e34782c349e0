/*
 * A dialog that edits the lower and upper y-axis bounds of six charts kept in the shared record,
 * Gozai->Data. ShowRanges fills twelve edits from ChartYMin and ChartYMax. SetClick writes the
 * edits back into the record and closes the dialog with result 1. Edits 1 to 6 map to ChartYMin[k]
 * and edits 7 to 12 to ChartYMax[k].
 */
#include "design/gui/FormRangeYSet.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/Gozai.h"
#include "foundation/gui/FitToScreen.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/FitCaptions.h"
#include "ui_FormRangeYSet.h"

GlobalWindow<TFormRangeYSet> FormRangeYSet;

TFormRangeYSet::TFormRangeYSet(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TFormRangeYSet>())
{
    ui->setupUi(this);
    // Its captions take the room their font needs; on a small screen it
    // scrolls above its button.
    FitCaptions(this);
    FitToScreen(this, {ui->Button1});
    // Each edit takes no more bytes than its record field holds, so the text Set receives in
    // SetClick fits the field.
    for (int k = 0; k < 6; ++k) {
        LimitBytes(Edit(k + 1), kFieldBytes<decltype(GozaiRecord::ChartYMin)>);
        LimitBytes(Edit(k + 7), kFieldBytes<decltype(GozaiRecord::ChartYMax)>);
    }
    connect(ui->Button1, &QPushButton::clicked, this, &TFormRangeYSet::SetClick);
}

TFormRangeYSet::~TFormRangeYSet()
{
    // The global is cleared only while it still points at this dialog.
    if (FormRangeYSet == this)
        FormRangeYSet = nullptr;
}

QLineEdit* TFormRangeYSet::Edit(int i) const
{
    // Finds the edit by its object name, so Edit(7) is "Edit7"; a number with no such child gives
    // nullptr.
    return findChild<QLineEdit*>(QString("Edit%1").arg(i));
}

void TFormRangeYSet::ShowRanges()
{
    const GozaiRecord& r = Gozai->Data;
    for (int k = 0; k < 6; ++k) {
        Edit(k + 1)->setText(r.ChartYMin[k].Str());
        Edit(k + 7)->setText(r.ChartYMax[k].Str());
    }
}

void TFormRangeYSet::SetClick()
{
    GozaiRecord& r = Gozai->Data;
    for (int k = 0; k < 6; ++k) {
        r.ChartYMin[k].Set(Edit(k + 1)->text());
        r.ChartYMax[k].Set(Edit(k + 7)->text());
    }
    // The record already holds the new bounds when the dialog closes with 1.
    done(1);
}
