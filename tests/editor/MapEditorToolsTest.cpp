/*
 * Tests the editor's tools: the eraser, the ctrl-click picker, box fill, flood fill and the view
 * layer switches. The fixture turns tile and cell coordinates into map pixel points and drives the
 * current graphics system with button, move and key events, or calls the editor directly. Each
 * test then checks the per-tile records, the drawn map cells, the saved map bytes and the undo
 * history. A tile set must be made current with choose before any placement or fill, because the
 * editor paints with whatever the palette holds.
 */
#include "tests/editor/EditStepTestSupport.h"

#include "editor/TileAreaFill.h"
#include "editor/tools/ToolRegistry.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"

#include <set>
#include <utility>

using namespace editortest;

namespace {

// Layer numbers, used as indices into CellTiles' tileSet and shape arrays, in undo records and in
// getCurrentLayer.
constexpr int kGround = 0;
constexpr int kObjects = 1;
constexpr int kUpper = 2;
constexpr int kGrass = 1;     // ground, the fixture fills the map with its shape 12
constexpr int kStream = 6;    // ground
constexpr int kMonolith = 20; // upper layer
constexpr int kTreasure = 0;  // object layer
// The tile set found on the object layer of cells that a blocking shape makes impassable, as the
// eraser and picker tests check.
constexpr int kMarkerSet = 180;

using Tile = std::pair<int, int>;

class MapEditorToolsTest : public EditStepFixture {
protected:
    NYM_IsoMap* map() const { return editor->getMap(); }

    // Shape `shape` of `tileSet` blocks its anchor and its north and south-west edge cells.
    NYM_MapShape* blockingShape(int tileSet, int shape) {
        // Edits the shape held in the loaded table, so every later placement of it in this test
        // carries these walk codes.
        auto* tile = dynamic_cast<NYM_MapShape*>(
            resources->shapeTables()->getTable(tileSet)->getShape(shape));
        EXPECT_NE(tile, nullptr);
        tile->setCentreCode(NYM_MapShape::kImpassable);
        // Every edge cell is cleared first, so only the two set below block, whatever codes the
        // table was loaded with.
        for (int side = 0; side < NYM_MapShape::kSideCount; ++side)
            for (int i = 0; i < NYM_MapShape::kCellsPerSide; ++i)
                tile->setEdgeCode(side, i, 0);
        tile->setEdgeCode(NYM_MapShape::kSideA, 0, NYM_MapShape::kImpassable);
        tile->setEdgeCode(NYM_MapShape::kSideB, 1, NYM_MapShape::kImpassable);
        return tile;
    }

    // Each tile is placed at a point just inside its centre, one quiet placement per tile, in the
    // order given.
    void paint(int tileSet, int shape, std::initializer_list<Tile> tiles) {
        choose(tileSet, shape);
        for (auto [col, row] : tiles) {
            int x = 0, y = 0;
            tilePoint(col, row, x, y);
            editor->placeTile(x, y, MapEditor::placeQuietly);
        }
    }

    // A map point inside cell (col, row).
    void cellPoint(int col, int row, int& x, int& y) const {
        int left = 0, top = 0;
        // Cell (col, row) lies in tile (col / 2, row / 2); for example cell (11, 12) lies in tile
        // (5, 6). The loops scan a window three tiles wide and high around that tile's screen
        // origin and stop at the first pixel that screenToCell maps to the cell.
        map()->tileToScreen(col / 2, row / 2, left, top);
        for (y = top - MapEditor::tileHeight; y < top + 2 * MapEditor::tileHeight; ++y)
            for (x = left - MapEditor::tileWidth; x < left + 2 * MapEditor::tileWidth; ++x) {
                int c = -1, r = -1;
                map()->screenToCell(x, y, c, r);
                if (c == col && r == row)
                    return;
            }
        ADD_FAILURE() << "no point found in cell " << col << "," << row;
    }

    // A map point on an opaque pixel of a shape drawn from (left, bottom), `fromTop` rows
    // below the top of its opaque part.
    static void opaquePoint(NYM_BaseShape* shape, int left, int bottom, int fromTop, int& x,
                            int& y) {
        int l = 0, t = 0, r = 0, b = 0;
        shape->opaqueBounds(l, t, r, b);
        // x is the middle column of the opaque part; y counts from the shape's top, which is
        // bottom minus height. With height 64, bottom 100, t 10 and fromTop 1, y is 100 - 64 + 10
        // + 1 = 47.
        x = left + (l + r) / 2;
        y = bottom - shape->height() + t + fromTop;
        ASSERT_FALSE(shape->isTransparentAt(x - left, y - (bottom - shape->height())));
    }

