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
    // The tool tip shown while the pointer is inside: the text of `entry` in string subtable
    // `subtable`, looked up when shown; a negative subtable means none.
    void setToolTip(int subtable, int entry);
    // The tool tip's text as the string table gives it now; empty without a tool tip.
    std::string toolTipText() const;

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
    int toolTipSubtable_ = -1;
    int toolTipEntry_ = 0;
};
