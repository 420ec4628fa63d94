#pragma once

#include "engine/base/NYM_Callback.h"
#include "engine/base/NYM_TimeReq.h"
#include "engine/widgets/NYM_ManagerWidget.h"

class GraphicsSystem;

// Shows a window of one content child, with scroll bars where the content is wider or taller
// than the window. Each bar is 15 pixels thick, with 14-pixel arrow buttons at both ends and a
// thumb whose position follows the scrolled distance. A press on an arrow scrolls 5 pixels and
// repeats every 70 ms (a timed request) while the left button stays down on the arrow; a
// press on a thumb drags it. The content is not owned. Colours: 22 the view background and
// the corner, 21 arrows and outlines, 65 the track. 25 redraws the parent after each step,
// 72 ignores all input.
class NYM_ScrollWindow : public NYM_ManagerWidget, public NYM_Callback {
public:
    static constexpr int kBarThickness = 15;
    static constexpr int kArrowLength = 14;
    static constexpr int kStep = 5;
    static constexpr int kRepeatMs = 70;
    static constexpr int kMinThumbLength = 6;

    NYM_ScrollWindow();
    ~NYM_ScrollWindow() override;

    int classCode() const override { return kScrollWindowClass; }
    void setColour(int attribute, const NYM_Color& colour) override;
    void setValue(int attribute, std::intptr_t value) override;
    void draw() override;
    int press(int x, int y) override;
    int release(int x, int y) override;
    int rightPress(int x, int y) override;
    int rightRelease(int x, int y) override;
    void pointerMove(int x, int y) override;
    void layout() override;
    // The child becomes the content; a previous content is detached, not destroyed.
    void insertChild(NYM_Widget* child) override;
    bool clipForChild(const NYM_Widget* child, int& left, int& top, int& right,
                      int& bottom) const override;
    // The repeat request is due: one more step.
    void fire(std::int32_t direction) override;

    // Scrolls by (dx, dy) pixels, never past either end; false when nothing moved.
    bool scrollBy(int dx, int dy);

    NYM_Widget* content() const { return children_.empty() ? nullptr : children_.front(); }
    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    int maxScrollX() const;
    int maxScrollY() const;
    int visibleWidth() const { return visibleWidth_; }
    int visibleHeight() const { return visibleHeight_; }
    bool hasVerticalBar() const { return verticalBar_; }
    bool hasHorizontalBar() const { return horizontalBar_; }
    bool isRepeating() const { return repeat_ != Direction::None; }
    bool isDraggingThumb() const { return drag_ != Axis::None; }
    const NYM_Color& trackColour() const { return trackColour_; }

    // A bar's thumb: offset from the start of the track and length, in pixels.
    struct Thumb {
        int offset = 0;
        int length = 0;
    };
    Thumb verticalThumb() const;
    Thumb horizontalThumb() const;

private:
    enum class Direction { None = -1, Up = 0, Down = 1, Left = 2, Right = 3 };
    enum class Axis { None, Vertical, Horizontal };
    // What a point of the window is.
    enum class Part {
        Outside,
        View,
        Corner,
        UpArrow,
        DownArrow,
        LeftArrow,
        RightArrow,
        VerticalThumb,
        HorizontalThumb,
        VerticalTrack,
        HorizontalTrack
    };

    Part partAt(int x, int y) const;
    static Direction arrowDirection(Part part);
    static Part arrowPart(Direction direction);
    void startRepeat(Direction direction);
    void stopRepeat();
    void step(Direction direction);
    void startDrag(Axis axis, int x, int y);
    void dragTo(int x, int y);
    void scrollTo(int scrollX, int scrollY);
    int verticalTrackLength() const { return visibleHeight_ - 2 * kArrowLength; }
    int horizontalTrackLength() const { return visibleWidth_ - 2 * kArrowLength; }
    static Thumb thumbFor(int track, int visible, int extent, int scrolled, int maxScroll);
    NYM_Widget* contentAt(int x, int y) const;
    void drawVerticalBar(GraphicsSystem& system);
    void drawHorizontalBar(GraphicsSystem& system);
    void drawArrowBox(GraphicsSystem& system, int left, int top, int right, int bottom,
                      Direction direction);

    NYM_Color trackColour_;
    bool redrawParent_ = false;
    bool ignoreInput_ = false;
    bool verticalBar_ = false;
    bool horizontalBar_ = false;
    int visibleWidth_ = 0;
    int visibleHeight_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
    Direction repeat_ = Direction::None;
    GraphicsSystem* inputSystem_ = nullptr;
    NYM_TimeReq repeatRequest_;
    Axis drag_ = Axis::None;
    int dragStartPointer_ = 0;
    int dragStartScroll_ = 0;
};