    void click(int col, int row, int modifierKey = 0) {
        GraphicsSystem* system = GraphicsSystem::current();
        int x = 0, y = 0;
        tilePoint(col, row, x, y);
        // The modifier goes down before the button and up after it, so the editor sees it held for
        // the whole click.
        if (modifierKey != 0)
            system->keyDown(modifierKey, 1);
        system->leftButtonDown(x, y);
        system->leftButtonUp(x, y);
        if (modifierKey != 0)
            system->keyUp(modifierKey, 1);
    }

    // Presses at the centre of one tile, makes a single move to the other and releases there; no
    // points in between are sent.
    void dragBox(Tile from, Tile to) {
        GraphicsSystem* system = GraphicsSystem::current();
        int x = 0, y = 0;
        tilePoint(from.first, from.second, x, y);
        system->leftButtonDown(x, y);
        tilePoint(to.first, to.second, x, y);
        system->mouseMove(x, y);
        system->leftButtonUp(x, y);
    }

    std::pair<int, int> groundOf(int col, int row) const {
        // Reads the editor's per-tile record, not the drawn map.
        const CellTiles* entry = editor->cellTilesAt(map()->tileIndex(col, row));
        return {entry->tileSet[kGround], entry->shape[kGround]};
    }

    // The tiles whose ground entry is not the fixture's grass.
    std::set<Tile> tilesOtherThanGrass() const {
        std::set<Tile> tiles;
        for (int row = 0; row < map()->getTileRows(); ++row)
            for (int col = 0; col < map()->getTileCols(); ++col)
                if (groundOf(col, row) != std::pair{kGrass, 12})
                    tiles.insert({col, row});
        return tiles;
    }
};

TEST_F(MapEditorToolsTest, TheEraserRemovesItsLayersTileWhateverSetIsCurrentAsOneStep) {
    blockingShape(kMonolith, 2);
    paint(kMonolith, 2, {{4, 6}, {5, 6}, {6, 6}});
    // Cell (10, 10) lies in tile (5, 5), on the row above the middle monolith; a blocking edge
    // marks it, so its object entry holds the marker set.
    const int markedCell = map()->cellIndex(2 * 5, 2 * 6 - 2);
    ASSERT_EQ(editor->cellTilesAt(markedCell)->tileSet[kObjects], kMarkerSet);
    const std::vector<char> before = savedBytes();

    choose(kGrass, 5); // a ground set is current: the eraser still takes the upper tiles
    editor->setEraseLayer(kUpper);
    editor->setTool(*ToolRegistry::find("eraser"));
    strokeAcrossRow(6, 4, 6);
    for (int col = 4; col <= 6; ++col) {
        EXPECT_EQ(map()->upperCell(col, 6), nullptr);
        EXPECT_EQ(editor->cellTilesAt(map()->tileIndex(col, 6))->tileSet[kUpper], 0);
        EXPECT_EQ(groundOf(col, 6), (std::pair{kGrass, 12})) << "the ground stays";
        // Cell (2 * col, 12) lies in tile (col, 6); once the blocking monolith is gone its walk
        // code is passable again.
        EXPECT_EQ(map()->walkCode(2 * col, 12), MapEditor::passableWalkCode);
    }
    EXPECT_EQ(editor->cellTilesAt(markedCell)->tileSet[kObjects], 0) << "its markers go";
    EXPECT_EQ(nextUndoName(), "Erase");
    // One record per erased tile, each for the upper layer and the monolith set, though grass was
    // current.
    EXPECT_EQ(undoRecordsOf(*resources).size(), 3u);
    for (const TileUndoRecord& record : undoRecordsOf(*resources)) {
        EXPECT_EQ(record.layer, kUpper);
        EXPECT_EQ(record.tileSet, kMonolith);
    }
    EXPECT_EQ(editor->getCurrentLayer(), kGround) << "painting goes on where it was";
    expectOneStepBetween(before, savedBytes());
}

TEST_F(MapEditorToolsTest, CtrlClickPicksTheTopmostPlacedTileAndMakesItCurrent) {
    blockingShape(kStream, 3);
    paint(kStream, 3, {{5, 7}});
    paint(kMonolith, 2, {{3, 3}});
    int objectX = 0, objectY = 0;
    cellPoint(2 * 6, 2 * 6, objectX, objectY);
    choose(kTreasure, 1);
    editor->placeTile(objectX, objectY, MapEditor::placeQuietly);
    // Each is drawn standing on its diamond; the picker goes by the pixels shown.
    NYM_BaseShape* treasure = map()->objectCell(12, 12);
    ASSERT_NE(treasure, nullptr);
    // The point found here overwrites the placement point, so the treasure case clicks on its
    // opaque pixels rather than its cell.
    opaquePoint(treasure, 12 * MapEditor::cellWidth - MapEditor::cellWidth / 2,
                6 * MapEditor::cellHeight + MapEditor::cellHeight / 2, 1, objectX, objectY);
    NYM_BaseShape* monolith = map()->upperCell(3, 3);
    ASSERT_NE(monolith, nullptr);
    const int monolithLeft = 3 * MapEditor::tileWidth;
    // Each row lowers a tile by half a tile height; with a tile height of 32, row 3's bottom is 48
    // + 16 = 64.
    const int monolithBottom = 3 * MapEditor::tileHeight / 2 + MapEditor::tileHeight / 2;
    std::vector<PickedTile> told;
    editor->setTilePickedListener([&](const PickedTile& tile) { told.push_back(tile); });
    choose(kGrass, 5);
    // Taken after all painting, so picking can be shown to change neither the map nor the undo
    // history.
    const std::vector<char> before = savedBytes();
    const std::string lastStep = nextUndoName();

    struct Case {
        int x, y;
        PickedTile expected;
    };
    int x = 0, y = 0;
    std::vector<Case> cases;
    opaquePoint(monolith, monolithLeft, monolithBottom, 1, x, y);
    cases.push_back({x, y, {kUpper, kMonolith, 2}}); // its top, over the tiles behind
    int gx = -1, gy = -1;
    map()->screenToTile(x, y, gx, gy);
    // A point above the monolith's own tile row proves the picker goes by the pixels drawn, not by
    // the tile under the pointer.
    EXPECT_LT(gy, 3) << "the point lies on a tile row behind the monolith's own";
    cases.push_back({objectX, objectY, {kObjects, kTreasure, 1}});
    tilePoint(2, 6, x, y);
    cases.push_back({x, y, {kGround, kGrass, 12}});
    // A marker of tile (5, 7)'s north edge lies on cell (11, 12): the ground below is taken.
    cellPoint(11, 12, x, y);
    ASSERT_EQ(editor->cellTilesAt(map()->cellIndex(11, 12))->tileSet[kObjects], kMarkerSet);
    int col = -1, row = -1;
    map()->screenToTile(x, y, col, row);
    // The expected ground is whatever record holds the tile the point falls in, since markers are
    // not picked.
    cases.push_back({x, y, {kGround, groundOf(col, row).first, groundOf(col, row).second}});

    GraphicsSystem* system = GraphicsSystem::current();
    for (const Case& c : cases) {
        // Grass 5 is made current before each click, so every pass shows the pick itself changed
        // the palette.
        choose(kGrass, 5);
        system->keyDown(GraphicsSystem::kCtrlKey, 1);
        system->leftButtonDown(c.x, c.y);
        system->leftButtonUp(c.x, c.y);
        system->keyUp(GraphicsSystem::kCtrlKey, 1);
        EXPECT_EQ(palette->currentTileSet, c.expected.tileSet);
        EXPECT_EQ(palette->currentShape, c.expected.shape);
        EXPECT_EQ(palette->markedPicture, c.expected.shape);
        EXPECT_EQ(editor->getCurrentLayer(), c.expected.layer);
        EXPECT_EQ(panes.panes[1], TileCatalogue::tileSetName(c.expected.tileSet));
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back().tileSet, c.expected.tileSet);
        EXPECT_EQ(told.back().layer, c.expected.layer);
    }
    EXPECT_EQ(savedBytes(), before) << "picking changes nothing on the map";
    EXPECT_EQ(nextUndoName(), lastStep) << "and leaves no step";
}

