/*
 * Holds a map as two aligned grids: tiles for the ground, middle and upper layers, and cells for
 * objects, walk codes and two sprite indices. Cell and tile sizes must be set before setWidth and
 * setHeight, because those derive the tile grid from them and regrid every array through
 * resizeArrays. Any change that can alter the ground pass takes a new generation from a counter
 * shared by all maps. Sprites and labels are kept newest first.
 */
#include "engine/world/NYM_TiledMap.h"
#include "engine/world/IsoGeometry.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/NYM_Font.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/world/NYM_BaseSprite.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

int NYM_TiledMap::objectCount = 0;

namespace {

// Shared by all maps, so each groundChanged call on any map draws a fresh value from one counter.
std::atomic<int> lastGroundGeneration{0};

} // namespace

void NYM_TiledMap::groundChanged() {
    // Pre-increment yields the new value, so even the first map moves off the default 0.
    groundGeneration = ++lastGroundGeneration;
}

namespace {

constexpr int neighbourCount8 = 8;
constexpr int neighbourCount4 = 4;

bool isOdd(int row) {
    return row % 2 != 0;
}

} // namespace

NYM_TiledMap::NYM_TiledMap() {
    ++objectCount;
    groundChanged();
}

NYM_TiledMap::~NYM_TiledMap() {
    // Each sprite's destructor would remove it; unlinking first keeps this loop finite even
    // for a sprite that no longer finds itself here.
    while (!sprites.empty()) {
        NYM_BaseSprite* sprite = sprites.front();
        sprites.erase(sprites.begin());
        delete sprite;
    }
    releaseArrays();
    labelsByTile.clear();
    labels.clear();
    --objectCount;
}

// ---- geometry shared by every tiled map ----

void NYM_TiledMap::neighbours8(int col, int row, int cols[8], int rows[8], int onCellGrid) {
    // Rows are staggered: odd rows sit half a tile to the right, so their diagonal neighbours are
    // col and col+1, while even rows use col-1 and col. For (3,4), north-east is (3,3) and
    // north-west is (2,3); for (3,5) they are (4,4) and (3,4).
    const bool odd = isOdd(row);
    const int right = odd ? col + 1 : col;
    const int left = odd ? col : col - 1;
    const int candidates[neighbourCount8][2] = {
        {col, row - 2}, {right, row - 1}, {col + 1, row}, {right, row + 1},
        {col, row + 2}, {left, row + 1},  {col - 1, row}, {left, row - 1},
    };
    const int limitCols = onCellGrid ? cellCols : tileCols;
    const int limitRows = onCellGrid ? cellRows : tileRows;
    for (int i = 0; i < neighbourCount8; ++i) {
        const int c = candidates[i][0];
        const int r = candidates[i][1];
        const bool inside = c >= 0 && r >= 0 && c < limitCols && r < limitRows;
        // A neighbour outside the grid gets -1 in both arrays, so each slot keeps its direction
        // and callers must test for -1.
        cols[i] = inside ? c : -1;
        rows[i] = inside ? r : -1;
    }
}

void NYM_TiledMap::neighbours4(int col, int row, int cols[4], int rows[4], int onCellGrid) {
    // Gives only the four diagonals, in the order of neighbours8's odd slots: north-east,
    // south-east, south-west, north-west.
    const bool odd = isOdd(row);
    const int right = odd ? col + 1 : col;
    const int left = odd ? col : col - 1;
    const int candidates[neighbourCount4][2] = {
        {right, row - 1}, {right, row + 1}, {left, row + 1}, {left, row - 1}};
    const int limitCols = onCellGrid ? cellCols : tileCols;
    const int limitRows = onCellGrid ? cellRows : tileRows;
    for (int i = 0; i < neighbourCount4; ++i) {
        const int c = candidates[i][0];
        const int r = candidates[i][1];
        const bool inside = c >= 0 && r >= 0 && c < limitCols && r < limitRows;
        cols[i] = inside ? c : -1;
        rows[i] = inside ? r : -1;
    }
}

int NYM_TiledMap::isAdjacent(int, int, int, int) {
    return 0;
}

void NYM_TiledMap::tileToScreen(int col, int row, int& x, int& y) const {
    const int w = tileWidth;
    const int h = tileHeight;
    x = IsoGeometry::diamondLeft(col, row, w);
    // Moves the row's middle line up by half the tile height, rounded down: 16 for a height of 33.
    y = IsoGeometry::rowMiddle(row, h) - h / 2;
}

