/*
 * Paints the toolbar pictures by hand into transparent, antialiased pixmaps of ToolbarIcons::size
 * pixels a side. icon() picks a drawing by command id and toolIcon() by tool id. Both give the
 * painter a one-pixel ink pen before the drawing runs; each drawing then sets its own brushes and
 * any thicker pens. All drawings use fixed coordinates in a 16-pixel grid. A pen or brush a
 * drawing leaves set ends with its pixmap, since every icon gets a fresh painter.
 */
#include "app/ToolbarIcons.h"

#include "app/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

#include <map>

namespace {

const QColor ink(30, 30, 30);
const QColor grass(72, 150, 60);
const QColor dirt(170, 120, 60);
const QColor paper(250, 250, 245);
const QColor folder(230, 190, 80);
const QColor disk(50, 80, 160);
const QColor warning(200, 40, 40);
const QColor water(60, 120, 210);

// Four points at the middles of the box's edges, top first, then clockwise. Halves round down, so
// diamond(0, 4, 15, 10) gives (7, 4), (15, 9), (7, 14) and (0, 9).
QPolygon diamond(int left, int top, int width, int height) {
    return QPolygon({QPoint(left + width / 2, top), QPoint(left + width, top + height / 2),
                     QPoint(left + width / 2, top + height), QPoint(left, top + height / 2)});
}

void drawSave(QPainter& p) {
    p.setBrush(disk);
    p.drawRect(1, 1, 13, 13);
    p.setBrush(paper);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(3, 9, 9, 5);
}

void drawOpen(QPainter& p) {
    p.setBrush(folder.darker(120));
    p.drawRect(1, 3, 6, 3);
    p.drawRect(1, 5, 12, 9);
    p.setBrush(folder);
    p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
}

void drawNewMap(QPainter& p) {
    p.setBrush(paper);
    p.drawPolygon(
        QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
    p.setBrush(grass);
    p.drawPolygon(diamond(4, 7, 8, 5));
}

void drawTileSet(QPainter& p) {
    // Four 6-pixel squares in a 2 by 2 grid: i % 2 picks the column and i / 2 the row, so i = 3
    // lands at (8, 8).
    const QColor colours[] = {grass, dirt, water, QColor(150, 150, 150)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.drawRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 6, 6);
    }
}

void drawWalkGrid(QPainter& p) {
    p.setBrush(grass);
    p.drawPolygon(diamond(0, 4, 15, 10));
    // The thicker pen is set after the diamond so that only the check mark uses it.
    p.setPen(QPen(warning, 2));
    p.drawLine(4, 9, 7, 12);
    p.drawLine(7, 12, 12, 5);
}

void drawGrid(QPainter& p) {
    p.setBrush(grass);
    p.drawPolygon(diamond(0, 3, 15, 10));
    p.drawLine(4, 5, 11, 11);
    p.drawLine(11, 5, 4, 11);
}

void drawImpassables(QPainter& p) {
    p.setBrush(dirt);
    p.drawPolygon(diamond(0, 3, 15, 10));
    p.setPen(QPen(warning, 2));
    p.drawLine(5, 5, 10, 11);
    p.drawLine(10, 5, 5, 11);
}

void drawFill(QPainter& p) {
    p.setBrush(QColor(180, 180, 190));
    p.drawPolygon(QPolygon({QPoint(2, 6), QPoint(8, 1), QPoint(13, 6), QPoint(7, 12)}));
    p.setBrush(grass);
    p.drawEllipse(QRect(10, 9, 5, 6));
}

// The two directions mirror each other about x = 7.5, since every x pair sums to 15: 3 and 12 at
// the start of the curve, 14 and 1 at the arrowhead's tip.
void drawArrow(QPainter& p, bool pointsLeft) {
    QPainterPath path;
    path.moveTo(pointsLeft ? 12 : 3, 13);
    path.cubicTo(pointsLeft ? 15 : 0, 6, pointsLeft ? 9 : 6, 3, pointsLeft ? 4 : 11, 5);
    // The curve is stroked without fill; the pen is then dropped so the head is a filled triangle
    // with no outline.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(disk, 2));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(disk);
    if (pointsLeft)
        p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(6, 1), QPoint(6, 9)}));
    else
        p.drawPolygon(QPolygon({QPoint(14, 5), QPoint(9, 1), QPoint(9, 9)}));
}

