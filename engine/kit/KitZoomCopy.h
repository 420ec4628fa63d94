#pragma once

#include "engine/kit/KitRect.h"

class KitSurface;

// Shows a picture drawn 1:1 at another zoom (percent per axis). Pixel (x, y) of the
// destination rectangle shows the source from (x * 100 / zoomX, y * 100 / zoomY) on, the
// integer division by which a pointer position becomes a map position, so the pixels shown
// under the pointer are the ones a click there reaches. Shrinking takes the mean of the source
// pixels a destination pixel covers (smooth); enlarging repeats each source pixel (nearest
// neighbour), so pixel art stays crisp. Source pixel (0, 0) belongs at the rectangle's
// top-left corner; sources smaller than the rectangle needs repeat their last row and column.
class KitZoomCopy {
public:
    // `destRect` is in surface coordinates; only the destination's clip rectangle changes.
    // A picture shown in bands of rows: `destRect` holds its rows from `firstRow` on, and
    // `source` its source rows from sourceLength(firstRow, zoomY) on.
    static void copy(KitSurface& dest, const KitRect& destRect, const KitSurface& source, int zoomX,
                     int zoomY, int firstRow = 0);

    // The source size a rectangle of `destLength` pixels shows at `zoom`: also where the
    // source of destination pixel `destLength` starts.
    static int sourceLength(int destLength, int zoom);
    // Where the source of the destination pixels before `destEnd` ends, within a source of
    // `sourceSize` pixels.
    static int sourceEnd(int destEnd, int zoom, int sourceSize);
};
