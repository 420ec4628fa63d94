/*
 * Keeps a shrunken picture of a tiled map current without redrawing all of it. sync() takes a
 * snapshot of the map with stateOf() and compares it with the snapshot the picture was drawn from.
 * A new layout starts a new picture, changed grid settings mark every chunk, and otherwise only
 * the chunks that changed tiles, cells and sprites reach are marked. drawSome() and drawAll() then
 * visit marked chunks round robin from nextChunk, draw each at full size through the renderer and
 * average it into the picture with shrinkInto(). Every marking and drawing step keeps dirtyCount
 * equal to the number of set flags in dirty.
 */
#include "engine/world/MapOverview.h"
#include "engine/world/IsoGeometry.h"

#include "engine/gfx/NYM_Color.h"
#include "engine/kit/KitSurface.h"
#include "engine/world/NYM_BaseSprite.h"
#include "engine/world/NYM_TiledMap.h"

#include <algorithm>

namespace {

// Rounds the quotient up for positive a and b: ceilDiv(1000, 640) is (1000 + 639) / 640 = 2.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// 5:6:5 components widened to 8 bits from the sums of `count` pixels.
QRgb meanColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t count) {
    // Each channel's sum times 255, plus half times its maximum, is divided by count times that
    // maximum: four full-red pixels sum to 124 and give (124*255 + 2*31) / (4*31) = 255.
    constexpr std::uint32_t max5 = 31, max6 = 63, max8 = 255;
    const std::uint32_t half = count / 2;
    return qRgb(static_cast<int>((red * max8 + half * max5) / (count * max5)),
                static_cast<int>((green * max8 + half * max6) / (count * max6)),
                static_cast<int>((blue * max8 + half * max5) / (count * max5)));
}

} // namespace

MapOverview::MapOverview(int system) : renderer(system, largestChunkSide, largestChunkSide) {}

MapOverview::MapState MapOverview::stateOf(NYM_TiledMap* map) {
    // A null map or one without arrays leaves every count at zero, which sync() treats as nothing
    // to draw.
    MapState state;
    state.map = map;
    if (map == nullptr || !map->hasArrays())
        return state;
    state.cellCols = map->getCellCols();
    state.cellRows = map->getCellRows();
    state.cellWidth = map->getCellWidth();
    state.cellHeight = map->getCellHeight();
    state.tileWidth = map->getTileWidth();
    state.tileHeight = map->getTileHeight();
    state.showTileGrid = map->getShowTileGrid();
    state.showCellGrid = map->getShowCellGrid();
    state.gridColour = map->getGridColour().value();
    // The tile layers are stored row by row over the tile grid, at index row * tileCols + col,
    // which markChangedTiles turns back into a column and row.
    const int tiles = map->getTileCols() * map->getTileRows();
    state.ground.reserve(static_cast<std::size_t>(tiles));
    state.middle.reserve(static_cast<std::size_t>(tiles));
    state.upper.reserve(static_cast<std::size_t>(tiles));
    for (int row = 0; row < map->getTileRows(); ++row)
        for (int col = 0; col < map->getTileCols(); ++col) {
            state.ground.push_back(map->groundCell(col, row));
            state.middle.push_back(map->middleCell(col, row));
            state.upper.push_back(map->upperCell(col, row));
        }
    state.objects.reserve(static_cast<std::size_t>(state.cellCols) * state.cellRows);
    for (int row = 0; row < state.cellRows; ++row)
        for (int col = 0; col < state.cellCols; ++col)
            state.objects.push_back(map->objectCell(col, row));
    // Each sprite is kept with its current bounds, so a move shows up as an unequal mark even
    // though the pointer stays the same.
    for (NYM_BaseSprite* sprite : map->getSprites()) {
        SpriteMark mark;
        mark.sprite = sprite;
        sprite->getBounds(mark.bounds.left, mark.bounds.top, mark.bounds.right, mark.bounds.bottom);
        state.sprites.push_back(mark);
    }
    return state;
}

bool MapOverview::sameLayout(const MapState& a, const MapState& b) {
    return a.map == b.map && a.cellCols == b.cellCols && a.cellRows == b.cellRows &&
           a.cellWidth == b.cellWidth && a.cellHeight == b.cellHeight &&
           a.tileWidth == b.tileWidth && a.tileHeight == b.tileHeight;
}

bool MapOverview::sync(NYM_TiledMap* map) {
    MapState now = stateOf(map);
    // With no columns or a zero tile size there is nothing to draw: the picture and marks are
    // dropped, and the null image makes the next valid sync start a new picture.
    if (now.cellCols <= 0 || now.tileWidth <= 0 || now.tileHeight <= 0) {
        shown = std::move(now);
        image = QImage();
        dirty.clear();
        dirtyCount = 0;
        return false;
    }
    if (!sameLayout(now, shown) || image.isNull()) {
        startPicture(now);
    } else if (now.showTileGrid != shown.showTileGrid || now.showCellGrid != shown.showCellGrid ||
               now.gridColour != shown.gridColour) {
        markAll();
    } else {
        markChangedTiles(now, *map);
        markChangedCells(now, *map);
        markChangedSprites(now);
    }
    // Ground that grew taller needs a longer view; measured again before the next draw.
    if (now.ground != shown.ground)
        groundMeasured = false;
    // The mark functions compare against shown, so the new snapshot may replace it only after they
    // have run.
    shown = std::move(now);
    return dirtyCount > 0;
}

