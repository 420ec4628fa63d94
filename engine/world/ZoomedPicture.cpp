/*
 * Keeps a view's picture of the map, shrunk by factor 2 or 4, in chunks of 512 x 512 map pixels
 * keyed by column and row, so a frame redraws only the chunks that are stale. show runs the steps
 * in a fixed order. startAgainIfMoved sets the grid again when the factor or the scroll's phase
 * changes. forgetChanged empties the drawn area of chunks that a MapDrawState difference reaches.
 * forgetOutside moves the pictures of chunks out of view to spares. Then drawnChunk draws each
 * visible chunk 1:1 through DrawMap into one shared scratch surface and shrinks it into the
 * chunk's picture. shownState is the state the kept pictures match.
 */
#include "engine/world/ZoomedPicture.h"

#include "engine/kit/KitSurface.h"
#include "engine/kit/KitZoomCopy.h"

#include <vector>

namespace {

// A zoom in percent, 100 being 1:1; a factor is kept when zoom times factor gives this, so 50
// gives 2 and 25 gives 4.
constexpr int fullZoom = 100;
// The factors whose pictures are kept: the block means of KitZoomCopy's whole factors.
constexpr int keptFactors[] = {2, 4};

// An empty outer contains nothing, so a chunk whose drawn area was emptied never counts as up to
// date.
bool contains(const KitRect& outer, const KitRect& inner) {
    return !outer.isEmpty() && inner.left >= outer.left && inner.top >= outer.top &&
           inner.right <= outer.right && inner.bottom <= outer.bottom;
}

} // namespace

// Both zooms must be equal and positive. For example, 50 gives 50 * 2 == 100, so 2; 33 gives 66
// and 132, so 0.
int ZoomedPicture::factorOf(int zoomX, int zoomY) {
    if (zoomX != zoomY || zoomX <= 0)
        return 0;
    for (int factor : keptFactors)
        if (zoomX * factor == fullZoom)
            return factor;
    return 0;
}

// The row goes in the high half and the column's bit pattern in the low half; the unsigned cast
// keeps a negative column from filling the row bits. For example, col -1 with row 2 gives
// 0x2FFFFFFFF.
std::int64_t ZoomedPicture::keyOf(int col, int row) {
    return static_cast<std::int64_t>(row) << 32 | static_cast<std::uint32_t>(col);
}

// The grid is offset by gridX/gridY, so with gridX 1, column 1 starts at map x 513.
KitRect ZoomedPicture::chunkMapRect(int col, int row) const {
    return KitRect::ofSize(gridX + col * chunkWidth, gridY + row * chunkHeight, chunkWidth,
                           chunkHeight);
}

// The chunk entries and their surfaces stay for reuse; only their drawn areas empty, so the next
// show redraws every one.
void ZoomedPicture::forget() {
    for (auto& [key, chunk] : chunks)
        chunk.drawn = KitRect();
    shownState = MapDrawState();
}

// Setting factor to 0 makes the next show count as a new factor and start the grid again.
void ZoomedPicture::release() {
    chunks.clear();
    spares.clear();
    scratch.reset();
    shownState = MapDrawState();
    factor = 0;
}

// Kept chunks stay valid only while scroll mod factor is unchanged. With factor 4, scrolling from
// 10 to 14 keeps phase 2, but scrolling to 13 gives phase 1 and forgets everything.
void ZoomedPicture::startAgainIfMoved(int scrollX, int scrollY, int newFactor) {
    if (newFactor == factor && scrollX % factor == gridX && scrollY % factor == gridY)
        return;
    forget();
    // The picture size is chunkWidth / factor, so surfaces of another factor cannot be reused;
    // with the same factor they stay in the map and in spares.
    if (newFactor != factor) {
        chunks.clear();
        spares.clear();
    }
    factor = newFactor;
    gridX = scrollX % factor;
    gridY = scrollY % factor;
}

// Only chunks that already exist are marked stale (find, not []); unseen positions get made when
// first needed.
void ZoomedPicture::forgetChanged(const MapDrawState& now) {
    if (now.differsEverywhere(shownState)) {
        forget();
        return;
    }
    std::vector<KitRect> reached;
    now.appendReachedAreas(shownState, reached);
    for (const KitRect& area : reached) {
        if (area.isEmpty())
            continue;
        // Floor divisions: changes may reach left of or above the grid's start.
        auto floorDiv = [](int value, int size) {
            // C++ division truncates toward zero, so -1 / 512 is 0; this gives -((1 + 511) / 512)
            // = -1, the column left of the grid's start.
            return value >= 0 ? value / size : -((-value + size - 1) / size);
        };
        // Right and bottom are treated as one past the last pixel. With gridX 0, an area from 0 to
        // 512 touches column 0 only.
        const int firstCol = floorDiv(area.left - gridX, chunkWidth);
        const int lastCol = floorDiv(area.right - 1 - gridX, chunkWidth);
        const int firstRow = floorDiv(area.top - gridY, chunkHeight);
        const int lastRow = floorDiv(area.bottom - 1 - gridY, chunkHeight);
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col) {
                auto found = chunks.find(keyOf(col, row));
                if (found != chunks.end())
                    found->second.drawn = KitRect();
            }
    }
}

