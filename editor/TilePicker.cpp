#include "editor/TilePicker.h"

#include "editor/MapEditor.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

namespace {

// Markers hidden by the impassables switch leave no shape, so only shown ones need this.
bool isMarkerEntry(int layer, int tileSet) {
    return layer == TileCatalogue::objectLayer &&
           tileSet == TileCatalogue::impassableMarkerTileSet;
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
    for (int layer :
         {TileCatalogue::upperLayer, TileCatalogue::objectLayer, TileCatalogue::groundLayer})
        if (std::optional<PickedTile> picked = onLayer(x, y, layer))
            return picked;
    return std::nullopt;
}

std::optional<PickedTile> TilePicker::onLayer(int x, int y, int layer) const {
    NYM_MapView* view = editor.getMapView();
    NYM_IsoMap* map = editor.getMap();
    if (view == nullptr || map == nullptr)
        return std::nullopt;
    int col = -1, row = -1;
    const bool objectLayer = layer == TileCatalogue::objectLayer;
    if (objectLayer)
        view->screenToCell(x, y, col, row);
    else
        view->screenToTile(x, y, col, row);
    const bool inside =
        objectLayer ? col >= 0 && row >= 0 && col < map->getCellCols() && row < map->getCellRows()
                    : col >= 0 && row >= 0 && col < map->getTileCols() && row < map->getTileRows();
    if (!inside)
        return std::nullopt;
    const CellTiles* entry =
        editor.cellTilesAt(objectLayer ? map->cellIndex(col, row) : map->tileIndex(col, row));
    if (entry == nullptr || shownShape(*map, layer, col, row) == nullptr ||
        isMarkerEntry(layer, entry->tileSet[layer]))
        return std::nullopt;
    return PickedTile{layer, entry->tileSet[layer], entry->shape[layer]};
}
