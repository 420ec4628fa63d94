#pragma once

#include <QString>

#include <vector>

// One of the nine tile-set categories as the two tile windows offer it: its number in the
// tile catalogue, its button in the Map Tiles dialog and in the Tile Set browser, and the
// key number the main frame's Alt accelerator hands the browser.
struct TileSetCategory {
    static constexpr int count = 9;
    static constexpr int ground = 3;
    static constexpr int buildings = 2;

    int number;
    int mapTilesButtonId;
    const char* mapTilesText;
    int browserButtonId;
    const char* browserText;
    int keyNumber;

    // The nine categories in the order 1 to 9.
    static const std::vector<TileSetCategory>& all();
    // The category of a number 1..9, or null.
    static const TileSetCategory* byNumber(int number);
    // The category an Alt key number selects, or null (no category has key number 2).
    static const TileSetCategory* byKeyNumber(int keyNumber);
};

class UiDialog;

// Fills list `listId` of `dialog` with the tile sets of `category` (sorted by the list),
// each entry carrying its tile-set number.
void fillTileSetList(UiDialog& dialog, int listId, int category);
// The position of the entry of `tileSet` in list `listId` of `dialog`, or -1.
int tileSetListPosition(const UiDialog& dialog, int listId, int tileSet);
