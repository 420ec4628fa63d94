#pragma once

#include <cstdint>
#include <random>
#include <vector>

// How the paint tool uses several tiles chosen in the palette: side by side as one stamp, or,
// in random mode, one of them at random per tile. The random choices of a stroke follow from
// its seed; undo and redo replay what was placed, never the dice.
class TileBrush {
public:
    bool isRandom() const { return random; }
    void setRandom(bool on) { random = on; }
    // Every stroke draws from a seed of its own, the next of the base seed's sequence.
    void setBaseSeed(std::uint32_t seed) {
        baseSeed = seed;
        strokes = 0;
    }
    void beginStroke();
    // One of `shapes` (not empty), drawn for a new placement.
    int draw(const std::vector<int>& shapes);
    // Whether the pointer is still on the tile it last painted in random mode: a second draw
    // there would repaint it at every twitch of the mouse.
    bool stillOn(int layer, int col, int row);

private:
    bool random = false;
    std::uint32_t baseSeed = std::random_device{}();
    std::uint32_t strokes = 0;
    std::mt19937 dice;
    int lastLayer = -1;
    int lastCol = 0;
    int lastRow = 0;
};
