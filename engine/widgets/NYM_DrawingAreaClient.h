#pragma once

class NYM_DrawingArea;

// What a drawing area tells the view that draws in it (the map view implements this).
//
// Contract:
// - The view attaches itself with area->setClient(this) (its setDrawingArea) and detaches
//   with area->setClient(nullptr) before it lets go of the area or is destroyed. The area
//   never owns its client.
// - Pointer input does not come through this interface: the view installs callbacks on the
//   area by event number (area->setCallback(41..45, fn)); each is called as
//   fn(area, x, y) with the pointer's render-surface position. 41 left press, 42 left
//   release, 43 right press, 44 right release, 45 pointer move (before the area's own pointer
//   handling), 47 a right release while the graphics system holds a drag shape (a drop; then
//   44 is not called). The area's draw callback (48) is called as fn(area, data49, data50).
// - From the callback's area argument the view finds itself again with
//   static_cast<NYM_DrawingArea*>(area)->client().
// - x(), y(), width(), height() of the area give its render-surface rectangle; top() is the
//   root widget of its tree, so "the area belongs to the current root widget" is
//   area->top() == GraphicsSystem::current()->getRootWidget().
class NYM_DrawingAreaClient {
public:
    virtual ~NYM_DrawingAreaClient() = default;

    // The area's width or height was set to a new value (already stored): recompute the
    // scroll limits and visible ranges and keep a followed sprite in place.
    virtual void drawingAreaResized(NYM_DrawingArea* area) = 0;

    // The area is being destroyed: forget it and never touch it again. The area has already
    // dropped its link to this client.
    virtual void drawingAreaDestroyed(NYM_DrawingArea* area) = 0;
};
