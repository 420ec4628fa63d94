/*
 * MGL_Shape keeps a picture in one of two forms: bitmap form, an MGL_BitmapHeader of 8-bit palette
 * indexes whose pixel buffer can be shared between copies, or run form, per-row spans of 16-bit
 * display pixels that convertToRuns builds before dropping the bitmap. Pictures enter through
 * loadPicture (PCX or Windows bitmap files), setPicture (memory) or readRecord (records), and each
 * entry point resets the shape first. In bitmap form transparentValue_ is a palette index, and
 * computeTransparentColour packs that entry with the display pixel format into transparentColour,
 * whose low 16 bits are the key() every drawing and conversion path compares against. Bitmap-form
 * drawing goes through a lazily rebuilt ShapeDisplayCache, while run-form drawing hands the spans
 * to ShapeRenderer. Records start with version and form words and can be staged in memory and
 * packed.
 */
#include "engine/shapes/MGL_Shape.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/kit/KitPictureLoader.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/MemoryRecordSink.h"
#include "engine/shapes/MemoryRecordSource.h"
#include "engine/shapes/PackedRecord.h"
#include "engine/shapes/PalettePool.h"
#include "engine/shapes/PcxWriter.h"
#include "engine/shapes/RecordSink.h"
#include "engine/shapes/RecordSource.h"
#include "engine/shapes/ShapeDisplay.h"
#include "engine/shapes/ShapeDisplayCache.h"
#include "engine/shapes/ShapeRecordCodec.h"
#include "engine/shapes/ShapeRecordFormat.h"
#include "engine/shapes/ShapeRenderer.h"

#include <cstdio>
#include <cstring>

using namespace ShapeRecordFormat;

// Live shape count: each constructor adds one and the destructor subtracts one.
int MGL_Shape::objectCount = 0;

namespace {

// Palette layout shared with the palette pool and the records: 256 entries of 4 bytes each,
// ordered blue, green, red, then a reserved byte.
constexpr int kPaletteEntries = 256;
constexpr int kBytesPerEntry = 4;
constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;

// Index 3, for example, reads bytes 12 to 14, taking blue from byte 12, green from 13 and red from
// 14, and packs them into the display format.
std::uint16_t packEntry(const KitPixelFormat& format, const std::uint8_t* palette, int index) {
    const std::uint8_t* entry = palette + index * kBytesPerEntry;
    return static_cast<std::uint16_t>(format.pack(entry[kRed], entry[kGreen], entry[kBlue]));
}

// Matches the extension anywhere in the name and in these two spellings only, so a mixed-case
// ".Pcx" goes down the Windows bitmap path.
bool namesPcx(const char* filename) {
    return std::strstr(filename, ".pcx") != nullptr || std::strstr(filename, ".PCX") != nullptr;
}

// Flushes so the message appears at once even when stdout is buffered.
void traceFlushed(const char* format, const char* name) {
    std::printf(format, name);
    std::fflush(stdout);
}

} // namespace

MGL_Shape::MGL_Shape() {
    ++objectCount;
}

// Copying the header copies its shared_ptrs, so the copy shares the pixel buffer and pixel format
// (raising their use counts) and points at the same pooled palette. The display cache is not
// copied and is rebuilt on the copy's first draw. A shape with neither form copies only its sizes
// and flags.
MGL_Shape::MGL_Shape(const MGL_Shape& other)
    : NYM_Shape(), width_(other.width_), height_(other.height_),
      transparentColour(other.transparentColour), transparentValue_(other.transparentValue_),
      opaque(other.opaque) {
    ++objectCount;
    if (other.bitmap_ != nullptr) {
        bitmap_ = std::make_unique<MGL_BitmapHeader>(*other.bitmap_);
    } else if (other.runForm != 0) {
        // A run-form shape has no bitmap left to share: the copy takes its spans instead.
        runs_ = other.runs_;
        runForm = 1;
    }
}

MGL_Shape::~MGL_Shape() {
    --objectCount;
}

