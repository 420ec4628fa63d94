// The zoomed drawing of NYM_MapView: the map drawn 1:1 piece by piece and shown scaled, or
// at whole factors from the picture it keeps.
#include "engine/world/NYM_MapView.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/kit/KitSurface.h"
#include "engine/kit/KitZoomCopy.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/world/MapDrawState.h"
#include "engine/world/NYM_TiledMap.h"

#include <algorithm>

namespace {

// A shrunk frame is drawn in bands of about this many map pixel rows: a band's pixels stay in
// the processor's cache from their drawing to their shrinking.
constexpr int bandMapRows = 128;
// Each frame compares every cell with the last frame's: past this many cells (far beyond any
// map of the game) that costs more than it saves, and frames are drawn whole.
constexpr long long mostCellsCompared = 1 << 20;

} // namespace

// The map is drawn 1:1 as at full zoom, over exactly the map pixels the area shows, then
// scaled into the area; shrunk, band by band of the area's rows.
void NYM_MapView::renderZoomed(const NYM_ViewArea& a) {
    GraphicsSystem* gs = GraphicsSystem::current();
    KitSurface* shown = gs->getCurrentDC();
    const int width = std::max(1, visibleWidth());
    const int height = std::max(1, visibleHeight());
    const bool shrinking = zoomY < fullZoom;
    const int rowsPerBand = shrinking ? std::max(1, bandMapRows * zoomY / fullZoom) : a.height;
    KitSurface* surface = zoomSurfaceOf(width, shrinking ? bandMapRows + 2 : height);
    if (surface == nullptr || shown == nullptr) {
        // Too large a picture for memory: the area shows its own colour, never old pixels.
        gs->setColor(area->colour());
        gs->fillRect(a.x, a.y, a.x + a.width - 1, a.y + a.height - 1);
        return;
    }
    map->holdSpriteIndex(true);
    for (int firstRow = 0; firstRow < a.height; firstRow += rowsPerBand) {
        const int rows = std::min(rowsPerBand, a.height - firstRow);
        gs->useSurfaceDC(surface);
        renderBand(*surface, firstRow, rows);
        gs->useSurfaceDC(shown);
        KitZoomCopy::copy(*shown, KitRect::ofSize(a.x, a.y + firstRow, a.width, rows), *surface,
                          zoomX, zoomY, firstRow);
    }
    map->holdSpriteIndex(false);
}

// At whole factors the shrunk picture is kept in chunks, and only the ones something changed
// under are drawn again. Overlays stand at fixed points of whatever surface is drawn on, so a
// view showing one draws every frame whole.
bool NYM_MapView::renderKept(const NYM_ViewArea& a) {
    GraphicsSystem* gs = GraphicsSystem::current();
    KitSurface* shown = gs->getCurrentDC();
    const int factor = ZoomedPicture::factorOf(zoomX, zoomY);
    const long long cells = static_cast<long long>(map->getCellCols()) * map->getCellRows();
    if (factor == 0 || shown == nullptr || map->hasVisibleOverlay() || cells > mostCellsCompared) {
        zoomedPicture.release();
        return false;
    }
    zoomSurface.reset();
    map->holdSpriteIndex(true);
    zoomedPicture.show(*shown, KitRect::ofSize(a.x, a.y, a.width, a.height), scrollX, scrollY,
                       factor, MapDrawState::of(*map, area->colour().value()),
                       [&](KitSurface& surface, const KitRect& mapRect) {
                           gs->useSurfaceDC(&surface);
                           const bool animated =
                               renderPiece(surface, {mapRect.left, mapRect.top, mapRect.width(),
                                                     mapRect.height()});
                           gs->useSurfaceDC(shown);
                           return animated;
                       });
    map->holdSpriteIndex(false);
    return true;
}

// Area rows [firstRow, firstRow + rows) show map pixel rows from firstRow * 100 / zoom on
// (from scrollY); those are drawn at the top of `surface`.
void NYM_MapView::renderBand(KitSurface& surface, int firstRow, int rows) {
    const int top = KitZoomCopy::sourceLength(firstRow, zoomY);
    const int end = KitZoomCopy::sourceEnd(firstRow + rows, zoomY, visibleHeight());
    renderPiece(surface, {scrollX, scrollY + top, surface.width(),
                          std::clamp(end - top, 1, surface.height())});
}

bool NYM_MapView::renderPiece(KitSurface& surface, const DrawnRegion& region) {
    drawingPiece = true;
    piece = region;
    pieceAnimated = false;
    refreshVisibleRange();
    GraphicsSystem* gs = GraphicsSystem::current();
    gs->setClipRect(0, 0, std::min(region.width, surface.width()) - 1,
                    std::min(region.height, surface.height()) - 1);
    map->render(this, region.x, region.y, NYM_ViewArea{0, 0, region.width, region.height}, zoomX,
                zoomY);
    drawingPiece = false;
    refreshVisibleRange();
    return pieceAnimated;
}

KitSurface* NYM_MapView::zoomSurfaceOf(int width, int height) {
    if (zoomSurface == nullptr || zoomSurface->width() != width ||
        zoomSurface->height() != height) {
        zoomSurface.reset();
        zoomSurface = KitSurface::create(width, height);
    }
    return zoomSurface.get();
}
