#pragma once

class MapSelection;
class TerrainSession;
class ObjectSelection;

// What a tool may do to the edited map. Points are map pixels, as the map view hands them
// over; every placement derives impassability and is recorded as the brush records it.
class MapEditing {
public:
    virtual ~MapEditing() = default;

    // Edits until the button's release form one undo step of this name.
    virtual void beginStroke(const char* stepName) = 0;
    // The current shape onto the current layer's tile (or cell) under the point.
    virtual void paintTile(int x, int y) = 0;
    // Removes the tile under the point on `layer`.
    virtual void eraseTile(int x, int y, int layer) = 0;
    // The tile layer the eraser works on.
    virtual int eraseLayer() const = 0;
    // Each one undo step; false when nothing changed.
    virtual bool fillBox(int x1, int y1, int x2, int y2) = 0;
    virtual bool floodFill(int x, int y) = 0;
    // Makes the topmost tile under the point current; false when there is none.
    virtual bool pickTile(int x, int y) = 0;
    // The outline of the box a drag would fill, drawn on the map until cleared.
    virtual void showBoxOutline(int x1, int y1, int x2, int y2) = 0;
    virtual void clearBoxOutline() = 0;
    // The tile of the tile grid under the point, whatever the current layer.
    virtual void tileUnder(int x, int y, int& col, int& row) const = 0;
    virtual MapSelection& selection() = 0;
    // The terrain and path brushes; null where there are none.
    virtual TerrainSession* terrainSession() { return nullptr; }
    // The map object the Object tool works on.
    virtual ObjectSelection& objectSelection() = 0;
};
