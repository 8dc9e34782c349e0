/*
 * Keeps a colour number as a property of a line edit and paints it as the edit's background; the
 * dialog starts from that number and rewrites it.
 */
#include "foundation/gui/ColourSwatch.h"

#include <QColorDialog>
#include <QLineEdit>

void SetSwatch(QLineEdit* swatch, TColor colour)
{
    swatch->setProperty("tcolor", colour);
    swatch->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(ColorFromTColor(colour).name()));
}

TColor Swatch(const QLineEdit* swatch)
{
    // An edit never given a colour has no such property, and toInt then yields 0.
    return swatch->property("tcolor").toInt();
}

void ChooseSwatchColour(QLineEdit* swatch, QWidget* owner)
{
    QColorDialog dialog(ColorFromTColor(Swatch(swatch)), owner);
    dialog.setObjectName("ColorDialog1");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        SetSwatch(swatch, ColorToTColor(dialog.selectedColor()));
}
