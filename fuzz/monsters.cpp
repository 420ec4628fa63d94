// The monster table.

#include "fuzz/FuzzSupport.h"

#include "editor/MonsterTable.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    MonsterTable table;
    table.readImage(data, size);
    // Every row below rowCount is fetched, so the rows a damaged image yields are read too.
    for (int i = 0; i < table.rowCount(); ++i)
        table.row(i);
    return 0;
}
