#pragma once

#include "app/ColourChoiceButton.h"

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class Settings;
class ShortcutEditor;

// Edit > Preferences: the grid's colour and opacity, the impassable markers' tint, how often a
// recovery copy is written, the data tree, the Read Me box, the zoom of a new window and, on its
// own page, the keys of every command. It shows what the settings hold; OK writes them back (the
// caller then puts them in force). OK is refused while two commands share a key.
class PreferencesDialog : public QDialog {
    Q_OBJECT

public:
    static const QString caption;
    // The recovery intervals offered, in seconds; 0 is "Off".
    static const std::vector<int> recoveryChoices;

    explicit PreferencesDialog(QWidget* owner);

    // Shows what `settings` hold, and the keys in force.
    void load(const Settings& settings);
    // Writes every value shown into `settings`, the keys as the differences from the defaults.
    void store(Settings& settings) const;
    // The general page's defaults (the keys have their own reset).
    void restoreDefaults();

    void setGridColour(const QColor& colour) { gridButton->setColour(colour); }
    QColor gridColour() const { return gridButton->colour(); }
    void setSelectionColour(const QColor& colour) { selectionButton->setColour(colour); }
    QColor selectionColour() const { return selectionButton->colour(); }
    QSpinBox* gridOpacityBox() const { return gridOpacity; }
    // An invalid colour leaves the markers their own colours.
    void setImpassableTint(const QColor& colour);
    QColor impassableTint() const;
    QCheckBox* tintBox() const { return tintMarkers; }
    ColourChoiceButton* tintButton() const { return tintColour; }
    QComboBox* recoveryBox() const { return recovery; }
    QComboBox* zoomBox() const { return zoom; }
    QLineEdit* dataTreeEdit() const { return dataTree; }
    QCheckBox* askForTreeBox() const { return askForTree; }
    QCheckBox* readMeBox() const { return readMe; }
    ShortcutEditor* shortcuts() const { return keys; }
    QPushButton* okButton() const { return ok; }

public slots:
    void accept() override;

private:
    QWidget* makeGeneralPage();
    void chooseDataTree();

    ColourChoiceButton* gridButton = nullptr;
    ColourChoiceButton* selectionButton = nullptr;
    QSpinBox* gridOpacity = nullptr;
    QCheckBox* tintMarkers = nullptr;
    ColourChoiceButton* tintColour = nullptr;
    QComboBox* recovery = nullptr;
    QComboBox* zoom = nullptr;
    QLineEdit* dataTree = nullptr;
    QCheckBox* askForTree = nullptr;
    QCheckBox* readMe = nullptr;
    ShortcutEditor* keys = nullptr;
    QPushButton* ok = nullptr;
};
