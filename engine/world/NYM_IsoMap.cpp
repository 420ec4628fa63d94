/*
 * Geometry and drawing for the staggered isometric map: it turns screen points into diamond grid
 * coordinates, works out which cells and tiles a view shows, and paints a frame. render builds a
 * Frame holding the view and the screen position of map pixel (0, 0), then runs its passes in a
 * fixed order: ground, middle-layer objects, upper-layer objects, labels, overlays, highlight and
 * marked box. Because drawing never blends, each pass covers what the earlier ones drew.
 * groundPass stores the highlight's screen position, which drawHighlight reads later, and
 * outlineWeight is set only for the length of a render call.
 */
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/IsoGeometry.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/kit/KitRect.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/world/AnimatedShapes.h"
#include "engine/world/NYM_BaseSprite.h"
#include "engine/world/NYM_MapView.h"

#include <algorithm>

int NYM_IsoMap::objectCount = 0;

namespace {

// Where the middle layer's tiles sit relative to their plain position, drawn at once or
// after the cell's contents.
constexpr int middleNowDx = 2;
constexpr int middleDeferredDx = 5;
constexpr int middleDy = -10;

// Rows i of the cell grid that anchor tiles: i mod 4 is 0 for even columns, 2 for odd ones.
constexpr int anchorRowPeriod = 4;

} // namespace

NYM_IsoMap::NYM_IsoMap() {
    ++objectCount;
}

NYM_IsoMap::~NYM_IsoMap() {
    --objectCount;
}

// The left edge of the last cell column: with 10 columns 64 pixels wide this is 9 * 64 = 576.
int NYM_IsoMap::cellExtentX() {
    return (cellCols - 1) * cellWidth;
}

// Rows are staggered half a diamond apart, so 20 rows 32 pixels high reach 19 * 32 / 2 = 304.
int NYM_IsoMap::cellExtentY() {
    return (cellRows - 1) * cellHeight / 2;
}

int NYM_IsoMap::tileExtentX() {
    return (tileCols - 1) * tileWidth;
}

int NYM_IsoMap::tileExtentY() {
    return (tileRows - 1) * tileHeight / 2;
}

// The plane is cut into w by h rectangles. Each rectangle holds the odd-row diamond (col c, row 2q
// + 1) centred in it, and its four corners belong to even-row diamonds above and below, with the
// right-hand corners in column c + 1. For example, with w = 64, h = 32 and the point (10, 3): c =
// 0, q = 0, dx = 10, dy = -13, and 64 * 13 > 32 * 10, so the result is row 0, col 0.
void NYM_IsoMap::screenToDiamond(int x, int y, int w, int h, int& col, int& row) {
    // A zero or negative diamond size yields (-1, -1) instead of dividing by zero.
    if (w <= 0 || h <= 0) {
        col = row = -1;
        return;
    }
    const int c = x / w;
    const int q = y / h;
    col = c;
    row = 2 * q + 1;
    const int dx = x - c * w;
    const int dy = y - q * h - h / 2;
    const bool leftHalf = dx < w / 2;
    // Strict comparisons: a point exactly on an edge stays with the odd-row diamond.
    if (dy < 0) {
        const int d = -dy;
        if (leftHalf) {
            // Cross-multiplying compares the point's slope from the corner with the edge slope h /
            // w without a division.
            if (w * d > h * dx)
                row -= 1;
        } else if (w * d > h * (w - dx)) {
            col = c + 1;
            row -= 1;
        }
    } else {
        if (leftHalf) {
            if (w * dy > h * dx)
                row += 1;
        } else if (w * dy > h * (w - dx)) {
            col = c + 1;
            row += 1;
        }
    }
}

void NYM_IsoMap::screenToTile(int x, int y, int& col, int& row) {
    screenToDiamond(x, y, tileWidth, tileHeight, col, row);
}

void NYM_IsoMap::screenToCell(int x, int y, int& col, int& row) {
    screenToDiamond(x, y, cellWidth, cellHeight, col, row);
}

// y is the bottom of the diamond, since a row's centre is row * h / 2: with h = 32 and row 3 the
// centre is at 48 and y is 64.
void NYM_IsoMap::cellToScreen(int col, int row, int& x, int& y) {
    const int w = cellWidth;
    const int h = cellHeight;
    x = IsoGeometry::diamondLeft(col, row, w);
    y = h * (row + 1) / 2;
}

