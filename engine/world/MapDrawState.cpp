/*
 * Snapshots everything a tiled map's drawing depends on, and compares two snapshots to bound the
 * pixels to repaint. `of` copies settings and sizes into one vector of numbers, records the
 * highlight and the marked box, stores each tile layer's and each object cell's shape pointer in
 * row-major order, and lists the sprites with their bounds. A caller asks differsEverywhere first.
 * Only when that says no are the two snapshots aligned (same map, sizes and sprites in order), so
 * appendReachedAreas can compare them index by index.
 */
#include "engine/world/MapDrawState.h"
#include "engine/world/IsoGeometry.h"

#include "engine/gfx/NYM_Color.h"
#include "engine/world/NYM_BaseSprite.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_TiledMap.h"

#include <algorithm>
#include <utility>

MapDrawState MapDrawState::of(NYM_TiledMap& map, std::uint32_t areaColour) {
    MapDrawState state;
    state.map = &map;
    // Without arrays `everywhere` stays empty, which differsEverywhere treats as a difference, so
    // such a snapshot always asks for a full redraw.
    if (!map.hasArrays())
        return state;
    state.tileCols = map.getTileCols();
    state.cellCols = map.getCellCols();
    state.tileWidth = map.getTileWidth();
    state.tileHeight = map.getTileHeight();
    state.cellWidth = map.getCellWidth();
    state.cellHeight = map.getCellHeight();
    // One tile beyond the biggest shape on each side: shapes at most 128 wide on 64-wide tiles
    // give a reachWidth of 128 + 2 * 64 = 256.
    state.reachWidth = map.getMaxShapeWidth() + 2 * state.tileWidth;
    state.reachHeight = map.getMaxShapeHeight() + 2 * state.tileHeight;
    // The grid sizes are in here, so equal `everywhere` vectors also mean equal layer and object
    // vector lengths, which the index-by-index comparison needs.
    state.everywhere = {map.getCellCols(),
                        map.getCellRows(),
                        map.getTileCols(),
                        map.getTileRows(),
                        state.tileWidth,
                        state.tileHeight,
                        state.cellWidth,
                        state.cellHeight,
                        map.getMaxShapeWidth(),
                        map.getMaxShapeHeight(),
                        map.getShowTileGrid(),
                        map.getShowCellGrid(),
                        map.getLabelsVisible(),
                        map.getGridOpacity(),
                        map.getGridColour().value(),
                        map.getExtraColour().value(),
                        areaColour};
    for (int layer = 0; layer < MapLayers::count; ++layer)
        state.everywhere.push_back(map.isLayerDrawn(layer) ? 1 : 0);
    // The highlight is a single tile: first and last are the same, always on the tile grid.
    state.highlight = {map.getHighlightCol(), map.getHighlightRow(), map.getHighlightCol(),
                       map.getHighlightRow(), false};
    // Only iso maps have a marked box; elsewhere `box` keeps firstCol -1 and never reaches
    // anything.
    if (const auto* iso = dynamic_cast<const NYM_IsoMap*>(&map)) {
        const NYM_IsoMap::MarkedBox& box = iso->getMarkedBox();
        state.box = {box.firstCol, box.firstRow, box.lastCol, box.lastRow, box.onCellGrid};
    }
    const auto tiles = static_cast<std::size_t>(map.getTileCols()) * map.getTileRows();
    state.ground.reserve(tiles);
    state.middle.reserve(tiles);
    state.upper.reserve(tiles);
    // Row-major: index = row * tileCols + col, which appendChangedShapes turns back into (col,
    // row) with % and /.
    for (int row = 0; row < map.getTileRows(); ++row)
        for (int col = 0; col < map.getTileCols(); ++col) {
            state.ground.push_back(map.groundCell(col, row));
            state.middle.push_back(map.middleCell(col, row));
            state.upper.push_back(map.upperCell(col, row));
        }
    state.objects.reserve(static_cast<std::size_t>(map.getCellCols()) * map.getCellRows());
    for (int row = 0; row < map.getCellRows(); ++row)
        for (int col = 0; col < map.getCellCols(); ++col)
            state.objects.push_back(map.objectCell(col, row));
    for (NYM_BaseSprite* sprite : map.getSprites()) {
        SpriteMark mark;
        mark.sprite = sprite;
        mark.shape = sprite->getShape();
        sprite->getBounds(mark.bounds.left, mark.bounds.top, mark.bounds.right, mark.bounds.bottom);
        state.sprites.push_back(mark);
    }
    return state;
}

