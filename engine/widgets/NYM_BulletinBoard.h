#pragma once

#include "engine/widgets/NYM_ManagerWidget.h"

// A manager that places each child at its position in the board (attributes 51 and 52). Its
// own size comes from attributes 5 and 6, or from its background shape; attribute 67 tiles
// that shape over the board. Input goes to the children under the point in the order they
// were added until one handles it; a release nobody handled goes to the release callback
// (42) with the board and the point.
class NYM_BulletinBoard : public NYM_ManagerWidget {
public:
    NYM_BulletinBoard() = default;

    int classCode() const override { return kBulletinBoardClass; }
    void setCallback(int attribute, NYM_WidgetCallback callback) override;
    void setShape(int attribute, NYM_BaseShape* shape) override;
    void setValue(int attribute, std::intptr_t value) override;
    void draw() override;
    int press(int x, int y) override;
    int release(int x, int y) override;
    int rightPress(int x, int y) override;
    int rightRelease(int x, int y) override;
    void pointerMove(int x, int y) override;
    void layout() override;
    bool clipForChild(const NYM_Widget* child, int& left, int& top, int& right,
                      int& bottom) const override;

    bool tilesBackground() const { return tiled_; }

private:
    // Offers an event to each child under the point until one handles it.
    int offer(int x, int y, int (NYM_Widget::*handler)(int, int));

    NYM_WidgetCallback releaseCallback_;
    bool tiled_ = false;
};
