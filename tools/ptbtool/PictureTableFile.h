#pragma once

#include "tools/ptbtool/TableEntry.h"

#include <string>
#include <vector>

// Reads and writes picture tables (.ptb) through the engine's table classes.
class PictureTableFile {
public:
    // Every entry of the table; false with `error` when the file has no readable index.
    static bool read(const std::string& path, std::vector<TableEntry>& entries, std::string& error);
    // A table of the entries (absent ones stay empty); false with `error` on failure.
    static bool write(const std::string& path, const std::vector<TableEntry>& entries,
                      std::string& error);
};
