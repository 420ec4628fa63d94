#include "tests/editor/EditStepTestSupport.h"

#include <set>

namespace editortest {
namespace {

constexpr int kGround = 0;
constexpr int kGrass = 1; // ground; the fixture fills the map with its shape 12
constexpr int kFirstRow = 1, kLastRow = 16, kFirstCol = 1, kLastCol = 5;

class TileBrushTest : public EditStepFixture {
protected:
    // Grass shapes 2..6 chosen in the palette, 2 as the current one.
    const std::vector<int> variants{2, 3, 4, 5, 6};

    void chooseVariants() {
        choose(kGrass, variants.front());
        for (std::size_t i = 1; i < variants.size(); ++i)
            palette->toggleChosen(variants[i], variants[i]);
        ASSERT_EQ(palette->chosenShapes(), variants);
    }

    int groundShape(int col, int row) { return editor->readSlot(kGround, col, row).shapeIndex; }
};

// A plain pick chooses one shape again; a second toggle takes a shape away.
TEST_F(TileBrushTest, TogglingChoosesSeveralAndAPlainPickOneAgain) {
    chooseVariants();
    palette->toggleChosen(4, 4);
    EXPECT_EQ(palette->chosenShapes(), (std::vector<int>{2, 3, 5, 6}));
    palette->setExtendingChoice(false);
    palette->pickCallback(MapEditor1::pickValue, 7 * MapEditor1::shapeNumberFactor + 7);
    EXPECT_EQ(palette->chosenShapes(), (std::vector<int>{7}));
    palette->setExtendingChoice(true);
    palette->pickCallback(MapEditor1::pickValue, 9 * MapEditor1::shapeNumberFactor + 9);
    palette->setExtendingChoice(false);
    EXPECT_EQ(palette->chosenShapes(), (std::vector<int>{7, 9}));
    choose(6, 1);
    EXPECT_EQ(palette->chosenShapes(), (std::vector<int>{1})) << "another tile set, one tile";
}

// Several chosen tiles are painted side by side from the tile under the pointer, on either
// row parity, as one step.
TEST_F(TileBrushTest, SeveralChosenTilesPaintSideBySide) {
    chooseVariants();
    for (int row : {20, 21}) {
        int x = 0, y = 0;
        tilePoint(10, row, x, y);
        testing::internal::CaptureStdout();
        editor->paintTile(x, y);
        testing::internal::GetCapturedStdout();
        for (std::size_t i = 0; i < variants.size(); ++i)
            EXPECT_EQ(groundShape(10 + static_cast<int>(i), row), variants[i]) << row;
        EXPECT_EQ(groundShape(15, row), 12);
    }
    EXPECT_EQ(palette->currentShape, 2) << "the current shape is left as chosen";
}

// Random mode places only chosen shapes, mixes them, and Undo and Redo give back exactly the
// painted tiles, whatever the dice do afterwards.
TEST_F(TileBrushTest, RandomModePaintsOnlyChosenShapesAndReplaysExactly) {
    chooseVariants();
    editor->brush().setRandom(true);
    editor->brush().setBaseSeed(7);
    const std::vector<char> before = savedBytes();
    testing::internal::CaptureStdout();
    // The strokes stay inside the view: the test's pointer goes through it.
    for (int row = kFirstRow; row <= kLastRow; ++row)
        strokeAcrossRow(row, kFirstCol, kLastCol);
    testing::internal::GetCapturedStdout();
    std::set<int> used;
    for (int row = kFirstRow; row <= kLastRow; ++row)
        for (int col = kFirstCol; col <= kLastCol; ++col) {
            const int shape = groundShape(col, row);
            EXPECT_NE(std::find(variants.begin(), variants.end(), shape), variants.end())
                << col << "," << row << " holds " << shape;
            used.insert(shape);
        }
    EXPECT_EQ(used.size(), variants.size()) << "80 tiles use every variant";
    std::set<std::vector<int>> strokes;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        std::vector<int> shapes;
        for (int col = kFirstCol; col <= kLastCol; ++col)
            shapes.push_back(groundShape(col, row));
        strokes.insert(shapes);
    }
    EXPECT_GT(strokes.size(), 12u) << "strokes do not repeat each other";
    const std::vector<char> painted = savedBytes();
    testing::internal::CaptureStdout();
    for (int row = kFirstRow; row <= kLastRow; ++row)
        editor->undo();
    EXPECT_EQ(savedBytes(), before);
    for (int row = kFirstRow; row <= kLastRow; ++row)
        editor->redo();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(savedBytes(), painted);
    editor->brush().setRandom(false);
}

} // namespace
} // namespace editortest
