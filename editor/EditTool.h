#pragma once

// What a plain left press and drag on the map does. Shift (erase), Alt (object chooser) and
// Ctrl (pick a tile) keep their meaning whichever tool is current.
enum class EditTool {
    paint,         // places the current shape, tile by tile along the drag
    erase,         // removes the tile on the eraser's layer, whatever tile set is current
    rectangleFill, // fills the dragged box with the current shape
    floodFill,     // replaces the clicked tile's region of equal tiles by the current shape
};
