#include "tests/editor/EditStepTestSupport.h"

#include "editor/MapDocument.h"
#include "editor/MapLink.h"
#include "editor/MapSelection.h"
#include "editor/MapStampText.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"
#include "editor/StampTransfer.h"
#include "editor/TileReplace.h"
#include "engine/world/IsoGeometry.h"

namespace editortest {
namespace {

constexpr int kGround = MapLayers::ground;
constexpr int kObjects = MapLayers::objects;
constexpr int kUpper = MapLayers::upper;
constexpr int kGrass = 1;     // ground; the fixture fills the map with its shape 12
constexpr int kStream = 6;    // ground
constexpr int kMonolith = 20; // upper layer
constexpr int kChest = 0;     // object layer
constexpr int kTileWidth = MapEditor::tileWidth;
constexpr int kCellWidth = MapEditor::cellWidth;

// One tile or cell as the test put it, and the map objects beside them.
struct Placed {
    int layer;
    int col;
    int row;
    int tileSet;
    int shape;
};

struct SourceArea {
    GridArea box;
    // In the order a paste puts them down: ground, object-layer cells, upper, each in
    // reading order.
    std::vector<Placed> tiles;
};

// The centre of a tile or cell in map pixels, from the grid's drawing rule alone.
void centreOf(int col, int row, int width, int& x, int& y) {
    x = IsoGeometry::diamondLeft(col, row, width) + width / 2;
    y = IsoGeometry::rowMiddle(row, width / 2);
}

// The tile or cell whose centre is (x, y); false when no centre lies there.
bool gridAtCentre(int x, int y, int width, int& col, int& row) {
    const int rowStep = width / 4;
    if (y % rowStep != 0)
        return false;
    row = y / rowStep;
    const int left = x - IsoGeometry::diamondLeft(0, row, width) - width / 2;
    if (left % width != 0)
        return false;
    col = left / width;
    return true;
}

class SelectionStampTest : public EditStepFixture {
protected:
    MapSelection& selection() { return editor->selection(); }

    void place(const Placed& tile) {
        choose(tile.tileSet, tile.shape);
        editor->setCurrentLayer(tile.layer);
        int x = 0, y = 0;
        pointOf(tile.layer, tile.col, tile.row, x, y);
        editor->placeTile(x, y, MapEditor::placeWithUndo);
    }

    void pointOf(int layer, int col, int row, int& x, int& y) {
        const int width = layer == kObjects ? kCellWidth : kTileWidth;
        centreOf(col, row, width, x, y);
        y += 1;
    }

    // A village corner of tiles rows 10.. `lastRow`, columns 10..13: stream and grass ground,
    // two monoliths, two chests on the object layer, and a link, a monster source, an NPC
    // source and two treasures.
    SourceArea buildSource(int lastRow) {
        SourceArea area;
        area.box = GridArea{10, 10, 13, lastRow};
        std::vector<Placed> ground, cells, upper;
        for (int row = 10; row <= lastRow; ++row)
            for (int col = 10; col <= 13; ++col)
                ground.push_back({kGround, col, row, (col + row) % 3 == 0 ? kStream : kGrass,
                                  (col * 7 + row) % 10});
        const int cellRow = IsoGeometry::anchorRow(11);
        cells.push_back({kObjects, IsoGeometry::anchorCol(11, 11), cellRow, kChest, 1});
        cells.push_back({kObjects, IsoGeometry::anchorCol(12, 11), cellRow + 1, kChest, 2});
        upper.push_back({kUpper, 11, 11, kMonolith, 1});
        upper.push_back({kUpper, 12, 13, kMonolith, 2});
        editor->beginStroke("Paint");
        for (const auto* layer : {&ground, &cells, &upper})
            for (const Placed& tile : *layer) {
                place(tile);
                area.tiles.push_back(tile);
            }
        editor->endStroke();
        testing::internal::CaptureStdout();
        auto* link = new MapLink(10, 10, "Gate", "meadow", "south");
        link->password = "open";
        editor->addMapLink(link);
        editor->setMonsterSource(13, lastRow, "M05", 3);
        editor->addNpcSource(12, 12, "Smith", 2, 4);
        editor->setTreasure(11, 13, 5);
        editor->setQuestTreasure(10, lastRow, MapEditor::questTreasure);
        testing::internal::GetCapturedStdout();
        resources->document().history().clear();
        return area;
    }

