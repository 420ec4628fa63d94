#pragma once

// A tile on the ground layer as the terrain brushes see it.
struct TerrainTile {
    int tileSet = 0; // 0: no tile
    int shape = 0;
    bool operator==(const TerrainTile& o) const { return tileSet == o.tileSet && shape == o.shape; }
    bool operator!=(const TerrainTile& o) const { return !(*this == o); }
};

// The ground tiles the brushes read and rewrite: the map screen's map in the editor, a plain
// array in the tests and the bench.
class TerrainGrid {
public:
    virtual ~TerrainGrid() = default;
    virtual int cols() const = 0;
    virtual int rows() const = 0;
    virtual TerrainTile tileAt(int col, int row) const = 0;
    virtual void setTile(int col, int row, const TerrainTile& tile) = 0;

    bool inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < cols() && row < rows();
    }
};
