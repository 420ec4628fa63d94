#pragma once

class MapEditor;
class TileSelection;

// Finds and replaces one tile shape on a layer: Select Same Tile and Replace Tile.
class TileReplace {
public:
    struct Tile {
        int tileSet = 0;
        int shape = 0;
        bool operator==(const Tile& other) const = default;
    };

    static constexpr const char* stepName = "Replace Tile";

    explicit TileReplace(MapEditor& editor) : editor(editor) {}

    // Selects every tile holding `tile` on `layer` (on the object layer, every tile owning
    // such a cell) in place of what was selected; false when there is none.
    bool selectSame(int layer, const Tile& tile, TileSelection& selection) const;
    // Every `from` on `layer` becomes `to`, inside the selection or (null) on the whole map,
    // placed as a brush places it; one step. Returns how many tiles changed.
    int replace(int layer, const Tile& from, const Tile& to, const TileSelection* within);

private:
    template <typename Visit> void forEachSlot(int layer, const Tile& tile, Visit visit) const;

    MapEditor& editor;
};
