/*
 * Loads picture tables lazily and writes them back. A table's index comes from a file opened
 * through the cache, from a copied memory image, or from a count of empty entries. readIndex fills
 * the index only when the whole index reads; otherwise the table has no entries. getShape reads a
 * record on first request through loadEntry and readRecord, which check its offset against the
 * source size and mark a failed entry so it is not read again. saveTable first reads every pending
 * record, then builds the new file in memory, writes it atomically and points the entries at their
 * new offsets.
 */
#include "engine/shapes/NYM_PicTable.h"

#include "engine/base/AtomicFileWriter.h"
#include "engine/base/NYM_File.h"
#include "engine/shapes/FileRecordSource.h"
#include "engine/shapes/MemoryRecordSink.h"
#include "engine/shapes/MemoryRecordSource.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_ShapeTable.h"
#include "engine/shapes/OpenFileCache.h"
#include "engine/shapes/ShapeDisplay.h"
#include "engine/shapes/ShapeRecordFormat.h"
#include "engine/shapes/ShapeRecordKind.h"

#include <cstring>
#include <limits>
#include <set>

int NYM_PicTable::objectCount = 0;

namespace {

// Flushes right after printing so each trace line reaches the output at once.
void traceName(const char* format, const std::string& name) {
    std::printf(format, name.c_str());
    std::fflush(stdout);
}

// Stores value least significant byte first into the four bytes at `at`, which must already exist;
// 0x00000134 becomes 34 01 00 00. saveTable uses it to patch an index offset once the record has
// been written.
void putWord(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

} // namespace

NYM_PicTable::NYM_PicTable(OpenFileCache* cache, const char* fileName)
    : name(fileName != nullptr ? fileName : ""), cache(cache) {
    ++objectCount;
    // Without a cache or a name no file is opened and the table keeps no index, so getCount is 0.
    std::FILE* file = cache != nullptr && !name.empty() ? cache->open(name) : nullptr;
    if (file == nullptr) {
        traceName("NYM_PicTable constructor failed to open %s\n", name);
        return;
    }
    // The handle comes from a shared cache and may have been left anywhere by earlier reads, while
    // the index starts at byte 0.
    std::rewind(file);
    FileRecordSource source(file);
    readIndex(source);
}

NYM_PicTable::NYM_PicTable(const unsigned char* bytes, std::size_t length, const char* nameForTrace)
    : name(nameForTrace != nullptr ? nameForTrace : "") {
    ++objectCount;
    // A null `bytes` gives an empty image whatever `length` says; readIndex then fails on the
    // first word and the table has no index.
    image.emplace(bytes, bytes + (bytes != nullptr ? length : 0));
    MemoryRecordSource source(image->data(), image->size());
    readIndex(source);
}

// The name stays empty and there is no image, so getShape never reads a record here. A negative
// count gives no entries. The table cache is kept so saveTable can drop a stale handle.
NYM_PicTable::NYM_PicTable(int count) : cache(&OpenFileCache::tableCache()) {
    ++objectCount;
    index.emplace();
    index->entries.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (std::size_t i = 0; i < index->entries.size(); ++i) {
        index->entries[i].index = static_cast<int>(i);
    }
}

// handOverShapes returns exactly getCount pointers, matching the entries made by the delegated
// constructor.
NYM_PicTable::NYM_PicTable(NYM_ShapeTable& other) : NYM_PicTable(other.getCount()) {
    const std::vector<NYM_Shape*> shapes = other.handOverShapes();
    for (std::size_t i = 0; i < index->entries.size(); ++i) {
        index->entries[i].shape = shapes[i];
    }
}

NYM_PicTable::~NYM_PicTable() {
    if (index.has_value()) {
        // The same pointer may sit in several entries, through setShape or handOverShapes; the set
        // makes each be deleted once.
        std::set<NYM_Shape*> deleted;
        for (Entry& entry : index->entries) {
            if (entry.shape != nullptr && deleted.insert(entry.shape).second) {
                delete entry.shape;
            }
        }
    }
    --objectCount;
}

void NYM_PicTable::readIndex(RecordSource& source) {
    std::int32_t version = 0;
    std::int32_t count = 0;
    // The count is bounded by what the source still holds: with 100 bytes left at most 5 entries
    // of 20 bytes fit, so a damaged count cannot force a huge allocation. The version word is read
    // only to get past it.
    if (!source.readInt(version) || !source.readInt(count) || count < 0 ||
        static_cast<std::size_t>(count) > source.remaining() / kIndexEntryBytes) {
        traceName("NYM_PicTable index of %s is damaged; the table is empty\n", name);
        return;
    }
    // Entries go into a local index and replace `index` only once all have been read, so a failure
    // midway leaves the table without entries rather than half filled.
    Index read;
    read.entries.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Entry& entry = read.entries[i];
        std::int32_t offset = 0;
        if (!source.readInt(offset) || !source.readBytes(entry.data.data(), kEntryDataBytes)) {
            traceName("NYM_PicTable index of %s is damaged; the table is empty\n", name);
            return;
        }
        // A negative stored offset becomes a large unsigned value, which loadEntry refuses as
        // outside the file.
        entry.offset = static_cast<std::uint32_t>(offset);
        entry.index = i;
    }
    index = std::move(read);
}

