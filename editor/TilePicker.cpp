#include "editor/TilePicker.h"
#include "engine/world/IsoGeometry.h"

#include "editor/MapEditor.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <algorithm>

namespace {

// Markers hidden by the impassables switch leave no shape, so only shown ones need this.
bool isMarkerEntry(int layer, int tileSet) {
    return layer == TileCatalogue::objectLayer && tileSet == TileCatalogue::impassableMarkerTileSet;
}

NYM_BaseShape* shownShape(const NYM_IsoMap& map, int layer, int col, int row) {
    switch (layer) {
    case TileCatalogue::groundLayer:
        return map.groundCell(col, row);
    case TileCatalogue::upperLayer:
        return map.upperCell(col, row);
    default:
        return map.objectCell(col, row);
    }
}

} // namespace

std::optional<PickedTile> TilePicker::pick(int x, int y) const {
    for (int layer : {TileCatalogue::upperLayer, TileCatalogue::objectLayer})
        if (std::optional<PickedTile> picked = drawnAt(x, y, layer))
            return picked;
    return onGround(x, y);
}

std::optional<PickedTile> TilePicker::entryAt(int col, int row, int layer) const {
    const NYM_IsoMap& map = *editor.getMap();
    const bool cells = layer == TileCatalogue::objectLayer;
    const CellTiles* entry =
        editor.cellTilesAt(cells ? map.cellIndex(col, row) : map.tileIndex(col, row));
    if (entry == nullptr || shownShape(map, layer, col, row) == nullptr ||
        isMarkerEntry(layer, entry->tileSet[layer]))
        return std::nullopt;
    return PickedTile{layer, entry->tileSet[layer], entry->shape[layer]};
}

std::optional<PickedTile> TilePicker::onGround(int x, int y) const {
    NYM_MapView* view = editor.getMapView();
    NYM_IsoMap* map = editor.getMap();
    if (view == nullptr || map == nullptr)
        return std::nullopt;
    int col = -1, row = -1;
    view->screenToTile(x, y, col, row);
    if (col < 0 || row < 0 || col >= map->getTileCols() || row >= map->getTileRows())
        return std::nullopt;
    return entryAt(col, row, TileCatalogue::groundLayer);
}

// Upper tiles and objects stand up from their diamond and may cover the tiles behind: the
// one picked is the last drawn whose opaque pixels lie under the point, as the eye sees it.
std::optional<PickedTile> TilePicker::drawnAt(int x, int y, int layer) const {
    NYM_IsoMap* map = editor.getMap();
    if (map == nullptr)
        return std::nullopt;
    const bool cells = layer == TileCatalogue::objectLayer;
    const int w = cells ? map->getCellWidth() : map->getTileWidth();
    const int h = cells ? map->getCellHeight() : map->getTileHeight();
    const int cols = cells ? map->getCellCols() : map->getTileCols();
    const int rows = cells ? map->getCellRows() : map->getTileRows();
    if (w <= 0 || h <= 0)
        return std::nullopt;
    // Rows are h / 2 apart; a shape reaches at most its tallest height above its diamond.
    const int firstRow = std::max(0, 2 * y / h - 2);
    const int lastRow = std::min(rows - 1, 2 * (y + map->getMaxShapeHeight()) / h + 2);
    const int firstCol = std::max(0, (x - map->getMaxShapeWidth()) / w - 1);
    const int lastCol = std::min(cols - 1, x / w + 1);
    std::optional<PickedTile> front;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            NYM_BaseShape* shape = shownShape(*map, layer, col, row);
            if (shape == nullptr)
                continue;
            // Where the engine draws it: the diamond's left edge, its bottom on the diamond's.
            const int left = IsoGeometry::diamondLeft(col, row, w);
            const int bottom = IsoGeometry::rowMiddle(row, h) + h / 2;
            const int px = x - left;
            const int py = y - (bottom - shape->height());
            if (px < 0 || py < 0 || px >= shape->width() || py >= shape->height() ||
                shape->isTransparentAt(px, py))
                continue;
            if (std::optional<PickedTile> picked = entryAt(col, row, layer))
                front = picked;
        }
    }
    return front;
}
