/*
 * Base behaviour of every widget. The input, focus and key hooks do nothing and report nothing
 * handled; position, size and colour attributes change a field and queue work. redraw() and
 * requestUpdate() put the widget on the queues of the graphics system that draws its top widget,
 * and the flags they check keep it from being queued twice. drawInPlace() draws a widget at once,
 * clipped by every ancestor's view. The destructor takes the widget off the graphics systems and
 * off its parent.
 */
#include "engine/widgets/NYM_Widget.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/WidgetAttributes.h"

#include <algorithm>

namespace WA = WidgetAttributes;

NYM_Widget::NYM_Widget() {
    ++objectCount;
}

NYM_Widget::~NYM_Widget() {
    --objectCount;
    GraphicsSystem::forgetWidget(this);
    // parent_ is cleared before the parent is told, so nothing reached from childRemoved() still
    // sees this widget as a child.
    if (parent_ != nullptr) {
        NYM_ManagerWidget* parent = parent_;
        parent_ = nullptr;
        parent->childRemoved(this);
    }
}

void NYM_Widget::setCallback(int /*attribute*/, NYM_WidgetCallback /*callback*/) {}

void NYM_Widget::setObject(int /*attribute*/, void* /*object*/) {}

void NYM_Widget::setColour(int attribute, const NYM_Color& colour) {
    if (attribute == WA::kColour) {
        colour_ = colour;
    } else if (attribute == WA::kColour2) {
        colour2_ = colour;
    } else {
        return;
    }
    redraw();
}

void NYM_Widget::setFont(int /*attribute*/, NYM_Font* /*font*/) {}

void NYM_Widget::setShape(int /*attribute*/, NYM_BaseShape* /*shape*/) {}

void NYM_Widget::setValue(int attribute, std::intptr_t value) {
    switch (attribute) {
    case WA::kX:
    case WA::kY: {
        int& field = attribute == WA::kX ? x_ : y_;
        // Compared before the value is narrowed to int, so an unchanged position does not redraw.
        if (field != value) {
            field = static_cast<int>(value);
            redraw();
        }
        break;
    }
    case WA::kWidth:
    case WA::kHeight:
        // A size change needs a new layout as well as a redraw, hence an update request.
        if (changeSize(attribute == WA::kWidth ? width_ : height_, value)) {
            requestUpdate();
        }
        break;
    case WA::kXInParent:
    case WA::kYInParent: {
        int& field = attribute == WA::kXInParent ? xInParent_ : yInParent_;
        if (field != value) {
            field = static_cast<int>(value);
            // A position inside the parent affects the parent's layout, so the parent is redrawn
            // and asked to update.
            redraw();
            if (NYM_Widget* parent = parent_) {
                parent->redraw();
                parent->requestUpdate();
            }
        }
        break;
    }
    default:
        break;
    }
}

bool NYM_Widget::changeSize(int& field, std::intptr_t value) {
    // Negative sizes become 0: -5 gives 0.
    const int size = static_cast<int>(std::max<std::intptr_t>(value, 0));
    if (field == size) {
        return false;
    }
    field = size;
    return true;
}

int NYM_Widget::press(int /*x*/, int /*y*/) {
    // 0 means not handled, so a press can be offered elsewhere.
    return 0;
}

int NYM_Widget::release(int /*x*/, int /*y*/) {
    return 0;
}

int NYM_Widget::rightPress(int /*x*/, int /*y*/) {
    return 0;
}

int NYM_Widget::rightRelease(int /*x*/, int /*y*/) {
    return 0;
}

void NYM_Widget::pointerMove(int /*x*/, int /*y*/) {}

void NYM_Widget::moveBy(int dx, int dy) {
    x_ += dx;
    y_ += dy;
    redraw();
}

void NYM_Widget::setManaged(int flag) {
    setBit(kManaged, flag != 0);
}

void NYM_Widget::keyEvent(int /*message*/, int /*key*/, int /*flags*/) {}

void NYM_Widget::focusOut() {}

void NYM_Widget::focusIn() {}

void NYM_Widget::childRemoved(NYM_Widget* /*child*/) {}

bool NYM_Widget::clipForChild(const NYM_Widget* /*child*/, int& /*left*/, int& /*top*/,
                              int& /*right*/, int& /*bottom*/) const {
    // By default an ancestor does not narrow its children's drawing.
    return true;
}

void NYM_Widget::drawInPlace() {
    GraphicsSystem* system = GraphicsSystem::current();
    if (system == nullptr) {
        return;
    }
    int left = x_;
    int top = y_;
    int right = this->right();
    int bottom = this->bottom();
    const NYM_Widget* child = this;
    // Walks from the parent up to the root, each ancestor narrowing the rectangle; any ancestor
    // that leaves nothing stops the draw.
    for (const NYM_Widget* ancestor = parent_; ancestor != nullptr;
         child = ancestor, ancestor = ancestor->parent()) {
        if (!ancestor->clipForChild(child, left, top, right, bottom)) {
            return;
        }
    }
    // The rectangle may have been emptied without an ancestor saying so.
    if (left > right || top > bottom) {
        return;
    }
    int savedLeft = 0;
    int savedTop = 0;
    int savedRight = 0;
    int savedBottom = 0;
    // The clip is restored afterwards so later drawing is not limited to this widget.
    system->getClipRect(savedLeft, savedTop, savedRight, savedBottom);
    system->clipTo(left, top, right, bottom);
    draw();
    system->setClipRect(savedLeft, savedTop, savedRight, savedBottom);
}

// A widget goes on the list of the system that shows its tree, whichever is current: on
// another system's list it would wait there, flagged, and ignore every later request.
void NYM_Widget::redraw() {
    // Not laid out yet, or already flagged for a redraw: no second request.
    if (!isLaidOut() || needsRedraw()) {
        return;
    }
    // A widget with no top widget is looked up by itself.
    GraphicsSystem* system = GraphicsSystem::drawing(top() != nullptr ? top() : this);
    if (system == nullptr) {
        return;
    }
    system->queueRedraw(this);
}

void NYM_Widget::requestUpdate() {
    if (!isLaidOut()) {
        return;
    }
    GraphicsSystem* system = GraphicsSystem::drawing(top() != nullptr ? top() : this);
    if (system == nullptr) {
        return;
    }
    // Queued for an update only once; the redraw below still follows.
    if (!needsUpdate()) {
        system->queueUpdate(this);
    }
    redraw();
}

bool NYM_Widget::contains(int px, int py) const {
    // Unmanaged, not laid out or zero-width widgets contain no point, so they receive no input.
    return isManaged() && isLaidOut() && width_ != 0 && px >= x_ && px <= right() && py >= y_ &&
           py <= bottom();
}
