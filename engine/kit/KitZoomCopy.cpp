#include "engine/kit/KitZoomCopy.h"

#include "engine/kit/KitBlockMean.h"
#include "engine/kit/KitSurface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kFullZoom = 100;

// Source pixels [first, first + count) shown by each destination pixel along one axis.
struct Spans {
    std::vector<int> first;
    std::vector<int> count;
};

// Destination pixels from `offset` on, in a source that starts where pixel `offset`'s does.
// Source positions step by 100 / zoom: kept as quotient and remainder, so no division is
// needed per pixel (a frame shown in bands asks for the same spans again and again).
Spans spansOf(int destLength, int zoom, int sourceLength, int offset = 0) {
    Spans spans;
    spans.first.resize(static_cast<std::size_t>(destLength));
    spans.count.resize(static_cast<std::size_t>(destLength));
    long long from = 0;
    int remainder = static_cast<int>(static_cast<long long>(offset) * kFullZoom % zoom);
    for (int d = 0; d < destLength; ++d) {
        long long to = from;
        for (remainder += kFullZoom; remainder >= zoom; remainder -= zoom)
            ++to;
        const int first = static_cast<int>(std::min<long long>(from, sourceLength - 1));
        const int end = static_cast<int>(std::clamp<long long>(to, first + 1, sourceLength));
        spans.first[static_cast<std::size_t>(d)] = first;
        spans.count[static_cast<std::size_t>(d)] = end - first;
        from = to;
    }
    return spans;
}

// A 5:6:5 pixel spread so that sums of up to 16 pixels keep their three fields apart: green
// moves to bits 21..26, red and blue stay with six free bits between them.
constexpr std::uint32_t kSpreadMask = 0x07E0F81Fu;
constexpr int kMostSpreadSummands = 16;

inline std::uint32_t spread(std::uint16_t pixel) {
    return (pixel | (static_cast<std::uint32_t>(pixel) << 16)) & kSpreadMask;
}

// The rounded mean of `count` pixels from the sum of their spread forms: each field times a
// reciprocal, in 32 bits (a field sum of at most 16 pixels has 10 bits).
class SpreadMean {
public:
    explicit SpreadMean(std::uint32_t count) : reciprocal(((1u << kShift) + count / 2) / count) {}
    std::uint16_t operator()(std::uint32_t sum) const {
        const std::uint32_t red = mean((sum >> 11) & kFieldMask, kRedMax);
        const std::uint32_t green = mean(sum >> 21, kGreenMax);
        const std::uint32_t blue = mean(sum & kFieldMask, kBlueMax);
        return static_cast<std::uint16_t>(red << 11 | green << 5 | blue);
    }

private:
    static constexpr int kShift = 16;
    static constexpr std::uint32_t kHalf = 1u << (kShift - 1);
    static constexpr std::uint32_t kFieldMask = 0x3FF;
    static constexpr std::uint32_t kRedMax = 31, kGreenMax = 63, kBlueMax = 31;

    std::uint32_t mean(std::uint32_t field, std::uint32_t max) const {
        return std::min(max, (field * reciprocal + kHalf) >> kShift);
    }

    std::uint32_t reciprocal;
};

// The mean of a power of two of pixels: all three fields rounded and shifted at once, as the
// fields keep their room in the spread form.
class ShiftedMean {
public:
    explicit ShiftedMean(int shift)
        : shift(shift), rounding(shift > 0 ? spreadHalf(1u << (shift - 1)) : 0) {}
    std::uint16_t operator()(std::uint32_t sum) const {
        const std::uint32_t mean = ((sum + rounding) >> shift) & kSpreadMask;
        return static_cast<std::uint16_t>(mean | mean >> 16);
    }

private:
    static std::uint32_t spreadHalf(std::uint32_t half) { return half | half << 11 | half << 21; }

    int shift;
    std::uint32_t rounding;
};

// Shown pixels [first, end) of one row from the column sums, each the mean of `Columns`
// sums from its span's first column on.
template <int Columns, class Mean>
void meansOfEqualSpans(const std::uint32_t* sums, const Spans& columns, std::size_t first,
                       std::size_t end, const Mean& mean, std::uint16_t* out) {
    for (std::size_t k = first; k < end; ++k) {
        const std::uint32_t* column = sums + columns.first[k];
        std::uint32_t sum = 0;
        for (int i = 0; i < Columns; ++i)
            sum += column[i];
        *out++ = mean(sum);
    }
}

void meansOfSpans(const std::uint32_t* sums, const Spans& columns, std::size_t first,
                  std::size_t end, int rowCount, const std::vector<SpreadMean>& means,
                  std::uint16_t* out) {
    for (std::size_t k = first; k < end; ++k) {
        const std::uint32_t* column = sums + columns.first[k];
        std::uint32_t sum = 0;
        for (int i = 0; i < columns.count[k]; ++i)
            sum += column[i];
        *out++ = means[static_cast<std::size_t>(columns.count[k] * rowCount - 1)](sum);
    }
}

