#pragma once

#include "editor/tools/EditorTool.h"

// Selects the map object on a tile (repeated clicks step through the objects sharing it)
// and drags it to another tile; the move is one undo step.
class ObjectTool : public EditorTool {
public:
    std::string id() const override { return "object"; }
    std::string text() const override { return "&Object"; }
    std::string statusTip() const override {
        return "Click an object to select it (again for the next on the tile); drag it to move "
               "it; Delete removes it, the arrow keys nudge it";
    }
    std::string shortcut() const override { return "O"; }
    void press(MapEditing& map, const ToolEvent& event) override;
    void motion(MapEditing& map, const ToolEvent& event) override;
    void release(MapEditing& map, const ToolEvent& event) override;
    void cancel(MapEditing& map) override;

private:
    bool pressed = false;
    bool moved = false;
    bool pressedOnSelected = false;
    int startCol = 0;
    int startRow = 0;
    int endCol = 0;
    int endRow = 0;
};
