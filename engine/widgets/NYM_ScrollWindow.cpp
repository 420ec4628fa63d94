/*
 * A scroll window holding one content child, which it moves under a fixed view and frames with
 * scroll bars. layout() decides which bars are needed and how much of the window the view keeps,
 * and resets the scroll to zero; scrolling and drawing read those sizes, so they need a layout
 * first. scrollBy() is the single path that moves the content: it clamps the offsets and places
 * the content at the window corner minus them. partAt() sorts a point into view, corner, arrow,
 * thumb or track, and press, release and pointer movement are routed by it. An arrow press starts
 * a timed repeat that fire() keeps going while the graphics system reports the left button down on
 * that arrow; a thumb press starts a drag that dragTo() turns into scroll offsets.
 */
#include "engine/widgets/NYM_ScrollWindow.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/widgets/WidgetAttributes.h"

#include <algorithm>

namespace WA = WidgetAttributes;

NYM_ScrollWindow::NYM_ScrollWindow() {
    // The content is not destroyed with the window.
    setOwnsChildren(false);
}

NYM_ScrollWindow::~NYM_ScrollWindow() {
    // Cancelled so a queued repeat never fires on a destroyed window.
    repeatRequest_.cancel();
}

void NYM_ScrollWindow::setColour(int attribute, const NYM_Color& colour) {
    if (attribute == WA::kTrackColour) {
        trackColour_ = colour;
        redraw();
        return;
    }
    NYM_ManagerWidget::setColour(attribute, colour);
}

void NYM_ScrollWindow::setValue(int attribute, std::intptr_t value) {
    switch (attribute) {
    case WA::kTransparent:
        // Content behind the window may show through it, so scrollBy() also redraws the parent
        // while this is set.
        redrawParent_ = value != 0;
        break;
    case WA::kIgnoreInput:
        ignoreInput_ = value != 0;
        // Turning input off drops any repeat or drag in progress, so no timer keeps scrolling
        // while input is ignored.
        if (ignoreInput_) {
            stopRepeat();
            drag_ = Axis::None;
        }
        break;
    default:
        NYM_ManagerWidget::setValue(attribute, value);
        break;
    }
}

void NYM_ScrollWindow::insertChild(NYM_Widget* child) {
    NYM_Widget* old = content();
    // Only one content child is kept. The old one is unlinked by hand: with its parent cleared,
    // its destructor does not notify this window, and as unmanaged and not laid out it no longer
    // contains points or queues redraws.
    if (old != nullptr && old != child) {
        children_.clear();
        old->setParent(nullptr);
        old->setManaged(0);
        old->setLaidOut(false);
    }
    NYM_ManagerWidget::insertChild(child);
}

void NYM_ScrollWindow::layout() {
    // A new layout starts from an unscrolled view with no repeat or drag left over, the content at
    // the window corner.
    stopRepeat();
    drag_ = Axis::None;
    scrollX_ = 0;
    scrollY_ = 0;
    NYM_Widget* inner = content();
    if (inner != nullptr) {
        placeChild(inner, x_, y_);
    }
    const int contentWidth = inner != nullptr ? inner->width() : 0;
    const int contentHeight = inner != nullptr ? inner->height() : 0;
    // Example: a 100x100 window with 90x150 content needs a vertical bar (150 > 100); that bar
    // leaves 85 pixels of width, and 90 > 85, so a horizontal bar is needed too. Content of 90x90
    // needs neither bar.
    bool vertical = contentHeight > height_;
    bool horizontal = contentWidth > width_;
    // One bar takes room from the other direction and may make the other bar necessary.
    if (vertical && !horizontal) {
        horizontal = contentWidth > width_ - kBarThickness;
    }
    if (horizontal && !vertical) {
        vertical = contentHeight > height_ - kBarThickness;
    }
    verticalBar_ = vertical;
    horizontalBar_ = horizontal;
    // Never negative, so a window narrower than a bar has a view of width 0.
    visibleWidth_ = std::max(0, width_ - (vertical ? kBarThickness : 0));
    visibleHeight_ = std::max(0, height_ - (horizontal ? kBarThickness : 0));
    setLaidOut(true);
}

int NYM_ScrollWindow::maxScrollX() const {
    const NYM_Widget* inner = content();
    // Example: content 300 wide in an 85-pixel view can scroll 215 pixels; content narrower than
    // the view cannot scroll, giving 0.
    return inner != nullptr ? std::max(0, inner->width() - visibleWidth_) : 0;
}