int NYM_IsoMap::isAdjacent(int col1, int row1, int col2, int row2) {
    // On odd rows the neighbours in the rows above and below are col1 and col1 + 1, and on even
    // rows they are col1 - 1 and col1. For example, (2, 3) gives e = 3, so (2, 2), (3, 2), (2, 4)
    // and (3, 4) are adjacent. A cell is never adjacent to itself.
    const int e = col1 + row1 % 2;
    if (row2 == row1 + 1 || row2 == row1 - 1)
        return (col2 == e - 1 || col2 == e) ? 1 : 0;
    if (row2 == row1)
        return (col2 == col1 - 1 || col2 == col1 + 1) ? 1 : 0;
    if (row2 == row1 + 2 || row2 == row1 - 2)
        return col2 == col1 ? 1 : 0;
    return 0;
}

// ---- visible ranges ----

void NYM_IsoMap::computeVisibleRange(NYM_MapView* view) {
    // Without a drawing area, or with any zero size, the view's ranges are left as they were,
    // which also avoids dividing by zero.
    if (view == nullptr || !view->hasDrawingArea())
        return;
    if (cellWidth <= 0 || cellHeight <= 0 || tileWidth <= 0 || tileHeight <= 0)
        return;
    const NYM_MapView::DrawnRegion region = view->drawnRegion();
    const int sx = region.x;
    const int sy = region.y;
    const int spanX = region.width;
    const int spanY = region.height;
    // Shapes reach right of and above the cell they stand in, so the ranges start a shape
    // width further left and (for cells) end a shape height further down.
    const int reachLeft = std::max(0, sx - maxShapeWidth);

    NYM_Rect& cells = view->getCellRange();
    // For example, with cellWidth 64, sx 100, spanX 640 and maxShapeWidth 128: reachLeft is 0, so
    // left is 0, and right is (32 + 100 + 640 - 1) / 64 = 12, capped at the last column.
    cells.left = reachLeft / cellWidth;
    cells.right = std::min((cellWidth / 2 + sx + spanX - 1) / cellWidth, cellCols - 1);
    // Doubling y before dividing counts half-height rows: with sy 48 and cellHeight 32 the top row
    // is 3.
    cells.top = 2 * sy / cellHeight;
    cells.bottom =
        std::min(2 * (maxShapeHeight + spanY + cellHeight / 2 + sy - 1) / cellHeight, cellRows - 1);

    NYM_Rect& tiles = view->getTileRange();
    tiles.left = reachLeft / tileWidth;
    tiles.right = std::min((tileWidth / 2 + sx + spanX - 1) / tileWidth, tileCols - 1);
    tiles.top = 2 * sy / tileHeight;
    // Unlike the cell range, the tile range's bottom adds no maxShapeHeight.
    tiles.bottom = std::min(2 * (tileHeight / 2 + sy + spanY - 1) / tileHeight, tileRows - 1);
}

// ---- rendering ----

void NYM_IsoMap::render(NYM_MapView* view, int scrollX, int scrollY, const NYM_ViewArea& area,
                        int zoomX, int zoomY) {
    if (view == nullptr || !hasArrays())
        return;
    Frame frame;
    frame.view = view;
    frame.originX = area.x - scrollX;
    frame.originY = area.y - scrollY;
    // Every outline drawn during this call uses this weight, and the weight is reset to 1 at the
    // end, so outlines drawn outside render stay one pixel high.
    outlineWeight = outlineWeightAt(zoomX, zoomY);
    groundPass(frame);
    objectPass(frame, PassLayer::middle);
    objectPass(frame, PassLayer::upper);
    // Labels are drawn only when both zoom axes are at full zoom.
    if (labelsVisible && zoomX == NYM_MapView::fullZoom && zoomY == NYM_MapView::fullZoom)
        labelPass(frame);
    overlayPass();
    // drawHighlight also checks highlightX, which groundPass has just set, so this call must come
    // after the ground pass.
    if (highlightCol >= 0)
        drawHighlight();
    drawMarkedBox(frame);
    outlineWeight = 1;
}

