#pragma once

#include "engine/world/NYM_TiledMap.h"

class NYM_MapShape;
struct KitRect;

// The staggered isometric map: diamonds in rows, odd rows shifted right by half a diamond.
// Draws itself back to front: ground tiles, then the cell rows top to bottom with each
// cell's tile, object and sprites together, so what stands lower on screen covers what
// stands above it.
class NYM_IsoMap : public NYM_TiledMap {
public:
    static constexpr int notDrawn = -9999;

    NYM_IsoMap();
    ~NYM_IsoMap() override;

    void drawHighlight() override;
    int cellExtentX() override;
    int cellExtentY() override;
    int tileExtentX() override;
    int tileExtentY() override;
    void computeVisibleRange(NYM_MapView* view) override;
    void screenToTile(int x, int y, int& col, int& row) override;
    void screenToCell(int x, int y, int& col, int& row) override;
    void render(NYM_MapView* view, int scrollX, int scrollY, const NYM_ViewArea& area, int zoomX,
                int zoomY) override;
    void drawDiamond(int x, int y, int w, int h) override;
    void cellToScreen(int col, int row, int& x, int& y) override;
    int isAdjacent(int col1, int row1, int col2, int row2) override;

    // Outlines a box of tiles (or cells) over everything, as a drag marks an area; the
    // corners may come in any order.
    void setMarkedBox(int firstCol, int firstRow, int lastCol, int lastRow, bool onCellGrid);
    void clearMarkedBox();
    struct MarkedBox {
        int firstCol = 0, firstRow = 0;
        int lastCol = -1, lastRow = -1;
        bool onCellGrid = false;
    };
    const MarkedBox& getMarkedBox() const { return markedBox; }

    int getHighlightX() const { return highlightX; }
    int getHighlightY() const { return highlightY; }

    static int objectCount;

private:
    // Which layer an object pass draws its tiles from; the middle layer's tiles sit at a
    // small offset of their own.
    enum class PassLayer { middle, upper };

    // Screen position of map pixel (0, 0) and the view, for one render call.
    struct Frame {
        NYM_MapView* view = nullptr;
        int originX = 0;
        int originY = 0;
        // Set while a pass runs whose cell contents a later pass draws again from this first
        // cell on: what it would draw of them there never shows.
        bool contentsDrawnLater = false;
        int firstCol = 0;
        int firstRow = 0;
    };

    // The visible tile range, limited to the tile grid.
    struct TileRange {
        int firstRow = 0, lastRow = -1;
        int firstCol = 0, lastCol = -1;
    };

    // The four sides of a tile's edge codes as walls (any non-zero code).
    struct Walls {
        bool aN = false, aE = false;
        bool bW = false, bSW = false, bS = false;
        bool cN = false, cW = false;
        bool dE = false, dSE = false, dS = false;
    };

    void diamondLines(int x, int y, int w, int h) const;
    // Outlines drawn for a view shown shrunk are this many pixels high, so they survive the
    // shrinking as a line rather than fading into the ground.
    static int outlineWeightAt(int zoomX, int zoomY);
    static void screenToDiamond(int x, int y, int w, int h, int& col, int& row);
    static NYM_MapShape* mapShapeBehind(NYM_BaseShape* shape);
    static Walls wallsOf(NYM_MapShape* mapShape);
    static bool isDeferred(const Walls& walls);
    static void watch(const Frame& frame, NYM_BaseShape* shape);

    void groundPass(const Frame& frame);
    static bool atFullZoom(const Frame& frame);
    void clearUncoveredGround(const Frame& frame, const KitRect& part);
    TileRange visibleTiles(const Frame& frame) const;
    void locateHighlight(const Frame& frame, const TileRange& tiles);
    bool hasAnimatedGround(const TileRange& tiles) const;
    int tileLeft(const Frame& frame, int col, int row) const;
    void drawGround(const Frame& frame, const TileRange& tiles, const KitRect* part);
    void drawSeeThroughGrid(const Frame& frame, const TileRange& tiles, const KitRect* part);
    void objectPass(const Frame& frame, PassLayer layer);
    void labelPass(const Frame& frame);
    void overlayPass();
    bool anchorsTile(int col, int row, int& tileCol, int& tileRow) const;
    void drawPassTile(const Frame& frame, NYM_BaseShape* tile, PassLayer layer, bool deferred,
                      int left, int centre);
    void redrawSpritesAbove(const Frame& frame, const Walls& walls, int col, int row);
    void drawCellContents(const Frame& frame, int col, int row, int left, int bottom);
    void drawSprite(const Frame& frame, NYM_BaseSprite* sprite);
    void drawMarkedBox(const Frame& frame);

    int outlineWeight = 1;
    int highlightX = notDrawn;
    int highlightY = 0;
    MarkedBox markedBox;
};
