/*
 * Checks the staggered isometric map model: conversions between screen points, diamond cells and
 * tiles; neighbour and adjacency rules; how sizes derive the tile grid and its arrays; bounds
 * checks on setters; labels keyed by tile; and how sprites attach to the map. makeMap sets the
 * editor's geometry: cells 48 by 24, tiles 96 by 48. Each tile spans two cell columns and two cell
 * rows. Sprites created with `new` are left to the map, which destroys them with itself.
 */
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_sSprite.h"
#include "tests/engine/world/TestShapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The editor's geometry: cells 48 x 24, tiles 96 x 48, sizes set before the grid.
std::unique_ptr<NYM_IsoMap> makeMap(int cols, int rows) {
    auto map = std::make_unique<NYM_IsoMap>();
    map->setCellWidth(48);
    map->setCellHeight(24);
    map->setTileWidth(96);
    map->setTileHeight(48);
    map->setWidth(cols);
    map->setHeight(rows);
    return map;
}

struct PointCase {
    int x, y, col, row;
};

TEST(IsoMapGeometry, ScreenToCellAndTileTable) {
    auto map = makeMap(100, 100);
    // Cell centres lie at (col * 48 + 24 on odd rows, row * 12). For example, (72, 36) is the
    // centre of odd row 3, col 1: 48 + 24 = 72 and 3 * 12 = 36.
    const PointCase cells[] = {
        {0, 0, 0, 0},   {24, 12, 0, 1}, {47, 23, 1, 2}, {24, 0, 0, 1}, // edge stays odd
        {23, 11, 0, 1}, {48, 0, 1, 0},  {72, 36, 1, 3}, {0, 12, 0, 1},
    };
    for (const auto& c : cells) {
        int col = -7, row = -7;
        map->screenToCell(c.x, c.y, col, row);
        EXPECT_EQ(col, c.col) << "cell of (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(row, c.row) << "cell of (" << c.x << ", " << c.y << ")";
    }
    // Tile centres follow the same pattern at double size: (col * 96 + 48 on odd rows, row * 24).
    // So (95, 47) falls in the diamond centred on tile (1, 2) at (96, 48).
    const PointCase tiles[] = {{0, 0, 0, 0}, {48, 24, 0, 1}, {95, 47, 1, 2}, {48, 0, 0, 1}};
    for (const auto& c : tiles) {
        int col = -7, row = -7;
        map->screenToTile(c.x, c.y, col, row);
        EXPECT_EQ(col, c.col) << "tile of (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(row, c.row) << "tile of (" << c.x << ", " << c.y << ")";
    }
}

TEST(IsoMapGeometry, CellAndTileToScreenTable) {
    auto map = makeMap(100, 100);
    // Cell (1, 3) has its centre at (72, 36), so its left corner is at x 48 and its bottom corner
    // at y 48.
    const PointCase cells[] = {{-24, 12, 0, 0}, {0, 24, 0, 1}, {24, 36, 1, 2}, {48, 48, 1, 3}};
    for (const auto& c : cells) {
        int x = 0, y = 0;
        map->cellToScreen(c.col, c.row, x, y);
        EXPECT_EQ(x, c.x) << "cell (" << c.col << ", " << c.row << ")";
        EXPECT_EQ(y, c.y) << "cell (" << c.col << ", " << c.row << ")";
    }
    // Tile bounding boxes: left and top.
    const PointCase tiles[] = {{-48, -24, 0, 0}, {0, 0, 0, 1}, {48, 24, 1, 2}};
    for (const auto& c : tiles) {
        int x = 0, y = 0;
        // A tile's box starts 48 left of and 24 above its centre: tile (1, 2), centred at (96,
        // 48), starts at (48, 24).
        map->tileToScreen(c.col, c.row, x, y);
        EXPECT_EQ(x, c.x) << "tile (" << c.col << ", " << c.row << ")";
        EXPECT_EQ(y, c.y) << "tile (" << c.col << ", " << c.row << ")";
    }
}