// The result is fullZoom / zoom rounded up: half of fullZoom gives 2, and any zoom between a third
// and a half gives 3. A zoom of zero or below, or at full zoom or above, gives 1, which also
// avoids a division by zero.
int NYM_IsoMap::outlineWeightAt(int zoomX, int zoomY) {
    const int zoom = std::min(zoomX, zoomY);
    if (zoom <= 0 || zoom >= NYM_MapView::fullZoom)
        return 1;
    return (NYM_MapView::fullZoom + zoom - 1) / zoom;
}

void NYM_IsoMap::setMarkedBox(int firstCol, int firstRow, int lastCol, int lastRow,
                              bool onCellGrid) {
    markedBox = MarkedBox{std::min(firstCol, lastCol), std::min(firstRow, lastRow),
                          std::max(firstCol, lastCol), std::max(firstRow, lastRow), onCellGrid};
}

void NYM_IsoMap::clearMarkedBox() {
    // The default box has lastCol -1 below firstCol 0, which drawMarkedBox takes as no box.
    markedBox = MarkedBox();
}

// Only the box's border diamonds are outlined: a ring reads as an area at any size.
void NYM_IsoMap::drawMarkedBox(const Frame& frame) {
    GraphicsSystem* gs = GraphicsSystem::current();
    if (gs == nullptr || markedBox.lastCol < markedBox.firstCol)
        return;
    const int w = markedBox.onCellGrid ? cellWidth : tileWidth;
    const int h = markedBox.onCellGrid ? cellHeight : tileHeight;
    gs->setColor(extraColour);
    for (int r = markedBox.firstRow; r <= markedBox.lastRow; ++r) {
        // Only the first and last rows are drawn in full; inner rows draw just their first and
        // last columns. With h = 32, row 3 starts 48 - 16 = 32 pixels below the origin.
        const bool edgeRow = r == markedBox.firstRow || r == markedBox.lastRow;
        const int top = frame.originY + r * h / 2 - h / 2;
        for (int c = markedBox.firstCol; c <= markedBox.lastCol; ++c) {
            if (!edgeRow && c != markedBox.firstCol && c != markedBox.lastCol)
                continue;
            const int left = frame.originX + IsoGeometry::diamondLeft(c, r, w);
            diamondLines(left, top, w, h);
        }
    }
}

void NYM_IsoMap::watch(const Frame& frame, NYM_BaseShape* shape) {
    // Only animated shapes are reported to the view.
    if (AnimatedShapes::isAnimated(shape))
        frame.view->watchShape(shape);
}

namespace {

// A range of the view limited to [0, count - 1]; ranges computed before the map changed size
// must not reach outside the arrays.
void clampRange(int& first, int& last, int count) {
    // This can leave first above last, for example last becomes -1 when count is 0, and the
    // callers' loops then draw nothing.
    first = std::max(first, 0);
    last = std::min(last, count - 1);
}

} // namespace

NYM_IsoMap::TileRange NYM_IsoMap::visibleTiles(const Frame& frame) const {
    const NYM_Rect& range = frame.view->getTileRange();
    TileRange tiles{range.top, range.bottom, range.left, range.right};
    clampRange(tiles.firstRow, tiles.lastRow, tileRows);
    clampRange(tiles.firstCol, tiles.lastCol, tileCols);
    return tiles;
}

int NYM_IsoMap::tileLeft(const Frame& frame, int col, int row) const {
    return frame.originX + IsoGeometry::diamondLeft(col, row, tileWidth);
}

void NYM_IsoMap::locateHighlight(const Frame& frame, const TileRange& tiles) {
    // The position is reset on every ground pass, so a highlight outside the visible tiles is not
    // drawn at a position left over from an earlier frame.
    highlightX = notDrawn;
    if (highlightCol < tiles.firstCol || highlightCol > tiles.lastCol ||
        highlightRow < tiles.firstRow || highlightRow > tiles.lastRow)
        return;
    const int centre = frame.originY + highlightRow * tileHeight / 2;
    highlightX = tileLeft(frame, highlightCol, highlightRow);
    // This is the top of the diamond: for an even tileHeight it is centre - tileHeight / 2, and
    // for 33 it is centre - 17.
    highlightY = centre - tileHeight + tileHeight / 2;
}

