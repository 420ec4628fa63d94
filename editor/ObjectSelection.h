#pragma once

#include "editor/MapObjectMover.h"
#include "editor/MapObjectRef.h"

#include <functional>
#include <string>

class MapEditor;

// The one map object the Object tool has selected, and the drag that moves it. It names
// the object by kind and tile, so an undo that takes the object away leaves nothing
// selected rather than a dangling pointer; a move carries the selection along.
class ObjectSelection {
public:
    explicit ObjectSelection(MapEditor& editor) : editor(editor) {}

    // The selected object, or none when nothing is selected or it is gone.
    MapObjectRef selected() const;
    // Called after every change of what is selected or of the drag shown.
    void setChangedListener(std::function<void()> listener) { changed = std::move(listener); }

    // A click on a tile: the first object there, or, when the selected object is on that
    // tile, the next one (round again after the last); nothing when the tile is empty.
    void clickTile(int col, int row);
    void select(const MapObjectRef& object);
    void clear();
    void mapReplaced() { clear(); }

    // The tile a drag would move the object to, shown until the drag ends.
    void showDragTo(int col, int row);
    void clearDrag();
    bool isDragging() const { return dragging; }
    int dragCol() const { return toCol; }
    int dragRow() const { return toRow; }

    // Each one undo step when done; the status bar says why when refused.
    MapObjectMover::Result moveSelectedTo(int col, int row);
    MapObjectMover::Result nudge(int dcol, int drow);
    MapObjectMover::Result removeSelected();

private:
    MapObjectMover::Result report(MapObjectMover::Result result);
    void notify();

    MapEditor& editor;
    MapObjectRef current;
    bool dragging = false;
    int toCol = 0;
    int toRow = 0;
    std::function<void()> changed;
};
