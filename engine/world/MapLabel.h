#pragma once

#include "engine/base/NYM_String.h"
#include "engine/gfx/NYM_Color.h"

class NYM_Font;

// A text pinned to one tile, drawn centred in the tile's bounding box.
class MapLabel {
public:
    int col = 0;
    int row = 0;
    NYM_Font* font = nullptr;
    NYM_Color colour;
    // Pixels from the tile's bounding-box top-left corner.
    int offsetX = 0;
    int offsetY = 0;
    NYM_String text;
};
