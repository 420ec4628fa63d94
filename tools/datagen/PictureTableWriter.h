#pragma once

#include "tools/datagen/Picture.h"

#include <string>
#include <vector>

// Writes generated shapes as a picture table (.ptb) of map shapes through the engine's own
// table writer, every picture carrying the demo palette and transparent index 0.
class PictureTableWriter {
public:
    // False when the file cannot be written or a picture is refused.
    static bool write(const std::string& path, const std::vector<ShapeArt>& shapes);
};