// A single animated tile anywhere in the range is enough to make groundPass redraw all the ground.
bool NYM_IsoMap::hasAnimatedGround(const TileRange& tiles) const {
    for (int r = tiles.firstRow; r <= tiles.lastRow; ++r)
        for (int c = tiles.firstCol; c <= tiles.lastCol; ++c)
            if (AnimatedShapes::isAnimated(groundLayer[tileIndex(c, r)]))
                return true;
    return false;
}

void NYM_IsoMap::groundPass(const Frame& frame) {
    const TileRange tiles = visibleTiles(frame);
    locateHighlight(frame, tiles);
    GraphicsSystem* gs = GraphicsSystem::current();
    // Animated ground changes by itself, so it is drawn afresh every frame; away from full zoom
    // the visible range does not move with the pixels a scroll keeps.
    if (gs == nullptr || hasAnimatedGround(tiles) || !atFullZoom(frame) ||
        !frame.view->keepsGround()) {
        if (gs != nullptr) {
            int left = 0, top = 0, right = 0, bottom = 0;
            gs->getClipRect(left, top, right, bottom);
            // getClipRect gives inclusive edges while KitRect's right and bottom are exclusive,
            // hence the +1: a clip from 0 to 639 becomes right = 640.
            clearUncoveredGround(frame, KitRect{left, top, right + 1, bottom + 1});
        }
        drawGround(frame, tiles, nullptr);
        return;
    }
    // Otherwise the ground stays the same until a tile, the grid or the scroll position
    // changes: kept in the graphics system's layer, it is drawn again only where it changed.
    int left = 0, top = 0, right = 0, bottom = 0;
    gs->getClipRect(left, top, right, bottom);
    // The layer is tied to the ground generation and the map offset, and its size comes from the
    // inclusive clip, clamped at zero.
    gs->beginLayer(getGroundGeneration(), -frame.originX, -frame.originY, left, top,
                   std::max(0, right - left + 1), std::max(0, bottom - top + 1));
    // Each part that needs drawing becomes the clip (converted back to inclusive edges), is
    // cleared, and gets only the tiles that touch it.
    for (const KitRect& part : gs->layerPartsToDraw()) {
        gs->setClipRect(part.left, part.top, part.right - 1, part.bottom - 1);
        clearUncoveredGround(frame, part);
        drawGround(frame, tiles, &part);
    }
    gs->endLayer();
}

bool NYM_IsoMap::atFullZoom(const Frame& frame) {
    return frame.view->getZoomX() == NYM_MapView::fullZoom &&
           frame.view->getZoomY() == NYM_MapView::fullZoom;
}

void NYM_IsoMap::clearUncoveredGround(const Frame& frame, const KitRect& part) {
    // Where no ground tile lies the area shows its own colour, never an earlier frame.
    GraphicsSystem* gs = GraphicsSystem::current();
    NYM_DrawingArea* area = frame.view->getDrawingArea();
    if (gs == nullptr || area == nullptr || part.isEmpty())
        return;
    // The whole part is filled before the tiles, so tiles drawn afterwards cover the fill.
    gs->setColor(area->colour());
    gs->fillRect(part.left, part.top, part.right - 1, part.bottom - 1);
}

namespace {

bool touches(const KitRect* part, int x, int y, int width, int height) {
    // A null part means no restriction; otherwise the box must overlap the part.
    return part == nullptr || !KitRect::ofSize(x, y, width, height).intersected(*part).isEmpty();
}

} // namespace

void NYM_IsoMap::drawGround(const Frame& frame, const TileRange& tiles, const KitRect* part) {
    const int halfHeight = tileHeight / 2;
    const bool groundDrawn = isLayerDrawn(groundLayerNumber);
    const bool solidGrid = gridOpacity >= fullGridOpacity;
    for (int r = tiles.firstRow; r <= tiles.lastRow; ++r) {
        const int centre = frame.originY + r * tileHeight / 2;
        const int top = centre - tileHeight + halfHeight;
        int left = tileLeft(frame, tiles.firstCol, r);
        // Within a row each diamond lies one tileWidth right of the previous one.
        for (int c = tiles.firstCol; c <= tiles.lastCol; ++c, left += tileWidth) {
            NYM_BaseShape* shape = groundDrawn ? groundLayer[tileIndex(c, r)] : nullptr;
            if (shape != nullptr) {
                // Tiles are aligned on the diamond's bottom and taller ones reach upward: with
                // tileHeight 32 and row 4 the centre is 64, the bottom 80, and a shape 48 high
                // starts at 32.
                const int shapeTop = centre + halfHeight - shape->height();
                if (touches(part, left, shapeTop, shape->width(), shape->height())) {
                    watch(frame, shape);
                    shape->draw(left, shapeTop);
                }
            }
            // An opaque grid is outlined tile by tile right after each tile; a see-through one
            // waits until all the ground is drawn.
            if (showTileGrid && solidGrid && touches(part, left, top, tileWidth, tileHeight))
                drawDiamond(left, top, tileWidth, tileHeight);
        }
    }
    if (showTileGrid && !solidGrid)
        drawSeeThroughGrid(frame, tiles, part);
}