int NYM_ScrollWindow::maxScrollY() const {
    const NYM_Widget* inner = content();
    return inner != nullptr ? std::max(0, inner->height() - visibleHeight_) : 0;
}

void NYM_ScrollWindow::scrollTo(int scrollX, int scrollY) {
    // Goes through scrollBy() so absolute targets get the same clamping and redraws.
    scrollBy(scrollX - scrollX_, scrollY - scrollY_);
}

bool NYM_ScrollWindow::scrollBy(int dx, int dy) {
    // Example: at 200 with a maximum of 215, a step of +50 stops at 215 and a step of -250 stops
    // at 0.
    const int newX = std::clamp(scrollX_ + dx, 0, maxScrollX());
    const int newY = std::clamp(scrollY_ + dy, 0, maxScrollY());
    // Already at the clamped position (for instance repeating against an end): no placement and no
    // redraw.
    if (newX == scrollX_ && newY == scrollY_) {
        return false;
    }
    scrollX_ = newX;
    scrollY_ = newY;
    // Laying the content out at its new place moves the whole subtree without queueing each
    // widget; the window redraws it in one pass.
    if (NYM_Widget* inner = content()) {
        // The content is placed at negative offsets from the window corner, so the scrolled-off
        // part lies above or left of the view.
        placeChild(inner, x_ - scrollX_, y_ - scrollY_);
    }
    redraw();
    if (redrawParent_ && parent_ != nullptr) {
        parent_->redraw();
    }
    return true;
}

NYM_ScrollWindow::Thumb NYM_ScrollWindow::thumbFor(int track, int visible, int extent, int scrolled,
                                                   int maxScroll) {
    Thumb thumb;
    // A view too short for both arrows has no track; the zero-length thumb is then neither drawn
    // nor hit.
    if (track <= 0) {
        return thumb;
    }
    // The thumb gets the fraction of the track that the view shows of the content. Example: track
    // 57, view 85, content 150 gives 57*85/150 = 32. With no content extent the thumb fills the
    // track.
    thumb.length = extent > 0 ? track * visible / extent : track;
    // At least 6 pixels so it stays grabbable, but never longer than the track: a 4-pixel track
    // gets a 4-pixel thumb.
    thumb.length = std::clamp(thumb.length, std::min(kMinThumbLength, track), track);
    if (maxScroll > 0) {
        // The free travel maps linearly onto the scroll range. Example: travel 57-32 = 25 and
        // maxScroll 65, so fully scrolled (65) puts the thumb at 25, flush with the track end.
        // Without a scroll range the thumb stays at 0.
        thumb.offset = (track - thumb.length) * scrolled / maxScroll;
    }
    return thumb;
}

NYM_ScrollWindow::Thumb NYM_ScrollWindow::verticalThumb() const {
    const NYM_Widget* inner = content();
    return thumbFor(verticalTrackLength(), visibleHeight_, inner ? inner->height() : 0, scrollY_,
                    maxScrollY());
}

NYM_ScrollWindow::Thumb NYM_ScrollWindow::horizontalThumb() const {
    const NYM_Widget* inner = content();
    return thumbFor(horizontalTrackLength(), visibleWidth_, inner ? inner->width() : 0, scrollX_,
                    maxScrollX());
}

NYM_ScrollWindow::Part NYM_ScrollWindow::partAt(int x, int y) const {
    if (!contains(x, y)) {
        return Part::Outside;
    }
    // View edges are inclusive; everything right of or below them belongs to a bar.
    const int viewRight = x_ + visibleWidth_ - 1;
    const int viewBottom = y_ + visibleHeight_ - 1;
    if (x <= viewRight && y <= viewBottom) {
        return Part::View;
    }
    // Right of the view and below it at once: only possible when both bars exist, since a single
    // bar leaves the other edge at the window edge.
    if (x > viewRight && y > viewBottom) {
        return Part::Corner;
    }
    if (x > viewRight) {
        // The vertical bar spans only the view height, with an arrow in its first and last 14
        // pixels.
        const int offset = y - y_;
        if (offset < kArrowLength) {
            return Part::UpArrow;
        }
        if (offset >= visibleHeight_ - kArrowLength) {
            return Part::DownArrow;
        }
        const Thumb thumb = verticalThumb();
        // Measured from the track start, the same origin the thumb offset uses.
        const int inTrack = offset - kArrowLength;
        return inTrack >= thumb.offset && inTrack < thumb.offset + thumb.length
                   ? Part::VerticalThumb
                   : Part::VerticalTrack;
    }
    // Below the view but not right of it: the horizontal bar.
    const int offset = x - x_;
    if (offset < kArrowLength) {
        return Part::LeftArrow;
    }
    if (offset >= visibleWidth_ - kArrowLength) {
        return Part::RightArrow;
    }
    const Thumb thumb = horizontalThumb();
    const int inTrack = offset - kArrowLength;
    return inTrack >= thumb.offset && inTrack < thumb.offset + thumb.length ? Part::HorizontalThumb
                                                                            : Part::HorizontalTrack;
}

