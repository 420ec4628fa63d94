/*
 * Turns the map the editor holds into a picture or an image file. Each public call saves the map's
 * display settings in a DisplayState, switches them to what the picture needs with prepare, and
 * adds labels for links, monster sources and treasures when asked; the DisplayState puts all of it
 * back when the call returns. drawBands draws the picture band by band through a view of its own
 * and hands each band to a sink. renderPrepared copies the bands into one image, crops blank rows
 * from the top, then tints and scales it, while writePlainBmp streams the bands bottom up into a
 * 16-bit BMP. Both record where map pixel (0, 0) ended up, which tintBlockedCells relies on.
 */
#include "editor/MapRasterizer.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/ImageFileWriter.h"
#include "engine/kit/KitSurface.h"
#include "engine/kit/Rgb565BmpFile.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/NYM_WidgetFactory.h"
#include "engine/widgets/WidgetAttributes.h"
#include "engine/world/IsoGeometry.h"
#include "engine/world/MapLayers.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace WA = WidgetAttributes;

namespace {

// The middle layer's tiles are drawn this much higher than their plain position.
constexpr int kMiddleLayerRise = 10;
// Translucent red laid over blocked cells; an alpha of 110 lets the tiles show through.
const QColor kBlockedTint(255, 0, 0, 110);
// The 16-bit value each band is cleared to before drawing; isBlankRow treats a row as empty only
// when every pixel still holds it.
constexpr std::uint16_t kBackground = 0;

} // namespace

// What a picture changes on the editor's map to draw it, put back when it is done: the
// editor's view shows the map as the designer left it.
class MapRasterizer::DisplayState {
public:
    // Records every setting that prepare changes, so it must be built before prepare runs on the
    // same map.
    explicit DisplayState(NYM_IsoMap& map)
        : map(map), tileGrid(map.getShowTileGrid()), cellGrid(map.getShowCellGrid()),
          labelsVisible(map.getLabelsVisible()), highlightCol(map.getHighlightCol()),
          highlightRow(map.getHighlightRow()) {
        for (int layer = 0; layer < MapLayers::count; ++layer)
            layersDrawn[layer] = map.isLayerDrawn(layer);
    }
    // Undoes the picture's changes: it first removes only the labels recorded in addedLabels, so
    // labels already on the map stay, then restores layers, highlight, label visibility and both
    // grids.
    ~DisplayState() {
        for (const auto& [col, row] : addedLabels)
            map.removeLabel(col, row);
        for (int layer = 0; layer < MapLayers::count; ++layer)
            map.setLayerDrawn(layer, layersDrawn[layer]);
        map.setHighlight(highlightCol, highlightRow);
        map.setLabelsVisible(labelsVisible);
        map.setShowCellGrid(cellGrid);
        // Set only when it differs, as prepare also does.
        if (map.getShowTileGrid() != tileGrid)
            map.setShowTileGrid(tileGrid);
    }
    // Not copyable: a copy would restore the map a second time and remove the same labels twice.
    DisplayState(const DisplayState&) = delete;
    DisplayState& operator=(const DisplayState&) = delete;

    // Tiles (col, row) whose labels the picture added; the caller fills it and the destructor
    // removes them.
    std::vector<std::pair<int, int>> addedLabels;

private:
    NYM_IsoMap& map;
    int tileGrid;
    int cellGrid;
    int labelsVisible;
    int highlightCol;
    int highlightRow;
    bool layersDrawn[MapLayers::count] = {};
};

// Null when there is no map screen, no map on it, or a map without its arrays; render and write
// stop there, and addObjectLabels relies on it having found the editor.
NYM_IsoMap* MapRasterizer::currentMap() const {
    MapEditor* editor = resources.mapScreen();
    NYM_IsoMap* map = editor != nullptr ? editor->getMap() : nullptr;
    return map != nullptr && map->hasArrays() ? map : nullptr;
}

