#pragma once

#include "editor/PickedTile.h"

#include <optional>

class MapEditor;

// Finds the tile a designer points at: the topmost the editor placed under a map point,
// upper layer first, then the object layer (impassable markers are not tiles anyone
// placed), then the ground.
class TilePicker {
public:
    explicit TilePicker(const MapEditor& editor) : editor(editor) {}

    std::optional<PickedTile> pick(int x, int y) const;

private:
    std::optional<PickedTile> onLayer(int x, int y, int layer) const;

    const MapEditor& editor;
};
