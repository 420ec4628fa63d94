/*
 * Paints map labels over a zoomed map view, each in its own kit font at that font's pixel size and
 * without antialiasing. paintEvent fetches the map and its view and returns early unless both
 * exist, labels are visible and drawsAt accepts the zoom. drawLabel places each label's text
 * centred on its tile's centre, which is carried through the view's mapping and then shifted by
 * the widget's contents rectangle. A label that lies wholly outside the clip, or whose font is not
 * an MGL_Font, is skipped.
 */
#include "app/MapLabelOverlay.h"

#include "app/KitSurfaceWidget.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/kit/KitFont.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Unpacks a 5-6-5 value (red in the top 5 bits, green in the middle 6, blue in the low 5) and
// scales each part to 0–255. For example, 0xF800 gives (255, 0, 0), and a green part of 32 gives
// 32 * 255 / 63 = 129.
QColor colourOf(const NYM_Color& colour) {
    const std::uint32_t value = colour.value();
    constexpr int max5 = 31, max6 = 63, max8 = 255;
    return QColor(static_cast<int>((value >> 11) & max5) * max8 / max5,
                  static_cast<int>((value >> 5) & max6) * max8 / max6,
                  static_cast<int>(value & max5) * max8 / max5);
}

// The label's own font as the engine draws it: its pixel size, no smoothing.
const KitFont* kitFontOf(const MapLabel& label) {
    // A font that is not an MGL_Font gives null, and drawLabel then skips that label.
    const auto* font = dynamic_cast<const MGL_Font*>(label.font);
    return font != nullptr ? font->kitFont() : nullptr;
}

} // namespace

MapLabelOverlay::MapLabelOverlay(EditorResources& resources, KitSurfaceWidget& view)
    : ViewOverlay(view), resources(resources) {}

bool MapLabelOverlay::drawsAt(const NYM_MapView& mapView) {
    const int zoom = mapView.getZoomX();
    // Labels are drawn only when the view is not at full zoom, the X and Y zooms are equal, and
    // the zoom is at least smallestZoom (50). A zoom of 75 on both axes draws labels; 75 by 80
    // does not.
    return !mapView.isFullZoom() && zoom == mapView.getZoomY() && zoom >= smallestZoom;
}

void MapLabelOverlay::paintEvent(QPaintEvent* event) {
    MapEditor* editor = resources.mapScreen();
    NYM_IsoMap* map = editor != nullptr ? editor->getMap() : nullptr;
    NYM_MapView* mapView = editor != nullptr ? editor->getMapView() : nullptr;
    if (map == nullptr || mapView == nullptr || !map->getLabelsVisible() || !drawsAt(*mapView))
        return;
    QPainter painter(this);
    // The clip is kept inside the contents rectangle, so labels never paint over the view's frame.
    painter.setClipRect(view.contentsRect() & event->rect());
    for (const MapLabel& label : map->getLabels())
        drawLabel(painter, label, *mapView, map->getTileWidth(), map->getTileHeight());
}

// Centred on its tile's box, as the engine places it at 100 %.
void MapLabelOverlay::drawLabel(QPainter& painter, const MapLabel& label,
                                const NYM_MapView& mapView, int tileWidth, int tileHeight) const {
    const KitFont* font = kitFontOf(label);
    if (font == nullptr)
        return;
    int left = 0, top = 0;
    // tileToScreen gives the tile's top-left corner. Adding half a tile finds its centre, and
    // mapToPoint turns that centre into a view point at the current zoom.
    resources.mapScreen()->getMap()->tileToScreen(label.col, label.row, left, top);
    int x = 0, y = 0;
    mapView.mapToPoint(left + tileWidth / 2, top + tileHeight / 2, x, y);
    const std::string text = label.text.c_str();
    const int width = font->textWidth(text);
    // The text box is centred on the point, and the contents rectangle's offset moves it into
    // widget coordinates.
    const QPoint topLeft =
        QPoint(x - width / 2, y - font->height() / 2) + view.contentsRect().topLeft();
    if (!painter.clipBoundingRect().intersects(QRect(topLeft, QSize(width, font->height()))))
        return;
    QFont plain = font->qfont();
    plain.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(plain);
    painter.setPen(colourOf(label.colour));
    // drawText places text on its baseline, so the ascent is added to the box's top.
    painter.drawText(topLeft + QPoint(0, font->ascent()), QString::fromStdString(text));
}
