/*
 * Paints every shape of one tile set in a grid of scaled cells, each labelled with its index. Over
 * each shape it draws the edited rules: coloured bars for a path's exits and discs for corner
 * terrains. Each shape picture is made once per set by drawing it with the engine into an
 * off-screen surface. A mouse press is resolved to the nearest of eight spots on a tile and
 * reported through spotClicked. The rules object belongs to the caller and is only read here.
 */
#include "app/TerrainTilesView.h"

#include "editor/EditorResources.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr std::uint32_t background = 0x8410; // mid grey in the kit's 5:6:5 pixels
constexpr int discRadius = 7;
constexpr int barWidth = 6;
// Corners (a little inside, so neighbouring tiles' discs stay apart), then edge middles,
// in tile pixels.
const QPoint spotsInTile[8] = {{48, 6},  {86, 24}, {48, 42}, {10, 24},
                               {72, 12}, {72, 36}, {24, 36}, {24, 12}};

// A shape as the map would show it, drawn by the engine into a picture of its own.
QImage pictureOf(NYM_BaseShape* shape) {
    // A missing shape, or one with no area, yields a null image; its cell is then drawn without a
    // picture.
    if (shape == nullptr || shape->width() <= 0 || shape->height() <= 0)
        return {};
    std::unique_ptr<KitSurface> surface = KitSurface::create(shape->width(), shape->height());
    if (surface == nullptr)
        return {};
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
    // The engine's current surface is saved and restored around the drawing, so its normal target
    // is back in place before the temporary surface is destroyed.
    selectGraphicsSystem(0);
    KitSurface* shown = system.getCurrentDC();
    system.useSurfaceDC(surface.get());
    surface->clear(background);
    // Drawing is clipped to the shape's own size, the bounds of the temporary surface.
    system.setClipRect(0, 0, shape->width() - 1, shape->height() - 1);
    shape->draw(0, 0);
    system.useSurfaceDC(shown);
    // The surface's picture is converted to 32-bit RGB for QPainter.
    return surface->image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TerrainTilesView::TerrainTilesView(EditorResources& resources, QWidget* parent)
    : QWidget(parent), resources(resources) {
    // The minimum width fits one full row of scaled cells with a margin before each cell and one
    // at the end.
    setMinimumSize(tilesPerRow * (tileWidth * scale + margin) + margin, 200);
}

void TerrainTilesView::showTileSet(int tileSet, const TerrainRules* shownRules) {
    rules = shownRules;
    shownSet = tileSet;
    pictures.clear();
    MGL_ShapeTabManager* tables = resources.shapeTables();
    NYM_PicTable* table = tables != nullptr ? tables->getTable(tileSet) : nullptr;
    // With no table for the set, `pictures` stays empty and the view shows no tiles.
    for (int k = 0; table != nullptr && k < table->getCount(); ++k)
        pictures.push_back(pictureOf(table->getShape(k)));
    // Rounds the row count up. For example, 10 shapes at 8 per row need 2 rows.
    const int rows = (shapeCount() + tilesPerRow - 1) / tilesPerRow;
    setMinimumHeight(rows * (tileHeight * scale + margin) + margin);
    update();
}

QRect TerrainTilesView::cellOf(int shape) const {
    const int col = shape % tilesPerRow, row = shape / tilesPerRow;
    return QRect(margin + col * (tileWidth * scale + margin),
                 margin + row * (tileHeight * scale + margin), tileWidth * scale,
                 tileHeight * scale);
}

QPoint TerrainTilesView::spotOf(int shape, int spot) const {
    return cellOf(shape).topLeft() + spotsInTile[spot] * scale;
}

void TerrainTilesView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int shape = 0; shape < shapeCount(); ++shape) {
        const QRect cell = cellOf(shape);
        const QImage& picture = pictures[static_cast<std::size_t>(shape)];
        if (!picture.isNull())
            painter.drawImage(QRect(cell.topLeft(), picture.size() * scale), picture);
        painter.setPen(palette().text().color());
        painter.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(shape));
        const TerrainRules::Tile* rule = rules != nullptr ? rules->find(shownSet, shape) : nullptr;
        if (rule == nullptr)
            continue;
        // Antialiasing is on only for the marks and is turned off again at the end of each tile,
        // so the next picture is drawn unsmoothed.
        painter.setRenderHint(QPainter::Antialiasing);
        if (rule->hasPath()) {
            const QColor colour =
                QColor::fromRgb(rules->paths()[static_cast<std::size_t>(rule->path)].rgb);
            // Outlined, so a bar shows over the path it marks.
            for (const QPen& pen : {QPen(Qt::black, barWidth + 2, Qt::SolidLine, Qt::RoundCap),
                                    QPen(colour, barWidth, Qt::SolidLine, Qt::RoundCap)}) {
                painter.setPen(pen);
                for (int e = 0; e < TerrainRules::edgeCount; ++e)
                    if (rule->exits >> e & 1)
                        painter.drawLine(cell.center(), spotOf(shape, 4 + e));
            }
        }
        if (rule->hasCorners())
            for (int k = 0; k < TerrainRules::cornerCount; ++k) {
                const QColor colour = QColor::fromRgb(
                    rules->terrains()[static_cast<std::size_t>(rule->corners[k])].rgb);
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(colour);
                painter.drawEllipse(spotOf(shape, k), discRadius, discRadius);
            }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
}

void TerrainTilesView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    for (int shape = 0; shape < shapeCount(); ++shape) {
        // Each cell is grown by the margin so clicks in the gaps still count. Where grown cells
        // overlap, the lower shape index wins.
        if (!cellOf(shape).adjusted(-margin, -margin, margin, margin).contains(at))
            continue;
        int best = 0;
        long bestDistance = -1;
        // Picks the nearest of the eight spots by squared distance, computed in long. A click
        // anywhere in a cell therefore always chooses some spot.
        for (int spot = 0; spot < 8; ++spot) {
            const QPoint d = spotOf(shape, spot) - at;
            const long distance = long(d.x()) * d.x() + long(d.y()) * d.y();
            if (bestDistance < 0 || distance < bestDistance) {
                best = spot;
                bestDistance = distance;
            }
        }
        emit spotClicked(shape, best, event->button() == Qt::RightButton);
        return;
    }
}
