/*
 * Copies, clears and pastes parts of the map for a tile selection. lift gathers placed tiles and
 * map objects into a MapStamp, with every offset measured in object-layer cells from the anchor
 * cell of a reference tile. Using cells means a stamp lines up again at any target tile, whatever
 * the row parity. Ground and upper slots are read per tile, object-layer slots per cell, and
 * links, sources and treasure by the tile they stand on. clear, put and move run their edits
 * inside one MapEditStep and refresh impassables at its end, while lift only reads.
 */
#include "editor/StampTransfer.h"

#include "editor/EditorResources.h"
#include "editor/MapEditStep.h"
#include "editor/MapEditor.h"
#include "editor/MapSlot.h"
#include "editor/TileSelection.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/world/IsoGeometry.h"
#include "engine/world/MapLayers.h"
#include "engine/world/NYM_IsoMap.h"

#include <algorithm>

namespace {

constexpr int kMarkerTileSet = TileCatalogue::impassableMarkerTileSet;

// Markers are drawn for blocked cells, never placed: a stamp neither takes nor clears them.
// (Tile set 0 is a real set of the object layer, so the shape tells whether one is there.)
bool holdsPlacedTile(const MapSlot& slot) {
    return slot.shape != nullptr && slot.tileSet != kMarkerTileSet;
}

// Calls `visit(col, row)` for every object-layer cell a selected tile owns, in reading order.
template <typename Visit>
void forEachSelectedCell(const MapEditor& editor, const TileSelection& selection, Visit visit) {
    // The tile box is widened to every object-layer cell a tile of it could own, then clamped to
    // the map. For example, tile columns 3 to 4 give cell columns 5 to 10, and containsCell drops
    // the cells no selected tile owns.
    const GridArea tiles = selection.bounds();
    if (tiles.isEmpty())
        return;
    const int firstRow = std::max(IsoGeometry::anchorRow(tiles.firstRow), 0);
    const int lastRow =
        std::min(IsoGeometry::anchorRow(tiles.lastRow) + 1, editor.getMapHeight() - 1);
    const int firstCol = std::max(2 * tiles.firstCol - 1, 0);
    const int lastCol = std::min(2 * tiles.lastCol + 2, editor.getMapWidth() - 1);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            if (selection.containsCell(col, row))
                visit(col, row);
}

template <typename Visit> void forEachSelectedTile(const TileSelection& selection, Visit visit) {
    const GridArea tiles = selection.bounds();
    for (int row = tiles.firstRow; row <= tiles.lastRow; ++row)
        for (int col = tiles.firstCol; col <= tiles.lastCol; ++col)
            if (selection.contains(col, row))
                visit(col, row);
}

// A linear walk of the link list, matching on exact tile position.
bool linkOn(const MapEditor& editor, int col, int row) {
    for (ListItem* item = editor.getLinks().getHead(); item != nullptr; item = item->getNext())
        if (static_cast<MapLink*>(item)->x == col && static_cast<MapLink*>(item)->y == row)
            return true;
    return false;
}

// Map objects carry tile coordinates, so selection membership is tested per tile, not per cell.
template <typename T> bool onSelectedTile(const TileSelection& selection, const T& object) {
    return selection.contains(object.x, object.y);
}

} // namespace

// Moves tile (col, row) in place by the anchor-cell offset between the from and to tiles. Working
// in anchor cells keeps the shift right when the rows differ in parity.
void StampTransfer::shiftTile(int fromCol, int fromRow, int toCol, int toRow, int& col, int& row) {
    const int anchorCol = IsoGeometry::anchorCol(col, row) + IsoGeometry::anchorCol(toCol, toRow) -
                          IsoGeometry::anchorCol(fromCol, fromRow);
    const int anchorRow = IsoGeometry::anchorRow(row) + IsoGeometry::anchorRow(toRow) -
                          IsoGeometry::anchorRow(fromRow);
    col = IsoGeometry::tileColOfAnchor(anchorCol, anchorRow);
    row = IsoGeometry::tileRowOfAnchor(anchorRow);
}