// ---- sizes and arrays ----

void NYM_TiledMap::setCellWidth(int w) {
    // Non-positive sizes are ignored; tileCols is not recomputed until setWidth is called with a
    // different count.
    if (w <= 0)
        return;
    cellWidth = w;
    maxShapeWidth = std::max(maxShapeWidth, w);
}

void NYM_TiledMap::setCellHeight(int h) {
    if (h <= 0)
        return;
    cellHeight = h;
    maxShapeHeight = std::max(maxShapeHeight, h);
}

void NYM_TiledMap::setTileWidth(int w) {
    if (w <= 0)
        return;
    tileWidth = w;
    maxShapeWidth = std::max(maxShapeWidth, w);
    // Tile size feeds the ground pass, so unlike cell size it bumps the generation.
    groundChanged();
}

void NYM_TiledMap::setTileHeight(int h) {
    if (h <= 0)
        return;
    tileHeight = h;
    maxShapeHeight = std::max(maxShapeHeight, h);
    groundChanged();
}

void NYM_TiledMap::setWidth(int cells) {
    if (cells == cellCols)
        return;
    if (cells < 0 || cells > maxCellsPerAxis) {
        std::printf("NYM_TiledMap::setWidth - refused width %d\n", cells);
        std::fflush(stdout);
        return;
    }
    const int oldCellCols = cellCols;
    const int oldTileCols = tileCols;
    cellCols = cells;
    // Tile columns span the cells' pixel width, rounded down: 10 cells of 32 pixels on 64-pixel
    // tiles give 5; an unset tile width gives 0.
    tileCols = tileWidth > 0 ? cells * cellWidth / tileWidth : 0;
    // With either axis at zero, every array and its contents are dropped.
    if (cellCols == 0 || cellRows == 0) {
        releaseArrays();
        return;
    }
    resizeArrays(oldCellCols, cellRows, oldTileCols, tileRows);
}

void NYM_TiledMap::setHeight(int cells) {
    if (cells == cellRows)
        return;
    if (cells < 0 || cells > maxCellsPerAxis) {
        std::printf("NYM_TiledMap::setHeight - refused height %d\n", cells);
        std::fflush(stdout);
        return;
    }
    const int oldCellRows = cellRows;
    const int oldTileRows = tileRows;
    cellRows = cells;
    tileRows = tileHeight > 0 ? cells * cellHeight / tileHeight : 0;
    if (cellCols == 0 || cellRows == 0) {
        releaseArrays();
        return;
    }
    resizeArrays(cellCols, oldCellRows, tileCols, oldTileRows);
}

namespace {

// A new row-major array of cols x rows holding `fill`, with the part that overlaps the old
// array (oldCols x oldRows) copied over.
template <typename T>
std::vector<T> regrid(const std::vector<T>& old, int oldCols, int oldRows, int cols, int rows,
                      T fill) {
    std::vector<T> fresh(static_cast<size_t>(cols) * rows, fill);
    // An old vector whose size does not match oldCols x oldRows, such as one never allocated, is
    // not copied from.
    if (old.size() != static_cast<size_t>(oldCols) * oldRows)
        return fresh;
    const int keepCols = std::min(oldCols, cols);
    const int keepRows = std::min(oldRows, rows);
    // Copies row by row because the stride changes: regridding 3x2 to 2x4 copies old[3..4] to
    // fresh[2..3] for row 1 and leaves rows 2 and 3 as fill.
    for (int r = 0; r < keepRows; ++r)
        std::copy_n(old.begin() + static_cast<size_t>(r) * oldCols, keepCols,
                    fresh.begin() + static_cast<size_t>(r) * cols);
    return fresh;
}

} // namespace

void NYM_TiledMap::resizeArrays(int oldCellCols, int oldCellRows, int oldTileCols,
                                int oldTileRows) {
    // A map resized after allocation keeps its overlapping cells; a fresh map gets every
    // array filled with its initial value.
    if (!arraysAllocated)
        oldCellCols = oldCellRows = oldTileCols = oldTileRows = 0;
    NYM_BaseShape* const none = nullptr;
    NYM_BaseSprite* const noSprite = nullptr;
    middleLayer = regrid(middleLayer, oldTileCols, oldTileRows, tileCols, tileRows, none);
    groundLayer = regrid(groundLayer, oldTileCols, oldTileRows, tileCols, tileRows, none);
    upperLayer = regrid(upperLayer, oldTileCols, oldTileRows, tileCols, tileRows, none);
    objectLayer = regrid(objectLayer, oldCellCols, oldCellRows, cellCols, cellRows, none);
    // Sprite indices are emptied rather than regridded; rebuildSpriteIndex fills them again.
    primarySprites.assign(static_cast<size_t>(cellCols) * cellRows, noSprite);
    secondarySprites.assign(static_cast<size_t>(cellCols) * cellRows, noSprite);
    walkCodes = regrid(walkCodes, oldCellCols, oldCellRows, cellCols, cellRows, initialWalkCode);
    tileCount = tileCols * tileRows;
    arraysAllocated = true;
    groundChanged();
}

