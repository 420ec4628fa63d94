#pragma once

#include "engine/shapes/NYM_ShapeTable.h"

#include <cstddef>

class CompressedFile;
class RecordSource;

// A shape table on files: ".stb" or ".STB" names a plain table, any other extension a
// compressed one. A table made with a file name reads nothing until it is first used; a
// failed read leaves it empty and unloaded so that the next use tries again.
class MGL_ShapeTable : public NYM_ShapeTable {
public:
    // `count` empty entries, no file name.
    explicit MGL_ShapeTable(int count = 0);
    explicit MGL_ShapeTable(const char* fileName);
    ~MGL_ShapeTable() override;

    void loadTable(const char* fileName) override;
    // Reads a whole table file image already in memory: a plain table, or a compressed one
    // (packed length word and LZO stream) when `compressed`. Read exactly as the files are.
    void loadImage(const unsigned char* bytes, std::size_t length, bool compressed);
    void ensureLoaded() override;

private:
    void readPlain(const char* fileName);
    void readCompressed(const char* fileName);
    void readUnpacked(CompressedFile& file);
    // Reads `count` entries; stops at the first damaged record (its entry and the rest
    // stay empty) since the position of the next record is then unknown.
    void readEntries(RecordSource& source, bool compressedForm, bool announce);
};
