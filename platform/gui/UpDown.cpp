/*
 * Steps the number in an associated line edit by one per arrow click, repeating while an arrow is
 * held. Step reads the edit's text and SetPosition writes the result back; the two buttons share
 * the widget's height.
 */
#include "platform/gui/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setObjectName("UpButton");
    down_->setObjectName("DownButton");
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        // The arrows never take the focus, so typing stays in the edit.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::SetPosition(int position)
{
    if (associate_)
        associate_->setText(QString::number(position));
}

void TUpDown::Step(int delta)
{
    if (!associate_)
        return;
    bool ok = false;
    const int current = associate_->text().trimmed().toInt(&ok);
    // A Max below Min clamps to Min; unreadable text "abc" with Min 0 steps up to 1.
    SetPosition(std::clamp((ok ? current : min_) + delta, min_, std::max(min_, max_)));
}

void TUpDown::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: height 21 gives 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}
