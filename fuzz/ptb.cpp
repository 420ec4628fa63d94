// Picture tables (.ptb): the index, then every entry's shape record.

#include "fuzz/FuzzSupport.h"

#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // This needs graphicsSystem, not just quietTrace, because the table builds shapes.
    fuzzsupport::graphicsSystem();
    NYM_PicTable table(data, size, "fuzz.ptb");
    for (int i = 0; i < table.getCount(); ++i) {
        // Entries without a shape are skipped. For each present shape, its size and entry data are
        // read.
        if (NYM_Shape* shape = table.getShape(i)) {
            shape->width();
            shape->height();
            table.getEntryData(i);
        }
    }
    return 0;
}
