#include "app/ViewScrolling.h"

#include "engine/world/NYM_MapView.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

// (dx, dy) in screen pixels: the view moves as far on screen at every zoom.
void ViewScrolling::scroll(NYM_MapView& view, int dx, int dy) {
    const int oldX = view.getScrollX();
    const int oldY = view.getScrollY();
    view.scrollBy(dx * NYM_MapView::fullZoom / view.getZoomX(),
                  dy * NYM_MapView::fullZoom / view.getZoomY());
    if (view.getScrollX() != oldX || view.getScrollY() != oldY)
        view.requestRedraw();
}

bool ViewScrolling::wheel(NYM_MapView& view, const QWheelEvent& event) {
    QPoint delta = event.angleDelta();
    // Some systems already turn Shift+wheel into a horizontal turn; others do not.
    if (event.modifiers().testFlag(Qt::ShiftModifier) && delta.x() == 0)
        delta = QPoint(delta.y(), 0);
    if (delta.isNull())
        return false;
    // Wheel up shows what lies above: the view moves towards smaller positions.
    scroll(view, -delta.x() * step / wheelNotch, -delta.y() * step / wheelNotch);
    return true;
}

bool ViewScrolling::key(NYM_MapView& view, const QKeyEvent& event, int pageWidth, int pageHeight) {
    const int pageX = std::max(step, pageWidth - pageOverlap);
    const int pageY = std::max(step, pageHeight - pageOverlap);
    const bool sideways = event.modifiers().testFlag(Qt::ShiftModifier);
    switch (event.key()) {
    case Qt::Key_Left:
        scroll(view, -step, 0);
        return true;
    case Qt::Key_Right:
        scroll(view, step, 0);
        return true;
    case Qt::Key_Up:
        scroll(view, 0, -step);
        return true;
    case Qt::Key_Down:
        scroll(view, 0, step);
        return true;
    case Qt::Key_PageUp:
        sideways ? scroll(view, -pageX, 0) : scroll(view, 0, -pageY);
        return true;
    case Qt::Key_PageDown:
        sideways ? scroll(view, pageX, 0) : scroll(view, 0, pageY);
        return true;
    default:
        return false;
    }
}
