#pragma once

#include "engine/widgets/NYM_Widget.h"

#include <functional>
#include <vector>

class GraphicsSystem;

// A widget that holds and lays out children. It is transparent until a fill colour (22) or a
// background shape (1) is set. Boards, row-column boxes and frames own their children and
// destroy them with themselves.
class NYM_ManagerWidget : public NYM_Widget {
public:
    NYM_ManagerWidget() = default;
    // Destroys the children it owns; detaches the others.
    ~NYM_ManagerWidget() override;

    // 22 also makes the manager opaque.
    void setColour(int attribute, const NYM_Color& colour) override;
    // 1: the background shape; it makes the manager opaque.
    void setShape(int attribute, NYM_BaseShape* shape) override;
    // Lays out; when its size changed the parent lays out too; then redraws.
    void update() override;
    // Moves the children with it.
    void moveBy(int dx, int dy) override;
    // Passes the flag to the children.
    void setManaged(int flag) override;
    void childRemoved(NYM_Widget* child) override;
    NYM_ManagerWidget* asManager() override { return this; }

    // Slots 20 to 25.
    virtual void layout() = 0;
    // Appends and manages the child.
    virtual void insertChild(NYM_Widget* child);
    // Puts `replacement` where `old` was; `old` is detached and unmanaged, not destroyed.
    virtual void replaceChild(NYM_Widget* old, NYM_Widget* replacement);
    // Removes, unmanages and destroys the child, then updates at once (not queued).
    virtual void deleteChild(NYM_Widget* child);
    // insertChild, layout, then an update at once (not queued).
    virtual void addChild(NYM_Widget* child);
    // Unmanages every descendant.
    virtual void unmanageAll();

    // Lays the tree out as a root (no parent lays it out) and marks it laid out.
    void realize();

    const std::vector<NYM_Widget*>& children() const { return children_; }
    NYM_BaseShape* background() const { return background_; }
    bool isTransparent() const { return transparent_; }

protected:
    // Whether children are destroyed with the manager.
    void setOwnsChildren(bool owns) { ownsChildren_ = owns; }
    // Puts a child at (x, y), gives it this tree's top, lays a manager child out and marks
    // the child laid out.
    void placeChild(NYM_Widget* child, int x, int y);
    // Background: the shape at the corner (or tiled), else the fill colour; nothing when
    // transparent. Clipped to the manager.
    void drawBackground(bool tiled);
    // Draws every managed child in list order.
    void drawChildren();
    // Runs `draw` with the clip narrowed to this manager, restoring it after.
    void clipped(const std::function<void(GraphicsSystem&)>& draw);

    std::vector<NYM_Widget*> children_;
    NYM_BaseShape* background_ = nullptr;
    bool transparent_ = true;

private:
    bool ownsChildren_ = true;
};
