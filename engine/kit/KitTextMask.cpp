#include "engine/kit/KitTextMask.h"

#include "engine/kit/KitSurface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Coverage at or above this is ink; text is drawn without anti-aliasing, so this only
// guards against a platform that blends anyway.
constexpr uchar kInked = 128;

// No surface is wider; a longer text is cut here rather than rendered into a huge image.
constexpr int kMaxMaskWidth = KitSurface::kMaxDimension;

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

KitTextMask::KitTextMask(const QFont& font, int ascent, int height, int slack,
                         const std::string& text)
    : slack_(slack) {
    const QString string = latin1(text);
    advance_ = QFontMetrics(font).horizontalAdvance(string);
    const int width = std::min(advance_ + 2 * slack, kMaxMaskWidth);
    if (text.empty() || width <= 0 || height <= 0)
        return;
    QImage mask(width, height, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(slack, ascent), string);
    }
    for (int y = 0; y < height; ++y) {
        const uchar* coverage = mask.constScanLine(y);
        int x = 0;
        while (x < width) {
            if (coverage[x] < kInked) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && coverage[x] >= kInked)
                ++x;
            spans_.push_back({static_cast<std::int32_t>(y), static_cast<std::int32_t>(start),
                              static_cast<std::int32_t>(x - start)});
        }
    }
}
