#pragma once

#include "editor/CellTiles.h"
#include "editor/ImpassableMarkerTint.h"
#include "editor/MapEditing.h"
#include "editor/MapSlot.h"
#include "editor/PickedTile.h"
#include "editor/SelectedObjectCell.h"
#include "editor/TileBrush.h"
#include "editor/ViewLayer.h"
#include "editor/tools/EditorTool.h"
#include "engine/base/NYM_List.h"
#include "engine/base/NYM_PtrList.h"
#include "engine/widgets/NYM_Screen.h"
#include "engine/world/NYM_TiledMap.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class EditorResources;
class MapLink;
class MonsterSource;
class NpcSource;
class NYM_PicTable;
class MonsterSource;
class NYM_AnimatedShape;
class NYM_BaseShape;
class NYM_Color;
class NYM_DrawingArea;
class NYM_IsoMap;
class NYM_MapShape;
class NYM_MapView;
class NYM_Widget;
class NpcSource;
class EditorTool;
class MapChangeCommand;
class MapChangeLog;
class MapEditor1;
class MapSelection;
class MapDocument;
class ObjectSelection;
class ObjectSnapshot;
class TileStrokeCommand;
struct TileUndoRecord;
class TerrainSession;

// The screen on which a map is edited: it owns the current map and its view, remembers
// which tile set and shape went where, keeps the walk codes in step with the impassability
// the map shapes declare, records single placements for undo and redo, and reads and writes
// the map file. What changes is reported to the document, which keeps the history.
class MapEditor : public NYM_Screen, public MapEditing {
public:
    // placeTile modes.
    static constexpr int placeWithUndo = 0;
    static constexpr int removeWithUndo = 1;
    static constexpr int placeQuietly = 2;
    static constexpr int removeQuietly = 3;
    // Treasure marker values besides a unique treasure's number.
    static constexpr int randomTreasure = -1;
    static constexpr int questTreasure = -2;
    static constexpr int blockedWalkCode = 0;
    static constexpr int passableWalkCode = 1;
    static constexpr int defaultAreaWidth = 640;
    static constexpr int defaultAreaHeight = 480;
    static constexpr int boardSize = 640;
    static constexpr int cellWidth = 48;
    static constexpr int cellHeight = 24;
    static constexpr int tileWidth = 96;
    static constexpr int tileHeight = 48;
    static constexpr const char* fillStepName = "Fill";

    explicit MapEditor(EditorResources& resources);
    ~MapEditor() override;

    int onHotKey(int message, int key, int flags) override;
    void draw() override;

    void createMap(int width, int height, int reserved);
    void placeTile(int x, int y, int mode);
    // Every ground tile gets the current shape; no step is recorded (the start-up fill).
    void fillMap();
    // The same as the Fill command does it: one undo step, when anything changed.
    void fillMapAsStep();
    void refreshImpassables();
    void applyTileImpassability(NYM_MapShape* shape, int col, int row);
    void clearCellImpassability(int col, int row);
    void setCurrentLayer(int layer);
    void toggleGrid();
    // The colour the grid is drawn in (0xRRGGBB), on this map and every later one.
    void setGridColour(std::uint32_t rgb);
    std::uint32_t gridColour() const { return gridRgb; }
    // How much of the grid colour shows over the tiles, in percent (100: a solid grid).
    void setGridOpacity(int percent);
    int gridOpacity() const { return gridOpacityPercent; }
    // The colour impassable markers are shown in (0xRRGGBB), none for their own colours.
    void setImpassableTint(std::optional<std::uint32_t> rgb);
    std::optional<std::uint32_t> impassableTint() const { return markerTint.tint(); }
    // The shape an impassable marker is shown with (null without the marker tile set).
    NYM_BaseShape* impassableMarker();
    void toggleImpassables();
    void showCellPosition(int x, int y);
    void pointerMotion(int x, int y);
    void leftPress(int x, int y);
    // Take back (or again) the newest whole step of the edit history.
    void undo();
    void redo();
    // Goes `steps` steps back (below zero) or forward in the history, each step undone or
    // redone exactly as Undo and Redo do; the listeners hear of it once. Stops at either
    // end; returns how many steps it went.
    int moveInHistory(int steps);
    // Edits from a press to its release form one undo step of that name; a stroke that
    // changed nothing leaves no step.
    void beginStroke(const char* stepName = "Paint") override;
    void endStroke();
    // Runs `edit` as one undo step named `stepName` that keeps only what it changed; false
    // (and no step) when nothing changed.
    template <typename Edit> bool runAsStep(const char* stepName, Edit edit);
    // Object changes from begin to end (one dialog's OK, one delete) form one undo step,
    // named after what changed; nothing is recorded when nothing changed.
    void beginObjectEdit();
    void endObjectEdit();

