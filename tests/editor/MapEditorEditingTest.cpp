/*
 * Tests MapEditor's editing operations on the fixture's map: placing and removing tiles with undo
 * records, undo, redo and a fill taken back as one step, looping tile animations run on a fake
 * clock, and walk codes and markers derived from a map shape's centre and edge codes. The
 * remaining tests cover marker tinting and pointer feedback. The fixture helpers rewrite a loaded
 * shape's walk codes, place the chosen tile at a tile's screen point, and snapshot every walk code
 * in row order. Most tests compare such snapshots before and after an operation.
 */
#include "tests/editor/MapEditorTestSupport.h"

#include "editor/TileAnimationRule.h"
#include "editor/TileUndoRecord.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/base/NYM_TimeReq.h"
#include "engine/base/NYM_TimeVal.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"

#include <vector>

using namespace editortest;

namespace {

constexpr int kGround = 0;
constexpr int kObjects = 1;
constexpr int kUpper = 2;
constexpr int kInitialWalkCode = 120;

// fakeTick returns this value. The animation test installs fakeTick as the tick source, so timers
// move only when the test changes fakeNow.
std::int32_t fakeNow = 0;
std::int32_t fakeTick() {
    return fakeNow;
}

class MapEditorEditingTest : public EditorFixture {
protected:
    NYM_PicTable* table(int tileSet) { return resources->shapeTables()->getTable(tileSet); }

    NYM_MapShape* mapShape(int tileSet, int shape) {
        // dynamic_cast yields null when the table's shape is not a map shape, or when the slot is
        // empty.
        return dynamic_cast<NYM_MapShape*>(table(tileSet)->getShape(shape));
    }

    // Gives a shape of a loaded table new walk codes for the rest of the test.
    NYM_MapShape* withCodes(int tileSet, int shape, int centre,
                            std::initializer_list<std::pair<int, int>> blockedEdges) {
        NYM_MapShape* tile = mapShape(tileSet, shape);
        EXPECT_NE(tile, nullptr);
        tile->setCentreCode(centre);
        // Every edge code is reset to 0 before the listed edges are set, so only those edges
        // block. The change stays in the loaded table until the test ends.
        for (int side = 0; side < NYM_MapShape::kSideCount; ++side)
            for (int i = 0; i < NYM_MapShape::kCellsPerSide; ++i)
                tile->setEdgeCode(side, i, 0);
        for (auto [side, i] : blockedEdges)
            tile->setEdgeCode(side, i, NYM_MapShape::kImpassable);
        return tile;
    }

    void placeOn(int col, int row, int mode = MapEditor::placeWithUndo) {
        int x = 0, y = 0;
        // tilePoint fills x and y with a screen point inside tile (col, row), which placeTile then
        // turns back into a tile.
        tilePoint(col, row, x, y);
        editor->placeTile(x, y, mode);
    }

    // Every walk code of the map, row by row.
    std::vector<int> walkCodes() const {
        std::vector<int> codes;
        NYM_IsoMap* map = editor->getMap();
        // Cells are collected row by row, so cell (col, row) lands at row * cols + col. Tests
        // index the vector with cellIndex on the assumption that the two orders match.
        for (int row = 0; row < map->getCellRows(); ++row)
            for (int col = 0; col < map->getCellCols(); ++col)
                codes.push_back(map->walkCode(col, row));
        return codes;
    }

    std::list<TileUndoRecord> undoList() { return undoRecordsOf(*resources); }

