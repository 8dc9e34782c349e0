#include "design/gui/FormMrsZoomGraph.h"

#include <QPushButton>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/MGraph.h"
#include "platform/gui/FitCaptions.h"
#include "ui_FormMrsZoomGraph.h"

TFormMrsZoomGraph::TFormMrsZoomGraph(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TFormMrsZoomGraph>())
{
    ui->setupUi(this);
    // Its captions take the room their font needs; on a small screen it
    // scrolls above its buttons.
    FitCaptions(this);
    FitToScreen(this, {ui->Button1, ui->Button2});
    MGraph1 = ui->MGraph1;
    connect(MGraph1, &TMGraph::MouseMove, this, [this](Qt::KeyboardModifiers, int x, int y) {
        if (MGraph1->Count() < 1)
            return;
        ui->Label2->setText(QString::fromUtf8("Ｘ＝") + FormatFloat("0.00", RoundDigits(2, MGraph1->PixelToX(x))) +
                            QString::fromUtf8("：Ｙ＝") + FormatFloat("0.000", RoundDigits(3, MGraph1->PixelToY(y))));
    });
    // A double-click puts the markers back on the data points.
    connect(MGraph1, &TMGraph::DblClick, this, [this] {
        MGraph1->MarkerPoints = MGraph1->DataPoints;
        MGraph1->DrawGraph();
    });
    connect(ui->Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { done(2); });
}

TFormMrsZoomGraph::~TFormMrsZoomGraph() = default;

void TFormMrsZoomGraph::SetTitle(const QString& title)
{
    ui->Label1->setText(title);
}
