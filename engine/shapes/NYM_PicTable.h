#pragma once

#include "engine/shapes/NYM_BaseTable.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

class NYM_ShapeTable;
class RecordSource;
class OpenFileCache;

// A picture table (.ptb): an index of entries, each with 16 bytes of entry data and the
// file offset of its shape record; shapes are read one by one on first request and stay
// in memory until the table is destroyed.
//
// File: version (1), entry count N, N index entries of (offset, 16 data bytes), then the
// records, each a kind word (1 image, 2 map shape) and the plain record. Every offset and
// count is checked against the file's real size; a damaged entry yields no shape (with one
// trace line) and is not read again.
//
// Writing a new table from shapes made in memory:
//   NYM_PicTable table(count);
//   table.setShape(i, shape);      // the table takes ownership
//   table.saveTable("Pshapes\\Wrld\\house01.ptb");
class NYM_PicTable : public NYM_BaseTable {
public:
    static constexpr int kVersion = 1;
    static constexpr int kEntryDataBytes = 16;
    static constexpr int kHeaderBytes = 8;
    static constexpr int kIndexEntryBytes = 20;

    // Reads the index of `fileName` through `cache`; without a readable index the table
    // has no entries ("NYM_PicTable constructor failed to open %s\n").
    NYM_PicTable(OpenFileCache* cache, const char* fileName);
    // A table whose whole file image is given in memory (copied); `nameForTrace` only names
    // it in messages. Read exactly as a file.
    NYM_PicTable(const unsigned char* bytes, std::size_t length, const char* nameForTrace);
    // `count` empty entries and no file.
    explicit NYM_PicTable(int count);
    // Takes over every shape of `other`, which stops owning them.
    explicit NYM_PicTable(NYM_ShapeTable& other);
    NYM_PicTable(const NYM_PicTable&) = delete;
    NYM_PicTable& operator=(const NYM_PicTable&) = delete;
    ~NYM_PicTable() override;

    int saveTable(const char* name) override;
    int saveTableCompressed(const char*) override { return 0; }
    int maxCompressedSize() override { return 0; }
    int getCount() override;
    void setShape(int index, NYM_Shape* shape) override;
    NYM_Shape* getShape(int index) override;
    int firstFreeIndex() override;
    void makeMapShapes() override;

    // The 16 bytes of entry data carried with an entry (zeros out of range).
    std::array<std::uint8_t, kEntryDataBytes> getEntryData(int index) const;
    void setEntryData(int index, const std::array<std::uint8_t, kEntryDataBytes>& data);
    // Whether an entry's shape is in memory (without reading it).
    bool isLoaded(int index) const;
    const std::string& fileName() const { return name; }
    bool hasIndex() const { return index.has_value(); }

    static int objectCount;

private:
    struct Entry {
        std::array<std::uint8_t, kEntryDataBytes> data{};
        std::uint32_t offset = 0;
        NYM_Shape* shape = nullptr;
        int cleared = 0;
        // Set once reading the record failed, so a damaged entry is reported only once.
        int damaged = 0;
        int index = 0;
    };
    struct Index {
        std::vector<Entry> entries;
    };

    void readIndex(RecordSource& source);
    void loadEntry(Entry& entry);
    // The size of the file or image the entries are read from; false when it cannot be had.
    bool sourceSize(std::size_t& size);
    void readRecord(Entry& entry, RecordSource& source);

    std::string name;
    OpenFileCache* cache = nullptr;
    std::optional<Index> index;
    std::optional<std::vector<unsigned char>> image; // the file image of an in-memory table
};