TEST(IsoMapGeometry, DiamondCentresRoundTripAndTilesSitOnTheirAnchorCells) {
    auto map = makeMap(20, 20);
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 20; ++col) {
            const int centreX = col * 48 + (row % 2 ? 24 : 0);
            const int centreY = row * 24 / 2;
            int c = -1, r = -1;
            map->screenToCell(centreX, centreY, c, r);
            ASSERT_EQ(c, col);
            ASSERT_EQ(r, row);
            // A cell's anchor point is its left corner and bottom corner.
            int x = 0, y = 0;
            map->cellToScreen(col, row, x, y);
            ASSERT_EQ(x, centreX - 24);
            ASSERT_EQ(y, centreY + 12);
        }
    }
    for (int b = 0; b < 10; ++b) {
        for (int a = 0; a < 10; ++a) {
            int c = -1, r = -1;
            // Tile (a, b) is anchored on cell (2a + b % 2, 2b). For example, tile (1, 1) is
            // centred at (144, 24), which is the centre of cell (3, 2).
            map->screenToCell(a * 96 + (b % 2 ? 48 : 0), b * 24, c, r);
            EXPECT_EQ(c, 2 * a + b % 2);
            EXPECT_EQ(r, 2 * b);
        }
    }
}

TEST(IsoMapGeometry, NeighboursMarkCellsOutsideTheGrid) {
    auto map = makeMap(10, 10);
    int cols[8], rows[8];
    map->neighbours8(0, 0, cols, rows, 1);
    // N, NE, E, SE, S, SW, W, NW.
    const int wantCols[8] = {-1, -1, 1, 0, 0, -1, -1, -1};
    const int wantRows[8] = {-1, -1, 0, 1, 2, -1, -1, -1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cols[i], wantCols[i]) << i;
        EXPECT_EQ(rows[i], wantRows[i]) << i;
    }
    map->neighbours8(3, 5, cols, rows, 1); // odd row: diagonals shift right
    // On odd row 5, NE and SE take column 4 and SW and NW keep column 3. On even rows those
    // diagonals stay in or drop a column instead.
    const int oddCols[8] = {3, 4, 4, 4, 3, 3, 2, 3};
    const int oddRows[8] = {3, 4, 5, 6, 7, 6, 5, 4};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cols[i], oddCols[i]) << i;
        EXPECT_EQ(rows[i], oddRows[i]) << i;
    }
    int c4[4], r4[4];
    // Results come in the order NE, SE, SW, NW. On even row 4, NE is (4, 3) and NW is (3, 3),
    // while SE and SW fall on row 5.
    map->neighbours4(4, 4, c4, r4, 0); // tile grid 5 x 5: row 5 lies outside
    const int want4c[4] = {4, -1, -1, 3};
    const int want4r[4] = {3, -1, -1, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c4[i], want4c[i]) << i;
        EXPECT_EQ(r4[i], want4r[i]) << i;
    }
    // Every neighbour reported is adjacent, and adjacency is symmetric.
    for (int row = 1; row < 9; ++row) {
        for (int col = 1; col < 9; ++col) {
            map->neighbours8(col, row, cols, rows, 1);
            for (int i = 0; i < 8; ++i) {
                if (cols[i] < 0)
                    continue;
                EXPECT_EQ(map->isAdjacent(col, row, cols[i], rows[i]), 1);
                EXPECT_EQ(map->isAdjacent(cols[i], rows[i], col, row), 1);
            }
        }
    }
}

