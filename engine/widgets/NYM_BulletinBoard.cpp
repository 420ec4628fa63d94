/*
 * Places each child at the board's origin plus the child's own offset in the board. Draws the
 * background and the children inside the board's clip, and sends pointer events to the children
 * under the point. setShape sizes the board from its shape through setValue, so a shape set later
 * replaces an earlier width and height. Presses and releases go through offer, which walks the
 * children in list order and stops at the first one that reports handling the event.
 */
#include "engine/widgets/NYM_BulletinBoard.h"

#include "engine/shapes/NYM_BaseShape.h"
#include "engine/widgets/WidgetAttributes.h"

#include <algorithm>

namespace WA = WidgetAttributes;

void NYM_BulletinBoard::setCallback(int attribute, NYM_WidgetCallback callback) {
    if (attribute == WA::kReleaseCallback) {
        // Only the release callback is stored. Any other callback attribute is dropped here and
        // does not reach the base class.
        releaseCallback_ = std::move(callback);
    }
}

void NYM_BulletinBoard::setShape(int attribute, NYM_BaseShape* shape) {
    NYM_ManagerWidget::setShape(attribute, shape);
    if (attribute == WA::kShape && shape != nullptr) {
        setValue(WA::kWidth, shape->width());
        setValue(WA::kHeight, shape->height());
    }
}

void NYM_BulletinBoard::setValue(int attribute, std::intptr_t value) {
    if (attribute == WA::kTiledBackground) {
        // The compare is on booleans, so switching between 1 and 5 counts as no change and does
        // not redraw.
        if (tiled_ != (value != 0)) {
            tiled_ = value != 0;
            redraw();
        }
        return;
    }
    NYM_ManagerWidget::setValue(attribute, value);
}

void NYM_BulletinBoard::layout() {
    for (NYM_Widget* child : children_) {
        placeChild(child, x_ + child->xInParent(), y_ + child->yInParent());
    }
    setLaidOut(true);
}

void NYM_BulletinBoard::draw() {
    if (!isLaidOut() || width_ == 0 || height_ == 0) {
        return;
    }
    clipped([&](GraphicsSystem&) {
        drawBackground(tiled_);
        drawChildren();
    });
}

int NYM_BulletinBoard::offer(int x, int y, int (NYM_Widget::*handler)(int, int)) {
    // A handler may change the children (a press that rebuilds a screen); walk a copy.
    const std::vector<NYM_Widget*> children = children_;
    for (NYM_Widget* child : children) {
        // A child that an earlier handler took out of the board is skipped rather than offered the
        // event.
        if (std::find(children_.begin(), children_.end(), child) == children_.end()) {
            continue;
        }
        if (child->contains(x, y) && (child->*handler)(x, y) != 0) {
            return 1;
        }
    }
    return 0;
}

int NYM_BulletinBoard::press(int x, int y) {
    return offer(x, y, &NYM_Widget::press);
}

int NYM_BulletinBoard::release(int x, int y) {
    if (offer(x, y, &NYM_Widget::release) != 0) {
        return 1;
    }
    if (releaseCallback_) {
        releaseCallback_(this, x, y);
        return 1;
    }
    return 0;
}

int NYM_BulletinBoard::rightPress(int x, int y) {
    return offer(x, y, &NYM_Widget::rightPress);
}

int NYM_BulletinBoard::rightRelease(int x, int y) {
    return offer(x, y, &NYM_Widget::rightRelease);
}

void NYM_BulletinBoard::pointerMove(int x, int y) {
    for (NYM_Widget* child : children_) {
        if (child->contains(x, y)) {
            child->pointerMove(x, y);
            return;
        }
    }
}

bool NYM_BulletinBoard::clipForChild(const NYM_Widget* /*child*/, int& left, int& top, int& right,
                                     int& bottom) const {
    left = std::max(left, x_);
    top = std::max(top, y_);
    right = std::min(right, this->right());
    bottom = std::min(bottom, this->bottom());
    // False when there is no overlap. Example: incoming left 60 against a board whose right() is
    // 50 leaves left 60 and right 50.
    return left <= right && top <= bottom;
}