// With no map or an empty selection the stamp comes back empty with zero size. Slots are gathered
// in the order ground, objects, upper.
MapStamp StampTransfer::lift(const TileSelection& selection, const StampLayers& layers, int refCol,
                             int refRow) const {
    MapStamp stamp;
    if (editor.getMap() == nullptr || selection.isEmpty())
        return stamp;
    const int refAnchorCol = IsoGeometry::anchorCol(refCol, refRow);
    const int refAnchorRow = IsoGeometry::anchorRow(refRow);
    // Empty slots and impassable markers never enter the stamp.
    const auto addSlot = [&](const MapSlot& slot, int cellCol, int cellRow) {
        if (holdsPlacedTile(slot))
            stamp.tiles.push_back(MapStamp::Slot{slot.layer, cellCol - refAnchorCol,
                                                 cellRow - refAnchorRow, slot.tileSet,
                                                 slot.shapeIndex});
    };
    const auto addTileLayer = [&](int layer) {
        if (!layers.takesLayer(layer))
            return;
        // A tile-layer slot is stored at its tile's anchor cell, so putSlots can map it back to a
        // tile with targetTile.
        forEachSelectedTile(selection, [&](int col, int row) {
            addSlot(editor.readSlot(layer, col, row), IsoGeometry::anchorCol(col, row),
                    IsoGeometry::anchorRow(row));
        });
    };
    addTileLayer(MapLayers::ground);
    if (layers.objects)
        forEachSelectedCell(editor, selection, [&](int col, int row) {
            addSlot(editor.readSlot(MapLayers::objects, col, row), col, row);
        });
    addTileLayer(MapLayers::upper);

    // The stamp holds its own object values, so later edits to the map's lists do not change it.
    if (layers.mapObjects) {
        const auto offsetOf = [&](int col, int row, int& dcol, int& drow) {
            dcol = IsoGeometry::anchorCol(col, row) - refAnchorCol;
            drow = IsoGeometry::anchorRow(row) - refAnchorRow;
        };
        const auto place = [&](auto& into, const auto& object) {
            auto& placed = into.emplace_back();
            offsetOf(object.x, object.y, placed.dcol, placed.drow);
            placed.object = object;
        };
        for (ListItem* item = editor.getLinks().getHead(); item != nullptr; item = item->getNext())
            if (onSelectedTile(selection, *static_cast<MapLink*>(item)))
                place(stamp.links, *static_cast<MapLink*>(item));
        for (ListItem* item = editor.getMonsterSources().getHead(); item != nullptr;
             item = item->getNext())
            if (onSelectedTile(selection, *static_cast<MonsterSource*>(item)))
                place(stamp.monsters, *static_cast<MonsterSource*>(item));
        for (PtrListItem* item = editor.getNpcSources().getHeadItem(); item != nullptr;
             item = item->getNext())
            if (onSelectedTile(selection, *static_cast<NpcSource*>(item->getPtr())))
                place(stamp.npcs, *static_cast<NpcSource*>(item->getPtr()));
        // A treasure marker of 0 means no treasure on the tile.
        forEachSelectedTile(selection, [&](int col, int row) {
            const int marker = editor.treasureMarkerAt(editor.getMap()->tileIndex(col, row));
            if (marker == 0)
                return;
            auto& placed = stamp.treasures.emplace_back();
            offsetOf(col, row, placed.dcol, placed.drow);
            placed.object = marker;
        });
    }
    // The size covers the whole bounding box, including unselected tiles inside it.
    const GridArea box = selection.bounds();
    stamp.widthInTiles = box.lastCol - box.firstCol + 1;
    stamp.heightInTiles = box.lastRow - box.firstRow + 1;
    return stamp;
}

