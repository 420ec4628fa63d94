#pragma once

#include "engine/kit/KitRect.h"
#include "engine/world/MapDrawState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class KitSurface;

// A view's picture of the map shrunk by a whole factor (50 %, 25 %), kept between frames in
// chunks of map pixels, so that a frame draws and shrinks again only the chunks something
// changed under: the map drawing state tells which (MapDrawState), and chunks showing an
// animation are drawn every frame. The chunks lie on a grid of map pixels that starts where
// the scroll position puts the first shown pixel's block, so a chunk shows the same block
// means the view would compute in one piece; a scroll that moves the blocks, another factor or
// a change reaching everything starts the picture again.
class ZoomedPicture {
public:
    // A chunk covers this many map pixels (a whole number of shown pixels at each factor):
    // small enough that a stroke redraws little and a chunk stays in the processor's cache
    // from its drawing to its shrinking, large enough that the work around each draw is small.
    static constexpr int chunkWidth = 512;
    static constexpr int chunkHeight = 512;

    // Draws the map pixels of `mapRect` 1:1 into `surface` from its top-left corner; true
    // when an animation was drawn.
    using DrawMap = std::function<bool(KitSurface& surface, const KitRect& mapRect)>;

    // Map pixels per shown pixel when a zoom's picture is kept, else 0.
    static int factorOf(int zoomX, int zoomY);

    // Shows the map from map pixel (scrollX, scrollY) on in `rect` of `shown` (surface
    // coordinates, within its clip), `factor` map pixels to a shown pixel each way. `state` is
    // the map as it is now.
    void show(KitSurface& shown, const KitRect& rect, int scrollX, int scrollY, int factor,
              MapDrawState state, const DrawMap& drawMap);
    // Marks every chunk stale: the next frame draws them all.
    void forget();
    // Frees everything, for a zoom whose picture is not kept.
    void release();

    // How many chunks the last frame drew (kept ones are only copied).
    int chunksDrawn() const { return drawnLastFrame; }

private:
    struct Chunk {
        std::unique_ptr<KitSurface> picture;
        bool animated = false;
        // The map pixels of it the picture holds as they are now: none once something
        // changed under it.
        KitRect drawn;
    };

    void startAgainIfMoved(int scrollX, int scrollY, int newFactor);
    void forgetChanged(const MapDrawState& now);
    void forgetOutside(int firstCol, int lastCol, int firstRow, int lastRow);
    Chunk* drawnChunk(int col, int row, const KitRect& needed, const DrawMap& drawMap);
    KitRect chunkMapRect(int col, int row) const;
    static std::int64_t keyOf(int col, int row);

    std::unordered_map<std::int64_t, Chunk> chunks;
    // Pictures of chunks scrolled out of view, to draw new ones into.
    std::vector<std::unique_ptr<KitSurface>> spares;
    MapDrawState shownState;
    std::unique_ptr<KitSurface> scratch;
    int factor = 0;
    // The map pixel where the chunk grid starts: the scroll position modulo the factor.
    int gridX = 0;
    int gridY = 0;
    int drawnLastFrame = 0;
};