int NYM_PicTable::getCount() {
    return index.has_value() ? static_cast<int>(index->entries.size()) : 0;
}

bool NYM_PicTable::sourceSize(std::size_t& size) {
    if (image.has_value()) {
        size = image->size();
        return true;
    }
    // Seeking to the end leaves the cached handle there; loadEntry seeks again before reading a
    // record.
    std::FILE* file = cache != nullptr ? cache->open(name) : nullptr;
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) {
        return false;
    }
    const long end = std::ftell(file);
    size = end < 0 ? 0 : static_cast<std::size_t>(end);
    return end >= 0;
}

void NYM_PicTable::loadEntry(Entry& entry) {
    std::size_t size = 0;
    // Offset 0 means the entry has no record, as saveTable writes for entries without a shape;
    // such an entry is not marked damaged and simply yields no shape.
    if (entry.offset == 0 || !sourceSize(size)) {
        return;
    }
    // Records can only start after the header and the full index: with 3 entries that is 8 + 3 *
    // 20 = 68, so an offset below 68 or at or past the source size is refused.
    const std::size_t firstRecord =
        kHeaderBytes + index->entries.size() * static_cast<std::size_t>(kIndexEntryBytes);
    if (entry.offset < firstRecord || static_cast<std::size_t>(entry.offset) >= size) {
        std::printf("NYM_PicTable %s: entry %d points outside the file\n", name.c_str(),
                    entry.index);
        std::fflush(stdout);
        entry.damaged = 1;
        return;
    }
    if (image.has_value()) {
        // The source is limited to the bytes from the offset to the end of the image, so the
        // reader cannot run past it.
        MemoryRecordSource source(image->data() + entry.offset, size - entry.offset);
        readRecord(entry, source);
        return;
    }
    std::FILE* file = cache->open(name);
    if (file == nullptr || std::fseek(file, static_cast<long>(entry.offset), SEEK_SET) != 0) {
        entry.damaged = 1;
        return;
    }
    FileRecordSource source(file);
    readRecord(entry, source);
}

void NYM_PicTable::readRecord(Entry& entry, RecordSource& source) {
    bool damaged = false;
    // The false flag selects the plain record, the same form saveTable writes.
    entry.shape = ShapeRecordKind::read(source, false, damaged);
    if (damaged) {
        std::printf("NYM_PicTable %s: entry %d is damaged and yields no shape\n", name.c_str(),
                    entry.index);
        std::fflush(stdout);
        entry.damaged = 1;
    }
}

NYM_Shape* NYM_PicTable::getShape(int i) {
    if (!index.has_value() || i < 0 || i >= static_cast<int>(index->entries.size())) {
        return nullptr;
    }
    Entry& entry = index->entries[i];
    // Reads only when nothing is held, setShape has not cleared the entry, no earlier read failed,
    // and a file name or an image exists to read from.
    if (entry.shape == nullptr && entry.cleared == 0 && entry.damaged == 0 &&
        (!name.empty() || image.has_value())) {
        loadEntry(entry);
    }
    return entry.shape;
}

void NYM_PicTable::setShape(int i, NYM_Shape* shape) {
    if (!index.has_value() || i < 0 || i >= static_cast<int>(index->entries.size())) {
        return;
    }
    Entry& entry = index->entries[i];
    entry.shape = shape;
    // A cleared entry is not read back from the file on the next getShape. The table does not grow
    // here, and the previous pointer is not deleted.
    entry.cleared = shape == nullptr ? 1 : 0;
}

