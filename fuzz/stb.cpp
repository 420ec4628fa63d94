// Plain shape tables (.stb).

#include "fuzz/FuzzSupport.h"

#include "engine/shapes/MGL_ShapeTable.h"
#include "engine/shapes/NYM_Shape.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::graphicsSystem();
    MGL_ShapeTable table(0);
    // The image is loaded from memory, and then each index below getCount is asked for its width
    // and height.
    table.loadImage(data, size, false);
    for (int i = 0; i < table.getCount(); ++i) {
        table.shapeWidth(i);
        table.shapeHeight(i);
    }
    return 0;
}
