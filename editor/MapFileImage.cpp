/*
 * Reads a map payload from a CompressedFile into memory and writes one back. read runs the header,
 * the cell records and the three object lists in file order, stopping at the first failure with a
 * message in error. Each stored count is compared with the bytes still left before anything is
 * allocated, so a damaged count fails instead of requesting a huge buffer. payloadSize adds up
 * exactly what write emits, so a caller can size the file's buffer first and then let write lay
 * out header, cells and lists in one pass.
 */
#include "editor/MapFileImage.h"

#include "editor/MapObjectIO.h"
#include "engine/pack/CompressedFile.h"

#include <cstdio>

namespace {

// Done in 64 bits so that the size checks below can compare count × record size against it without
// overflow.
std::int64_t remainingBytes(const CompressedFile& file) {
    return static_cast<std::int64_t>(file.getSize()) - file.getPosition();
}

std::string describeCount(const char* what, std::int64_t count) {
    char text[160];
    std::snprintf(text, sizeof text, "%s count %lld runs past the end of the file", what,
                  static_cast<long long>(count));
    return text;
}

} // namespace

// Also clears the header flags and every object list, so a reused image keeps nothing from an
// earlier file.
void MapFileImage::reset(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    reserved = kReserved;
    olderHeader = false;
    reversedMagic = false;
    cells.assign(static_cast<std::size_t>(newWidth) * newHeight, MapFileCell());
    links.clear();
    monsters.clear();
    npcs.clear();
}

// The && chain stops at the first stage that fails, and error keeps that stage's message; the
// stage order is the file order.
bool MapFileImage::read(CompressedFile& file, int maxDimension, std::string& error) {
    return readHeader(file, maxDimension, error) && readCells(file, error) &&
           readLinks(file, error) && readMonsters(file, error) && readNpcs(file, error);
}

bool MapFileImage::readHeader(CompressedFile& file, int maxDimension, std::string& error) {
    std::uint32_t first = 0;
    // The older header (cell count, width, reserved) is 12 bytes, the least any header can take.
    if (remainingBytes(file) < kOlderHeaderSize || !file.cRead(&first, 4)) {
        error = "the file is too short for a map header";
        return false;
    }
    std::int32_t version = 0;
    std::uint32_t cellCount = first;
    // A first word that matches neither magic form is taken as the cell count of an older header,
    // which has no version word.
    olderHeader = first != kMagic && first != kReversedMagic;
    reversedMagic = first == kReversedMagic;
    std::int32_t storedWidth = 0;
    // Only the newer header has a version and a second cell count; the version is read past and
    // not kept.
    if (!olderHeader && (!MapObjectIO::readInt(file, version) || !file.cRead(&cellCount, 4))) {
        error = "the file is too short for a map header";
        return false;
    }
    if (!MapObjectIO::readInt(file, storedWidth) || !MapObjectIO::readInt(file, reserved)) {
        error = "the file is too short for a map header";
        return false;
    }
    if (storedWidth <= 0) {
        error = "the map width is " + std::to_string(storedWidth);
        return false;
    }
    if (storedWidth > maxDimension) {
        error = "the map width " + std::to_string(storedWidth) + " is above the largest map";
        return false;
    }
    // The width must divide the cell count: 32768 cells of width 256 give 128 rows, while 32769
    // cells are refused.
    if (cellCount == 0 || cellCount % static_cast<std::uint32_t>(storedWidth) != 0) {
        error = "the cell count " + std::to_string(cellCount) +
                " is not a whole number of rows of " + std::to_string(storedWidth);
        return false;
    }
    // Cannot be zero, because a nonzero count is a multiple of a positive width.
    std::uint32_t storedHeight = cellCount / static_cast<std::uint32_t>(storedWidth);
    if (storedHeight > static_cast<std::uint32_t>(maxDimension)) {
        error = "the map height " + std::to_string(storedHeight) + " is above the largest map";
        return false;
    }
    // Checked before readCells allocates, so a count near 2^32, whose 20-byte records would
    // overflow 32 bits, is refused here.
    if (static_cast<std::int64_t>(cellCount) * MapFileCell::kSize > remainingBytes(file)) {
        error = "the file holds fewer than its " + std::to_string(cellCount) + " cell records";
        return false;
    }
    width = storedWidth;
    height = static_cast<int>(storedHeight);
    return true;
}

bool MapFileImage::readCells(CompressedFile& file, std::string& error) {
    // readHeader has already proved that this many bytes remain, so the buffer is bounded by the
    // file.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(getCellCount()) * MapFileCell::kSize);
    if (!file.cRead(bytes.data(), static_cast<int>(bytes.size()))) {
        error = "the cell records are cut short";
        return false;
    }
    cells.resize(static_cast<std::size_t>(getCellCount()));
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k].decode(bytes.data() + k * MapFileCell::kSize);
    return true;
}

