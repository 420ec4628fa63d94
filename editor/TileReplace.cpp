/*
 * Finds and replaces tiles by scanning the whole grid of a layer, cells for the object layer and
 * tiles otherwise. forEachSlot visits each slot holding a shape that matches the tile's set and
 * index. selectSame marks those slots' tiles, and replace places the new shape over them inside
 * one step.
 */
#include "editor/TileReplace.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapSlot.h"
#include "editor/TileSelection.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/world/IsoGeometry.h"
#include "engine/world/MapLayers.h"

template <typename Visit>
void TileReplace::forEachSlot(int layer, const Tile& tile, Visit visit) const {
    const bool onCells = layer == MapLayers::objects;
    const int rows = onCells ? editor.getMapHeight() : editor.tileRows();
    const int cols = onCells ? editor.getMapWidth() : editor.tileCols();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const MapSlot slot = editor.readSlot(layer, col, row);
            // Slots without a shape are skipped even when their ids match.
            if (slot.shape != nullptr && slot.tileSet == tile.tileSet &&
                slot.shapeIndex == tile.shape)
                visit(col, row);
        }
}

bool TileReplace::selectSame(int layer, const Tile& tile, TileSelection& selection) const {
    if (editor.getMap() == nullptr)
        return false;
    // The selection is cleared to the tile grid's size before marking; a cell marks the tile that
    // owns it.
    selection.reset(editor.tileCols(), editor.tileRows());
    const bool onCells = layer == MapLayers::objects;
    forEachSlot(layer, tile, [&](int col, int row) {
        if (onCells)
            selection.set(IsoGeometry::ownerTileCol(col, row), IsoGeometry::ownerTileRow(row),
                          true);
        else
            selection.set(col, row, true);
    });
    return !selection.isEmpty();
}

int TileReplace::replace(int layer, const Tile& from, const Tile& to, const TileSelection* within) {
    MGL_ShapeTabManager* tables = editor.getResources().shapeTables();
    NYM_PicTable* table = tables != nullptr ? tables->getTable(to.tileSet) : nullptr;
    NYM_BaseShape* shape = table != nullptr ? table->getShape(to.shape) : nullptr;
    // No step is run when there is no map, the target shape can't be loaded, or from equals to; 0
    // is returned.
    if (editor.getMap() == nullptr || shape == nullptr || from == to)
        return 0;
    const bool onCells = layer == MapLayers::objects;
    int changed = 0;
    editor.runAsStep(stepName, [&] {
        forEachSlot(layer, from, [&](int col, int row) {
            // A null selection admits every slot; on cells the test is containsCell, otherwise
            // contains.
            const bool inside = within == nullptr || (onCells ? within->containsCell(col, row)
                                                              : within->contains(col, row));
            if (!inside)
                return;
            editor.setTileOnGrid(col, row, layer, table, shape, to.tileSet, to.shape);
            ++changed;
        });
        // Impassables are refreshed once after all placements, inside the same step.
        editor.refreshImpassables();
    });
    return changed;
}
