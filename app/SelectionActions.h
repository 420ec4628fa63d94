#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <string>

class EditorResources;
class KitSurfaceWidget;
class MapSelection;
class QAction;
class QMainWindow;
class QMenu;
class ReplaceTileDialog;
class SelectionOverlay;

// The Edit menu's selection commands: Cut, Copy, Paste, Delete, Select All and None, Select
// Same Tile, Replace Tile, and which layers a copy takes; Escape drops a floating paste or the
// selection. The selection is drawn over the view by a SelectionOverlay.
class SelectionActions : public QObject {
    Q_OBJECT

public:
    static constexpr const char* deleteAction = "delete-selection";
    static constexpr const char* selectAllAction = "select-all";
    static constexpr const char* selectNoneAction = "select-none";
    static constexpr const char* escapeAction = "drop-selection";
    static constexpr const char* selectSameAction = "select-same-tile";
    static constexpr const char* replaceAction = "replace-tile";

    // `frameCommand` runs the frame's Cut, Copy and Paste commands by id.
    SelectionActions(EditorResources& resources, QMainWindow& frame, KitSurfaceWidget& view,
                     std::function<void(int)> frameCommand);

    // Follows the map screen's selection, once the screen exists.
    void attachToMapScreen();
    // The frame's Cut, Copy and Paste; false for another id.
    bool runFrameCommand(int id);
    QAction* action(const std::string& name) const;
    SelectionOverlay* overlay() const { return shown; }
    // Shows the dialog and answers whether it was accepted; tests put their own answer here.
    std::function<bool(ReplaceTileDialog&)> runReplaceDialog;

private:
    MapSelection* selection() const;
    void addEditItems(QMainWindow& frame, const std::function<void(int)>& frameCommand);
    QAction* addNamed(QMenu* menu, const std::string& name, const QString& text,
                      const std::function<void()>& run);
    void addCopyLayerChoices(QMenu* menu);
    void paste(MapSelection& state);
    void selectSameTile();
    void replaceTile();
    void say(const QString& text);

    EditorResources& resources;
    QMainWindow& window;
    SelectionOverlay* shown = nullptr;
    std::map<std::string, QAction*> actions;
};
