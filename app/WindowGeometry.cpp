/*
 * Keeps the main window's geometry, dock layout and map zoom in Settings, making a new Settings
 * object for each call. restore returns whatever was saved and then calls keepOnScreen.
 * keepOnScreen picks the screen whose available area overlaps the window frame most, shrinks the
 * window to fit that area, and then moves it inside.
 */
#include "app/WindowGeometry.h"

#include "app/Settings.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QScreen* nearestScreen(const QRect& frame) {
    QScreen* best = QGuiApplication::primaryScreen();
    // Starting at -1 lets the first screen win even when no screen overlaps the frame (every area
    // is 0); primaryScreen is kept only when the screen list is empty, and keepOnScreen allows for
    // a null result.
    int bestArea = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(frame);
        const int area = shared.isEmpty() ? 0 : shared.width() * shared.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

void WindowGeometry::save(const QWidget& window) {
    Settings().setWindowGeometry(window.saveGeometry());
}

bool WindowGeometry::restore(QWidget& window) {
    const QByteArray saved = Settings().windowGeometry();
    // An empty setting, or data restoreGeometry rejects, returns false without calling
    // keepOnScreen.
    if (saved.isEmpty() || !window.restoreGeometry(saved))
        return false;
    keepOnScreen(window);
    return true;
}

void WindowGeometry::saveDocks(const QMainWindow& window) {
    Settings().setDockLayout(window.saveState());
}

bool WindowGeometry::restoreDocks(QMainWindow& window) {
    const QByteArray saved = Settings().dockLayout();
    return !saved.isEmpty() && window.restoreState(saved);
}

void WindowGeometry::saveZoom(int percent) {
    Settings().setZoom(percent);
}

int WindowGeometry::restoreZoom(int fallback) {
    return Settings().zoom(fallback);
}

void WindowGeometry::keepOnScreen(QWidget& window) {
    const QRect frame = window.frameGeometry();
    QScreen* screen = nearestScreen(frame);
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    if (available.contains(frame))
        return;
    // The frame adds its border to the client size; keep that margin when shrinking.
    const QSize border = frame.size() - window.geometry().size();
    // Example: an available area of 1920x1040, a border of 16x39 and a window of 2000x1100 give a
    // client size of 1904x1001. Growing to the minimum size afterwards can make it too large
    // again.
    const QSize client(std::min(window.width(), available.width() - border.width()),
                       std::min(window.height(), available.height() - border.height()));
    if (client != window.size())
        window.resize(client.expandedTo(window.minimumSize()));
    const QRect resized = window.frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1. The max keeps clamp's upper bound at
    // least its lower bound, so a frame wider than the area is pinned to the left edge: with left
    // 0, right 1919 and width 2000, the bound is 0 and x becomes 0.
    const int x = std::clamp(resized.x(), available.left(),
                             std::max(available.left(), available.right() + 1 - resized.width()));
    const int y = std::clamp(resized.y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - resized.height()));
    window.move(x, y);
}
