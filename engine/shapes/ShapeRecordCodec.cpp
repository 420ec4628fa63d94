/*
 * Encodes and decodes the two body forms of a shape record. The bitmap form has a header followed
 * by an optional pixel format, an optional palette and optional 8-bit pixels, each optional part
 * preceded by a presence word. The run form has per-row spans and 16-bit pixels. The read
 * functions start after the caller has consumed the leading word. They check every count against
 * fixed limits and against what the source still holds before allocating, and otherwise print one
 * refusal line and return false. Results are stored only after the whole body was read, so a
 * refused record leaves the output untouched.
 */
#include "engine/shapes/ShapeRecordCodec.h"

#include "engine/shapes/PalettePool.h"
#include "engine/shapes/RecordSink.h"
#include "engine/shapes/RecordSource.h"
#include "engine/shapes/ShapeDisplay.h"
#include "engine/shapes/ShapeRecordFormat.h"

#include <cstdio>

namespace {

using namespace ShapeRecordFormat;

constexpr int kUnusedHeaderWords = 3;
constexpr int kSupportedDepth = 8;
constexpr int kRunFieldWords = 7; // width .. pixel count

// Dimensions may range from 0 to kMaxDimension. Readers add their own zero checks where zero is
// not allowed.
bool inDimension(std::int32_t value) {
    return value >= 0 && value <= kMaxDimension;
}

bool writePixelFormat(RecordSink& sink, const KitPixelFormat& f) {
    // Both lists name the fields in the same order, which is what makes the read mirror the write.
    const std::uint32_t words[kPixelFormatWords] = {
        f.redMask,  f.greenMask,   f.blueMask, f.rsvdMask,   f.redPos,  f.redAdjust,
        f.greenPos, f.greenAdjust, f.bluePos,  f.blueAdjust, f.rsvdPos, f.rsvdAdjust};
    for (std::uint32_t word : words) {
        if (!sink.writeInt(static_cast<std::int32_t>(word))) {
            return false;
        }
    }
    return true;
}

bool readPixelFormat(RecordSource& source, KitPixelFormat& f) {
    std::uint32_t* words[kPixelFormatWords] = {
        &f.redMask,  &f.greenMask,   &f.blueMask, &f.rsvdMask,   &f.redPos,  &f.redAdjust,
        &f.greenPos, &f.greenAdjust, &f.bluePos,  &f.blueAdjust, &f.rsvdPos, &f.rsvdAdjust};
    for (std::uint32_t* word : words) {
        std::int32_t value = 0;
        // A short read returns false with the earlier fields already set, and the caller then
        // drops the whole format.
        if (!source.readInt(value)) {
            return false;
        }
        *word = static_cast<std::uint32_t>(value);
    }
    return true;
}

} // namespace

void ShapeRecordCodec::refuse(const char* reason) {
    std::printf("Shape record refused: %s\n", reason);
    std::fflush(stdout);
}

bool ShapeRecordCodec::writeBitmapBody(RecordSink& sink, const MGL_BitmapHeader* bitmap,
                                       int transparentValue) {
    // A null bitmap is written as a default-constructed header, which keeps the layout the reader
    // expects.
    const MGL_BitmapHeader empty;
    const MGL_BitmapHeader& b = bitmap != nullptr ? *bitmap : empty;
    // The words are the transparent value, width, height, depth and bytes per line, followed by
    // three zero words that readBitmapRest reads and ignores.
    bool ok = sink.writeInt(transparentValue) && sink.writeInt(b.width) &&
              sink.writeInt(b.height) && sink.writeInt(b.bitsPerPixel) &&
              sink.writeInt(b.bytesPerLine);
    for (int i = 0; i < kUnusedHeaderWords && ok; ++i) {
        ok = sink.writeInt(0);
    }
    // Pixel format, palette and pixels each get a presence word of 1 or 0, and their data follow
    // only when it is 1.
    ok = ok && sink.writeInt(b.pixelFormat != nullptr ? 1 : 0) &&
         (b.pixelFormat == nullptr || writePixelFormat(sink, *b.pixelFormat));
    ok = ok && sink.writeInt(b.palette != nullptr ? 1 : 0) &&
         (b.palette == nullptr || sink.writeBytes(b.palette, kPaletteBytes));
    const bool pixels = b.hasPixels();
    // The pixel bytes are height times bytes per line, row padding included.
    ok = ok && sink.writeInt(pixels ? 1 : 0) &&
         (!pixels ||
          sink.writeBytes(b.pixels->data(), static_cast<std::size_t>(b.height) * b.bytesPerLine));
    return ok;
}

