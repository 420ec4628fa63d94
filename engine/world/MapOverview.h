#pragma once

#include "engine/kit/KitRect.h"
#include "engine/world/MapRegionRenderer.h"

#include <QImage>

#include <chrono>
#include <cstdint>
#include <vector>

class NYM_BaseShape;
class NYM_BaseSprite;
class NYM_TiledMap;

// A small picture of a whole map, drawn by the map's own renderer at full size piece by piece
// and shrunk by a whole factor (each picture pixel the mean of a square of map pixels). The
// map is cut into chunks; sync() compares the map with what the picture shows and marks the
// chunks its changes reach, and drawSome() draws marked chunks for a bounded time, so the
// picture follows edits without ever holding up the caller for long. The picture covers the
// map's pixels from (0, 0) to the right and bottom edges of its tile grid.
class MapOverview {
public:
    // The picture's longer side stays within this many pixels.
    static constexpr int maxPictureSide = 640;
    // A chunk covers about this many map pixels (a whole number of picture pixels): small
    // enough to draw within a frame, large enough that the work around each draw stays small.
    static constexpr int chunkTargetWidth = 512;
    static constexpr int chunkTargetHeight = 256;
    // The most map pixels a chunk can cover along either side.
    static constexpr int largestChunkSide = 1024;

    // Draws through graphics system `system` (given to the overview alone).
    explicit MapOverview(int system);

    // Takes in what changed on `map` (null: no map) since the last call; true when some of
    // the picture must be drawn again. A different map or size starts a new picture.
    bool sync(NYM_TiledMap* map);
    // Draws marked chunks of `map` (the one given to sync) until `budget` has passed, at
    // least one; true while marked chunks remain.
    bool drawSome(NYM_TiledMap& map, std::chrono::microseconds budget);
    // Draws every marked chunk.
    void drawAll(NYM_TiledMap& map);
    // Marks the whole picture to be drawn again.
    void invalidate() { markAll(); }

    bool isComplete() const { return dirtyCount == 0; }
    int pendingChunks() const { return dirtyCount; }
    int chunkCount() const { return static_cast<int>(dirty.size()); }
    // Map pixels per picture pixel, along both axes.
    int scale() const { return factor; }
    // The map pixels the picture covers.
    int mapWidth() const { return worldWidth; }
    int mapHeight() const { return worldHeight; }
    // Null until a map was synced; map pixel (x, y) lies at picture pixel (x, y) / scale().
    const QImage& picture() const { return image; }

private:
    // What was drawn of one sprite, to see it move, come or go.
    struct SpriteMark {
        const NYM_BaseSprite* sprite = nullptr;
        KitRect bounds;
        bool operator==(const SpriteMark& other) const = default;
    };
    // Everything the picture was last drawn from, to find what changed.
    struct MapState {
        const NYM_TiledMap* map = nullptr;
        int cellCols = 0, cellRows = 0, cellWidth = 0, cellHeight = 0;
        int tileWidth = 0, tileHeight = 0;
        int showTileGrid = 0, showCellGrid = 0;
        std::uint32_t gridColour = 0;
        std::vector<NYM_BaseShape*> ground, middle, upper, objects;
        std::vector<SpriteMark> sprites;
    };

    static MapState stateOf(NYM_TiledMap* map);
    static bool sameLayout(const MapState& a, const MapState& b);
    void startPicture(const MapState& state);
    void markChangedTiles(const MapState& now, const NYM_TiledMap& map);
    void markChangedCells(const MapState& now, const NYM_TiledMap& map);
    void markChangedSprites(const MapState& now);
    void markMapRect(const KitRect& mapRect);
    void markAll();
    void drawChunk(NYM_TiledMap& map, int index);
    void shrinkInto(const KitSurface& surface, const KitRect& mapRect);
    KitRect chunkRect(int index) const;

    MapRegionRenderer renderer;
    MapState shown;
    QImage image;
    int factor = 1;
    int worldWidth = 0;
    int worldHeight = 0;
    int chunkWidth = 0;
    int chunkHeight = 0;
    int chunkCols = 0;
    std::vector<bool> dirty;
    int dirtyCount = 0;
    int nextChunk = 0;
    bool groundMeasured = false;
};
