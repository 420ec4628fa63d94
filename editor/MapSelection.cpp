/*
 * Keeps the map screen's selection state and turns its commands into StampTransfer calls. Every
 * change ends in notify, which redraws the map view and then calls the listener. A paste runs in
 * steps: startPaste works out the footprint, floatAt moves it, placeFloating puts it down and
 * leaves it floating, and dropFloating or escape ends it. A move is likewise shown with showMove
 * and carried out by move.
 */
#include "editor/MapSelection.h"

#include "editor/MapEditor.h"
#include "editor/StatusPanes.h"
#include "engine/world/IsoGeometry.h"
#include "engine/world/MapLayers.h"

#include <algorithm>
#include <set>

MapSelection::MapSelection(MapEditor& editor) : editor(editor) {}

void MapSelection::notify() {
    editor.refreshMapView();
    if (changed)
        changed();
}

// Keeps the text for lastMessage and shows it in the status bar.
void MapSelection::say(const std::string& text) {
    message = text;
    StatusPanes::write(StatusPanes::messagePane, text);
}

void MapSelection::mapReplaced() {
    // The selection takes the new map's size in tiles.
    selected.reset(editor.tileCols(), editor.tileRows());
    floating = false;
    dragging = GridArea();
    moving = false;
    focusTileCol = focusTileRow = -1;
    notify();
}

void MapSelection::selectBox(const GridArea& box, TileSelection::Combine how) {
    selected.combine(box, how);
    notify();
}

void MapSelection::selectAll() {
    selected.selectAll();
    notify();
}

void MapSelection::selectNone() {
    selected.clear();
    notify();
}

void MapSelection::replaceTiles(const TileSelection& tiles) {
    // Only a selection of the same size is taken; the view is redrawn either way.
    if (tiles.cols() == selected.cols() && tiles.rows() == selected.rows())
        selected = tiles;
    notify();
}

void MapSelection::escape() {
    if (floating)
        dropFloating();
    else
        selectNone();
}

void MapSelection::showDragBox(const GridArea& box) {
    dragging = box;
    notify();
}

void MapSelection::showMove(int fromCol, int fromRow, int toCol, int toRow) {
    moving = true;
    moveFromCol = fromCol;
    moveFromRow = fromRow;
    moveToCol = toCol;
    moveToRow = toRow;
    notify();
}

void MapSelection::clearMove() {
    // No redraw happens when no move was shown.
    if (!moving)
        return;
    moving = false;
    notify();
}

std::vector<std::pair<int, int>> MapSelection::movedTiles() const {
    std::vector<std::pair<int, int>> tiles;
    const GridArea box = selected.bounds();
    // Walks the selection's bounding box in row order; with a move under way, each tile is shifted
    // by it.
    for (int row = box.firstRow; row <= box.lastRow; ++row)
        for (int col = box.firstCol; col <= box.lastCol; ++col) {
            if (!selected.contains(col, row))
                continue;
            int c = col, r = row;
            if (moving)
                StampTransfer::shiftTile(moveFromCol, moveFromRow, moveToCol, moveToRow, c, r);
            tiles.emplace_back(c, r);
        }
    return tiles;
}

bool MapSelection::move(int fromCol, int fromRow, int toCol, int toRow) {
    // The shifted preview is cleared before the move, whether or not the move changes anything.
    moving = false;
    const bool changed =
        StampTransfer(editor).move(selected, layers, fromCol, fromRow, toCol, toRow);
    notify();
    return changed;
}

void MapSelection::setFocusTile(int col, int row) {
    focusTileCol = col;
    focusTileRow = row;
}

bool MapSelection::takeToClipboard() {
    if (selected.isEmpty())
        return false;
    const GridArea box = selected.bounds();
    // The stamp is lifted around the middle of the selection's bounding box, rounded down: columns
    // 3 to 8 give 5.
    board = StampTransfer(editor).lift(selected, layers, (box.firstCol + box.lastCol) / 2,
                                       (box.firstRow + box.lastRow) / 2);
    return true;
}

bool MapSelection::copy() {
    if (!takeToClipboard())
        return false;
    say("Copied " + std::to_string(selected.count()) + " tiles");
    return true;
}

bool MapSelection::cut() {
    if (!takeToClipboard())
        return false;
    // The clipboard is filled before the tiles are cleared, so it holds what was cut.
    StampTransfer(editor).clear(selected, layers, StampTransfer::cutStepName);
    say("Cut " + std::to_string(selected.count()) + " tiles");
    notify();
    return true;
}

bool MapSelection::deleteSelected() {
    if (selected.isEmpty())
        return false;
    const bool changed =
        StampTransfer(editor).clear(selected, layers, StampTransfer::deleteStepName);
    notify();
    return changed;
}

void MapSelection::setClipboard(MapStamp stamp) {
    board = std::move(stamp);
}

std::vector<MapSelection::Offset> MapSelection::footprintOf(const MapStamp& stamp) {
    // A set keyed by (row, col) merges slots on the same anchor and orders the offsets row by row,
    // then by column.
    std::set<std::pair<int, int>> anchors;
    for (const MapStamp::Slot& slot : stamp.tiles) {
        // Tile layers already sit on anchors; object cells are turned into their owner tile's
        // anchor.
        if (slot.layer != MapLayers::objects) {
            anchors.emplace(slot.drow, slot.dcol);
            continue;
        }
        // The cell's owner, found on the stamp's own anchors: a reference on an even row.
        const int row = IsoGeometry::ownerTileRow(slot.drow);
        const int col = IsoGeometry::ownerTileCol(slot.dcol, slot.drow);
        anchors.emplace(IsoGeometry::anchorRow(row), IsoGeometry::anchorCol(col, row));
    }
    const auto addPlaced = [&](const auto& list) {
        for (const auto& placed : list)
            anchors.emplace(placed.drow, placed.dcol);
    };
    addPlaced(stamp.links);
    addPlaced(stamp.monsters);
    addPlaced(stamp.npcs);
    addPlaced(stamp.treasures);
    std::vector<Offset> offsets;
    offsets.reserve(anchors.size());
    for (const auto& [drow, dcol] : anchors)
        offsets.push_back(Offset{dcol, drow});
    return offsets;
}

bool MapSelection::startPaste() {
    if (!board || board->isEmpty())
        return false;
    footprint = footprintOf(*board);
    floating = true;
    notify();
    return true;
}

void MapSelection::floatAt(int col, int row) {
    // No redraw when the position is unchanged.
    if (!floating || (col == floatTileCol && row == floatTileRow))
        return;
    floatTileCol = col;
    floatTileRow = row;
    notify();
}

StampTransfer::PutResult MapSelection::placeFloating() {
    if (!floating || !board)
        return {};
    // Placed at the tile it floats over; leftOut counts what fell off the map and picks the
    // message.
    const StampTransfer::PutResult result =
        StampTransfer(editor).put(*board, floatTileCol, floatTileRow, StampTransfer::pasteStepName);
    if (result.leftOut != 0)
        say("Pasted what fits: " + std::to_string(result.leftOut) + " of " +
            std::to_string(board->placeCount()) + " tiles and objects fell outside the map");
    else
        say("Pasted " + std::to_string(board->placeCount()) + " tiles and objects");
    notify();
    return result;
}

void MapSelection::dropFloating() {
    if (!floating)
        return;
    floating = false;
    notify();
}
