#pragma once

#include "engine/world/NYM_ViewArea.h"

// What a map view needs of the drawing area that shows it. The widget toolkit's drawing
// area implements this, so the view does not depend on widgets.
class NYM_MapViewHost {
public:
    virtual ~NYM_MapViewHost() = default;

    // The area's position on the render surface and its size.
    virtual NYM_ViewArea viewArea() const = 0;
    // Whether the area belongs to the current graphics system's root widget; a view whose
    // screen is not shown neither schedules nor draws.
    virtual bool isShowing() const { return true; }
    // Puts the area on the graphics system's redraw list; the next frame redraws it and so
    // calls the view's draw().
    virtual void requestAreaRedraw() = 0;
    // Whether the right mouse button is still held (a drag ends when it is not).
    virtual bool isRightButtonHeld() const { return true; }
    // Called at the end of every draw: a popup of another tree is drawn again on top.
    virtual void drawPopupOver() {}
};
