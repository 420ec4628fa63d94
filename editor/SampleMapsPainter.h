#pragma once

#include <cstdint>
#include <map>
#include <vector>

class MapEditor;
class MapEditor1;

// Lays out a sample map in tiles, then paints it through the map screen one tile set at a
// time (showing a tile set in the palette is the costly step). Positions can be given on
// the diamond lattice: p steps to the south-east, q to the north-east, from a centre tile.
class SampleMapsPainter {
public:
    struct Piece {
        int tileSet = 0;
        int shape = 0;
    };

    SampleMapsPainter(MapEditor& editor, MapEditor1& palette, int cells, std::uint32_t seed);

    int tileCols() const { return cols; }
    int tileRows() const { return rows; }
    // The tile at lattice point (p, q); false when it lies outside the map.
    bool tileAt(int p, int q, int& col, int& row) const;

    void setGround(int col, int row, int tileSet, int shape);
    void setUpper(int col, int row, int tileSet, int shape);
    // A picture on the anchor cell of the tile, in the object layer.
    void setObject(int col, int row, int tileSet, int shape);
    bool hasGround(int col, int row) const;
    bool hasUpper(int col, int row) const;

    // A small deterministic random number in [0, n).
    int random(int n);

    // Creates the map, fills it with grass and paints every piece.
    void paint();

private:
    using Layer = std::map<int, Piece>;
    int key(int col, int row) const { return row * cols + col; }
    void paintLayer(const Layer& layer);
    void placeAt(int col, int row);

    MapEditor& editor;
    MapEditor1& palette;
    int cells;
    int cols;
    int rows;
    int centreCol;
    int centreRow;
    std::uint32_t state;
    Layer ground;
    Layer upper;
    Layer objects;
};
