/*
 * Puts a frame's first child, and a later child over it, at the frame's corner inset by the
 * margins, then draws the background and the children. Without a background shape, the frame's
 * size follows the content plus both margins. With a shape, setShape sizes the frame to the shape
 * and layout leaves that size alone. Pointer events reach the content only when they fall strictly
 * inside the margin band, which contentAt checks.
 */
#include "engine/widgets/NYM_Frame.h"

#include "engine/shapes/NYM_BaseShape.h"
#include "engine/widgets/WidgetAttributes.h"

namespace WA = WidgetAttributes;

void NYM_Frame::setShape(int attribute, NYM_BaseShape* shape) {
    NYM_ManagerWidget::setShape(attribute, shape);
    if (attribute == WA::kShape && shape != nullptr) {
        setValue(WA::kWidth, shape->width());
        setValue(WA::kHeight, shape->height());
    }
}

void NYM_Frame::setValue(int attribute, std::intptr_t value) {
    switch (attribute) {
    case WA::kMarginX:
    case WA::kMarginY: {
        // The margin to change is picked by reference, so both attributes share one
        // compare-and-update step. A change asks for an update rather than laying out here.
        int& margin = attribute == WA::kMarginX ? marginX_ : marginY_;
        if (margin != value) {
            margin = static_cast<int>(value);
            requestUpdate();
        }
        break;
    }
    case WA::kTransparent:
        if (transparent_ != (value != 0)) {
            transparent_ = value != 0;
            redraw();
        }
        break;
    default:
        NYM_ManagerWidget::setValue(attribute, value);
        break;
    }
}

void NYM_Frame::layout() {
    NYM_Widget* inner = content();
    if (inner != nullptr) {
        placeChild(inner, x_ + marginX_, y_ + marginY_);
    }
    if (NYM_Widget* over = secondChild()) {
        placeChild(over, x_ + marginX_, y_ + marginY_);
    }
    if (background_ == nullptr) {
        // Example: margins 4 and 2 around a 30 by 10 content give a 38 by 14 frame. An empty frame
        // is just twice its margins.
        width_ = 2 * marginX_ + (inner != nullptr ? inner->width() : 0);
        height_ = 2 * marginY_ + (inner != nullptr ? inner->height() : 0);
    }
    setLaidOut(true);
}

void NYM_Frame::draw() {
    if (!isLaidOut()) {
        return;
    }
    drawBackground(false);
    drawChildren();
}

NYM_Widget* NYM_Frame::contentAt(int x, int y) const {
    // The far edges are exclusive. With x_ 0, width 20 and margin 3, x from 3 to 16 reaches the
    // content.
    const bool insideMargins = x >= x_ + marginX_ && x < x_ + width_ - marginX_ &&
                               y >= y_ + marginY_ && y < y_ + height_ - marginY_;
    return insideMargins ? content() : nullptr;
}

int NYM_Frame::press(int x, int y) {
    NYM_Widget* inner = contentAt(x, y);
    return inner != nullptr ? inner->press(x, y) : 0;
}

int NYM_Frame::release(int x, int y) {
    NYM_Widget* inner = contentAt(x, y);
    return inner != nullptr ? inner->release(x, y) : 0;
}

int NYM_Frame::rightPress(int x, int y) {
    NYM_Widget* inner = contentAt(x, y);
    return inner != nullptr ? inner->rightPress(x, y) : 0;
}

int NYM_Frame::rightRelease(int x, int y) {
    NYM_Widget* inner = contentAt(x, y);
    return inner != nullptr ? inner->rightRelease(x, y) : 0;
}

void NYM_Frame::pointerMove(int x, int y) {
    if (NYM_Widget* inner = contentAt(x, y)) {
        inner->pointerMove(x, y);
    }
}
