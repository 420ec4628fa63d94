/*
 * Draws the loaded map into a QImage with the engine's own map renderer. It sizes the offscreen
 * surface to the map's full pixel extent plus headroom for tall shapes, builds a temporary widget
 * and map view covering that area, and draws through graphics system 0. It then crops unused
 * headroom, converts the image, and optionally tints blocked cells and scales. render sets
 * mapOriginX and mapOriginY, which tintBlockedCells then uses to place its diamonds.
 */
#include "tools/kvmap/MapRasterizer.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/KitSurface.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/NYM_WidgetFactory.h"
#include "engine/widgets/WidgetAttributes.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"
#include "tools/kvmap/MapToolSession.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace WA = WidgetAttributes;

namespace {

// The middle layer's tiles are drawn this much higher than their plain position.
constexpr int kMiddleLayerRise = 10;
// Semi-transparent red (alpha 110), so the tiles still show through the tint.
const QColor kBlockedTint(255, 0, 0, 110);
// The clear value that firstDrawnRow treats as untouched.
constexpr std::uint16_t kBackground = 0;

} // namespace

QImage MapRasterizer::render(const Options& options) {
    MapEditor* editor = session.editor();
    NYM_IsoMap* map = editor != nullptr ? editor->getMap() : nullptr;
    if (map == nullptr)
        return {};
    const int halfTileW = map->getTileWidth() / 2;
    const int halfTileH = map->getTileHeight() / 2;
    const int halfCellH = map->getCellHeight() / 2;
    // The map's own extent in map pixels, and the room tall shapes need above it.
    const int left = -halfTileW;
    const int right = std::max(map->getTileCols() * map->getTileWidth(),
                               map->getCellCols() * map->getCellWidth());
    // The map origin may sit far below the top. For example, halfTileH 16, halfCellH 8 and a
    // tallest shape of 120 give min(-16, 8 - 120 - 10) = -122, that is 122 rows of headroom.
    const int top = std::min(-halfTileH, halfCellH - map->getMaxShapeHeight() - kMiddleLayerRise);
    // The bottom is the lower of the tile grid's and the cell grid's extents, plus half a unit so
    // the last row of diamonds fits.
    const int bottom = std::max(map->getTileRows() * map->getTileHeight() / 2 + halfTileH,
                                map->getCellRows() * halfCellH + halfCellH);
    const int width = right - left;
    const int height = bottom - top;
    session.ensureSurface(width, height);

    // These settings stay on the map after render returns; the cell grid is always off and the
    // highlight is cleared.
    map->setShowTileGrid(options.grid ? 1 : 0);
    map->setShowCellGrid(0);
    map->setLabelsVisible(options.labels ? 1 : 0);
    map->setHighlight(-1, -1);
    if (options.labels)
        addObjectLabels(*map);

    // A view of the whole map, so that its visible ranges take in every row and column.
    std::unique_ptr<NYM_Widget> board(
        createWidget(NYM_Widget::kBulletinBoardClass, nullptr,
                     {WA::kWidth, width, WA::kHeight, height, WA::kEnd}));
    auto* area = static_cast<NYM_DrawingArea*>(createWidget(
        NYM_Widget::kDrawingAreaClass, board.get(),
        {WA::kXInParent, 0, WA::kYInParent, 0, WA::kWidth, width, WA::kHeight, height, WA::kEnd}));
    board->asManager()->realize();
    NYM_MapView view;
    view.setDrawingArea(area);
    view.setMap(map);

    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
    selectGraphicsSystem(0);
    KitSurface* surface = system.getRenderDC();
    surface->clear(kBackground);
    system.setClipRect(0, 0, width - 1, height - 1);
    // Map point (0,0) lands at pixel (-left, -top), which moves the negative extents onto the
    // surface.
    mapOriginX = -left;
    mapOriginY = -top;
    map->render(&view, 0, 0, NYM_ViewArea{mapOriginX, mapOriginY, width, height},
                NYM_MapView::fullZoom, NYM_MapView::fullZoom);
    // The view is detached before board is destroyed at the end of the scope.
    view.setMap(nullptr);
    view.setDrawingArea(nullptr);

    // Rows above the map that no tall shape reached are left out.
    const int cropped = firstDrawnRow(surface->image(), mapOriginY - halfTileH);
    // The origin moves with the crop, so the blocked-cell tint stays aligned.
    mapOriginY -= cropped;
    QImage picture = surface->image()
                         .copy(0, cropped, width, height - cropped)
                         .convertToFormat(QImage::Format_RGB32);
    if (options.walk)
        tintBlockedCells(picture, *map);
    // A scale of 1 or anything not above 0 leaves the size unchanged; 0.5 turns 1000 x 600 into
    // 500 x 300, with each side at least 1.
    if (options.scale != 1.0 && options.scale > 0.0) {
        const int scaledWidth = std::max(1, static_cast<int>(std::lround(width * options.scale)));
        const int scaledHeight =
            std::max(1, static_cast<int>(std::lround(picture.height() * options.scale)));
        picture = picture.scaled(scaledWidth, scaledHeight, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    }
    return picture;
}

// Returns the first row holding a pixel other than the background, scanning rows below
// lastRowToCrop only; if all are empty, it returns lastRowToCrop clamped at 0. Each row is read as
// 16-bit pixels.
int MapRasterizer::firstDrawnRow(const QImage& picture, int lastRowToCrop) {
    for (int y = 0; y < lastRowToCrop && y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] != kBackground)
                return y;
    }
    return std::max(0, lastRowToCrop);
}

