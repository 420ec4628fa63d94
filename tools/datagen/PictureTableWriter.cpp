/*
 * Turns generated shapes into the engine's picture-table file. Each Picture is loaded into an
 * MGL_Shape with the demo palette and wrapped in an NYM_MapShape that carries its map codes. The
 * tile is stored at its own index of an NYM_PicTable, which is then saved.
 */
#include "tools/datagen/PictureTableWriter.h"

#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "tools/datagen/DemoPalette.h"

#include <mutex>

namespace {
// The engine's record packing shares one work area, so tables are written one at a time.
std::mutex writerLock;
} // namespace

bool PictureTableWriter::write(const std::string& path, const std::vector<ShapeArt>& shapes) {
    const auto palette = DemoPalette::bgra();
    std::lock_guard<std::mutex> lock(writerLock);
    NYM_PicTable table(static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Picture& p = shapes[i].picture;
        auto* image = new MGL_Shape();
        if (!image->setPicture(p.width, p.height, p.pixels.data(), palette.data(),
                               DemoPalette::transparentIndex)) {
            delete image;
            return false;
        }
        auto* tile = new NYM_MapShape(image);
        const MapCodes& codes = shapes[i].codes;
        tile->setCentreCode(codes.centre);
        // Edge codes are taken side by side: entry e goes to side e / kCellsPerSide, cell e %
        // kCellsPerSide.
        for (int e = 0; e < 12; ++e)
            tile->setEdgeCode(e / NYM_MapShape::kCellsPerSide, e % NYM_MapShape::kCellsPerSide,
                              codes.edges[e]);
        table.setShape(static_cast<int>(i), tile);
    }
    return table.saveTable(path.c_str()) != 0;
}
