#pragma once

#include "editor/catalogue/TerrainRules.h"

#include <string>

// The terrain rules file on disk: read with a size limit, written whole or not at all.
class TerrainRulesFile {
public:
    // False with `error` ("PATH, line N: reason", or why it cannot be read).
    static bool read(const std::string& path, TerrainRules& rules, std::string& error,
                     const TerrainRules::ShapeCount& shapes = {});
    // Writes through a temporary file, so a failure leaves the old file whole.
    static bool write(const std::string& path, const TerrainRules& rules, std::string& error);
};
