/*
 * Paints over the map view a translucent tint on every cell that MapReachability reports
 * unreachable from the editor's link cells, plus an outline around one marked cell. The overlay is
 * shown while either of these is wanted, and both setters call update() to repaint it. Cell shapes
 * come from the map's own cell geometry and are turned into widget pixels by the current map view.
 */
#include "app/UnreachableOverlay.h"

#include "app/KitSurfaceWidget.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapLint.h"
#include "editor/MapReachability.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <QPainter>

const QColor UnreachableOverlay::tint(200, 40, 200, 110);
const QColor UnreachableOverlay::markColour(255, 230, 0);

namespace {

constexpr int kMarkPenWidth = 3;

} // namespace

UnreachableOverlay::UnreachableOverlay(EditorResources& resources, KitSurfaceWidget& view)
    : ViewOverlay(view), resources(resources) {
    hide();
}

void UnreachableOverlay::setTintVisible(bool visible) {
    tintVisible = visible;
    // Shown while the tint is on or a cell is marked, and hidden otherwise so it does no painting.
    setVisible(tintVisible || markedCol >= 0);
    update();
}

void UnreachableOverlay::markCell(int col, int row) {
    markedCol = col;
    markedRow = row;
    setVisible(tintVisible || markedCol >= 0);
    update();
}

QPoint UnreachableOverlay::widgetPoint(int mapX, int mapY) const {
    MapEditor* editor = resources.mapScreen();
    return widgetPointOf(editor != nullptr ? editor->getMapView() : nullptr, mapX, mapY);
}

QPolygon UnreachableOverlay::cellDiamond(int col, int row) const {
    NYM_IsoMap* map = resources.mapScreen()->getMap();
    int left = 0, bottom = 0;
    // cellToScreen gives the cell's left and bottom in map pixels. The diamond runs left-middle,
    // top, right-middle, bottom; with w = 64 and h = 32, the left and right points sit 16 pixels
    // above the bottom.
    map->cellToScreen(col, row, left, bottom);
    const int w = map->getCellWidth();
    const int h = map->getCellHeight();
    return QPolygon({widgetPoint(left, bottom - h / 2), widgetPoint(left + w / 2, bottom - h),
                     widgetPoint(left + w, bottom - h / 2), widgetPoint(left + w / 2, bottom)});
}

void UnreachableOverlay::paintEvent(QPaintEvent*) {
    MapEditor* editor = resources.mapScreen();
    NYM_IsoMap* map = editor != nullptr ? editor->getMap() : nullptr;
    if (map == nullptr)
        return;
    QPainter painter(this);
    painter.setClipRect(view.contentsRect());
    if (tintVisible) {
        // Reachability is worked out afresh on every paint, from the map and its link cells as
        // they are now, so edits show at once.
        const MapReachability reach(*map, MapLint::linkCells(*editor));
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        const QRect shown = rect();
        for (int row = 0; row < reach.getHeight(); ++row)
            for (int col = 0; col < reach.getWidth(); ++col) {
                if (!reach.isUnreachable(col, row))
                    continue;
                const QPolygon diamond = cellDiamond(col, row);
                // A cell whose diamond's bounding box misses the widget is skipped, so only
                // visible cells are drawn.
                if (diamond.boundingRect().intersects(shown))
                    painter.drawPolygon(diamond);
            }
    }
    // Only the column is checked: any negative column means no outline.
    if (markedCol >= 0) {
        painter.setPen(QPen(markColour, kMarkPenWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(cellDiamond(markedCol, markedRow));
    }
}
