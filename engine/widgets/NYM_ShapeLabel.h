#pragma once

#include "engine/widgets/NYM_PrimitiveWidget.h"

// Shows a shape (1) at its corner, or scaled into its rectangle (66). A press calls the press
// callback (7) with the label, the callback value (8) and the client data (9) and counts as
// handled; without a callback the press is not handled, so a board offers it further.
class NYM_ShapeLabel : public NYM_PrimitiveWidget {
public:
    NYM_ShapeLabel() = default;

    int classCode() const override { return kShapeLabelClass; }
    void setCallback(int attribute, NYM_WidgetCallback callback) override;
    void setShape(int attribute, NYM_BaseShape* shape) override;
    void setValue(int attribute, std::intptr_t value) override;
    void draw() override;
    int press(int x, int y) override;

    NYM_BaseShape* shape() const { return shape_; }
    bool isScaled() const { return scaled_; }
    std::intptr_t callbackValue() const { return callbackValue_; }
    std::intptr_t clientData() const { return clientData_; }

private:
    NYM_BaseShape* shape_ = nullptr;
    NYM_WidgetCallback pressCallback_;
    std::intptr_t callbackValue_ = 0;
    std::intptr_t clientData_ = 0;
    bool scaled_ = false;
};
