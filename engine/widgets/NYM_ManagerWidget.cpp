/*
 * Holds the child list shared by all managers, and the steps their subclasses build layout and
 * drawing from. Children join through insertChild, which takes them from any earlier parent. They
 * leave through childRemoved, replaceChild or deleteChild, and each of these paths keeps the
 * child's parent, top and managed flag in step with the list. update lays out, passes a size
 * change up to the parent, then redraws. drawBackground runs under clipped, which saves the
 * graphics system's clip, narrows it and restores it.
 */
#include "engine/widgets/NYM_ManagerWidget.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/widgets/WidgetAttributes.h"

#include <algorithm>

namespace WA = WidgetAttributes;

NYM_ManagerWidget::~NYM_ManagerWidget() {
    // The list is swapped out first, so any childRemoved call that reaches this manager during the
    // loop edits an empty list rather than the one being walked.
    std::vector<NYM_Widget*> children;
    children.swap(children_);
    for (NYM_Widget* child : children) {
        child->setParent(nullptr);
        if (ownsChildren_) {
            delete child;
        }
    }
}

void NYM_ManagerWidget::setColour(int attribute, const NYM_Color& colour) {
    if (attribute == WA::kColour) {
        transparent_ = false;
    }
    NYM_Widget::setColour(attribute, colour);
}

void NYM_ManagerWidget::setShape(int attribute, NYM_BaseShape* shape) {
    // Setting the same shape again does nothing, not even a redraw. Clearing the shape to null
    // redraws but leaves the manager opaque.
    if (attribute != WA::kShape || shape == background_) {
        return;
    }
    background_ = shape;
    if (shape != nullptr) {
        transparent_ = false;
    }
    redraw();
}

void NYM_ManagerWidget::update() {
    const int oldWidth = width_;
    const int oldHeight = height_;
    layout();
    // Only a change of size travels up, so a child whose layout keeps its size does not lay out
    // its parents again.
    if ((width_ != oldWidth || height_ != oldHeight) && parent_ != nullptr) {
        parent_->update();
    }
    redraw();
    clearNeedsUpdate();
}

void NYM_ManagerWidget::moveBy(int dx, int dy) {
    NYM_Widget::moveBy(dx, dy);
    for (NYM_Widget* child : children_) {
        child->moveBy(dx, dy);
    }
}

void NYM_ManagerWidget::setManaged(int flag) {
    NYM_Widget::setManaged(flag);
    for (NYM_Widget* child : children_) {
        child->setManaged(flag);
    }
}

void NYM_ManagerWidget::childRemoved(NYM_Widget* child) {
    std::erase(children_, child);
}

void NYM_ManagerWidget::insertChild(NYM_Widget* child) {
    if (child == nullptr || child == this) {
        return;
    }
    // Detaching from a former parent first keeps the widget in one child list. The find stops a
    // second insert from adding a duplicate.
    if (child->parent() != nullptr && child->parent() != this) {
        child->parent()->childRemoved(child);
    }
    if (std::find(children_.begin(), children_.end(), child) == children_.end()) {
        children_.push_back(child);
    }
    child->setParent(this);
    child->setTop(top_ != nullptr ? top_ : this);
    child->setManaged(1);
}

void NYM_ManagerWidget::replaceChild(NYM_Widget* old, NYM_Widget* replacement) {
    auto slot = std::find(children_.begin(), children_.end(), old);
    if (slot == children_.end() || replacement == nullptr || replacement == old) {
        return;
    }
    if (replacement->parent() != nullptr && replacement->parent() != this) {
        replacement->parent()->childRemoved(replacement);
    }
    // The replacement may already sit in this list. It is erased, and old is found again because
    // the erase can shift elements and invalidate the earlier iterator.
    std::erase(children_, replacement);
    slot = std::find(children_.begin(), children_.end(), old);
    *slot = replacement;
    old->setParent(nullptr);
    old->setManaged(0);
    old->setLaidOut(false);
    replacement->setParent(this);
    replacement->setTop(top_ != nullptr ? top_ : this);
    replacement->setManaged(1);
    layout();
    redraw();
    requestUpdate();
}

void NYM_ManagerWidget::deleteChild(NYM_Widget* child) {
    if (std::find(children_.begin(), children_.end(), child) == children_.end()) {
        return;
    }
    std::erase(children_, child);
    child->setParent(nullptr);
    child->setManaged(0);
    delete child;
    update();
}

// The new child is laid out and its parents resized before the call returns, so a caller
// may place things by the new size at once.
void NYM_ManagerWidget::addChild(NYM_Widget* child) {
    insertChild(child);
    layout();
    update();
}

void NYM_ManagerWidget::unmanageAll() {
    for (NYM_Widget* child : children_) {
        child->setManaged(0);
        if (NYM_ManagerWidget* manager = child->asManager()) {
            manager->unmanageAll();
        }
    }
}

void NYM_ManagerWidget::realize() {
    if (top_ == nullptr) {
        top_ = this;
    }
    layout();
    setLaidOut(true);
}

void NYM_ManagerWidget::placeChild(NYM_Widget* child, int x, int y) {
    child->place(x, y);
    child->setTop(top_);
    if (NYM_ManagerWidget* manager = child->asManager()) {
        manager->layout();
    }
    child->setLaidOut(true);
}

void NYM_ManagerWidget::clipped(const std::function<void(GraphicsSystem&)>& draw) {
    GraphicsSystem* system = GraphicsSystem::current();
    if (system == nullptr) {
        return;
    }
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    system->getClipRect(left, top, right, bottom);
    // The manager's rectangle becomes the clip while draw runs. The saved clip is put back after,
    // so siblings drawn later are not cut.
    system->clipTo(x_, y_, this->right(), this->bottom());
    draw(*system);
    system->setClipRect(left, top, right, bottom);
}

void NYM_ManagerWidget::drawBackground(bool tiled) {
    if (transparent_) {
        return;
    }
    clipped([&](GraphicsSystem& system) {
        if (background_ == nullptr) {
            system.setColor(colour_);
            system.fillRect(x_, y_, right(), bottom());
            return;
        }
        const int stepX = background_->width();
        const int stepY = background_->height();
        // Falls back to one draw at the corner when tiling is off or the shape has no positive
        // size, since a zero step would never advance the loops.
        if (!tiled || stepX <= 0 || stepY <= 0) {
            background_->draw(x_, y_);
            return;
        }
        // Example: from x_ 0 with right() 50 and 16-pixel tiles, tiles are drawn at 0, 16, 32 and
        // 48. The last one overhangs and the clip cuts it.
        for (int ty = y_; ty <= bottom(); ty += stepY) {
            for (int tx = x_; tx <= right(); tx += stepX) {
                background_->draw(tx, ty);
            }
        }
    });
}

void NYM_ManagerWidget::drawChildren() {
    for (NYM_Widget* child : children_) {
        if (child->isManaged()) {
            child->draw();
        }
    }
}
