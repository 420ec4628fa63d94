// The designer tools of the map screen: eraser, picker, box and flood fills, and what the
// view leaves out of its drawing.

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/TileAreaFill.h"
#include "editor/TilePicker.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

namespace {

constexpr int kGroundLayer = TileCatalogue::groundLayer;
constexpr int kObjectLayer = TileCatalogue::objectLayer;
constexpr int kUpperLayer = TileCatalogue::upperLayer;

bool isTileLayer(int layer) {
    return layer >= kGroundLayer && layer <= kUpperLayer;
}

} // namespace

void MapEditor::setTool(EditTool newTool) {
    cancelBox();
    tool = newTool;
}

void MapEditor::setEraseLayer(int layer) {
    if (isTileLayer(layer))
        eraseLayer = layer;
}

void MapEditor::eraseTile(int x, int y, int layer) {
    if (!isTileLayer(layer))
        return;
    // The specified erase works on the current layer; the eraser lends it its own.
    const int paintingLayer = currentLayer;
    currentLayer = layer;
    placeTile(x, y, removeWithUndo);
    currentLayer = paintingLayer;
}

bool MapEditor::fillBox(int x1, int y1, int x2, int y2) {
    int firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
    pointToGrid(x1, y1, firstCol, firstRow);
    pointToGrid(x2, y2, lastCol, lastRow);
    return TileAreaFill(*this).fillBox(firstCol, firstRow, lastCol, lastRow);
}

bool MapEditor::floodFill(int x, int y) {
    int col = 0, row = 0;
    pointToGrid(x, y, col, row);
    return TileAreaFill(*this).floodFrom(col, row);
}

bool MapEditor::pickTile(int x, int y) {
    MapEditor1* palette = resources.paletteScreen();
    if (palette == nullptr || map == nullptr)
        return false;
    const std::optional<PickedTile> picked = TilePicker(*this).pick(x, y);
    if (!picked)
        return false;
    palette->chooseTile(picked->tileSet, picked->shape);
    if (tilePicked)
        tilePicked(*picked);
    return true;
}

void MapEditor::setViewLayerShown(ViewLayer layer, bool shown) {
    viewLayerShown[static_cast<int>(layer)] = shown;
    applyViewLayers();
}

void MapEditor::applyViewLayers() {
    if (map == nullptr)
        return;
    map->setLayerDrawn(NYM_TiledMap::groundLayerNumber, isViewLayerShown(ViewLayer::ground));
    map->setLayerDrawn(NYM_TiledMap::objectLayerNumber, isViewLayerShown(ViewLayer::objects));
    map->setLayerDrawn(NYM_TiledMap::upperLayerNumber, isViewLayerShown(ViewLayer::upper));
    map->setLabelsVisible(isViewLayerShown(ViewLayer::labels) ? 1 : 0);
    const NYM_BaseShape* marker = nullptr;
    if (!isViewLayerShown(ViewLayer::impassableMarkers) && resources.shapeTables() != nullptr)
        marker = resources.shapeTables()->getShape(TileCatalogue::impassableMarkerTileSet,
                                                   TileCatalogue::impassableMarkerShape);
    map->setHiddenObjectShape(marker);
    applyGridDisplay();
    if (mapView != nullptr)
        mapView->requestRedraw();
    queueRootRedraw();
}

// ---- what a plain press and drag do with each tool ----

void MapEditor::toolPress(int x, int y) {
    switch (tool) {
    case EditTool::paint:
        beginStroke("Paint");
        placeTile(x, y, placeWithUndo);
        break;
    case EditTool::erase:
        beginStroke("Erase");
        eraseTile(x, y, eraseLayer);
        break;
    case EditTool::rectangleFill:
        boxDragging = true;
        boxStartX = x;
        boxStartY = y;
        markBox(x, y);
        break;
    case EditTool::floodFill:
        floodFill(x, y);
        break;
    }
}

void MapEditor::toolMotion(int x, int y) {
    switch (tool) {
    case EditTool::paint:
        placeTile(x, y, placeWithUndo);
        break;
    case EditTool::erase:
        eraseTile(x, y, eraseLayer);
        break;
    case EditTool::rectangleFill:
        if (boxDragging)
            markBox(x, y);
        break;
    case EditTool::floodFill:
        break;
    }
}

// The release arrives where the press was, so the box ends where the drag last marked it.
void MapEditor::toolRelease() {
    if (!boxDragging)
        return;
    const int startX = boxStartX;
    const int startY = boxStartY;
    cancelBox();
    fillBox(startX, startY, boxEndX, boxEndY);
}

void MapEditor::markBox(int x, int y) {
    boxEndX = x;
    boxEndY = y;
    if (map == nullptr)
        return;
    int firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
    pointToGrid(boxStartX, boxStartY, firstCol, firstRow);
    pointToGrid(x, y, lastCol, lastRow);
    const TileAreaFill::Box box =
        TileAreaFill(*this).boxInGrid(firstCol, firstRow, lastCol, lastRow);
    if (box.isEmpty())
        map->clearMarkedBox();
    else
        map->setMarkedBox(box.firstCol, box.firstRow, box.lastCol, box.lastRow,
                          currentLayer == kObjectLayer);
    refreshMapView();
    queueRootRedraw();
}

void MapEditor::cancelBox() {
    if (!boxDragging)
        return;
    boxDragging = false;
    if (map != nullptr)
        map->clearMarkedBox();
    refreshMapView();
    queueRootRedraw();
}
