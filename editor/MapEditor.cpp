/*
 * Owns the edited map and everything kept alongside it: the tile map and its view, a per-cell
 * record of tile set and shape index, treasure markers, map objects and the animations it created.
 * Tile edits made through writeSlot update the map and that record together, log the old slot when
 * a change log is open, count a change that affects saving and report the cell to the document.
 * Pointer events reach the editor through static handlers via one file-level target, which
 * createMap sets and destruction clears. The handlers route each event to a floating paste, a
 * modifier shortcut or the current tool.
 */
#include "editor/MapEditor.h"

#include "editor/EditorResources.h"
#include "editor/MapChangeLog.h"
#include "editor/MapDocument.h"
#include "editor/MapEditor1.h"
#include "editor/MapFileTransfer.h"
#include "editor/MapLink.h"
#include "editor/MapSelection.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"
#include "editor/ObjectSelection.h"
#include "editor/ObjectSnapshot.h"
#include "editor/StatusPanes.h"
#include "editor/TileUndoRecord.h"
#include "editor/catalogue/TileCatalogue.h"
#include "editor/commands/MapChangeCommand.h"
#include "editor/commands/TileStrokeCommand.h"
#include "editor/terrain/TerrainSession.h"
#include "editor/tools/EraserTool.h"
#include "editor/tools/ToolRegistry.h"
#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/MGL_Color.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/NYM_WidgetFactory.h"
#include "engine/widgets/WidgetAttributes.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <algorithm>
#include <cstdio>

namespace WA = WidgetAttributes;

// Counts live editors: the constructor increments it and the destructor decrements it.
int MapEditor::objectCount = 0;