// Sizes are kept, but arraysAllocated turns false, so every checked setter does nothing until the
// next resize.
void NYM_TiledMap::releaseArrays() {
    middleLayer.clear();
    groundLayer.clear();
    upperLayer.clear();
    objectLayer.clear();
    primarySprites.clear();
    secondarySprites.clear();
    walkCodes.clear();
    tileCount = 0;
    arraysAllocated = false;
    groundChanged();
}

bool NYM_TiledMap::insideCellGrid(int col, int row) const {
    return arraysAllocated && col >= 0 && row >= 0 && col < cellCols && row < cellRows;
}

bool NYM_TiledMap::insideTileGrid(int col, int row) const {
    return arraysAllocated && col >= 0 && row >= 0 && col < tileCols && row < tileRows;
}

// ---- placing shapes and walk codes ----

void NYM_TiledMap::raiseShapeMaxima(NYM_BaseShape* shape) {
    // Null shapes leave the maxima alone, and no removal ever lowers them.
    if (shape == nullptr)
        return;
    // The visible tile range reaches the widest shape further left.
    if (shape->width() > maxShapeWidth)
        groundChanged();
    maxShapeWidth = std::max(maxShapeWidth, shape->width());
    maxShapeHeight = std::max(maxShapeHeight, shape->height());
}

int NYM_TiledMap::getTallestGround() const {
    int tallest = 0;
    for (NYM_BaseShape* shape : groundLayer)
        if (shape != nullptr)
            tallest = std::max(tallest, shape->height());
    return tallest;
}

void NYM_TiledMap::setLayerDrawn(int layer, bool drawn) {
    // Numbers outside ground..upper are ignored and the rest index layerDrawn; an unchanged value
    // returns early, and only the ground layer bumps the generation.
    if (layer < groundLayerNumber || layer > upperLayerNumber || layerDrawn[layer] == drawn)
        return;
    layerDrawn[layer] = drawn;
    if (layer == groundLayerNumber)
        groundChanged();
}

bool NYM_TiledMap::isLayerDrawn(int layer) const {
    return layer >= groundLayerNumber && layer <= upperLayerNumber && layerDrawn[layer];
}

void NYM_TiledMap::setCell(int col, int row, int layer, NYM_BaseShape* shape) {
    // Every layer needs a position inside the cell grid; every layer except objects also needs one
    // inside the tile grid.
    if (!insideCellGrid(col, row))
        return;
    if (layer != objectLayerNumber && !insideTileGrid(col, row))
        return;
    if (layer < groundLayerNumber || layer > upperLayerNumber)
        return;
    raiseShapeMaxima(shape);
    // Ground and upper write the tile arrays; any other in-range number writes the object layer at
    // the cell index. A null shape empties the slot.
    if (layer == groundLayerNumber) {
        groundLayer[tileIndex(col, row)] = shape;
        groundChanged();
    } else if (layer == upperLayerNumber)
        upperLayer[tileIndex(col, row)] = shape;
    else
        objectLayer[cellIndex(col, row)] = shape;
}

void NYM_TiledMap::setCellAt(int index, int layer, NYM_BaseShape* shape) {
    if (!arraysAllocated)
        return;
    // The flat index is bounded by the tile count, or by the cell count for the object layer; no
    // column or row is checked.
    const bool tileLayer = layer != objectLayerNumber;
    const int limit = tileLayer ? tileCols * tileRows : cellCols * cellRows;
    if (index < 0 || index >= limit)
        return;
    if (layer < groundLayerNumber || layer > upperLayerNumber)
        return;
    raiseShapeMaxima(shape);
    if (layer == groundLayerNumber) {
        groundLayer[index] = shape;
        groundChanged();
    } else if (layer == upperLayerNumber)
        upperLayer[index] = shape;
    else
        objectLayer[index] = shape;
}