bool ShapeRecordCodec::readBitmapRest(RecordSource& source, MGL_BitmapHeader& bitmap) {
    // Reads seven words: width, height, depth, bytes per line and the three unused words.
    std::int32_t header[7] = {};
    for (std::int32_t& word : header) {
        if (!source.readInt(word)) {
            refuse("bitmap header cut short");
            return false;
        }
    }
    const std::int32_t width = header[0];
    const std::int32_t height = header[1];
    const std::int32_t depth = header[2];
    const std::int32_t bytesPerLine = header[3];
    if (!inDimension(width) || !inDimension(height)) {
        refuse("bitmap width or height out of range");
        return false;
    }
    if (depth != kSupportedDepth) {
        refuse("bitmap depth is not 8 bits");
        return false;
    }
    // Rows may be padded but never shorter than width. The upper bound also caps the product
    // height * bytesPerLine.
    if (bytesPerLine < width || bytesPerLine > kMaxDimension) {
        refuse("bitmap bytes per line do not fit its width");
        return false;
    }
    std::int32_t present = 0;
    std::shared_ptr<KitPixelFormat> format;
    if (!source.readInt(present)) {
        refuse("bitmap pixel-format word missing");
        return false;
    }
    if (present != 0) {
        format = std::make_shared<KitPixelFormat>();
        if (!readPixelFormat(source, *format)) {
            refuse("bitmap pixel format cut short");
            return false;
        }
    }
    std::uint8_t palette[kPaletteBytes];
    bool hasPalette = false;
    // hasPalette becomes true only when the presence word is non-zero and all 1024 bytes arrived.
    // A zero word leaves the bitmap without a palette.
    if (!source.readInt(present) ||
        (present != 0 && !(hasPalette = source.readBytes(palette, kPaletteBytes)))) {
        refuse("bitmap palette cut short");
        return false;
    }
    std::shared_ptr<std::vector<std::uint8_t>> pixels;
    if (!source.readInt(present)) {
        refuse("bitmap pixels word missing");
        return false;
    }
    const std::size_t pixelBytes = static_cast<std::size_t>(height) * bytesPerLine;
    // A non-zero presence word with zero bytes to read yields no pixel buffer at all.
    if (present != 0 && pixelBytes > 0) {
        // holds is asked before allocating, so a header that promises more than the record holds
        // is refused without reserving the memory.
        if (!source.holds(pixelBytes)) {
            refuse("bitmap pixels run past the end of the record");
            return false;
        }
        pixels = std::make_shared<std::vector<std::uint8_t>>(pixelBytes);
        if (!source.readBytes(pixels->data(), pixelBytes)) {
            refuse("bitmap pixels cut short");
            return false;
        }
    }
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = depth;
    bitmap.bytesPerLine = bytesPerLine;
    bitmap.pixels = std::move(pixels);
    // Pooling means identical palettes in different shapes share one pointer.
    bitmap.palette = hasPalette ? PalettePool::add(palette) : nullptr;
    bitmap.pixelFormat = std::move(format);
    return true;
}

int ShapeRecordCodec::bitmapBodySize(const MGL_BitmapHeader* bitmap) {
    // Adds 72 or 24 for the pixel-format part, 1028 or 4 for the palette, bytes per line times
    // height for the pixels whether or not they exist, and 4. Example: a 100 by 50 bitmap with
    // bytesPerLine 100, a palette and no format gives 24 + 1028 + 5000 + 4 = 6056.
    const int formatBytes = bitmap != nullptr && bitmap->pixelFormat != nullptr ? 72 : 24;
    const int paletteBytes = bitmap != nullptr && bitmap->palette != nullptr ? 1028 : 4;
    const int pixelBytes = bitmap != nullptr ? bitmap->bytesPerLine * bitmap->height : 0;
    return formatBytes + paletteBytes + pixelBytes + 4;
}

