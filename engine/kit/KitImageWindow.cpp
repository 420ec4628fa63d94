/*
 * Stores the geometry it is given and counts surface changes and invalidations, keeping only the
 * most recent changed rectangle.
 */
#include "engine/kit/KitImageWindow.h"

KitImageWindow::KitImageWindow(int width, int height) : width_(width), height_(height) {}

void KitImageWindow::setGeometry(int x, int y, int width, int height, bool /*repaint*/) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    if (resizeHandler_) {
        resizeHandler_(*this);
    }
}

void KitImageWindow::surfaceChanged(const KitSurface& /*surface*/, const KitRect& rect) {
    ++changes_;
    lastChanged_ = rect;
}