TEST(IsoMapGeometry, IsAdjacentTable) {
    auto map = makeMap(10, 10);
    struct Case {
        int c1, r1, c2, r2, adjacent;
    };
    // Examples: (3, 4) and (2, 5) are even-row SW neighbours, so adjacent. (4, 5) is not, because
    // from an even row SE is (3, 5). A cell is not adjacent to itself.
    const Case cases[] = {
        {3, 4, 3, 4, 0}, {3, 4, 3, 6, 1}, {3, 5, 4, 6, 1}, {3, 4, 4, 5, 0},
        {3, 4, 2, 5, 1}, {3, 4, 4, 4, 1}, {3, 4, 5, 4, 0}, {3, 4, 3, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map->isAdjacent(c.c1, c.r1, c.c2, c.r2), c.adjacent)
            << c.c1 << "," << c.r1 << " -> " << c.c2 << "," << c.r2;
}

TEST(TiledMapModel, SizesDeriveTheTileGridAndAllocateOnce) {
    NYM_IsoMap map;
    map.setCellWidth(48);
    map.setCellHeight(24);
    map.setTileWidth(96);
    map.setTileHeight(48);
    map.setWidth(101);
    // The tile grid is half the cell grid, rounded down: 101 / 2 = 50 and 60 / 2 = 30.
    EXPECT_EQ(map.getTileCols(), 50); // the last cell column has no tile of its own
    EXPECT_FALSE(map.hasArrays());    // height still 0: only the width is recorded
    map.setHeight(60);
    ASSERT_TRUE(map.hasArrays());
    EXPECT_EQ(map.getTileRows(), 30);
    EXPECT_EQ(map.getTileCount(), 1500);
    for (int row = 0; row < 60; ++row)
        for (int col = 0; col < 101; ++col)
            ASSERT_EQ(map.walkCode(col, row), 120);
    // Row-major indexes: 3 * 50 + 7 = 157 tiles, and 3 * 101 + 7 = 310 cells.
    EXPECT_EQ(map.tileIndex(7, 3), 157);
    EXPECT_EQ(map.cellIndex(7, 3), 310);
    // The extents run from the first tile to the last one: (50 - 1) * 96 across and (30 - 1) * 24
    // down.
    EXPECT_EQ(map.tileExtentX(), 49 * 96);
    EXPECT_EQ(map.tileExtentY(), 29 * 48 / 2);

    map.setWidth(0);
    EXPECT_FALSE(map.hasArrays());
    map.setWidth(-5);     // refused
    map.setWidth(100000); // refused
    // The refused widths leave the zero set just before.
    EXPECT_EQ(map.getCellCols(), 0);
}

TEST(TiledMapModel, SettersIgnoreOutOfRangeInput) {
    auto map = makeMap(101, 60);
    BoxShape tall(96, 200);
    BoxShape flat(96, 48);

    // Layers 0 (ground) and 2 (upper) are indexed by tile coordinates, so column 50 is out of
    // range on the 50-column tile grid. Layers 3 and -1 do not exist.
    map->setCell(50, 0, 0, &flat); // col >= tileCols though < cellCols
    map->setCell(-1, 0, 1, &flat);
    map->setCell(0, 0, 3, &flat);
    map->setCell(0, 0, -1, &flat);
    // 1500 is the tile count, the first index past the tile arrays; 101 * 60 is the cell count.
    map->setCellAt(1500, 0, &flat); // beyond the tile arrays
    map->setCellAt(101 * 60, 1, &flat);
    map->setMiddleCell(50, 0, &flat);
    map->setWalkCode(101, 0, 1);
    map->setWalkCodeAt(-1, 1);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 50; ++c) {
            ASSERT_EQ(map->groundCell(c, r), nullptr);
            ASSERT_EQ(map->upperCell(c, r), nullptr);
            ASSERT_EQ(map->middleCell(c, r), nullptr);
        }

    map->setCell(49, 29, 0, &flat);
    // The object layer is indexed by cell coordinates, so cell (100, 59) is accepted there, while
    // column 50 was refused for the ground layer.
    map->setCell(100, 59, 1, &flat);
    map->setCellAt(map->tileIndex(2, 3), 2, &tall);
    map->setWalkCode(100, 59, 0);
    map->setWalkCodeAt(map->cellIndex(5, 5), 1);
    EXPECT_EQ(map->groundCell(49, 29), &flat);
    EXPECT_EQ(map->objectCell(100, 59), &flat);
    EXPECT_EQ(map->upperCell(2, 3), &tall);
    EXPECT_EQ(map->walkCode(100, 59), 0);
    EXPECT_EQ(map->walkCode(5, 5), 1);

    // Shape maxima only grow.
    EXPECT_EQ(map->getMaxShapeHeight(), 200);
    // Clearing the tall shape leaves the recorded maximum at 200.
    map->setCellAt(map->tileIndex(2, 3), 2, nullptr);
    EXPECT_EQ(map->getMaxShapeHeight(), 200);
    EXPECT_EQ(map->getMaxShapeWidth(), 96);
}

