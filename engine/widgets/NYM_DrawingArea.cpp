/*
 * Sends a drawing area's drawing, pointer and key events to callbacks, one per event, kept in a
 * fixed array indexed from kFirstCallback. It also keeps an attached client told of size changes
 * and of destruction. Every handler goes through call, which reports whether a callback ran, so
 * the pointer handlers return 1 only when one exists. A right release first tries the drop
 * callback while a drag shape is held. draw uses the draw callback with the two stored data
 * values, and otherwise fills the rectangle with the colour.
 */
#include "engine/widgets/NYM_DrawingArea.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/widgets/NYM_DrawingAreaClient.h"
#include "engine/widgets/WidgetAttributes.h"

namespace WA = WidgetAttributes;

namespace {

constexpr int kKeyDownMessage = 256;

bool isAreaCallback(int attribute) {
    return attribute >= NYM_DrawingArea::kFirstCallback &&
           attribute <= NYM_DrawingArea::kLastCallback;
}

} // namespace

NYM_DrawingArea::~NYM_DrawingArea() {
    // The link is cleared before the notice, so the client is told while the area is already
    // detached, as the client's contract states.
    if (NYM_DrawingAreaClient* client = client_) {
        client_ = nullptr;
        client->drawingAreaDestroyed(this);
    }
}

void NYM_DrawingArea::setCallback(int attribute, NYM_WidgetCallback callback) {
    if (isAreaCallback(attribute)) {
        // Attribute 41 lands in slot 0 and 48 in slot 7. Attributes outside that range go on to
        // the primitive widget's enter and leave handling.
        callbacks_[attribute - kFirstCallback] = std::move(callback);
        return;
    }
    NYM_PrimitiveWidget::setCallback(attribute, std::move(callback));
}

bool NYM_DrawingArea::hasCallback(int attribute) const {
    return isAreaCallback(attribute) && static_cast<bool>(callbacks_[attribute - kFirstCallback]);
}

bool NYM_DrawingArea::call(int attribute, std::intptr_t first, std::intptr_t second) {
    if (!hasCallback(attribute)) {
        return false;
    }
    // A callback may replace itself (the map view switching drag scrolling); call a copy.
    const NYM_WidgetCallback callback = callbacks_[attribute - kFirstCallback];
    callback(this, first, second);
    return true;
}

void NYM_DrawingArea::setValue(int attribute, std::intptr_t value) {
    switch (attribute) {
    case WA::kAreaDrawData1:
        drawData1_ = value;
        break;
    case WA::kAreaDrawData2:
        drawData2_ = value;
        break;
    case WA::kWidth:
    case WA::kHeight: {
        const int oldWidth = width_;
        const int oldHeight = height_;
        NYM_PrimitiveWidget::setValue(attribute, value);
        // The sizes are compared after the base class has stored the value, so the client hears
        // only of a real change. Setting the same width again tells it nothing.
        if ((width_ != oldWidth || height_ != oldHeight) && client_ != nullptr) {
            client_->drawingAreaResized(this);
        }
        break;
    }
    default:
        NYM_PrimitiveWidget::setValue(attribute, value);
        break;
    }
}

void NYM_DrawingArea::draw() {
    if (!isLaidOut() || width_ == 0 || height_ == 0) {
        return;
    }
    if (call(WA::kAreaDraw, drawData1_, drawData2_)) {
        return;
    }
    if (GraphicsSystem* system = GraphicsSystem::current()) {
        system->setColor(colour_);
        system->fillRect(x_, y_, right(), bottom());
    }
}

int NYM_DrawingArea::press(int x, int y) {
    return call(WA::kAreaPress, x, y) ? 1 : 0;
}

int NYM_DrawingArea::release(int x, int y) {
    return call(WA::kAreaRelease, x, y) ? 1 : 0;
}

int NYM_DrawingArea::rightPress(int x, int y) {
    return call(WA::kAreaRightPress, x, y) ? 1 : 0;
}

int NYM_DrawingArea::rightRelease(int x, int y) {
    GraphicsSystem* system = GraphicsSystem::current();
    // When no drop callback exists, the event falls through to the right-release callback even
    // while a drag shape is held.
    if (system != nullptr && system->dragShape() != nullptr && call(WA::kAreaDrop, x, y)) {
        return 1;
    }
    return call(WA::kAreaRightRelease, x, y) ? 1 : 0;
}

void NYM_DrawingArea::pointerMove(int x, int y) {
    call(WA::kAreaPointerMove, x, y);
    NYM_PrimitiveWidget::pointerMove(x, y);
}

void NYM_DrawingArea::keyEvent(int message, int key, int flags) {
    if (message == kKeyDownMessage) {
        call(WA::kAreaKey, key, flags);
    }
}
