/*
 * Paints selection feedback over the map view: the outline of the selected tiles, or of where they
 * will land while they move, the drag box, and a tinted floating paste stamp. Each outline goes
 * through drawOutline, which draws only the diamond edges whose neighbour across the edge lies
 * outside the region, so adjacent tiles merge into one border. Painting reads the current map
 * screen's selection each time and does nothing while no map is open.
 */
#include "app/SelectionOverlay.h"

#include "app/KitSurfaceWidget.h"
#include "app/Settings.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapSelection.h"
#include "engine/world/IsoGeometry.h"

#include <QPainter>

#include <set>

const QColor SelectionOverlay::outlineDark(0, 0, 0);
// Alpha 90 of 255 lets the tiles under a floating stamp show through.
const QColor SelectionOverlay::stampTint(80, 200, 255, 90);

namespace {

// A wide solid dark line goes down first and a thin dashed line in the outline colour on top of
// it; the dashes run 4 on and 4 off.
constexpr int kDarkPenWidth = 4;
constexpr int kLightPenWidth = 2;
constexpr int kDashLength = 4;

} // namespace

SelectionOverlay::SelectionOverlay(EditorResources& resources, KitSurfaceWidget& view)
    : ViewOverlay(view), resources(resources), outlineLight(Settings::defaultSelectionColour) {
    // If no map screen exists yet, SelectionActions::attachToMapScreen sets the listener later.
    if (MapEditor* editor = resources.mapScreen())
        editor->selection().setChangedListener([this] { update(); });
}

void SelectionOverlay::setOutlineColour(const QColor& colour) {
    outlineLight = colour;
    update();
}

QPolygon SelectionOverlay::tileDiamond(int col, int row) const {
    MapEditor* editor = resources.mapScreen();
    // With no map screen, a null view is passed.
    return tileDiamondIn(editor != nullptr ? editor->getMapView() : nullptr, col, row);
}

void SelectionOverlay::drawOutline(QPainter& painter, const Tiles& tiles,
                                   const std::function<bool(int, int)>& inSet) const {
    // Corners of a diamond from the left one clockwise; edge k runs from corner k + 1 (the
    // north-east edge from the top corner) in IsoGeometry's edge order.
    constexpr int kFirstCorner[IsoGeometry::edgeNeighbourCount] = {1, 2, 3, 0};
    std::vector<QLine> edges;
    const QRect shown = rect();
    for (const auto& [col, row] : tiles) {
        const QPolygon diamond = tileDiamond(col, row);
        // Tiles whose diamond, grown by the dark pen width, misses the overlay are skipped, since
        // none of their edges could show.
        if (!diamond.boundingRect()
                 .adjusted(-kDarkPenWidth, -kDarkPenWidth, kDarkPenWidth, kDarkPenWidth)
                 .intersects(shown))
            continue;
        for (int edge = 0; edge < IsoGeometry::edgeNeighbourCount; ++edge) {
            // An edge shared with another tile of the region is inside it and is not drawn.
            if (inSet(IsoGeometry::edgeNeighbourCol(col, row, edge),
                      IsoGeometry::edgeNeighbourRow(row, edge)))
                continue;
            // Edge k runs from corner kFirstCorner[k] to the next corner, wrapping round: edge 0
            // uses corners 1 and 2, and edge 3 uses corners 0 and 1.
            const int from = kFirstCorner[edge];
            edges.emplace_back(diamond[from], diamond[(from + 1) % 4]);
        }
    }
    painter.setPen(QPen(outlineDark, kDarkPenWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLines(edges.data(), static_cast<int>(edges.size()));
    QPen dashes(outlineLight, kLightPenWidth, Qt::CustomDashLine, Qt::FlatCap);
    dashes.setDashPattern({kDashLength, kDashLength});
    painter.setPen(dashes);
    // Both passes draw the same lines, so the dashes lie centred on the dark line.
    painter.drawLines(edges.data(), static_cast<int>(edges.size()));
}

void SelectionOverlay::drawFloatingStamp(QPainter& painter) const {
    // Called only from paintEvent after the map screen has been checked, since mapScreen is used
    // here without a test.
    const MapSelection& selection = resources.mapScreen()->selection();
    // The float position becomes an anchor cell, and each footprint offset from it becomes a tile,
    // through IsoGeometry.
    const int anchorCol = IsoGeometry::anchorCol(selection.floatCol(), selection.floatRow());
    const int anchorRow = IsoGeometry::anchorRow(selection.floatRow());
    Tiles tiles;
    std::set<std::pair<int, int>> covered;
    for (const MapSelection::Offset& offset : selection.floatingFootprint()) {
        const int cellCol = anchorCol + offset.dcol;
        const int cellRow = anchorRow + offset.drow;
        const std::pair<int, int> tile{IsoGeometry::tileColOfAnchor(cellCol, cellRow),
                                       IsoGeometry::tileRowOfAnchor(cellRow)};
        tiles.push_back(tile);
        covered.insert(tile);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(stampTint);
    for (const auto& [col, row] : tiles)
        painter.drawPolygon(tileDiamond(col, row));
    painter.setBrush(Qt::NoBrush);
    drawOutline(painter, tiles, [&](int col, int row) { return covered.count({col, row}) != 0; });
}

void SelectionOverlay::paintEvent(QPaintEvent*) {
    MapEditor* editor = resources.mapScreen();
    if (editor == nullptr || editor->getMap() == nullptr)
        return;
    const MapSelection& selection = editor->selection();
    QPainter painter(this);
    // Nothing is painted outside the view's contents rectangle.
    painter.setClipRect(view.contentsRect());
    const TileSelection& selected = selection.tiles();
    // While moving, the tiles are tested against their own landing set, so the outline follows the
    // moved shape.
    if (selection.isMoving()) {
        const Tiles moved = selection.movedTiles();
        const std::set<std::pair<int, int>> landing(moved.begin(), moved.end());
        drawOutline(painter, moved, [&](int col, int row) {
            return landing.count({col, row}) != 0;
        });
    } else if (!selected.isEmpty()) {
        // Otherwise the tiles movedTiles gives are outlined, tested against the selection itself.
        drawOutline(painter, selection.movedTiles(),
                    [&](int col, int row) { return selected.contains(col, row); });
    }
    const GridArea box = selection.dragBox();
    if (!box.isEmpty()) {
        Tiles tiles;
        // Each cell of the inclusive box is listed and tested with contains, so only the border
        // edges of the box are drawn.
        for (int row = box.firstRow; row <= box.lastRow; ++row)
            for (int col = box.firstCol; col <= box.lastCol; ++col)
                tiles.emplace_back(col, row);
        drawOutline(painter, tiles, [&](int col, int row) { return box.contains(col, row); });
    }
    // The floating stamp is drawn last, over the other outlines.
    if (selection.isFloating())
        drawFloatingStamp(painter);
}