// Only placed tiles are cleared; marker slots are left for refreshImpassables to redraw.
void StampTransfer::clearSlots(const TileSelection& selection, const StampLayers& layers) {
    const auto clearTileLayer = [&](int layer) {
        if (!layers.takesLayer(layer))
            return;
        forEachSelectedTile(selection, [&](int col, int row) {
            if (holdsPlacedTile(editor.readSlot(layer, col, row)))
                editor.setTileOnGrid(col, row, layer, nullptr, nullptr, 0, 0);
        });
    };
    clearTileLayer(MapLayers::ground);
    if (layers.objects)
        forEachSelectedCell(editor, selection, [&](int col, int row) {
            if (holdsPlacedTile(editor.readSlot(MapLayers::objects, col, row)))
                editor.setTileOnGrid(col, row, MapLayers::objects, nullptr, nullptr, 0, 0);
        });
    clearTileLayer(MapLayers::upper);
}

// Positions are collected first and deleted afterwards, so no list is changed while it is being
// walked.
void StampTransfer::clearObjects(const TileSelection& selection) {
    std::vector<std::pair<int, int>> linkTiles, monsterTiles, npcTiles;
    for (ListItem* item = editor.getLinks().getHead(); item != nullptr; item = item->getNext())
        if (onSelectedTile(selection, *static_cast<MapLink*>(item)))
            linkTiles.emplace_back(static_cast<MapLink*>(item)->x, static_cast<MapLink*>(item)->y);
    for (ListItem* item = editor.getMonsterSources().getHead(); item != nullptr;
         item = item->getNext()) {
        const auto* source = static_cast<MonsterSource*>(item);
        if (onSelectedTile(selection, *source))
            monsterTiles.emplace_back(source->x, source->y);
    }
    for (PtrListItem* item = editor.getNpcSources().getHeadItem(); item != nullptr;
         item = item->getNext()) {
        const auto* source = static_cast<NpcSource*>(item->getPtr());
        if (onSelectedTile(selection, *source))
            npcTiles.emplace_back(source->x, source->y);
    }
    for (const auto& [col, row] : linkTiles)
        editor.deleteMapLink(col, row);
    for (const auto& [col, row] : monsterTiles)
        editor.deleteMonsterSource(col, row);
    for (const auto& [col, row] : npcTiles)
        editor.deleteNpcSource(col, row);
    // Treasure is removed by setting the tile's treasure to 0.
    forEachSelectedTile(selection, [&](int col, int row) {
        if (editor.treasureMarkerAt(editor.getMap()->tileIndex(col, row)) != 0)
            editor.setTreasure(col, row, 0);
    });
}

// Returns false without opening a step when there is no map or nothing is selected. Otherwise it
// returns what MapEditStep::run reports.
bool StampTransfer::clear(const TileSelection& selection, const StampLayers& layers,
                          const char* stepName) {
    if (editor.getMap() == nullptr || selection.isEmpty())
        return false;
    return MapEditStep::run(editor, stepName, [&] {
        clearSlots(selection, layers);
        if (layers.mapObjects)
            clearObjects(selection);
        editor.refreshImpassables();
    });
}

// The offset is applied in anchor cells. A result that is not an anchor cell, or a tile outside
// the ground grid, means there is no target tile.
bool StampTransfer::targetTile(int col, int row, int dcol, int drow, int& tileCol,
                               int& tileRow) const {
    const int anchorCol = IsoGeometry::anchorCol(col, row) + dcol;
    const int anchorRow = IsoGeometry::anchorRow(row) + drow;
    if (!IsoGeometry::isAnchor(anchorCol, anchorRow))
        return false;
    tileCol = IsoGeometry::tileColOfAnchor(anchorCol, anchorRow);
    tileRow = IsoGeometry::tileRowOfAnchor(anchorRow);
    return editor.insideLayerGrid(tileCol, tileRow, MapLayers::ground);
}