    // Whether every colour a marker shows has no red or green in it.
    static bool onlyBlueShows(NYM_BaseShape* marker) {
        auto* picture = dynamic_cast<MGL_Shape*>(marker->asMapShape()->getInner());
        // The check fails outright when the marker's inner shape is not an MGL_Shape picture.
        if (picture == nullptr)
            return false;
        // In run form, pixels equal to the transparent colour are skipped, whatever bits they
        // hold.
        const std::uint16_t key = static_cast<std::uint16_t>(picture->transparentColor().value());
        // The mask keeps every bit but the low five of a 16-bit pixel. Any pixel with one of these
        // bits set counts as showing red or green.
        constexpr std::uint16_t kRedAndGreen = 0xffe0;
        if (picture->isRunForm() != 0) {
            for (std::uint16_t pixel : picture->runs().pixels)
                if (pixel != key && (pixel & kRedAndGreen) != 0)
                    return false;
            // A run-form picture with no pixels counts as showing nothing, so the check returns
            // false.
            return !picture->runs().pixels.empty();
        }
        const std::uint8_t* palette = picture->palette();
        const MGL_BitmapHeader* bitmap = picture->bitmap();
        for (int y = 0; y < bitmap->height; ++y)
            for (int x = 0; x < bitmap->width; ++x) {
                const int index = bitmap->row(y)[x];
                const bool seeThrough =
                    picture->isOpaque() == 0 && index == picture->transparentValue();
                // Each palette entry has four bytes. Bytes 1 and 2 must be zero for every index
                // that is not see-through. Byte 0 may hold any value.
                if (!seeThrough && (palette[4 * index + 1] != 0 || palette[4 * index + 2] != 0))
                    return false;
            }
        return true;
    }
};

TEST_F(MapEditorEditingTest, StartsWithTheGroundFilled) {
    NYM_IsoMap* map = editor->getMap();
    ASSERT_NE(map, nullptr);
    // The map is 50 tiles wide, while the panes report 100 cells. Each tile spans two cells in
    // each direction.
    EXPECT_EQ(map->getTileCols(), 50);
    EXPECT_EQ(map->groundCell(49, 49), table(1)->getShape(12));
    // Bookkeeping for a tile is stored at its tileIndex in the cell table.
    EXPECT_EQ(editor->cellTilesAt(map->tileIndex(49, 49))->tileSet[kGround], 1);
    EXPECT_EQ(editor->cellTilesAt(map->tileIndex(49, 49))->shape[kGround], 12);
    EXPECT_EQ(panes.panes[4], " Width 100 ");
    EXPECT_EQ(panes.panes[5], " Height 100 ");
    EXPECT_TRUE(undoList().empty());
}

TEST_F(MapEditorEditingTest, DraggingOverOneTileRecordsAtMostTwoPlacements) {
    choose(1, 5);
    editor->beginStroke();
    for (int i = 0; i < 3; ++i)
        placeOn(10, 10);
    editor->endStroke();
    // Each undo record holds the tile's contents before the placement, and the list's front is the
    // newest record. The back record is the first placement over the initial 12. The front record
    // is a repeat over the 5 just placed. The third pass adds nothing.
    ASSERT_EQ(undoList().size(), 2u);
    EXPECT_EQ(undoList().front().shapeIndex, 5);
    EXPECT_EQ(undoList().back().shapeIndex, 12);
    EXPECT_EQ(undoList().back().tileSet, 1);
    EXPECT_EQ(undoList().back().index, editor->getMap()->tileIndex(10, 10));
}

TEST_F(MapEditorEditingTest, UndoRestoresThePreviousShapeAndRedoPutsItBack) {
    choose(1, 5);
    placeOn(10, 11);
    NYM_IsoMap* map = editor->getMap();
    const int index = map->tileIndex(10, 11);
    ASSERT_EQ(map->groundCell(10, 11), table(1)->getShape(5));

    // Undo must restore the map from its record, not from what the palette now shows, and it must
    // leave the palette alone.
    choose(6, 3); // the palette shows something else while undoing
    editor->undo();
    EXPECT_EQ(map->groundCell(10, 11), table(1)->getShape(12));
    EXPECT_EQ(editor->cellTilesAt(index)->shape[kGround], 12);
    EXPECT_TRUE(undoList().empty());
    ASSERT_EQ(redoRecordsOf(*resources).size(), 1u);
    // The redo record holds the shape that undo took away.
    EXPECT_EQ(redoRecordsOf(*resources).front().shapeIndex, 5);
    EXPECT_EQ(palette->currentTileSet, 6);
    EXPECT_EQ(palette->currentShape, 3);

    editor->redo();
    EXPECT_EQ(map->groundCell(10, 11), table(1)->getShape(5));
    EXPECT_EQ(editor->cellTilesAt(index)->tileSet[kGround], 1);
    EXPECT_TRUE(redoRecordsOf(*resources).empty());
    EXPECT_EQ(undoList().size(), 1u);
}

TEST_F(MapEditorEditingTest, UndoingAPlacementOnAnEmptyTileOnlyRemoves) {
    choose(20, 2);
    ASSERT_EQ(editor->getCurrentLayer(), kUpper);
    placeOn(4, 7);
    NYM_IsoMap* map = editor->getMap();
    ASSERT_NE(map->upperCell(4, 7), nullptr);
    // Tile set 0 in the record stands for an empty tile, so undo removes the upper tile and leaves
    // the ground beneath it.
    ASSERT_EQ(undoList().front().tileSet, 0);
    editor->undo();
    EXPECT_EQ(map->upperCell(4, 7), nullptr);
    EXPECT_EQ(map->groundCell(4, 7), table(1)->getShape(12));
    EXPECT_EQ(editor->cellTilesAt(map->tileIndex(4, 7))->tileSet[kUpper], 0);
}

// Animated tiles, by tile set and clicked shape: the first and last frame, or none.
TEST_F(MapEditorEditingTest, ChosenTilesBecomeLoopingAnimations) {
    struct Case {
        int tileSet;
        int shape;
        int firstFrame; // -1: the tile stays still
        int lastFrame;
        int periodMs;
    };
    // Each case reads as {tile set, clicked shape, first frame, last frame, period}. For example,
    // set 70 shape 37 loops shapes 30 to 44, which is 15 frames, stepping every 120 ms. Set 29
    // shape 51 loops shapes 72 to 86, which lie outside the clicked number.
    const Case cases[] = {
        {70, 37, 30, 44, 120}, {70, 149, 135, 149, 120}, {73, 65, 60, 73, 150},
        {29, 51, 72, 86, 150}, {29, 207, -1, -1, 0},     {29, 60, 57, 71, 150},
        {1, 5, -1, -1, 0},
    };
    // The fake clock is installed before any tile is placed, so every animation timer starts from
    // this value.
    fakeNow = 5000;
    NYM_TimeVal::setTickSource(&fakeTick);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile set " << c.tileSet << " shape " << c.shape);
        ASSERT_NE(table(c.tileSet)->getShape(c.shape), nullptr) << "the generated table lacks it";
        choose(c.tileSet, c.shape);
        const int layer = editor->getCurrentLayer();
        placeOn(3, 3);
        NYM_IsoMap* map = editor->getMap();
        NYM_BaseShape* placed = layer == kGround ? map->groundCell(3, 3) : map->upperCell(3, 3);
        EXPECT_EQ(editor->cellTilesAt(map->tileIndex(3, 3))->shape[layer], c.shape);
        auto* animation = dynamic_cast<NYM_AnimatedShape*>(placed);
        if (c.firstFrame < 0) {
            EXPECT_EQ(animation, nullptr);
            EXPECT_EQ(placed, table(c.tileSet)->getShape(c.shape));
            continue;
        }
        ASSERT_NE(animation, nullptr);
        const int frames = c.lastFrame - c.firstFrame + 1;
        EXPECT_EQ(animation->getFrameCount(), frames);
        EXPECT_EQ(animation->getFrame(0), table(c.tileSet)->getShape(c.firstFrame));
        EXPECT_EQ(animation->getFrame(frames - 1), table(c.tileSet)->getShape(c.lastFrame));
        const int frame = animation->getCurrentFrame();
        // One millisecond short of the period leaves the frame as it is. The next millisecond
        // moves it on by one, wrapping modulo the frame count, so the last frame goes back to 0.
        fakeNow += c.periodMs - 1;
        NYM_TimeReq::checkTimers();
        EXPECT_EQ(animation->getCurrentFrame(), frame);
        fakeNow += 1;
        NYM_TimeReq::checkTimers();
        EXPECT_EQ(animation->getCurrentFrame(), (frame + 1) % frames);
    }
    editor->createMap(10, 10, 0); // stops and frees the animations
    NYM_TimeVal none;
    // Once createMap has freed the animations, no timer is pending, and getNextExpireTime reports
    // 0.
    EXPECT_EQ(NYM_TimeReq::getNextExpireTime(none), 0);
    // This unhooks fakeTick, so later tests do not keep reading the fake clock.
    NYM_TimeVal::setTickSource(nullptr);
}

