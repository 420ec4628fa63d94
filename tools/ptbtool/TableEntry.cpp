/*
 * Turns an entry's packed 8-bit pixels and its blue-green-red palette into a Qt indexed image. A
 * short palette falls back to grey levels, and the transparent index gets alpha 0. The display
 * form converts that image to ARGB32.
 */
#include "tools/ptbtool/TableEntry.h"

#include <QColor>

QImage TableEntry::toIndexedImage() const {
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i) {
        // Without a full 1024-byte palette, index i shows as grey level i.
        if (palette.size() >= 1024)
            colours[i] = qRgba(palette[i * 4 + 2], palette[i * 4 + 1], palette[i * 4], 255);
        else
            colours[i] = qRgba(i, i, i, 255); // grey levels without a palette
    }
    // Clearing the alpha byte makes that index fully transparent; -1 or an out-of-range value
    // leaves every colour opaque.
    if (transparentIndex >= 0 && transparentIndex < 256)
        colours[transparentIndex] &= 0x00FFFFFFu;
    image.setColorTable(colours);
    // Pixels are taken as width × height bytes with no padding, copied a row at a time into Qt's
    // padded scan lines.
    for (int y = 0; y < height; ++y)
        std::copy(pixels.begin() + static_cast<long>(y) * width,
                  pixels.begin() + static_cast<long>(y + 1) * width, image.scanLine(y));
    return image;
}

QImage TableEntry::toDisplayImage() const {
    return toIndexedImage().convertToFormat(QImage::Format_ARGB32);
}
