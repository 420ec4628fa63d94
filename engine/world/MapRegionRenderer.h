#pragma once

#include "engine/kit/KitRect.h"

#include <memory>

class KitSurface;
class NYM_DrawingArea;
class NYM_MapView;
class NYM_TiledMap;
class NYM_Widget;

// Draws any rectangle of a map, given in map pixels, with the map's own renderer into the
// top-left corner of one graphics system's render surface, off screen. A drawing leaves the
// map as its other views know it: labels and the highlight stay out of the picture without
// being changed for good, the view drawn through observes the map only while it draws, and
// the animations a drawing started are stopped again unless another view shows them.
class MapRegionRenderer {
public:
    // `system` (1 or 2) belongs to this renderer alone from now on; regions are drawn up to
    // `maxWidth` by `maxHeight` pixels.
    MapRegionRenderer(int system, int maxWidth, int maxHeight);
    ~MapRegionRenderer();
    MapRegionRenderer(const MapRegionRenderer&) = delete;
    MapRegionRenderer& operator=(const MapRegionRenderer&) = delete;

    // Measures how far the map's ground reaches above its tiles; again after the ground
    // changed, before the next draws.
    void prepare(NYM_TiledMap& map);
    // Draws `region` (cut to the largest size) at the surface's (0, 0) and returns the
    // surface, which holds the picture until the next draw.
    const KitSurface& draw(NYM_TiledMap& map, const KitRect& region);

    int maxWidth() const { return widthLimit; }
    int maxHeight() const { return heightLimit; }

private:
    void fitView(int width, int height);
    void releaseAnimations();

    int systemNumber;
    int widthLimit;
    int heightLimit;
    int reachAbove = 0;
    int groundOverhang = 0;
    bool prepared = false;
    std::unique_ptr<NYM_Widget> board;
    NYM_DrawingArea* area = nullptr;
    std::unique_ptr<NYM_MapView> view;
};