void NYM_TiledMap::setMiddleCell(int col, int row, NYM_BaseShape* shape) {
    // The middle layer has no layer number and never bumps the generation.
    if (!insideTileGrid(col, row))
        return;
    raiseShapeMaxima(shape);
    middleLayer[tileIndex(col, row)] = shape;
}

void NYM_TiledMap::setWalkCode(int col, int row, std::uint8_t code) {
    if (insideCellGrid(col, row))
        walkCodes[cellIndex(col, row)] = code;
}

void NYM_TiledMap::setWalkCodeAt(int index, std::uint8_t code) {
    if (arraysAllocated && index >= 0 && index < cellCols * cellRows)
        walkCodes[index] = code;
}

// ---- sprites ----

void NYM_TiledMap::addSprite(NYM_BaseSprite* sprite) {
    // Null, invalid or already listed sprites are ignored; an accepted sprite is deleted by the
    // destructor unless it is removed first.
    if (sprite == nullptr || !sprite->checkValid())
        return;
    if (std::find(sprites.begin(), sprites.end(), sprite) != sprites.end())
        return;
    sprites.insert(sprites.begin(), sprite);
    changed();
}

void NYM_TiledMap::removeSprite(NYM_BaseSprite* sprite) {
    auto it = std::find(sprites.begin(), sprites.end(), sprite);
    if (it == sprites.end())
        return;
    // A sprite that fails its check is still unlinked: keeping it would leave the map
    // pointing at an object its owner is about to free.
    sprite->checkValid();
    sprites.erase(it);
    const int cell = sprite->getIndexedCell();
    // An entry is cleared only if it still holds this sprite, so cells taken over by other sprites
    // are left alone; both indices share one size, so one check covers both.
    if (cell >= 0 && static_cast<std::size_t>(cell) < primarySprites.size()) {
        for (std::vector<NYM_BaseSprite*>* index : {&primarySprites, &secondarySprites})
            if ((*index)[static_cast<std::size_t>(cell)] == sprite)
                (*index)[static_cast<std::size_t>(cell)] = nullptr;
    }
    sprite->setIndexedCell(-1);
    changed();
}

NYM_BaseSprite* NYM_TiledMap::spriteAt(int col, int row) const {
    // As fresh as the last rebuildSpriteIndex; slot-1 sprites never appear here.
    if (!insideCellGrid(col, row))
        return nullptr;
    return primarySprites[cellIndex(col, row)];
}

NYM_BaseSprite* NYM_TiledMap::findSpriteById(int id) const {
    for (NYM_BaseSprite* sprite : sprites) {
        if (sprite->getSpriteId() == id)
            return sprite;
    }
    return nullptr;
}

NYM_BaseSprite* NYM_TiledMap::pickSprite(int x, int y) const {
    // Among sprites containing the point, one that is opaque there beats transparent ones, and
    // then the largest bottom wins; ties keep the earlier, newer sprite.
    NYM_BaseSprite* bestOpaque = nullptr;
    NYM_BaseSprite* bestAny = nullptr;
    int bestOpaqueBottom = 0;
    int bestAnyBottom = 0;
    for (NYM_BaseSprite* sprite : sprites) {
        NYM_BaseShape* shape = sprite->getShape();
        if (shape == nullptr)
            continue;
        // The defaults form an empty box, so a sprite whose getBounds sets nothing is never hit.
        int left = 0, top = 0, right = -1, bottom = -1;
        sprite->getBounds(left, top, right, bottom);
        if (x < left || x > right || y < top || y > bottom)
            continue;
        if (bestAny == nullptr || bottom > bestAnyBottom) {
            bestAny = sprite;
            bestAnyBottom = bottom;
        }
        // The shape is tested relative to the box's corner. Over A (bottom 120, transparent here)
        // and B (bottom 100, opaque), bestAny is A but B is returned.
        if (shape->isTransparentAt(x - left, y - top) == 0 &&
            (bestOpaque == nullptr || bottom > bestOpaqueBottom)) {
            bestOpaque = sprite;
            bestOpaqueBottom = bottom;
        }
    }
    return bestOpaque != nullptr ? bestOpaque : bestAny;
}

void NYM_TiledMap::dumpSprites() const {
    std::printf("SPRITES ON MAP:\n");
    std::fflush(stdout);
    if (sprites.empty())
        std::printf("\tNONE\n");
    for (const NYM_BaseSprite* sprite : sprites)
        std::printf("\tid = %d\n", sprite->getSpriteId());
    std::fflush(stdout);
}

