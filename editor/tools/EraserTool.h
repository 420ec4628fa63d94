/*
 * Declares the eraser tool, which erases on press and on every drag move. It does not override
 * takesShiftAndCtrl, so Shift and Ctrl keep the map screen's meaning. Release and cancel keep
 * EditorTool's empty defaults.
 */
#pragma once

#include "editor/tools/EditorTool.h"

// Removes tiles of the layer chosen for it, whatever tile set is current.
class EraserTool : public EditorTool {
public:
    // This name is passed to MapEditing::beginStroke on each event of the drag.
    static constexpr const char* stepName = "Erase";

    std::string id() const override { return "eraser"; }
    std::string text() const override { return "&Eraser"; }
    std::string statusTip() const override {
        return "Erase tiles of the layer chosen in the Layers dock, whatever tile set is current";
    }
    std::string shortcut() const override { return "E"; }
    ToolCursor cursor() const override { return ToolCursor::crosshair; }
    void press(MapEditing& map, const ToolEvent& event) override;
    void motion(MapEditing& map, const ToolEvent& event) override;
};