TEST_F(MapEditorEditingTest, AMapShapeOnTheCornerTileBlocksNothingOutsideTheMap) {
    // On tile (0, 0), edge A0 and edge C0 both point at cells outside the map. With a centre code
    // of 0, nothing on the map may change.
    NYM_MapShape* tile = withCodes(1, 7, 0, {{NYM_MapShape::kSideA, 0}, {NYM_MapShape::kSideC, 0}});
    const std::vector<int> before = walkCodes();
    editor->applyTileImpassability(tile, 0, 0);
    EXPECT_EQ(walkCodes(), before);

    // With an impassable centre, only the anchor cell (0, 0) becomes blocked. It is index 0 of the
    // row-ordered snapshot.
    tile->setCentreCode(NYM_MapShape::kImpassable);
    editor->applyTileImpassability(tile, 0, 0);
    NYM_IsoMap* map = editor->getMap();
    EXPECT_EQ(map->walkCode(0, 0), MapEditor::blockedWalkCode);
    EXPECT_EQ(map->objectCell(0, 0), nullptr) << "the anchor gets no marker";
    std::vector<int> expected = before;
    expected[0] = MapEditor::blockedWalkCode;
    EXPECT_EQ(walkCodes(), expected);
}

TEST_F(MapEditorEditingTest, EdgeCodesBlockTheirNeighbourCellsWithMarkers) {
    // Side B lists W, SW, S; side D lists E, SE, S.
    NYM_MapShape* tile = withCodes(1, 7, 0, {{NYM_MapShape::kSideB, 0}, {NYM_MapShape::kSideD, 1}});
    NYM_IsoMap* map = editor->getMap();
    // Side B index 0 points west of the anchor, to (10, 6). Side D index 1 points southeast, to
    // (11, 7).
    editor->applyTileImpassability(tile, 5, 3); // anchor (11, 6)
    // Markers are shape 1 of tile set 180. Each blocked neighbour also records 180 in its
    // object-layer bookkeeping.
    NYM_BaseShape* marker = resources->shapeTables()->getShape(180, 1);
    ASSERT_NE(marker, nullptr);
    for (auto [col, row] : {std::pair{10, 6}, std::pair{11, 7}}) {
        EXPECT_EQ(map->walkCode(col, row), MapEditor::blockedWalkCode);
        EXPECT_EQ(map->objectCell(col, row), marker);
        EXPECT_EQ(editor->cellTilesAt(map->cellIndex(col, row))->tileSet[kObjects], 180);
    }
    // The centre code is 0, so the anchor keeps the map's initial walk code.
    EXPECT_EQ(map->walkCode(11, 6), kInitialWalkCode);

    // Clearing sets the anchor to passable as well, even though it was never blocked.
    editor->clearCellImpassability(5, 3);
    for (auto [col, row] : {std::pair{10, 6}, std::pair{11, 7}, std::pair{11, 6}}) {
        EXPECT_EQ(map->walkCode(col, row), MapEditor::passableWalkCode);
        EXPECT_EQ(map->objectCell(col, row), nullptr);
    }
}