int NYM_PicTable::firstFreeIndex() {
    if (!index.has_value()) {
        return -1;
    }
    // Looks only at held pointers without reading records, so an entry whose record has not been
    // read yet also counts as free.
    for (const Entry& entry : index->entries) {
        if (entry.shape == nullptr) {
            return entry.index;
        }
    }
    // With no free entry one is appended with offset 0: four full entries give 4 and a count of 5.
    const int count = static_cast<int>(index->entries.size());
    index->entries.emplace_back();
    index->entries.back().index = count;
    return count;
}

void NYM_PicTable::makeMapShapes() {
    ShapeDisplay::selectMainSystem();
    for (int i = 0; i < getCount(); ++i) {
        // getShape reads each record first; the wrapper owns the shape it wraps, so the table
        // later deletes only the wrapper.
        NYM_Shape* shape = getShape(i);
        if (shape != nullptr && dynamic_cast<NYM_MapShape*>(shape) == nullptr) {
            index->entries[i].shape = new NYM_MapShape(shape);
        }
    }
}

std::array<std::uint8_t, NYM_PicTable::kEntryDataBytes> NYM_PicTable::getEntryData(int i) const {
    if (!index.has_value() || i < 0 || i >= static_cast<int>(index->entries.size())) {
        return {};
    }
    return index->entries[i].data;
}

void NYM_PicTable::setEntryData(int i, const std::array<std::uint8_t, kEntryDataBytes>& data) {
    if (index.has_value() && i >= 0 && i < static_cast<int>(index->entries.size())) {
        index->entries[i].data = data;
    }
}

bool NYM_PicTable::isLoaded(int i) const {
    return index.has_value() && i >= 0 && i < static_cast<int>(index->entries.size()) &&
           index->entries[i].shape != nullptr;
}

int NYM_PicTable::saveTable(const char* fileName) {
    if (fileName == nullptr) {
        return 0;
    }
    // Entries not yet read would otherwise point into the old file: read them first so the
    // new file holds every shape.
    for (int i = 0; i < getCount(); ++i) {
        getShape(i);
    }
    const std::size_t count = index.has_value() ? index->entries.size() : 0;
    // The whole file is built in memory so each record's offset is known before anything reaches
    // the disk.
    MemoryRecordSink image(std::numeric_limits<std::size_t>::max());
    image.writeInt(kVersion);
    image.writeInt(static_cast<std::int32_t>(count));
    std::vector<std::uint32_t> offsets(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // Offsets start as 0 and are patched below once each record's position is known.
        image.writeInt(0);
        image.writeBytes(index->entries[i].data.data(), kEntryDataBytes);
    }
    for (std::size_t i = 0; i < count; ++i) {
        NYM_Shape* shape = index->entries[i].shape;
        if (shape == nullptr) {
            continue;
        }
        const std::size_t at = image.bytes().size();
        // Offsets are stored as signed 32-bit words, so no record may start past 2147483647 bytes.
        if (at > std::numeric_limits<std::int32_t>::max()) {
            traceName("Picture table %s is too large to save\n", fileName);
            return 0;
        }
        // A write reporting the empty kind or less is cut back off the image and the entry keeps
        // offset 0, so it will load no shape.
        if (ShapeRecordKind::write(image, shape, false) <= ShapeRecordFormat::kKindEmpty) {
            image.bytes().resize(at);
            continue;
        }
        offsets[i] = static_cast<std::uint32_t>(at);
        // The offset word of entry i sits at 8 + i * 20; entry 2's is at byte 48.
        putWord(image.bytes(), kHeaderBytes + i * kIndexEntryBytes, offsets[i]);
    }
    // The target is replaced only on commit; any failure returns 0 and leaves the old file and the
    // in-memory offsets as they were.
    AtomicFileWriter writer(NYM_File::filePath(fileName));
    if (!writer.isOpen() ||
        std::fwrite(image.bytes().data(), 1, image.bytes().size(), writer.stream()) !=
            image.bytes().size() ||
        !writer.commit()) {
        return 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        index->entries[i].offset = offsets[i];
    }
    // The C string is compared to the stored name by content; saving under another name leaves
    // this table reading its own file.
    if (cache != nullptr && fileName == name) {
        // The file was replaced: the cached handle still reads the old one.
        cache->forget(name);
    }
    return 1;
}