// All spans of the same width, when they are (whole zoom factors: 50 %, 25 %).
int commonSpan(const Spans& spans, std::size_t first, std::size_t end) {
    for (std::size_t k = first + 1; k < end; ++k)
        if (spans.count[k] != spans.count[first])
            return 0;
    return spans.count[first];
}

// 25 %: each shown pixel is the mean of a 4 x 4 block, the blocks side by side.
void shrinkQuarters(KitSurface& dest, const KitRect& destRect, const KitRect& shown,
                    const KitSurface& source, const Spans& columns, const Spans& rows) {
    const auto firstColumn = static_cast<std::size_t>(shown.left - destRect.left);
    const int sourceLeft = columns.first[firstColumn];
    for (int y = shown.top; y < shown.bottom; ++y) {
        const int firstRow = rows.first[static_cast<std::size_t>(y - destRect.top)];
        const std::uint16_t* const in[4] = {
            source.row(firstRow) + sourceLeft, source.row(firstRow + 1) + sourceLeft,
            source.row(firstRow + 2) + sourceLeft, source.row(firstRow + 3) + sourceLeft};
        KitBlockMean::quarterRow(in, shown.width(), dest.row(y) + shown.left);
    }
}

// 50 %: each shown pixel is the mean of a 2 x 2 block, the blocks side by side.
void shrinkHalves(KitSurface& dest, const KitRect& destRect, const KitRect& shown,
                  const KitSurface& source, const Spans& columns, const Spans& rows) {
    const auto firstColumn = static_cast<std::size_t>(shown.left - destRect.left);
    const int sourceLeft = columns.first[firstColumn];
    for (int y = shown.top; y < shown.bottom; ++y) {
        const int firstRow = rows.first[static_cast<std::size_t>(y - destRect.top)];
        KitBlockMean::halveRow(source.row(firstRow) + sourceLeft,
                               source.row(firstRow + 1) + sourceLeft, shown.width(),
                               dest.row(y) + shown.left);
    }
}

// The whole factor every shown pixel of the rectangle has on both axes, else 0.
int wholeFactor(const Spans& columns, const Spans& rows, const KitRect& destRect,
                const KitRect& shown) {
    const auto firstColumn = static_cast<std::size_t>(shown.left - destRect.left);
    const auto firstRow = static_cast<std::size_t>(shown.top - destRect.top);
    const int across = commonSpan(columns, firstColumn, firstColumn + shown.width());
    const int down = commonSpan(rows, firstRow, firstRow + shown.height());
    return across == down ? across : 0;
}

// The spread sums of a destination row's source rows, column by column, then of each
// destination pixel's columns: two additions per source pixel, one mean per shown pixel.
// Needs at most kMostSpreadSummands source pixels per shown pixel.
void shrinkRowsSpread(KitSurface& dest, const KitRect& destRect, const KitRect& shown,
                      const KitSurface& source, const Spans& columns, const Spans& rows) {
    const auto firstColumn = static_cast<std::size_t>(shown.left - destRect.left);
    const auto endColumn = static_cast<std::size_t>(shown.right - destRect.left);
    const auto sourceWidth =
        static_cast<std::size_t>(columns.first[endColumn - 1] + columns.count[endColumn - 1]);
    std::vector<std::uint32_t> sums(sourceWidth);
    std::vector<SpreadMean> means;
    for (int n = 1; n <= kMostSpreadSummands; ++n)
        means.emplace_back(static_cast<std::uint32_t>(n));
    const int span = commonSpan(columns, firstColumn, endColumn);
    for (int y = shown.top; y < shown.bottom; ++y) {
        const auto rowIndex = static_cast<std::size_t>(y - destRect.top);
        const int firstRow = rows.first[rowIndex];
        const int rowCount = rows.count[rowIndex];
        const std::uint16_t* in = source.row(firstRow);
        for (std::size_t x = 0; x < sourceWidth; ++x)
            sums[x] = spread(in[x]);
        for (int r = firstRow + 1; r < firstRow + rowCount; ++r) {
            in = source.row(r);
            for (std::size_t x = 0; x < sourceWidth; ++x)
                sums[x] += spread(in[x]);
        }
        std::uint16_t* out = dest.row(y) + shown.left;
        // Whole factors of 2 and 4 (50 % and 25 %) divide by shifting.
        if (span == 2 && rowCount == 2)
            meansOfEqualSpans<2>(sums.data(), columns, firstColumn, endColumn, ShiftedMean(2), out);
        else if (span == 4 && rowCount == 4)
            meansOfEqualSpans<4>(sums.data(), columns, firstColumn, endColumn, ShiftedMean(4), out);
        else
            meansOfSpans(sums.data(), columns, firstColumn, endColumn, rowCount, means, out);
    }
}