TEST_F(MapEditorEditingTest, TogglingImpassablesTwiceKeepsWalkCodesAndRestoresMarkers) {
    // The centre is impassable, edge A1 points NE to (16, 15), and edge B2 points S to (16, 18).
    NYM_MapShape* tile = withCodes(1, 7, NYM_MapShape::kImpassable,
                                   {{NYM_MapShape::kSideA, 1}, {NYM_MapShape::kSideB, 2}});
    choose(1, 7);
    placeOn(8, 8);
    ASSERT_EQ(editor->getMap()->groundCell(8, 8), tile);
    // refreshImpassables recomputes walk codes and markers from the placed tiles. The snapshot
    // taken after it is the reference for both toggles.
    editor->refreshImpassables();
    NYM_IsoMap* map = editor->getMap();
    const std::vector<int> codes = walkCodes();
    // Anchor (16, 16): NE is (16, 15), S is (16, 18).
    ASSERT_NE(map->objectCell(16, 15), nullptr);
    ASSERT_NE(map->objectCell(16, 18), nullptr);

    // Toggling hides or shows the markers only. The walk codes stay exactly as they were.
    editor->toggleImpassables();
    EXPECT_EQ(walkCodes(), codes);
    EXPECT_EQ(map->objectCell(16, 15), nullptr);
    EXPECT_EQ(map->objectCell(16, 18), nullptr);

    editor->toggleImpassables();
    EXPECT_EQ(walkCodes(), codes);
    EXPECT_NE(map->objectCell(16, 15), nullptr);
    EXPECT_NE(map->objectCell(16, 18), nullptr);
}

