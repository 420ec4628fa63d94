// The string table.

#include "fuzz/FuzzSupport.h"

#include "engine/gfx/StringTable.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    StringTable table;
    table.parse(std::string(reinterpret_cast<const char*>(data), size));
    for (int subtable = -1; subtable <= table.subtableCount(); ++subtable)
        for (int entry :
             {-1, 0, 1, 5, table.subtableSize(subtable) - 1, table.subtableSize(subtable)})
            table.getString(subtable, entry);
    return 0;
}
