#pragma once

#include "editor/terrain/TerrainGrid.h"

class MapEditor;

// The ground layer of the map screen's map as the brushes and the seam check see it. A tile
// set goes down as any placement does: impassability from the shape's edge codes, the
// bookkeeping, the change log of the action under way.
class MapTerrainGrid : public TerrainGrid {
public:
    explicit MapTerrainGrid(MapEditor& editor) : editor(editor) {}

    int cols() const override;
    int rows() const override;
    TerrainTile tileAt(int col, int row) const override;
    // A tile whose shape the data tree lacks is left as it is.
    void setTile(int col, int row, const TerrainTile& tile) override;

private:
    MapEditor& editor;
};
