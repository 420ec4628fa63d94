#pragma once

#include "editor/CellTiles.h"
#include "editor/EditTool.h"
#include "editor/PickedTile.h"
#include "editor/SelectedObjectCell.h"
#include "editor/ViewLayer.h"
#include "engine/base/NYM_List.h"
#include "engine/base/NYM_PtrList.h"
#include "engine/widgets/NYM_Screen.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class EditorResources;
class MapLink;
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
class ObjectSnapshot;
struct TileUndoRecord;

// The screen on which a map is edited: it owns the current map and its view, remembers
// which tile set and shape went where, keeps the walk codes in step with the impassability
// the map shapes declare, records single placements for undo and redo, and reads and writes
// the map file.
class MapEditor : public NYM_Screen {
    friend class MapFileTransfer;
    friend class MapSnapshot;
    friend class ObjectSnapshot;
    friend class TileAreaFill;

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

    explicit MapEditor(EditorResources& resources);
    ~MapEditor() override;

    int onHotKey(int message, int key, int flags) override;
    void draw() override;

    void createMap(int width, int height, int reserved);
    void placeTile(int x, int y, int mode);
    void fillMap();
    void refreshImpassables();
    void applyTileImpassability(NYM_MapShape* shape, int col, int row);
    void clearCellImpassability(int col, int row);
    void setCurrentLayer(int layer);
    void toggleGrid();
    void toggleImpassables();
    void showCellPosition(int x, int y);
    void pointerMotion(int x, int y);
    void leftPress(int x, int y);
    // Take back (or again) the newest whole step of the edit history.
    void undo();
    void redo();
    // Edits from a press to its release form one undo step of that name.
    void beginStroke(const char* stepName = "Paint");
    void endStroke();
    // Object changes from begin to end (one dialog's OK, one delete) form one undo step,
    // named after what changed; nothing is recorded when nothing changed.
    void beginObjectEdit();
    void endObjectEdit();

    // Counts every change of what saveMap would write; the shell compares it with its value
    // at the last save or load to know whether the map is modified.
    std::uint64_t getChangeCount() const { return changeCount; }
    // For changes made to map objects outside the editor's own operations.
    void noteChange() { ++changeCount; }
    void resize(int cx, int cy);

    // ---- designer tools (defined in MapEditorTools.cpp) ----
    void setTool(EditTool tool);
    EditTool getTool() const { return tool; }
    // The layer the eraser works on (ground, object or upper layer number).
    void setEraseLayer(int layer);
    int getEraseLayer() const { return eraseLayer; }
    // Removes the tile under a map point on `layer` as Shift+click does on the current
    // layer: one undo record, impassability and bookkeeping follow.
    void eraseTile(int x, int y, int layer);
    // Fills the tiles (or, on the object layer, cells) of the box between two map points
    // with the current shape on the current layer; one undo step. False when nothing changed.
    bool fillBox(int x1, int y1, int x2, int y2);
    // Replaces the current layer's region of equal tiles around the one under a map point
    // (neighbours sharing an edge) by the current shape; one undo step. False when nothing
    // changed.
    bool floodFill(int x, int y);
    // Makes the topmost tile under a map point (upper, object, then ground; impassable
    // markers are passed over) the current tile set and shape; false when there is none.
    bool pickTile(int x, int y);
    // Told of every tile set and shape the picker made current, after the palette.
    void setTilePickedListener(std::function<void(const PickedTile&)> listener) {
        tilePicked = std::move(listener);
    }
    // What the view draws; never what the map holds or a save writes.
    void setViewLayerShown(ViewLayer layer, bool shown);
    bool isViewLayerShown(ViewLayer layer) const { return viewLayerShown[static_cast<int>(layer)]; }

    // Writes the current map; 1 when the file is complete on disk, 0 when there is no map
    // or the file could not be written (lastFileError() says why; the old file is intact).
    int saveMap(const char* path);
    // Replaces the current map by the one in the file; 0 when the file cannot be a map
    // (lastFileError() says why), in which case the current map is left as it was.
    int loadMap(const char* path);
    // Loads a map file image already in memory, exactly as loadMap reads a file.
    int loadMapImage(const unsigned char* bytes, std::size_t length, const char* name);
    const std::string& lastFileError() const { return fileError; }

