// The named-colour file.

#include "fuzz/FuzzSupport.h"

#include "engine/gfx/NamedColorTable.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    NamedColorTable table;
    // The bytes become one string, zero bytes included.
    table.parse(std::string(reinterpret_cast<const char*>(data), size));
    int red = 0, green = 0, blue = 0;
    // Every parsed name is looked up again, so lookup runs over whatever names the parser
    // accepted.
    for (const NamedColorTable::Entry& entry : table.entries())
        table.lookup(entry.name, red, green, blue);
    return 0;
}
