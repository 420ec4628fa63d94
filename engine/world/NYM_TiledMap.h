#pragma once

#include "engine/world/MapLayers.h"

#include "engine/base/NYM_Subject.h"
#include "engine/world/MapLabel.h"
#include "engine/world/NYM_ViewArea.h"

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class NYM_BaseShape;
class NYM_BaseSprite;
class NYM_Font;
class NYM_MapView;

// A map held as two aligned grids: tiles (ground, middle and upper layers) and cells
// (objects, walk codes, sprite indices). Sizes are given in cells; the tile grid follows.
// The map refers to shapes but never owns them; it owns its sprites and labels. Views
// observe it and redraw when it calls changed().
class NYM_TiledMap : public NYM_Subject {
public:
    static constexpr int groundLayerNumber = MapLayers::ground;
    static constexpr int objectLayerNumber = MapLayers::objects;
    static constexpr int upperLayerNumber = MapLayers::upper;
    static constexpr std::uint8_t initialWalkCode = 120;
    static constexpr int overlayCount = 3;
    // Larger sizes would overflow pixel arithmetic; a request beyond this is refused.
    static constexpr int maxCellsPerAxis = 4000;

    NYM_TiledMap();
    // Destroys the sprites still on the map, then tells the views.
    ~NYM_TiledMap() override;

    // Slots 1 to 14.
    virtual void drawHighlight() {}
    virtual void neighbours8(int col, int row, int cols[8], int rows[8], int onCellGrid);
    virtual void neighbours4(int col, int row, int cols[4], int rows[4], int onCellGrid);
    virtual int cellExtentX() = 0;
    virtual int cellExtentY() = 0;
    virtual int tileExtentX() = 0;
    virtual int tileExtentY() = 0;
    virtual void computeVisibleRange(NYM_MapView* view) = 0;
    virtual void screenToTile(int x, int y, int& col, int& row) = 0;
    virtual void screenToCell(int x, int y, int& col, int& row) = 0;
    virtual void render(NYM_MapView* view, int scrollX, int scrollY, const NYM_ViewArea& area,
                        int zoomX, int zoomY) = 0;
    virtual void drawDiamond(int x, int y, int w, int h) = 0;
    virtual void cellToScreen(int col, int row, int& x, int& y) = 0;
    virtual int isAdjacent(int col1, int row1, int col2, int row2);

    void setCellWidth(int w);
    void setCellHeight(int h);
    void setTileWidth(int w);
    void setTileHeight(int h);
    void setWidth(int cells);
    void setHeight(int cells);

    void setCell(int col, int row, int layer, NYM_BaseShape* shape);
    void setCellAt(int index, int layer, NYM_BaseShape* shape);
    void setMiddleCell(int col, int row, NYM_BaseShape* shape);
    void setWalkCode(int col, int row, std::uint8_t code);
    void setWalkCodeAt(int index, std::uint8_t code);

    // Unchecked read access: callers pass coordinates inside the grid.
    std::uint8_t walkCode(int col, int row) const { return walkCodes[cellIndex(col, row)]; }
    NYM_BaseShape* groundCell(int col, int row) const { return groundLayer[tileIndex(col, row)]; }
    NYM_BaseShape* upperCell(int col, int row) const { return upperLayer[tileIndex(col, row)]; }
    NYM_BaseShape* middleCell(int col, int row) const { return middleLayer[tileIndex(col, row)]; }
    NYM_BaseShape* objectCell(int col, int row) const { return objectLayer[cellIndex(col, row)]; }
    int cellIndex(int col, int row) const { return col + row * cellCols; }
    int tileIndex(int col, int row) const { return col + row * tileCols; }

    void tileToScreen(int col, int row, int& x, int& y) const;

    // Adds the sprite at the head of the list unless it fails its validity check.
    void addSprite(NYM_BaseSprite* sprite);
    void removeSprite(NYM_BaseSprite* sprite);
    NYM_BaseSprite* spriteAt(int col, int row) const;
    NYM_BaseSprite* findSpriteById(int id) const;
    NYM_BaseSprite* pickSprite(int x, int y) const;
    void dumpSprites() const;
    void changed() { notify(); }

    void addLabel(int col, int row, const char* text, NYM_Font* font, const NYM_Color& colour);
    void removeLabel(int col, int row);

