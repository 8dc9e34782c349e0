#include "app/gui/FormScreen.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QScreen>
#include <cmath>
#include <utility>
#include <vector>

#include "Version.h"
#include "foundation/Conv.h"
#include "platform/Jpeg.h"
#include "platform/MessageDlg.h"
#include "ui_FormScreen.h"

namespace {
constexpr int kStep = 5;

// The pixel spans of a region, row by row.
class ClipRows {
public:
    ClipRows(const QRegion& region, int height) : rows_(size_t(std::max(height, 0)))
    {
        for (const QRect& r : region)
            for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), height - 1); ++y)
                rows_[size_t(y)].push_back({r.left(), r.right()});
    }
    bool Contains(int x, int y) const
    {
        if (y < 0 || size_t(y) >= rows_.size())
            return false;
        for (const auto& [left, right] : rows_[size_t(y)])
            if (x >= left && x <= right)
                return true;
        return false;
    }

private:
    std::vector<std::vector<std::pair<int, int>>> rows_;
};

// An antialiased ellipse of a colour at the given opacity (0-255), within
// the clip: each pixel takes the share of its area the ellipse covers,
// measured exactly across and on 16 lines down. For grains of a pixel or two
// this is many times quicker than a painter's path, and looks the same.
void FillGrain(QImage& image, const ClipRows& clip, QPointF centre, double rx, double ry, QColor colour, int opacity)
{
    constexpr int kLines = 16;
    constexpr int kMaxWidth = 8;
    const int left = int(std::floor(centre.x() - rx));
    const int top = std::max(0, int(std::floor(centre.y() - ry)));
    const int bottom = std::min(image.height() - 1, int(std::floor(centre.y() + ry)));
    const int right = std::min(int(std::floor(centre.x() + rx)), left + kMaxWidth - 1);
    for (int py = top; py <= bottom; ++py) {
        double cover[kMaxWidth] = {};
        for (int line = 0; line < kLines; ++line) {
            const double dy = (py + (line + 0.5) / kLines - centre.y()) / ry;
            if (dy <= -1 || dy >= 1)
                continue;
            const double half = rx * std::sqrt(1 - dy * dy);
            const double a = centre.x() - half, b = centre.x() + half;
            for (int px = left; px <= right; ++px)
                cover[px - left] += std::max(0.0, std::min(b, px + 1.0) - std::max(a, double(px))) / kLines;
        }
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = std::max(left, 0); px <= std::min(right, image.width() - 1); ++px) {
            const double k = cover[px - left] * opacity / 255.0;
            if (k <= 0 || !clip.Contains(px, py))
                continue;
            const QRgb d = row[px];
            auto mix = [k](int from, int to) { return int(from + (to - from) * k + 0.5); };
            row[px] = qRgb(mix(qRed(d), colour.red()), mix(qGreen(d), colour.green()), mix(qBlue(d), colour.blue()));
        }
    }
}
constexpr qint64 kFrameMs = 16;  // a frame at 60 Hz
}  // namespace

