#pragma once

#include "engine/kit/KitRect.h"

class KitSurface;

// The host window a windowed surface belongs to. The Qt shell backs it with a widget that
// paints the surface's image; tests and headless tools use KitImageWindow.
class KitWindow {
public:
    virtual ~KitWindow() = default;

    virtual int clientWidth() const = 0;
    virtual int clientHeight() const = 0;

    // Moves the window to (x, y) and gives its client area the size. A host answers the size
    // change by re-creating the windowed surface (GraphicsSystem::resizeWindowDC).
    virtual void setGeometry(int x, int y, int width, int height, bool repaint) = 0;

    // Pixels inside `rect` of the window's surface changed: show them.
    virtual void surfaceChanged(const KitSurface& surface, const KitRect& rect) = 0;

    // The whole window must be shown again.
    virtual void invalidate() {}

    // Handles pending host events so that size changes have reached the surface.
    virtual void pumpEvents() {}
};
