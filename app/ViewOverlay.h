#pragma once

#include <QPolygon>
#include <QWidget>

class KitSurfaceWidget;
class NYM_MapView;

// A picture drawn over the map view, in the view's widget pixels, always as large as the
// view. It takes no input: the view below gets every event. The view's repaints repaint it.
class ViewOverlay : public QWidget {
    Q_OBJECT

public:
    explicit ViewOverlay(KitSurfaceWidget& view);

protected:
    // The widget pixel of a map pixel, as `mapView` (null: none yet, 1:1) shows it now.
    QPoint widgetPointOf(const NYM_MapView* mapView, int mapX, int mapY) const;
    // Tile (col, row)'s diamond in widget pixels.
    QPolygon tileDiamondIn(const NYM_MapView* mapView, int col, int row) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    KitSurfaceWidget& view;
};
