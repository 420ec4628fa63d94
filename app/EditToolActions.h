#pragma once

#include "editor/EditTool.h"

#include <QObject>

#include <array>

class CDLGTileSet;
class EditorResources;
class QAction;
class QActionGroup;
class QMainWindow;
class QToolBar;
struct PickedTile;

// The designer tools as a Tools menu and toolbar buttons, one of them current: Paint (B),
// Eraser (E), Rectangle Fill (R) and Flood Fill (F). A tile picked from the map with
// Ctrl+click is shown as chosen in the Tile Set browser and the Map Tiles window too.
class EditToolActions : public QObject {
    Q_OBJECT

public:
    static const QString menuTitle;

    EditToolActions(EditorResources& resources, QMainWindow& frame, CDLGTileSet& browser);

    QAction* action(EditTool tool) const { return actions[static_cast<std::size_t>(tool)]; }
    QToolBar* bar() const { return toolBar; }
    // Hands the current tool and the picker's listener to the map screen, once it exists.
    void attachToMapScreen();

private:
    void addActions(QMainWindow& frame);
    void useTool(EditTool tool);
    void showPickedTile(const PickedTile& tile);

    EditorResources& resources;
    CDLGTileSet& browser;
    QToolBar* toolBar = nullptr;
    QActionGroup* group = nullptr;
    std::array<QAction*, 4> actions{};
};
