#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CompressedFile;
class MapEditor;
class MapFileImage;
struct MapFileCell;

// Moves a map between the map screen and its file: saving fills a file image from the
// screen's map, bookkeeping and objects; loading reads and checks the whole file first and
// only then replaces the screen's map.
class MapFileTransfer {
public:
    explicit MapFileTransfer(MapEditor& editor) : editor(editor) {}

    // The uncompressed payload a save would pack, laid out in `payload`; false (with the
    // editor's file error set) when there is no map or it cannot be laid out.
    bool layOut(std::vector<unsigned char>& payload);
    // 1 when the file is complete on disk; 0 (with the editor's file error set) otherwise.
    int save(const char* path);
    // 1 when the map was replaced; 0 (with the editor's file error set and its map as it
    // was) when the file cannot be a map.
    int load(const char* path);
    // Replaces the map by a checked image (taking its objects), as a load of the file
    // `path` that holds it does; 1.
    int loadImage(const char* path, MapFileImage& image);
    // The same from a file image already in memory; `name` stands for the path in messages.
    int load(const unsigned char* bytes, std::size_t length, const char* name);

private:
    // The payload a save packs, or null with the editor's file error set.
    std::unique_ptr<CompressedFile> laidOutPayload();
    void fillImage(MapFileImage& image) const;
    void applyCells(const MapFileImage& image);
    void blockMarkedCell(const MapFileCell& cell, int cellIndex);
    void applyObjects(MapFileImage& image);
    int load(CompressedFile& file, const char* path);
    int refuse(const char* path, const std::string& reason);

    MapEditor& editor;
};
