#pragma once

#include "engine/widgets/NYM_Widget.h"

#include <string>

// A widget without children. It tells the pointer entering (enter callback 10 with client
// data 12 and 13, tool tip) and leaving it (leave callback 11 with client data 14 and 15).
class NYM_PrimitiveWidget : public NYM_Widget {
public:
    NYM_PrimitiveWidget() = default;
    ~NYM_PrimitiveWidget() override;

    void setCallback(int attribute, NYM_WidgetCallback callback) override;
    void setValue(int attribute, std::intptr_t value) override;
    // Clears needs update, redraws and lets the parent lay out again.
    void update() override;
    // The pointer entered: enter callback, tool tip, pointer widget of the graphics system.
    void pointerMove(int x, int y) override;
    // Slot 20: the pointer is at (x, y); when outside, the widget is left.
    virtual void checkLeave(int x, int y);

    bool isPointerInside() const { return pointerInside_; }
    // The tool tip shown while the pointer is inside (empty: none).
    void setToolTipText(const std::string& text) { toolTipText_ = text; }
    const std::string& toolTipText() const { return toolTipText_; }

private:
    void showToolTip();
    void hideToolTip();

    NYM_WidgetCallback enterCallback_;
    NYM_WidgetCallback leaveCallback_;
    std::intptr_t enterData1_ = 0;
    std::intptr_t enterData2_ = 0;
    std::intptr_t leaveData1_ = 0;
    std::intptr_t leaveData2_ = 0;
    bool pointerInside_ = false;
    bool toolTipShown_ = false;
    std::string toolTipText_;
};