    // Single-placement records an Undo could replay, the stroke under way included.
    std::size_t undoRecordCount() const;
    // Counts every change of what saveMap would write.
    std::uint64_t getChangeCount() const;
    // For changes made to map objects outside the editor's own operations.
    void noteChange();
    MapDocument& document() const;
    void resize(int cx, int cy);

    // ---- designer tools (defined in MapEditorTools.cpp) ----
    // What a plain press and drag does; a drag under way is cancelled.
    void setTool(EditorTool& tool);
    EditorTool& getTool() const { return *tool; }
    // The layer the eraser works on (ground, object or upper layer number).
    void setEraseLayer(int layer);
    int eraseLayer() const override { return eraseLayerNumber; }
    // The current shape, or with several shapes chosen in the palette, those side by side
    // from the tile under the point (or, in random mode, one of them at random).
    void paintTile(int x, int y) override;
    TileBrush& brush() { return tileBrush; }
    // Removes the tile under a map point on `layer` as Shift+click does on the current
    // layer: one undo record, impassability and bookkeeping follow.
    void eraseTile(int x, int y, int layer) override;
    // Fills the tiles (or, on the object layer, cells) of the box between two map points
    // with the current shape on the current layer; one undo step. False when nothing changed.
    bool fillBox(int x1, int y1, int x2, int y2) override;
    // Replaces the current layer's region of equal tiles around the one under a map point
    // (neighbours sharing an edge) by the current shape; one undo step. False when nothing
    // changed.
    bool floodFill(int x, int y) override;
    // Makes the topmost tile under a map point (upper, object, then ground; impassable
    // markers are passed over) the current tile set and shape; false when there is none.
    bool pickTile(int x, int y) override;
    void showBoxOutline(int x1, int y1, int x2, int y2) override;
    void clearBoxOutline() override;
    void tileUnder(int x, int y, int& col, int& row) const override {
        pointToLayerGrid(x, y, TileCatalogue::groundLayer, col, row);
    }
    // The selection, the clipboard and a floating paste; a new map keeps only the clipboard.
    MapSelection& selection() override { return *selectionState; }
    TerrainSession* terrainSession() override { return terrain.get(); }
    ObjectSelection& objectSelection() override { return *objectSelectionState; }

    // ---- what commands put back ----
    // The tile (or object-layer cell) at (col, row) of `layer`; empty outside the map.
    MapSlot readSlot(int layer, int col, int row) const;
    // Puts a slot back as it was, impassability untouched (the walk codes are put back too).
    void restoreSlot(const MapSlot& slot);
    std::uint8_t readWalkCode(int col, int row) const;
    void restoreWalkCode(const WalkSlot& slot);
    // Runs `edit` and returns what it changed on the map (null: nothing), as no step.
    std::unique_ptr<MapChangeCommand> recordChanges(const std::function<void()>& edit);
    // Replays the head record of `from` (the tile it names gets back what the record says
    // stood there) and pushes the opposite record on `to`.
    void replayRecord(std::list<TileUndoRecord>& from, std::list<TileUndoRecord>& to);
    // The grid (tiles, or cells on the object layer) of `layer` under a map point.
    void pointToLayerGrid(int x, int y, int layer, int& col, int& row) const;
    bool insideLayerGrid(int col, int row, int layer) const;
    int tileCols() const { return mapWidth / 2; }
    int tileRows() const { return mapHeight / 2; }
    // Places `shape` of `table` (null: removes the tile) with impassability and bookkeeping,
    // records nothing.
    void setTileOnGrid(int col, int row, int layer, NYM_PicTable* table, NYM_BaseShape* shape,
                       int tileSet, int shapeIndex);
    // Told of every tile set and shape the picker made current, after the palette.
    void setTilePickedListener(std::function<void(const PickedTile&)> listener) {
        tilePicked = std::move(listener);
    }
    // What the view draws. The grid and the impassable markers are the switches of
    // toggleGrid and toggleImpassables; the other layers are left out of the drawing only.
    void setViewLayerShown(ViewLayer layer, bool shown);
    bool isViewLayerShown(ViewLayer layer) const;

