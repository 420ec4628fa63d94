#pragma once

class NYM_MapView;
class QKeyEvent;
class QWheelEvent;

// Scrolling a map view the way desktop programs do, always within the view's scroll limits:
// the wheel scrolls vertically, Shift+wheel horizontally, the arrow keys by a step and the
// Page keys by most of the visible area.
class ViewScrolling {
public:
    // Screen pixels one wheel notch or one arrow key press moves the view.
    static constexpr int step = 48;
    // A Page key keeps this many pixels of the old view in sight.
    static constexpr int pageOverlap = 48;
    // One notch of a standard wheel.
    static constexpr int wheelNotch = 120;

    // True when the event scrolled (or was meant to scroll) the view.
    static bool wheel(NYM_MapView& view, const QWheelEvent& event);
    static bool key(NYM_MapView& view, const QKeyEvent& event, int pageWidth, int pageHeight);

private:
    static void scroll(NYM_MapView& view, int dx, int dy);
};