NYM_ScrollWindow::Direction NYM_ScrollWindow::arrowDirection(Part part) {
    switch (part) {
    case Part::UpArrow:
        return Direction::Up;
    case Part::DownArrow:
        return Direction::Down;
    case Part::LeftArrow:
        return Direction::Left;
    case Part::RightArrow:
        return Direction::Right;
    default:
        return Direction::None;
    }
}

NYM_ScrollWindow::Part NYM_ScrollWindow::arrowPart(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return Part::UpArrow;
    case Direction::Down:
        return Part::DownArrow;
    case Direction::Left:
        return Part::LeftArrow;
    case Direction::Right:
        return Part::RightArrow;
    default:
        return Part::Outside;
    }
}

NYM_Widget* NYM_ScrollWindow::contentAt(int x, int y) const {
    NYM_Widget* inner = content();
    // Content gets input only inside the view and its own bounds, so parts of it scrolled under
    // the bars receive nothing.
    return partAt(x, y) == Part::View && inner != nullptr && inner->contains(x, y) ? inner
                                                                                   : nullptr;
}

int NYM_ScrollWindow::press(int x, int y) {
    if (ignoreInput_) {
        return 0;
    }
    const Part part = partAt(x, y);
    switch (part) {
    case Part::Outside:
        return 0;
    case Part::View: {
        NYM_Widget* inner = contentAt(x, y);
        // The content's answer is passed on, so a press it does not handle stays unhandled.
        return inner != nullptr ? inner->press(x, y) : 0;
    }
    case Part::VerticalThumb:
        startDrag(Axis::Vertical, x, y);
        return 1;
    case Part::HorizontalThumb:
        startDrag(Axis::Horizontal, x, y);
        return 1;
    // Track and corner presses are consumed but do not scroll.
    case Part::Corner:
    case Part::VerticalTrack:
    case Part::HorizontalTrack:
        return 1;
    default:
        // Only the four arrow parts reach here.
        startRepeat(arrowDirection(part));
        return 1;
    }
}

int NYM_ScrollWindow::release(int x, int y) {
    if (ignoreInput_) {
        return 0;
    }
    // A release that ends a repeat or a drag is consumed and never reaches the content, even over
    // the view.
    if (isRepeating() || isDraggingThumb()) {
        stopRepeat();
        drag_ = Axis::None;
        return 1;
    }
    NYM_Widget* inner = contentAt(x, y);
    return inner != nullptr ? inner->release(x, y) : 0;
}

int NYM_ScrollWindow::rightPress(int x, int y) {
    // Right buttons only ever go to the content; the bars do not react to them.
    NYM_Widget* inner = ignoreInput_ ? nullptr : contentAt(x, y);
    return inner != nullptr ? inner->rightPress(x, y) : 0;
}

int NYM_ScrollWindow::rightRelease(int x, int y) {
    NYM_Widget* inner = ignoreInput_ ? nullptr : contentAt(x, y);
    return inner != nullptr ? inner->rightRelease(x, y) : 0;
}

void NYM_ScrollWindow::pointerMove(int x, int y) {
    if (ignoreInput_) {
        return;
    }
    // While dragging, every movement goes to the drag and none to the content.
    if (isDraggingThumb()) {
        dragTo(x, y);
        return;
    }
    // Sliding off the arrow ends the repeat; the movement is still offered to the content below
    // the pointer.
    if (isRepeating() && partAt(x, y) != arrowPart(repeat_)) {
        stopRepeat();
    }
    if (NYM_Widget* inner = contentAt(x, y)) {
        inner->pointerMove(x, y);
    }
}

