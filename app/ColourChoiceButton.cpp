/*
 * A push button that shows its colour as a small swatch and the colour's name, and on a click asks
 * for another through Qt's colour dialog.
 */
#include "app/ColourChoiceButton.h"

#include <QColorDialog>
#include <QIcon>
#include <QPixmap>

namespace {

constexpr int swatchSize = 16;

} // namespace

ColourChoiceButton::ColourChoiceButton(const QString& question, QWidget* parent)
    : QPushButton(parent), question(question) {
    connect(this, &QPushButton::clicked, this, &ColourChoiceButton::askForColour);
}

void ColourChoiceButton::setColour(const QColor& colour) {
    shown = colour;
    QPixmap swatch(swatchSize, swatchSize);
    swatch.fill(colour);
    setIcon(QIcon(swatch));
    setText(colour.name());
}

void ColourChoiceButton::askForColour() {
    const QColor chosen = QColorDialog::getColor(shown, this, question);
    // A cancelled dialog returns an invalid colour, so the shown one stays.
    if (chosen.isValid())
        setColour(chosen);
}
