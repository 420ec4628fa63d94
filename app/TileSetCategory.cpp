/*
 * Holds the fixed table of tile-set categories and fills UiDialog lists with a category's tile
 * sets. Lookups scan the table in order and return pointers into it. The list helpers store each
 * entry's tile-set number as item data, so an entry can be found again by number.
 */
#include "app/TileSetCategory.h"

#include "app/ui/UiDialog.h"
#include "editor/catalogue/TileCatalogue.h"

const std::vector<TileSetCategory>& TileSetCategory::all() {
    // A function-local static, built on the first call; the pointers that byNumber and byKeyNumber
    // return stay valid for the rest of the program.
    static const std::vector<TileSetCategory> categories = {
        {1, 1017, "Houses", 1021, "&Houses", 0},
        {2, 1000, "Building Misc", 1000, "&Buildings", 1},
        {3, 1018, "Ground Tiles", 1018, "&Ground", 3},
        {4, 1002, "Terrain", 1002, "&Caves", 4},
        {5, 1003, "Structures", 1003, "&Misc", 5},
        {6, 1004, "Foliage", 1004, "&Trees", 6},
        {7, 1005, "Objects", 1005, "&Objects", 7},
        {8, 1006, "Floors", 1006, "&Floors", 8},
        {9, 1007, "Ruins", 1007, "&Ruins", 9},
    };
    return categories;
}

const TileSetCategory* TileSetCategory::byNumber(int number) {
    for (const TileSetCategory& category : all())
        if (category.number == number)
            return &category;
    return nullptr;
}

const TileSetCategory* TileSetCategory::byKeyNumber(int keyNumber) {
    for (const TileSetCategory& category : all())
        if (category.keyNumber == keyNumber)
            return &category;
    return nullptr;
}

// Matches on item data rather than on the position, since the list may sort its entries by name.
int tileSetListPosition(const UiDialog& dialog, int listId, int tileSet) {
    for (int position = 0; position < dialog.itemCount(listId); ++position)
        if (dialog.itemData(listId, position) == tileSet)
            return position;
    return -1;
}

void fillTileSetList(UiDialog& dialog, int listId, int category) {
    dialog.resetContent(listId);
    for (int tileSet : TileCatalogue::tileSetsInCategory(category)) {
        const int position =
            dialog.addString(listId, QString::fromStdString(TileCatalogue::tileSetName(tileSet)));
        // addString returns where the name landed, so the tile-set number goes on that entry
        // rather than on the last one added.
        dialog.setItemData(listId, position, tileSet);
    }
}