void MapOverview::startPicture(const MapState& state) {
    // The tile grid has half the cell grid's columns and rows, and each tile row adds half a tile
    // height. For 200 by 100 cells with 64 by 32 tiles, the map is 6400 by 800, factor is 10,
    // chunks are 510 by 250 in 13 by 4, and the picture is 640 by 80.
    const int tileCols = state.cellCols / 2;
    const int tileRows = state.cellRows / 2;
    worldWidth = std::max(1, tileCols * state.tileWidth);
    worldHeight = std::max(1, tileRows * state.tileHeight / 2);
    factor = std::max(1, ceilDiv(std::max(worldWidth, worldHeight), maxPictureSide));
    // Chunk sides are multiples of factor, so every chunk begins on a picture pixel and covers
    // whole picture pixels except at the map's right and bottom edge.
    chunkWidth = std::max(1, chunkTargetWidth / factor) * factor;
    chunkHeight = std::max(1, chunkTargetHeight / factor) * factor;
    chunkCols = ceilDiv(worldWidth, chunkWidth);
    const int chunkRows = ceilDiv(worldHeight, chunkHeight);
    image = QImage(ceilDiv(worldWidth, factor), ceilDiv(worldHeight, factor), QImage::Format_RGB32);
    image.fill(Qt::black);
    dirty.assign(static_cast<std::size_t>(chunkCols) * chunkRows, false);
    groundMeasured = false;
    markAll();
}

void MapOverview::markAll() {
    std::fill(dirty.begin(), dirty.end(), true);
    dirtyCount = static_cast<int>(dirty.size());
    nextChunk = 0;
}

void MapOverview::markMapRect(const KitRect& mapRect) {
    const KitRect inside = mapRect.intersected(KitRect{0, 0, worldWidth, worldHeight});
    if (inside.isEmpty())
        return;
    // Edges are divided by the chunk size, the right and bottom ones exclusive: with 510-pixel
    // chunks, left 500 and right 1030 mark columns 0 to 2.
    for (int row = inside.top / chunkHeight; row <= (inside.bottom - 1) / chunkHeight; ++row)
        for (int col = inside.left / chunkWidth; col <= (inside.right - 1) / chunkWidth; ++col) {
            const auto index = static_cast<std::size_t>(row * chunkCols + col);
            // Only a flag turning true is counted, so overlapping marks keep dirtyCount right.
            if (!dirty[index]) {
                dirty[index] = true;
                ++dirtyCount;
            }
        }
}

// A changed tile or cell is marked with room for whatever may stand on it: the tallest and
// widest shape of the map, and a cell more on every side for the offsets of the layers.
void MapOverview::markChangedTiles(const MapState& now, const NYM_TiledMap& map) {
    const int tileCols = map.getTileCols();
    // Reach up covers the tallest shape plus a tile height, and reach right the wider of shape and
    // tile plus a cell width.
    const int reachUp = map.getMaxShapeHeight() + now.tileHeight;
    const int reachRight = std::max(map.getMaxShapeWidth(), now.tileWidth) + now.cellWidth;
    for (std::size_t i = 0; i < now.ground.size(); ++i) {
        if (now.ground[i] == shown.ground[i] && now.middle[i] == shown.middle[i] &&
            now.upper[i] == shown.upper[i])
            continue;
        const int col = static_cast<int>(i) % tileCols;
        const int row = static_cast<int>(i) / tileCols;
        const int left = IsoGeometry::diamondLeft(col, row, now.tileWidth);
        const int centre = IsoGeometry::rowMiddle(row, now.tileHeight);
        // The rectangle spans from a cell width left of diamondLeft to reachRight beyond it, and
        // from reachUp above rowMiddle to a tile height below it.
        markMapRect(KitRect{left - now.cellWidth, centre - reachUp, left + reachRight,
                            centre + now.tileHeight});
    }
}

void MapOverview::markChangedCells(const MapState& now, const NYM_TiledMap& map) {
    const int reachUp = map.getMaxShapeHeight() + now.cellHeight;
    const int reachRight = std::max(map.getMaxShapeWidth(), now.tileWidth) + now.cellWidth;
    for (std::size_t i = 0; i < now.objects.size(); ++i) {
        if (now.objects[i] == shown.objects[i])
            continue;
        const int col = static_cast<int>(i) % now.cellCols;
        const int row = static_cast<int>(i) / now.cellCols;
        const int left = IsoGeometry::diamondLeft(col, row, now.cellWidth);
        const int bottom = IsoGeometry::rowMiddle(row, now.cellHeight) + now.cellHeight / 2;
        markMapRect(KitRect{left - now.cellWidth, bottom - reachUp, left + reachRight,
                            bottom + now.cellHeight});
    }
}