// A tint recolours the markers on the map and those placed later, keeps their shading and
// transparency, and changes nothing a save writes; no tint brings the table's marker back.
TEST_F(MapEditorEditingTest, TintedMarkersKeepTheirShapeAndChangeNoFile) {
    withCodes(1, 7, NYM_MapShape::kImpassable,
              {{NYM_MapShape::kSideA, 1}, {NYM_MapShape::kSideB, 2}});
    choose(1, 7);
    placeOn(8, 8);
    // The document is marked clean here, so the isModified check below can show that a tint
    // changes nothing a save writes.
    resources->document().markClean();
    NYM_IsoMap* map = editor->getMap();
    NYM_BaseShape* own = resources->shapeTables()->getShape(180, 1);
    ASSERT_EQ(map->objectCell(16, 15), own);

    // Every marker on the map is swapped for one shared tinted shape, which is a different object
    // from the table's marker.
    editor->setImpassableTint(0x0000ff);
    NYM_BaseShape* tinted = map->objectCell(16, 15);
    ASSERT_NE(tinted, own);
    EXPECT_EQ(map->objectCell(16, 18), tinted);
    EXPECT_FALSE(resources->document().isModified());
    ASSERT_EQ(tinted->width(), own->width());
    ASSERT_EQ(tinted->height(), own->height());
    // Transparency must match pixel for pixel, so the tint recolours the marker without changing
    // its outline.
    for (int y = 0; y < own->height(); ++y)
        for (int x = 0; x < own->width(); ++x)
            ASSERT_EQ(tinted->isTransparentAt(x, y), own->isTransparentAt(x, y)) << x << "," << y;
    EXPECT_TRUE(onlyBlueShows(tinted));

    choose(1, 7);
    placeOn(12, 12);
    // Tile (12, 12) anchors at (24, 24), and its NE neighbour is (24, 23).
    EXPECT_EQ(map->objectCell(24, 23), tinted) << "a marker placed later is tinted too";

    // Without a tint, every marker goes back to the table's own shape.
    editor->setImpassableTint(std::nullopt);
    EXPECT_EQ(map->objectCell(16, 15), own);
    EXPECT_EQ(map->objectCell(24, 23), own);
}

// An object blocks its own cell, never the tile of the same numbers around it.
TEST_F(MapEditorEditingTest, ObjectLayerShapesWorkOnTheirOwnCell) {
    // Tile set 0 is the object layer. The edge codes set here must block no neighbour: an object
    // blocks only its own cell.
    NYM_MapShape* object = withCodes(0, 2, NYM_MapShape::kImpassable,
                                     {{NYM_MapShape::kSideA, 0}, {NYM_MapShape::kSideD, 2}});
    choose(0, 2);
    ASSERT_EQ(editor->getCurrentLayer(), kObjects);
    NYM_IsoMap* map = editor->getMap();
    int x = 0, y = 0;
    map->cellToScreen(7, 9, x, y);
    // Moving half a cell right and half a cell up from the cell's screen origin gives a point
    // inside cell (7, 9). screenToCell checks this before the point is used.
    x += MapEditor::cellWidth / 2;
    y -= MapEditor::cellHeight / 2;
    int col = -1, row = -1;
    map->screenToCell(x, y, col, row);
    ASSERT_EQ(col, 7);
    ASSERT_EQ(row, 9);

    const std::vector<int> before = walkCodes();
    editor->placeTile(x, y, MapEditor::placeWithUndo);
    EXPECT_EQ(map->objectCell(7, 9), object);
    std::vector<int> expected = before;
    expected[static_cast<std::size_t>(map->cellIndex(7, 9))] = MapEditor::blockedWalkCode;
    EXPECT_EQ(walkCodes(), expected);

    // Forcing the cell passable and then refreshing shows that refreshImpassables rebuilds the
    // block from the placed object.
    map->setWalkCode(7, 9, MapEditor::passableWalkCode);
    editor->refreshImpassables();
    EXPECT_EQ(map->walkCode(7, 9), MapEditor::blockedWalkCode);
    // Cell (14, 18) is the anchor of tile (7, 9). The object's cell numbers are never read as a
    // tile.
    EXPECT_EQ(map->walkCode(14, 18), kInitialWalkCode) << "tile (7, 9) is not touched";

    // Removing the object makes its cell passable, not the map's initial code.
    editor->placeTile(x, y, MapEditor::removeWithUndo);
    expected[static_cast<std::size_t>(map->cellIndex(7, 9))] = MapEditor::passableWalkCode;
    EXPECT_EQ(walkCodes(), expected);
    EXPECT_EQ(map->objectCell(7, 9), nullptr);
}