// Drawn over all the ground at once, so each pixel is mixed once even where the outlines of
// neighbouring tiles meet.
void NYM_IsoMap::drawSeeThroughGrid(const Frame& frame, const TileRange& tiles,
                                    const KitRect* part) {
    GraphicsSystem* gs = GraphicsSystem::current();
    if (gs == nullptr)
        return;
    // The begin and end calls bracket every outline of the pass, so they are mixed at gridOpacity
    // as one group.
    gs->beginBlendedLines(gridOpacity);
    for (int r = tiles.firstRow; r <= tiles.lastRow; ++r) {
        const int top = frame.originY + r * tileHeight / 2 - tileHeight / 2;
        int left = tileLeft(frame, tiles.firstCol, r);
        for (int c = tiles.firstCol; c <= tiles.lastCol; ++c, left += tileWidth)
            if (touches(part, left, top, tileWidth, tileHeight))
                drawDiamond(left, top, tileWidth, tileHeight);
    }
    gs->endBlendedLines();
}

bool NYM_IsoMap::anchorsTile(int col, int row, int& tileCol, int& tileRow) const {
    // There are two cells per tile on each axis. For example, cell (4, 8) has phase 0 on an even
    // column and anchors tile (2, 4), while cell (3, 6) has phase 2 on an odd column and anchors
    // tile (1, 3).
    const int phase = row % anchorRowPeriod;
    const bool anchor = (col % 2 == 0 && phase == 0) || (col % 2 != 0 && phase == 2);
    if (!anchor)
        return false;
    tileCol = col / 2;
    tileRow = row / 2;
    // The output coordinates are written even when they fall outside the tile grid and false is
    // returned.
    return tileCol < tileCols && tileRow < tileRows;
}

NYM_MapShape* NYM_IsoMap::mapShapeBehind(NYM_BaseShape* shape) {
    if (NYM_MapShape* mapShape = shape->asMapShape())
        return mapShape;
    // An animated shape lends the wall data of its first frame.
    NYM_BaseShape* frame = AnimatedShapes::firstFrame(shape);
    return frame != nullptr ? frame->asMapShape() : nullptr;
}

NYM_IsoMap::Walls NYM_IsoMap::wallsOf(NYM_MapShape* mapShape) {
    Walls walls;
    // Without a map shape every wall is false.
    if (mapShape == nullptr)
        return walls;
    auto wall = [&](int side, int i) { return mapShape->getEdgeCode(side, i) != 0; };
    walls.aN = wall(NYM_MapShape::kSideA, 0);
    walls.aE = wall(NYM_MapShape::kSideA, 2);
    walls.bW = wall(NYM_MapShape::kSideB, 0);
    walls.bSW = wall(NYM_MapShape::kSideB, 1);
    walls.bS = wall(NYM_MapShape::kSideB, 2);
    walls.cN = wall(NYM_MapShape::kSideC, 0);
    walls.cW = wall(NYM_MapShape::kSideC, 2);
    walls.dE = wall(NYM_MapShape::kSideD, 0);
    walls.dSE = wall(NYM_MapShape::kSideD, 1);
    walls.dS = wall(NYM_MapShape::kSideD, 2);
    return walls;
}

bool NYM_IsoMap::isDeferred(const Walls& w) {
    // A tile walled along its lower edges stands in front of what occupies its anchor cell.
    return (w.bSW && !w.aN) || w.bS || w.dS || (w.dSE && !w.aN);
}

