/*
 * Tracks what a layer surface still holds between passes so that only changed parts get redrawn.
 * begin compares the key, viewport and origin with the previous pass and picks one of three
 * states: unchanged, scrolled, or fully invalid. In the scrolled state, scroll moves the kept
 * pixels inside the surface. needsDraw and partsToDraw read that state and mean something only
 * after begin; reset drops the key, so the next begin always invalidates.
 */
#include "engine/gfx/LayerCache.h"

#include "engine/kit/KitSurface.h"

#include <cstdlib>

void LayerCache::begin(KitSurface& layer, int key, int originX, int originY,
                       const KitRect& viewport) {
    enabled_ = true;
    // On the first pass key_ is empty, so sameView is false and the whole layer is invalidated.
    const bool sameView = key_ && *key_ == key && viewport_ == viewport;
    if (sameView && originX_ == originX && originY_ == originY) {
        unchanged_ = true;
        fullRedraw_ = false;
        return;
    }
    unchanged_ = false;
    if (sameView) {
        scroll(layer, originX - originX_, originY - originY_);
        fullRedraw_ = false;
    } else {
        key_ = key;
        viewport_ = viewport;
        fullRedraw_ = true;
        stillValid_ = {};
    }
    originX_ = originX;
    originY_ = originY;
}

void LayerCache::scroll(KitSurface& layer, int dx, int dy) {
    // The view moved by (dx, dy): its pixels move the other way.
    const int keptWidth = viewport_.width() - std::abs(dx);
    const int keptHeight = viewport_.height() - std::abs(dy);
    // Example: a 100-wide viewport at left 0 with dx = 10 keeps 90 columns, copied from column 10
    // to column 0, and columns 90 to 99 become the strip to draw.
    const int sourceLeft = dx > 0 ? viewport_.left + dx : viewport_.left;
    const int sourceTop = dy > 0 ? viewport_.top + dy : viewport_.top;
    const int validLeft = dx > 0 ? viewport_.left : viewport_.left - dx;
    const int validTop = dy > 0 ? viewport_.top : viewport_.top - dy;
    // A move at least as large as the viewport keeps nothing; the empty stillValid_ then makes
    // needsDraw and partsToDraw treat the pass as a full redraw, even though fullRedraw_ stays
    // false.
    if (keptWidth <= 0 || keptHeight <= 0) {
        stillValid_ = {};
        return;
    }
    stillValid_ = KitRect::ofSize(validLeft, validTop, keptWidth, keptHeight);
    const KitRect savedViewport = layer.viewport();
    const KitRect savedClip = layer.clipRect();
    // The viewport is widened to the whole surface for the copy, then both viewport and clip are
    // put back so the caller's drawing state is unchanged.
    layer.setViewport(layer.bounds());
    layer.copyRect(layer, KitRect::ofSize(sourceLeft, sourceTop, keptWidth, keptHeight), validLeft,
                   validTop);
    layer.setViewport(savedViewport);
    layer.setClipRect(savedClip);
}

void LayerCache::reset() {
    enabled_ = false;
    key_.reset();
    originX_ = 0;
    originY_ = 0;
}

bool LayerCache::needsDraw(const KitRect& tile) const {
    const KitRect inside = tile.intersected(viewport_);
    if (inside.isEmpty() || unchanged_) {
        return false;
    }
    if (fullRedraw_ || stillValid_.isEmpty()) {
        return true;
    }
    // A tile needs drawing when any of its in-viewport part lies outside the still-valid
    // rectangle.
    return inside.intersected(stillValid_) != inside;
}

std::vector<KitRect> LayerCache::partsToDraw() const {
    if (unchanged_ || viewport_.isEmpty())
        return {};
    if (fullRedraw_ || stillValid_.isEmpty())
        return {viewport_};
    // The rows above and below the still-valid part, then the columns beside it.
    std::vector<KitRect> parts;
    // Above and below span the full width, while the side strips span only the still-valid rows,
    // so the four parts never overlap.
    const KitRect above{viewport_.left, viewport_.top, viewport_.right, stillValid_.top};
    const KitRect below{viewport_.left, stillValid_.bottom, viewport_.right, viewport_.bottom};
    const KitRect leftOf{viewport_.left, stillValid_.top, stillValid_.left, stillValid_.bottom};
    const KitRect rightOf{stillValid_.right, stillValid_.top, viewport_.right, stillValid_.bottom};
    for (const KitRect& part : {above, below, leftOf, rightOf})
        if (!part.isEmpty())
            parts.push_back(part);
    return parts;
}