bool ShapeRecordCodec::writeRunBody(RecordSink& sink, const RunBody& body, bool filePixels) {
    const MGL_RunData& runs = body.runs;
    // Writes seven words: width, height, inner transparency, opaque, transparent value, rows to
    // draw and pixel count. readRunRest reads all but the width in the same order.
    bool ok = sink.writeInt(body.width) && sink.writeInt(body.height) &&
              sink.writeInt(runs.innerTransparency) && sink.writeInt(body.opaque) &&
              sink.writeInt(body.transparentValue) && sink.writeInt(runs.rowsToDraw) &&
              sink.writeInt(static_cast<std::int32_t>(runs.pixels.size()));
    // Each span is written as its start, length and transparent flag.
    for (std::size_t i = 0; i < runs.spans.size() && ok; ++i) {
        ok = sink.writeInt(runs.spans[i].start) && sink.writeInt(runs.spans[i].length) &&
             sink.writeInt(runs.spans[i].hasTransparent);
    }
    if (!ok || runs.pixels.empty()) {
        return ok;
    }
    // Pixels are written in memory byte order, not through writeInt.
    if (!filePixels) {
        return sink.writeBytes(runs.pixels.data(), runs.pixels.size() * 2);
    }
    // Converting a copy keeps the shape's own pixels in display form.
    std::vector<std::uint16_t> staged = runs.pixels;
    ShapeDisplay::toFilePixels(staged.data(), static_cast<int>(staged.size()));
    return sink.writeBytes(staged.data(), staged.size() * 2);
}

bool ShapeRecordCodec::readRunRest(RecordSource& source, std::int32_t width, RunBody& body,
                                   bool filePixels) {
    // Reads six words: height, inner transparency, opaque, transparent value, rows to draw and
    // pixel count. The caller has already read the width.
    std::int32_t fields[kRunFieldWords - 1] = {};
    for (std::int32_t& word : fields) {
        if (!source.readInt(word)) {
            refuse("run header cut short");
            return false;
        }
    }
    const std::int32_t height = fields[0];
    const std::int32_t rowsToDraw = fields[4];
    const std::int32_t pixelCount = fields[5];
    // Unlike a bitmap body, a run body needs at least one row.
    if (!inDimension(width) || !inDimension(height) || height == 0) {
        refuse("run width or height out of range");
        return false;
    }
    if (rowsToDraw < 0 || rowsToDraw > height) {
        refuse("run rows to draw exceed its height");
        return false;
    }
    const std::size_t spanBytes = static_cast<std::size_t>(height) * kSpanRecordBytes;
    // One bounds check covers all span records and pixels before anything is resized.
    if (pixelCount < 0 || !source.holds(spanBytes + static_cast<std::size_t>(pixelCount) * 2)) {
        refuse("run rows or pixels run past the end of the record");
        return false;
    }
    MGL_RunData runs;
    runs.innerTransparency = fields[1];
    runs.rowsToDraw = rowsToDraw;
    runs.spans.resize(static_cast<std::size_t>(height));
    // The total is kept in 64 bits so that summing the lengths cannot overflow before the
    // comparison.
    std::int64_t spanTotal = 0;
    for (MGL_Span& span : runs.spans) {
        if (!source.readInt(span.start) || !source.readInt(span.length) ||
            !source.readInt(span.hasTransparent)) {
            refuse("run rows cut short");
            return false;
        }
        // A negative start or a zero length marks an empty row, stored as start -1 and length 0
        // whatever the file said. Otherwise start > width - length tests start + length > width
        // without overflow. With width 10, start 7 and length 3 pass, while start 8 and length 3
        // are refused.
        const bool empty = span.start < 0 || span.length == 0;
        if (empty) {
            span.start = -1;
            span.length = 0;
        } else if (span.length < 0 || span.start > width - span.length) {
            refuse("run row lies outside the shape's width");
            return false;
        }
        spanTotal += span.length;
    }
    // The pixels are the span pixels back to back, so the lengths must add up to exactly the
    // count.
    if (spanTotal != pixelCount) {
        refuse("run rows do not add up to the pixel count");
        return false;
    }
    runs.pixels.resize(static_cast<std::size_t>(pixelCount));
    if (pixelCount > 0 && !source.readBytes(runs.pixels.data(), runs.pixels.size() * 2)) {
        refuse("run pixels cut short");
        return false;
    }
    if (filePixels) {
        // Converts from file to display form only when asked, mirroring writeRunBody.
        ShapeDisplay::fromFilePixels(runs.pixels.data(), pixelCount);
    }
    // Row offsets are derived only once the spans are final.
    runs.computeRowOffsets();
    body.width = width;
    body.height = height;
    body.opaque = fields[2];
    body.transparentValue = fields[3];
    body.runs = std::move(runs);
    return true;
}

int ShapeRecordCodec::runBodySize(const MGL_RunData& runs) {
    // Adds 36, plus 12 bytes per span and 2 per pixel. Example: 10 rows and 40 pixels give 36 +
    // 120 + 80 = 236.
    return 36 + 12 * static_cast<int>(runs.spans.size()) + 2 * static_cast<int>(runs.pixels.size());
}