TEST_F(MapEditorToolsTest, ABoxDraggedInAnyDirectionFillsLikeSinglePlacementsAsOneStep) {
    blockingShape(kStream, 3);
    const std::vector<char> before = savedBytes();
    // The same box, tiles (3, 4) to (6, 9), painted one tile at a time in reading order.
    std::vector<char> expected;
    {
        // The expected bytes come from single placements in reading order, which the box must
        // match whatever corner it starts from.
        choose(kStream, 3);
        for (int row = 4; row <= 9; ++row)
            for (int col = 3; col <= 6; ++col)
                paint(kStream, 3, {{col, row}});
        expected = savedBytes();
        // The map is rebuilt as the fixture made it and the history cleared, so only the box step
        // is left to count.
        editor->createMap(100, 100, 0);
        choose(kGrass, 12);
        editor->fillMap();
        ASSERT_EQ(savedBytes(), before);
        resources->document().history().clear();
    }
    const std::pair<Tile, Tile> drags[] = {
        {{3, 4}, {6, 9}}, {{6, 9}, {3, 4}}, {{6, 4}, {3, 9}}, {{3, 9}, {6, 4}}};
    choose(kStream, 3);
    editor->setTool(*ToolRegistry::find("rectangle-fill"));
    for (auto [from, to] : drags) {
        SCOPED_TRACE(testing::Message() << "from " << from.first << "," << from.second);
        dragBox(from, to);
        EXPECT_EQ(savedBytes(), expected);
        EXPECT_EQ(nextUndoName(), TileAreaFill::boxStepName);
        EXPECT_TRUE(undoRecordsOf(*resources).empty()) << "a snapshot step, no tile records";
        expectOneStepBetween(before, expected);
        // Undo brings the map back to its start before the next drag.
        editor->undo();
        EXPECT_EQ(savedBytes(), before);
    }
}