MapRasterizer::Geometry MapRasterizer::wholeMapGeometry(const NYM_IsoMap& map) {
    const int halfTileW = map.getTileWidth() / 2;
    const int halfTileH = map.getTileHeight() / 2;
    const int halfCellH = map.getCellHeight() / 2;
    // The map's own extent in map pixels, and the room tall shapes need above it.
    const int left = -halfTileW;
    const int right =
        std::max(map.getTileCols() * map.getTileWidth(), map.getCellCols() * map.getCellWidth());
    // The top is whichever is higher: half a tile above map row 0, or the tallest shape on the
    // first cell row lifted as the middle layer is; tile height 32, cell height 16 and tallest
    // shape 100 give min(-16, 8 - 100 - 10) = -102.
    const int top = std::min(-halfTileH, halfCellH - map.getMaxShapeHeight() - kMiddleLayerRise);
    const int bottom = std::max(map.getTileRows() * halfTileH, map.getCellRows() * halfCellH);
    Geometry geometry;
    // With tile width 64 and 10 tile columns, right is 640 and left is -32, so the picture is 672
    // wide.
    geometry.width = right - left;
    geometry.height = bottom - top;
    // The origin shifts map coordinates so that the extent starts at picture (0, 0): map x 0 lands
    // at picture x 32 in the example.
    geometry.originX = -left;
    geometry.originY = -top;
    // The picture row where the first tiles begin (map y = -halfTileH); only rows above it may be
    // cropped. In the example, 102 - 16 = 86.
    geometry.cropLimit = geometry.originY - halfTileH;
    return geometry;
}

// An area is drawn as asked, blank rows included.
MapRasterizer::Geometry MapRasterizer::areaGeometry(const QRect& area) {
    Geometry geometry;
    // At least one pixel each way, even for an empty rect. The origin moves the area's corner to
    // picture (0, 0): an area at (100, 50) gives origin (-100, -50).
    geometry.width = std::max(1, area.width());
    geometry.height = std::max(1, area.height());
    geometry.originX = -area.left();
    geometry.originY = -area.top();
    // Every picture row is at or below row 0, so cropping stops at the first row.
    geometry.cropLimit = 0;
    return geometry;
}

// Callers keep a DisplayState alive around this call so that the editor gets its settings back.
void MapRasterizer::prepare(NYM_IsoMap& map, const Options& options) {
    // The tile grid is set only when it differs from what is wanted.
    if (map.getShowTileGrid() != (options.grid ? 1 : 0))
        map.setShowTileGrid(options.grid ? 1 : 0);
    map.setShowCellGrid(0);
    map.setLabelsVisible(options.labels ? 1 : 0);
    map.setHighlight(-1, -1);
    // A picture shows what the file holds, whatever layers the editor hides.
    for (int layer = 0; layer < MapLayers::count; ++layer)
        map.setLayerDrawn(layer, true);
}

namespace {

// The picture's rows cut into bands (first row, row count) from its top down, or from its
// bottom up, where the band left over at the far end is the short one.
std::vector<std::pair<int, int>> bandsOf(int height, int rowsPerBand, bool bottomUp) {
    std::vector<std::pair<int, int>> bands;
    // For height 150 and 64-row bands, top down gives (0, 64), (64, 64), (128, 22) and bottom up
    // gives (86, 64), (22, 64), (0, 22). A height of 0 gives no bands.
    for (int done = 0; done < height; done += rowsPerBand) {
        const int rows = std::min(rowsPerBand, height - done);
        bands.emplace_back(bottomUp ? height - done - rows : done, rows);
    }
    return bands;
}

} // namespace