// Replaces the shared buffer and pixel format with fresh ones, so the copy's sharedCount starts at
// 1 while the palette pointer still refers to the pool. A run-form copy already holds its own copy
// of the spans.
std::unique_ptr<MGL_Shape> MGL_Shape::deepCopy() const {
    auto copy = std::make_unique<MGL_Shape>(*this);
    if (copy->bitmap_ != nullptr) {
        if (copy->bitmap_->pixels != nullptr) {
            copy->bitmap_->pixels =
                std::make_shared<std::vector<std::uint8_t>>(*copy->bitmap_->pixels);
        }
        if (copy->bitmap_->pixelFormat != nullptr) {
            copy->bitmap_->pixelFormat =
                std::make_shared<const KitPixelFormat>(*copy->bitmap_->pixelFormat);
        }
    }
    return copy;
}

// Counts every header that holds this pixel buffer, so each sharing copy raises it by one.
long MGL_Shape::sharedCount() const {
    return bitmap_ != nullptr && bitmap_->pixels != nullptr ? bitmap_->pixels.use_count() : 0;
}

// The cache is dropped together with the bitmap because it was built from the bitmap's pixels.
void MGL_Shape::releaseBitmap() {
    bitmap_.reset();
    displayCache.reset();
}

// ---- pictures --------------------------------------------------------------------------

int MGL_Shape::loadOpaque(const char* filename) {
    // loadPicture leaves opaque alone, so the flag set here holds even when the load fails and the
    // shape ends up empty.
    opaque = 1;
    return loadPicture(filename);
}

int MGL_Shape::loadTransparent(const char* filename, const MGL_Color& colour) {
    // Returns before changing anything, so without a graphics system the shape keeps its previous
    // picture.
    if (GraphicsSystem::current() == nullptr) {
        return 0;
    }
    opaque = 0;
    transparentColour = colour;
    // The colour's value becomes the transparent value: with a palette, computeTransparentColour
    // treats it as an index and packs a value from 0 to 255 from the palette, and any other value
    // gives 0. Without a palette, the value is used as the colour itself.
    transparentValue_ = static_cast<int>(colour.value());
    if (loadPicture(filename) == 0) {
        return 0;
    }
    computeTransparentColour();
    return 1;
}

int MGL_Shape::loadPicture(const char* filename) {
    // Resets both forms and the sizes first, so every failure below leaves an empty bitmap-form
    // shape of size 0 by 0.
    releaseBitmap();
    runs_ = MGL_RunData();
    runForm = 0;
    width_ = 0;
    height_ = 0;
    if (filename == nullptr) {
        return 0;
    }
    std::unique_ptr<KitBitmap> picture;
    if (namesPcx(filename)) {
        if (KitPictureLoader::checkPCX(filename)) {
            picture = KitPictureLoader::loadPCX(filename);
        }
    } else if (KitPictureLoader::checkBMP(filename)) {
        picture = KitPictureLoader::loadBMP(filename);
    }
    if (picture == nullptr) {
        traceFlushed("Failed to load bitmap! %s\n", filename);
        return 0;
    }
    // Bitmap form holds one palette index per byte, so pictures other than 8-bit ones, or pictures
    // that carry a pixel format, are refused.
    if (picture->bitsPerPixel != 8) {
        traceFlushed("BAD BITMAP: > 8 bits per pixel.  File = %s\n", filename);
        return 0;
    }
    if (picture->pixelFormat.has_value()) {
        traceFlushed("BAD BITMAP: has pixel format.  File = %s\n", filename);
        return 0;
    }
    auto header = std::make_unique<MGL_BitmapHeader>();
    header->width = picture->width;
    header->height = picture->height;
    header->bitsPerPixel = picture->bitsPerPixel;
    header->bytesPerLine = picture->bytesPerLine;
    header->pixels = std::make_shared<std::vector<std::uint8_t>>(std::move(picture->pixels));
    // Rebuilds the palette in blue, green, red, reserved order for the pool. Without a palette,
    // header->palette stays null and colourTable falls back to grey levels.
    if (picture->palette.has_value()) {
        std::uint8_t palette[kPaletteEntries * kBytesPerEntry];
        for (int i = 0; i < kPaletteEntries; ++i) {
            const KitPaletteEntry& entry = (*picture->palette)[i];
            palette[i * kBytesPerEntry + kBlue] = entry.blue;
            palette[i * kBytesPerEntry + kGreen] = entry.green;
            palette[i * kBytesPerEntry + kRed] = entry.red;
            palette[i * kBytesPerEntry + 3] = 0;
        }
        // The pool owns the stored palette, and the header only points at it.
        header->palette = PalettePool::add(palette);
    }
    bitmap_ = std::move(header);
    width_ = bitmap_->width;
    height_ = bitmap_->height;
    return 1;
}