TEST_F(MapEditorToolsTest, ABoxReachingPastTheMapStopsAtItsEdges) {
    choose(kStream, 3);
    TileAreaFill fill(*editor);
    // The map holds 50 × 50 tiles, so this box is clipped to columns 47 to 49 and rows 48 to 49:
    // six tiles.
    EXPECT_TRUE(fill.fillBox(47, 48, 90, 80));
    std::set<Tile> expected;
    for (int row = 48; row < 50; ++row)
        for (int col = 47; col < 50; ++col)
            expected.insert({col, row});
    EXPECT_EQ(tilesOtherThanGrass(), expected);
    EXPECT_TRUE(fill.boxInGrid(60, 3, 90, 9).isEmpty()) << "a box wholly outside is empty";
    EXPECT_FALSE(fill.fillBox(60, 3, 90, 9));
    // Those tiles already hold the shape, so nothing changes and no step is recorded.
    EXPECT_FALSE(fill.fillBox(47, 48, 49, 49)) << "a box already filled is no step";
    // Negative corners are clipped to 0, leaving tiles (0, 0) and (0, 1).
    EXPECT_TRUE(fill.fillBox(-5, -5, 0, 1));
    EXPECT_EQ(groundOf(0, 0), (std::pair{kStream, 3}));
    EXPECT_EQ(groundOf(0, 1), (std::pair{kStream, 3}));
}

// Rows are staggered: a tile of an even row shares its edges with (col - 1) and col of the
// rows above and below, a tile of an odd row with col and (col + 1). Tiles beside each other
// in one row, or two rows apart, only touch at a corner.
TEST_F(MapEditorToolsTest, FloodFillFollowsTheEdgesOfTheStaggeredRows) {
    // Each tile of the region shares an edge with another; each of the others touches one
    // only at a corner.
    const std::set<Tile> region = {{3, 3}, {4, 4}, {4, 5}, {5, 4}, {5, 6}};
    // These hold the same shape as the region but touch it only at corners, so the fill must leave
    // them as they are.
    const std::set<Tile> cornerOnly = {{3, 1}, {2, 3}, {6, 6}};
    for (const Tile& tile : region)
        paint(kStream, 3, {tile});
    for (const Tile& tile : cornerOnly)
        paint(kStream, 3, {tile});
    ASSERT_EQ(tilesOtherThanGrass().size(), region.size() + cornerOnly.size());
    const std::set<Tile>& expected = region;
    const std::vector<char> before = savedBytes();

    choose(kStream, 5);
    editor->setTool(*ToolRegistry::find("flood-fill"));
    // The fill starts in the region, at tile (4, 4).
    click(4, 4);
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 12; ++col) {
            const bool filled = expected.count({col, row}) != 0;
            // A tile painted stream 3 that the fill did not reach should still hold stream 3.
            const bool other =
                !filled && (region.count({col, row}) || cornerOnly.count({col, row}));
            const std::pair<int, int> want = filled  ? std::pair{kStream, 5}
                                             : other ? std::pair{kStream, 3}
                                                     : std::pair{kGrass, 12};
            EXPECT_EQ(groundOf(col, row), want) << col << "," << row;
        }
    EXPECT_EQ(nextUndoName(), TileAreaFill::floodStepName);
    expectOneStepBetween(before, savedBytes());
}