TEST(TiledMapModel, ResizingAnAllocatedMapKeepsTheOverlap) {
    auto map = makeMap(10, 10);
    BoxShape shape(10, 10);
    map->setCell(2, 2, 0, &shape);
    map->setCell(9, 9, 1, &shape);
    map->setWalkCode(3, 4, 7);
    // Growing the width keeps every value in the overlapping area, and new cells get walk code
    // 120. Shrinking the height to 4 leaves 2 tile rows.
    map->setWidth(20);
    EXPECT_EQ(map->getTileCols(), 10);
    EXPECT_EQ(map->groundCell(2, 2), &shape);
    EXPECT_EQ(map->objectCell(9, 9), &shape);
    EXPECT_EQ(map->walkCode(3, 4), 7);
    EXPECT_EQ(map->walkCode(19, 9), 120);
    map->setHeight(4);
    EXPECT_EQ(map->getTileRows(), 2);
    EXPECT_EQ(map->walkCode(3, 3), 120);
    map->setCell(9, 1, 0, &shape); // inside the new tile grid
    EXPECT_EQ(map->groundCell(9, 1), &shape);
}

TEST(TiledMapModel, LabelsReplaceAndRemoveByTile) {
    auto map = makeMap(20, 20);
    NYM_Color colour(0xF800);
    map->addLabel(1, 2, "first", nullptr, colour);
    map->addLabel(3, 4, "other", nullptr, colour);
    // A label added on an occupied tile replaces the old one rather than adding a second.
    map->addLabel(1, 2, "second", nullptr, colour);
    ASSERT_EQ(map->getLabels().size(), 2u);
    EXPECT_STREQ(map->getLabels().front().text.c_str(), "second"); // newest first
    EXPECT_STREQ(map->findLabel(1, 2)->text.c_str(), "second");
    map->removeLabel(1, 2);
    EXPECT_EQ(map->findLabel(1, 2), nullptr);
    // Removing a label from a tile without one changes nothing.
    map->removeLabel(9, 9);
    EXPECT_EQ(map->getLabels().size(), 1u);
    // Tiles that differ only in sign or in which coordinate holds a value stay apart.
    map->addLabel(-1, 5, "a", nullptr, colour);
    map->addLabel(5, -1, "b", nullptr, colour);
    map->addLabel(0, -1, "c", nullptr, colour);
    EXPECT_STREQ(map->findLabel(-1, 5)->text.c_str(), "a");
    EXPECT_STREQ(map->findLabel(5, -1)->text.c_str(), "b");
    EXPECT_STREQ(map->findLabel(0, -1)->text.c_str(), "c");
    EXPECT_EQ(map->findLabel(-1, -1), nullptr);
}

