/*
 * Builds the version box from its generated form. The constructor copies the form's widgets into
 * public fields, paints a drawn emblem into the image label, centres the box and connects the
 * button. The version text is filled in each time the box is shown. The button opens the home page
 * address, falling back to the default one.
 */
#include "foundation/gui/FormVerInfo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "Version.h"
#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormVerInfo.h"

namespace {

// A grading curve over its sieve grid: the program's own emblem, drawn so
// that no picture file has to ship with it.
QPixmap Emblem(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(0xF4, 0xF1, 0xE8));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The plot area is the middle 80% of the pixmap with a 10% margin all round; for a 100×100
    // label it runs from (10,10) to (90,90).
    const QRectF r(size.width() * 0.1, size.height() * 0.1, size.width() * 0.8, size.height() * 0.8);
    p.setPen(QPen(QColor(0xC8, 0xC0, 0xB0), 1));
    // Five lines each way (i = 0 to 4), edges included, split the area into a 4 by 4 grid.
    for (int i = 0; i <= 4; ++i) {
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 4), QPointF(r.right(), r.top() + r.height() * i / 4));
        p.drawLine(QPointF(r.left() + r.width() * i / 4, r.top()), QPointF(r.left() + r.width() * i / 4, r.bottom()));
    }
    QPainterPath curve(r.bottomLeft());
    // The first control point lies on the bottom edge and the second on the top edge, so the curve
    // leaves flat, climbs through the middle and arrives flat at the top right.
    curve.cubicTo(QPointF(r.left() + r.width() * 0.45, r.bottom()), QPointF(r.left() + r.width() * 0.5, r.top()),
                  r.topRight());
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3));
    p.drawPath(curve);
    return pixmap;
}

}  // namespace

TFormVerInfo::TFormVerInfo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormVerInfo>())
{
    ui->setupUi(this);
    Label2 = ui->Label2;
    Image1 = ui->Image1;
    StaticText1 = ui->StaticText1;
    Button1 = ui->Button1;
    Image1->setPixmap(Emblem(Image1->size()));
    CentreOnScreen(this);
    connect(Button1, &QPushButton::clicked, this, &TFormVerInfo::Button1Click);
}

TFormVerInfo::~TFormVerInfo() = default;

void TFormVerInfo::showEvent(QShowEvent* event)
{
    StaticText1->setText(QStringLiteral("Version:%1.%2.%3.0")
                             .arg(MIXDESIGN_VERSION_MAJOR)
                             .arg(MIXDESIGN_VERSION_MINOR)
                             .arg(MIXDESIGN_VERSION_PATCH));
    QDialog::showEvent(event);
}

QUrl TFormVerInfo::HomePage()
{
    // A setting that is empty or only spaces uses the default address.
    const QString address = ReadRegString(QString::fromLatin1(kHomePageSetting)).trimmed();
    const QUrl url(address.isEmpty() ? QString::fromLatin1(kDefaultHomePage) : address);
    // Only a web address is handed to the browser, never a program or a file.
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
        return QUrl(QString::fromLatin1(kDefaultHomePage));
    return url;
}

void TFormVerInfo::Button1Click()
{
    // The result of openUrl is ignored, so a browser that cannot be started shows nothing.
    QDesktopServices::openUrl(HomePage());
}
