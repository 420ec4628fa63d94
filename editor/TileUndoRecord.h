#pragma once

// One tile placement as undo and redo replay it: the map pixel point it was made at, the
// shape index and tile set that stood there before, the layer and the tile or cell index.
struct TileUndoRecord {
    int x = -1;
    int y = -1;
    int shapeIndex = -1;
    int layer = -1;
    int tileSet = -1;
    int index = -1;
};
