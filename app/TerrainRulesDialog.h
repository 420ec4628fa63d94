#pragma once

#include "editor/catalogue/TerrainRules.h"

#include <QDialog>

class EditorResources;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TerrainTilesView;

// Describes a data tree's tile sets once: pick a set, then click a tile's corners to give
// them the chosen terrain, or its edges to give them the chosen path (a second click takes
// the edge back); the right button forgets the tile. Save writes the rules file whole.
class TerrainRulesDialog : public QDialog {
    Q_OBJECT

public:
    TerrainRulesDialog(EditorResources& resources, const TerrainRules& rules, QWidget* parent,
                       QString path = QString::fromLatin1(TerrainRules::fileName));

    const TerrainRules& rules() const { return edited; }
    TerrainTilesView* tiles() const { return view; }
    QSpinBox* tileSetBox() const { return setBox; }
    QComboBox* terrainBox() const { return terrainChoice; }
    QComboBox* pathBox() const { return pathChoice; }
    QLineEdit* nameField() const { return newName; }
    // Adds the name field's text as a terrain (or a path).
    void addKind(bool terrain);
    // What a click on a tile's corner or edge does.
    void applySpot(int shape, int spot, bool right);
    // Writes the file; false (and a message) when it cannot.
    bool save();

private:
    void fillChoices();
    void showSet(int tileSet);

    EditorResources& resources;
    TerrainRules edited;
    QString filePath;
    TerrainTilesView* view = nullptr;
    QSpinBox* setBox = nullptr;
    QLabel* setName = nullptr;
    QComboBox* terrainChoice = nullptr;
    QComboBox* pathChoice = nullptr;
    QLineEdit* newName = nullptr;
    QLabel* message = nullptr;
};
