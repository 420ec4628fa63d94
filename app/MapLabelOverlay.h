#pragma once

#include "app/ViewOverlay.h"

class EditorResources;
class KitSurfaceWidget;
class MapLabel;
class NYM_MapView;

// Map labels (NPC names, links, monster sources, treasures) over a zoomed map view. The
// engine draws them itself only at 100 %; zoomed, this draws them at their own size, so they
// stay readable instead of scaling with the map, and not at all below `smallestZoom`, where
// they would cover the map.
class MapLabelOverlay : public ViewOverlay {
    Q_OBJECT

public:
    static constexpr int smallestZoom = 50;

    MapLabelOverlay(EditorResources& resources, KitSurfaceWidget& view);

    // Whether labels are drawn here at the map view's zoom.
    static bool drawsAt(const NYM_MapView& mapView);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawLabel(QPainter& painter, const MapLabel& label, const NYM_MapView& mapView,
                   int tileWidth, int tileHeight) const;

    EditorResources& resources;
};