TEST_F(MapEditorToolsTest, FloodFillReachesTheMapEdgesAroundOthersAndChangesNothingTwice) {
    blockingShape(kStream, 5);
    paint(kStream, 3, {{25, 25}, {0, 0}});
    const std::vector<char> before = savedBytes();
    choose(kStream, 5);
    // The fill starts on grass; the two stream tiles, one in the map's corner, are not grass and
    // do not stop it going round them.
    ASSERT_TRUE(editor->floodFill(/*x=*/600, /*y=*/600));
    const std::set<Tile> left = tilesOtherThanGrass();
    // 2498 flooded tiles plus the two painted ones make all 2500 tiles differ from grass.
    EXPECT_EQ(left.size(), 50u * 50u) << "every grass tile was reached";
    EXPECT_EQ(groundOf(25, 25), (std::pair{kStream, 3}));
    EXPECT_EQ(groundOf(0, 0), (std::pair{kStream, 3}));
    EXPECT_EQ(groundOf(49, 49), (std::pair{kStream, 5}));
    // Cell (99, 98) lies in tile (49, 49); the blocking codes given to stream 5 above are applied
    // there by the fill.
    EXPECT_EQ(map()->walkCode(2 * 49 + 1, 2 * 49), MapEditor::blockedWalkCode)
        << "impassability follows each placement";
    const std::vector<char> after = savedBytes();
    // A second fill finds nothing to change, so it returns false and adds no step.
    EXPECT_FALSE(editor->floodFill(600, 600)) << "the region already holds the shape";
    expectOneStepBetween(before, after);
}

TEST_F(MapEditorToolsTest, HiddenLayersChangeTheDrawingOnlyNeverTheMap) {
    paint(kMonolith, 2, {{3, 3}});
    const std::vector<char> before = savedBytes();
    // The change count is compared with this value to show hiding layers is not counted as a
    // change.
    const std::uint64_t changes = editor->getChangeCount();
    for (ViewLayer layer : {ViewLayer::ground, ViewLayer::objects, ViewLayer::upper,
                            ViewLayer::impassableMarkers, ViewLayer::labels, ViewLayer::grid})
        editor->setViewLayerShown(layer, false);
    EXPECT_FALSE(map()->isLayerDrawn(NYM_TiledMap::groundLayerNumber));
    EXPECT_FALSE(map()->isLayerDrawn(NYM_TiledMap::upperLayerNumber));
    EXPECT_EQ(map()->getLabelsVisible(), 0);
    EXPECT_EQ(map()->getShowTileGrid(), 0);
    EXPECT_EQ(editor->getShowGrid(), 0) << "the grid row is the toolbar's grid switch";
    EXPECT_EQ(editor->getShowImpassables(), 0) << "and the marker row its impassables switch";
    EXPECT_NE(map()->upperCell(3, 3), nullptr);
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(editor->getChangeCount(), changes) << "the map is not modified";

    // A new map takes the hidden state of the layers as it stands.
    editor->createMap(20, 20, 0);
    EXPECT_FALSE(editor->getMap()->isLayerDrawn(NYM_TiledMap::groundLayerNumber))
        << "a new map is shown the same way";
    editor->setViewLayerShown(ViewLayer::ground, true);
    editor->setViewLayerShown(ViewLayer::grid, true);
    EXPECT_TRUE(editor->getMap()->isLayerDrawn(NYM_TiledMap::groundLayerNumber));
    // Turning the grid row back on sets the map's tile grid and the toolbar's grid switch
    // together.
    EXPECT_EQ(editor->getMap()->getShowTileGrid(), editor->getShowGrid());
}

} // namespace
