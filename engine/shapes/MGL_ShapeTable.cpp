/*
 * Fills a shape table from a table file or from a file image in memory. loadTable picks the reader
 * by extension. Each reader clears the shapes and hands readEntries a RecordSource over a file, a
 * memory block or an unpacked compressed stream; readEntries reads the entry count and then each
 * record. `loaded` is cleared first and set to 1 only once a source has been opened, even if
 * readEntries then stops early. A table whose file could not be opened therefore stays unloaded,
 * and ensureLoaded tries it again.
 */
#include "engine/shapes/MGL_ShapeTable.h"

#include "engine/base/NYM_File.h"
#include "engine/pack/CompressedFile.h"
#include "engine/shapes/CompressedRecordSource.h"
#include "engine/shapes/FileRecordSource.h"
#include "engine/shapes/MemoryRecordSource.h"
#include "engine/shapes/ShapeRecordKind.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kKindWordBytes = 4;

// For "a.stb", the comparison starts at offset 5 - 4 = 1. A text shorter than the suffix never
// matches.
bool endsWith(const char* text, const char* suffix) {
    const std::size_t length = std::strlen(text);
    const std::size_t suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::strcmp(text + length - suffixLength, suffix) == 0;
}

} // namespace

MGL_ShapeTable::MGL_ShapeTable(int count) {
    // A negative count gives an empty table.
    shapes.assign(count > 0 ? static_cast<std::size_t>(count) : 0, nullptr);
}

MGL_ShapeTable::MGL_ShapeTable(const char* fileName) {
    if (fileName != nullptr) {
        name = fileName;
    }
}

MGL_ShapeTable::~MGL_ShapeTable() = default;

void MGL_ShapeTable::ensureLoaded() {
    // Only a table made with a file name loads itself here; one made from a count never does.
    if (loaded == 0 && name.has_value()) {
        loadTable(name->c_str());
    }
}

void MGL_ShapeTable::loadTable(const char* fileName) {
    std::printf("***** MGL_ShapeTable - loadTable(%s)\n", fileName != nullptr ? fileName : "");
    loaded = 0;
    // A null or empty name empties the table and leaves it unloaded.
    if (fileName == nullptr || fileName[0] == '\0') {
        clearShapes();
        return;
    }
    if (std::strchr(fileName, '.') == nullptr) {
        // A name with no dot keeps the current shapes but leaves `loaded` at 0.
        return;
    }
    // Only these two spellings are plain; a mixed-case name such as "x.Stb" goes to the compressed
    // reader.
    if (endsWith(fileName, ".stb") || endsWith(fileName, ".STB")) {
        readPlain(fileName);
    } else {
        readCompressed(fileName);
    }
}

void MGL_ShapeTable::readEntries(RecordSource& source, bool compressedForm, bool announce) {
    std::int32_t count = 0;
    if (!source.readInt(count)) {
        std::printf("Shape table has no entry count\n");
        return;
    }
    if (announce) {
        std::printf("n_shapes = %d\n", count);
    }
    // Every entry holds at least its kind word.
    if (count < 0 || !source.holds(static_cast<std::size_t>(count) * kKindWordBytes)) {
        // For example, 1000 entries need at least 4000 unread bytes, so an impossible count is
        // refused before any entries are made.
        std::printf("Shape table refused: %d entries cannot fit the file\n", count);
        return;
    }
    // Every entry starts null, so when reading breaks off, the entries not read stay empty.
    shapes.assign(static_cast<std::size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        if (announce) {
            std::printf("deserialize shape %d\n", i);
        }
        bool damaged = false;
        // The entry gets whatever read returns, even for the damaged record.
        shapes[i] = ShapeRecordKind::read(source, compressedForm, damaged);
        if (damaged) {
            std::printf("Shape table entry %d is damaged; later entries are left empty\n", i);
            break;
        }
    }
}

void MGL_ShapeTable::readPlain(const char* fileName) {
    std::printf("opening shape table %s\n", fileName);
    std::fflush(stdout);
    clearShapes();
    std::FILE* file = NYM_File::fileOpen(fileName, "rb");
    if (file == nullptr) {
        return;
    }
    FileRecordSource source(file);
    readEntries(source, false, false);
    std::fclose(file);
    std::fflush(stdout);
    // The table counts as loaded once the file opened, even when the count was missing.
    loaded = 1;
}

void MGL_ShapeTable::loadImage(const unsigned char* bytes, std::size_t length, bool compressed) {
    loaded = 0;
    clearShapes();
    if (compressed) {
        CompressedFile file(bytes, length, "");
        readUnpacked(file);
        return;
    }
    // A null image is read as zero bytes, which gives an empty but loaded table.
    MemoryRecordSource source(bytes, bytes != nullptr ? length : 0);
    readEntries(source, false, false);
    std::fflush(stdout);
    loaded = 1;
}

void MGL_ShapeTable::readCompressed(const char* fileName) {
    clearShapes();
    CompressedFile file(NYM_File::filePath(fileName));
    readUnpacked(file);
}

void MGL_ShapeTable::readUnpacked(CompressedFile& file) {
    std::printf("MGL_ShapeTable::deserializeC()\n");
    // An invalid stream leaves `loaded` at 0, so a file-named table is tried again on its next
    // use.
    if (!file.isValid()) {
        std::fflush(stdout);
        return;
    }
    CompressedRecordSource source(file);
    readEntries(source, true, true);
    std::fflush(stdout);
    loaded = 1;
}
