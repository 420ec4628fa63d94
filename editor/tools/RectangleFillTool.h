/*
 * Declares the rectangle fill tool, whose state is the drag. A press sets dragging and the start
 * point, each move updates the end point and the outline, and release fills the box between the
 * two map points, while cancel only clears the outline.
 */
#pragma once

#include "editor/tools/EditorTool.h"

// Fills the dragged box with the current tile, outlining it while the drag lasts.
class RectangleFillTool : public EditorTool {
public:
    std::string id() const override { return "rectangle-fill"; }
    std::string text() const override { return "&Rectangle Fill"; }
    std::string statusTip() const override { return "Drag a box to fill with the current tile"; }
    std::string shortcut() const override { return "R"; }
    ToolCursor cursor() const override { return ToolCursor::crosshair; }
    void press(MapEditing& map, const ToolEvent& event) override;
    void motion(MapEditing& map, const ToolEvent& event) override;
    void release(MapEditing& map, const ToolEvent& event) override;
    void cancel(MapEditing& map) override;

private:
    // Guards motion, release and cancel, so events after a cancel or without a press are ignored.
    bool dragging = false;
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
};