int MGL_Shape::setPicture(int width, int height, const std::uint8_t* pixels,
                          const std::uint8_t* palette, int transparentIndex) {
    // Any negative transparentIndex, not only kOpaque, passes these checks and makes the picture
    // opaque below.
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension ||
        pixels == nullptr || palette == nullptr || transparentIndex > 255) {
        return 0;
    }
    // Only the run form is cleared here. An existing display cache is kept, and displayPixels
    // rebuilds it when isFor reports a different header.
    runs_ = MGL_RunData();
    runForm = 0;
    auto header = std::make_unique<MGL_BitmapHeader>();
    header->width = width;
    header->height = height;
    header->bitsPerPixel = 8;
    header->bytesPerLine = width;
    // Copies exactly width * height bytes because rows are packed with bytesPerLine equal to
    // width.
    header->pixels = std::make_shared<std::vector<std::uint8_t>>(
        pixels, pixels + static_cast<std::size_t>(width) * height);
    header->palette = PalettePool::add(palette);
    bitmap_ = std::move(header);
    width_ = width;
    height_ = height;
    opaque = transparentIndex < 0 ? 1 : 0;
    // An opaque picture gets transparent value 0, which no draw path uses because opaque shapes
    // skip nothing.
    transparentValue_ = transparentIndex < 0 ? 0 : transparentIndex;
    computeTransparentColour();
    return 1;
}

// ---- palette and transparency ----------------------------------------------------------

const std::uint8_t* MGL_Shape::palette() {
    return bitmap_ != nullptr ? bitmap_->palette : nullptr;
}

void MGL_Shape::setPalette(const std::uint8_t* palette) {
    // A run-form shape has no bitmap, so its palette cannot change.
    if (bitmap_ == nullptr) {
        return;
    }
    bitmap_->palette = PalettePool::add(palette);
    computeTransparentColour();
}

std::vector<std::uint8_t> MGL_Shape::copyPalette() const {
    if (bitmap_ == nullptr || bitmap_->palette == nullptr) {
        return {};
    }
    // Copies kPaletteBytes bytes starting at the pooled palette.
    return {bitmap_->palette, bitmap_->palette + kPaletteBytes};
}

// Three cases: with no palette, for example in run form after convertToRuns, the value is taken as
// the colour itself. With a palette and an index from 0 to 255, that entry is packed, so index 7
// reads bytes 28 to 30. Any other value gives colour 0.
void MGL_Shape::computeTransparentColour() {
    const std::uint8_t* pal = bitmap_ != nullptr ? bitmap_->palette : nullptr;
    if (pal == nullptr) {
        transparentColour.setValue(static_cast<std::uint32_t>(transparentValue_));
    } else if (transparentValue_ >= 0 && transparentValue_ < kPaletteEntries) {
        transparentColour.setValue(packEntry(ShapeDisplay::pixelFormat(), pal, transparentValue_));
    } else {
        transparentColour.setValue(0);
    }
}

// Without a palette, index i maps to the grey (i, i, i), so index 128 packs as red, green and blue
// of 128.
std::array<std::uint16_t, 256> MGL_Shape::colourTable() const {
    std::array<std::uint16_t, 256> colours{};
    const KitPixelFormat format = ShapeDisplay::pixelFormat();
    const std::uint8_t* pal = bitmap_ != nullptr ? bitmap_->palette : nullptr;
    for (int i = 0; i < kPaletteEntries; ++i) {
        colours[i] = pal != nullptr ? packEntry(format, pal, i)
                                    : static_cast<std::uint16_t>(format.pack(i, i, i));
    }
    return colours;
}

