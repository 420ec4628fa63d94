#pragma once

#include "engine/kit/KitRect.h"

#include <cstdint>
#include <vector>

class NYM_BaseShape;
class NYM_BaseSprite;
class NYM_TiledMap;

// Everything a map's drawing at 1:1 depends on, taken at one frame, so that the next frame can
// tell which map pixels may look different: the shapes of every layer, the sprites, the
// highlight and the marked box, each change reaching as far as a shape standing there could,
// and the switches, sizes and colours, any change of which reaches every pixel. Compared by value,
// it needs no word from whoever changed the map.
class MapDrawState {
public:
    MapDrawState() = default;
    // `areaColour` is what the view shows where no ground lies.
    static MapDrawState of(NYM_TiledMap& map, std::uint32_t areaColour);

    // Whether anything reaching every pixel differs from `before`: a setting, a size, another
    // map, a sprite come or gone (which may change which sprite of a cell is drawn first).
    bool differsEverywhere(const MapDrawState& before) const;
    // When it does not: appends the map pixel rectangles changed shapes and sprites reach.
    void appendReachedAreas(const MapDrawState& before, std::vector<KitRect>& reached) const;

private:
    struct SpriteMark {
        const NYM_BaseSprite* sprite = nullptr;
        const NYM_BaseShape* shape = nullptr;
        KitRect bounds;
        bool operator==(const SpriteMark& other) const = default;
    };
    // A diamond outline (the highlight, one tile) or a ring of them (the marked box); none
    // when its first column is negative or the box empty.
    struct Outline {
        int firstCol = -1, firstRow = -1, lastCol = -1, lastRow = -1;
        bool onCellGrid = false;
        bool operator==(const Outline& other) const = default;
    };
    // Map pixels the drawing of a tile (or cell) diamond of `width` x `height` at (col, row)
    // can reach: the tallest and widest shape standing on it, and a tile around it for the
    // layers' offsets, walls and sprites drawn again over a neighbour.
    KitRect reachOf(int col, int row, int width, int height) const;
    void appendOutlineReach(const Outline& outline, std::vector<KitRect>& reached) const;
    void appendChangedShapes(const std::vector<NYM_BaseShape*>& now,
                             const std::vector<NYM_BaseShape*>& before, int cols, int width,
                             int height, std::vector<KitRect>& reached) const;

    const NYM_TiledMap* map = nullptr;
    // Sizes, switches and colours, as numbers.
    std::vector<std::int64_t> everywhere;
    Outline highlight, box;
    int tileCols = 0, cellCols = 0;
    int tileWidth = 0, tileHeight = 0, cellWidth = 0, cellHeight = 0;
    int reachWidth = 0, reachHeight = 0;
    std::vector<NYM_BaseShape*> ground, middle, upper, objects;
    std::vector<SpriteMark> sprites;
};
