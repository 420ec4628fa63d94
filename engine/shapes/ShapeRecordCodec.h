#pragma once

#include "engine/shapes/MGL_BitmapHeader.h"
#include "engine/shapes/MGL_RunData.h"

#include <cstdint>

class RecordSink;
class RecordSource;

// Reads and writes the bodies of MGL_Shape records. Every size read is checked against the
// bytes the source really holds before anything is allocated or copied; a damaged body is
// refused with one trace line and leaves the output untouched.
class ShapeRecordCodec {
public:
    // The run body's fields besides the spans and pixels.
    struct RunBody {
        int width = 0;
        int height = 0;
        int opaque = 0;
        int transparentValue = 0;
        MGL_RunData runs;
    };

    // Transparent value, kit header, then pixel format, palette and pixels each preceded by
    // a present word. `bitmap` may be null (an empty header is written).
    static bool writeBitmapBody(RecordSink& sink, const MGL_BitmapHeader* bitmap,
                                int transparentValue);
    // Reads the body after its transparent value.
    static bool readBitmapRest(RecordSource& source, MGL_BitmapHeader& bitmap);
    static int bitmapBodySize(const MGL_BitmapHeader* bitmap);

    // Width, height, flags, rows to draw, pixel count, row records, pixels. With
    // `filePixels` the pixels are converted to the 5:6:5 file format on the way out.
    static bool writeRunBody(RecordSink& sink, const RunBody& body, bool filePixels);
    // Reads the body after its width word; converts the pixels from the file format when
    // `filePixels` is set.
    static bool readRunRest(RecordSource& source, std::int32_t width, RunBody& body,
                            bool filePixels);
    static int runBodySize(const MGL_RunData& runs);

    // Prints the one trace line of a refused record.
    static void refuse(const char* reason);
};