int MGL_Shape::isTransparentAt(int x, int y) {
    // Opaque shapes report no transparent pixel, and neither do points outside the shape.
    if (opaque != 0 || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    // Run form compares the 16-bit pixel with key(), and a pixel outside its row's span counts as
    // not transparent even though it is never drawn.
    if (runForm != 0) {
        if (static_cast<std::size_t>(y) >= runs_.spans.size()) {
            return 0;
        }
        const MGL_Span& span = runs_.spans[y];
        if (span.start < 0 || x < span.start || x >= span.start + span.length) {
            return 0;
        }
        return runs_.pixels[runs_.rowOffsets[y] + (x - span.start)] == key() ? 1 : 0;
    }
    if (bitmap_ == nullptr || !bitmap_->hasPixels() || x >= bitmap_->width ||
        y >= bitmap_->height) {
        return 0;
    }
    // Bitmap form compares the raw palette index, not the packed colour, with the transparent
    // value.
    return bitmap_->row(y)[x] == transparentValue_ ? 1 : 0;
}

void MGL_Shape::opaqueBounds(int& left, int& top, int& right, int& bottom) {
    // Run-form, opaque or pixel-less shapes report their whole rectangle without scanning.
    if (runForm != 0 || opaque != 0 || bitmap_ == nullptr || !bitmap_->hasPixels()) {
        left = 0;
        top = 0;
        right = width_ - 1;
        bottom = height_ - 1;
        return;
    }
    // Starts from impossible extremes so the first non-transparent pixel sets every bound. In a
    // 4x3 shape whose only opaque pixel is (2,1), the result is left 2, top 1, right 2, bottom 1.
    // A fully transparent shape returns left width-1 with the other three bounds at -1.
    left = width_ - 1;
    top = -1;
    right = -1;
    bottom = -1;
    for (int y = 0; y < bitmap_->height; ++y) {
        const std::uint8_t* row = bitmap_->row(y);
        for (int x = 0; x < bitmap_->width; ++x) {
            if (row[x] != transparentValue_) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    }
}

// ---- drawing ---------------------------------------------------------------------------

void MGL_Shape::drawRunForm(int x, int y, bool skipTransparent) {
    // Transparent pixels are skipped only when the caller asks and some span actually contains
    // one; otherwise the spans are copied straight in.
    if (KitSurface* surface = ShapeDisplay::currentSurface()) {
        ShapeRenderer::drawRuns(runs_, width_, x, y, *surface,
                                skipTransparent && runs_.innerTransparency != 0, key());
    }
}

void MGL_Shape::drawBitmapForm(int x, int y, bool skipTransparent) {
    KitSurface* surface = ShapeDisplay::currentSurface();
    if (surface == nullptr || bitmap_ == nullptr) {
        return;
    }
    // Most shapes offered lie outside the clip: they need no display pixels.
    if (!ShapeRenderer::isVisible(*surface, x, y, bitmap_->width, bitmap_->height)) {
        return;
    }
    if (bitmap_->hasPixels()) {
        // The cache is fetched only for visible shapes with pixels, so an offscreen shape never
        // builds it.
        displayPixels().draw(x, y, *surface, skipTransparent);
    }
    ShapeDisplay::requestUpdate();
}

// The cache is created on first use and rebuilt whenever isFor reports that it was built for
// another header, display format or key. This way a palette change or a change of display pixel
// format shows up on the next draw.
const ShapeDisplayCache& MGL_Shape::displayPixels() {
    const KitPixelFormat format = ShapeDisplay::pixelFormat();
    if (displayCache == nullptr) {
        displayCache = std::make_unique<ShapeDisplayCache>();
    }
    if (!displayCache->isFor(*bitmap_, format, key())) {
        displayCache->rebuild(*bitmap_, colourTable(), format, key());
    }
    return *displayCache;
}

void MGL_Shape::draw(int x, int y) {
    if (runForm != 0) {
        drawRunForm(x, y, false);
    } else {
        drawBitmapForm(x, y, false);
    }
}

void MGL_Shape::drawTransparent(int x, int y) {
    if (runForm != 0) {
        drawRunForm(x, y, true);
    } else {
        // In bitmap form only a non-opaque shape skips its transparent pixels. In run form
        // drawRunForm also requires inner transparency.
        drawBitmapForm(x, y, opaque == 0);
    }
}

void MGL_Shape::drawStretched(int left, int top, int right, int bottom) {
    KitSurface* surface = ShapeDisplay::currentSurface();
    if (surface == nullptr) {
        return;
    }
    const std::uint16_t transparent = key();
    // An opaque shape has no transparent pixels in either form, so none of its pixels is
    // skipped, even one that happens to equal its unused transparent colour.
    const bool skip = opaque == 0;
    // An opaque picture is stretched straight onto the inclusive rectangle; the others pass
    // through a scratch area keyed with the transparent colour, which spans (right - left)
    // by (bottom - top) pixels, so their right column and bottom row stay untouched.
    const KitRect target = runForm == 0 && opaque != 0
                               ? KitRect::fromInclusive(left, top, right, bottom)
                               : KitRect{left, top, right, bottom};
    if (runForm != 0) {
        ShapeRenderer::drawStretched(
            width_, height_,
            [&](int sx, int sy, std::uint16_t& colour) {
                if (static_cast<std::size_t>(sy) >= runs_.spans.size() || sy >= runs_.rowsToDraw) {
                    return false;
                }
                const MGL_Span& span = runs_.spans[sy];
                if (span.start < 0 || sx < span.start || sx >= span.start + span.length) {
                    return false;
                }
                colour = runs_.pixels[runs_.rowOffsets[sy] + (sx - span.start)];
                return !skip || colour != transparent;
            },
            target, *surface);
    } else if (bitmap_ != nullptr && bitmap_->hasPixels()) {
        // Colours are compared after the palette lookup, so another index whose entry packs to the
        // same 16-bit value as the transparent entry is skipped too.
        const auto colours = colourTable();
        ShapeRenderer::drawStretched(
            bitmap_->width, bitmap_->height,
            [&](int sx, int sy, std::uint16_t& colour) {
                colour = colours[bitmap_->row(sy)[sx]];
                return !skip || colour != transparent;
            },
            target, *surface);
    }
    ShapeDisplay::requestUpdate();
}

// ---- run form --------------------------------------------------------------------------

int MGL_Shape::convertToRuns() {
    // Returns -1 for a shape already in run form, one without pixels, an empty one, or one wider
    // than 255 or higher than 254. Within those limits w * h * 2 is at most 255 * 254 * 2 =
    // 129540.
    if (runForm != 0 || bitmap_ == nullptr || !bitmap_->hasPixels() || width_ == 0 ||
        height_ == 0 || bitmap_->width > kMaxRunWidth || bitmap_->height > kMaxRunHeight ||
        bitmap_->width * bitmap_->height * 2 > kMaxRunBytes) {
        return -1;
    }
    const auto colours = colourTable();
    const std::uint16_t transparent = key();
    const int w = bitmap_->width;
    const int h = bitmap_->height;
    MGL_RunData runs;
    runs.spans.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = bitmap_->row(y);
        int start = 0;
        int end = w - 1;
        // Opaque shapes keep whole rows. Otherwise both ends are trimmed by packed colour: a row
        // of width 6 coloured T A T B T T gives start 1, end 3, length 3, and it is marked as
        // having inner transparency.
        if (opaque == 0) {
            while (start < w && colours[row[start]] == transparent) {
                ++start;
            }
            while (end > start && colours[row[end]] == transparent) {
                --end;
            }
        }
        // A fully transparent row keeps the default span with start -1 and adds no pixels.
        if (start >= w) {
            continue;
        }
        MGL_Span& span = runs.spans[y];
        span.start = start;
        span.length = end - start + 1;
        for (int x = start; x <= end; ++x) {
            const std::uint16_t colour = colours[row[x]];
            runs.pixels.push_back(colour);
            if (opaque == 0 && colour == transparent) {
                span.hasTransparent = 1;
                runs.innerTransparency = 1;
            }
        }
        // Ends as one past the last non-empty row, so trailing empty rows stay in spans but are
        // not drawn.
        runs.rowsToDraw = y + 1;
    }
    // Leading empty rows cost nothing to keep out: drop them, keeping at least one row.
    std::size_t leading = 0;
    // With rows empty, empty, X, leading becomes 2. Two spans are erased and rowsToDraw goes from
    // 3 to 1. If every row is empty, the loop stops at the last row and the branch below leaves a
    // single empty span.
    while (leading + 1 < runs.spans.size() && runs.spans[leading].start < 0) {
        ++leading;
    }
    if (leading + 1 == runs.spans.size() && runs.spans[leading].start < 0) {
        runs.spans.assign(1, MGL_Span());
        runs.rowsToDraw = 1;
    } else {
        runs.spans.erase(runs.spans.begin(), runs.spans.begin() + static_cast<long>(leading));
        runs.rowsToDraw -= static_cast<int>(leading);
    }
    runs.computeRowOffsets();
    runs_ = std::move(runs);
    // Only the height shrinks, by the dropped leading rows; the width stays the bitmap width.
    height_ = static_cast<int>(runs_.spans.size());
    // Without a palette the transparent value is the colour itself.
    transparentValue_ = transparent;
    runForm = 1;
    // Only this shape's header is released; shapes sharing the pixel buffer keep it.
    releaseBitmap();
    return 0;
}

// ---- PCX -------------------------------------------------------------------------------

int MGL_Shape::savePCX(const char* filename) {
    // Only a bitmap-form shape with pixels and a palette can be saved.
    if (bitmap_ == nullptr || !bitmap_->hasPixels()) {
        traceFlushed("savePCX - no bitmap!!!! filename=%s\n", filename);
        return -1;
    }
    if (bitmap_->width > kMaxPcxDimension || bitmap_->height > kMaxPcxDimension ||
        bitmap_->palette == nullptr) {
        return -1;
    }
    const int w = bitmap_->width;
    // Rows are copied into a buffer with exactly width bytes per row because bytesPerLine may be
    // larger.
    std::vector<std::uint8_t> compact(static_cast<std::size_t>(w) * bitmap_->height);
    for (int y = 0; y < bitmap_->height; ++y) {
        std::memcpy(compact.data() + static_cast<std::size_t>(y) * w, bitmap_->row(y),
                    static_cast<std::size_t>(w));
    }
    return PcxWriter::write(filename, w, bitmap_->height, compact.data(), bitmap_->palette);
}

// ---- records ---------------------------------------------------------------------------

int MGL_Shape::serializedSize() {
    return runForm != 0 ? ShapeRecordCodec::runBodySize(runs_)
                        : ShapeRecordCodec::bitmapBodySize(bitmap_.get());
}

int MGL_Shape::writeRecord(RecordSink& sink, bool packed) {
    // Layout: version, then form, then (for bitmap form only) the opaque flag, followed by the
    // body. The run body carries its own opaque flag.
    if (!sink.writeInt(kVersion) || !sink.writeInt(runForm != 0 ? kFormRuns : kFormBitmap)) {
        return 0;
    }
    if (runForm == 0 && !sink.writeInt(opaque)) {
        return 0;
    }
    ShapeRecordCodec::RunBody runBody;
    if (runForm != 0) {
        runBody.width = width_;
        runBody.height = height_;
        runBody.opaque = opaque;
        runBody.transparentValue = transparentValue_;
        runBody.runs = runs_;
    }
    if (!packed) {
        if (runForm != 0) {
            std::printf("\t\tMGL_Shape::serializeCompressedC()\n");
            return ShapeRecordCodec::writeRunBody(sink, runBody, false) ? 1 : 0;
        }
        return ShapeRecordCodec::writeBitmapBody(sink, bitmap_.get(), transparentValue_) ? 1 : 0;
    }
    // A packed body is first written to a memory sink capped at kMaxUnpackedBytes. A failed or
    // overflowing write is refused instead of emitting a truncated record.
    MemoryRecordSink staging(kMaxUnpackedBytes);
    const bool staged =
        runForm != 0 ? ShapeRecordCodec::writeRunBody(staging, runBody, true)
                     : ShapeRecordCodec::writeBitmapBody(staging, bitmap_.get(), transparentValue_);
    if (!staged || staging.overflowed()) {
        ShapeRecordCodec::refuse("body exceeds 600000 bytes");
        return 0;
    }
    return PackedRecord::write(sink, staging.bytes()) ? 1 : 0;
}

bool MGL_Shape::readBitmapRecord(RecordSource& source, std::int32_t opaqueFlag, bool packed) {
    std::int32_t word = 0;
    if (!source.readInt(word)) {
        ShapeRecordCodec::refuse("bitmap record cut short");
        return false;
    }
    auto header = std::make_unique<MGL_BitmapHeader>();
    std::int32_t transparent = word;
    // The first body word is either the packed marker or, in an unpacked body, the transparent
    // value. When packed, the transparent value is the first word of the unpacked bytes.
    if (packed && static_cast<std::uint32_t>(word) == kPackedMagic) {
        std::size_t length = 0;
        const unsigned char* body = PackedRecord::read(source, length);
        if (body == nullptr) {
            return false;
        }
        MemoryRecordSource bodySource(body, length);
        if (!bodySource.readInt(transparent) ||
            !ShapeRecordCodec::readBitmapRest(bodySource, *header)) {
            return false;
        }
    } else if (!ShapeRecordCodec::readBitmapRest(source, *header)) {
        return false;
    }
    // The header is installed only after a complete read, so a failure leaves the shape as
    // readRecord reset it.
    bitmap_ = std::move(header);
    opaque = opaqueFlag != 0 ? 1 : 0;
    transparentValue_ = transparent;
    width_ = bitmap_->width;
    height_ = bitmap_->height;
    // The transparent colour is computed after the palette has been read with the header.
    computeTransparentColour();
    return true;
}

bool MGL_Shape::readRunRecord(RecordSource& source, bool packed) {
    std::int32_t word = 0;
    if (!source.readInt(word)) {
        ShapeRecordCodec::refuse("run record cut short");
        return false;
    }
    ShapeRecordCodec::RunBody body;
    // Unpacked, the word just read is the width handed to readRunRest. Packed, the marker is
    // followed by a body whose first word is the width.
    if (packed && static_cast<std::uint32_t>(word) == kPackedMagic) {
        std::size_t length = 0;
        const unsigned char* unpacked = PackedRecord::read(source, length);
        if (unpacked == nullptr) {
            return false;
        }
        MemoryRecordSource bodySource(unpacked, length);
        std::int32_t width = 0;
        if (!bodySource.readInt(width) ||
            !ShapeRecordCodec::readRunRest(bodySource, width, body, true)) {
            return false;
        }
    } else if (!ShapeRecordCodec::readRunRest(source, word, body, false)) {
        return false;
    }
    width_ = body.width;
    height_ = body.height;
    opaque = body.opaque != 0 ? 1 : 0;
    transparentValue_ = body.transparentValue;
    runs_ = std::move(body.runs);
    runForm = 1;
    computeTransparentColour();
    return true;
}

int MGL_Shape::readRecord(RecordSource& source, bool packed) {
    // The shape is reset before reading, so even a partial read cannot leave stale pixels behind.
    releaseBitmap();
    runs_ = MGL_RunData();
    runForm = 0;
    width_ = 0;
    height_ = 0;
    std::int32_t first = 0;
    if (!source.readInt(first)) {
        ShapeRecordCodec::refuse("record cut short");
        return 0;
    }
    bool read = false;
    // Records whose first word is below kVersion have no form word, and that word is the opaque
    // flag. In newer records, any form other than kFormRuns is read as bitmap form.
    if (first < kVersion) {
        // Older records: the first word is the opaque flag of a bitmap-form record.
        read = readBitmapRecord(source, first, packed);
    } else {
        std::int32_t form = 0;
        std::int32_t opaqueFlag = 0;
        if (!source.readInt(form)) {
            ShapeRecordCodec::refuse("record form missing");
        } else if (form == kFormRuns) {
            if (!packed) {
                std::printf("\t\tMGL_Shape::deserializeCompressedC()\n");
            }
            read = readRunRecord(source, packed);
        } else if (!source.readInt(opaqueFlag)) {
            ShapeRecordCodec::refuse("record opaque flag missing");
        } else {
            read = readBitmapRecord(source, opaqueFlag, packed);
        }
    }
    // Any failure resets the shape again, so a 0 return always leaves an empty bitmap-form shape.
    if (!read) {
        releaseBitmap();
        runs_ = MGL_RunData();
        runForm = 0;
        width_ = 0;
        height_ = 0;
        return 0;
    }
    return 1;
}

// The file variants pack their bodies, while the stream variants below write and read them
// unpacked and print a trace line.
int MGL_Shape::serialize(RecordSink& file) {
    return writeRecord(file, true);
}

int MGL_Shape::deserialize(RecordSource& file) {
    return readRecord(file, true);
}

int MGL_Shape::serializeC(RecordSink& stream) {
    std::printf("\tMGL_Shape::serializeC()\n");
    return writeRecord(stream, false);
}

int MGL_Shape::deserializeC(RecordSource& stream) {
    std::printf("\tMGL_Shape::deserializeC()\n");
    return readRecord(stream, false);
}
