/*
 * Lays labelled images out in a grid under a title line. Every cell is sized to the largest image,
 * at least 48 by 24, plus a margin and a label strip, so all cells match and each image sits
 * bottom-aligned and centred across its cell.
 */
#include "tools/datagen/ContactSheet.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int margin = 8;
constexpr int labelHeight = 14;
constexpr int titleHeight = 24;
} // namespace

QImage ContactSheet::compose(const std::vector<Item>& items, const std::string& title,
                             int columns) {
    int cellW = 48, cellH = 24;
    for (const Item& item : items) {
        cellW = std::max(cellW, item.image.width());
        cellH = std::max(cellH, item.image.height());
    }
    cellW += margin;
    cellH += margin + labelHeight;
    // Columns are clamped to between 1 and the item count, e.g. 3 items with 8 requested give 3
    // columns; an empty list still gets one column and one row.
    columns = std::max(1, std::min<int>(columns, std::max<size_t>(1, items.size())));
    // Rounds up: 10 items in 8 columns need 2 rows.
    const int rows = std::max<int>(1, (static_cast<int>(items.size()) + columns - 1) / columns);
    QImage sheet(columns * cellW + margin, titleHeight + rows * cellH + margin,
                 QImage::Format_RGB32);
    sheet.fill(QColor(58, 62, 70));
    QPainter painter(&sheet);
    painter.setPen(QColor(235, 235, 235));
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(margin, 17, QString::fromStdString(title));
    font.setPixelSize(10);
    painter.setFont(font);
    for (size_t i = 0; i < items.size(); ++i) {
        const int x = margin + static_cast<int>(i % columns) * cellW;
        const int y = titleHeight + static_cast<int>(i / columns) * cellH;
        // A lighter panel behind the image area, 2 px larger on every side.
        painter.fillRect(x - 2, y - 2, cellW - margin + 4, cellH - margin - labelHeight + 4,
                         QColor(80, 86, 96));
        const QImage& image = items[i].image;
        // Bottom-aligned, as shapes are placed by their bottom edge.
        painter.drawImage(x + (cellW - margin - image.width()) / 2,
                          y + cellH - margin - labelHeight - image.height(), image);
        painter.setPen(QColor(220, 220, 220));
        // The label's baseline sits in the strip below the image.
        painter.drawText(x, y + cellH - margin - 2, QString::fromStdString(items[i].label));
    }
    return sheet;
}