// Returns how many slots were left out, either because their target lies off the grid or because
// the tile set or shape is missing from the loaded shape tables.
std::size_t StampTransfer::putSlots(const MapStamp& stamp, int col, int row) {
    MGL_ShapeTabManager* tables = editor.getResources().shapeTables();
    std::size_t leftOut = 0;
    for (const MapStamp::Slot& slot : stamp.tiles) {
        int targetCol = IsoGeometry::anchorCol(col, row) + slot.dcol;
        int targetRow = IsoGeometry::anchorRow(row) + slot.drow;
        // Object-layer slots target the offset cell directly, while the others overwrite targetCol
        // and targetRow with the tile found by targetTile.
        const bool onCells = slot.layer == MapLayers::objects;
        const bool inside = onCells
                                ? editor.insideLayerGrid(targetCol, targetRow, slot.layer)
                                : targetTile(col, row, slot.dcol, slot.drow, targetCol, targetRow);
        NYM_PicTable* table = tables != nullptr ? tables->getTable(slot.tileSet) : nullptr;
        NYM_BaseShape* shape = table != nullptr ? table->getShape(slot.shape) : nullptr;
        if (!inside || shape == nullptr) {
            ++leftOut;
            continue;
        }
        editor.setTileOnGrid(targetCol, targetRow, slot.layer, table, shape, slot.tileSet,
                             slot.shape);
    }
    return leftOut;
}

// `target` writes the target tile into the shared c and r and counts each object that lands off
// the map. An existing link on the target tile is deleted first, so a pasted link replaces it
// rather than sharing the tile.
std::size_t StampTransfer::putObjects(const MapStamp& stamp, int col, int row) {
    std::size_t leftOut = 0;
    int c = 0, r = 0;
    const auto target = [&](const auto& placed) {
        const bool inside = targetTile(col, row, placed.dcol, placed.drow, c, r);
        leftOut += inside ? 0 : 1;
        return inside;
    };
    for (const auto& placed : stamp.links) {
        if (!target(placed))
            continue;
        if (linkOn(editor, c, r))
            editor.deleteMapLink(c, r);
        auto* link = new MapLink(placed.object);
        link->x = c;
        link->y = r;
        editor.addMapLink(link);
    }
    for (const auto& placed : stamp.monsters)
        if (target(placed))
            editor.setMonsterSource(c, r, placed.object.monsterId.c_str(), placed.object.setNumber);
    for (const auto& placed : stamp.npcs)
        if (target(placed))
            editor.addNpcSource(c, r, placed.object.name.c_str(), placed.object.roleCode,
                                placed.object.animNumber);
    for (const auto& placed : stamp.treasures) {
        if (!target(placed))
            continue;
        // Quest treasure goes through its own setter; every other marker value goes through
        // setTreasure.
        if (placed.object == MapEditor::questTreasure)
            editor.setQuestTreasure(c, r, placed.object);
        else
            editor.setTreasure(c, r, placed.object);
    }
    return leftOut;
}

// With no map or an empty stamp nothing runs, and the default result is returned.
StampTransfer::PutResult StampTransfer::put(const MapStamp& stamp, int col, int row,
                                            const char* stepName) {
    PutResult result;
    if (editor.getMap() == nullptr || stamp.isEmpty())
        return result;
    result.changed = MapEditStep::run(editor, stepName, [&] {
        result.leftOut = putSlots(stamp, col, row) + putObjects(stamp, col, row);
        editor.refreshImpassables();
    });
    return result;
}

// Nothing happens when the target is the source tile. The stamp is lifted before the step, and the
// source is cleared before the put, so where the two areas overlap the moved pieces survive.
// Left-out counts are not reported here.
bool StampTransfer::move(TileSelection& selection, const StampLayers& layers, int fromCol,
                         int fromRow, int toCol, int toRow) {
    if (editor.getMap() == nullptr || selection.isEmpty() || (fromCol == toCol && fromRow == toRow))
        return false;
    const MapStamp stamp = lift(selection, layers, fromCol, fromRow);
    const bool changed = MapEditStep::run(editor, moveStepName, [&] {
        clearSlots(selection, layers);
        if (layers.mapObjects)
            clearObjects(selection);
        putSlots(stamp, toCol, toRow);
        putObjects(stamp, toCol, toRow);
        editor.refreshImpassables();
    });
    // The selection is rebuilt at the same grid size, with each selected tile shifted by the same
    // anchor offset as the stamp.
    TileSelection moved;
    moved.reset(selection.cols(), selection.rows());
    forEachSelectedTile(selection, [&](int col, int row) {
        shiftTile(fromCol, fromRow, toCol, toRow, col, row);
        moved.set(col, row, true);
    });
    selection = moved;
    return changed;
}
