#pragma once

#include "editor/GridArea.h"
#include "editor/MapStamp.h"
#include "editor/StampTransfer.h"
#include "editor/TileSelection.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class MapEditor;

// The selection of the map screen and what works on it: the tiles chosen, which layers a copy
// takes, the clipboard stamp (kept when another map is opened), and the stamp floating under
// the pointer after a paste until it is dropped. Edits are each one undo step.
class MapSelection {
public:
    // A tile of a floating stamp or a move, relative to the stamp's reference, as anchors.
    struct Offset {
        int dcol = 0;
        int drow = 0;
        bool operator==(const Offset& other) const = default;
    };

    explicit MapSelection(MapEditor& editor);

    const TileSelection& tiles() const { return selected; }
    StampLayers& copyLayers() { return layers; }
    const StampLayers& copyLayers() const { return layers; }
    // Called after every change of what the selection shows.
    void setChangedListener(std::function<void()> listener) { changed = std::move(listener); }

    // A new map: nothing selected, nothing floating; the clipboard stays.
    void mapReplaced();
    void selectBox(const GridArea& box, TileSelection::Combine how);
    void selectAll();
    void selectNone();
    void replaceTiles(const TileSelection& tiles);
    // Escape: drops the floating stamp, or else the selection.
    void escape();

    // The box a selecting drag would take, shown until cleared (an empty box).
    void showDragBox(const GridArea& box);
    const GridArea& dragBox() const { return dragging; }
    // The selection drawn shifted by the move from tile `from` to tile `to` under way.
    void showMove(int fromCol, int fromRow, int toCol, int toRow);
    void clearMove();
    bool isMoving() const { return moving; }
    // Selected tiles as they would land after the move under way.
    std::vector<std::pair<int, int>> movedTiles() const;
    bool move(int fromCol, int fromRow, int toCol, int toRow);

    // The tile last pressed with the Select tool: what Select Same Tile and Replace Tile start
    // from.
    void setFocusTile(int col, int row);
    int focusCol() const { return focusTileCol; }
    int focusRow() const { return focusTileRow; }

    // Copy takes the selection onto the clipboard; false when nothing is selected.
    bool copy();
    bool cut();
    bool deleteSelected();
    const std::optional<MapStamp>& clipboard() const { return board; }
    void setClipboard(MapStamp stamp);

    // Paste: the clipboard floats under the pointer; false when the clipboard is empty.
    bool startPaste();
    bool isFloating() const { return floating; }
    void floatAt(int col, int row);
    int floatCol() const { return floatTileCol; }
    int floatRow() const { return floatTileRow; }
    // The tiles the floating stamp covers, from its reference.
    const std::vector<Offset>& floatingFootprint() const { return footprint; }
    // Puts the floating stamp down where it floats; it keeps floating for the next click.
    StampTransfer::PutResult placeFloating();
    void dropFloating();
    // The message of the last paste, copy or cut, as the status bar shows it.
    const std::string& lastMessage() const { return message; }

    static std::vector<Offset> footprintOf(const MapStamp& stamp);

private:
    void notify();
    void say(const std::string& text);
    bool takeToClipboard();

    MapEditor& editor;
    TileSelection selected;
    StampLayers layers;
    std::optional<MapStamp> board;
    bool floating = false;
    int floatTileCol = 0;
    int floatTileRow = 0;
    std::vector<Offset> footprint;
    GridArea dragging;
    bool moving = false;
    int moveFromCol = 0, moveFromRow = 0, moveToCol = 0, moveToRow = 0;
    int focusTileCol = -1;
    int focusTileRow = -1;
    std::string message;
    std::function<void()> changed;
};
