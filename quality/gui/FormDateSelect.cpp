/*
 * A dialog with a checkable list of test dates for one data name and a chart of their
 * passing-percentage curves over the standard band. SetDates fills the list unchecked. showEvent
 * then checks every date and draws once, and each later check change redraws. drawing_ suppresses
 * redraws while the code itself changes check states. The chart borrows the shared
 * FuruiwakeSikenObj record, loading each checked date into it and restoring the shown one.
 */
#include "quality/gui/FormDateSelect.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/ReportErrors.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/gui/FuruiwakeChart.h"
#include "ui_FormDateSelect.h"

TFormDateSelect::TFormDateSelect(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormDateSelect>())
{
    ui->setupUi(this);
    CheckListBox1 = ui->CheckListBox1;
    Image1 = ui->Image1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    CentreOnScreen(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
    // itemChanged also fires for programmatic check changes, so the flag keeps bulk updates from
    // drawing once per item.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        if (!drawing_)
            DrawChart();
    });
}

TFormDateSelect::~TFormDateSelect() = default;

void TFormDateSelect::SetDates(const QString& dataName, const QStringList& dates)
{
    dataName_ = dataName;
    // Creating items and setting their check state emits itemChanged for each one, so drawing is
    // held off until the list is complete.
    drawing_ = true;
    CheckListBox1->clear();
    for (const QString& d : dates) {
        auto* item = new QListWidgetItem(d, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    drawing_ = false;
}

QStringList TFormDateSelect::CheckedDates() const
{
    QStringList dates;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            dates << CheckListBox1->item(i)->text();
    return dates;
}

void TFormDateSelect::showEvent(QShowEvent* event)
{
    // All dates start checked on every show; with redraws held off, the chart is drawn a single
    // time after the loop.
    drawing_ = true;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Checked);
    drawing_ = false;
    DrawChart();
    QDialog::showEvent(event);
}

void TFormDateSelect::DrawChart()
{
    // Without the shared record (the main test window not alive) there is nothing to draw with, so
    // it returns silently.
    TFuruiwakeSiken* test = FuruiwakeSikenObj;
    if (!test)
        return;
    ReportErrors([&] {
        std::array<QString, 19> ranges;
        for (int i = 0; i < 19; ++i)
            ranges[i] = test->Kikaku.Range(i);
        QList<std::array<QString, 19>> curves;
        if (!dataName_.isEmpty()) {
            // The shared record is the one the main window is editing, so its name and date are
            // kept here and reloaded after the loop.
            const QString name = test->DataName;
            const TDateTime shown = test->Hiduke;
            for (const QString& date : CheckedDates()) {
                test->LoadByNameDate(dataName_, StrToDateLoose(date));
                curves << test->Tuka_per;
            }
            // The reload runs only after every checked date has been read. If a load in the loop
            // throws, this restore is skipped along with the drawing.
            test->LoadByNameDate(name, shown);
        }
        ShowFuruiwakeChart(Image1, ranges, psSolid, curves);
    });
}