    void setHighlight(int col, int row);
    void setShowTileGrid(int flag) {
        showTileGrid = flag;
        groundChanged();
    }
    void setShowCellGrid(int flag) { showCellGrid = flag; }
    void setLabelsVisible(int flag) { labelsVisible = flag; }
    // Whether a layer's tiles are drawn (ground, object or upper layer number); the map keeps
    // its contents either way. Sprites are drawn with the object layer.
    void setLayerDrawn(int layer, bool drawn);
    bool isLayerDrawn(int layer) const;
    void setGridColour(const NYM_Color& c) {
        gridColour = c;
        groundChanged();
    }
    // Percent of the grid colour mixed into the tiles under it; full opacity draws it solid.
    static constexpr int fullGridOpacity = 100;
    void setGridOpacity(int percent) {
        gridOpacity = percent;
        groundChanged();
    }
    void setExtraColour(const NYM_Color& c) { extraColour = c; }
    void setOverlay(int i, int visible, NYM_BaseShape* shape);
    void setOverlay(int i, int visible, NYM_BaseShape* shape, int x, int y);

    bool hasArrays() const { return arraysAllocated; }
    // While a view draws one frame in many pieces (nothing moves in between), the sprite
    // index is built once for them all instead of once per piece.
    void holdSpriteIndex(bool held) {
        spriteIndexHeld = held;
        spriteIndexBuilt = false;
    }
    bool hasVisibleOverlay() const {
        for (int i = 0; i < overlayCount; ++i)
            if (overlayVisible[i] && overlay[i] != nullptr)
                return true;
        return false;
    }
    int getCellCols() const { return cellCols; }
    int getCellRows() const { return cellRows; }
    int getTileCols() const { return tileCols; }
    int getTileRows() const { return tileRows; }
    int getCellWidth() const { return cellWidth; }
    int getCellHeight() const { return cellHeight; }
    int getTileWidth() const { return tileWidth; }
    int getTileHeight() const { return tileHeight; }
    int getTileCount() const { return tileCount; }
    int getMaxShapeWidth() const { return maxShapeWidth; }
    int getMaxShapeHeight() const { return maxShapeHeight; }
    int getHighlightCol() const { return highlightCol; }
    int getHighlightRow() const { return highlightRow; }
    int getShowTileGrid() const { return showTileGrid; }
    int getShowCellGrid() const { return showCellGrid; }
    int getLabelsVisible() const { return labelsVisible; }
    const NYM_Color& getGridColour() const { return gridColour; }
    int getGridOpacity() const { return gridOpacity; }
    const NYM_Color& getExtraColour() const { return extraColour; }
    const std::vector<NYM_BaseSprite*>& getSprites() const { return sprites; }
    const std::list<MapLabel>& getLabels() const { return labels; }
    const MapLabel* findLabel(int col, int row) const;
    // The height of the tallest ground tile placed: how far ground may reach above its row.
    int getTallestGround() const;

    // Changes whenever what the ground pass draws may change (ground tiles, tile size, grid);
    // no two maps ever share a value, so a drawing of the ground can be kept under it.
    int getGroundGeneration() const { return groundGeneration; }

    static int objectCount;

protected:
    bool insideCellGrid(int col, int row) const;
    bool insideTileGrid(int col, int row) const;
    void raiseShapeMaxima(NYM_BaseShape* shape);
    // Clears both sprite indices and files every sprite under its cell again.
    void rebuildSpriteIndex();

    int labelsVisible = 0;
    int overlayVisible[overlayCount] = {0, 0, 0};
    int overlayPosX[overlayCount] = {10, 60, 0};
    int overlayPosY[overlayCount] = {10, 10, 0};
    int tileCols = 0;
    int tileRows = 0;
    int cellCols = 0;
    int cellRows = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int tileCount = 0;
    std::vector<NYM_BaseShape*> middleLayer;
    std::vector<NYM_BaseShape*> groundLayer;
    std::vector<NYM_BaseShape*> upperLayer;
    std::vector<NYM_BaseShape*> objectLayer;
    std::vector<NYM_BaseSprite*> primarySprites;
    std::vector<NYM_BaseSprite*> secondarySprites;
    int maxShapeHeight = 0;
    int maxShapeWidth = 0;
    NYM_Color extraColour;
    NYM_Color gridColour;
    int gridOpacity = fullGridOpacity;
    int showTileGrid = 0;
    int showCellGrid = 0;
    // Newest first.
    std::vector<NYM_BaseSprite*> sprites;
    // Newest first. A map may carry a label on every tile (treasure markers), so each is
    // also found by its tile without a walk through the others.
    std::list<MapLabel> labels;
    std::unordered_map<std::int64_t, std::list<MapLabel>::iterator> labelsByTile;
    NYM_BaseShape* overlay[overlayCount] = {nullptr, nullptr, nullptr};
    std::vector<std::uint8_t> walkCodes;
    int highlightCol = -1;
    int highlightRow = -1;
    bool layerDrawn[MapLayers::count] = {true, true, true};

private:
    void resizeArrays(int oldCellCols, int oldCellRows, int oldTileCols, int oldTileRows);
    void releaseArrays();
    void groundChanged();
    bool arraysAllocated = false;
    int groundGeneration = 0;
    bool spriteIndexHeld = false;
    bool spriteIndexBuilt = false;
};
