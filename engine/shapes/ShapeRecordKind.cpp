/*
 * Maps shapes to the kind word that opens each table entry, and writes or reads one whole entry.
 * Both `of` and `write` look through a hollow shape to the shape it resolves to. `write` assembles
 * the kind word and the shape's record in memory, then hands them to the real sink in one call.
 * `read` takes the kind word, builds an empty shape through `create`, and lets that shape read its
 * own record.
 */
#include "engine/shapes/ShapeRecordKind.h"

#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/MemoryRecordSink.h"
#include "engine/shapes/NYM_HollowShape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/RecordSource.h"
#include "engine/shapes/ShapeRecordFormat.h"

#include <cstdio>
#include <limits>

using namespace ShapeRecordFormat;

std::int32_t ShapeRecordKind::of(NYM_Shape* shape) {
    if (auto* hollow = dynamic_cast<NYM_HollowShape*>(shape)) {
        shape = hollow->resolve();
    }
    if (shape == nullptr) {
        return kKindEmpty;
    }
    return dynamic_cast<NYM_MapShape*>(shape) != nullptr ? kKindMapShape : kKindShape;
}

NYM_Shape* ShapeRecordKind::create(std::int32_t kind) {
    if (kind == kKindShape) {
        return new MGL_Shape();
    }
    if (kind == kKindMapShape) {
        return new NYM_MapShape(new MGL_Shape());
    }
    return nullptr;
}

std::int32_t ShapeRecordKind::write(RecordSink& sink, NYM_Shape* shape, bool compressedForm) {
    if (auto* hollow = dynamic_cast<NYM_HollowShape*>(shape)) {
        shape = hollow->resolve();
    }
    // Calling `of` on the resolved shape gives the same kind it would give on the hollow one,
    // because `of` resolves again only for hollow shapes.
    std::int32_t kind = of(shape);
    MemoryRecordSink record(std::numeric_limits<std::size_t>::max());
    record.writeInt(kind);
    if (kind != kKindEmpty) {
        // Only a shape of kind 1 or 2 has a record after its kind word; an empty entry is the kind
        // word alone.
        const int written = compressedForm ? shape->serializeC(record) : shape->serialize(record);
        if (written == 0) {
            std::printf("Shape not written: its record could not be made\n");
            std::fflush(stdout);
            kind = kKindEmpty;
            // Drops the partial record and keeps one zero word, the empty kind. The slot still
            // holds a valid entry, so the entries after it stay in step.
            record.bytes().resize(4);
            record.bytes().assign(4, 0);
        }
    }
    // The entry reaches the sink only here, in a single write, so a failed write returns -1
    // without a body written.
    return sink.writeBytes(record.bytes().data(), record.bytes().size()) ? kind : -1;
}

NYM_Shape* ShapeRecordKind::read(RecordSource& source, bool compressedForm, bool& damaged) {
    damaged = false;
    std::int32_t kind = 0;
    if (!source.readInt(kind)) {
        damaged = true;
        return nullptr;
    }
    NYM_Shape* shape = create(kind);
    // Kind 0 and unknown kinds both come back as null with `damaged` still false, so readers treat
    // them as empty entries.
    if (shape == nullptr) {
        return nullptr;
    }
    const int read = compressedForm ? shape->deserializeC(source) : shape->deserialize(source);
    // A zero return from the shape's reader means its record was refused; the half-built shape is
    // dropped and the entry counts as damaged.
    if (read == 0) {
        delete shape;
        damaged = true;
        return nullptr;
    }
    return shape;
}
