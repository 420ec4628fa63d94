#pragma once

#include "editor/tools/EditorTool.h"

// Drags a box of tiles into the selection (Shift adds, Ctrl takes away), or, pressed inside
// the selection, moves what it holds.
class SelectTool : public EditorTool {
public:
    std::string id() const override { return "select"; }
    std::string text() const override { return "&Select"; }
    std::string statusTip() const override {
        return "Drag a box to select tiles (Shift adds, Ctrl takes away); drag the selection to "
               "move it";
    }
    std::string shortcut() const override { return "S"; }
    ToolCursor cursor() const override { return ToolCursor::crosshair; }
    bool takesShiftAndCtrl() const override { return true; }
    void press(MapEditing& map, const ToolEvent& event) override;
    void motion(MapEditing& map, const ToolEvent& event) override;
    void release(MapEditing& map, const ToolEvent& event) override;
    void cancel(MapEditing& map) override;

private:
    enum class Drag { none, selecting, moving };
    void showDrag(MapEditing& map);

    Drag drag = Drag::none;
    bool adding = false;
    bool subtracting = false;
    int startCol = 0;
    int startRow = 0;
    int endCol = 0;
    int endRow = 0;
};