// The minimum size gives a lower bound on what count records need. For example, 3 records of at
// least 100 bytes need 300 bytes, so a count of 3 with 250 bytes left is refused before any record
// is built.
bool MapFileImage::readCount(CompressedFile& file, const char* what, int minimumRecordSize,
                             int& count, std::string& error) {
    std::uint32_t stored = 0;
    if (!file.cRead(&stored, 4)) {
        error = std::string("the file ends before its ") + what + " count";
        return false;
    }
    if (static_cast<std::int64_t>(stored) * minimumRecordSize > remainingBytes(file)) {
        error = describeCount(what, stored);
        return false;
    }
    count = static_cast<int>(stored);
    return true;
}

bool MapFileImage::readLinks(CompressedFile& file, std::string& error) {
    int count = 0;
    if (!readCount(file, "link", MapLink::minimumSerializedSize(), count, error))
        return false;
    links.clear();
    for (int i = 0; i < count; ++i) {
        auto link = std::make_unique<MapLink>();
        // A link stores its position as a tile index, so the tile column count turns it back into
        // x and y. A failure returns with the list only partly filled.
        if (!link->deserializeC(file, getTileCols())) {
            error = "link " + std::to_string(i) + " is cut short";
            return false;
        }
        links.push_back(std::move(link));
    }
    return true;
}

bool MapFileImage::readMonsters(CompressedFile& file, std::string& error) {
    int count = 0;
    if (!readCount(file, "monster source", MonsterSource::minimumSerializedSize(), count, error))
        return false;
    monsters.clear();
    for (int i = 0; i < count; ++i) {
        auto monster = std::make_unique<MonsterSource>();
        if (!monster->deserializeC(file, getTileCols())) {
            error = "monster source " + std::to_string(i) + " is cut short";
            return false;
        }
        monsters.push_back(std::move(monster));
    }
    return true;
}

bool MapFileImage::readNpcs(CompressedFile& file, std::string& error) {
    int count = 0;
    if (!readCount(file, "NPC source", NpcSource::minimumSerializedSize(), count, error))
        return false;
    npcs.clear();
    for (int i = 0; i < count; ++i) {
        auto npc = std::make_unique<NpcSource>();
        // NPC records take no tile column count, unlike links and monster sources.
        if (!npc->deserializeC(file)) {
            error = "NPC source " + std::to_string(i) + " is cut short";
            return false;
        }
        npcs.push_back(std::move(npc));
    }
    return true;
}

bool MapFileImage::isInside(int col, int row) const {
    return MapObjectIO::insideTileGrid(col, row, getTileCols(), getTileRows());
}

// Tests each object against the tile grid, which is half the cell grid in each direction.
int MapFileImage::countObjectsOutside() const {
    int count = 0;
    for (const auto& link : links)
        count += isInside(link->x, link->y) ? 0 : 1;
    for (const auto& monster : monsters)
        count += isInside(monster->x, monster->y) ? 0 : 1;
    for (const auto& npc : npcs)
        count += isInside(npc->x, npc->y) ? 0 : 1;
    return count;
}

// Header, 20 bytes per cell, the three count words, then each object's serializedSize; this must
// match write byte for byte, because the caller allocates exactly this much.
std::int64_t MapFileImage::payloadSize() const {
    std::int64_t size =
        kHeaderSize + static_cast<std::int64_t>(cells.size()) * MapFileCell::kSize + kCountsSize;
    for (const auto& link : links)
        size += link->serializedSize();
    for (const auto& monster : monsters)
        size += monster->serializedSize();
    for (const auto& npc : npcs)
        size += npc->serializedSize();
    return size;
}

// Always writes the newer header with kMagic, kVersion and kReserved. Once any step fails, ok
// stays false and every later write is skipped.
bool MapFileImage::write(CompressedFile& file) const {
    const int cellCount = static_cast<int>(cells.size());
    bool ok = file.cWrite(&kMagic, 4) && MapObjectIO::writeInt(file, kVersion) &&
              MapObjectIO::writeInt(file, cellCount) && MapObjectIO::writeInt(file, width) &&
              MapObjectIO::writeInt(file, kReserved);
    // Every record is encoded into one buffer and written with a single cWrite.
    std::vector<std::uint8_t> bytes(cells.size() * MapFileCell::kSize);
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k].encode(bytes.data() + k * MapFileCell::kSize);
    ok = ok && file.cWrite(bytes.data(), static_cast<int>(bytes.size()));
    ok = ok && MapObjectIO::writeInt(file, static_cast<std::int32_t>(links.size()));
    for (const auto& link : links)
        ok = ok && link->serializeC(file, getTileCols());
    ok = ok && MapObjectIO::writeInt(file, static_cast<std::int32_t>(monsters.size()));
    for (const auto& monster : monsters)
        ok = ok && monster->serializeC(file, getTileCols());
    ok = ok && MapObjectIO::writeInt(file, static_cast<std::int32_t>(npcs.size()));
    for (const auto& npc : npcs)
        ok = ok && npc->serializeC(file);
    return ok;
}
