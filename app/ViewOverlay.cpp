/*
 * Base for widgets painted over a KitSurfaceWidget. It sits as the view's child, lets mouse events
 * and focus pass through to the view, and follows the view's size by filtering its Resize events.
 * Subclasses turn map pixels into widget pixels with widgetPointOf and tileDiamondIn.
 */
#include "app/ViewOverlay.h"

#include "app/KitSurfaceWidget.h"
#include "editor/MapEditor.h"
#include "engine/world/IsoGeometry.h"
#include "engine/world/NYM_MapView.h"

#include <QEvent>

ViewOverlay::ViewOverlay(KitSurfaceWidget& view) : QWidget(&view), view(view) {
    // Without this, clicks on the overlay would never reach the map view below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(view.rect());
    view.installEventFilter(this);
}

bool ViewOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view && event->type() == QEvent::Resize)
        setGeometry(view.rect());
    return QWidget::eventFilter(watched, event);
}

QPoint ViewOverlay::widgetPointOf(const NYM_MapView* mapView, int mapX, int mapY) const {
    int sx = mapX, sy = mapY;
    if (mapView != nullptr)
        mapView->mapToPoint(mapX, mapY, sx, sy);
    // The map view's result is relative to the drawing area, so the contents rect's top-left,
    // inside the view's frame, is added.
    return QPoint(sx, sy) + view.contentsRect().topLeft();
}

QPolygon ViewOverlay::tileDiamondIn(const NYM_MapView* mapView, int col, int row) const {
    // Tile sizes come from MapEditor's constants, not from a map, so this works before any map is
    // loaded.
    const int w = MapEditor::tileWidth;
    const int h = MapEditor::tileHeight;
    const int left = IsoGeometry::diamondLeft(col, row, w);
    const int middle = IsoGeometry::rowMiddle(row, h);
    return QPolygon({widgetPointOf(mapView, left, middle),
                     widgetPointOf(mapView, left + w / 2, middle - h / 2),
                     widgetPointOf(mapView, left + w, middle),
                     widgetPointOf(mapView, left + w / 2, middle + h / 2)});
}
