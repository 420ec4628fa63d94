/*
 * Adapts the map editor's ground layer to the grid the terrain brushes read and write, looking
 * tiles up through the editor and placing them through its tile setter.
 */
#include "editor/terrain/MapTerrainGrid.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/world/NYM_IsoMap.h"

int MapTerrainGrid::cols() const {
    // Without a map the grid has no columns or rows.
    return editor.getMap() != nullptr ? editor.tileCols() : 0;
}

int MapTerrainGrid::rows() const {
    return editor.getMap() != nullptr ? editor.tileRows() : 0;
}

TerrainTile MapTerrainGrid::tileAt(int col, int row) const {
    const CellTiles* entry = editor.cellTilesAt(editor.getMap()->tileIndex(col, row));
    if (entry == nullptr)
        return {};
    return {entry->tileSet[MapLayers::ground], entry->shape[MapLayers::ground]};
}

void MapTerrainGrid::setTile(int col, int row, const TerrainTile& tile) {
    // A missing table set, table or shape at any step leaves the tile unchanged.
    MGL_ShapeTabManager* tables = editor.getResources().shapeTables();
    NYM_PicTable* table = tables != nullptr ? tables->getTable(tile.tileSet) : nullptr;
    NYM_BaseShape* shape = table != nullptr ? table->getShape(tile.shape) : nullptr;
    if (shape == nullptr)
        return;
    editor.setTileOnGrid(col, row, MapLayers::ground, table, shape, tile.tileSet, tile.shape);
}