bool MapRasterizer::drawBands(NYM_IsoMap& map, const Geometry& geometry, BandOrder order,
                              const BandSink& sink) {
    // A picture shorter than one band gets a surface of its own height.
    const int rowsPerBand = std::min(bandRows, geometry.height);
    // The view starts a tile above each band, as tiles reach a little below the cell they
    // stand in. Below the band, its ranges already take in the objects that rise into it
    // (by the tallest shape) and ground a tile high; taller ground needs the view longer.
    // Sideways it reaches a shape's width beyond the picture, for an area's wide neighbours.
    const int reachAbove = map.getTileHeight();
    const int groundOverhang = std::max(0, map.getTallestGround() - map.getTileHeight());
    // With tile height 32, 64-row bands and tallest ground 48, the view is 32 + 64 + 16 = 112 rows
    // high.
    const int viewHeight = reachAbove + rowsPerBand + groundOverhang;
    const int reachSideways = std::max(map.getMaxShapeWidth(), map.getTileWidth());
    const int viewWidth = geometry.width + 2 * reachSideways;
    // A bulletin board of the view's size with a drawing area covering it, both made for this
    // call; the unique_ptr deletes the board on every return.
    std::unique_ptr<NYM_Widget> board(
        createWidget(NYM_Widget::kBulletinBoardClass, nullptr,
                     {WA::kWidth, viewWidth, WA::kHeight, viewHeight, WA::kEnd}));
    auto* area = static_cast<NYM_DrawingArea*>(
        createWidget(NYM_Widget::kDrawingAreaClass, board.get(),
                     {WA::kXInParent, 0, WA::kYInParent, 0, WA::kWidth, viewWidth, WA::kHeight,
                      viewHeight, WA::kEnd}));
    board->asManager()->realize();
    NYM_MapView view;
    view.setDrawingArea(area);
    view.setMap(&map);
    view.setGroundKept(false);

    // One surface the size of a full band is reused for every band. If it cannot be made, no
    // drawing context has been switched yet.
    std::unique_ptr<KitSurface> surface = KitSurface::create(geometry.width, rowsPerBand);
    if (surface == nullptr)
        return false;
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
    selectGraphicsSystem(0);
    // The context that drawing went to before; it is put back around each progress report and
    // after the loop.
    KitSurface* shown = system.getCurrentDC();
    system.useSurfaceDC(surface.get());
    bool going = true;
    int rowsDone = 0;
    // Picture x 0 is map x -originX. The view starts reachSideways further left and stays there
    // for every band.
    const int mapLeft = -geometry.originX - reachSideways;
    for (const auto& [first, rows] :
         bandsOf(geometry.height, rowsPerBand, order == BandOrder::bottomUp)) {
        if (!going)
            break;
        // The view clamps its scroll position to the map, which only widens its ranges.
        const int mapTop = first - geometry.originY - reachAbove;
        // Picture row `first` is map y first - originY, and the view starts one tile above it.
        // scrollBy takes a change, so the current scroll is subtracted.
        view.scrollBy(mapLeft - view.getScrollX(), mapTop - view.getScrollY());
        surface->clear(kBackground);
        // Clipped to this band's rows, which in the short band are fewer than the surface has.
        system.setClipRect(0, 0, geometry.width - 1, rows - 1);
        // The offsets are set so that surface row 0 is picture row `first`, as the sinks read it.
        map.render(&view, 0, 0,
                   NYM_ViewArea{geometry.originX, geometry.originY - first, geometry.width, rows},
                   NYM_MapView::fullZoom, NYM_MapView::fullZoom);
        // A sink returning false stops the loop without marking the picture cancelled; only the
        // progress sets `cancelled`.
        going = sink(surface->image(), first, rows);
        rowsDone += rows;
        if (going && reportProgress) {
            // Whatever the progress lets run meanwhile (a frame of the editor) draws where
            // it always does.
            system.useSurfaceDC(shown);
            going = reportProgress(rowsDone, geometry.height);
            cancelled = !going;
            // After the report, system 0 and the surface are selected again before the next band
            // draws.
            selectGraphicsSystem(0);
            system.useSurfaceDC(surface.get());
        }
    }
    // Restores the earlier context and detaches the view from the map and the drawing area before
    // they are released on return.
    system.useSurfaceDC(shown);
    view.setMap(nullptr);
    view.setDrawingArea(nullptr);
    // True only when every band was drawn and both the sink and the progress let it go on.
    return going;
}

// The band must hold 16-bit pixels, as both the surface's image and the whole picture do.
bool MapRasterizer::isBlankRow(const QImage& band, int row) {
    const auto* pixels = reinterpret_cast<const std::uint16_t*>(band.constScanLine(row));
    for (int x = 0; x < band.width(); ++x)
        if (pixels[x] != kBackground)
            return false;
    return true;
}

