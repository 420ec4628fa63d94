#pragma once

#include <cstdint>

class CompressedFile;
class NYM_String;

// Field helpers shared by the map file's object records: plain little-endian words and the
// engine's counted texts, each reporting whether the whole field was read or written.
class MapObjectIO {
public:
    MapObjectIO() = delete;

    static bool writeInt(CompressedFile& file, std::int32_t value);
    static bool readInt(CompressedFile& file, std::int32_t& value);
    // Bytes a text takes in the file: its length word and its characters with the zero.
    static int textSize(const NYM_String& text);
    // Tile index of (col, row) on a grid `tileCols` wide.
    static std::int32_t tileIndexOf(int col, int row, int tileCols);
    // Splits a tile index read from a file into (col, row) on a grid `tileCols` wide. An
    // index past either end of the grid gives a position outside it, from which tileIndexOf
    // gives the same index back, so such objects are kept as the file holds them. False
    // only when the grid has no columns.
    static bool tileOfIndex(std::int32_t index, int tileCols, int& col, int& row);
    static bool insideTileGrid(int col, int row, int tileCols, int tileRows);
};
