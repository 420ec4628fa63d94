#include "editor/MapEditor.h"
#include "editor/EditHistory.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor1.h"
#include "editor/MapFileTransfer.h"
#include "editor/MapLink.h"
#include "editor/MapSnapshot.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"
#include "editor/ObjectSnapshot.h"
#include "editor/StatusPanes.h"
#include "editor/TileUndoRecord.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/gfx/GraphicsSystem.h"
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

int MapEditor::objectCount = 0;

namespace {

constexpr int kGroundLayer = TileCatalogue::groundLayer;
constexpr int kObjectLayer = TileCatalogue::objectLayer;
constexpr int kUpperLayer = TileCatalogue::upperLayer;
constexpr int kMarkerTileSet = TileCatalogue::impassableMarkerTileSet;
constexpr int kMarkerShape = TileCatalogue::impassableMarkerShape;
constexpr int kWidthPane = 4;
constexpr int kHeightPane = 5;
constexpr int kColumnPane = 2;
constexpr int kRowPane = 3;

// The editor whose handlers the map view calls; the view takes plain functions.
MapEditor* handlerTarget = nullptr;

std::string paneText(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Neighbours of an anchor cell, by compass point.
struct Offset {
    int dc;
    int dr;
};
constexpr Offset kN{0, -2};
constexpr Offset kNE{0, -1};
constexpr Offset kNW{-1, -1};
constexpr Offset kW{-1, 0};
constexpr Offset kE{1, 0};
constexpr Offset kS{0, 2};
constexpr Offset kSE{0, 1};
constexpr Offset kSW{-1, 1};
// The three cells of each side of a tile, in the order of its edge codes.
constexpr Offset kSideCells[NYM_MapShape::kSideCount][NYM_MapShape::kCellsPerSide] = {
    {kN, kNE, kE}, {kW, kSW, kS}, {kN, kNW, kW}, {kE, kSE, kS}};
constexpr Offset kNeighbours[8] = {kN, kNE, kNW, kW, kE, kS, kSE, kSW};

void anchorOf(int col, int row, int& anchorCol, int& anchorRow) {
    anchorCol = 2 * col + row % 2;
    anchorRow = 2 * row;
}

} // namespace

MapEditor::MapEditor(EditorResources& resources) : resources(resources) {
    ++objectCount;
    buildWidgetTree();
}

MapEditor::~MapEditor() {
    discardMap();
    if (handlerTarget == this)
        handlerTarget = nullptr;
    delete rootWidget_;
    rootWidget_ = nullptr;
    --objectCount;
}

void MapEditor::buildWidgetTree() {
    GraphicsSystem* system = GraphicsSystem::current();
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
    while (!npcSources.isEmpty())
        delete static_cast<NpcSource*>(npcSources.removeHead());
    if (drawingArea != nullptr) {
        drawingArea->setCallback(WA::kAreaDraw, nullptr);
        for (int event = WA::kAreaPress; event <= WA::kAreaPointerMove; ++event)
            drawingArea->setCallback(event, nullptr);
    }
    mapView.reset();
    map.reset();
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
    resources.history().clear();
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
    const std::size_t cells = static_cast<std::size_t>(mapWidth) * mapHeight;
    cellTiles.assign(cells, CellTiles());
    treasureMarkers.assign(cells, 0);
    applyGridDisplay();
    applyViewLayers();
    map->setGridColour(resources.colour("black"));
    map->setExtraColour(resources.colour("white"));
    mapView = std::make_unique<NYM_MapView>();
    mapView->setMap(map.get());
    mapView->setDrawingArea(drawingArea);
    mapView->setZoom(NYM_MapView::fullZoom, NYM_MapView::fullZoom);
    mapView->setDragScroll(1);
    handlerTarget = this;
    mapView->setPointerCallback(&MapEditor::pointerMotionHandler);
    mapView->setLeftPressCallback(&MapEditor::leftPressHandler);
    mapView->setLeftReleaseCallback(&MapEditor::leftReleaseHandler);
    if (drawingArea != nullptr)
        drawingArea->setCallback(WA::kAreaDraw,
                                 [this](NYM_Widget*, std::intptr_t, std::intptr_t) { draw(); });
    StatusPanes::write(kWidthPane, paneText(" Width %d ", width));
    StatusPanes::write(kHeightPane, paneText(" Height %d ", height));
}

void MapEditor::applyGridDisplay() {
    if (map == nullptr)
        return;
    const bool cellGrid = currentLayer == kObjectLayer;
    const int shown = isViewLayerShown(ViewLayer::grid) ? showGrid : 0;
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
    switch (layer) {
    case kGroundLayer:
        return insideTileGrid(col, row) ? map->groundCell(col, row) : nullptr;
    case kUpperLayer:
        return insideTileGrid(col, row) ? map->upperCell(col, row) : nullptr;
    default:
        return insideCellGrid(col, row) ? map->objectCell(col, row) : nullptr;
    }
}

void MapEditor::putShape(int col, int row, int layer, NYM_BaseShape* shape) {
    NYM_BaseShape* previous = shapeAt(col, row, layer);
    map->setCell(col, row, layer, shape);
    if (previous != shape)
        releaseAnimation(previous);
}

void MapEditor::adoptAnimation(NYM_BaseShape* placed, NYM_BaseShape* original) {
    if (placed != nullptr && placed != original)
        animations.insert(placed);
}

// An animation taken off the map lives on until the map is discarded: an undo step may put
// it back.
void MapEditor::releaseAnimation(NYM_BaseShape*) {}

void MapEditor::placeTile(int x, int y, int mode) {
    MapEditor1* palette = resources.paletteScreen();
    if (palette == nullptr || palette->currentShape < 0 || mapView == nullptr)
        return;
    int col = 0;
    int row = 0;
    pointToGrid(x, y, col, row);
    if (!insideLayerGrid(col, row, currentLayer))
        return;
    const bool placing = mode == placeWithUndo || mode == placeQuietly;
    NYM_BaseShape* shape = nullptr;
    if (placing) {
        if (palette->currentTable == nullptr)
            return;
        shape = palette->currentTable->getShape(palette->currentShape);
        queueRootRedraw();
        if (shape == nullptr)
            return;
    }
    const bool objectLayer = currentLayer == kObjectLayer;
    const int index = objectLayer ? map->cellIndex(col, row) : map->tileIndex(col, row);
    if (mode == placeWithUndo || mode == removeWithUndo)
        recordUndo(x, y, index, placing ? "Paint" : "Erase");
    setTileOnGrid(col, row, currentLayer, palette->currentTable, shape, palette->currentTileSet,
                  palette->currentShape);
}

void MapEditor::setTileOnGrid(int col, int row, int layer, NYM_PicTable* table,
                              NYM_BaseShape* shape, int tileSet, int shapeIndex) {
    const bool objectLayer = layer == kObjectLayer;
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
    putShape(col, row, layer, placed);
    refreshMapView();
    const int index = objectLayer ? map->cellIndex(col, row) : map->tileIndex(col, row);
    CellTiles& entry = cellTiles[static_cast<std::size_t>(index)];
    entry.tileSet[layer] = shape != nullptr ? tileSet : 0;
    entry.shape[layer] = shape != nullptr ? shapeIndex : 0;
    noteChange();
}

void MapEditor::recordUndo(int x, int y, int index, const char* stepName) {
    const CellTiles& entry = cellTiles[static_cast<std::size_t>(index)];
    std::list<TileUndoRecord>& undoList = resources.undoList();
    // Dragging over one tile must not flood the list with the same placement.
    if (!undoList.empty()) {
        const TileUndoRecord& head = undoList.front();
        if (head.index == index && head.layer == currentLayer &&
            head.shapeIndex == entry.shape[currentLayer])
            return;
    }
    TileUndoRecord record;
    record.x = x;
    record.y = y;
    record.shapeIndex = entry.shape[currentLayer];
    record.layer = currentLayer;
    record.tileSet = entry.tileSet[currentLayer];
    record.index = index;
    undoList.push_front(record);
    resources.history().noteRecord(stepName);
}

void MapEditor::fillMap() {
    MapEditor1* palette = resources.paletteScreen();
    if (map == nullptr || palette == nullptr || palette->currentTable == nullptr)
        return;
    NYM_BaseShape* shape = palette->currentTable->getShape(palette->currentShape);
    if (shape == nullptr)
        return;
    resources.history().pushSnapshotStep("Fill", std::make_shared<MapSnapshot>(*this));
    noteChange();
    for (int col = 0; col < tileCols(); ++col) {
        for (int row = 0; row < tileRows(); ++row) {
            putShape(col, row, kGroundLayer, shape);
            CellTiles& entry = cellTiles[static_cast<std::size_t>(map->tileIndex(col, row))];
            entry.tileSet[kGroundLayer] = palette->currentTileSet;
            entry.shape[kGroundLayer] = palette->currentShape;
        }
    }
    refreshMapView();
}

// ---- impassability ----

void MapEditor::blockCell(int col, int row, NYM_BaseShape* marker, int markerTileSet) {
    if (!insideCellGrid(col, row))
        return;
    map->setWalkCode(col, row, blockedWalkCode);
    putShape(col, row, kObjectLayer, marker);
    CellTiles& entry = cellTiles[static_cast<std::size_t>(map->cellIndex(col, row))];
    entry.tileSet[kObjectLayer] = markerTileSet;
    entry.shape[kObjectLayer] = kMarkerShape;
}

void MapEditor::applyTileImpassability(NYM_MapShape* shape, int col, int row) {
    if (map == nullptr || shape == nullptr || !insideTileGrid(col, row))
        return;
    NYM_BaseShape* marker = nullptr;
    int markerTileSet = 0;
    if (showImpassables != 0) {
        markerTileSet = kMarkerTileSet;
        if (MGL_ShapeTabManager* tables = resources.shapeTables())
            marker = tables->getShape(kMarkerTileSet, kMarkerShape);
    }
    int anchorCol = 0;
    int anchorRow = 0;
    anchorOf(col, row, anchorCol, anchorRow);
    if (shape->getCentreCode() == NYM_MapShape::kImpassable && insideCellGrid(anchorCol, anchorRow))
        map->setWalkCode(anchorCol, anchorRow, blockedWalkCode);
    for (int side = 0; side < NYM_MapShape::kSideCount; ++side) {
        for (int i = 0; i < NYM_MapShape::kCellsPerSide; ++i) {
            if (shape->getEdgeCode(side, i) != NYM_MapShape::kImpassable)
                continue;
            const Offset offset = kSideCells[side][i];
            blockCell(anchorCol + offset.dc, anchorRow + offset.dr, marker, markerTileSet);
        }
    }
    queueRootRedraw();
}

void MapEditor::clearCellImpassability(int col, int row) {
    if (map == nullptr)
        return;
    int anchorCol = 0;
    int anchorRow = 0;
    anchorOf(col, row, anchorCol, anchorRow);
    if (insideCellGrid(anchorCol, anchorRow))
        map->setWalkCode(anchorCol, anchorRow, passableWalkCode);
    for (const Offset& offset : kNeighbours) {
        const int c = anchorCol + offset.dc;
        const int r = anchorRow + offset.dr;
        if (!insideCellGrid(c, r))
            continue;
        map->setWalkCode(c, r, passableWalkCode);
        putShape(c, r, kObjectLayer, nullptr);
        CellTiles& entry = cellTiles[static_cast<std::size_t>(map->cellIndex(c, r))];
        entry.tileSet[kObjectLayer] = 0;
        entry.shape[kObjectLayer] = 0;
    }
    queueRootRedraw();
}

// An object works on its own cell only: a map shape whose centre is impassable blocks it,
// anything else placed there, or its removal, frees it. (A cell left blocked under an object
// that does not block could not be told from a free one in the file.)
void MapEditor::applyObjectImpassability(NYM_BaseShape* shape, int col, int row) {
    auto* mapShape = dynamic_cast<NYM_MapShape*>(shape);
    if (mapShape != nullptr && mapShape->getCentreCode() == NYM_MapShape::kImpassable)
        map->setWalkCode(col, row, blockedWalkCode);
    else
        map->setWalkCode(col, row, passableWalkCode);
    queueRootRedraw();
}

void MapEditor::refreshImpassables() {
    if (map == nullptr)
        return;
    for (int col = 0; col < tileCols(); ++col)
        for (int row = 0; row < tileRows(); ++row)
            if (NYM_MapShape* shape = placedMapShape(col, row, kGroundLayer))
                applyTileImpassability(shape, col, row);
    for (int col = 0; col < mapWidth; ++col) {
        for (int row = 0; row < mapHeight; ++row) {
            const CellTiles& entry = cellTiles[static_cast<std::size_t>(map->cellIndex(col, row))];
            if (entry.tileSet[kObjectLayer] == kMarkerTileSet)
                continue;
            auto* shape = dynamic_cast<NYM_MapShape*>(map->objectCell(col, row));
            if (shape != nullptr && shape->getCentreCode() == NYM_MapShape::kImpassable)
                map->setWalkCode(col, row, blockedWalkCode);
        }
    }
    for (int col = 0; col < tileCols(); ++col)
        for (int row = 0; row < tileRows(); ++row)
            if (NYM_MapShape* shape = placedMapShape(col, row, kUpperLayer))
                applyTileImpassability(shape, col, row);
}

// An animation made for a placed tile blocks as the shape chosen for it did when it was
// placed (and as that shape does when the map is loaded again).
NYM_MapShape* MapEditor::placedMapShape(int col, int row, int layer) const {
    NYM_BaseShape* shown = shapeAt(col, row, layer);
    if (auto* mapShape = dynamic_cast<NYM_MapShape*>(shown))
        return mapShape;
    MGL_ShapeTabManager* tables = resources.shapeTables();
    if (shown == nullptr || animations.count(shown) == 0 || tables == nullptr)
        return nullptr;
    const CellTiles& entry = cellTiles[static_cast<std::size_t>(map->tileIndex(col, row))];
    return dynamic_cast<NYM_MapShape*>(tables->getShape(entry.tileSet[layer], entry.shape[layer]));
}

// ---- display switches and pointer ----

void MapEditor::setCurrentLayer(int layer) {
    currentLayer = layer;
    if (map != nullptr)
        applyGridDisplay();
    refreshMapView();
}

void MapEditor::toggleGrid() {
    showGrid = showGrid != 0 ? 0 : 1;
    refreshImpassables();
    applyGridDisplay();
    refreshMapView();
}

void MapEditor::toggleImpassables() {
    showImpassables = showImpassables != 0 ? 0 : 1;
    refreshImpassables();
    refreshMapView();
}

void MapEditor::showCellPosition(int x, int y) {
    if (mapView != nullptr) {
        int col = 0;
        int row = 0;
        pointToGrid(x, y, col, row);
        if (col != hoverCol || row != hoverRow) {
            StatusPanes::write(kColumnPane, paneText("X %d", col));
            StatusPanes::write(kRowPane, paneText("Y %d", row));
            hoverCol = col;
            hoverRow = row;
            map->setHighlight(col, row);
            refreshMapView();
        }
    }
    queueRootRedraw();
}

void MapEditor::pointerMotion(int x, int y) {
    showCellPosition(x, y);
    GraphicsSystem* system = GraphicsSystem::current();
    if (system == nullptr || !system->isLeftButtonDown() || pickedOnPress)
        return;
    if (system->isShiftDown())
        placeTile(x, y, removeWithUndo);
    else
        toolMotion(x, y);
}

void MapEditor::leftPress(int x, int y) {
    GraphicsSystem* system = GraphicsSystem::current();
    pickedOnPress = false;
    if (system != nullptr && system->isCtrlDown()) {
        pickedOnPress = true;
        pickTile(x, y);
    } else if (system != nullptr && system->isShiftDown()) {
        beginStroke("Erase");
        placeTile(x, y, removeWithUndo);
    } else if (system != nullptr && system->isAltDown()) {
        selectObjectCell(x, y);
    } else {
        toolPress(x, y);
    }
}

void MapEditor::pointerMotionHandler(int x, int y) {
    if (handlerTarget != nullptr)
        handlerTarget->pointerMotion(x, y);
}

void MapEditor::leftPressHandler(int x, int y) {
    if (handlerTarget != nullptr)
        handlerTarget->leftPress(x, y);
}

void MapEditor::leftReleaseHandler(int, int) {
    if (handlerTarget == nullptr)
        return;
    handlerTarget->toolRelease();
    handlerTarget->endStroke();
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
    if (mapView != nullptr)
        mapView->setDrawingArea(drawingArea);
}

// ---- undo and redo ----

void MapEditor::undo() {
    takeBackStep(true);
}

void MapEditor::redo() {
    takeBackStep(false);
}

void MapEditor::beginStroke(const char* stepName) {
    resources.history().beginStep(stepName);
}

void MapEditor::endStroke() {
    resources.history().endStep();
    // A box whose release never reached the map is dropped, not filled.
    cancelBox();
    pickedOnPress = false;
}

void MapEditor::takeBackStep(bool undoing) {
    EditHistory& history = resources.history();
    // A stroke whose release never came ends here, so the step taken back is whole.
    history.endStep();
    EditStep step;
    if (!(undoing ? history.nextUndo(step) : history.nextRedo(step)))
        return;
    std::list<TileUndoRecord>& from = undoing ? resources.undoList() : resources.redoList();
    std::list<TileUndoRecord>& to = undoing ? resources.redoList() : resources.undoList();
    if (step.snapshot) {
        step.snapshot->exchangeWith(*this);
        refreshMapView();
    }
    if (step.objects)
        step.objects->exchangeWith(*this);
    for (std::size_t i = 0; i < step.records; ++i)
        replayRecord(from, to);
    if (undoing)
        history.undone(step);
    else
        history.redone(step);
    noteChange();
}

void MapEditor::replayRecord(std::list<TileUndoRecord>& from, std::list<TileUndoRecord>& to) {
    MapEditor1* palette = resources.paletteScreen();
    if (from.empty() || palette == nullptr)
        return;
    const int rememberedShape = palette->currentShape;
    const int rememberedTileSet = palette->currentTileSet;
    const int rememberedLayer = currentLayer;
    const TileUndoRecord record = from.front();
    setCurrentLayer(record.layer);
    TileUndoRecord opposite = record;
    // The record may come from a larger map made before this one.
    const CellTiles* entry = cellTilesAt(record.index);
    const bool validLayer = record.layer >= 0 && record.layer < CellTiles::kLayerCount;
    opposite.tileSet = entry != nullptr && validLayer ? entry->tileSet[record.layer] : 0;
    opposite.shapeIndex = entry != nullptr && validLayer ? entry->shape[record.layer] : 0;
    opposite.layer = currentLayer;
    to.push_front(opposite);
    placeTile(record.x, record.y, removeQuietly);
    palette->currentShape = record.shapeIndex;
    palette->currentTileSet = record.tileSet;
    palette->showTileSet(record.tileSet);
    if (record.tileSet != 0)
        placeTile(record.x, record.y, placeQuietly);
    refreshMapView();
    palette->showTileSet(rememberedTileSet);
    palette->currentShape = rememberedShape;
    palette->currentTileSet = rememberedTileSet;
    setCurrentLayer(rememberedLayer);
    from.pop_front();
}

int MapEditor::saveMap(const char* path) {
    return MapFileTransfer(*this).save(path);
}

int MapEditor::loadMap(const char* path) {
    return MapFileTransfer(*this).load(path);
}

int MapEditor::loadMapImage(const unsigned char* bytes, std::size_t length, const char* name) {
    return MapFileTransfer(*this).load(bytes, length, name);
}
