#pragma once

#include "editor/MapFileCell.h"
#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CompressedFile;

// The whole content of a map file held in memory: header, cell records and the placed
// objects in file order. A file is read into an image and checked completely before the
// editor gives up its current map; saving fills an image and writes it in one go.
class MapFileImage {
public:
    static constexpr std::uint32_t kMagic = 0xABCDABCDu;
    // The magic as a machine of the other byte order wrote it.
    static constexpr std::uint32_t kReversedMagic = 0xCDABCDABu;
    static constexpr std::int32_t kVersion = 2;
    static constexpr std::int32_t kReserved = 1;
    static constexpr int kHeaderSize = 20;
    static constexpr int kOlderHeaderSize = 12;
    static constexpr int kCountsSize = 12;
    // No map of the game is wider or higher than this many cells.
    static constexpr int kMaxDimension = 4096;

    MapFileImage() = default;
    MapFileImage(const MapFileImage&) = delete;
    MapFileImage& operator=(const MapFileImage&) = delete;

    // A fresh image of width × height cells, every record empty and no objects.
    void reset(int width, int height);

    // Reads and checks a whole payload. False with `error` saying why when the payload
    // cannot be a map of at most `maxDimension` cells each way; the image is then
    // incomplete and must not be used.
    bool read(CompressedFile& file, int maxDimension, std::string& error);
    // Bytes the payload of this image takes.
    std::int64_t payloadSize() const;
    // Writes the payload; false when the file's buffer cannot take it.
    bool write(CompressedFile& file) const;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getTileCols() const { return width / 2; }
    int getTileRows() const { return height / 2; }
    int getCellCount() const { return width * height; }
    // Whether the file began with the older header without magic and version.
    bool hasReversedMagic() const { return reversedMagic; }
    std::int32_t getReserved() const { return reserved; }
    bool isInside(int col, int row) const;
    // Links, monster sources and NPC sources whose tile lies outside the tile grid (older
    // editors could place them there); they are kept and written back as they are.
    int countObjectsOutside() const;

    std::vector<MapFileCell> cells;
    std::vector<std::unique_ptr<MapLink>> links;
    std::vector<std::unique_ptr<MonsterSource>> monsters;
    std::vector<std::unique_ptr<NpcSource>> npcs;

private:
    bool readHeader(CompressedFile& file, int maxDimension, std::string& error);
    bool readCells(CompressedFile& file, std::string& error);
    bool readLinks(CompressedFile& file, std::string& error);
    bool readMonsters(CompressedFile& file, std::string& error);
    bool readNpcs(CompressedFile& file, std::string& error);
    // Reads an object count and checks that the rest of the payload can hold that many
    // records of at least `minimumRecordSize` bytes.
    static bool readCount(CompressedFile& file, const char* what, int minimumRecordSize, int& count,
                          std::string& error);

    int width = 0;
    int height = 0;
    std::int32_t reserved = kReserved;
    bool olderHeader = false;
    bool reversedMagic = false;
};