void NYM_IsoMap::drawPassTile(const Frame& frame, NYM_BaseShape* tile, PassLayer layer,
                              bool deferred, int left, int centre) {
    int dx = 0;
    int dy = 0;
    if (layer == PassLayer::middle) {
        dx = deferred ? middleDeferredDx : middleNowDx;
        dy = middleDy;
    }
    watch(frame, tile);
    // The tile is drawn half a cell left of the anchor cell, with its bottom on the tile's lower
    // point; only the middle layer adds the small offset.
    tile->drawTransparent(left - cellWidth / 2 + dx, centre + tileHeight / 2 - tile->height() + dy);
}

void NYM_IsoMap::drawSprite(const Frame& frame, NYM_BaseSprite* sprite) {
    sprite->draw(frame.originX, frame.originY);
    if (NYM_BaseShape* shape = sprite->getShape())
        watch(frame, shape);
}

void NYM_IsoMap::redrawSpritesAbove(const Frame& frame, const Walls& w, int col, int row) {
    // Sprites standing diagonally above the anchor are drawn again over the tile unless a
    // wall on that side hides them.
    const bool northOpen = w.aN || w.cN;
    auto redraw = [&](int spriteCol, int spriteRow) {
        if (!isLayerDrawn(objectLayerNumber))
            return;
        // These sprites are drawn again by the later pass anyway, so drawing them now would be
        // wasted.
        if (frame.contentsDrawnLater && spriteCol >= frame.firstCol && spriteRow >= frame.firstRow)
            return;
        // Only primary sprites are redrawn here.
        if (NYM_BaseSprite* sprite = primarySprites[cellIndex(spriteCol, spriteRow)])
            sprite->draw(frame.originX, frame.originY);
    };
    if (northOpen && col >= 1 && row >= 1 && !w.cW && !w.bW && !w.bSW)
        redraw(col - 1, row - 1);
    if (northOpen && row >= 1 && !w.aE && !w.dE && !w.dSE)
        redraw(col, row - 1);
}

void NYM_IsoMap::drawCellContents(const Frame& frame, int col, int row, int left, int bottom) {
    if (!isLayerDrawn(objectLayerNumber))
        return;
    const int index = cellIndex(col, row);
    NYM_BaseShape* object = objectLayer[index];
    if (object != nullptr) {
        watch(frame, object);
        // Objects stand on the cell's bottom point, and the secondary sprite is drawn last so it
        // lands on top.
        object->drawTransparent(left, bottom - object->height());
    }
    if (NYM_BaseSprite* sprite = primarySprites[index])
        drawSprite(frame, sprite);
    if (NYM_BaseSprite* sprite = secondarySprites[index])
        drawSprite(frame, sprite);
}

void NYM_IsoMap::objectPass(const Frame& renderFrame, PassLayer layer) {
    // The sprite arrays are rebuilt before every pass reads primarySprites.
    rebuildSpriteIndex();
    const std::vector<NYM_BaseShape*>& tiles =
        layer == PassLayer::middle ? middleLayer : upperLayer;
    // The upper pass draws every object and sprite of these cells again, over anything the
    // middle pass put there, and drawing never blends: the middle pass only needs its tiles.
    const bool drawsContents = layer == PassLayer::upper;
    const bool tilesDrawn = layer == PassLayer::middle || isLayerDrawn(upperLayerNumber);
    const NYM_Rect& range = renderFrame.view->getCellRange();
    int firstRow = range.top, lastRow = range.bottom;
    // The pass reaches one column beyond the view's right edge, still clamped to the grid.
    int firstCol = range.left, lastCol = range.right + 1;
    clampRange(firstRow, lastRow, cellRows);
    clampRange(firstCol, lastCol, cellCols);
    Frame frame = renderFrame;
    frame.contentsDrawnLater = !drawsContents;
    frame.firstCol = firstCol;
    frame.firstRow = firstRow;
    for (int i = firstRow; i <= lastRow; ++i) {
        const int centre = frame.originY + i * cellHeight / 2;
        const int bottom = centre + cellHeight / 2;
        int left = frame.originX + IsoGeometry::diamondLeft(firstCol, i, cellWidth);
        for (int j = firstCol; j <= lastCol; ++j, left += cellWidth) {
            NYM_BaseShape* tile = nullptr;
            int tileCol = 0, tileRow = 0;
            // Only anchor cells carry a tile, and the upper layer's tiles are skipped while that
            // layer is hidden.
            if (tilesDrawn && anchorsTile(j, i, tileCol, tileRow))
                tile = tiles[tileIndex(tileCol, tileRow)];
            bool deferred = false;
            if (tile != nullptr) {
                NYM_MapShape* mapShape = mapShapeBehind(tile);
                const Walls walls = wallsOf(mapShape);
                const int index = cellIndex(j, i);
                const bool occupied =
                    objectLayer[index] != nullptr || primarySprites[index] != nullptr;
                bool drawNow = false;
                // Free cells draw the tile at once. In occupied cells, a map tile walled on its
                // lower edges waits until after the contents, other map tiles draw at once, and a
                // tile with no map shape is not drawn in this pass.
                if (!occupied)
                    drawNow = true;
                else if (mapShape != nullptr && isDeferred(walls))
                    deferred = true;
                else if (mapShape != nullptr)
                    drawNow = true;
                if (drawNow) {
                    drawPassTile(frame, tile, layer, false, left, centre);
                    if (mapShape != nullptr)
                        redrawSpritesAbove(frame, walls, j, i);
                }
            }
            if (drawsContents)
                drawCellContents(frame, j, i, left, bottom);
            if (deferred)
                drawPassTile(frame, tile, layer, true, left, centre);
        }
    }
}

