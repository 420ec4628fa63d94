/*
 * Holds shapes in a vector by position and deletes them on destruction only while it owns them.
 * Hollow entries are resolved by getShape, while the size and drawing helpers act on the entry as
 * stored. A table is saved as plain records into an atomically replaced file, or as C records into
 * a compressed file sized by maxCompressedSize. handOverShapes gives its shapes to a picture table
 * and stops owning them.
 */
#include "engine/shapes/NYM_ShapeTable.h"

#include "engine/base/AtomicFileWriter.h"
#include "engine/base/NYM_File.h"
#include "engine/pack/CompressedFile.h"
#include "engine/shapes/CompressedRecordSink.h"
#include "engine/shapes/FileRecordSink.h"
#include "engine/shapes/NYM_HollowShape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/ShapeDisplay.h"
#include "engine/shapes/ShapeRecordKind.h"

#include <cstdint>
#include <cstdio>
#include <set>

namespace {

// Each entry, null or not, starts with a kind word and the table with a count word;
// maxCompressedSize adds these to the record sizes.
constexpr int kKindWordBytes = 4;
constexpr int kCountWordBytes = 4;

} // namespace

NYM_ShapeTable::~NYM_ShapeTable() {
    clearShapes();
}

void NYM_ShapeTable::clearShapes() {
    if (ownsShapes != 0) {
        // A shape may sit in several entries; delete each once.
        std::set<NYM_Shape*> deleted;
        for (NYM_Shape* shape : shapes) {
            if (shape != nullptr && deleted.insert(shape).second) {
                delete shape;
            }
        }
    }
    shapes.clear();
}

// Reads nothing, so loadIfNeeded leaves `loaded` as it is and calls it again each time.
void NYM_ShapeTable::loadTable(const char*) {}

void NYM_ShapeTable::ensureLoaded() {}

void NYM_ShapeTable::loadIfNeeded() {
    if (name.has_value() && loaded == 0) {
        loadTable(name->c_str());
    }
}

NYM_Shape* NYM_ShapeTable::entry(int index) const {
    return index >= 0 && index < static_cast<int>(shapes.size()) ? shapes[index] : nullptr;
}

int NYM_ShapeTable::getCount() {
    loadIfNeeded();
    return static_cast<int>(shapes.size());
}

NYM_Shape* NYM_ShapeTable::getShape(int index) {
    ensureLoaded();
    ShapeDisplay::selectMainSystem();
    NYM_Shape* shape = entry(index);
    if (auto* hollow = dynamic_cast<NYM_HollowShape*>(shape)) {
        return hollow->resolve();
    }
    return shape;
}

void NYM_ShapeTable::setShape(int index, NYM_Shape* shape) {
    loadIfNeeded();
    if (index < 0) {
        return;
    }
    // Only a non-null shape grows the table: size 3 and index 5 give size 6 with entries 3 and 4
    // null.
    if (index >= static_cast<int>(shapes.size())) {
        if (shape == nullptr) {
            return;
        }
        shapes.resize(static_cast<std::size_t>(index) + 1, nullptr);
    }
    shapes[index] = shape;
    // Clearing the last entry trims trailing nulls: [a, b, null, s] with index 3 cleared becomes
    // [a, b]. The old pointer is not deleted.
    if (shape == nullptr) {
        while (!shapes.empty() && shapes.back() == nullptr) {
            shapes.pop_back();
        }
    }
}

std::vector<NYM_Shape*> NYM_ShapeTable::handOverShapes() {
    const int count = getCount();
    std::set<NYM_Shape*> plainShapes;
    for (NYM_Shape* shape : shapes) {
        if (shape != nullptr && dynamic_cast<NYM_HollowShape*>(shape) == nullptr) {
            plainShapes.insert(shape);
        }
    }
    std::vector<NYM_Shape*> handed(static_cast<std::size_t>(count), nullptr);
    std::set<NYM_HollowShape*> spentWrappers;
    for (int i = 0; i < count; ++i) {
        auto* hollow = dynamic_cast<NYM_HollowShape*>(entry(i));
        NYM_Shape* shape = getShape(i);
        const bool ownShape = shape == nullptr || plainShapes.count(shape) != 0;
        // A wrapper of another table, or one whose target this table does not hold directly, is
        // handed over itself; otherwise its target is handed and the wrapper deleted below. [img,
        // hollow to img] hands [img, img], which the picture table deletes once.
        if (hollow != nullptr && (hollow->owner() != this || !ownShape)) {
            shape = hollow;
        } else if (hollow != nullptr) {
            spentWrappers.insert(hollow);
        }
        handed[static_cast<std::size_t>(i)] = shape;
    }
    // The table keeps listing the handed pointers but no longer deletes them; wrappers are deleted
    // only after no entry points at them.
    ownsShapes = 0;
    for (std::size_t i = 0; i < handed.size(); ++i) {
        shapes[i] = handed[i];
    }
    for (NYM_HollowShape* wrapper : spentWrappers) {
        delete wrapper;
    }
    return handed;
}

