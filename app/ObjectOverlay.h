#pragma once

#include "app/ViewOverlay.h"

#include <QPolygon>

class EditorResources;

// Drawn over the map view: the tile of the object the Object tool selected, in a bright
// double line at screen size at every zoom, and the tile a drag would move it to.
class ObjectOverlay : public ViewOverlay {
    Q_OBJECT

public:
    static const QColor highlight;

    ObjectOverlay(EditorResources& resources, KitSurfaceWidget& view);
    QPolygon tileDiamond(int col, int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EditorResources& resources;
};
