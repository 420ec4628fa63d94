/*
 * Tests the map editor's tile palette: the tile set and shape it starts on, how it lays out a grid
 * of framed shape labels for a table, how picking marks one frame, and how a tile set chooses the
 * editing layer. SetUp writes a 600-shape table into the data tree and registers it under
 * kWideSet. TearDown deletes that file again. Each test drives the palette through showTileSet,
 * pickCallback and pickPicture, then reads its public fields and the frames of its grid.
 */
#include "tests/editor/MapEditorTestSupport.h"

#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/widgets/NYM_Frame.h"
#include "engine/widgets/NYM_RowCol.h"
#include "engine/widgets/NYM_ScrollWindow.h"
#include "engine/widgets/NYM_ShapeLabel.h"

#include <vector>

using namespace editortest;

namespace {

// A tile set of our own for the palette: 600 shapes 100 pixels wide, shape 3 missing. It
// takes the slot of an unpainted tile set of the generated tree.
constexpr int kWideSet = 178;
constexpr int kWideShapes = 600;
constexpr int kMissingShape = 3;

class MapEditor1PaletteTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // The process id in the file name gives each test process its own table file, so processes
        // running side by side do not overwrite each other's.
        tableName = "Pshapes\\Test\\wide-" + std::to_string(getpid()) + ".ptb";
        fs::create_directories(fs::path(dataTree()) / "Pshapes" / "Test");
        writeWideTable(tableName);
        // This registers the path under kWideSet, so a later showTileSet(kWideSet) opens the table
        // just written. SetUp runs it after writeWideTable, so the file already exists by then.
        resources->shapeTables()->setTableName(kWideSet, tableName.c_str());
    }

    void TearDown() override {
        EditorFixture::TearDown();
        fs::remove(fs::path(dataTree()) / "Pshapes" / "Test" /
                   ("wide-" + std::to_string(getpid()) + ".ptb"));
    }

    static void writeWideTable(const std::string& path) {
        // Every shape uses the same 100 x 20 picture with all pixels at index 5. The palette has
        // 256 four-byte entries, each byte set to 0x80.
        std::vector<std::uint8_t> pixels(100 * 20, 5);
        std::vector<std::uint8_t> palette(256 * 4, 0x80);
        NYM_PicTable table(kWideShapes);
        for (int i = 0; i < kWideShapes; ++i) {
            // Slot 3 is never filled, so the table has 599 shapes and a gap at kMissingShape.
            if (i == kMissingShape)
                continue;
            auto* shape = new MGL_Shape();
            shape->setPicture(100, 20, pixels.data(), palette.data(), -1);
            table.setShape(i, shape);
        }
        // saveTable returns nonzero on success here. A failed ASSERT in this helper returns only
        // from the helper, so SetUp goes on.
        ASSERT_NE(table.saveTable(path.c_str()), 0);
    }

    // The pictures of one row of the grid, as (picture, shape) pairs.
    static std::vector<std::pair<int, int>> picturesOfRow(NYM_Widget* row) {
        std::vector<std::pair<int, int>> pictures;
        for (NYM_Widget* frame : row->asManager()->children()) {
            // Each child of a row is a frame, and the frame's first child is its label. The
            // label's clientData packs picture + shape * shapeNumberFactor. For example, picture 4
            // of shape 5 is stored as 4 + 5 * factor, which decodes back to 4 with % and to 5 with
            // /.
            auto* label = static_cast<NYM_ShapeLabel*>(frame->asManager()->children().front());
            pictures.emplace_back(label->clientData() % MapEditor1::shapeNumberFactor,
                                  label->clientData() / MapEditor1::shapeNumberFactor);
        }
        return pictures;
    }

    std::string tableName;
};

TEST_F(MapEditor1PaletteTest, StartsWithShapeTwelveInATileSetOfTheGround) {
    EXPECT_EQ(palette->currentShape, 12);
    EXPECT_EQ(palette->markedPicture, 12);
    EXPECT_EQ(palette->currentTileSet, 1);
    EXPECT_EQ(palette->currentTable, resources->shapeTables()->getTable(1));
    // The palette's root widget is as wide as the board, and its scroll window has its own fixed
    // width.
    EXPECT_EQ(palette->rootWidget()->width(), MapEditor1::boardWidth);
    EXPECT_EQ(palette->getScrollWindow()->width(), MapEditor1::scrollWidth);
}

