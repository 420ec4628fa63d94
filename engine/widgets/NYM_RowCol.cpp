/*
 * Stacks the managed children in a row, or in a column when the orientation value is non-zero.
 * Children are separated by the spacing and inset by the margins, and the box then sizes itself to
 * fit. Each setting change asks for an update instead of laying out at once. alignChildren can
 * then centre the children across the stacking direction. Input goes to the first child that
 * contains the point, and a release that no child handles goes to the release callback.
 */
#include "engine/widgets/NYM_RowCol.h"

#include "engine/widgets/WidgetAttributes.h"

#include <algorithm>

namespace WA = WidgetAttributes;

void NYM_RowCol::setCallback(int attribute, NYM_WidgetCallback callback) {
    if (attribute == WA::kReleaseCallback) {
        releaseCallback_ = std::move(callback);
    }
}

void NYM_RowCol::changeSetting(int& field, std::intptr_t value) {
    if (field == value) {
        return;
    }
    field = static_cast<int>(value);
    requestUpdate();
}

void NYM_RowCol::setValue(int attribute, std::intptr_t value) {
    switch (attribute) {
    case WA::kOrientation:
        if (column_ != (value != 0)) {
            column_ = value != 0;
            requestUpdate();
        }
        break;
    case WA::kSpacing:
        changeSetting(spacing_, value);
        break;
    case WA::kMarginX:
        changeSetting(marginX_, value);
        break;
    case WA::kMarginY:
        changeSetting(marginY_, value);
        break;
    case WA::kColumnAlignment:
        changeSetting(columnAlignment_, value);
        break;
    case WA::kRowAlignment:
        changeSetting(rowAlignment_, value);
        break;
    default:
        NYM_ManagerWidget::setValue(attribute, value);
        break;
    }
}

void NYM_RowCol::layout() {
    int cx = x_ + marginX_;
    int cy = y_ + marginY_;
    int width = 2 * marginX_;
    int height = 2 * marginY_;
    int widest = 0;
    int tallest = 0;
    int placed = 0;
    for (NYM_Widget* child : children_) {
        if (!child->isManaged()) {
            continue;
        }
        placeChild(child, cx, cy);
        widest = std::max(widest, child->width());
        tallest = std::max(tallest, child->height());
        if (column_) {
            cy += child->height() + spacing_;
            height += child->height() + spacing_;
        } else {
            cx += child->width() + spacing_;
            width += child->width() + spacing_;
        }
        ++placed;
    }
    // Spacing was added after every placed child, so the last one is taken back. Example: a column
    // of heights 10 and 20 with spacing 4 and margin 2 is 4 + 14 + 24 - 4 = 38 tall.
    if (column_) {
        // The cross size is the widest child, so narrower children stay at the left edge unless
        // they are centred.
        width += widest;
        if (placed > 0) {
            height -= spacing_;
        }
    } else {
        height += tallest;
        if (placed > 0) {
            width -= spacing_;
        }
    }
    width_ = width;
    height_ = height;
    alignChildren();
    setLaidOut(true);
}

void NYM_RowCol::alignChildren() {
    const bool centreAcross =
        column_ ? columnAlignment_ == WA::kCentreColumn : rowAlignment_ == WA::kCentreRow;
    if (!centreAcross) {
        return;
    }
    for (NYM_Widget* child : children_) {
        if (!child->isManaged()) {
            continue;
        }
        if (column_) {
            // Example: a 100-wide column with margin 5 shifts a 30-wide child by (100 - 10 - 30) /
            // 2 = 30. The widest child gets a shift of 0 and stays put.
            const int shift = (width_ - 2 * marginX_ - child->width()) / 2;
            if (shift > 0) {
                // placeChild runs again at the shifted spot, so a manager child lays out its own
                // children there.
                placeChild(child, child->x() + shift, child->y());
            }
        } else {
            const int shift = (height_ - 2 * marginY_ - child->height()) / 2;
            if (shift > 0) {
                placeChild(child, child->x(), child->y() + shift);
            }
        }
    }
}

void NYM_RowCol::draw() {
    if (!isLaidOut()) {
        return;
    }
    drawBackground(false);
    drawChildren();
}

NYM_Widget* NYM_RowCol::childAt(int x, int y) const {
    for (NYM_Widget* child : children_) {
        // The first match in list order wins, unmanaged children included. The rest are not tried,
        // even when that child does not handle the event.
        if (child->contains(x, y)) {
            return child;
        }
    }
    return nullptr;
}

int NYM_RowCol::press(int x, int y) {
    NYM_Widget* child = childAt(x, y);
    return child != nullptr ? child->press(x, y) : 0;
}

int NYM_RowCol::release(int x, int y) {
    NYM_Widget* child = childAt(x, y);
    if (child != nullptr && child->release(x, y) != 0) {
        return 1;
    }
    if (releaseCallback_) {
        releaseCallback_(this, x, y);
        return 1;
    }
    return 0;
}

int NYM_RowCol::rightPress(int x, int y) {
    NYM_Widget* child = childAt(x, y);
    return child != nullptr ? child->rightPress(x, y) : 0;
}

int NYM_RowCol::rightRelease(int x, int y) {
    NYM_Widget* child = childAt(x, y);
    return child != nullptr ? child->rightRelease(x, y) : 0;
}

void NYM_RowCol::pointerMove(int x, int y) {
    if (NYM_Widget* child = childAt(x, y)) {
        child->pointerMove(x, y);
    }
}