    // Writes the current map; 1 when the file is complete on disk, 0 when there is no map
    // or the file could not be written (lastFileError() says why; the old file is intact).
    int saveMap(const char* path);
    // Replaces the current map by the one in the file; 0 when the file cannot be a map
    // (lastFileError() says why), in which case the current map is left as it was.
    int loadMap(const char* path);
    // Loads a map file image already in memory, exactly as loadMap reads a file.
    int loadMapImage(const unsigned char* bytes, std::size_t length, const char* name);
    const std::string& lastFileError() const { return fileError; }
    void setLastFileError(const std::string& error) { fileError = error; }
    // A tile read from a map file, put as the file says: no impassability and no events (a
    // load reports the whole new map once).
    void putLoadedTile(int index, int layer, NYM_BaseShape* shape, int tileSet, int shapeIndex);
    EditorResources& getResources() const { return resources; }
    void refreshMapView();
    void labelNpcSource(const NpcSource& source);

    // Map objects. Nothing is placed outside the tile grid: addMapLink takes the link and
    // destroys it there, the other setters do nothing.
    MapLink* getMapLink(int col, int row);
    void addMapLink(MapLink* link);
    // Removes the tile's label and destroys the tile's first link.
    void deleteMapLink(int col, int row);
    // After fields of a placed link were changed in place: its label shows its name again
    // and the change is told like any object edit.
    void linkEdited(const MapLink& link);
    MonsterSource* findMonsterSource(int col, int row);
    void setMonsterSource(int col, int row, const char* monsterId, int setNumber);
    // Removes the tile's label and destroys the tile's first monster source.
    void deleteMonsterSource(int col, int row);
    NpcSource* findNpcSource(int col, int row);
    // Creates or updates the tile's NPC source and labels it with the name.
    void addNpcSource(int col, int row, const char* name, int roleCode, int animNumber);
    // Removes the tile's label and destroys the tile's NPC source.
    void deleteNpcSource(int col, int row);
    void setTreasure(int col, int row, int value);
    void setQuestTreasure(int col, int row, int value);
    // Objects a loaded file placed outside the tile grid: kept and saved, never drawn.
    int countObjectsOutsideMap() const;
    // Alt+click: finds what lies on the tile under the point and hands it to the chooser;
    // outside the tile grid nothing opens.
    void selectObjectCell(int x, int y);
    // What opens the Map Object chooser; nothing by default.
    void setObjectChooser(std::function<void(SelectedObjectCell&)> chooser) {
        objectChooser = std::move(chooser);
    }

    MapEditor1* palette() const;
    NYM_IsoMap* getMap() const { return map.get(); }
    NYM_MapView* getMapView() const { return mapView.get(); }
    NYM_DrawingArea* getDrawingArea() const { return drawingArea; }
    int getMapWidth() const { return mapWidth; }
    int getMapHeight() const { return mapHeight; }
    int getCurrentLayer() const { return currentLayer; }
    int getShowGrid() const { return showGrid; }
    int getShowImpassables() const { return showImpassables; }
    // The bookkeeping entry of a tile or cell index; null outside the map.
    const CellTiles* cellTilesAt(int index) const;
    int treasureMarkerAt(int tileIndex) const;
    NYM_List& getLinks() { return links; }
    NYM_List& getMonsterSources() { return monsterSources; }
    NYM_PtrList& getNpcSources() { return npcSources; }
    const NYM_List& getLinks() const { return links; }
    const NYM_List& getMonsterSources() const { return monsterSources; }
    const NYM_PtrList& getNpcSources() const { return npcSources; }
    // One entry per tile index (0: no treasure).
    const std::vector<int>& getTreasureMarkers() const { return treasureMarkers; }
    // Puts these objects on the map in place of the present ones, in list order, with their
    // labels and NPC figures; the markers must fit the map.
    void replaceObjects(const std::vector<MapLink>& newLinks,
                        const std::vector<MonsterSource>& newMonsters,
                        const std::vector<NpcSource>& newNpcs,
                        const std::vector<int>& newTreasureMarkers);

