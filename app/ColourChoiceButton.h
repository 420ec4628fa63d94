#pragma once

#include <QColor>
#include <QPushButton>

// A button showing a colour (a swatch and its name) that asks for another when clicked.
class ColourChoiceButton : public QPushButton {
    Q_OBJECT

public:
    ColourChoiceButton(const QString& question, QWidget* parent);

    QColor colour() const { return shown; }
    void setColour(const QColor& colour);

private:
    void askForColour();

    QString question;
    QColor shown;
};