// Any number of source pixels per shown pixel (zooms far below the steps): the three fields
// summed apart.
void shrinkFieldsApart(KitSurface& dest, const KitRect& destRect, const KitRect& shown,
                       const KitSurface& source, const Spans& columns, const Spans& rows) {
    const auto firstColumn = static_cast<std::size_t>(shown.left - destRect.left);
    const auto width = static_cast<std::size_t>(shown.width());
    std::vector<std::uint32_t> red(width), green(width), blue(width);
    for (int y = shown.top; y < shown.bottom; ++y) {
        const auto rowIndex = static_cast<std::size_t>(y - destRect.top);
        const int firstRow = rows.first[rowIndex];
        const int rowCount = rows.count[rowIndex];
        std::fill(red.begin(), red.end(), 0);
        std::fill(green.begin(), green.end(), 0);
        std::fill(blue.begin(), blue.end(), 0);
        for (int r = firstRow; r < firstRow + rowCount; ++r) {
            const std::uint16_t* in = source.row(r);
            for (std::size_t k = 0; k < width; ++k) {
                const std::size_t column = firstColumn + k;
                for (int i = 0; i < columns.count[column]; ++i) {
                    const std::uint16_t p = in[columns.first[column] + i];
                    red[k] += p >> 11;
                    green[k] += (p >> 5) & 0x3F;
                    blue[k] += p & 0x1F;
                }
            }
        }
        std::uint16_t* out = dest.row(y) + shown.left;
        for (std::size_t k = 0; k < width; ++k) {
            const auto n = static_cast<std::uint32_t>(columns.count[firstColumn + k] * rowCount);
            const std::uint32_t half = n / 2;
            out[k] = static_cast<std::uint16_t>((red[k] + half) / n << 11 |
                                                (green[k] + half) / n << 5 | (blue[k] + half) / n);
        }
    }
}

int largestSpan(const Spans& spans) {
    return spans.count.empty() ? 0 : *std::max_element(spans.count.begin(), spans.count.end());
}

void shrink(KitSurface& dest, const KitRect& destRect, const KitRect& shown,
            const KitSurface& source, const Spans& columns, const Spans& rows) {
    const int factor = wholeFactor(columns, rows, destRect, shown);
    if (factor == 2)
        shrinkHalves(dest, destRect, shown, source, columns, rows);
    else if (factor == 4)
        shrinkQuarters(dest, destRect, shown, source, columns, rows);
    else if (largestSpan(columns) * largestSpan(rows) <= kMostSpreadSummands)
        shrinkRowsSpread(dest, destRect, shown, source, columns, rows);
    else
        shrinkFieldsApart(dest, destRect, shown, source, columns, rows);
}

void enlarge(KitSurface& dest, const KitRect& destRect, const KitRect& shown,
             const KitSurface& source, const Spans& columns, const Spans& rows) {
    const auto firstColumn = static_cast<std::size_t>(shown.left - destRect.left);
    const auto width = static_cast<std::size_t>(shown.width());
    int previousRow = -1;
    for (int y = shown.top; y < shown.bottom; ++y) {
        const int sourceRow = rows.first[static_cast<std::size_t>(y - destRect.top)];
        std::uint16_t* out = dest.row(y) + shown.left;
        if (sourceRow == previousRow) {
            std::memcpy(out, dest.row(y - 1) + shown.left, width * sizeof(std::uint16_t));
            continue;
        }
        const std::uint16_t* in = source.row(sourceRow);
        for (std::size_t k = 0; k < width; ++k)
            out[k] = in[columns.first[firstColumn + k]];
        previousRow = sourceRow;
    }
}

} // namespace

int KitZoomCopy::sourceLength(int destLength, int zoom) {
    if (zoom <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(destLength) * kFullZoom / zoom);
}

int KitZoomCopy::sourceEnd(int destEnd, int zoom, int sourceSize) {
    if (zoom <= 0 || destEnd <= 0)
        return 0;
    const long long lastStart = static_cast<long long>(destEnd - 1) * kFullZoom / zoom;
    const long long end = static_cast<long long>(destEnd) * kFullZoom / zoom;
    return static_cast<int>(std::min<long long>(std::max(lastStart + 1, end), sourceSize));
}

void KitZoomCopy::copy(KitSurface& dest, const KitRect& destRect, const KitSurface& source,
                       int zoomX, int zoomY, int firstRow) {
    if (zoomX <= 0 || zoomY <= 0 || destRect.isEmpty())
        return;
    const KitRect shown = destRect.intersected(dest.surfaceClip());
    if (shown.isEmpty())
        return;
    const Spans columns = spansOf(destRect.width(), zoomX, source.width());
    const Spans rows = spansOf(destRect.height(), zoomY, source.height(), firstRow);
    if (zoomX >= kFullZoom && zoomY >= kFullZoom)
        enlarge(dest, destRect, shown, source, columns, rows);
    else
        shrink(dest, destRect, shown, source, columns, rows);
}
