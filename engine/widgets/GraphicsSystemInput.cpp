// Input routing and redraw lists of every graphics system: the host window's handlers hand
// keys and mouse events in, and they go to the current screen, the popup, root and focus
// widgets; widgets waiting to be laid out or drawn again are worked off once per frame.
//
// These members of the graphics system live with the widget toolkit they drive, so that the
// graphics layer below needs nothing of the toolkit.
#include "engine/gfx/GraphicsSystem.h"

#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/NYM_PrimitiveWidget.h"
#include "engine/widgets/NYM_Screen.h"
#include "engine/widgets/NYM_Widget.h"

#include <algorithm>
#include <cstdio>

namespace {

// Enough passes for any real cascade of layouts; a widget that keeps asking for an update
// from inside its own update would otherwise hold the frame loop forever.
constexpr size_t kMaxUpdatesPerPass = 100000;

bool isListed(const std::vector<NYM_Widget*>& list, const NYM_Widget* widget) {
    return std::find(list.begin(), list.end(), widget) != list.end();
}

void nullOut(std::vector<NYM_Widget*>& list, const NYM_Widget* widget) {
    std::replace(list.begin(), list.end(), const_cast<NYM_Widget*>(widget),
                 static_cast<NYM_Widget*>(nullptr));
}

} // namespace

// --- keys ---

void GraphicsSystem::keyDown(int key, int flags) {
    if (key == kShiftKey) {
        if (shiftDown_ != 0) {
            return; // auto-repeat
        }
        shiftDown_ = 1;
    } else if (key == kCtrlKey) {
        ctrlDown_ = 1;
    } else if (key == kAltKey) {
        altDown_ = 1;
    }
    if (currentScreen_ != nullptr && currentScreen_->onHotKey(kKeyDownMessage, key, flags) != 0) {
        return;
    }
    if (focusWidget_ != nullptr) {
        focusWidget_->keyEvent(kKeyDownMessage, key, flags);
    }
}

void GraphicsSystem::keyUp(int key, int flags) {
    if (key == kShiftKey) {
        shiftDown_ = 0;
    } else if (key == kCtrlKey) {
        ctrlDown_ = 0;
    } else if (key == kAltKey) {
        altDown_ = 0;
    }
    if (currentScreen_ != nullptr) {
        currentScreen_->onHotKey(kKeyUpMessage, key, flags);
    }
}

void GraphicsSystem::keyChar(int character, int flags) {
    const bool plainTyping = altDown_ == 0 && ctrlDown_ == 0;
    if (focusWidget_ != nullptr && plainTyping &&
        focusWidget_->classCode() == NYM_Widget::kLineEditClass) {
        focusWidget_->keyEvent(kCharMessage, character, flags);
        return;
    }
    if (currentScreen_ != nullptr &&
        currentScreen_->onHotKey(kCharMessage, character, flags) != 0) {
        return;
    }
    if (focusWidget_ != nullptr) {
        focusWidget_->keyEvent(kCharMessage, character, flags);
    }
}

// --- mouse ---

void GraphicsSystem::leftButtonDown(int x, int y) {
    setMousePosition(x, y);
    leftButtonDown_ = 1;
    leftPressX_ = x;
    leftPressY_ = y;
    if (NYM_Widget* target = popupWidget_ != nullptr ? popupWidget_ : rootWidget_) {
        target->press(x, y);
    }
}

void GraphicsSystem::leftButtonUp(int x, int y) {
    setMousePosition(x, y);
    leftButtonDown_ = 0;
    NYM_Widget* target = popupWidget_ != nullptr ? popupWidget_ : rootWidget_;
    if (target == nullptr || target->release(leftPressX_, leftPressY_) != 0) {
        return;
    }
    // The first release may have changed the tree; ask again who takes input.
    if ((target = popupWidget_ != nullptr ? popupWidget_ : rootWidget_) != nullptr) {
        target->release(x, y);
    }
}

void GraphicsSystem::rightButtonDown(int x, int y) {
    setMousePosition(x, y);
    rightButtonDown_ = 1;
    rightPressX_ = x;
    rightPressY_ = y;
    if (NYM_Widget* target = popupWidget_ != nullptr ? popupWidget_ : rootWidget_) {
        target->rightPress(x, y);
    }
}

void GraphicsSystem::rightButtonUp(int x, int y) {
    setMousePosition(x, y);
    rightButtonDown_ = 0;
    NYM_Widget* target = popupWidget_ != nullptr ? popupWidget_ : rootWidget_;
    if (target != nullptr && target->rightRelease(rightPressX_, rightPressY_) == 0) {
        if ((target = popupWidget_ != nullptr ? popupWidget_ : rootWidget_) != nullptr) {
            target->rightRelease(x, y);
        }
    }
    setDragShape(nullptr);
    requestUpdate();
}

void GraphicsSystem::mouseMove(int x, int y) {
    setMousePosition(x, y);
    if (pointerWidget_ != nullptr) {
        // Only primitives become the pointer widget.
        static_cast<NYM_PrimitiveWidget*>(pointerWidget_)->checkLeave(x, y);
    }
    if (rootWidget_ != nullptr) {
        rootWidget_->pointerMove(x, y);
    }
}

// --- redraw lists ---

void GraphicsSystem::queueRedraw(NYM_Widget* widget) {
    if (widget == nullptr) {
        return;
    }
    const bool listed = widget->needsRedraw() && isListed(redrawList_, widget);
    widget->markNeedsRedraw();
    addDirtyRect(widget->x(), widget->y(), widget->right(), widget->bottom());
    if (!listed) {
        redrawList_.push_back(widget);
    }
}

