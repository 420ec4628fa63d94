#pragma once

#include "editor/MapEditing.h"
#include "editor/tools/EditorTool.h"

// Makes the topmost tile under the pointer the current tile, as Ctrl+click does.
class PickerTool : public EditorTool {
public:
    std::string id() const override { return "picker"; }
    std::string text() const override { return "P&icker"; }
    std::string statusTip() const override {
        return "Make the topmost tile under the pointer the current tile (also Ctrl+click)";
    }
    std::string shortcut() const override { return "I"; }
    ToolCursor cursor() const override { return ToolCursor::picker; }
    void press(MapEditing& map, const ToolEvent& event) override { map.pickTile(event.x, event.y); }
};