void MapRasterizer::addObjectLabels(NYM_IsoMap& map) {
    MapEditor* editor = session.editor();
    EditorResources* resources = session.resources();
    NYM_Font* font = resources->labelFont();
    const NYM_Color& colour = resources->colour("white");
    // Only the first label on a tile is kept, so links win over monsters and monsters over
    // treasures.
    auto label = [&](int col, int row, const std::string& text) {
        if (map.findLabel(col, row) == nullptr)
            map.addLabel(col, row, text.c_str(), font, colour);
    };
    for (ListItem* item = editor->getLinks().getHead(); item != nullptr; item = item->getNext()) {
        auto* link = static_cast<MapLink*>(item);
        label(link->x, link->y, std::string("Link ") + link->linkName.c_str());
    }
    for (ListItem* item = editor->getMonsterSources().getHead(); item != nullptr;
         item = item->getNext()) {
        auto* monster = static_cast<MonsterSource*>(item);
        label(monster->x, monster->y, std::string("Monster ") + monster->monsterId.c_str());
    }
    for (int row = 0; row < map.getTileRows(); ++row)
        for (int col = 0; col < map.getTileCols(); ++col)
            if (const int marker = editor->treasureMarkerAt(map.tileIndex(col, row)))
                label(col, row, "Treasure " + std::to_string(marker));
}

// Odd rows are shifted by half a cell. For example, w 64 and h 32 at col 2, row 3 give x = originX
// + 128 + 32 - 32 and y = originY + 48, and the diamond spans x to x + 64 and y - 16 to y + 16.
void MapRasterizer::tintBlockedCells(QImage& picture, NYM_IsoMap& map) const {
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlockedTint);
    const int w = map.getCellWidth();
    const int h = map.getCellHeight();
    for (int row = 0; row < map.getCellRows(); ++row) {
        for (int col = 0; col < map.getCellCols(); ++col) {
            if (map.walkCode(col, row) != MapEditor::blockedWalkCode)
                continue;
            const int x = mapOriginX + col * w + (row % 2 != 0 ? w / 2 : 0) - w / 2;
            const int y = mapOriginY + row * h / 2;
            const QPolygon diamond({QPoint(x, y), QPoint(x + w / 2, y - h / 2), QPoint(x + w, y),
                                    QPoint(x + w / 2, y + h / 2)});
            painter.drawPolygon(diamond);
        }
    }
}