namespace {

constexpr int kGroundLayer = TileCatalogue::groundLayer;
constexpr int kObjectLayer = TileCatalogue::objectLayer;
constexpr int kUpperLayer = TileCatalogue::upperLayer;

// The editor whose handlers the map view calls; the view takes plain functions.
MapEditor* handlerTarget = nullptr;

std::string paneText(const char* format, int value) {
    // snprintf truncates text longer than the buffer and always ends it with a terminator.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

MapEditor::MapEditor(EditorResources& resources)
    : resources(resources), tool(&ToolRegistry::defaultTool()),
      selectionState(std::make_unique<MapSelection>(*this)),
      objectSelectionState(std::make_unique<ObjectSelection>(*this)),
      terrain(std::make_unique<TerrainSession>(*this)) {
    ++objectCount;
    buildWidgetTree();
}

MapEditor::~MapEditor() {
    // discardMap runs before the root widget is deleted, because it unhooks callbacks on the
    // drawing area, which lives inside that widget tree.
    discardMap();
    // The shared target is cleared only if this editor holds it, so destroying another editor
    // leaves the active editor's handlers working.
    if (handlerTarget == this)
        handlerTarget = nullptr;
    delete rootWidget_;
    rootWidget_ = nullptr;
    --objectCount;
}

void MapEditor::buildWidgetTree() {
    GraphicsSystem* system = GraphicsSystem::current();
    // Falls back to a default-constructed colour when there is no graphics system or no black
    // colour.
    NYM_Color black =
        system != nullptr && system->black() != nullptr ? *system->black() : NYM_Color();
    NYM_Widget* board = createWidget(
        NYM_Widget::kBulletinBoardClass, nullptr,
        {WA::kWidth, boardSize, WA::kHeight, boardSize, WA::kTransparent, 1, WA::kEnd});
    NYM_Widget* frame = createWidget(NYM_Widget::kFrameClass, board,
                                     {WA::kXInParent, 0, WA::kYInParent, 0, WA::kEnd});
    drawingArea = static_cast<NYM_DrawingArea*>(
        createWidget(NYM_Widget::kDrawingAreaClass, frame,
                     {WA::kWidth, defaultAreaWidth, WA::kHeight, defaultAreaHeight, WA::kColour,
                      black, WA::kEnd}));
    if (NYM_ManagerWidget* manager = board != nullptr ? board->asManager() : nullptr)
        manager->realize();
    setRootWidget(board);
    if (drawingArea != nullptr)
        drawingArea->redraw();
}

int MapEditor::onHotKey(int, int, int) {
    return 0;
}

void MapEditor::draw() {
    if (mapView != nullptr)
        mapView->draw();
}

// ---- the map ----

void MapEditor::discardMap() {
    selectedCell = SelectedObjectCell();
    links.removeAll();
    monsterSources.removeAll();
    // Each NPC source is deleted as it is taken off the list. Links and monster sources are
    // cleared through their own removeAll.
    while (!npcSources.isEmpty())
        delete static_cast<NpcSource*>(npcSources.removeHead());
    if (drawingArea != nullptr) {
        drawingArea->setCallback(WA::kAreaDraw, nullptr);
        // The loop unhooks every event from kAreaPress to kAreaPointerMove, so it relies on those
        // constants being contiguous.
        for (int event = WA::kAreaPress; event <= WA::kAreaPointerMove; ++event)
            drawingArea->setCallback(event, nullptr);
    }
    // The view is reset before the map it points at.
    mapView.reset();
    map.reset();
    // Animations adopted while placing tiles are owned here and deleted with the map.
    for (NYM_BaseShape* animation : animations)
        delete animation;
    animations.clear();
    treasureMarkers.clear();
    cellTiles.clear();
    mapWidth = 0;
    mapHeight = 0;
}

void MapEditor::createMap(int width, int height, int) {
    discardMap();
    // Steps recorded on the old map would replay onto tiles of the new one.
    openStroke.reset();
    changeLog.reset();
    // Undo steps from the old map are dropped together with the open stroke and the change log.
    document().history().clear();
    // No recording is open at this point, so the new map counts as modified until it is saved.
    noteChange();
    map = std::make_unique<NYM_IsoMap>();
    map->setCellWidth(cellWidth);
    map->setCellHeight(cellHeight);
    map->setTileWidth(tileWidth);
    map->setTileHeight(tileHeight);
    map->setWidth(width);
    map->setHeight(height);
    map->setLabelsVisible(1);
    // The map refuses sizes it cannot hold; the bookkeeping follows what it took.
    mapWidth = map->getCellCols();
    mapHeight = map->getCellRows();
    // The product is taken in size_t; for example, a 64 by 48 map gives 3072 entries in both
    // vectors.
    const std::size_t cells = static_cast<std::size_t>(mapWidth) * mapHeight;
    cellTiles.assign(cells, CellTiles());
    treasureMarkers.assign(cells, 0);
    applyGridDisplay();
    applyViewLayers();
    applyGridColour();
    map->setExtraColour(resources.colour("white"));
    mapView = std::make_unique<NYM_MapView>();
    mapView->setMap(map.get());
    mapView->setDrawingArea(drawingArea);
    mapView->setZoom(NYM_MapView::fullZoom, NYM_MapView::fullZoom);
    mapView->setDragScroll(1);
    // The static handlers act on whichever editor most recently created a map.
    handlerTarget = this;
    mapView->setPointerCallback(&MapEditor::pointerMotionHandler);
    mapView->setLeftPressCallback(&MapEditor::leftPressHandler);
    mapView->setLeftReleaseCallback(&MapEditor::leftReleaseHandler);
    if (drawingArea != nullptr)
        drawingArea->setCallback(WA::kAreaDraw,
                                 [this](NYM_Widget*, std::intptr_t, std::intptr_t) { draw(); });
    StatusPanes::write(StatusPanes::widthPane, paneText(" Width %d ", width));
    StatusPanes::write(StatusPanes::heightPane, paneText(" Height %d ", height));
    // The selections and the document are told last, once the map and view are in place.
    selectionState->mapReplaced();
    objectSelectionState->mapReplaced();
    document().mapReplaced();
}

MapEditor1* MapEditor::palette() const {
    return resources.paletteScreen();
}

MapDocument& MapEditor::document() const {
    return resources.document();
}

std::uint64_t MapEditor::getChangeCount() const {
    return resources.document().revision();
}

void MapEditor::noteChange() {
    document().noteChange();
}

void MapEditor::applyGridDisplay() {
    if (map == nullptr)
        return;
    // The object layer shows the cell grid and other layers show the tile grid. For example,
    // showGrid 1 on the ground layer gives cell grid 0 and tile grid 1, and showGrid 0 hides both
    // grids.
    const bool cellGrid = currentLayer == kObjectLayer;
    const int shown = showGrid;
    map->setShowCellGrid(cellGrid ? shown : 0);
    map->setShowTileGrid(cellGrid ? 0 : shown);
}

void MapEditor::refreshMapView() {
    if (mapView != nullptr)
        mapView->requestRedraw();
}

void MapEditor::queueRootRedraw() {
    if (rootWidget_ != nullptr)
        rootWidget_->redraw();
}

bool MapEditor::insideTileGrid(int col, int row) const {
    return col >= 0 && row >= 0 && col < tileCols() && row < tileRows();
}

bool MapEditor::insideCellGrid(int col, int row) const {
    return col >= 0 && row >= 0 && col < mapWidth && row < mapHeight;
}

void MapEditor::pointToGrid(int x, int y, int& col, int& row) const {
    pointToLayerGrid(x, y, currentLayer, col, row);
}

void MapEditor::pointToLayerGrid(int x, int y, int layer, int& col, int& row) const {
    // Without a view, both coordinates stay -1, so every inside check rejects them.
    col = -1;
    row = -1;
    if (mapView == nullptr)
        return;
    if (layer == kObjectLayer)
        mapView->screenToCell(x, y, col, row);
    else
        mapView->screenToTile(x, y, col, row);
}

bool MapEditor::insideLayerGrid(int col, int row, int layer) const {
    return layer == kObjectLayer ? insideCellGrid(col, row) : insideTileGrid(col, row);
}

const CellTiles* MapEditor::cellTilesAt(int index) const {
    // An out-of-range index gives null instead of indexing past the vector.
    if (index < 0 || index >= static_cast<int>(cellTiles.size()))
        return nullptr;
    return &cellTiles[static_cast<std::size_t>(index)];
}

int MapEditor::treasureMarkerAt(int tileIndex) const {
    if (tileIndex < 0 || tileIndex >= static_cast<int>(treasureMarkers.size()))
        return 0;
    return treasureMarkers[static_cast<std::size_t>(tileIndex)];
}

// ---- placing ----

NYM_BaseShape* MapEditor::shapeAt(int col, int row, int layer) const {
    // Ground and upper layers use the tile grid. Any other layer value falls to the object layer's
    // cell grid.
    switch (layer) {
    case kGroundLayer:
        return insideTileGrid(col, row) ? map->groundCell(col, row) : nullptr;
    case kUpperLayer:
        return insideTileGrid(col, row) ? map->upperCell(col, row) : nullptr;
    default:
        return insideCellGrid(col, row) ? map->objectCell(col, row) : nullptr;
    }
}

MapSlot MapEditor::readSlot(int layer, int col, int row) const {
    MapSlot slot{layer, col, row};
    // An unplaceable address comes back with only its layer, column and row filled in.
    if (map == nullptr || layer < 0 || layer >= CellTiles::kLayerCount ||
        !insideLayerGrid(col, row, layer))
        return slot;
    slot.shape = shapeAt(col, row, layer);
    // Object-layer entries are indexed by cell index and other layers by tile index, in the same
    // cellTiles vector.
    const int index = layer == kObjectLayer ? map->cellIndex(col, row) : map->tileIndex(col, row);
    const CellTiles& entry = cellTiles[static_cast<std::size_t>(index)];
    slot.tileSet = entry.tileSet[layer];
    slot.shapeIndex = entry.shape[layer];
    return slot;
}

void MapEditor::writeSlot(const MapSlot& slot) {
    const MapSlot before = readSlot(slot.layer, slot.col, slot.row);
    // Writing what the slot already holds returns early, so it leaves no log entry, no change
    // count and no report.
    if (map == nullptr || before.holdsSameAs(slot) ||
        !insideLayerGrid(slot.col, slot.row, slot.layer))
        return;
    // The old slot is logged before the write, while it still holds the previous contents.
    if (changeLog != nullptr)
        changeLog->noteSlot(before);
    map->setCell(slot.col, slot.row, slot.layer, slot.shape);
    const bool objectLayer = slot.layer == kObjectLayer;
    const int index =
        objectLayer ? map->cellIndex(slot.col, slot.row) : map->tileIndex(slot.col, slot.row);
    CellTiles& entry = cellTiles[static_cast<std::size_t>(index)];
    entry.tileSet[slot.layer] = slot.tileSet;
    entry.shape[slot.layer] = slot.shapeIndex;
    // Impassable markers are drawn, never saved: showing or hiding them changes no file.
    if (slot.changesSavedContent(before))
        noteChange();
    // Every write is reported, even one that changes only drawn content, so views redraw that
    // cell.
    document().tileChanged(slot.layer, slot.col, slot.row);
}

std::uint8_t MapEditor::readWalkCode(int col, int row) const {
    return map != nullptr && insideCellGrid(col, row) ? map->walkCode(col, row) : 0;
}

void MapEditor::writeWalkCode(int col, int row, int code) {
    // An unchanged code returns early, leaving no log entry and no report.
    if (map == nullptr || !insideCellGrid(col, row) || map->walkCode(col, row) == code)
        return;
    const std::uint8_t before = map->walkCode(col, row);
    if (changeLog != nullptr)
        changeLog->noteWalkCode(WalkSlot{col, row, before});
    map->setWalkCode(col, row, static_cast<std::uint8_t>(code));
    if (WalkSlot::changesSavedContent(before, static_cast<std::uint8_t>(code)))
        noteChange();
    document().walkCodeChanged();
}

void MapEditor::putLoadedTile(int index, int layer, NYM_BaseShape* shape, int tileSet,
                              int shapeIndex) {
    // Used while loading a map: it writes the map and the record directly and bypasses the change
    // log, the change count and the document reports.
    if (map == nullptr || layer < 0 || layer >= CellTiles::kLayerCount || index < 0 ||
        index >= static_cast<int>(cellTiles.size()))
        return;
    CellTiles& entry = cellTiles[static_cast<std::size_t>(index)];
    entry.tileSet[layer] = tileSet;
    entry.shape[layer] = shapeIndex;
    map->setCellAt(index, layer, shape);
}

void MapEditor::restoreSlot(const MapSlot& slot) {
    // Goes through writeSlot, so the restore is itself logged when a log is open, counted and
    // reported.
    writeSlot(slot);
    refreshMapView();
    queueRootRedraw();
}

void MapEditor::restoreWalkCode(const WalkSlot& slot) {
    writeWalkCode(slot.col, slot.row, slot.code);
}

void MapEditor::adoptAnimation(NYM_BaseShape* placed, NYM_BaseShape* original) {
    // Only a shape distinct from the palette's original is kept and later deleted by discardMap.
    // The original is left to its table.
    if (placed != nullptr && placed != original)
        animations.insert(placed);
}

void MapEditor::placeTile(int x, int y, int mode) {
    MapEditor1* palette = resources.paletteScreen();
    if (palette == nullptr || palette->currentShape < 0 || mapView == nullptr)
        return;
    int col = 0;
    int row = 0;
    pointToGrid(x, y, col, row);
    if (!insideLayerGrid(col, row, currentLayer))
        return;
    // Placing modes take the palette's current shape. The other modes remove, passing a null
    // shape.
    const bool placing = mode == placeWithUndo || mode == placeQuietly;
    NYM_BaseShape* shape = nullptr;
    if (placing) {
        if (palette->currentTable == nullptr)
            return;
        shape = palette->currentTable->getShape(palette->currentShape);
        // The root redraw is queued before the shape is checked, so it happens even when the table
        // has no such shape.
        queueRootRedraw();
        if (shape == nullptr)
            return;
    }
    const bool objectLayer = currentLayer == kObjectLayer;
    const int index = objectLayer ? map->cellIndex(col, row) : map->tileIndex(col, row);
    const bool recorded = mode == placeWithUndo || mode == removeWithUndo;
    // A placement made outside a stroke is a step of its own.
    const bool ownStroke = recorded && openStroke == nullptr;
    // The step is named "Paint" or "Erase" by mode, and finishStroke closes it right after this
    // single placement.
    if (ownStroke)
        beginStroke(placing ? "Paint" : "Erase");
    if (recorded)
        recordUndo(x, y, index);
    // On removal the shape is null, so setTileOnGrid clears impassability and writes tile set 0
    // and shape index 0.
    setTileOnGrid(col, row, currentLayer, palette->currentTable, shape, palette->currentTileSet,
                  palette->currentShape);
    if (ownStroke)
        finishStroke(false);
}

void MapEditor::setTileOnGrid(int col, int row, int layer, NYM_PicTable* table,
                              NYM_BaseShape* shape, int tileSet, int shapeIndex) {
    const bool objectLayer = layer == kObjectLayer;
    // Impassability is derived from the new shape before the slot is written: the object rule for
    // cells, the tile rule for map shapes, and clearing for anything else or for removal.
    if (objectLayer)
        applyObjectImpassability(shape, col, row);
    else if (auto* mapShape = dynamic_cast<NYM_MapShape*>(shape))
        applyTileImpassability(mapShape, col, row);
    else
        clearCellImpassability(col, row);
    NYM_BaseShape* placed = nullptr;
    if (shape != nullptr) {
        placed = resources.animateTile(table, shape, tileSet, shapeIndex);
        adoptAnimation(placed, shape);
    }
    writeSlot(MapSlot{layer, col, row, placed, shape != nullptr ? tileSet : 0,
                      shape != nullptr ? shapeIndex : 0});
    refreshMapView();
}

void MapEditor::fillMap() {
    MapEditor1* palette = resources.paletteScreen();
    if (map == nullptr || palette == nullptr || palette->currentTable == nullptr)
        return;
    NYM_BaseShape* shape = palette->currentTable->getShape(palette->currentShape);
    if (shape == nullptr)
        return;
    // The batch makes the whole fill reach listeners once, as one tile area on the ground layer.
    const MapDocumentBatch batch(document());
    for (int col = 0; col < tileCols(); ++col)
        for (int row = 0; row < tileRows(); ++row)
            writeSlot(MapSlot{kGroundLayer, col, row, shape, palette->currentTileSet,
                              palette->currentShape});
    refreshMapView();
}

// The blocked cells follow the new ground at once, within the step.
void MapEditor::fillMapAsStep() {
    // Refreshing impassables inside the same step puts the blocked cells into the fill's undo step
    // as well.
    runAsStep(fillStepName, [this] {
        fillMap();
        refreshImpassables();
    });
}

// ---- display switches and pointer ----

void MapEditor::setCurrentLayer(int layer) {
    // The grid display is reapplied every time, but the document hears of the layer only when it
    // actually changed.
    const bool changed = currentLayer != layer;
    currentLayer = layer;
    if (map != nullptr)
        applyGridDisplay();
    refreshMapView();
    if (changed)
        document().currentLayerChanged(layer);
}

void MapEditor::toggleGrid() {
    showGrid = showGrid != 0 ? 0 : 1;
    refreshImpassables();
    applyGridDisplay();
    refreshMapView();
    document().viewSwitchesChanged();
}

void MapEditor::setGridColour(std::uint32_t rgb) {
    gridRgb = rgb;
    applyGridColour();
    queueRootRedraw();
}

void MapEditor::setGridOpacity(int percent) {
    gridOpacityPercent = percent;
    applyGridColour();
    queueRootRedraw();
}

void MapEditor::applyGridColour() {
    if (map == nullptr)
        return;
    // gridRgb is read as 0xRRGGBB; for example, 0x3366CC gives red 51, green 102 and blue 204.
    map->setGridColour(MGL_Color(static_cast<int>((gridRgb >> 16) & 0xff),
                                 static_cast<int>((gridRgb >> 8) & 0xff),
                                 static_cast<int>(gridRgb & 0xff)));
    map->setGridOpacity(gridOpacityPercent);
}

void MapEditor::toggleImpassables() {
    showImpassables = showImpassables != 0 ? 0 : 1;
    refreshImpassables();
    refreshMapView();
    document().viewSwitchesChanged();
}

void MapEditor::showCellPosition(int x, int y) {
    if (mapView != nullptr) {
        int col = 0;
        int row = 0;
        pointToGrid(x, y, col, row);
        // The status panes and the highlight change only when the pointer enters a new cell, while
        // the root redraw is queued on every motion.
        if (col != hoverCol || row != hoverRow) {
            StatusPanes::write(StatusPanes::columnPane, paneText("X %d", col));
            StatusPanes::write(StatusPanes::rowPane, paneText("Y %d", row));
            hoverCol = col;
            hoverRow = row;
            map->setHighlight(col, row);
            refreshMapView();
        }
    }
    queueRootRedraw();
}

ToolEvent MapEditor::toolEvent(int x, int y) const {
    ToolEvent event;
    event.x = x;
    event.y = y;
    if (const GraphicsSystem* system = GraphicsSystem::current()) {
        event.shift = system->isShiftDown();
        event.ctrl = system->isCtrlDown();
        event.alt = system->isAltDown();
    }
    return event;
}

void MapEditor::pointerMotion(int x, int y) {
    showCellPosition(x, y);
    // A floating paste follows the pointer tile by tile, whether or not a button is held.
    if (selectionState->isFloating()) {
        int col = 0, row = 0;
        tileUnder(x, y, col, row);
        selectionState->floatAt(col, row);
        return;
    }
    GraphicsSystem* system = GraphicsSystem::current();
    // With the left button up, motion only updates the position display.
    if (system == nullptr || !system->isLeftButtonDown())
        return;
    const ToolEvent event = toolEvent(x, y);
    // Shift while dragging erases under the pointer in an eraser stroke, unless the tool handles
    // Shift itself.
    if (event.shift && !tool->takesShiftAndCtrl()) {
        beginStroke(EraserTool::stepName);
        placeTile(x, y, removeWithUndo);
    } else {
        tool->motion(*this, event);
    }
}

// A floating paste takes the click. Shift erases and Alt opens the object chooser whatever
// else is held; Ctrl alone picks. A tool that takes Shift and Ctrl gets them instead.
void MapEditor::leftPress(int x, int y) {
    const ToolEvent event = toolEvent(x, y);
    const bool toolModifiers = tool->takesShiftAndCtrl();
    if (selectionState->isFloating()) {
        int col = 0, row = 0;
        tileUnder(x, y, col, row);
        selectionState->floatAt(col, row);
        // A click drops the floating paste where it now sits and is not passed to the tool.
        selectionState->placeFloating();
    } else if (event.shift && !toolModifiers) {
        beginStroke(EraserTool::stepName);
        placeTile(x, y, removeWithUndo);
    } else if (event.alt) {
        selectObjectCell(x, y);
    } else if (event.ctrl && !toolModifiers) {
        pickTile(x, y);
    } else {
        tool->press(*this, event);
    }
}

void MapEditor::pointerMotionHandler(int x, int y) {
    // Events that arrive before any editor has created a map are dropped.
    if (handlerTarget != nullptr)
        handlerTarget->pointerMotion(x, y);
}

void MapEditor::leftPressHandler(int x, int y) {
    if (handlerTarget != nullptr)
        handlerTarget->leftPress(x, y);
}

void MapEditor::leftReleaseHandler(int x, int y) {
    if (handlerTarget == nullptr)
        return;
    // The tool's release runs before the stroke ends, so its last edits join the open step.
    handlerTarget->toolRelease(x, y);
    handlerTarget->endStroke();
}

void MapEditor::toolRelease(int x, int y) {
    tool->release(*this, toolEvent(x, y));
}

void MapEditor::resize(int cx, int cy) {
    if (rootWidget_ != nullptr) {
        rootWidget_->setValue(WA::kWidth, cx);
        rootWidget_->setValue(WA::kHeight, cy);
    }
    if (drawingArea == nullptr)
        return;
    drawingArea->setValue(WA::kWidth, cx);
    drawingArea->setValue(WA::kHeight, cy);
    drawingArea->redraw();
    // The view is handed the drawing area again after the area's size changes.
    if (mapView != nullptr)
        mapView->setDrawingArea(drawingArea);
}

int MapEditor::saveMap(const char* path) {
    // Each call builds a MapFileTransfer on this editor for that one operation and returns its
    // result.
    return MapFileTransfer(*this).save(path);
}

int MapEditor::loadMap(const char* path) {
    return MapFileTransfer(*this).load(path);
}

int MapEditor::loadMapImage(const unsigned char* bytes, std::size_t length, const char* name) {
    return MapFileTransfer(*this).load(bytes, length, name);
}