void NYM_IsoMap::labelPass(const Frame& frame) {
    GraphicsSystem* gs = GraphicsSystem::current();
    if (gs == nullptr)
        return;
    const NYM_Rect& range = frame.view->getTileRange();
    // Labels are checked against the unclamped tile range and placed at the tile's screen position
    // plus their own offset.
    for (const auto& label : labels) {
        if (label.font == nullptr)
            continue;
        if (label.col < range.left || label.col > range.right || label.row < range.top ||
            label.row > range.bottom)
            continue;
        int x = 0, y = 0;
        tileToScreen(label.col, label.row, x, y);
        gs->setColor(label.colour);
        gs->setFont(label.font);
        gs->drawText(frame.originX + x + label.offsetX, frame.originY + y + label.offsetY,
                     label.text.c_str());
    }
}

void NYM_IsoMap::overlayPass() {
    for (int i = 0; i < overlayCount; ++i) {
        if (overlayVisible[i] && overlay[i] != nullptr)
            overlay[i]->drawTransparent(overlayPosX[i], overlayPosY[i]);
    }
}

// ---- outlines ----

void NYM_IsoMap::diamondLines(int x, int y, int w, int h) const {
    GraphicsSystem* gs = GraphicsSystem::current();
    if (gs == nullptr)
        return;
    // The corner points use w - 1 and h - 1, so the outline stays inside the w by h box.
    const int hw = w >> 1;
    const int hh = h >> 1;
    // The copies are centred on y: weight 3 gives dy -1, 0 and 1; weight 2 gives 0 and 1; weight 1
    // gives 0.
    const int firstDy = -(outlineWeight - 1) / 2;
    for (int dy = firstDy; dy < firstDy + outlineWeight; ++dy) {
        gs->drawLine(x + hw, y + dy, x + w - 1, y + hh + dy);
        gs->drawLine(x + w - 1, y + hh + dy, x + hw, y + h - 1 + dy);
        gs->drawLine(x + hw, y + h - 1 + dy, x, y + hh + dy);
        gs->drawLine(x, y + hh + dy, x + hw, y + dy);
    }
}

void NYM_IsoMap::drawDiamond(int x, int y, int w, int h) {
    GraphicsSystem* gs = GraphicsSystem::current();
    if (gs == nullptr)
        return;
    gs->setColor(gridColour);
    diamondLines(x, y, w, h);
}

void NYM_IsoMap::drawHighlight() {
    GraphicsSystem* gs = GraphicsSystem::current();
    // Drawing is skipped when locateHighlight found the tile off screen or the graphics system has
    // no red colour.
    if (highlightX <= notDrawn || gs == nullptr || gs->red() == nullptr)
        return;
    gs->setColor(*gs->red());
    diamondLines(highlightX, highlightY, tileWidth, tileHeight);
}