void GraphicsSystem::queueUpdate(NYM_Widget* widget) {
    if (widget == nullptr) {
        return;
    }
    const bool listed = widget->needsUpdate() && isListed(updateList_, widget);
    widget->markNeedsUpdate();
    if (!listed) {
        updateList_.push_back(widget);
    }
}

int GraphicsSystem::processRedraws() {
    const bool hadEntries = !updateList_.empty() || !redrawList_.empty();

    // Updates may queue further updates (a child's change lays out its parents); those are
    // worked off in the same pass.
    size_t index = 0;
    for (; index < updateList_.size() && index < kMaxUpdatesPerPass; ++index) {
        NYM_Widget* widget = updateList_[index];
        if (widget != nullptr && widget->needsUpdate()) {
            widget->update();
        }
    }
    if (index < updateList_.size()) {
        std::printf("processRedraws: %zu updates left for the next frame\n",
                    updateList_.size() - index);
        std::fflush(stdout);
        updateList_.erase(updateList_.begin(), updateList_.begin() + index);
    } else {
        updateList_.clear();
    }

    // Widgets queued while this pass draws wait for the next frame, so a widget that keeps
    // asking for a redraw from its own drawing cannot hold the frame loop.
    bool drewInRoot = false;
    const size_t queued = redrawList_.size();
    for (index = 0; index < queued; ++index) {
        NYM_Widget* widget = redrawList_[index];
        if (widget == nullptr || !widget->needsRedraw()) {
            continue;
        }
        widget->clearNeedsRedraw();
        // Only widgets of the tree on show (or of the popup over it) are drawn.
        NYM_Widget* top = widget->top();
        if (top == nullptr || (top != rootWidget_ && top != popupWidget_)) {
            continue;
        }
        widget->drawInPlace();
        if (redrawList_[index] != nullptr && widget->needsRedraw()) {
            std::printf("processRedraws: a widget asked for a redraw while drawing\n");
            std::fflush(stdout);
        }
        if (top == rootWidget_ && widget != popupWidget_) {
            drewInRoot = true;
        }
    }
    redrawList_.erase(redrawList_.begin(), redrawList_.begin() + static_cast<ptrdiff_t>(queued));
    if (drewInRoot && popupWidget_ != nullptr) {
        popupWidget_->drawInPlace();
    }
    return hadEntries ? 1 : 0;
}

void GraphicsSystem::removeWidget(NYM_Widget* widget) {
    if (widget == nullptr) {
        return;
    }
    nullOut(redrawList_, widget);
    nullOut(updateList_, widget);
    if (popupWidget_ == widget) {
        popupWidget_ = nullptr;
    }
    if (rootWidget_ == widget) {
        rootWidget_ = nullptr;
    }
    if (focusWidget_ == widget) {
        focusWidget_ = nullptr;
    }
    if (pointerWidget_ == widget) {
        pointerWidget_ = nullptr;
    }
}

bool GraphicsSystem::isQueuedForRedraw(const NYM_Widget* widget) const {
    return widget != nullptr && isListed(redrawList_, widget);
}

bool GraphicsSystem::isQueuedForUpdate(const NYM_Widget* widget) const {
    return widget != nullptr && isListed(updateList_, widget);
}

void GraphicsSystem::forgetWidget(NYM_Widget* widget) {
    for (GraphicsSystem* system : liveSystems()) {
        system->removeWidget(widget);
    }
}

GraphicsSystem* GraphicsSystem::drawing(const NYM_Widget* top) {
    for (GraphicsSystem* system : liveSystems())
        if (top != nullptr && (system->rootWidget_ == top || system->popupWidget_ == top))
            return system;
    return current();
}

void GraphicsSystem::forgetScreen(NYM_Screen* screen) {
    for (GraphicsSystem* system : liveSystems()) {
        if (system->currentScreen_ == screen) {
            system->currentScreen_ = nullptr;
        }
    }
}

// --- popup, focus, root and screen ---

void GraphicsSystem::setPopup(NYM_Widget* widget, int x, int y) {
    if (widget == popupWidget_) {
        return;
    }
    if (popupWidget_ != nullptr && rootWidget_ != nullptr) {
        queueRedraw(rootWidget_);
    }
    popupWidget_ = widget;
    if (widget != nullptr) {
        queueRedraw(widget);
        constexpr int kXAttribute = 3;
        constexpr int kYAttribute = 4;
        widget->setValue(kXAttribute, x);
        widget->setValue(kYAttribute, y);
        if (NYM_ManagerWidget* manager = widget->asManager()) {
            manager->layout();
        }
        widget->setLaidOut(true);
        queueRedraw(widget);
    }
    focusWidget_ = nullptr;
    requestUpdate();
}

void GraphicsSystem::setFocus(NYM_Widget* widget) {
    if (widget == focusWidget_) {
        return;
    }
    NYM_Widget* old = focusWidget_;
    focusWidget_ = widget;
    if (old != nullptr) {
        old->focusOut();
    }
    if (widget != nullptr) {
        widget->focusIn();
    }
}

void GraphicsSystem::setRootWidget(NYM_Widget* widget) {
    rootWidget_ = widget;
}

void GraphicsSystem::setScreen(NYM_Screen* screen) {
    focusWidget_ = nullptr;
    rootWidget_ = screen != nullptr ? screen->rootWidget() : nullptr;
    currentScreen_ = screen;
    if (rootWidget_ != nullptr) {
        queueRedraw(rootWidget_);
    }
}
