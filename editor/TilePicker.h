#pragma once

#include "editor/PickedTile.h"

#include <optional>

class MapEditor;

// Finds the tile a designer points at: the topmost the editor placed under a map point,
// upper layer first, then the object layer (impassable markers are not tiles anyone
// placed), then the ground. Upper tiles and objects are found by the pixels they show,
// the ground by its diamond.
class TilePicker {
public:
    explicit TilePicker(const MapEditor& editor) : editor(editor) {}

    std::optional<PickedTile> pick(int x, int y) const;

private:
    std::optional<PickedTile> drawnAt(int x, int y, int layer) const;
    std::optional<PickedTile> onGround(int x, int y) const;
    std::optional<PickedTile> entryAt(int col, int row, int layer) const;

    const MapEditor& editor;
};