// Works on the stored entry, so a hollow entry reports its own width, not its target's.
int NYM_ShapeTable::shapeWidth(int index) {
    loadIfNeeded();
    NYM_Shape* shape = entry(index);
    return shape != nullptr ? shape->width() : 0;
}

int NYM_ShapeTable::shapeHeight(int index) {
    loadIfNeeded();
    NYM_Shape* shape = entry(index);
    return shape != nullptr ? shape->height() : 0;
}

void NYM_ShapeTable::drawShape(int index, int x, int y) {
    loadIfNeeded();
    if (NYM_Shape* shape = entry(index)) {
        shape->drawTransparent(x, y);
    }
}

void NYM_ShapeTable::drawShapeStretched(int index, int left, int top, int right, int bottom) {
    loadIfNeeded();
    if (NYM_Shape* shape = entry(index)) {
        shape->drawStretched(left, top, right, bottom);
    }
}

int NYM_ShapeTable::firstFreeIndex() {
    loadIfNeeded();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i] == nullptr) {
            return static_cast<int>(i);
        }
    }
    // With no null entry the next position is returned without growing the table: [a, b] gives 2.
    return static_cast<int>(shapes.size());
}

void NYM_ShapeTable::makeMapShapes() {
    ShapeDisplay::selectMainSystem();
    for (NYM_Shape*& shape : shapes) {
        if (shape != nullptr && dynamic_cast<NYM_MapShape*>(shape) == nullptr) {
            shape = new NYM_MapShape(shape);
        }
    }
}

int NYM_ShapeTable::maxCompressedSize() {
    // Summed in long long and clamped, so many large shapes cannot overflow int: two 100-byte
    // shapes and one null give 4 + 104 + 4 + 104 = 216 plus the slack.
    long long size = kCountWordBytes;
    for (NYM_Shape* shape : shapes) {
        size += kKindWordBytes + (shape != nullptr ? shape->serializedSize() : 0);
    }
    size += kCompressedSlack;
    return size > INT32_MAX ? INT32_MAX : static_cast<int>(size);
}

int NYM_ShapeTable::saveTable(const char* fileName) {
    loadIfNeeded();
    std::printf("Saving shape table %s\n", fileName);
    // Commit runs only when every record was written; otherwise the old file stays.
    AtomicFileWriter writer(NYM_File::filePath(fileName));
    if (!writer.isOpen()) {
        return 0;
    }
    FileRecordSink sink(writer.stream());
    bool ok = sink.writeInt(static_cast<std::int32_t>(shapes.size()));
    std::printf("  number of shapes = %d\n", static_cast<int>(shapes.size()));
    for (std::size_t i = 0; i < shapes.size() && ok; ++i) {
        if (shapes[i] != nullptr) {
            std::printf("Writing shape at position %d\n", static_cast<int>(i));
        } else {
            std::printf("No shape at position %d\n", static_cast<int>(i));
        }
        // Null entries get a record too, so the records match the count; the loop stops at the
        // first failed write.
        ok = ShapeRecordKind::write(sink, shapes[i], false) >= 0;
    }
    std::fflush(stdout);
    return ok && writer.commit() ? 1 : 0;
}

int NYM_ShapeTable::saveTableCompressed(const char* fileName) {
    loadIfNeeded();
    const int maxSize = maxCompressedSize();
    std::printf("saveTableCompressed - maxSize = %d\n", maxSize);
    std::fflush(stdout);
    // The whole table goes into a buffer of maxCompressedSize bytes, then is compressed and
    // written in one step.
    CompressedFile file(maxSize);
    std::printf("Saving compressed shape table %s\n", fileName);
    CompressedRecordSink sink(file);
    bool ok = sink.writeInt(static_cast<std::int32_t>(shapes.size()));
    for (std::size_t i = 0; i < shapes.size() && ok; ++i) {
        if (shapes[i] != nullptr) {
            std::printf("shp->serializeC() - i = %d\n", static_cast<int>(i));
        }
        ok = ShapeRecordKind::write(sink, shapes[i], true) >= 0;
    }
    std::printf("compressAndFlush(%s)\n", fileName);
    std::fflush(stdout);
    return ok && file.compressAndFlush(NYM_File::filePath(fileName)) == 1 ? 1 : 0;
}
