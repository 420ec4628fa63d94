#pragma once

#include <QDockWidget>

class CKVMapMakerView;
class EditorResources;
class QLabel;
class QListWidget;
class QMainWindow;
class QPushButton;
class TerrainSession;

// The Terrains dock: the terrains and paths of the data tree's terrain rules with their
// colours. Choosing a terrain takes up the Terrain tool, choosing a path the Path tool. A
// damaged rules file shows its line and reason here; the brushes are off until it is fixed.
class TerrainsDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;

    // Docks itself in `frame` (hidden until chosen in the View menu), adds its toggle to the
    // View menu and reads the rules once the map screen has started.
    TerrainsDock(EditorResources& resources, QMainWindow& frame, CKVMapMakerView& view);

    // Reads the rules file of the data tree again.
    void loadRules();
    QListWidget* terrainList() const { return terrains; }
    QListWidget* pathList() const { return paths; }
    QLabel* statusLabel() const { return status; }
    QPushButton* editButton() const { return edit; }

private:
    TerrainSession* session() const;
    void refresh();
    void useTool(const char* toolId);
    void editRules();

    EditorResources& resources;
    QMainWindow& frame;
    QLabel* status = nullptr;
    QListWidget* terrains = nullptr;
    QListWidget* paths = nullptr;
    QPushButton* edit = nullptr;
    bool refreshing = false;
};
