/*
 * Paints the Object tool's selection over the map view. It outlines the selected object's tile
 * diamond, and while a drag runs, the target tile's diamond with dashes. Each diamond is stroked
 * twice, first with a wide black pen and then with a narrower highlight pen on the same polygon,
 * so the bright line keeps a dark rim. Nothing is painted without an editor, an open map or a
 * selection.
 */
#include "app/ObjectOverlay.h"

#include "app/KitSurfaceWidget.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/ObjectSelection.h"

#include <QPainter>

const QColor ObjectOverlay::highlight(255, 220, 0);

namespace {

constexpr int kDarkPenWidth = 5;
constexpr int kLightPenWidth = 3;

} // namespace

ObjectOverlay::ObjectOverlay(EditorResources& resources, KitSurfaceWidget& view)
    : ViewOverlay(view), resources(resources) {}

QPolygon ObjectOverlay::tileDiamond(int col, int row) const {
    MapEditor* editor = resources.mapScreen();
    // With no map screen, a null view is passed on to tileDiamondIn.
    return tileDiamondIn(editor != nullptr ? editor->getMapView() : nullptr, col, row);
}

void ObjectOverlay::paintEvent(QPaintEvent*) {
    MapEditor* editor = resources.mapScreen();
    if (editor == nullptr || editor->getMap() == nullptr)
        return;
    const ObjectSelection& objects = editor->objectSelection();
    const MapObjectRef selected = objects.selected();
    if (selected.isNone())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygon at = tileDiamond(selected.col, selected.row);
    // Black at width 5 goes down before the highlight at width 3, so one pixel of black shows on
    // each side of the bright line.
    painter.setPen(QPen(Qt::black, kDarkPenWidth));
    painter.drawPolygon(at);
    painter.setPen(QPen(highlight, kLightPenWidth));
    painter.drawPolygon(at);
    if (objects.isDragging()) {
        const QPolygon to = tileDiamond(objects.dragCol(), objects.dragRow());
        painter.setPen(QPen(Qt::black, kDarkPenWidth));
        painter.drawPolygon(to);
        painter.setPen(QPen(highlight, kLightPenWidth, Qt::DashLine));
        painter.drawPolygon(to);
    }
}
