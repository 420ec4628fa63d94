#pragma once

#include <string>

class MapEditing;

// Where and how the map was touched: the map pixel point and the keys held.
struct ToolEvent {
    int x = 0;
    int y = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The pointer a tool shows over the map.
enum class ToolCursor { arrow, crosshair, picker };

// What a plain left press and drag on the map does. Shift (erase), Alt (the object chooser)
// and Ctrl (pick the tile) are the map screen's and keep their meaning with every tool that
// does not take Shift and Ctrl for itself.
class EditorTool {
public:
    virtual ~EditorTool() = default;

    // Stable name, also the settings key of the tool.
    virtual std::string id() const = 0;
    // Menu text with its & mnemonic.
    virtual std::string text() const = 0;
    virtual std::string statusTip() const = 0;
    // A key sequence in portable text ("B").
    virtual std::string shortcut() const = 0;
    virtual ToolCursor cursor() const { return ToolCursor::arrow; }
    // A tool that gives Shift and Ctrl a meaning of its own gets them instead of the map
    // screen (erase, pick); Alt stays the screen's.
    virtual bool takesShiftAndCtrl() const { return false; }

    virtual void press(MapEditing& map, const ToolEvent& event) = 0;
    virtual void motion(MapEditing& /*map*/, const ToolEvent& /*event*/) {}
    virtual void release(MapEditing& /*map*/, const ToolEvent& /*event*/) {}
    // The drag ends without its release (another tool, another map): drop what it showed.
    virtual void cancel(MapEditing& /*map*/) {}
};