    static int objectCount;

private:
    void buildWidgetTree();
    void discardMap();
    void applyViewLayers();
    ToolEvent toolEvent(int x, int y) const;
    void toolRelease(int x, int y);
    void applyGridDisplay();
    // Every write of a tile, cell or walk code goes through these two, so that an action's
    // change log, the change count and the document's events see it.
    void writeSlot(const MapSlot& slot);
    void writeWalkCode(int col, int row, int code);
    void pushStep(std::unique_ptr<class EditCommand> command);
    void finishStroke(bool refreshWalkCodes);
    void startStep();
    bool finishStep(const char* stepName);
    void queueRootRedraw();
    // The tile (or in the object layer the cell) under a map pixel point.
    void pointToGrid(int x, int y, int& col, int& row) const;
    bool insideTileGrid(int col, int row) const;
    bool insideCellGrid(int col, int row) const;
    void blockCell(int col, int row, NYM_BaseShape* marker, int markerTileSet);
    void applyObjectImpassability(NYM_BaseShape* shape, int col, int row);
    void recordUndo(int x, int y, int index);
    const TileUndoRecord* newestUndoRecord() const;
    int takeBackSteps(bool undoing, int count);
    void applyGridColour();
    NYM_BaseShape* shapeAt(int col, int row, int layer) const;
    NYM_MapShape* placedMapShape(int col, int row, int layer) const;
    void adoptAnimation(NYM_BaseShape* placed, NYM_BaseShape* original);
    void labelTile(int col, int row, const char* text, const NYM_Color& colour);
    // The NPC figure of a tile's NPC source (defined in MapEditorObjects.cpp).
    void placeNpcSprite(int col, int row, int animNumber);
    void removeNpcSprite(int col, int row);
    static void pointerMotionHandler(int x, int y);
    static void leftPressHandler(int x, int y);
    static void leftReleaseHandler(int x, int y);
    void removeTileLabel(int col, int row);
    void labelLink(const MapLink& link);
    void labelMonsterSource(const MonsterSource& source);
    void labelTreasure(int col, int row, int value);
    // A map object was added, changed or removed.
    void objectsEdited();
    // Takes every object off the map, labels and NPC figures too.
    void removeAllObjects();

    EditorResources& resources;
    NYM_DrawingArea* drawingArea = nullptr;
    std::vector<int> treasureMarkers;
    NYM_List links;
    NYM_List monsterSources;
    NYM_PtrList npcSources;
    std::vector<CellTiles> cellTiles;
    int mapWidth = 0;
    int mapHeight = 0;
    int hoverCol = -1;
    int hoverRow = -1;
    int showGrid = 1;
    int showImpassables = 1;
    static constexpr std::uint32_t defaultGridRgb = 0x000000;
    std::uint32_t gridRgb = defaultGridRgb;
    int gridOpacityPercent = NYM_TiledMap::fullGridOpacity;
    ImpassableMarkerTint markerTint;
    std::unique_ptr<NYM_IsoMap> map;
    std::unique_ptr<NYM_MapView> mapView;
    int currentLayer = 0;

    // Animations made for placed tiles; the map only refers to them.
    std::unordered_set<NYM_BaseShape*> animations;
    std::function<void(SelectedObjectCell&)> objectChooser;
    SelectedObjectCell selectedCell;
    std::string fileError;
    std::unique_ptr<ObjectSnapshot> objectsBeforeEdit;
    EditorTool* tool;
    int eraseLayerNumber = 0;
    bool viewLayerShown[viewLayerCount] = {true, true, true, true, true, true};
    std::function<void(const PickedTile&)> tilePicked;
    // The stroke under way, its records gathered until the release.
    std::unique_ptr<TileStrokeCommand> openStroke;
    // While an action that keeps only what it changed runs.
    std::unique_ptr<MapChangeLog> changeLog;
    int stepDepth = 0;
    std::unique_ptr<MapSelection> selectionState;
    std::unique_ptr<ObjectSelection> objectSelectionState;
    TileBrush tileBrush;
    std::unique_ptr<TerrainSession> terrain;
};

template <typename Edit> bool MapEditor::runAsStep(const char* stepName, Edit edit) {
    startStep();
    edit();
    return finishStep(stepName);
}
