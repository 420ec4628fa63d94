#include "engine/kit/KitZoomCopy.h"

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

Spans spansOf(int destLength, int zoom, int sourceLength) {
    Spans spans;
    spans.first.resize(static_cast<std::size_t>(destLength));
    spans.count.resize(static_cast<std::size_t>(destLength));
    for (int d = 0; d < destLength; ++d) {
        const long long from = static_cast<long long>(d) * kFullZoom / zoom;
        const long long to = static_cast<long long>(d + 1) * kFullZoom / zoom;
        const int first = static_cast<int>(std::min<long long>(from, sourceLength - 1));
        const int end = static_cast<int>(std::clamp<long long>(to, first + 1, sourceLength));
        spans.first[static_cast<std::size_t>(d)] = first;
        spans.count[static_cast<std::size_t>(d)] = end - first;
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

// Running sums of the three fields for one destination row.
struct FieldSums {
    std::vector<std::uint32_t> red, green, blue;

    explicit FieldSums(std::size_t width) : red(width), green(width), blue(width) {}
    void clear() {
        std::fill(red.begin(), red.end(), 0);
        std::fill(green.begin(), green.end(), 0);
        std::fill(blue.begin(), blue.end(), 0);
    }
};

// Adds one source row to the sums: the pixels of each span summed spread, then split.
void addRow(const std::uint16_t* source, const Spans& columns, std::size_t firstColumn,
            FieldSums& sums) {
    const std::size_t width = sums.red.size();
    for (std::size_t k = 0; k < width; ++k) {
        const std::size_t column = firstColumn + k;
        const std::uint16_t* pixel = source + columns.first[column];
        const int count = columns.count[column];
        std::uint32_t red = 0, green = 0, blue = 0;
        for (int done = 0; done < count; done += kMostSpreadSummands) {
            std::uint32_t sum = 0;
            for (int i = done, end = std::min(count, done + kMostSpreadSummands); i < end; ++i)
                sum += spread(pixel[i]);
            red += (sum >> 11) & 0x3FF;
            green += sum >> 21;
            blue += sum & 0x3FF;
        }
        sums.red[k] += red;
        sums.green[k] += green;
        sums.blue[k] += blue;
    }
}

// The rounded means of the sums as 5:6:5 pixels; reciprocals instead of a division per field.
void writeMeans(const FieldSums& sums, const Spans& columns, std::size_t firstColumn, int rows,
                std::uint16_t* out) {
    constexpr int kShift = 16;
    constexpr std::uint64_t kHalf = 1u << (kShift - 1);
    for (std::size_t k = 0; k < sums.red.size(); ++k) {
        const std::uint64_t n = static_cast<std::uint64_t>(columns.count[firstColumn + k]) *
                                static_cast<unsigned>(rows);
        const std::uint64_t reciprocal = ((std::uint64_t{1} << kShift) + n / 2) / n;
        const auto red = static_cast<std::uint16_t>((sums.red[k] * reciprocal + kHalf) >> kShift);
        const auto green =
            static_cast<std::uint16_t>((sums.green[k] * reciprocal + kHalf) >> kShift);
        const auto blue = static_cast<std::uint16_t>((sums.blue[k] * reciprocal + kHalf) >> kShift);
        out[k] = static_cast<std::uint16_t>((std::min<std::uint16_t>(red, 31) << 11) |
                                            (std::min<std::uint16_t>(green, 63) << 5) |
                                            std::min<std::uint16_t>(blue, 31));
    }
}

void shrink(KitSurface& dest, const KitRect& destRect, const KitRect& shown,
            const KitSurface& source, const Spans& columns, const Spans& rows) {
    const auto firstColumn = static_cast<std::size_t>(shown.left - destRect.left);
    FieldSums sums(static_cast<std::size_t>(shown.width()));
    for (int y = shown.top; y < shown.bottom; ++y) {
        const auto rowIndex = static_cast<std::size_t>(y - destRect.top);
        const int firstRow = rows.first[rowIndex];
        const int rowCount = rows.count[rowIndex];
        sums.clear();
        for (int r = firstRow; r < firstRow + rowCount; ++r)
            addRow(source.row(r), columns, firstColumn, sums);
        writeMeans(sums, columns, firstColumn, rowCount, dest.row(y) + shown.left);
    }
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

void KitZoomCopy::copy(KitSurface& dest, const KitRect& destRect, const KitSurface& source,
                       int zoomX, int zoomY) {
    if (zoomX <= 0 || zoomY <= 0 || destRect.isEmpty())
        return;
    const KitRect shown = destRect.intersected(dest.surfaceClip());
    if (shown.isEmpty())
        return;
    const Spans columns = spansOf(destRect.width(), zoomX, source.width());
    const Spans rows = spansOf(destRect.height(), zoomY, source.height());
    if (zoomX >= kFullZoom && zoomY >= kFullZoom)
        enlarge(dest, destRect, shown, source, columns, rows);
    else
        shrink(dest, destRect, shown, source, columns, rows);
}