    void selectBox(const GridArea& box) {
        selection().selectBox(box, TileSelection::Combine::replace);
    }

    // Paints what `area` holds shifted by (dx, dy) map pixels, one tile at a time as a brush
    // stroke does, then places its objects as the object dialogs do. Returns what fell off
    // the map.
    std::size_t paintByHand(const SourceArea& area, int dx, int dy) {
        std::size_t leftOut = 0;
        editor->beginStroke("Paint");
        for (Placed tile : area.tiles) {
            const int width = tile.layer == kObjects ? kCellWidth : kTileWidth;
            int x = 0, y = 0;
            centreOf(tile.col, tile.row, width, x, y);
            if (!gridAtCentre(x + dx, y + dy, width, tile.col, tile.row)) {
                ADD_FAILURE() << "the shift moves a centre off the grid";
                continue;
            }
            if (!editor->insideLayerGrid(tile.col, tile.row, tile.layer)) {
                ++leftOut;
                continue;
            }
            place(tile);
        }
        editor->endStroke();
        testing::internal::CaptureStdout();
        editor->beginObjectEdit();
        const auto target = [&](int col, int row, int& c, int& r) {
            int x = 0, y = 0;
            centreOf(col, row, kTileWidth, x, y);
            const bool inside = gridAtCentre(x + dx, y + dy, kTileWidth, c, r) &&
                                editor->insideLayerGrid(c, r, kGround);
            leftOut += inside ? 0 : 1;
            return inside;
        };
        int c = 0, r = 0;
        const int lastRow = area.box.lastRow;
        if (target(10, 10, c, r)) {
            auto* link = new MapLink(c, r, "Gate", "meadow", "south");
            link->password = "open";
            editor->addMapLink(link);
        }
        if (target(13, lastRow, c, r))
            editor->setMonsterSource(c, r, "M05", 3);
        if (target(12, 12, c, r))
            editor->addNpcSource(c, r, "Smith", 2, 4);
        if (target(11, 13, c, r))
            editor->setTreasure(c, r, 5);
        if (target(10, lastRow, c, r))
            editor->setQuestTreasure(c, r, MapEditor::questTreasure);
        editor->endObjectEdit();
        testing::internal::GetCapturedStdout();
        return leftOut;
    }

    // Every recorded tile set and shape of every layer: the object layer's tile set 0 is
    // not in the file.
    std::vector<int> recordedSlots() {
        std::vector<int> slots;
        for (int layer = 0; layer < MapLayers::count; ++layer) {
            const bool cells = layer == kObjects;
            const int rows = cells ? editor->getMapHeight() : editor->tileRows();
            const int cols = cells ? editor->getMapWidth() : editor->tileCols();
            for (int row = 0; row < rows; ++row)
                for (int col = 0; col < cols; ++col) {
                    const MapSlot slot = editor->readSlot(layer, col, row);
                    slots.push_back(slot.shape != nullptr ? slot.tileSet : -1);
                    slots.push_back(slot.shapeIndex);
                }
        }
        return slots;
    }

    std::vector<char> quietBytes() {
        testing::internal::CaptureStdout();
        std::vector<char> bytes = savedBytes();
        testing::internal::GetCapturedStdout();
        return bytes;
    }