QImage MapRasterizer::render(const Options& options) {
    NYM_IsoMap* map = currentMap();
    if (map == nullptr)
        return {};
    // The state lives until return, after renderPrepared has made the picture, so the labels and
    // settings are undone only once drawing is done.
    DisplayState state(*map);
    prepare(*map, options);
    // The added tiles go to the state, which removes their labels on return.
    if (options.labels)
        state.addedLabels = addObjectLabels(*map);
    return renderPrepared(*map, options);
}

QImage MapRasterizer::renderPrepared(NYM_IsoMap& map, const Options& options) {
    // Reset here because drawBands sets it only when a progress report runs.
    cancelled = false;
    const Geometry geometry = options.area ? areaGeometry(*options.area) : wholeMapGeometry(map);
    // 16-bit like the bands, so each row is copied byte for byte as width × 2 bytes.
    QImage whole(geometry.width, geometry.height, QImage::Format_RGB16);
    int cropped = -1;
    const bool drawn =
        drawBands(map, geometry, BandOrder::topDown, [&](const QImage& band, int first, int rows) {
            for (int y = 0; y < rows; ++y) {
                const int row = first + y;
                // Rows arrive top down, so the first row that is at or below cropLimit, or has
                // anything drawn on it, becomes the picture's top; everything above it is blank.
                if (cropped < 0 && (row >= geometry.cropLimit || !isBlankRow(band, y)))
                    cropped = row;
                std::memcpy(whole.scanLine(row), band.constScanLine(y),
                            static_cast<std::size_t>(geometry.width) * 2);
            }
            return true;
        });
    // Empty when the surface could not be made or the progress cancelled.
    if (!drawn)
        return {};
    // It stays -1 only if no row was seen; then nothing is cropped.
    cropped = std::max(cropped, 0);
    mapOriginX = geometry.originX;
    // The origin follows the crop: with originY 102 and 40 blank rows cut, map y 0 sits at picture
    // row 62.
    mapOriginY = geometry.originY - cropped;
    QImage picture = whole.copy(0, cropped, geometry.width, geometry.height - cropped)
                         .convertToFormat(QImage::Format_RGB32);
    // Tinted before scaling, while mapOriginX and mapOriginY still match the picture's pixels.
    if (options.walk)
        tintBlockedCells(picture, map);
    // A scale of 1, or one not above 0, leaves the picture as drawn. Sizes are rounded and at
    // least 1: scale 0.5 on a 672 × 301 picture gives 336 × 151.
    if (options.scale != 1.0 && options.scale > 0.0) {
        const int scaledWidth =
            std::max(1, static_cast<int>(std::lround(geometry.width * options.scale)));
        const int scaledHeight =
            std::max(1, static_cast<int>(std::lround(picture.height() * options.scale)));
        picture = picture.scaled(scaledWidth, scaledHeight, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    }
    return picture;
}

bool MapRasterizer::writePlainBmp(NYM_IsoMap& map, const Geometry& geometry,
                                  const std::string& path, std::string& error) {
    // The file is opened with the picture's width and then takes rows as they come; its own error
    // text is used when it has one.
    Rgb565BmpFile file;
    if (!file.open(path, geometry.width)) {
        error = file.error().empty() ? "cannot write " + path : file.error();
        return false;
    }
    // Bands come bottom first, in the file's own row order. Blank rows near the top are
    // held back: they are written only when something is drawn above them, so the rows
    // above the highest drawn one are left out.
    int heldBlankRows = 0;
    std::vector<int> rows;
    const bool written = drawBands(
        map, geometry, BandOrder::bottomUp, [&](const QImage& band, int first, int count) {
            rows.clear();
            // Rows inside a band are also taken bottom first, matching the file.
            for (int y = count - 1; y >= 0; --y) {
                // Only blank rows above cropLimit are held; every row from cropLimit down is
                // written, even when blank.
                if (first + y < geometry.cropLimit && isBlankRow(band, y)) {
                    ++heldBlankRows;
                    continue;
                }
                // Something is drawn above the held rows, so they are written after all, as -1
                // entries ahead of this row.
                rows.insert(rows.end(), static_cast<std::size_t>(heldBlankRows), -1);
                heldBlankRows = 0;
                rows.push_back(y);
            }
            // `rows` is reused for every band; addRows' result decides whether drawing goes on.
            return file.addRows(band, rows);
        });
    mapOriginX = geometry.originX;
    // Rows still held at the end are the blank top that was left out, and the origin moves up by
    // them. With cropLimit 86, rows 0 to 39 blank and a shape on row 40, 40 rows are left out.
    mapOriginY = geometry.originY - heldBlankRows;
    // finish runs only when every band was written.
    if (written && file.finish())
        return true;
    error = file.error().empty() ? "cannot write " + path : file.error();
    return false;
}

bool MapRasterizer::write(const Options& options, const std::string& path, std::string& error) {
    NYM_IsoMap* map = currentMap();
    if (map == nullptr) {
        error = "no map is loaded";
        return false;
    }
    // The suffix is compared case-insensitively; any suffix other than .bmp is saved as PNG.
    const bool bmp =
        path.size() >= 4 &&
        QString::fromStdString(path.substr(path.size() - 4)).compare(".bmp", Qt::CaseInsensitive) ==
            0;
    // Streaming is used only when the pixels go into the file unchanged, with no tint and no
    // scaling.
    const bool plain = !options.walk && options.scale == 1.0;
    // Built before prepare and undone when write returns, after the file is done.
    DisplayState state(*map);
    prepare(*map, options);
    if (options.labels)
        state.addedLabels = addObjectLabels(*map);
    bool written = false;
    if (bmp && plain) {
        // Reset here, as renderPrepared does on the other path.
        cancelled = false;
        const Geometry geometry =
            options.area ? areaGeometry(*options.area) : wholeMapGeometry(*map);
        written = writePlainBmp(*map, geometry, path, error);
    } else {
        const QImage picture = renderPrepared(*map, options);
        written =
            !picture.isNull() && ImageFileWriter::save(picture, path, bmp ? "BMP" : "PNG", error);
    }
    // A cancel replaces whatever error text was set.
    if (cancelled)
        error = "cancelled";
    return written;
}

// Called only after currentMap found a map, so the editor is there. A tile that already carries a
// label keeps it and is not recorded. Links come first, then monster sources, then treasures, so
// the first of them on a tile wins.
std::vector<std::pair<int, int>> MapRasterizer::addObjectLabels(NYM_IsoMap& map) {
    MapEditor* editor = resources.mapScreen();
    NYM_Font* font = resources.labelFont();
    const NYM_Color& colour = resources.colour("white");
    std::vector<std::pair<int, int>> added;
    auto label = [&](int col, int row, const std::string& text) {
        if (map.findLabel(col, row) != nullptr)
            return;
        map.addLabel(col, row, text.c_str(), font, colour);
        added.emplace_back(col, row);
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
    // Every tile is asked for a treasure marker; zero means none.
    for (int row = 0; row < map.getTileRows(); ++row)
        for (int col = 0; col < map.getTileCols(); ++col)
            if (const int marker = editor->treasureMarkerAt(map.tileIndex(col, row)))
                label(col, row, "Treasure " + std::to_string(marker));
    return added;
}

// Paints with the origin that renderPrepared recorded, so it must run after the crop and before
// scaling.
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
            // Each blocked cell becomes a diamond with corners at its left, top, right and bottom:
            // cell width 32 and height 16 give one 32 wide and 16 high, centred on the row's
            // middle.
            const int x = mapOriginX + IsoGeometry::diamondLeft(col, row, w);
            const int y = mapOriginY + IsoGeometry::rowMiddle(row, h);
            const QPolygon diamond({QPoint(x, y), QPoint(x + w / 2, y - h / 2), QPoint(x + w, y),
                                    QPoint(x + w / 2, y + h / 2)});
            painter.drawPolygon(diamond);
        }
    }
}
