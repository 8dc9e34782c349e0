#include "quality/gui/FormSelectData.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "foundation/gui/CentreOnScreen.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "ui_FormSelectData.h"

TFormSelectData::TFormSelectData(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormSelectData>())
{
    ui->setupUi(this);
    PageControl1 = ui->PageControl1;
    PageControl2 = ui->PageControl2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    lists_ = {ui->ListBox1, ui->ListBox2, ui->ListBox3, ui->ListBox4, ui->ListBox5,
              ui->ListBox6, ui->ListBox7, ui->ListBox8, ui->ListBox9, ui->ListBox10};
    CentreOnScreen(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // Without a selected line there is nothing to choose: the dialog stays.
        if (!List(CurrentKind())->currentItem())
            return;
        // A mixture left unconverted, or a file gone since it was listed, is
        // no choice: the dialog stays, so the caller's screen stays as it is.
        bool chosen = false;
        if (ReportErrors([&] { chosen = Choose(); }) && chosen)
            done(1);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
    for (int i = 0; i < 9; ++i)
        connect(lists_[i], &QListWidget::itemDoubleClicked, BitBtn1, &QPushButton::click);
    // A mix definition is chosen with a single click.
    connect(ui->ListBox10, &QListWidget::itemClicked, BitBtn1, &QPushButton::click);
}

TFormSelectData::~TFormSelectData() = default;

QListWidget* TFormSelectData::List(SelectDataKind kind) const
{
    return lists_[int(kind)];
}

void TFormSelectData::SetTabVisible(SelectDataKind kind, bool visible)
{
    if (kind != SelectDataKind::QualityMix)
        PageControl2->setTabVisible(int(kind), visible);
}

void TFormSelectData::SetActiveKind(SelectDataKind kind)
{
    if (kind == SelectDataKind::QualityMix) {
        PageControl1->setCurrentIndex(1);
    } else {
        PageControl1->setCurrentIndex(0);
        PageControl2->setCurrentIndex(int(kind));
    }
    selectFirst_ = true;
}

void TFormSelectData::showEvent(QShowEvent* event)
{
    FillLists();
    QDialog::showEvent(event);
}

void TFormSelectData::FillLists()
{
    // A list that cannot be read (the mix-definition table missing) stays
    // empty; the others are filled all the same, and its message comes once
    // they are.
    QStringList failures;
    for (int i = 0; i < 10; ++i) {
        lists_[i]->clear();
        try {
            lists_[i]->addItems(ListSelectData(SelectDataKind(i)));
        } catch (const AppError& e) {
            if (!failures.contains(e.Message()))
                failures << e.Message();
        }
    }
    if (selectFirst_) {
        QListWidget* list = List(CurrentKind());
        if (list->count() > 0)
            list->setCurrentRow(0);
    }
    for (const QString& message : failures)
        ShowWarning(message);
}

SelectDataKind TFormSelectData::CurrentKind() const
{
    if (PageControl1->currentIndex() == 1)
        return SelectDataKind::QualityMix;
    return SelectDataKind(PageControl2->currentIndex());
}

bool TFormSelectData::Choose()
{
    const SelectDataKind kind = CurrentKind();
    QListWidget* list = List(kind);
    if (!list->currentItem())
        return false;
    SelectDataResult r;
    r.Name = Name;
    const bool chosen = ChooseSelectData(kind, list->currentItem()->text(), r);
    Name = r.Name;
    PrintName = r.PrintName;
    DateText = r.DateText;
    StandardName = r.StandardName;
    Percent = r.Percent;
    return chosen;
}
