#include "engine/kit/KitBlockMean.h"

#include <cstring>

namespace {

// 50 % works on pixel pairs read as one 32-bit word, each pixel in its half: blue stays in
// bits 0..4 and red moves down to bits 7..11, green keeps bits 5..10 in a word of its own, so
// the sums of a 2 x 2 block keep every field apart within its half.
constexpr std::uint32_t kPairBlue = 0x001F001Fu;
constexpr std::uint32_t kPairRedMoved = 0x0F800F80u;
constexpr std::uint32_t kPairGreen = 0x07E007E0u;
constexpr std::uint32_t kHalfMask = 0xFFFFu;
constexpr int kRedMove = 4;
// Half of four in each field: the means round half up.
constexpr std::uint32_t kRedBlueRounding = 2u | 2u << 7;
constexpr std::uint32_t kGreenRounding = 2u << 5;

[[gnu::always_inline]] inline std::uint32_t redBlueOf(std::uint32_t pair) {
    return (pair & kPairBlue) | ((pair >> kRedMove) & kPairRedMoved);
}

[[gnu::always_inline]] inline std::uint32_t halvesAdded(std::uint32_t word) {
    return (word & kHalfMask) + (word >> 16);
}

// The rounded mean of the pixel pairs `upper` and `lower` (a 2 x 2 block).
[[gnu::always_inline]] inline std::uint16_t meanOfBlock(std::uint32_t upper, std::uint32_t lower) {
    const std::uint32_t redBlue =
        (halvesAdded(redBlueOf(upper) + redBlueOf(lower)) + kRedBlueRounding) >> 2;
    const std::uint32_t green =
        (halvesAdded((upper & kPairGreen) + (lower & kPairGreen)) + kGreenRounding) >> 2;
    return static_cast<std::uint16_t>((redBlue & kPairBlue) |
                                      (redBlue & kPairRedMoved) << kRedMove | (green & kPairGreen));
}

[[gnu::always_inline]] inline void halveRowBody(const std::uint16_t* upper,
                                                const std::uint16_t* lower, int width,
                                                std::uint16_t* out) {
    for (int k = 0; k < width; ++k) {
        std::uint32_t top = 0, bottom = 0;
        std::memcpy(&top, upper + 2 * k, sizeof top);
        std::memcpy(&bottom, lower + 2 * k, sizeof bottom);
        out[k] = meanOfBlock(top, bottom);
    }
}

// One body compiled twice, as SpanCopy does: the wider vectors halve the work where the
// processor has them.
__attribute__((target("avx2"))) void halveRowWide(const std::uint16_t* upper,
                                                  const std::uint16_t* lower, int width,
                                                  std::uint16_t* out) {
    halveRowBody(upper, lower, width, out);
}

void halveRowBaseline(const std::uint16_t* upper, const std::uint16_t* lower, int width,
                      std::uint16_t* out) {
    halveRowBody(upper, lower, width, out);
}

using HalveRow = void (*)(const std::uint16_t*, const std::uint16_t*, int, std::uint16_t*);

HalveRow chooseHalveRow() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? halveRowWide : halveRowBaseline;
}

// 25 % reads the four pixels of a block's row as one 64-bit word, a pixel in each quarter,
// the fields laid out as at 50 %: the four rows' sums still keep them apart, and each field is
// then taken out alone to add up the quarters.
constexpr std::uint64_t kQuadBlue = 0x001F001F001F001Full;
constexpr std::uint64_t kQuadRedMoved = 0x0F800F800F800F80ull;
constexpr std::uint64_t kQuadGreen = 0x07E007E007E007E0ull;
constexpr std::uint64_t kQuadField = 0x007F007F007F007Full;
constexpr int kFieldShift = 7;
constexpr std::uint64_t kGreenField = 0x07E0;
constexpr std::uint64_t kQuarterMask = 0xFFFFu;
constexpr std::uint64_t kBlockRounding = 8; // half of sixteen pixels
constexpr int kBlockShift = 4;

[[gnu::always_inline]] inline std::uint64_t quartersAdded(std::uint64_t word) {
    word += word >> 16;
    return (word + (word >> 32)) & kQuarterMask;
}

// The rounded mean of a 4 x 4 block from its rows' words.
[[gnu::always_inline]] inline std::uint16_t meanOfQuadBlock(const std::uint64_t (&rows)[4]) {
    std::uint64_t redBlue = 0, green = 0;
    for (std::uint64_t word : rows) {
        redBlue += (word & kQuadBlue) | ((word >> kRedMove) & kQuadRedMoved);
        green += word & kQuadGreen;
    }
    const std::uint64_t blue =
        (quartersAdded(redBlue & kQuadField) + kBlockRounding) >> kBlockShift;
    const std::uint64_t red =
        (quartersAdded((redBlue >> kFieldShift) & kQuadField) + kBlockRounding) >> kBlockShift;
    const std::uint64_t greenMean =
        ((quartersAdded(green) + (kBlockRounding << 5)) >> kBlockShift) & kGreenField;
    return static_cast<std::uint16_t>(red << 11 | greenMean | blue);
}

[[gnu::always_inline]] inline void quarterRowBody(const std::uint16_t* const (&in)[4], int width,
                                                  std::uint16_t* out) {
    for (int k = 0; k < width; ++k) {
        std::uint64_t rows[4];
        for (int r = 0; r < 4; ++r)
            std::memcpy(&rows[r], in[r] + 4 * k, sizeof rows[r]);
        out[k] = meanOfQuadBlock(rows);
    }
}

__attribute__((target("avx2"))) void quarterRowWide(const std::uint16_t* const (&in)[4], int width,
                                                    std::uint16_t* out) {
    quarterRowBody(in, width, out);
}

void quarterRowBaseline(const std::uint16_t* const (&in)[4], int width, std::uint16_t* out) {
    quarterRowBody(in, width, out);
}

using QuarterRow = void (*)(const std::uint16_t* const (&)[4], int, std::uint16_t*);

QuarterRow chooseQuarterRow() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? quarterRowWide : quarterRowBaseline;
}

} // namespace

void KitBlockMean::halveRow(const std::uint16_t* upper, const std::uint16_t* lower, int width,
                            std::uint16_t* out) {
    static const HalveRow chosen = chooseHalveRow();
    chosen(upper, lower, width, out);
}

void KitBlockMean::quarterRow(const std::uint16_t* const (&rows)[4], int width,
                              std::uint16_t* out) {
    static const QuarterRow chosen = chooseQuarterRow();
    chosen(rows, width, out);
}