void NYM_TiledMap::rebuildSpriteIndex() {
    // While held, the index is built once; when not held, spriteIndexBuilt stays false and every
    // call rebuilds.
    if (spriteIndexHeld && spriteIndexBuilt)
        return;
    spriteIndexBuilt = spriteIndexHeld;
    std::fill(primarySprites.begin(), primarySprites.end(), nullptr);
    std::fill(secondarySprites.begin(), secondarySprites.end(), nullptr);
    for (NYM_BaseSprite* sprite : sprites) {
        sprite->setIndexedCell(-1);
        int col = -1, row = -1;
        // The filing point is half a cell right of and half a cell above the sprite's position.
        screenToCell(sprite->getX() + cellWidth / 2, sprite->getY() - cellHeight / 2, col, row);
        if (!insideCellGrid(col, row))
            continue;
        const int index = cellIndex(col, row);
        if (sprite->getDrawSlot() == 1) {
            // Later (older) sprites replace earlier ones: the oldest wins.
            if (NYM_BaseSprite* replaced = secondarySprites[index])
                replaced->setIndexedCell(-1);
            sprite->setNextInCell(nullptr);
            secondarySprites[index] = sprite;
            sprite->setIndexedCell(index);
        } else if (primarySprites[index] == nullptr) {
            sprite->setNextInCell(nullptr);
            primarySprites[index] = sprite;
            sprite->setIndexedCell(index);
        }
    }
}

// ---- labels, highlight, overlays ----

namespace {

std::int64_t labelKey(int col, int row) {
    // The unsigned cast stops a negative row from sign-extending over the column bits, so (2, -1)
    // and (1, -1) keep distinct keys.
    return (static_cast<std::int64_t>(col) << 32) | static_cast<std::uint32_t>(row);
}

} // namespace

void NYM_TiledMap::addLabel(int col, int row, const char* text, NYM_Font* font,
                            const NYM_Color& colour) {
    // Keeps one label per tile and leaves no map entry pointing at a freed node.
    removeLabel(col, row);
    // List iterators survive other insertions and erasures, which labelsByTile relies on.
    MapLabel& label = labels.emplace_front();
    label.col = col;
    label.row = row;
    label.font = font;
    label.colour = colour;
    label.text = text;
    // Centre the text in the tile's bounding box, measured in the label's font.
    int textWidth = 0;
    int textHeight = 0;
    // Without a current graphics system, the text counts as zero-sized.
    if (GraphicsSystem* gs = GraphicsSystem::current()) {
        gs->setFont(font);
        textWidth = gs->textWidth(label.text.c_str());
        textHeight = gs->textHeight(label.text.c_str());
    }
    // Uses the tile size at this moment: a 64x32 tile and 40x12 text give (12, 10); later size
    // changes do not move the label.
    label.offsetX = (tileWidth - textWidth) / 2;
    label.offsetY = (tileHeight - textHeight) / 2;
    labelsByTile[labelKey(col, row)] = labels.begin();
}

void NYM_TiledMap::removeLabel(int col, int row) {
    const auto found = labelsByTile.find(labelKey(col, row));
    if (found == labelsByTile.end())
        return;
    labels.erase(found->second);
    labelsByTile.erase(found);
}

const MapLabel* NYM_TiledMap::findLabel(int col, int row) const {
    const auto found = labelsByTile.find(labelKey(col, row));
    return found == labelsByTile.end() ? nullptr : &*found->second;
}

void NYM_TiledMap::setHighlight(int col, int row) {
    // Stored unchecked; the initial -1, -1 lies outside every grid.
    highlightCol = col;
    highlightRow = row;
}

void NYM_TiledMap::setOverlay(int i, int visible, NYM_BaseShape* shape) {
    // Indices outside 0..overlayCount-1 are ignored; the overlay's position is left untouched.
    if (i < 0 || i >= overlayCount)
        return;
    overlayVisible[i] = visible;
    overlay[i] = shape;
}

void NYM_TiledMap::setOverlay(int i, int visible, NYM_BaseShape* shape, int x, int y) {
    if (i < 0 || i >= overlayCount)
        return;
    setOverlay(i, visible, shape);
    // Overlay 0 always sits at its fixed corner.
    if (i != 0) {
        overlayPosX[i] = x;
        overlayPosY[i] = y;
    }
}
