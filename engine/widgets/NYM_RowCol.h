#pragma once

#include "engine/widgets/NYM_ManagerWidget.h"

// A manager that lines its children up in a row (orientation 0) or a column (16 non-zero),
// with spacing (17) between them and margins (18, 19) around them; its size always comes from
// that layout. Alignment 23 = 2 centres the children of a column horizontally, 24 = 0 centres
// the children of a row vertically. Input goes only to the first child under the point; a
// release it does not handle goes to the release callback (42).
class NYM_RowCol : public NYM_ManagerWidget {
public:
    NYM_RowCol() = default;

    int classCode() const override { return kRowColClass; }
    void setCallback(int attribute, NYM_WidgetCallback callback) override;
    void setValue(int attribute, std::intptr_t value) override;
    void draw() override;
    int press(int x, int y) override;
    int release(int x, int y) override;
    int rightPress(int x, int y) override;
    int rightRelease(int x, int y) override;
    void pointerMove(int x, int y) override;
    void layout() override;

    bool isColumn() const { return column_; }
    int spacing() const { return spacing_; }
    int marginX() const { return marginX_; }
    int marginY() const { return marginY_; }

private:
    NYM_Widget* childAt(int x, int y) const;
    // Sets an int layout setting; a change lays the box out again.
    void changeSetting(int& field, std::intptr_t value);
    void alignChildren();

    NYM_WidgetCallback releaseCallback_;
    bool column_ = false;
    int spacing_ = 0;
    int marginX_ = 0;
    int marginY_ = 0;
    int columnAlignment_ = 0;
    int rowAlignment_ = 1;
};