void NYM_ScrollWindow::startRepeat(Direction direction) {
    // Kept so fire() and dragTo() ask the same system for button state as the press came from.
    inputSystem_ = GraphicsSystem::current();
    repeat_ = direction;
    // The first step happens on the press itself; later steps follow every 70 ms.
    step(direction);
    NYM_TimeVal delay;
    delay.setMsec(kRepeatMs);
    // The direction is passed along, but fire() steps by repeat_.
    repeatRequest_.queue(delay, this, static_cast<std::int32_t>(direction));
}

void NYM_ScrollWindow::stopRepeat() {
    repeat_ = Direction::None;
    repeatRequest_.cancel();
}

void NYM_ScrollWindow::fire(std::int32_t /*direction*/) {
    // Nothing to do once the repeat has ended.
    if (!isRepeating()) {
        return;
    }
    // The release or the pointer's leaving may have happened where this window never saw it
    // (outside it, or outside the host window): ask the graphics system.
    if (inputSystem_ != nullptr &&
        (!inputSystem_->isLeftButtonDown() ||
         partAt(inputSystem_->mouseX(), inputSystem_->mouseY()) != arrowPart(repeat_))) {
        stopRepeat();
        return;
    }
    // Each firing queues the next one, so the repeat runs until a release, leaving the arrow or
    // one of the checks above stops it. At an end of the range the steps move nothing but the
    // timer keeps going.
    step(repeat_);
    NYM_TimeVal delay;
    delay.setMsec(kRepeatMs);
    repeatRequest_.queue(delay, this, static_cast<std::int32_t>(repeat_));
}

void NYM_ScrollWindow::step(Direction direction) {
    switch (direction) {
    case Direction::Up:
        scrollBy(0, -kStep);
        break;
    case Direction::Down:
        scrollBy(0, kStep);
        break;
    case Direction::Left:
        scrollBy(-kStep, 0);
        break;
    case Direction::Right:
        scrollBy(kStep, 0);
        break;
    case Direction::None:
        break;
    }
}

// The drag works from the pointer and scroll at the press, not from the last move, so rounding in
// dragTo() does not add up.
void NYM_ScrollWindow::startDrag(Axis axis, int x, int y) {
    inputSystem_ = GraphicsSystem::current();
    drag_ = axis;
    dragStartPointer_ = axis == Axis::Vertical ? y : x;
    dragStartScroll_ = axis == Axis::Vertical ? scrollY_ : scrollX_;
}

void NYM_ScrollWindow::dragTo(int x, int y) {
    // The release may have happened outside the window; the drag then ends on the next movement.
    if (inputSystem_ != nullptr && !inputSystem_->isLeftButtonDown()) {
        drag_ = Axis::None;
        return;
    }
    // The thumb follows the pointer: its free travel along the track maps onto the whole
    // scroll range.
    if (drag_ == Axis::Vertical) {
        // Example: track 57, thumb 32, so travel 25; with maxScrollY 65 a pointer 10 pixels below
        // its start scrolls to start + 10*65/25 = start + 26. A thumb filling the track has no
        // travel and does not move.
        const int travel = verticalTrackLength() - verticalThumb().length;
        if (travel > 0) {
            scrollTo(scrollX_, dragStartScroll_ + (y - dragStartPointer_) * maxScrollY() / travel);
        }
    } else {
        const int travel = horizontalTrackLength() - horizontalThumb().length;
        if (travel > 0) {
            scrollTo(dragStartScroll_ + (x - dragStartPointer_) * maxScrollX() / travel, scrollY_);
        }
    }
}

bool NYM_ScrollWindow::clipForChild(const NYM_Widget* /*child*/, int& left, int& top, int& right,
                                    int& bottom) const {
    // Children draw only inside the view, never over the bars; an empty result tells drawInPlace()
    // to skip drawing.
    left = std::max(left, x_);
    top = std::max(top, y_);
    right = std::min(right, x_ + visibleWidth_ - 1);
    bottom = std::min(bottom, y_ + visibleHeight_ - 1);
    return left <= right && top <= bottom;
}

