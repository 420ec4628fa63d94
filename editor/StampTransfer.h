#pragma once

#include "editor/MapStamp.h"

#include <cstddef>

class MapEditor;
class TileSelection;

// Lifts selected tiles, cells and map objects off the map into a stamp, clears them, and puts
// stamps down. Every tile goes through the single-placement path painting uses, and each
// action ends with the walk-code refresh a brush stroke ends with, so the saved file is the
// one painting the same tiles and objects by hand gives.
class StampTransfer {
public:
    struct PutResult {
        bool changed = false;
        // Tiles, cells and objects that fell outside the map.
        std::size_t leftOut = 0;
    };

    static constexpr const char* cutStepName = "Cut";
    static constexpr const char* deleteStepName = "Delete";
    static constexpr const char* pasteStepName = "Paste";
    static constexpr const char* moveStepName = "Move";

    explicit StampTransfer(MapEditor& editor) : editor(editor) {}

    // What the selection holds on the taken layers, placed around tile (refCol, refRow).
    MapStamp lift(const TileSelection& selection, const StampLayers& layers, int refCol,
                  int refRow) const;
    // Empties the taken layers of the selected tiles (the ground stays black) as one step.
    bool clear(const TileSelection& selection, const StampLayers& layers, const char* stepName);
    // Puts the stamp down with its reference on tile (col, row) as one step.
    PutResult put(const MapStamp& stamp, int col, int row, const char* stepName);
    // Moves what the selection holds by the shift from tile `from` to tile `to` as one step;
    // the selection moves along. False when nothing changed.
    bool move(TileSelection& selection, const StampLayers& layers, int fromCol, int fromRow,
              int toCol, int toRow);

    // The tile a tile moves to when the stamp's reference goes from `from` to `to`.
    static void shiftTile(int fromCol, int fromRow, int toCol, int toRow, int& col, int& row);

private:
    void clearSlots(const TileSelection& selection, const StampLayers& layers);
    void clearObjects(const TileSelection& selection);
    std::size_t putSlots(const MapStamp& stamp, int col, int row);
    std::size_t putObjects(const MapStamp& stamp, int col, int row);
    bool targetTile(int col, int row, int dcol, int drow, int& tileCol, int& tileRow) const;

    MapEditor& editor;
};
