/*
 * Wraps an image shape with map codes: a kind, an edge code per side and cell, and a centre code.
 * Drawing and every query go to `inner`, with zero, null or -1 defaults when it is null. Records
 * put the codes in front of the inner shape's own record, in the plain and compressed forms alike.
 * A copy shares `inner` with ownsInner at 0, so destroying a copy never deletes the shape.
 */
#include "engine/shapes/NYM_MapShape.h"

#include "engine/gfx/NYM_Color.h"
#include "engine/shapes/RecordSink.h"
#include "engine/shapes/RecordSource.h"
#include "engine/shapes/ShapeRecordFormat.h"

#include <cstdio>

// Counts map shapes that are alive.
int NYM_MapShape::objectCount = 0;

namespace {

const NYM_Color& defaultColour() {
    static const NYM_Color colour(0);
    return colour;
}

} // namespace

NYM_MapShape::NYM_MapShape(NYM_Shape* shape) : inner(shape) {
    ++objectCount;
}

NYM_MapShape::NYM_MapShape(const NYM_MapShape& other)
    : NYM_Shape(), ownsInner(0), inner(other.inner) {
    ++objectCount;
    copyCodes(other);
}

NYM_MapShape::~NYM_MapShape() {
    if (ownsInner != 0) {
        // Only an owning wrapper deletes its shape; copies and non-owning wrappers leave it to its
        // table.
        delete inner;
    }
    --objectCount;
}

int NYM_MapShape::width() {
    return inner != nullptr ? inner->width() : 0;
}

int NYM_MapShape::height() {
    return inner != nullptr ? inner->height() : 0;
}

void NYM_MapShape::drawTransparent(int x, int y) {
    if (inner != nullptr) {
        inner->drawTransparent(x, y);
    }
}

void NYM_MapShape::drawStretched(int left, int top, int right, int bottom) {
    if (inner != nullptr) {
        inner->drawStretched(left, top, right, bottom);
    }
}

int NYM_MapShape::hasTransparency() {
    return inner != nullptr ? inner->hasTransparency() : 0;
}

const NYM_Color& NYM_MapShape::transparentColor() {
    return inner != nullptr ? inner->transparentColor() : defaultColour();
}

const std::uint8_t* NYM_MapShape::palette() {
    return inner != nullptr ? inner->palette() : nullptr;
}

int NYM_MapShape::isTransparentAt(int x, int y) {
    return inner != nullptr ? inner->isTransparentAt(x, y) : 0;
}

int NYM_MapShape::savePCX(const char* filename) {
    return inner != nullptr ? inner->savePCX(filename) : -1;
}

int NYM_MapShape::convertToRuns() {
    return inner != nullptr ? inner->convertToRuns() : -1;
}

int NYM_MapShape::isRunForm() {
    return inner != nullptr ? inner->isRunForm() : 0;
}

void NYM_MapShape::opaqueBounds(int& left, int& top, int& right, int& bottom) {
    if (inner != nullptr) {
        inner->opaqueBounds(left, top, right, bottom);
    }
}

// Copies the codes only; `inner` and ownership are left as they are.
void NYM_MapShape::copyCodes(const NYM_MapShape& other) {
    kind = other.kind;
    centreCode = other.centreCode;
    for (int side = 0; side < kSideCount; ++side) {
        for (int i = 0; i < kCellsPerSide; ++i) {
            edgeCodes[side][i] = other.edgeCodes[side][i];
        }
    }
}

// An out-of-range side or cell reads as 0, and a write to one is ignored.
int NYM_MapShape::getEdgeCode(int side, int i) const {
    if (side < 0 || side >= kSideCount || i < 0 || i >= kCellsPerSide) {
        return 0;
    }
    return edgeCodes[side][i];
}

void NYM_MapShape::setEdgeCode(int side, int i, int code) {
    if (side >= 0 && side < kSideCount && i >= 0 && i < kCellsPerSide) {
        edgeCodes[side][i] = code;
    }
}

int NYM_MapShape::writeCodes(RecordSink& sink) {
    // The record is the version word, then the kind, the edge codes side by side, and the centre
    // code: 3 + kSideCount * kCellsPerSide words. It stops at the first failed write.
    bool ok = sink.writeInt(ShapeRecordFormat::kVersion) && sink.writeInt(kind);
    for (int side = 0; side < kSideCount && ok; ++side) {
        for (int i = 0; i < kCellsPerSide && ok; ++i) {
            ok = sink.writeInt(edgeCodes[side][i]);
        }
    }
    return ok && sink.writeInt(centreCode) ? 1 : 0;
}

int NYM_MapShape::readCodes(RecordSource& source) {
    std::int32_t first = 0;
    if (!source.readInt(first)) {
        return 0;
    }
    // Older records have no version word: their first word is the kind, and no centre code.
    const bool current = first >= ShapeRecordFormat::kVersion;
    // A first word below kVersion is the kind of an older record. A kind at or above kVersion
    // would be read as a version word, so kinds must stay below it.
    std::int32_t readKind = first;
    if (current && !source.readInt(readKind)) {
        return 0;
    }
    // Codes go into temporaries and are committed only when the whole block was read, so a short
    // record leaves the shape's codes unchanged.
    std::int32_t codes[kSideCount][kCellsPerSide];
    for (auto& side : codes) {
        for (std::int32_t& code : side) {
            if (!source.readInt(code)) {
                return 0;
            }
        }
    }
    // An older record keeps the current centre code.
    std::int32_t centre = centreCode;
    if (current && !source.readInt(centre)) {
        return 0;
    }
    kind = readKind;
    centreCode = centre;
    for (int side = 0; side < kSideCount; ++side) {
        for (int i = 0; i < kCellsPerSide; ++i) {
            edgeCodes[side][i] = codes[side][i];
        }
    }
    return 1;
}

int NYM_MapShape::serialize(RecordSink& file) {
    // Codes come before the inner record, the same order deserialize reads them in. Without an
    // inner shape nothing is written.
    if (inner == nullptr || writeCodes(file) == 0) {
        return 0;
    }
    return inner->serialize(file);
}

int NYM_MapShape::deserialize(RecordSource& file) {
    if (inner == nullptr || readCodes(file) == 0) {
        return 0;
    }
    return inner->deserialize(file);
}

int NYM_MapShape::serializeC(RecordSink& stream) {
    std::printf("NYM_MapShape::serializeC()\n");
    // The compressed form writes the same code block as the plain one; only the inner record
    // differs.
    if (inner == nullptr || writeCodes(stream) == 0) {
        return 0;
    }
    return inner->serializeC(stream);
}

int NYM_MapShape::deserializeC(RecordSource& stream) {
    std::printf("\tNYM_MapShape::deserializeC()\n");
    if (inner == nullptr || readCodes(stream) == 0) {
        return 0;
    }
    return inner->deserializeC(stream);
}

int NYM_MapShape::serializedSize() {
    // The inner record's size plus the fixed overhead; with no inner shape, just the overhead.
    return (inner != nullptr ? inner->serializedSize() : 0) + kRecordOverhead;
}
