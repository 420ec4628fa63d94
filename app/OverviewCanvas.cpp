/*
 * Draws a map picture scaled into the widget, with the main view's area framed on it, and turns
 * pointer positions into map pixels. pictureRect fits the map size into the widget, keeps its
 * aspect ratio and centres it. The coordinate conversions all go through that rectangle with one
 * scale factor. paintEvent and choose do nothing when it is empty, which is the case without a
 * picture. The setters repaint only when the value actually changes.
 */
#include "app/OverviewCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

const QColor OverviewCanvas::viewRectColour(255, 230, 60);
const QColor OverviewCanvas::shadowColour(0, 0, 0);

namespace {

constexpr int kHintWidth = 180;
constexpr int kHintHeight = 90;
constexpr int kMinimumSide = 40;
constexpr int kZoomTextPixels = 10;
constexpr int kZoomTextMargin = 2;

} // namespace

OverviewCanvas::OverviewCanvas(QWidget* parent) : QWidget(parent) {
    // Opaque painting is allowed because paintEvent fills the whole widget itself before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void OverviewCanvas::setPicture(const QImage* picture, QSize size) {
    // The image is held by pointer, not copied, so its owner must keep it alive while it is set.
    image = picture;
    mapSize = size;
    update();
}

void OverviewCanvas::setZoomText(const QString& text) {
    if (text == shownZoom)
        return;
    shownZoom = text;
    update();
}

void OverviewCanvas::setViewRect(const QRect& mapRect) {
    if (mapRect == shownViewRect)
        return;
    shownViewRect = mapRect;
    update();
}

QSize OverviewCanvas::sizeHint() const {
    return {kHintWidth, kHintHeight};
}

QSize OverviewCanvas::minimumSizeHint() const {
    return {kMinimumSide, kMinimumSide};
}

QRect OverviewCanvas::pictureRect() const {
    if (image == nullptr || image->isNull() || mapSize.isEmpty())
        return {};
    // For a 400×200 map, a 180×90 widget gives 180×90 at offset (0,0), and a 180×120 widget gives
    // 180×90 at (0,15).
    const QSize fitted = mapSize.scaled(size(), Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return {};
    return {(width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
            fitted.height()};
}

QPoint OverviewCanvas::mapPointAt(QPoint widgetPoint) const {
    const QRect shown = pictureRect();
    if (shown.isEmpty())
        return {};
    // One scale serves both axes because the fit keeps the aspect ratio. Adding 0.5 takes the
    // widget pixel's centre: for 400 map pixels over 180, the scale is about 2.22, and widget x 90
    // gives int(90.5×2.22) = 201.
    const double scale = double(mapSize.width()) / shown.width();
    const int x = static_cast<int>((widgetPoint.x() - shown.x() + 0.5) * scale);
    const int y = static_cast<int>((widgetPoint.y() - shown.y() + 0.5) * scale);
    // Clamped, so a point in the empty bands beside the picture still names a real map pixel.
    return {std::clamp(x, 0, mapSize.width() - 1), std::clamp(y, 0, mapSize.height() - 1)};
}

QPoint OverviewCanvas::widgetPointOf(QPoint mapPoint) const {
    const QRect shown = pictureRect();
    if (shown.isEmpty())
        return {};
    const double scale = double(shown.width()) / mapSize.width();
    return {shown.x() + static_cast<int>(mapPoint.x() * scale),
            shown.y() + static_cast<int>(mapPoint.y() * scale)};
}

QRect OverviewCanvas::widgetRectOf(const QRect& mapRect) const {
    const QRect shown = pictureRect();
    if (shown.isEmpty())
        return {};
    const double scale = double(shown.width()) / mapSize.width();
    const int left = shown.x() + static_cast<int>(mapRect.left() * scale);
    const int top = shown.y() + static_cast<int>(mapRect.top() * scale);
    // right()+1 is the exclusive edge; it is scaled and then stepped back by one. For 400 pixels
    // at scale 0.45, the right edge lands on 179. The result is clipped to the picture.
    const int right = shown.x() + static_cast<int>((mapRect.right() + 1) * scale);
    const int bottom = shown.y() + static_cast<int>((mapRect.bottom() + 1) * scale);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(shown);
}

void OverviewCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRect shown = pictureRect();
    if (shown.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shown, *image);
    const QRect frame = widgetRectOf(shownViewRect);
    // With no view rectangle set, or one wholly outside the picture, no frame and no zoom text are
    // drawn.
    if (frame.isEmpty())
        return;
    // A dark line inside the bright one keeps the rectangle visible over light and dark maps.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(shadowColour, 1));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(viewRectColour, 1));
    painter.drawRect(frame);
    drawZoomText(painter, frame);
}

// In the rectangle's top-left corner, when the rectangle is large enough to hold it (it never
// covers the map around the rectangle).
void OverviewCanvas::drawZoomText(QPainter& painter, const QRect& frame) const {
    if (shownZoom.isEmpty())
        return;
    QFont small = painter.font();
    small.setPixelSize(kZoomTextPixels);
    painter.setFont(small);
    const QSize text = painter.fontMetrics().size(Qt::TextSingleLine, shownZoom);
    // The text plus a 2-pixel margin on each side must fit strictly inside the frame; otherwise
    // none of it is drawn.
    if (frame.width() <= text.width() + 2 * kZoomTextMargin ||
        frame.height() <= text.height() + 2 * kZoomTextMargin)
        return;
    const QRect box(frame.topLeft() + QPoint(kZoomTextMargin, kZoomTextMargin), text);
    painter.setPen(shadowColour);
    // The shadow copy goes one pixel down and right first, then the text in the frame colour over
    // it.
    painter.drawText(box.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, shownZoom);
    painter.setPen(viewRectColour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, shownZoom);
}

void OverviewCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        choose(event->position().toPoint());
}

void OverviewCanvas::mouseMoveEvent(QMouseEvent* event) {
    // Moving with the left button held keeps choosing, so the main view follows the pointer.
    if (event->buttons().testFlag(Qt::LeftButton))
        choose(event->position().toPoint());
}

void OverviewCanvas::choose(QPoint widgetPoint) {
    // Nothing is reported without a callback or a picture, where mapPointAt would only give (0,0).
    if (pointChosen && !pictureRect().isEmpty())
        pointChosen(mapPointAt(widgetPoint));
}