// Pictures go to spares, not freed, so this frame's drawnChunk can draw newly visible chunks into
// them. erase returns the next iterator, so the loop stays valid.
void ZoomedPicture::forgetOutside(int firstCol, int lastCol, int firstRow, int lastRow) {
    for (auto it = chunks.begin(); it != chunks.end();) {
        // The low 32 bits are cast back to a signed int, which recovers negative columns encoded
        // by keyOf.
        const int col = static_cast<std::int32_t>(it->first & 0xFFFFFFFF);
        const int row = static_cast<int>(it->first >> 32);
        if (col < firstCol || col > lastCol || row < firstRow || row > lastRow) {
            if (it->second.picture != nullptr)
                spares.push_back(std::move(it->second.picture));
            it = chunks.erase(it);
        } else {
            ++it;
        }
    }
}

// A chunk first drawn only where the view shows it is drawn whole once more of it shows: a
// cold frame draws no more than the view shows, and a scroll draws each chunk once.
ZoomedPicture::Chunk* ZoomedPicture::drawnChunk(int col, int row, const KitRect& needed,
                                                const DrawMap& drawMap) {
    Chunk& chunk = chunks[keyOf(col, row)];
    // Animated chunks never count as kept, so they are drawn every frame.
    if (chunk.picture != nullptr && !chunk.animated && contains(chunk.drawn, needed))
        return &chunk;
    // One full-size scratch surface serves all chunks, since each chunk is drawn and shrunk before
    // the next.
    if (scratch == nullptr)
        scratch = KitSurface::create(chunkWidth, chunkHeight);
    // Spares all have the current factor's size, because a factor change clears them.
    if (chunk.picture == nullptr && !spares.empty()) {
        chunk.picture = std::move(spares.back());
        spares.pop_back();
    }
    if (chunk.picture == nullptr)
        chunk.picture = KitSurface::create(chunkWidth / factor, chunkHeight / factor);
    // If a surface cannot be made, the new entry is removed and show skips this chunk.
    if (scratch == nullptr || chunk.picture == nullptr) {
        chunks.erase(keyOf(col, row));
        return nullptr;
    }
    const KitRect whole = chunkMapRect(col, row);
    // A first or animated draw covers only the part in view. A later miss draws the whole chunk,
    // so further scrolling finds it complete.
    const KitRect part = chunk.drawn.isEmpty() || chunk.animated ? needed : whole;
    chunk.animated = drawMap(*scratch, part);
    chunk.drawn = part;
    // For example, factor 4 gives zoom 25.
    const int zoom = fullZoom / factor;
    // The part's offset inside the chunk is a multiple of factor, because the grid and the scroll
    // share one phase. A part starting 100 map pixels in lands 25 pixels in at factor 4.
    KitZoomCopy::copy(*chunk.picture,
                      KitRect::ofSize((part.left - whole.left) / factor,
                                      (part.top - whole.top) / factor, part.width() / factor,
                                      part.height() / factor),
                      *scratch, zoom, zoom);
    ++drawnLastFrame;
    return &chunk;
}

void ZoomedPicture::show(KitSurface& shown, const KitRect& rect, int scrollX, int scrollY,
                         int newFactor, MapDrawState state, const DrawMap& drawMap) {
    // The count is reset first, so chunksDrawn reports this frame only.
    drawnLastFrame = 0;
    // The grid must be settled before forgetChanged maps areas onto it. shownState is replaced
    // only after, so the next frame compares against this one.
    startAgainIfMoved(scrollX, scrollY, newFactor);
    forgetChanged(state);
    shownState = std::move(state);
    // The view spans rect.width() * factor map pixels. With scroll 1000, gridX 0, factor 2 and
    // width 600, it spans 1000..2199, which is columns 1..4.
    const int firstCol = (scrollX - gridX) / chunkWidth;
    const int lastCol = (scrollX + rect.width() * factor - 1 - gridX) / chunkWidth;
    const int firstRow = (scrollY - gridY) / chunkHeight;
    const int lastRow = (scrollY + rect.height() * factor - 1 - gridY) / chunkHeight;
    // This runs before drawing, so pictures leaving view become spares for this frame.
    forgetOutside(firstCol, lastCol, firstRow, lastRow);
    const KitRect shownMap =
        KitRect::ofSize(scrollX, scrollY, rect.width() * factor, rect.height() * factor);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col) {
            const KitRect mapRect = chunkMapRect(col, row);
            const Chunk* chunk = drawnChunk(col, row, mapRect.intersected(shownMap), drawMap);
            if (chunk == nullptr)
                continue;
            // Whole blocks: the grid starts where the first shown pixel's block does.
            const int x = rect.left + (mapRect.left - scrollX) / factor;
            const int y = rect.top + (mapRect.top - scrollY) / factor;
            const KitRect target =
                KitRect::ofSize(x, y, chunk->picture->width(), chunk->picture->height())
                    .intersected(rect);
            // The source is the target shifted back into the picture, and the destination is given
            // less the surface's origin.
            if (!target.isEmpty())
                shown.copyRect(*chunk->picture, target.translated(-x, -y),
                               target.left - shown.originX(), target.top - shown.originY());
        }
}
