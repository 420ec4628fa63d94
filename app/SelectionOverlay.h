#pragma once

#include "app/ViewOverlay.h"

#include <QPolygon>

#include <functional>
#include <utility>
#include <vector>

class EditorResources;
class KitSurfaceWidget;
class QPainter;

// Drawn over the map view: the outline of the selected tiles, of the box a selecting drag
// would take, of the selection where a move would put it, and the tiles a floating paste
// covers. The outline is dark under light dashes, so it shows on grass, water and cave floors
// alike, and it is drawn at screen size at every zoom.
class SelectionOverlay : public ViewOverlay {
    Q_OBJECT

public:
    static const QColor outlineDark;
    static const QColor stampTint;

    SelectionOverlay(EditorResources& resources, KitSurfaceWidget& view);

    // The light dashes' colour (the dark line under them stays dark).
    void setOutlineColour(const QColor& colour);
    QColor outlineColour() const { return outlineLight; }

    // The diamond of tile (col, row) in widget pixels.
    QPolygon tileDiamond(int col, int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Tiles = std::vector<std::pair<int, int>>;
    // The edges of the tiles whose neighbour across them is not in the set.
    void drawOutline(QPainter& painter, const Tiles& tiles,
                     const std::function<bool(int, int)>& inSet) const;
    void drawFloatingStamp(QPainter& painter) const;

    EditorResources& resources;
    QColor outlineLight;
};