void NYM_ScrollWindow::draw() {
    // Before a layout the view sizes and bar flags are not valid.
    if (!isLaidOut() || width_ == 0 || height_ == 0) {
        return;
    }
    clipped([&](GraphicsSystem& system) {
        if (visibleWidth_ > 0 && visibleHeight_ > 0) {
            system.setColor(colour_);
            system.fillRect(x_, y_, x_ + visibleWidth_ - 1, y_ + visibleHeight_ - 1);
            // An unmanaged content child is not drawn.
            if (NYM_Widget* inner = content(); inner != nullptr && inner->isManaged()) {
                int left = 0;
                int top = 0;
                int right = 0;
                int bottom = 0;
                // The clip is saved and restored so the bars drawn next are not clipped to the
                // view.
                system.getClipRect(left, top, right, bottom);
                system.clipTo(x_, y_, x_ + visibleWidth_ - 1, y_ + visibleHeight_ - 1);
                inner->draw();
                system.setClipRect(left, top, right, bottom);
            }
        }
        if (verticalBar_) {
            drawVerticalBar(system);
        }
        if (horizontalBar_) {
            drawHorizontalBar(system);
        }
        // With both bars, the square where they meet is filled with the background colour.
        if (verticalBar_ && horizontalBar_) {
            system.setColor(colour_);
            system.fillRect(x_ + visibleWidth_, y_ + visibleHeight_, right(), bottom());
        }
    });
}

void NYM_ScrollWindow::drawArrowBox(GraphicsSystem& system, int left, int top, int right,
                                    int bottom, Direction direction) {
    system.setColor(trackColour_);
    system.fillRect(left, top, right, bottom);
    system.setColor(colour2_);
    system.drawLine(left, top, right, top);
    system.drawLine(left, bottom, right, bottom);
    system.drawLine(left, top, left, bottom);
    system.drawLine(right, top, right, bottom);
    // The glyph is a triangle reaching 3 pixels from the box centre. Example: a box from 100 to
    // 113 has its centre at 106.
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    constexpr int kGlyph = 3;
    switch (direction) {
    case Direction::Up:
        system.fillTriangle(midX, midY - kGlyph, midX - kGlyph, midY + kGlyph, midX + kGlyph,
                            midY + kGlyph);
        break;
    case Direction::Down:
        system.fillTriangle(midX, midY + kGlyph, midX - kGlyph, midY - kGlyph, midX + kGlyph,
                            midY - kGlyph);
        break;
    case Direction::Left:
        system.fillTriangle(midX - kGlyph, midY, midX + kGlyph, midY - kGlyph, midX + kGlyph,
                            midY + kGlyph);
        break;
    case Direction::Right:
        system.fillTriangle(midX + kGlyph, midY, midX - kGlyph, midY - kGlyph, midX - kGlyph,
                            midY + kGlyph);
        break;
    case Direction::None:
        break;
    }
}

void NYM_ScrollWindow::drawVerticalBar(GraphicsSystem& system) {
    // The vertical bar takes the 15 columns right of the view and stops at the view bottom, above
    // the corner.
    const int left = x_ + visibleWidth_;
    const int right = left + kBarThickness - 1;
    const int top = y_;
    const int bottom = y_ + visibleHeight_ - 1;
    system.setColor(trackColour_);
    system.fillRect(left, top, right, bottom);
    drawArrowBox(system, left, top, right, top + kArrowLength - 1, Direction::Up);
    drawArrowBox(system, left, bottom - kArrowLength + 1, right, bottom, Direction::Down);
    const Thumb thumb = verticalThumb();
    if (thumb.length > 0) {
        // The thumb starts after the up arrow and is inset 2 pixels from each side of the bar.
        const int thumbTop = top + kArrowLength + thumb.offset;
        system.setColor(colour2_);
        system.fillRect(left + 2, thumbTop, right - 2, thumbTop + thumb.length - 1);
    }
}

void NYM_ScrollWindow::drawHorizontalBar(GraphicsSystem& system) {
    // The horizontal bar takes the 15 rows below the view and stops at the view's right edge, left
    // of the corner.
    const int top = y_ + visibleHeight_;
    const int bottom = top + kBarThickness - 1;
    const int left = x_;
    const int right = x_ + visibleWidth_ - 1;
    system.setColor(trackColour_);
    system.fillRect(left, top, right, bottom);
    drawArrowBox(system, left, top, left + kArrowLength - 1, bottom, Direction::Left);
    drawArrowBox(system, right - kArrowLength + 1, top, right, bottom, Direction::Right);
    const Thumb thumb = horizontalThumb();
    if (thumb.length > 0) {
        const int thumbLeft = left + kArrowLength + thumb.offset;
        system.setColor(colour2_);
        system.fillRect(thumbLeft, top + 2, thumbLeft + thumb.length - 1, bottom - 2);
    }
}
