#include "foundation/gui/FormPrev.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/PrevX.h"
#include "foundation/gui/PreviewWheel.h"
#include "ui_FormPrev.h"

GlobalWindow<TFormPrev> FormPrev;

TFormPrev::TFormPrev(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormPrev>())
{
    ui->setupUi(this);
    ScrollBox1 = ui->ScrollBox1;
    PrevX1 = new TPrevX;
    PrevX1->setObjectName(QStringLiteral("PrevX1"));
    PrevX1->Title = QString::fromUtf8("配合設計書");
    PrevX1->SetZoomScale(60);
    ScrollBox1->setWidget(PrevX1);
    ScrollPreviewByWheel(ScrollBox1);
    Panel1 = ui->Panel1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn4 = ui->BitBtn4;
    BitBtn7 = ui->BitBtn7;
    BitBtn6 = ui->BitBtn6;
    BitBtn5 = ui->BitBtn5;
    BitBtn3 = ui->BitBtn3;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;

    connect(BitBtn1, &QPushButton::clicked, this, &TFormPrev::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormPrev::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormPrev::BitBtn4Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormPrev::BitBtn7Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormPrev::BitBtn6Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormPrev::BitBtn5Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
}

TFormPrev::~TFormPrev()
{
    if (FormPrev == this)
        FormPrev = nullptr;
}

void TFormPrev::showEvent(QShowEvent* event)
{
    // On a small screen it takes the screen's free area, its buttons' panel
    // (a tenth of its height) still holding them side by side; the page
    // scrolls in what is left.
    // The buttons keep the width of the usual button where there is room,
    // and give up what their texts do not need where there is not.
    for (QPushButton* b : Panel1->findChildren<QPushButton*>()) {
        const int padding = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                                 b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 1);
        b->setMinimumWidth(std::min(b->sizeHint().width(), b->fontMetrics().horizontalAdvance(b->text()) + padding));
    }
    Panel1->layout()->invalidate();
    const QSize least(Panel1->layout()->minimumSize().width(), 10 * (Panel1->childrenRect().bottom() + 5));
    if (!event->spontaneous() && FitToScreen(this, {}, least))
        MoveOnScreen(this, pos());
    FormShow();
    QDialog::showEvent(event);
}

void TFormPrev::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

void TFormPrev::LayOut()
{
    // Fitted to a screen narrower than its buttons, it scrolls as it stands.
    if (ScreenScrollArea(this))
        return;
    // The pages take nine tenths of the height, the buttons the rest.
    const int h = int(0.9 * height());
    ScrollBox1->setGeometry(0, 0, width(), h);
    Panel1->setGeometry(0, h, width(), height() - h);
}

void TFormPrev::FormShow()
{
    LayOut();
    ShowPageAndZoom();
}

void TFormPrev::ShowPageAndZoom()
{
    Edit1->setText(QString::fromUtf8("%1ページ／%2ページ").arg(PrevX1->CurrentPage()).arg(PrevX1->PageCount()));
    Edit2->setText(QString::fromUtf8("%1％").arg(PrevX1->ZoomScale()));
}

void TFormPrev::BitBtn1Click()
{
    PrevX1->SetCurrentPage(PrevX1->CurrentPage() - 1);
    ShowPageAndZoom();
}

void TFormPrev::BitBtn2Click()
{
    PrevX1->SetCurrentPage(PrevX1->CurrentPage() + 1);
    ShowPageAndZoom();
}

void TFormPrev::BitBtn4Click()
{
    PrintPreviewPages(PrevX1, 1, PrevX1->PageCount());
}

void TFormPrev::BitBtn7Click()
{
    PrintPreviewPages(PrevX1, PrevX1->CurrentPage(), PrevX1->CurrentPage());
}

void TFormPrev::BitBtn6Click()
{
    // The scroll box follows the control's new size by itself.
    PrevX1->SetZoomScale(PrevX1->ZoomScale() + 10);
    ShowPageAndZoom();
}

void TFormPrev::BitBtn5Click()
{
    PrevX1->SetZoomScale(PrevX1->ZoomScale() - 10);
    ShowPageAndZoom();
}
