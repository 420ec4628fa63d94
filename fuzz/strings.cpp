// The string table.

#include "fuzz/FuzzSupport.h"

#include "engine/gfx/StringTable.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    StringTable table;
    table.parse(std::string(reinterpret_cast<const char*>(data), size));
    // The ends and the middle of the table: every subtable takes the same path.
    const int count = table.subtableCount();
    for (int subtable : {-1, 0, 1, count / 2, count - 1, count})
        for (int entry :
             {-1, 0, 1, 5, table.subtableSize(subtable) - 1, table.subtableSize(subtable)})
            table.getString(subtable, entry);
    return 0;
}
