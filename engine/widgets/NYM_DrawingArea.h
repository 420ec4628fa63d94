#pragma once

#include "engine/widgets/NYM_PrimitiveWidget.h"

#include <array>

class NYM_DrawingAreaClient;

// A rectangle that someone else draws in: the draw callback (48, with client data 49 and 50)
// draws it, or it is filled with its colour. Pointer events go to callbacks by event number:
// 41 press, 42 release, 43 right press, 44 right release, 45 pointer move, 46 key down,
// 47 drop (a right release while the graphics system holds a drag shape). A client view
// (NYM_DrawingAreaClient) is told when the area's size changes or the area goes away.
class NYM_DrawingArea : public NYM_PrimitiveWidget {
public:
    static constexpr int kFirstCallback = 41;
    static constexpr int kLastCallback = 48;

    NYM_DrawingArea() = default;
    // Tells the client the area is gone.
    ~NYM_DrawingArea() override;

    int classCode() const override { return kDrawingAreaClass; }
    void setCallback(int attribute, NYM_WidgetCallback callback) override;
    // 5 and 6 also tell the client; 49 and 50 are the draw callback's client data.
    void setValue(int attribute, std::intptr_t value) override;
    void draw() override;
    int press(int x, int y) override;
    int release(int x, int y) override;
    int rightPress(int x, int y) override;
    int rightRelease(int x, int y) override;
    void pointerMove(int x, int y) override;
    void keyEvent(int message, int key, int flags) override;

    void setClient(NYM_DrawingAreaClient* client) { client_ = client; }
    NYM_DrawingAreaClient* client() const { return client_; }
    bool hasCallback(int attribute) const;

private:
    // Calls the callback of an event; false when there is none.
    bool call(int attribute, std::intptr_t first, std::intptr_t second);

    std::array<NYM_WidgetCallback, kLastCallback - kFirstCallback + 1> callbacks_;
    std::intptr_t drawData1_ = 0;
    std::intptr_t drawData2_ = 0;
    NYM_DrawingAreaClient* client_ = nullptr;
};