TFormScreen::TFormScreen(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TFormScreen>())
{
    ui->setupUi(this);
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    Image1 = ui->Image1;
    ProgressBar1 = ui->ProgressBar1;
    // A plain window: title bar without any buttons, never resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(451, 397);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    Image1->setPixmap(QPixmap::fromImage(BuiltInOpeningPicture(Image1->size())));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormScreen::~TFormScreen() = default;

void TFormScreen::StepIt()
{
    const int value = std::min(ProgressBar1->maximum(), ProgressBar1->value() + kStep);
    // Painted at most once a frame of the screen, and when full: steps that
    // come faster could not be seen, and each is a paint and a flush. The bar
    // would paint itself on the change, so it waits for the call here.
    const bool paint = !lastPaint_.isValid() || lastPaint_.elapsed() >= kFrameMs || value == ProgressBar1->maximum();
    ProgressBar1->setUpdatesEnabled(false);
    ProgressBar1->setValue(value);
    ProgressBar1->setUpdatesEnabled(true);
    if (paint) {
        ProgressBar1->repaint();
        lastPaint_.start();
    }
}

void TFormScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFormScreen::FormShow()
{
    setWindowTitle(windowTitle() + QStringLiteral("Ver.") + ProgramVersionText());

    const QString path = ReadRegString(QStringLiteral("OpeningScreenPath"));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QString error;
    const QImage picture = LoadPictureFile(path, &error);
    if (picture.isNull()) {
        // The built-in picture stays; the user learns why theirs is not shown.
        ShowWarning(QString::fromUtf8("起動画面の画像 %1 を読み込めませんでした。\n%2").arg(path, error));
        return;
    }
    Image1->setScaledContents(false);
    Image1->setPixmap(QPixmap::fromImage(picture));
    // Centred across the window, top kept; a larger picture is cut at the edges.
    Image1->setGeometry((width() - picture.width()) / 2, Image1->y(), picture.width(), picture.height());
}

QString ProgramVersionText()
{
    return QStringLiteral("%1.%2.%3.0")
        .arg(MIXDESIGN_VERSION_MAJOR)
        .arg(MIXDESIGN_VERSION_MINOR)
        .arg(MIXDESIGN_VERSION_PATCH);
}

QImage BuiltInOpeningPicture(const QSize& size)
{
    // A road running to the horizon under a pale sky: the program's subject,
    // drawn so that no picture file has to ship with it.
    const int w = size.width();
    const int h = size.height();
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double horizon = h * 0.42;

    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(0x9f, 0xc6, 0xe6));
    sky.setColorAt(1, QColor(0xf2, 0xf7, 0xfb));
    p.fillRect(QRectF(0, 0, w, horizon + 1), sky);

    QPainterPath hills;
    hills.moveTo(0, horizon);
    hills.cubicTo(w * 0.15, horizon - h * 0.13, w * 0.30, horizon - h * 0.04, w * 0.45, horizon - h * 0.08);
    hills.cubicTo(w * 0.62, horizon - h * 0.15, w * 0.80, horizon - h * 0.03, w, horizon - h * 0.10);
    hills.lineTo(w, horizon);
    hills.closeSubpath();
    p.fillPath(hills, QColor(0x8c, 0xa9, 0x9c));

    QLinearGradient field(0, horizon, 0, h);
    field.setColorAt(0, QColor(0x9c, 0xc0, 0x7a));
    field.setColorAt(1, QColor(0x5d, 0x8c, 0x45));
    p.fillRect(QRectF(0, horizon, w, h - horizon), field);

    const QPointF vanish(w * 0.52, horizon);
    QPolygonF road;
    road << QPointF(vanish.x() - 4, horizon) << QPointF(vanish.x() + 4, horizon) << QPointF(w * 0.97, h)
         << QPointF(w * 0.05, h);
    QLinearGradient asphalt(0, horizon, 0, h);
    asphalt.setColorAt(0, QColor(0x6a, 0x6d, 0x72));
    asphalt.setColorAt(1, QColor(0x35, 0x37, 0x3b));
    p.setPen(Qt::NoPen);
    p.setBrush(asphalt);
    p.drawPolygon(road);

    // Aggregate in the surface: lighter grains, larger towards the viewer.
    QRandomGenerator grains(1999);
    const ClipRows clip(QRegion(road.toPolygon()), h);
    for (int i = 0; i < 1400; ++i) {
        const double t = std::sqrt(grains.generateDouble());
        const double y = horizon + t * (h - horizon);
        const double x = grains.generateDouble() * w;
        const double r = 0.3 + 1.3 * t * grains.generateDouble();
        const int g = 0x80 + grains.bounded(0x50);
        FillGrain(image, clip, QPointF(x, y), r, r * 0.7, QColor(g, g, g - 8), 150);
    }

    auto along = [&](double side, double t) {
        // A point on the line from the vanishing point to the road's lower edge.
        const double bottom = side < 0 ? w * 0.05 + 10 : w * 0.97 - 10;
        const double x0 = side < 0 ? vanish.x() - 3 : vanish.x() + 3;
        return QPointF(x0 + (bottom - x0) * t, horizon + (h - horizon) * t);
    };
    p.setPen(QPen(QColor(0xf4, 0xf4, 0xf0), 2.2));
    p.drawLine(along(-1, 0.02), along(-1, 1));
    p.drawLine(along(1, 0.02), along(1, 1));

    // The dashed centre line, dashes growing with nearness.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xf4, 0xf0));
    const double cx = vanish.x();
    const double cBottom = w * 0.51;
    for (double t = 0.03; t < 1.0; t *= 1.45) {
        const double t2 = std::min(1.0, t * 1.22);
        auto at = [&](double s, double half) {
            return QPointF(cx + (cBottom - cx) * s + half * s, horizon + (h - horizon) * s);
        };
        QPolygonF dash;
        dash << at(t, -3) << at(t, 3) << at(t2, 3) << at(t2, -3);
        p.drawPolygon(dash);
    }
    p.end();
    return image;
}
