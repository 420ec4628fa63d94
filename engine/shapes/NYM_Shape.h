#pragma once

#include "engine/shapes/NYM_BaseShape.h"

class RecordSink;
class RecordSource;

// A shape that can be stored in a shape table. The plain record goes into picture tables
// (.ptb) and plain shape tables (.stb) and packs its body; the C record goes into the
// memory image of a compressed shape table and is stored unpacked. Readers return 1 on
// success and 0 when the record is damaged (the shape is then left empty); they never read
// beyond what the source holds.
class NYM_Shape : public NYM_BaseShape {
public:
    NYM_Shape();
    ~NYM_Shape() override;

    virtual int serialize(RecordSink& file);
    virtual int deserialize(RecordSource& file);
    virtual int serializeC(RecordSink& stream);
    virtual int deserializeC(RecordSource& stream);
    // Bytes the record needs (used for sizing only).
    virtual int serializedSize();

    static int objectCount;
};
