#pragma once

#include <cstddef>
#include <cstdint>

// Words and limits of the shape records stored in picture tables and shape tables. All
// integers in those files are 32-bit little-endian.
namespace ShapeRecordFormat {

// First word of a current record; anything below it marks the older record forms.
constexpr std::int32_t kVersion = 10;
// Second word of a current MGL_Shape record.
constexpr std::int32_t kFormBitmap = 0;
constexpr std::int32_t kFormRuns = 1;
// Precedes the packed length of a packed record body.
constexpr std::uint32_t kPackedMagic = 0xAC5911F3u;
// Limits of one packed record, both when reading and when writing.
constexpr std::size_t kMaxPackedBytes = 400000;
constexpr std::size_t kMaxUnpackedBytes = 600000;

// Kind word written before each record of a table.
constexpr std::int32_t kKindEmpty = 0;
constexpr std::int32_t kKindShape = 1;
constexpr std::int32_t kKindMapShape = 2;

// Bytes of the kit bitmap header (width, height, depth, bytes per line, three unused words),
// the pixel format (twelve words) and a palette (256 entries of blue, green, red, reserved).
constexpr std::size_t kBitmapHeaderBytes = 28;
constexpr std::size_t kPixelFormatWords = 12;
constexpr std::size_t kPaletteBytes = 1024;
// Bytes of one run-form row record: start column, length, row-has-transparent-pixels.
constexpr std::size_t kSpanRecordBytes = 12;

// Sanity bounds for sizes read from a file (no picture of the game comes near them).
constexpr std::int32_t kMaxDimension = 32767;

} // namespace ShapeRecordFormat
