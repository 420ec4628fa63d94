#pragma once

#include "editor/MapReachability.h"

#include <cstdint>
#include <string>
#include <vector>

class NYM_IsoMap;

// The walk grid of a map: one byte per cell, 0 blocked and 1 passable, from the walk codes
// the editor derives (any code other than 0 is passable).
//
// File layout (all integers little-endian):
//   offset 0   4 bytes  "KVWG"
//   offset 4   u32      width in cells
//   offset 8   u32      height in cells
//   offset 12  width × height bytes, row by row (cell (col, row) at 12 + col + row × width)
class WalkGrid {
public:
    static constexpr char kMagic[4] = {'K', 'V', 'W', 'G'};
    static constexpr int kHeaderSize = 12;
    static constexpr std::uint8_t kBlocked = MapReachability::blocked;
    static constexpr std::uint8_t kPassable = MapReachability::passable;
    // Pixels per cell in the picture.
    static constexpr int kPictureScale = 4;

    static WalkGrid fromMap(NYM_IsoMap& map);

    // Both files are replaced whole or not at all; false with `error` when one cannot be
    // written.
    bool write(const std::string& path, std::string& error) const;
    bool writePicture(const std::string& path, std::string& error) const;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int blockedCount() const;
    const std::vector<std::uint8_t>& getCells() const { return cells; }

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;
};
