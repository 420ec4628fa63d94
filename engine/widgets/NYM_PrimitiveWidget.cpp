/*
 * Tracks whether the pointer is over a childless widget and acts only when it crosses the edge.
 * pointerMove marks the entry once, runs the enter callback with its two data values, shows the
 * tool tip and becomes the graphics system's pointer widget. checkLeave undoes these when a later
 * point lies outside, then runs the leave callback. The tool tip text is looked up each time the
 * tip is shown. The shown flag lets hideToolTip, which also runs at destruction, clear only a tip
 * this widget put up.
 */
#include "engine/widgets/NYM_PrimitiveWidget.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/StringTable.h"
#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/WidgetAttributes.h"

namespace WA = WidgetAttributes;

namespace {

// The tool tip sits below and right of the pointer, padded around its text.
constexpr int kToolTipOffset = 16;
constexpr int kToolTipPadding = 3;

} // namespace

NYM_PrimitiveWidget::~NYM_PrimitiveWidget() {
    hideToolTip();
}

void NYM_PrimitiveWidget::setCallback(int attribute, NYM_WidgetCallback callback) {
    if (attribute == WA::kEnterCallback) {
        enterCallback_ = std::move(callback);
    } else if (attribute == WA::kLeaveCallback) {
        leaveCallback_ = std::move(callback);
    }
}

void NYM_PrimitiveWidget::setValue(int attribute, std::intptr_t value) {
    switch (attribute) {
    case WA::kEnterData1:
        enterData1_ = value;
        break;
    case WA::kEnterData2:
        enterData2_ = value;
        break;
    case WA::kLeaveData1:
        leaveData1_ = value;
        break;
    case WA::kLeaveData2:
        leaveData2_ = value;
        break;
    default:
        NYM_Widget::setValue(attribute, value);
        break;
    }
}

void NYM_PrimitiveWidget::update() {
    clearNeedsUpdate();
    redraw();
    if (parent_ != nullptr) {
        parent_->update();
    }
}

void NYM_PrimitiveWidget::pointerMove(int x, int y) {
    // Further moves inside do nothing until checkLeave resets the flag, so the enter callback runs
    // once per visit.
    if (pointerInside_ || !contains(x, y)) {
        return;
    }
    pointerInside_ = true;
    if (enterCallback_) {
        enterCallback_(this, enterData1_, enterData2_);
    }
    showToolTip();
    if (GraphicsSystem* system = GraphicsSystem::current()) {
        system->setPointerWidget(this);
    }
}

void NYM_PrimitiveWidget::checkLeave(int x, int y) {
    if (!pointerInside_ || contains(x, y)) {
        return;
    }
    pointerInside_ = false;
    GraphicsSystem* system = GraphicsSystem::current();
    // The pointer widget is cleared only while it is still this one, so a widget entered since
    // then keeps it.
    if (system != nullptr && system->getPointerWidget() == this) {
        system->setPointerWidget(nullptr);
    }
    hideToolTip();
    if (leaveCallback_) {
        leaveCallback_(this, leaveData1_, leaveData2_);
    }
}

void NYM_PrimitiveWidget::setToolTip(int subtable, int entry) {
    toolTipSubtable_ = subtable;
    toolTipEntry_ = entry;
}

std::string NYM_PrimitiveWidget::toolTipText() const {
    if (toolTipSubtable_ < 0) {
        return std::string();
    }
    return StringTable::instance().getString(toolTipSubtable_, toolTipEntry_);
}

void NYM_PrimitiveWidget::showToolTip() {
    GraphicsSystem* system = GraphicsSystem::current();
    const std::string text = toolTipText();
    if (text.empty() || system == nullptr) {
        return;
    }
    GraphicsSystem::ToolTip tip;
    tip.text = text;
    tip.font = system->getFont();
    // Example: text 40 by 12 pixels makes a 46 by 18 tip, placed 16 pixels right of and below the
    // pointer, with the text 3 pixels in.
    tip.width = system->textWidth(text) + 2 * kToolTipPadding;
    tip.height = system->textHeight(text) + 2 * kToolTipPadding;
    tip.x = system->mouseX() + kToolTipOffset;
    tip.y = system->mouseY() + kToolTipOffset;
    tip.textOffsetX = kToolTipPadding;
    tip.textOffsetY = kToolTipPadding;
    // Without both system colours, the tip keeps its default colours.
    if (system->yellow() != nullptr && system->black() != nullptr) {
        tip.background = *system->yellow();
        tip.textColor = *system->black();
    }
    system->setToolTip(tip);
    toolTipShown_ = true;
}

void NYM_PrimitiveWidget::hideToolTip() {
    if (!toolTipShown_) {
        return;
    }
    toolTipShown_ = false;
    if (GraphicsSystem* system = GraphicsSystem::current()) {
        system->setToolTip(GraphicsSystem::ToolTip{});
    }
}