    // Map objects. Nothing is placed outside the tile grid: addMapLink takes the link and
    // destroys it there, the other setters do nothing.
    MapLink* getMapLink(int col, int row);
    void addMapLink(MapLink* link);
    // Removes the tile's label and destroys the tile's first link.
    void deleteMapLink(int col, int row);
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
    const SelectedObjectCell& getSelectedObjectCell() const { return selectedCell; }

    NYM_IsoMap* getMap() const { return map.get(); }
    NYM_MapView* getMapView() const { return mapView.get(); }
    NYM_DrawingArea* getDrawingArea() const { return drawingArea; }
    int getMapWidth() const { return mapWidth; }
    int getMapHeight() const { return mapHeight; }
    int getCurrentLayer() const { return currentLayer; }
    int getShowGrid() const { return showGrid; }
    int getShowImpassables() const { return showImpassables; }
    int getHoverCol() const { return hoverCol; }
    int getHoverRow() const { return hoverRow; }
    // The bookkeeping entry of a tile or cell index; null outside the map.
    const CellTiles* cellTilesAt(int index) const;
    int treasureMarkerAt(int tileIndex) const;
    NYM_List& getLinks() { return links; }
    NYM_List& getMonsterSources() { return monsterSources; }
    NYM_PtrList& getNpcSources() { return npcSources; }

    static int objectCount;

private:
    void buildWidgetTree();
    void discardMap();
    // Places `shape` of `table` (null: removes the tile) with impassability and bookkeeping,
    // records nothing.
    void setTileOnGrid(int col, int row, int layer, NYM_PicTable* table, NYM_BaseShape* shape,
                       int tileSet, int shapeIndex);
    void pointToLayerGrid(int x, int y, int layer, int& col, int& row) const;
    bool insideLayerGrid(int col, int row, int layer) const;
    void applyViewLayers();
    void toolPress(int x, int y);
    void toolMotion(int x, int y);
    void toolRelease();
    void markBox(int x, int y);
    void cancelBox();
    void applyGridDisplay();
    void refreshMapView();
    void queueRootRedraw();
    // The tile (or in the object layer the cell) under a map pixel point.
    void pointToGrid(int x, int y, int& col, int& row) const;
    bool insideTileGrid(int col, int row) const;
    bool insideCellGrid(int col, int row) const;
    int tileCols() const { return mapWidth / 2; }
    int tileRows() const { return mapHeight / 2; }
    void blockCell(int col, int row, NYM_BaseShape* marker, int markerTileSet);
    void applyObjectImpassability(NYM_BaseShape* shape, int col, int row);
    void recordUndo(int x, int y, int index, const char* stepName);
    void replayRecord(std::list<TileUndoRecord>& from, std::list<TileUndoRecord>& to);
    void takeBackStep(bool undoing);
    void putShape(int col, int row, int layer, NYM_BaseShape* shape);
    NYM_BaseShape* shapeAt(int col, int row, int layer) const;
    NYM_MapShape* placedMapShape(int col, int row, int layer) const;
    void adoptAnimation(NYM_BaseShape* placed, NYM_BaseShape* original);
    void releaseAnimation(NYM_BaseShape* shape);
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
    void labelNpcSource(const NpcSource& source);
    void labelTreasure(int col, int row, int value);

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
    std::unique_ptr<NYM_IsoMap> map;
    std::unique_ptr<NYM_MapView> mapView;
    int currentLayer = 0;

    // Animations made for placed tiles; the map only refers to them.
    std::unordered_set<NYM_BaseShape*> animations;
    std::function<void(SelectedObjectCell&)> objectChooser;
    SelectedObjectCell selectedCell;
    std::string fileError;
    std::uint64_t changeCount = 0;
    std::unique_ptr<ObjectSnapshot> objectsBeforeEdit;
    EditTool tool = EditTool::paint;
    int eraseLayer = 0;
    bool viewLayerShown[viewLayerCount] = {true, true, true, true, true, true};
    std::function<void(const PickedTile&)> tilePicked;
    // Where the press of a box drag was, while one is under way.
    bool boxDragging = false;
    // The press picked a tile: its drag paints nothing.
    bool pickedOnPress = false;
    int boxStartX = 0;
    int boxStartY = 0;
    int boxEndX = 0;
    int boxEndY = 0;
};
