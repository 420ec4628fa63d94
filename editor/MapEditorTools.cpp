// The designer tools of the map screen: eraser, picker, box and flood fills, and what the
// view leaves out of its drawing.

#include "editor/EditorResources.h"
#include "editor/MapDocument.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/TileAreaFill.h"
#include "editor/TilePicker.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/world/IsoGeometry.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

namespace {

constexpr int kGroundLayer = TileCatalogue::groundLayer;
constexpr int kObjectLayer = TileCatalogue::objectLayer;
constexpr int kUpperLayer = TileCatalogue::upperLayer;

// True for every layer from ground through upper inclusive.
bool isTileLayer(int layer) {
    return layer >= kGroundLayer && layer <= kUpperLayer;
}

} // namespace

void MapEditor::setTool(EditorTool& newTool) {
    // The old tool is cancelled before the switch, so tool must already point at a tool.
    tool->cancel(*this);
    tool = &newTool;
}

void MapEditor::setEraseLayer(int layer) {
    // Other layers are ignored and the previous erase layer stays.
    if (isTileLayer(layer))
        eraseLayerNumber = layer;
}

void MapEditor::paintTile(int x, int y) {
    MapEditor1* shapes = resources.paletteScreen();
    const std::vector<int> chosen = shapes != nullptr ? shapes->chosenShapes() : std::vector<int>();
    // With one shape or none chosen, or no map, the palette's current shape is placed as usual.
    if (chosen.size() <= 1 || map == nullptr)
        return placeTile(x, y, placeWithUndo);
    int col = 0, row = 0;
    pointToGrid(x, y, col, row);
    const int shapeBefore = shapes->currentShape;
    if (tileBrush.isRandom()) {
        // stillOn keeps a random brush from drawing again while the pointer stays on the same
        // tile.
        if (!tileBrush.stillOn(currentLayer, col, row)) {
            shapes->currentShape = tileBrush.draw(chosen);
            placeTile(x, y, placeWithUndo);
        }
    } else {
        // The point at the centre of each tile (or cell) of the row, from the one under it.
        const int width = currentLayer == kObjectLayer ? cellWidth : tileWidth;
        // The chosen shapes go left to right from the tile under the pointer: three shapes at
        // column 4 fill columns 4, 5 and 6.
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            const int c = col + static_cast<int>(i);
            shapes->currentShape = chosen[i];
            placeTile(IsoGeometry::diamondLeft(c, row, width) + width / 2,
                      IsoGeometry::rowMiddle(row, width / 2) + 1, placeWithUndo);
        }
    }
    // The palette's own shape comes back after painting.
    shapes->currentShape = shapeBefore;
}

void MapEditor::eraseTile(int x, int y, int layer) {
    if (!isTileLayer(layer))
        return;
    // Erasing works on the current layer; the eraser lends it its own.
    const int paintingLayer = currentLayer;
    currentLayer = layer;
    placeTile(x, y, removeWithUndo);
    currentLayer = paintingLayer;
}

bool MapEditor::fillBox(int x1, int y1, int x2, int y2) {
    int firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
    pointToGrid(x1, y1, firstCol, firstRow);
    pointToGrid(x2, y2, lastCol, lastRow);
    // Both corners become grid positions; TileAreaFill decides the box from them.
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
    // No tile under the point leaves the palette unchanged and returns false.
    if (!picked)
        return false;
    // The palette takes the tile first, then any listener hears of it.
    palette->chooseTile(picked->tileSet, picked->shape);
    if (tilePicked)
        tilePicked(*picked);
    return true;
}

bool MapEditor::isViewLayerShown(ViewLayer layer) const {
    // Grid and impassable markers have their own switches; the other layers read viewLayerShown.
    switch (layer) {
    case ViewLayer::grid:
        return showGrid != 0;
    case ViewLayer::impassableMarkers:
        return showImpassables != 0;
    default:
        return viewLayerShown[static_cast<int>(layer)];
    }
}

void MapEditor::setViewLayerShown(ViewLayer layer, bool shown) {
    // No change means no redraw and no document notice.
    if (isViewLayerShown(layer) == shown)
        return;
    // Grid and markers go through their toggles, which keep their own switches.
    if (layer == ViewLayer::grid)
        return toggleGrid();
    if (layer == ViewLayer::impassableMarkers)
        return toggleImpassables();
    viewLayerShown[static_cast<int>(layer)] = shown;
    applyViewLayers();
    // The document hears of every view switch that changed through the array.
    document().viewSwitchesChanged();
}

void MapEditor::applyViewLayers() {
    if (map == nullptr)
        return;
    // Each map layer is drawn or hidden by its switch, and the labels follow theirs.
    map->setLayerDrawn(NYM_TiledMap::groundLayerNumber, isViewLayerShown(ViewLayer::ground));
    map->setLayerDrawn(NYM_TiledMap::objectLayerNumber, isViewLayerShown(ViewLayer::objects));
    map->setLayerDrawn(NYM_TiledMap::upperLayerNumber, isViewLayerShown(ViewLayer::upper));
    map->setLabelsVisible(isViewLayerShown(ViewLayer::labels) ? 1 : 0);
    applyGridDisplay();
    if (mapView != nullptr)
        mapView->requestRedraw();
    queueRootRedraw();
}

void MapEditor::showBoxOutline(int x1, int y1, int x2, int y2) {
    if (map == nullptr)
        return;
    int firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
    pointToGrid(x1, y1, firstCol, firstRow);
    pointToGrid(x2, y2, lastCol, lastRow);
    // boxInGrid keeps the box inside the grid; an empty result clears the outline.
    const GridArea box = TileAreaFill(*this).boxInGrid(firstCol, firstRow, lastCol, lastRow);
    if (box.isEmpty())
        map->clearMarkedBox();
    else
        map->setMarkedBox(box.firstCol, box.firstRow, box.lastCol, box.lastRow,
                          currentLayer == kObjectLayer);
    refreshMapView();
    queueRootRedraw();
}

void MapEditor::clearBoxOutline() {
    if (map != nullptr)
        map->clearMarkedBox();
    refreshMapView();
    queueRootRedraw();
}