// Compares sprite identity and order only; a moved or reshaped sprite is left to
// appendReachedAreas.
bool MapDrawState::differsEverywhere(const MapDrawState& before) const {
    if (map == nullptr || map != before.map || everywhere.empty() ||
        everywhere != before.everywhere || sprites.size() != before.sprites.size())
        return true;
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].sprite != before.sprites[i].sprite)
            return true;
    return false;
}

// Tall shapes grow upward from their diamond, so reachHeight pads the top while the bottom gets
// only two tile heights. Col 1, row 1 of 64 x 32 diamonds: left = 64 + 32 - 32 = 64 and top = 16 -
// 16 = 0.
KitRect MapDrawState::reachOf(int col, int row, int width, int height) const {
    const int left = IsoGeometry::diamondLeft(col, row, width);
    const int top = IsoGeometry::rowMiddle(row, height) - height / 2;
    return KitRect{left - reachWidth, top - reachHeight, left + width + reachWidth,
                   top + height + 2 * tileHeight};
}

void MapDrawState::appendOutlineReach(const Outline& outline, std::vector<KitRect>& reached) const {
    if (outline.firstCol < 0 || outline.lastCol < outline.firstCol)
        return;
    const int width = outline.onCellGrid ? cellWidth : tileWidth;
    const int height = outline.onCellGrid ? cellHeight : tileHeight;
    // One rectangle over both ends' reaches covers the outline, or the whole marked box, between
    // them.
    const KitRect first = reachOf(outline.firstCol, outline.firstRow, width, height);
    const KitRect last = reachOf(outline.lastCol, outline.lastRow, width, height);
    reached.push_back(KitRect{std::min(first.left, last.left), std::min(first.top, last.top),
                              std::max(first.right, last.right),
                              std::max(first.bottom, last.bottom)});
}

void MapDrawState::appendChangedShapes(const std::vector<NYM_BaseShape*>& now,
                                       const std::vector<NYM_BaseShape*>& before, int cols,
                                       int width, int height, std::vector<KitRect>& reached) const {
    // `before` has the same length, because equal `everywhere` vectors hold the same grid sizes.
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != before[i]) {
            const int index = static_cast<int>(i);
            reached.push_back(reachOf(index % cols, index / cols, width, height));
        }
}

void MapDrawState::appendReachedAreas(const MapDrawState& before,
                                      std::vector<KitRect>& reached) const {
    // The highlight follows the pointer: only where it was and where it is now.
    for (const auto& [now, then] :
         {std::pair{highlight, before.highlight}, std::pair{box, before.box}})
        if (!(now == then)) {
            // Both the old and the new place are reached, so the old outline is painted over and
            // the new one drawn.
            appendOutlineReach(now, reached);
            appendOutlineReach(then, reached);
        }
    appendChangedShapes(ground, before.ground, tileCols, tileWidth, tileHeight, reached);
    appendChangedShapes(middle, before.middle, tileCols, tileWidth, tileHeight, reached);
    appendChangedShapes(upper, before.upper, tileCols, tileWidth, tileHeight, reached);
    appendChangedShapes(objects, before.objects, cellCols, cellWidth, cellHeight, reached);
    // The same sprites in the same order (else everything differs): one that moved or changed
    // shape reaches where it is and where it was, and as far as a shape could around both,
    // since it may have left or taken a cell in front of a tile.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // Equality also covers shape and bounds, so a sprite that changed shape without moving
        // still counts.
        if (sprites[i] == before.sprites[i])
            continue;
        // Unlike tiles, sprite bounds are padded by reachHeight below as well as above.
        for (const KitRect& bounds : {sprites[i].bounds, before.sprites[i].bounds})
            reached.push_back(KitRect{bounds.left - reachWidth, bounds.top - reachHeight,
                                      bounds.right + reachWidth, bounds.bottom + reachHeight});
    }
}