void drawBrush(QPainter& p) {
    p.setBrush(dirt);
    p.drawPolygon(QPolygon({QPoint(9, 1), QPoint(14, 6), QPoint(8, 11), QPoint(5, 8)}));
    p.setBrush(grass);
    p.drawEllipse(QRect(1, 9, 6, 6));
}

void drawEraser(QPainter& p) {
    p.setBrush(QColor(240, 150, 170));
    p.drawPolygon(QPolygon({QPoint(6, 3), QPoint(14, 3), QPoint(10, 12), QPoint(2, 12)}));
    p.setBrush(paper);
    p.drawPolygon(QPolygon({QPoint(2, 12), QPoint(4, 8), QPoint(8, 8), QPoint(6, 12)}));
}

void drawBoxFill(QPainter& p) {
    p.setBrush(grass);
    p.drawPolygon(diamond(1, 4, 14, 9));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1, Qt::DashLine));
    p.drawRect(0, 0, 15, 15);
}

void drawFloodFill(QPainter& p) {
    p.setBrush(QColor(180, 180, 190));
    p.drawPolygon(QPolygon({QPoint(1, 7), QPoint(7, 2), QPoint(12, 7), QPoint(6, 13)}));
    // The pen is dropped before the drop of water so it is a plain filled ellipse.
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    p.drawEllipse(QRect(11, 9, 4, 6));
}

// An eyedropper over a drop of the colour it took.
void drawPicker(QPainter& p) {
    p.setPen(QPen(ink, 2));
    p.drawLine(QPoint(4, 12), QPoint(11, 5));
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(180, 180, 190));
    p.drawEllipse(QRect(10, 1, 5, 5));
    p.setBrush(grass);
    p.drawEllipse(QRect(1, 11, 4, 4));
}

} // namespace

QIcon ToolbarIcons::toolIcon(const std::string& toolId) {
    // Built on first use; a tool id missing from this table gets a letter instead of a drawing.
    static const std::map<std::string, void (*)(QPainter&)> drawings = {
        {"paint", drawBrush},         {"eraser", drawEraser},   {"rectangle-fill", drawBoxFill},
        {"flood-fill", drawFloodFill}, {"picker", drawPicker},
    };
    QPixmap pixmap(size, size);
    // The transparent fill lets the toolbar background show around the drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1));
    const auto found = drawings.find(toolId);
    if (found != drawings.end())
        found->second(painter);
    else
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter,
                         QString::fromStdString(toolId.substr(0, 1)).toUpper());
    painter.end();
    return QIcon(pixmap);
}

QIcon ToolbarIcons::icon(int commandId) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1));
    switch (commandId) {
    case CommandIds::saveMap:
        drawSave(painter);
        break;
    case CommandIds::openMapFile:
        drawOpen(painter);
        break;
    case CommandIds::createNewMap:
        drawNewMap(painter);
        break;
    case CommandIds::openTileSetBrowser:
        drawTileSet(painter);
        break;
    case CommandIds::runWalkGrid:
        drawWalkGrid(painter);
        break;
    case CommandIds::toggleGrid:
        drawGrid(painter);
        break;
    case CommandIds::toggleImpassables:
        drawImpassables(painter);
        break;
    case CommandIds::fillMap:
        drawFill(painter);
        break;
    case CommandIds::undo:
        drawArrow(painter, true);
        break;
    case CommandIds::redo:
        drawArrow(painter, false);
        break;
    // An unknown command id gives a null QIcon; the painter closes as it goes out of scope.
    default:
        return {};
    }
    painter.end();
    return QIcon(pixmap);
}
