/*
 * A frame the engine draws into through the KitWindow calls. The engine asks for its client size,
 * may resize it, and reports the rectangles it changed. paintEvent copies the matching part of the
 * surface's image, offset by the frame's margins.
 */
#include "app/KitSurfaceWidget.h"

#include "engine/kit/KitSurface.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

KitSurfaceWidget::KitSurfaceWidget(QWidget* parent) : QFrame(parent) {
    // With opaque painting, Qt relies on each paint to cover its whole area, which is why
    // paintEvent fills black first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

QPoint KitSurfaceWidget::surfacePoint(const QPointF& widgetPoint) const {
    // Surface pixel (0,0) sits at the contents' top-left: with a 1-pixel frame, widget point (5,5)
    // is surface pixel (4,4).
    return widgetPoint.toPoint() - contentsRect().topLeft();
}

int KitSurfaceWidget::clientWidth() const {
    // Never 0, even before the layout has given the widget a size.
    return std::max(1, contentsRect().width());
}

int KitSurfaceWidget::clientHeight() const {
    return std::max(1, contentsRect().height());
}

void KitSurfaceWidget::setGeometry(int, int, int width, int height, bool) {
    if (!engineSized)
        return;
    const QMargins frame = contentsMargins();
    // The engine asks for a contents size, so the frame's margins are added on top: 640x480 with a
    // 1-pixel frame gives a fixed 642x482. The requested position is ignored.
    setFixedSize(width + frame.left() + frame.right(), height + frame.top() + frame.bottom());
}

void KitSurfaceWidget::surfaceChanged(const KitSurface&, const KitRect& rect) {
    const QPoint origin = contentsRect().topLeft();
    // Moves the changed rectangle from surface pixels into widget coordinates before asking for a
    // repaint.
    update(QRect(rect.left + origin.x(), rect.top + origin.y(), rect.width(), rect.height()));
}

void KitSurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect contents = contentsRect();
    const KitSurface* surface = surfaceSource ? surfaceSource() : nullptr;
    if (surface == nullptr) {
        painter.fillRect(event->rect(), Qt::black);
    } else {
        // Qt converts the 5:6:5 pixels as it draws; what the surface does not cover is black.
        const QRect target = event->rect() & contents;
        // The target is clipped to the contents so the frame line is not painted over; the source
        // is the same area in surface pixels.
        const QRect source = target.translated(-contents.topLeft());
        painter.fillRect(target, Qt::black);
        painter.drawImage(target.topLeft(), surface->image(), source);
    }
    // The painter is ended before QFrame::paintEvent draws the frame line with a painter of its
    // own.
    painter.end();
    QFrame::paintEvent(event);
}
