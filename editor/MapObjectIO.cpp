#include "editor/MapObjectIO.h"

#include "engine/base/NYM_String.h"
#include "engine/pack/CompressedFile.h"

namespace {
constexpr int kWordSize = 4;
}

bool MapObjectIO::writeInt(CompressedFile& file, std::int32_t value) {
    return file.cWrite(&value, kWordSize);
}

bool MapObjectIO::readInt(CompressedFile& file, std::int32_t& value) {
    return file.cRead(&value, kWordSize);
}

int MapObjectIO::textSize(const NYM_String& text) {
    return kWordSize + text.getLen();
}

std::int32_t MapObjectIO::tileIndexOf(int col, int row, int tileCols) {
    return col + row * tileCols;
}

bool MapObjectIO::tileOfIndex(std::int32_t index, int tileCols, int tileRows, int& col, int& row) {
    if (tileCols <= 0 || tileRows <= 0 || index < 0)
        return false;
    if (static_cast<std::int64_t>(index) >= static_cast<std::int64_t>(tileCols) * tileRows)
        return false;
    col = index % tileCols;
    row = index / tileCols;
    return true;
}