TEST(TiledMapSprites, PickPrefersOpaqueHitsThenTheLowestBottom) {
    auto map = makeMap(40, 40);
    BoxShape glass(40, 40, 0, 40); // all transparent
    BoxShape solid(40, 40);
    BoxShape halfClear(40, 40, 0, 20);
    // Bounds: left = x + offset (0 before setShape), top = y - 40.
    auto* back = new NYM_sSprite(map.get(), 100, 200, &solid);
    auto* front = new NYM_sSprite(map.get(), 100, 210, &glass);
    auto* lower = new NYM_sSprite(map.get(), 100, 220, &halfClear);

    // At (110, 215), only lower's bounds contain the point. At (130, 190), all three overlap, and
    // lower, with the largest bottom, is opaque there.
    EXPECT_EQ(map->pickSprite(130, 190), lower); // opaque part of the lowest
    EXPECT_EQ(map->pickSprite(110, 190), back);  // lowest two transparent there
    EXPECT_EQ(map->pickSprite(110, 215), lower); // only transparent hits: largest bottom
    EXPECT_EQ(map->pickSprite(140, 200), lower); // bounds are inclusive
    EXPECT_EQ(map->pickSprite(141, 200), nullptr);
    back->setShape(nullptr); // shapeless sprites are skipped
    EXPECT_EQ(map->pickSprite(110, 170), front);
    // No sprite has had its id set yet, so id 0 matches all three and the newest is returned.
    EXPECT_EQ(map->findSpriteById(0), lower); // newest first
    front->setSpriteId(7);
    EXPECT_EQ(map->findSpriteById(7), front);
    EXPECT_EQ(map->findSpriteById(8), nullptr);
}

TEST(TiledMapSprites, DumpListsIdsNewestFirst) {
    auto map = makeMap(20, 20);
    testing::internal::CaptureStdout();
    map->dumpSprites();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SPRITES ON MAP:\n\tNONE\n");
    auto* a = new NYM_sSprite(map.get(), 10, 10, nullptr);
    auto* b = new NYM_sSprite(map.get(), 20, 10, nullptr);
    a->setSpriteId(3);
    b->setSpriteId(-1);
    testing::internal::CaptureStdout();
    map->dumpSprites();
    // b was added after a, so its id is printed first.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SPRITES ON MAP:\n\tid = -1\n\tid = 3\n");
}

struct CountingObserver : NYM_Observer {
    int updates = 0;
    int destroyed = 0;
    void update(NYM_Subject*) override { ++updates; }
    void subjectDestroyed(NYM_Subject*) override { ++destroyed; }
};

TEST(TiledMapSprites, SpritesNotifyTheMapAndDieWithIt) {
    CountingObserver view;
    // The sprite count is recorded before the test, because other tests may leave sprites alive.
    const int liveSprites = NYM_BaseSprite::objectCount;
    {
        auto map = makeMap(20, 20);
        map->NYM_Subject::attach(&view);
        auto* sprite = new NYM_sSprite(map.get(), 10, 10, nullptr);
        // Adding a sprite to the map notifies observers once.
        EXPECT_EQ(view.updates, 1);
        sprite->moveTo(10, 10); // unchanged: no notification
        EXPECT_EQ(view.updates, 1);
        sprite->moveTo(12, 10);
        EXPECT_EQ(view.updates, 2);
        new NYM_sSprite(map.get(), 30, 30, nullptr);
        EXPECT_EQ(map->getSprites().size(), 2u);
        delete sprite;
        EXPECT_EQ(map->getSprites().size(), 1u);
        // Adding the second sprite made the third notification, and deleting the first made the
        // fourth.
        EXPECT_EQ(view.updates, 4);
    }
    // The map's destruction deleted the sprite still on it and told the observer once.
    EXPECT_EQ(NYM_BaseSprite::objectCount, liveSprites);
    EXPECT_EQ(view.destroyed, 1);
    EXPECT_EQ(view.subjectCount(), 0);
}

TEST(TiledMapSprites, AnInvalidSpriteIsAProgrammingErrorAndIsRefused) {
    auto map = makeMap(20, 20);
    // Debug builds stop at the assertion; release builds print a trace line and the map
    // refuses the sprite.
    EXPECT_DEBUG_DEATH(
        {
            testing::internal::CaptureStdout();
            auto* outside = new NYM_sSprite(map.get(), -1, 100000, nullptr);
            const std::string trace = testing::internal::GetCapturedStdout();
            EXPECT_NE(trace.find("Invalid sprite"), std::string::npos);
            EXPECT_TRUE(map->getSprites().empty());
            delete outside; // its position is reset first, so removal is quiet
        },
        "validity");
}

} // namespace
