#pragma once

#include "engine/gfx/NYM_Color.h"
#include "engine/widgets/NYM_WidgetCallback.h"

#include <cstdint>

class NYM_BaseShape;
class NYM_Font;
class NYM_ManagerWidget;

// A widget of the engine's own toolkit: a rectangle of the current graphics system's render
// surface in a tree hanging from a screen's root widget. Input arrives through the graphics
// system (press, release, pointer motion, keys); drawing is deferred: a widget asks for a
// redraw or an update (layout) and the graphics system works its lists off once per frame.
//
// Positions are absolute render-surface pixels, set by the parent's layout; only widgets
// laid out by their parent (or realised as a root) are ever queued.
class NYM_Widget {
public:
    static inline int objectCount = 0;

    // State bits.
    static constexpr unsigned kManaged = 1u << 0;
    static constexpr unsigned kLaidOut = 1u << 1;
    static constexpr unsigned kNeedsRedraw = 1u << 2;
    static constexpr unsigned kNeedsUpdate = 1u << 3;

    // Class codes of createWidget.
    static constexpr int kRowColClass = 1;
    static constexpr int kShapeLabelClass = 4;
    static constexpr int kLineEditClass = 7;
    static constexpr int kDrawingAreaClass = 9;
    static constexpr int kFrameClass = 11;
    static constexpr int kBulletinBoardClass = 12;
    static constexpr int kScrollWindowClass = 15;

    NYM_Widget();
    NYM_Widget(const NYM_Widget&) = delete;
    NYM_Widget& operator=(const NYM_Widget&) = delete;

    // Slots, in order. Leaves every graphics system's lists and its parent's child list.
    virtual ~NYM_Widget();
    virtual void setCallback(int attribute, NYM_WidgetCallback callback);
    virtual void setObject(int attribute, void* object);
    // 22 sets the fill colour, 21 the second colour; both redraw.
    virtual void setColour(int attribute, const NYM_Color& colour);
    virtual void setFont(int attribute, NYM_Font* font);
    virtual void setShape(int attribute, NYM_BaseShape* shape);
    // Position (3, 4), size (5, 6) and position in a board (51, 52).
    virtual void setValue(int attribute, std::intptr_t value);
    virtual void draw() = 0;
    // Lays out again after a change; see the primitive and manager versions.
    virtual void update() = 0;
    // Input handlers return 1 when they handled the event.
    virtual int press(int x, int y);
    virtual int release(int x, int y);
    virtual int rightPress(int x, int y);
    virtual int rightRelease(int x, int y);
    virtual void pointerMove(int x, int y);
    virtual void moveBy(int dx, int dy);
    virtual void setManaged(int flag);
    // message 256 key down, 257 key up, 258 character.
    virtual void keyEvent(int message, int key, int flags);
    virtual void focusOut();
    virtual void focusIn();
    virtual void childRemoved(NYM_Widget* child);

    // Beyond the common slots.
    virtual int classCode() const = 0;
    virtual NYM_ManagerWidget* asManager() { return nullptr; }
    // Draws the widget where it stands, clipped to what its ancestors show of it (a widget
    // inside a scroll window never draws over the bars or outside the window).
    virtual void drawInPlace();
    // The part of the render surface this widget lets `child` draw in, narrowed into the
    // bounds (inclusive); false when nothing of the child can show.
    virtual bool clipForChild(const NYM_Widget* child, int& left, int& top, int& right,
                              int& bottom) const;

    // Asks for a redraw: only a laid-out widget not already waiting is queued.
    void redraw();
    // Asks for a new layout (and a redraw): only for a laid-out widget.
    void requestUpdate();
    // Managed, laid out, not empty and (px, py) inside.
    bool contains(int px, int py) const;

    NYM_ManagerWidget* parent() const { return parent_; }
    NYM_Widget* top() const { return top_; }
    int xInParent() const { return xInParent_; }
    int yInParent() const { return yInParent_; }
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int right() const { return x_ + width_ - 1; }
    int bottom() const { return y_ + height_ - 1; }
    const NYM_Color& colour() const { return colour_; }
    const NYM_Color& colour2() const { return colour2_; }

    unsigned state() const { return state_; }
    bool isManaged() const { return (state_ & kManaged) != 0; }
    bool isLaidOut() const { return (state_ & kLaidOut) != 0; }
    bool needsRedraw() const { return (state_ & kNeedsRedraw) != 0; }
    bool needsUpdate() const { return (state_ & kNeedsUpdate) != 0; }
    void markNeedsRedraw() { state_ |= kNeedsRedraw; }
    void markNeedsUpdate() { state_ |= kNeedsUpdate; }
    void clearNeedsRedraw() { state_ &= ~kNeedsRedraw; }
    void clearNeedsUpdate() { state_ &= ~kNeedsUpdate; }
    void setLaidOut(bool flag) { setBit(kLaidOut, flag); }

    // Tree links, kept by createWidget and the managers.
    void setParent(NYM_ManagerWidget* parent) { parent_ = parent; }
    void setTop(NYM_Widget* top) { top_ = top; }
    // Moves without redrawing; layouts use it.
    void place(int x, int y) {
        x_ = x;
        y_ = y;
    }

protected:
    void setBit(unsigned bit, bool flag) { state_ = flag ? (state_ | bit) : (state_ & ~bit); }
    // Sets a size field; false when it already had that value.
    bool changeSize(int& field, std::intptr_t value);

    NYM_ManagerWidget* parent_ = nullptr;
    NYM_Widget* top_ = nullptr;
    int xInParent_ = 0;
    int yInParent_ = 0;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    NYM_Color colour_;
    NYM_Color colour2_;
    unsigned state_ = 0;
};