TEST_F(MapEditor1PaletteTest, TheGridTakesTenHundredPixelShapesARowAndStopsAfterShape500) {
    palette->showTileSet(kWideSet);
    ASSERT_EQ(palette->currentTileSet, kWideSet);
    NYM_RowCol* grid = palette->getGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(palette->getScrollWindow()->children().front(), grid);
    // Capacity follows the table's size of 600, even though fewer pictures get frames.
    EXPECT_EQ(palette->frameCapacity(), kWideShapes);
    // Shapes 0 to 500 but the missing one: pictures are numbered densely.
    EXPECT_EQ(palette->pictureCount(), 500);

    const auto& rows = grid->children();
    // From picture 3 on, each shape number is one more than its picture number, because shape 3 is
    // missing.
    const std::vector<std::pair<int, int>> firstRow = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5},
                                                       {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}};
    EXPECT_EQ(picturesOfRow(rows.front()), firstRow);
    for (NYM_Widget* row : rows) {
        const auto pictures = picturesOfRow(row);
        EXPECT_LE(pictures.size(), 10u);
        for (auto [picture, shape] : pictures)
            EXPECT_LE(shape, MapEditor1::maxShapeNumber);
    }
    // The last frame is picture 499, which shows shape 500. No shape above maxShapeNumber gets a
    // frame, although the table goes on to 599.
    EXPECT_EQ(picturesOfRow(rows.back()).back(), std::make_pair(499, 500));
    auto* label =
        static_cast<NYM_ShapeLabel*>(palette->pictureFrame(4)->asManager()->children().front());
    // Labels are drawn at half the shape's size: 100 x 20 becomes 50 x 10.
    EXPECT_EQ(label->width(), 50);
    EXPECT_EQ(label->height(), 10);
    EXPECT_EQ(label->shape(), resources->shapeTables()->getTable(kWideSet)->getShape(5));
}

TEST_F(MapEditor1PaletteTest, PickingMarksOneFrameRedAndMakesItsShapeCurrent) {
    palette->showTileSet(kWideSet);
    // The second argument encodes picture 4 showing shape 5. The first argument must equal
    // pickValue for the pick to count.
    palette->pickCallback(MapEditor1::pickValue, 4 + 5 * MapEditor1::shapeNumberFactor);
    EXPECT_EQ(palette->currentShape, 5);
    EXPECT_EQ(palette->markedPicture, 4);
    NYM_Frame* marked = palette->pictureFrame(4);
    EXPECT_FALSE(marked->isTransparent());
    EXPECT_EQ(marked->colour().value(), GraphicsSystem::current()->red()->value());

    // A callback with any other first value leaves the palette unchanged.
    palette->pickCallback(MapEditor1::pickValue + 1, 7 + 8 * MapEditor1::shapeNumberFactor);
    EXPECT_EQ(palette->currentShape, 5) << "only the palette's own value picks";

    // pickPicture takes the shape first and then the picture. Marking frame 7 clears the red mark
    // from frame 4.
    palette->pickPicture(8, 7);
    EXPECT_TRUE(marked->isTransparent());
    EXPECT_FALSE(palette->pictureFrame(7)->isTransparent());
}

// A picture number without a frame, or the frames of a grid that was replaced, mark nothing.
TEST_F(MapEditor1PaletteTest, PicturesWithoutAFrameMarkNothing) {
    palette->showTileSet(kWideSet);
    palette->pickPicture(5, 4);
    // Picture 550 has no frame, because the grid ends at picture 499. The palette still records it
    // as current and marked, and the frame marked before it is cleared.
    palette->pickPicture(550, 550);
    EXPECT_EQ(palette->markedPicture, 550);
    EXPECT_EQ(palette->currentShape, 550);
    EXPECT_TRUE(palette->pictureFrame(4)->isTransparent());

    palette->pickPicture(5, 4);
    palette->showTileSet(6); // the wide grid and its frames are gone
    // After the grid is rebuilt, picking a picture with no frame must not reach the frames of the
    // old grid.
    palette->pickPicture(40, 40);
    EXPECT_EQ(palette->markedPicture, 40);
    palette->pickPicture(1, 1);
    EXPECT_FALSE(palette->pictureFrame(1)->isTransparent());
}

TEST_F(MapEditor1PaletteTest, ATileSetSetsTheLayerAndAMissingTableKeepsTheCurrentOne) {
    struct Case {
        int tileSet;
        int layer;
    };
    // Each case pairs a tile set with the layer it selects: set 6 selects ground (0), set 0
    // selects objects (1), and set 20 selects upper (2).
    for (const Case& c : {Case{6, 0}, Case{0, 1}, Case{20, 2}}) {
        palette->showTileSet(c.tileSet);
        EXPECT_EQ(editor->getCurrentLayer(), c.layer) << c.tileSet;
        EXPECT_EQ(palette->currentTileSet, c.tileSet);
    }
    NYM_PicTable* table = palette->currentTable;
    // This captures whatever the failed load prints, so it stays out of the test output.
    testing::internal::CaptureStdout();
    palette->showTileSet(177); // named, but the tree holds no such file
    testing::internal::GetCapturedStdout();
    // After the failed load, the palette keeps the last tile set that loaded (20) and its table,
    // but drops the grid.
    EXPECT_EQ(palette->currentTileSet, 20);
    EXPECT_EQ(palette->currentTable, table);
    EXPECT_EQ(palette->getGrid(), nullptr);
    EXPECT_EQ(palette->pictureCount(), 0);
    // With no grid at all, a pick still sets the current shape.
    palette->pickPicture(2, 2);
    EXPECT_EQ(palette->currentShape, 2);
}

} // namespace
