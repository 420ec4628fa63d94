/*
 * A widget that draws a borrowed shape and turns a press into a callback. Attributes set the
 * shape, the scaling mode and the two values handed to the callback; each visible change queues a
 * redraw. Drawing needs a laid-out label with a shape, and scaled drawing also needs a non-empty
 * rectangle.
 */
#include "engine/widgets/NYM_ShapeLabel.h"

#include "engine/shapes/NYM_BaseShape.h"
#include "engine/widgets/WidgetAttributes.h"

namespace WA = WidgetAttributes;

void NYM_ShapeLabel::setCallback(int attribute, NYM_WidgetCallback callback) {
    if (attribute == WA::kPressCallback) {
        pressCallback_ = std::move(callback);
        return;
    }
    NYM_PrimitiveWidget::setCallback(attribute, std::move(callback));
}

void NYM_ShapeLabel::setShape(int attribute, NYM_BaseShape* shape) {
    // Setting the same shape again does not redraw; a null shape makes the label draw nothing.
    if (attribute == WA::kShape && shape != shape_) {
        shape_ = shape;
        redraw();
    }
}

void NYM_ShapeLabel::setValue(int attribute, std::intptr_t value) {
    switch (attribute) {
    case WA::kCallbackValue:
        callbackValue_ = value;
        break;
    case WA::kClientData:
        clientData_ = value;
        break;
    case WA::kScaled:
        // Only a real change of the flag redraws.
        if (scaled_ != (value != 0)) {
            scaled_ = value != 0;
            redraw();
        }
        break;
    default:
        NYM_PrimitiveWidget::setValue(attribute, value);
        break;
    }
}

void NYM_ShapeLabel::draw() {
    if (shape_ == nullptr || !isLaidOut()) {
        return;
    }
    if (scaled_) {
        // Stretched between the inclusive corners of the label, so an empty label draws nothing.
        if (width_ > 0 && height_ > 0) {
            shape_->drawStretched(x_, y_, right(), bottom());
        }
        return;
    }
    shape_->draw(x_, y_);
}

int NYM_ShapeLabel::press(int /*x*/, int /*y*/) {
    if (!pressCallback_) {
        return 0;
    }
    // The callback may destroy this label (a palette rebuilt on a pick); copy it first.
    const NYM_WidgetCallback callback = pressCallback_;
    // The press counts as handled whether or not the callback acts on it.
    callback(this, callbackValue_, clientData_);
    return 1;
}