TEST_F(MapEditorEditingTest, FillingASmallMapFillsItsWholeTiles) {
    // A 7 x 5 cell map holds only whole tiles: 7 / 2 gives 3 columns and 5 / 2 gives 2 rows, so
    // fill touches 6 tiles.
    editor->createMap(7, 5, 0);
    // This picks shape 9 in the current tile set 1.
    palette->pickPicture(9, 9);
    editor->fillMap();
    NYM_IsoMap* map = editor->getMap();
    ASSERT_EQ(map->getTileCols(), 3);
    ASSERT_EQ(map->getTileRows(), 2);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(map->groundCell(col, row), table(1)->getShape(9));
    // All 35 cells are checked. Only the 6 tile indices 0 to 5 get ground bookkeeping, and every
    // other index stays 0.
    for (int index = 0; index < 35; ++index)
        EXPECT_EQ(editor->cellTilesAt(index)->tileSet[kGround], index < 6 ? 1 : 0) << index;
}

TEST_F(MapEditorEditingTest, PointsOutsideTheMapAndMissingShapesChangeNothing) {
    const std::vector<int> before = walkCodes();
    editor->placeTile(-500, -500, MapEditor::placeWithUndo);
    editor->placeTile(100000, 40, MapEditor::removeWithUndo);
    // The table has no shape 9999, so the placement that follows does nothing and records nothing.
    palette->pickPicture(9999, 9999);
    placeOn(2, 2);
    EXPECT_TRUE(undoList().empty());
    EXPECT_EQ(walkCodes(), before);
    EXPECT_EQ(editor->getMap()->groundCell(2, 2), table(1)->getShape(12));
}

// Fill rewrites the whole ground: one Undo puts back every tile, its bookkeeping and the
// walk codes and markers as they were; Redo fills again.
TEST_F(MapEditorEditingTest, FillIsOneStepThatUndoAndRedoTakeBackExactly) {
    withCodes(1, 7, NYM_MapShape::kImpassable, {{NYM_MapShape::kSideA, 0}});
    withCodes(1, 9, 0, {});
    choose(1, 7);
    for (int col = 2; col < 9; ++col)
        placeOn(col, 4);
    choose(6, 3);
    placeOn(5, 5);
    editor->refreshImpassables();
    NYM_IsoMap* map = editor->getMap();
    // The snapshot holds every layer's bookkeeping, every walk code and marker pointer, and every
    // ground tile pointer. Equal snapshots mean Undo restored all of it.
    auto state = [&] {
        std::vector<std::uintptr_t> all;
        for (int k = 0; k < map->getCellCols() * map->getCellRows(); ++k) {
            const CellTiles* entry = editor->cellTilesAt(k);
            for (int layer = 0; layer < CellTiles::kLayerCount; ++layer)
                all.insert(all.end(), {static_cast<std::uintptr_t>(entry->tileSet[layer]),
                                       static_cast<std::uintptr_t>(entry->shape[layer])});
        }
        for (int row = 0; row < map->getCellRows(); ++row)
            for (int col = 0; col < map->getCellCols(); ++col)
                all.insert(all.end(), {map->walkCode(col, row), reinterpret_cast<std::uintptr_t>(
                                                                    map->objectCell(col, row))});
        for (int row = 0; row < map->getTileRows(); ++row)
            for (int col = 0; col < map->getTileCols(); ++col)
                all.push_back(reinterpret_cast<std::uintptr_t>(map->groundCell(col, row)));
        return all;
    };
    const auto before = state();
    const std::size_t records = undoList().size();

    choose(1, 9);
    editor->fillMapAsStep();
    const auto filled = state();
    ASSERT_NE(filled, before);
    // The fill leaves the tile record list alone, yet it is a single history step that Undo takes
    // back on its own.
    EXPECT_EQ(undoList().size(), records) << "the fill adds no tile record";

    editor->undo();
    EXPECT_EQ(state(), before);
    editor->redo();
    EXPECT_EQ(state(), filled);
    editor->undo();
    EXPECT_EQ(state(), before);
    // Then the placements before it, one at a time.
    editor->undo();
    EXPECT_EQ(undoList().size(), records - 1);
}

