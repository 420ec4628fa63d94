#pragma once

#include "tools/datagen/MapCodes.h"

#include <QImage>

#include <cstdint>
#include <vector>

// One entry of a picture table as the tool handles it: an 8-bit picture with its palette,
// the transparent index (or none) and, for map shapes, the walk codes.
struct TableEntry {
    bool present = false;
    bool mapShape = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // height rows of width indexes
    std::vector<std::uint8_t> palette; // 1024 bytes of blue, green, red, reserved; may be empty
    int transparentIndex = -1;         // -1: opaque
    MapCodes codes;

    // The picture as an indexed image whose transparent entry has alpha 0.
    QImage toIndexedImage() const;
    // The picture with transparency, for drawing on a contact sheet.
    QImage toDisplayImage() const;
};
