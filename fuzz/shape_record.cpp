// Compressed shape records, one after another as a compressed table holds them.

#include "fuzz/FuzzSupport.h"

#include "engine/shapes/MemoryRecordSource.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/shapes/ShapeRecordKind.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::graphicsSystem();
    MemoryRecordSource source(data, size);
    // Records are read one after another until the source is used up.
    while (source.remaining() > 0) {
        bool damaged = false;
        NYM_Shape* shape = ShapeRecordKind::read(source, true, damaged);
        if (shape != nullptr) {
            shape->width();
            shape->height();
        }
        // Each shape is deleted after use; deleting a null pointer does nothing.
        delete shape;
        // A damaged record ends the loop, so the bytes after it are not read as further records.
        if (damaged)
            break;
    }
    return 0;
}