    void undoQuietly(int steps = 1) {
        testing::internal::CaptureStdout();
        for (int i = 0; i < steps; ++i)
            editor->undo();
        testing::internal::GetCapturedStdout();
    }
};

// A paste, wherever it lands, saves the file that painting the same tiles and placing the
// same objects by hand saves: on both row parities of the copied box's middle tile and of
// the target, and at every edge, where what falls off is counted.
TEST_F(SelectionStampTest, PasteSavesWhatPaintingTheSameTilesByHandSaves) {
    struct Target {
        int col;
        int row;
        bool partlyOutside;
    };
    const Target targets[] = {{30, 20, false}, {30, 21, false}, {31, 33, false}, {0, 0, true},
                              {0, 25, true},   {49, 49, true},  {49, 24, true},  {20, 0, true}};
    for (int lastRow : {14, 13}) {
        SCOPED_TRACE(lastRow);
        if (lastRow == 13) {
            editor->createMap(100, 100, 0);
            choose(kGrass, 12);
            editor->fillMap();
        }
        const SourceArea area = buildSource(lastRow);
        selectBox(area.box);
        ASSERT_TRUE(selection().copy());
        const int refCol = (area.box.firstCol + area.box.lastCol) / 2;
        const int refRow = (area.box.firstRow + area.box.lastRow) / 2;
        ASSERT_EQ(IsoGeometry::rowParity(refRow), lastRow == 14 ? 0 : 1);
        const std::vector<char> start = quietBytes();
        for (const Target& at : targets) {
            SCOPED_TRACE(testing::Message() << at.col << "," << at.row);
            ASSERT_TRUE(selection().startPaste());
            selection().floatAt(at.col, at.row);
            testing::internal::CaptureStdout();
            const StampTransfer::PutResult pasted = selection().placeFloating();
            testing::internal::GetCapturedStdout();
            selection().dropFloating();
            EXPECT_TRUE(pasted.changed);
            EXPECT_EQ(pasted.leftOut != 0, at.partlyOutside);
            EXPECT_EQ(nextUndoName(), StampTransfer::pasteStepName);
            const std::vector<char> afterPaste = quietBytes();
            const std::vector<int> pastedSlots = recordedSlots();
            undoQuietly();
            EXPECT_EQ(quietBytes(), start) << "one undo takes the paste back";

            int refX = 0, refY = 0, atX = 0, atY = 0;
            centreOf(refCol, refRow, kTileWidth, refX, refY);
            centreOf(at.col, at.row, kTileWidth, atX, atY);
            const std::size_t leftOut = paintByHand(area, atX - refX, atY - refY);
            EXPECT_EQ(quietBytes(), afterPaste);
            EXPECT_EQ(recordedSlots(), pastedSlots);
            EXPECT_EQ(pasted.leftOut, leftOut);
            if (leftOut != 0) {
                EXPECT_NE(selection().lastMessage().find(std::to_string(leftOut)),
                          std::string::npos)
                    << selection().lastMessage();
            }
            undoQuietly(2);
            EXPECT_EQ(quietBytes(), start);
        }
    }
}

TEST_F(SelectionStampTest, PastingTwicePlacesTwiceAsTwoSteps) {
    const SourceArea area = buildSource(14);
    selectBox(area.box);
    ASSERT_TRUE(selection().copy());
    const std::vector<char> start = quietBytes();
    ASSERT_TRUE(selection().startPaste());
    testing::internal::CaptureStdout();
    selection().floatAt(30, 20);
    EXPECT_TRUE(selection().placeFloating().changed);
    selection().floatAt(30, 31);
    EXPECT_TRUE(selection().placeFloating().changed);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(selection().isFloating()) << "the stamp stays under the pointer";
    // The monolith stands up and right of the middle tile, which lies on an even row: from an
    // even row that is the same column, from an odd one the next.
    EXPECT_EQ(editor->readSlot(kUpper, 30, 19).tileSet, kMonolith);
    EXPECT_EQ(editor->readSlot(kUpper, 31, 30).tileSet, kMonolith);
    EXPECT_EQ(resources->document().history().undoCount(), 2u);
    selection().escape();
    EXPECT_FALSE(selection().isFloating());
    EXPECT_FALSE(selection().tiles().isEmpty()) << "Escape dropped the stamp, not the selection";
    undoQuietly(2);
    EXPECT_EQ(quietBytes(), start);
}

// A stamp that went through its clipboard text pastes the same file as the stamp itself.
TEST_F(SelectionStampTest, AStampThroughItsTextPastesTheSameFile) {
    const SourceArea area = buildSource(13);
    selectBox(area.box);
    ASSERT_TRUE(selection().copy());
    const MapStamp copied = *selection().clipboard();
    const MapStampText::Reading reading = MapStampText::read(MapStampText::write(copied));
    ASSERT_TRUE(reading.stamp.has_value()) << reading.error;
    std::vector<char> pasted[2];
    for (int pass = 0; pass < 2; ++pass) {
        selection().setClipboard(pass == 0 ? copied : *reading.stamp);
        ASSERT_TRUE(selection().startPaste());
        selection().floatAt(31, 27);
        testing::internal::CaptureStdout();
        selection().placeFloating();
        testing::internal::GetCapturedStdout();
        selection().dropFloating();
        pasted[pass] = quietBytes();
        undoQuietly();
    }
    EXPECT_EQ(pasted[0], pasted[1]);
}

// Cut empties the taken layers (the ground shows black) and takes the objects; one undo
// gives back the exact file, one redo the cut one. Delete leaves the clipboard alone.
TEST_F(SelectionStampTest, CutAndDeleteAreOneStepThatUndoGivesBackExactly) {
    const SourceArea area = buildSource(14);
    const std::vector<char> start = quietBytes();
    selectBox(area.box);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(selection().cut());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(nextUndoName(), StampTransfer::cutStepName);
    for (int row = area.box.firstRow; row <= area.box.lastRow; ++row)
        for (int col = area.box.firstCol; col <= area.box.lastCol; ++col) {
            EXPECT_EQ(editor->readSlot(kGround, col, row).shape, nullptr);
            EXPECT_EQ(editor->readSlot(kUpper, col, row).shape, nullptr);
        }
    EXPECT_EQ(editor->readSlot(kGround, 9, 10).tileSet, kGrass) << "nothing beside the box";
    EXPECT_EQ(editor->getLinks().getHead(), nullptr);
    EXPECT_EQ(editor->findNpcSource(12, 12), nullptr);
    EXPECT_EQ(editor->treasureMarkerAt(editor->getMap()->tileIndex(11, 13)), 0);
    const std::vector<char> cut = quietBytes();
    expectOneStepBetween(start, cut);
    ASSERT_TRUE(selection().clipboard().has_value());
    const std::size_t clipped = selection().clipboard()->placeCount();

    // Delete with the ground left out of the copy: the ground stays, the rest goes.
    undoQuietly();
    selection().copyLayers().ground = false;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(selection().deleteSelected());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(nextUndoName(), StampTransfer::deleteStepName);
    EXPECT_NE(editor->readSlot(kGround, 11, 11).shape, nullptr);
    EXPECT_EQ(editor->readSlot(kUpper, 11, 11).shape, nullptr);
    EXPECT_EQ(selection().clipboard()->placeCount(), clipped) << "Delete copies nothing";
    undoQuietly();
    EXPECT_EQ(quietBytes(), start);
}

// Moving the selection is one step that saves what a cut and a paste at the new place save,
// and the selection goes along.
TEST_F(SelectionStampTest, MoveIsOneStepEqualToCutAndPaste) {
    const SourceArea area = buildSource(14);
    const std::vector<char> start = quietBytes();
    selectBox(area.box);
    const int refCol = 11, refRow = 12;
    for (auto [toCol, toRow] : {std::pair{20, 25}, std::pair{12, 13}}) {
        SCOPED_TRACE(toRow);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(selection().move(refCol, refRow, toCol, toRow));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(nextUndoName(), StampTransfer::moveStepName);
        EXPECT_EQ(resources->document().history().undoCount(), 1u);
        const std::vector<char> moved = quietBytes();
        int c = 10, r = 10;
        StampTransfer::shiftTile(refCol, refRow, toCol, toRow, c, r);
        EXPECT_TRUE(selection().tiles().contains(c, r));
        EXPECT_EQ(selection().tiles().count(), 20u);
        undoQuietly();
        EXPECT_EQ(quietBytes(), start);

        selectBox(area.box);
        testing::internal::CaptureStdout();
        selection().cut();
        selection().startPaste();
        selection().floatAt(toCol, toRow);
        selection().placeFloating();
        selection().dropFloating();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(quietBytes(), moved);
        undoQuietly(2);
        resources->document().history().clear();
        selectBox(area.box);
    }
}

TEST_F(SelectionStampTest, SelectSameTileFindsEveryTileOfThatShapeOnTheLayer) {
    const SourceArea area = buildSource(14);
    TileSelection same;
    ASSERT_TRUE(TileReplace(*editor).selectSame(kUpper, {kMonolith, 1}, same));
    EXPECT_EQ(same.count(), 1u);
    EXPECT_TRUE(same.contains(11, 11));
    ASSERT_TRUE(TileReplace(*editor).selectSame(kObjects, {kChest, 2}, same));
    EXPECT_EQ(same.count(), 1u);
    EXPECT_TRUE(same.contains(12, 11)) << "the cell below a tile belongs to it";
    ASSERT_TRUE(TileReplace(*editor).selectSame(kGround, {kGrass, 12}, same));
    EXPECT_EQ(same.count(), static_cast<std::size_t>(50 * 50 - 20));
    EXPECT_FALSE(same.contains(10, 10));
    EXPECT_FALSE(TileReplace(*editor).selectSame(kUpper, {kMonolith, 9}, same));
}

// Replace Tile inside a selection or on the whole map is one step and saves what painting
// the same tiles by hand saves.
TEST_F(SelectionStampTest, ReplaceTileEqualsPaintingTheSameTiles) {
    const SourceArea area = buildSource(14);
    const std::vector<char> start = quietBytes();
    TileSelection inside;
    inside.reset(editor->tileCols(), editor->tileRows());
    inside.combine(GridArea{0, 0, 11, 49}, TileSelection::Combine::replace);
    const TileReplace::Tile grass{kGrass, 12}, stream{kStream, 4};
    const TileSelection* const scopes[] = {&inside, nullptr};
    for (const TileSelection* within : scopes) {
        SCOPED_TRACE(within != nullptr ? "selection" : "whole map");
        std::vector<Placed> expected;
        for (int row = 0; row < editor->tileRows(); ++row)
            for (int col = 0; col < editor->tileCols(); ++col) {
                const MapSlot slot = editor->readSlot(kGround, col, row);
                if (slot.tileSet == grass.tileSet && slot.shapeIndex == grass.shape &&
                    (within == nullptr || col <= 11))
                    expected.push_back({kGround, col, row, stream.tileSet, stream.shape});
            }
        testing::internal::CaptureStdout();
        const int changed = TileReplace(*editor).replace(kGround, grass, stream, within);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(changed, static_cast<int>(expected.size()));
        EXPECT_EQ(nextUndoName(), TileReplace::stepName);
        const std::vector<char> replaced = quietBytes();
        undoQuietly();
        EXPECT_EQ(quietBytes(), start);
        testing::internal::CaptureStdout();
        editor->beginStroke("Paint");
        for (const Placed& tile : expected)
            place(tile);
        editor->endStroke();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(quietBytes(), replaced);
        undoQuietly();
    }
    (void)area;
}

// The selection is a set of tiles: boxes replace, join and leave it, cut to the map.
TEST(TileSelectionTest, BoxesCombineAndAreCutToTheGrid) {
    TileSelection selection;
    selection.reset(10, 8);
    selection.combine(GridArea{-3, -2, 2, 1}, TileSelection::Combine::replace);
    EXPECT_EQ(selection.count(), 6u);
    EXPECT_EQ(selection.bounds(), (GridArea{0, 0, 2, 1}));
    selection.combine(GridArea{8, 6, 12, 12}, TileSelection::Combine::add);
    EXPECT_EQ(selection.count(), 10u);
    selection.combine(GridArea{1, 0, 9, 9}, TileSelection::Combine::subtract);
    EXPECT_EQ(selection.count(), 2u);
    EXPECT_TRUE(selection.contains(0, 1));
    EXPECT_FALSE(selection.contains(1, 1));
    selection.combine(GridArea{4, 4, 4, 4}, TileSelection::Combine::replace);
    EXPECT_EQ(selection.count(), 1u);
    selection.selectAll();
    EXPECT_EQ(selection.count(), 80u);
    selection.clear();
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_TRUE(selection.bounds().isEmpty());
}

// Each tile owns its anchor, the corner cell right of it and the two cells below it: every
// cell of a grid belongs to exactly one tile, and the anchor's centre is the tile's centre.
TEST(TileSelectionTest, EveryCellBelongsToOneTileWhoseCentreIsItsAnchors) {
    std::map<std::pair<int, int>, int> owners;
    for (int row = -3; row < 6; ++row)
        for (int col = -3; col < 6; ++col) {
            const int ac = IsoGeometry::anchorCol(col, row), ar = IsoGeometry::anchorRow(row);
            int tileX = 0, tileY = 0, cellX = 0, cellY = 0;
            centreOf(col, row, kTileWidth, tileX, tileY);
            centreOf(ac, ar, kCellWidth, cellX, cellY);
            EXPECT_EQ(std::make_pair(tileX, tileY), std::make_pair(cellX, cellY));
            EXPECT_TRUE(IsoGeometry::isAnchor(ac, ar));
            EXPECT_EQ(IsoGeometry::tileColOfAnchor(ac, ar), col);
            const int owned[4][2] = {{ac, ar}, {ac + 1, ar}, {ac - 1, ar + 1}, {ac, ar + 1}};
            for (const auto& cell : owned) {
                EXPECT_EQ(IsoGeometry::ownerTileCol(cell[0], cell[1]), col);
                EXPECT_EQ(IsoGeometry::ownerTileRow(cell[1]), row);
                ++owners[{cell[0], cell[1]}];
            }
        }
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            EXPECT_EQ((owners[{col, row}]), 1) << col << "," << row;
}

} // namespace
} // namespace editortest
