#pragma once

// A tile taken from the map: the layer it lies on, its tile set and its shape.
struct PickedTile {
    int layer = 0;
    int tileSet = 0;
    int shape = 0;
};
