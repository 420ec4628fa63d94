#pragma once

#include "engine/widgets/NYM_ManagerWidget.h"

// A manager around one content child, with margins (18, 19); a later child is drawn over the
// content at the same place. Transparent when made; a fill colour (22) makes it fill its whole
// rectangle, so the margins show as a border; attribute 25 makes it transparent again. Input
// reaches the content only inside the margins.
class NYM_Frame : public NYM_ManagerWidget {
public:
    NYM_Frame() = default;

    int classCode() const override { return kFrameClass; }
    void setShape(int attribute, NYM_BaseShape* shape) override;
    void setValue(int attribute, std::intptr_t value) override;
    void draw() override;
    int press(int x, int y) override;
    int release(int x, int y) override;
    int rightPress(int x, int y) override;
    int rightRelease(int x, int y) override;
    void pointerMove(int x, int y) override;
    void layout() override;

    NYM_Widget* content() const { return children_.empty() ? nullptr : children_.front(); }
    NYM_Widget* secondChild() const { return children_.size() < 2 ? nullptr : children_.back(); }
    int marginX() const { return marginX_; }
    int marginY() const { return marginY_; }

private:
    // The content, when (x, y) lies inside the margins.
    NYM_Widget* contentAt(int x, int y) const;

    int marginX_ = 0;
    int marginY_ = 0;
};
