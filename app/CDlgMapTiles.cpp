/*
 * Builds the Map Tiles dialog from category buttons and a sorted tile-set list, and keeps a
 * pointer to the live object for other windows. A category button refills the list. A selection
 * change loads the chosen set into the palette screen under graphics system 1, writes its name to
 * the tile-set status pane, clears the marked picture and passes the set to the Tile Set browser.
 * showChosenTileSet is the way in from the browser, and it only moves this list's selection.
 */
#include "app/CDlgMapTiles.h"

#include "app/CDLGTileSet.h"
#include "engine/gfx/GraphicsSelection.h"
#include "app/TileSetCategory.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor1.h"
#include "editor/StatusPanes.h"
#include "editor/catalogue/TileCatalogue.h"

namespace {

constexpr int buttonsPerRow = 3;
constexpr int listRows = 12;

// Set by the constructor and cleared by the destructor only while it still points at the object
// being destroyed, so instance() gives null once no dialog exists.
CDlgMapTiles* liveDialog = nullptr;

} // namespace

CDlgMapTiles::CDlgMapTiles() : UiDialog(makeTemplate()) {
    for (const TileSetCategory& category : TileSetCategory::all()) {
        const int number = category.number;
        onClicked(category.mapTilesButtonId,
                  [this, number] { fillTileSetList(*this, listId, number); });
    }
    onSelectionChanged(listId, [this] { chooseTileSet(); });
    liveDialog = this;
}

CDlgMapTiles::~CDlgMapTiles() {
    if (liveDialog == this)
        liveDialog = nullptr;
}

CDlgMapTiles* CDlgMapTiles::instance() {
    return liveDialog;
}

// Buttons go three to a row, and a row is added only once it is full. The list box then takes a
// row of its own spanning two columns.
UiDialogTemplate CDlgMapTiles::makeTemplate() {
    UiDialogTemplate dialogTemplate("Map Tiles");
    UiDialogTemplate::Row row;
    for (const TileSetCategory& category : TileSetCategory::all()) {
        row.push_back(UiControlDesc::pushButton(category.mapTilesButtonId, category.mapTilesText));
        if (static_cast<int>(row.size()) == buttonsPerRow) {
            dialogTemplate.addRow(row);
            row.clear();
        }
    }
    dialogTemplate.addRow({UiControlDesc::listBox(listId)
                               .labelled("Tile Names")
                               .sorted()
                               .span(buttonsPerRow - 1)
                               .visibleRows(listRows)});
    dialogTemplate.setButtons(UiDialogButtons::OkOnly);
    return dialogTemplate;
}

void CDlgMapTiles::open() {
    if (isOpen != 0)
        return;
    openModeless();
}

// Opening shows the ground category with nothing selected, so merely opening chooses no tile set.
void CDlgMapTiles::onInitDialog() {
    fillTileSetList(*this, listId, TileSetCategory::ground);
    setCurSel(listId, -1);
    isOpen = 1;
}

void CDlgMapTiles::onWindowClosed() {
    isOpen = 0;
}

void CDlgMapTiles::showChosenTileSet(int tileSet) {
    // A set the current list doesn't hold gives a negative position, which leaves nothing
    // selected.
    if (isOpen != 0)
        setCurSel(listId, tileSetListPosition(*this, listId, tileSet));
}

void CDlgMapTiles::chooseTileSet() {
    const int position = curSel(listId);
    EditorResources* resources = EditorResources::instance();
    if (position < 0 || resources == nullptr || resources->paletteScreen() == nullptr)
        return;
    const int tileSet = itemData(listId, position);
    MapEditor1* palette = resources->paletteScreen();
    {
        // The palette's pictures belong to graphics system 1, which is selected only for this
        // block while the set loads.
        const GraphicsSelection palettePictures(1);
        palette->showTileSet(tileSet);
    }
    StatusPanes::write(StatusPanes::tileSetPane, TileCatalogue::tileSetName(tileSet));
    // -1 leaves no picture marked, so the browser's refresh stops marking the current shape, whose
    // number belongs to the set shown before.
    palette->markedPicture = -1;
    // The browser is another view of the same choice.
    if (CDLGTileSet* browser = CDLGTileSet::instance())
        browser->showChosenTileSet(tileSet);
}
