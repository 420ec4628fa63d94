#pragma once

#include "engine/kit/KitRect.h"

#include <optional>
#include <vector>

class KitSurface;

// What a layer surface still holds from the last pass: a pass with the same key, origin and
// viewport changes nothing; when only the origin moved, the still-valid part of the viewport
// is moved along inside the surface and only the uncovered strips need drawing; anything
// else invalidates the whole layer.
class LayerCache {
public:
    void begin(KitSurface& layer, int key, int originX, int originY, const KitRect& viewport);
    void end() { enabled_ = false; }
    void reset();

    bool isEnabled() const { return enabled_; }
    bool isUnchanged() const { return unchanged_; }
    bool isFullRedraw() const { return fullRedraw_; }
    const KitRect& viewport() const { return viewport_; }
    const KitRect& stillValid() const { return stillValid_; }

    // Whether a tile rectangle must be drawn into the layer in this pass.
    bool needsDraw(const KitRect& tile) const;

    // The parts of the viewport this pass must draw: none when unchanged, the whole viewport
    // after an invalidation, the strips a scroll uncovered otherwise.
    std::vector<KitRect> partsToDraw() const;

private:
    void scroll(KitSurface& layer, int dx, int dy);

    bool enabled_ = false;
    bool fullRedraw_ = true;
    bool unchanged_ = false;
    std::optional<int> key_;
    int originX_ = 0;
    int originY_ = 0;
    KitRect viewport_;
    KitRect stillValid_;
};
