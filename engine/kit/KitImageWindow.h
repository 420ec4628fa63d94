#pragma once

#include "engine/kit/KitWindow.h"

#include <functional>

// A window with no screen behind it: its client size is whatever it was last given, and it
// counts what the graphics system showed on it. Tests and headless tools draw through it.
class KitImageWindow : public KitWindow {
public:
    using ResizeHandler = std::function<void(KitImageWindow&)>;

    KitImageWindow(int width = 0, int height = 0);

    int clientWidth() const override { return width_; }
    int clientHeight() const override { return height_; }
    void setGeometry(int x, int y, int width, int height, bool repaint) override;
    void surfaceChanged(const KitSurface& surface, const KitRect& rect) override;
    void invalidate() override { ++invalidations_; }

    // Called after every size change, as a host's size handler would be.
    void setResizeHandler(ResizeHandler handler) { resizeHandler_ = std::move(handler); }

    int x() const { return x_; }
    int y() const { return y_; }
    int changeCount() const { return changes_; }
    int invalidationCount() const { return invalidations_; }
    const KitRect& lastChangedRect() const { return lastChanged_; }

private:
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    int changes_ = 0;
    int invalidations_ = 0;
    KitRect lastChanged_;
    ResizeHandler resizeHandler_;
};
