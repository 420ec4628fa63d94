#pragma once

#include "app/ViewOverlay.h"

class EditorResources;
class KitSurfaceWidget;

// Drawn over the map view: walkable cells no link reaches, tinted, and the cell a map
// check finding points at, outlined. It takes no input; the view below gets every event.
class UnreachableOverlay : public ViewOverlay {
    Q_OBJECT

public:
    static const QColor tint;
    static const QColor markColour;

    UnreachableOverlay(EditorResources& resources, KitSurfaceWidget& view);

    void setTintVisible(bool visible);
    // The cell to outline; a negative column outlines none.
    void markCell(int col, int row);

    // The widget pixel of a map pixel, as the map view shows it now.
    QPoint widgetPoint(int mapX, int mapY) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPolygon cellDiamond(int col, int row) const;

    EditorResources& resources;
    bool tintVisible = false;
    int markedCol = -1;
    int markedRow = -1;
};
