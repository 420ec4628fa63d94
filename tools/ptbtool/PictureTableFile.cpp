/*
 * Converts between the engine's picture table and TableEntry values. Reading walks every index of
 * the table: a map shape gives up its codes and its inner picture, and an 8-bit picture is copied
 * with its palette and transparency, while anything else is marked absent. Writing builds an
 * MGL_Shape for each present entry, wraps map entries in an NYM_MapShape carrying their codes,
 * places each shape at its index and saves the table.
 */
#include "tools/ptbtool/PictureTableFile.h"

#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/OpenFileCache.h"

#include <algorithm>
#include <cstring>

namespace {

// Edge e is cell e % kCellsPerSide of side e / kCellsPerSide; with three cells a side, e = 7 is
// side 2, cell 1.
void takeCodes(const NYM_MapShape& map, MapCodes& codes) {
    codes.centre = map.getCentreCode();
    for (int e = 0; e < 12; ++e)
        codes.edges[e] =
            map.getEdgeCode(e / NYM_MapShape::kCellsPerSide, e % NYM_MapShape::kCellsPerSide);
}

// Only bitmaps with pixels at 8 bits per pixel are taken. Each row is copied through row(y), width
// bytes at a time, into a tightly packed buffer.
bool takePicture(MGL_Shape& shape, TableEntry& entry) {
    const MGL_BitmapHeader* bitmap = shape.bitmap();
    if (bitmap == nullptr || !bitmap->hasPixels() || bitmap->bitsPerPixel != 8)
        return false;
    entry.width = bitmap->width;
    entry.height = bitmap->height;
    entry.pixels.resize(static_cast<size_t>(entry.width) * entry.height);
    for (int y = 0; y < entry.height; ++y)
        std::memcpy(entry.pixels.data() + static_cast<size_t>(y) * entry.width, bitmap->row(y),
                    entry.width);
    // 1024 bytes are 256 four-byte palette entries; without a palette, entry.palette keeps
    // whatever it held.
    if (bitmap->palette)
        entry.palette.assign(bitmap->palette, bitmap->palette + 1024);
    entry.transparentIndex = shape.isOpaque() ? -1 : shape.transparentValue();
    return true;
}

} // namespace

bool PictureTableFile::read(const std::string& path, std::vector<TableEntry>& entries,
                            std::string& error) {
    entries.clear();
    OpenFileCache cache;
    NYM_PicTable table(&cache, path.c_str());
    if (!table.hasIndex()) {
        error = "cannot read the index of " + path;
        return false;
    }
    // Sized first so that entry i always matches table index i, even when shapes are absent.
    entries.resize(table.getCount());
    for (int i = 0; i < table.getCount(); ++i) {
        NYM_Shape* shape = table.getShape(i);
        TableEntry& entry = entries[i];
        MGL_Shape* image = dynamic_cast<MGL_Shape*>(shape);
        // For a map shape the picture is its inner shape, and the codes come from the wrapper.
        if (auto* map = dynamic_cast<NYM_MapShape*>(shape)) {
            entry.mapShape = true;
            takeCodes(*map, entry.codes);
            image = dynamic_cast<MGL_Shape*>(map->getInner());
        }
        // A map shape whose inner shape is not a usable 8-bit picture keeps mapShape and its codes
        // but is marked absent.
        entry.present = image != nullptr && takePicture(*image, entry);
    }
    return true;
}

bool PictureTableFile::write(const std::string& path, const std::vector<TableEntry>& entries,
                             std::string& error) {
    // One slot per entry; the slots of absent entries are never set.
    NYM_PicTable table(static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const TableEntry& entry = entries[i];
        if (!entry.present)
            continue;
        auto* image = new MGL_Shape();
        // The palette is passed only when it is a full 1024 bytes, otherwise null.
        if (!image->setPicture(entry.width, entry.height, entry.pixels.data(),
                               entry.palette.size() >= 1024 ? entry.palette.data() : nullptr,
                               entry.transparentIndex)) {
            // The refused picture has not been handed to the table yet, so it is freed here.
            delete image;
            error = "picture " + std::to_string(i) + " was refused";
            return false;
        }
        NYM_Shape* shape = image;
        if (entry.mapShape) {
            auto* map = new NYM_MapShape(image);
            map->setCentreCode(entry.codes.centre);
            for (int e = 0; e < 12; ++e)
                map->setEdgeCode(e / NYM_MapShape::kCellsPerSide, e % NYM_MapShape::kCellsPerSide,
                                 entry.codes.edges[e]);
            shape = map;
        }
        table.setShape(static_cast<int>(i), shape);
    }
    if (!table.saveTable(path.c_str())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