// Records of one map would replay onto the tiles of the next.
TEST_F(MapEditorEditingTest, ANewMapStartsWithEmptyUndoAndRedoLists) {
    choose(1, 5);
    placeOn(45, 45);
    placeOn(46, 45);
    // Afterwards, one undo record and one redo record are left. createMap must drop both.
    editor->undo();
    ASSERT_FALSE(undoList().empty());
    ASSERT_FALSE(redoRecordsOf(*resources).empty());
    editor->createMap(10, 10, 0);
    EXPECT_TRUE(undoList().empty());
    EXPECT_TRUE(redoRecordsOf(*resources).empty());
    // With both lists empty, undo and redo do nothing.
    editor->undo();
    editor->redo();
    EXPECT_TRUE(undoList().empty());
    EXPECT_TRUE(redoRecordsOf(*resources).empty());
}

TEST_F(MapEditorEditingTest, ThePointerShowsItsTileOnceAndTheGridFollowsTheLayer) {
    int x = 0, y = 0;
    tilePoint(6, 9, x, y);
    // Panes 2 and 3 show the pointer's tile, and the map highlights that column.
    editor->showCellPosition(x, y);
    EXPECT_EQ(panes.panes[2], "X 6");
    EXPECT_EQ(panes.panes[3], "Y 9");
    EXPECT_EQ(editor->getMap()->getHighlightCol(), 6);
    panes.panes.clear();
    // One pixel to the right is still inside tile (6, 9). Nothing is written to the panes when the
    // tile has not changed.
    editor->showCellPosition(x + 1, y);
    EXPECT_TRUE(panes.panes.empty());

    NYM_IsoMap* map = editor->getMap();
    // The ground layer shows the tile grid. The object layer shows the cell grid instead, and
    // toggleGrid switches that grid.
    EXPECT_EQ(map->getShowTileGrid(), 1);
    editor->setCurrentLayer(kObjects);
    EXPECT_EQ(map->getShowTileGrid(), 0);
    EXPECT_EQ(map->getShowCellGrid(), 1);
    editor->toggleGrid();
    EXPECT_EQ(map->getShowCellGrid(), 0);
}

// The rule's limits that the generated tables cannot reach.
TEST(MapEditorAnimationRuleTest, StillTilesAtTheEdgesOfTheAnimatedRanges) {
    struct Case {
        int tileSet;
        int shape;
        int first; // -1: still
    };
    // TileAnimationRule::find returns nothing for a still tile. Otherwise it returns a rule whose
    // firstShape may lie outside the clicked number's range, as set 29 shape 53 gives 102. These
    // cases sit at the ends of the ranges.
    const Case cases[] = {{70, 150, -1},  {71, 0, 0},    {70, -1, -1},   {73, 74, -1},
                          {73, 75, -1},   {73, 76, 76},  {73, 91, -1},   {29, 53, 102},
                          {29, 206, 192}, {29, 207, -1}, {29, 222, 222}, {29, 237, -1},
                          {29, 252, 252}, {37, 38, 63},  {44, 50, -1},   {117, 50, -1}};
    for (const Case& c : cases) {
        const auto animation = TileAnimationRule::find(c.tileSet, c.shape);
        EXPECT_EQ(animation ? animation->firstShape : -1, c.first)
            << "tile set " << c.tileSet << " shape " << c.shape;
    }
}

} // namespace
