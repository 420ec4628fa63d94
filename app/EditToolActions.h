#pragma once

#include <QObject>

#include <map>
#include <string>

class CDLGTileSet;
class EditorResources;
class EditorTool;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;
struct PickedTile;

// The designer tools of the registry as a Tools menu and toolbar buttons, one of them
// current. Their keys work from every window of the editor that is not editing text. A tile
// picked from the map is shown as chosen in the Tile Set browser and the Map Tiles window too.
class EditToolActions : public QObject {
    Q_OBJECT

public:
    static const QString menuTitle;
    // The switch between painting several chosen tiles side by side and one at random.
    static constexpr const char* randomTileAction = "random-tile";

    EditToolActions(EditorResources& resources, QMainWindow& frame, CDLGTileSet& browser);

    // The action of a tool by its id; null for an unknown id.
    QAction* action(const std::string& toolId) const;
    QToolBar* bar() const { return toolBar; }
    // Hands the current tool and the picker's listener to the map screen, once it exists.
    void attachToMapScreen();

private:
    void addActions(QMainWindow& frame);
    void addRandomSwitch(QMenu* menu);
    void useTool(EditorTool& tool);
    void showPickedTile(const PickedTile& tile);

    EditorResources& resources;
    CDLGTileSet& browser;
    QToolBar* toolBar = nullptr;
    QActionGroup* group = nullptr;
    std::map<std::string, QAction*> actions;
};
