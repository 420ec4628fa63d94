#pragma once

#include <cstdint>

class NYM_Shape;
class RecordSink;
class RecordSource;

// The kind word before each record of a table file, and the records it selects.
class ShapeRecordKind {
public:
    // 2 for a map shape (looking through hollow shapes), 1 for any other shape, 0 for none.
    static std::int32_t of(NYM_Shape* shape);
    // A new empty shape ready to read a record of that kind, or null for other kinds.
    static NYM_Shape* create(std::int32_t kind);
    // Writes the kind word and the plain (or C) record, all or nothing: the record is
    // assembled in memory first. A shape whose record cannot be written is stored as an
    // empty entry (kind 0) and reported. Returns the kind written, or -1 on a write error.
    static std::int32_t write(RecordSink& sink, NYM_Shape* shape, bool compressedForm);
    // Reads a kind word and its record; the new shape, or null for an empty entry or a
    // damaged record (`damaged` tells the two apart).
    static NYM_Shape* read(RecordSource& source, bool compressedForm, bool& damaged);
};