void MapOverview::markChangedSprites(const MapState& now) {
    if (now.sprites == shown.sprites)
        return;
    const int margin = now.cellWidth;
    // Bounds are widened by a cell width on every side; a moved sprite marks both its old and its
    // new place.
    auto markAround = [&](const KitRect& bounds) {
        markMapRect(KitRect{bounds.left - margin, bounds.top - margin, bounds.right + margin,
                            bounds.bottom + margin});
    };
    // A sprite that came, went or moved is in one list and not in the other.
    for (const SpriteMark& mark : shown.sprites)
        if (std::find(now.sprites.begin(), now.sprites.end(), mark) == now.sprites.end())
            markAround(mark.bounds);
    // Lists that were only reordered mark nothing, since every mark is found in the other list.
    for (const SpriteMark& mark : now.sprites)
        if (std::find(shown.sprites.begin(), shown.sprites.end(), mark) == shown.sprites.end())
            markAround(mark.bounds);
}

KitRect MapOverview::chunkRect(int index) const {
    // Chunks are numbered row by row, and edge chunks are cut to the map: on a 6400-pixel map
    // chunk 12 spans 6120 to 6400.
    const int left = (index % chunkCols) * chunkWidth;
    const int top = (index / chunkCols) * chunkHeight;
    return KitRect{left, top, std::min(left + chunkWidth, worldWidth),
                   std::min(top + chunkHeight, worldHeight)};
}

bool MapOverview::drawSome(NYM_TiledMap& map, std::chrono::microseconds budget) {
    const auto start = std::chrono::steady_clock::now();
    while (dirtyCount > 0) {
        // A positive dirtyCount ensures that a set flag exists, so the search ends. The time is
        // checked only after a chunk is drawn, so even a zero budget draws one.
        while (!dirty[static_cast<std::size_t>(nextChunk)])
            nextChunk = (nextChunk + 1) % static_cast<int>(dirty.size());
        drawChunk(map, nextChunk);
        if (std::chrono::steady_clock::now() - start >= budget)
            break;
    }
    return dirtyCount > 0;
}

void MapOverview::drawAll(NYM_TiledMap& map) {
    while (drawSome(map, std::chrono::hours(1))) {
    }
}

void MapOverview::drawChunk(NYM_TiledMap& map, int index) {
    // Measuring waits for the first chunk drawn after the ground or the picture changed, so
    // several syncs cost a single measure.
    if (!groundMeasured) {
        renderer.prepare(map);
        groundMeasured = true;
    }
    const KitRect rect = chunkRect(index);
    shrinkInto(renderer.draw(map, rect), rect);
    dirty[static_cast<std::size_t>(index)] = false;
    --dirtyCount;
}

// Each picture pixel is the mean of its square of map pixels; squares cut by the map's
// right or bottom edge take the mean of the part inside.
void MapOverview::shrinkInto(const KitSurface& surface, const KitRect& mapRect) {
    const int width = mapRect.width();
    const int height = mapRect.height();
    const auto outCols = static_cast<std::size_t>(ceilDiv(width, factor));
    std::vector<std::uint32_t> red(outCols), green(outCols), blue(outCols);
    for (int top = 0; top < height; top += factor) {
        std::fill(red.begin(), red.end(), 0);
        std::fill(green.begin(), green.end(), 0);
        std::fill(blue.begin(), blue.end(), 0);
        const int rows = std::min(factor, height - top);
        for (int y = top; y < top + rows; ++y) {
            const std::uint16_t* pixels = surface.row(y);
            int x = 0;
            for (std::size_t k = 0; k < outCols; ++k) {
                std::uint32_t r = 0, g = 0, b = 0;
                // x carries on across picture columns, so each column takes the next factor pixels
                // and the last takes only what is left.
                for (const int end = std::min(x + factor, width); x < end; ++x) {
                    const std::uint32_t p = pixels[x];
                    // Surface pixels are 5:6:5, with red in the top five bits, green in the middle
                    // six and blue in the low five.
                    r += p >> 11;
                    g += (p >> 5) & 0x3F;
                    b += p & 0x1F;
                }
                red[k] += r;
                green[k] += g;
                blue[k] += b;
            }
        }
        // Chunk origins are multiples of factor, so the division gives the exact picture row and
        // column.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine((mapRect.top + top) / factor));
        QRgb* out = line + mapRect.left / factor;
        for (std::size_t k = 0; k < outCols; ++k) {
            // The mean divides by the pixels actually summed: with factor 10 and a chunk 285
            // pixels wide, column 28 holds 5 columns times rows.
            const int cols = std::min(factor, width - static_cast<int>(k) * factor);
            out[k] = meanColour(red[k], green[k], blue[k], static_cast<std::uint32_t>(cols * rows));
        }
    }
}
