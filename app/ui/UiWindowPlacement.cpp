#include "app/ui/UiWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The left (or top) edge that keeps a span of `length` inside [first, first + room).
int keptEdge(int edge, int length, int first, int room) {
    const int last = first + room - length;
    return last < first ? first : std::clamp(edge, first, last);
}

// The window's frame size. Before the window system has framed it, its frame is taken to
// be like that of the other windows shown, so a new window is not placed a title bar too
// low.
QSize frameSizeOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    QMargins margins = handle != nullptr ? handle->frameMargins() : QMargins();
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (!margins.isNull())
            break;
        if (other != handle && other->isVisible())
            margins = other->frameMargins();
    }
    return window->size().grownBy(margins);
}

// The screen a frame asked for at `frame` belongs to: the one under its centre or its
// corner, else the window's own.
QScreen* screenFor(const QRect& frame, const QWidget* window) {
    if (QScreen* screen = QGuiApplication::screenAt(frame.center()))
        return screen;
    if (QScreen* screen = QGuiApplication::screenAt(frame.topLeft()))
        return screen;
    if (QScreen* screen = window->screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

QRect UiWindowPlacement::keptInside(const QRect& frame, const QRect& area) {
    QRect kept = frame;
    kept.moveTo(keptEdge(frame.left(), frame.width(), area.left(), area.width()),
                keptEdge(frame.top(), frame.height(), area.top(), area.height()));
    return kept;
}

void UiWindowPlacement::moveTo(QWidget* window, const QPoint& topLeft) {
    if (window == nullptr)
        return;
    const QRect asked(topLeft, frameSizeOf(window));
    const QScreen* screen = screenFor(asked, window);
    window->move(screen != nullptr ? keptInside(asked, screen->availableGeometry()).topLeft()
                                   : topLeft);
}
