/*
 * Tests how NPCSprite chooses a figure from its animation number. One range selects an NPC shape
 * table that is split into two 16-frame animations, 300 and above select a still figure, and
 * numbers in between, negatives, or numbers past the still figures give no figure. It also checks
 * how long each animation is shown before the sprite switches, that a table too short for a second
 * animation keeps playing the first, and that an NPC source placed in the editor stands on its
 * tile as a sprite. The suite first writes two extra NPC tables into the shared data tree.
 */
#include "tests/editor/MapEditorTestSupport.h"

#include "editor/NPCSprite.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "tools/datagen/FigurePainter.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/PictureTableWriter.h"

#include <vector>

namespace editortest {
namespace {

// With only ten shapes, this table cannot fill a second animation.
constexpr int kShortNpc = 5; // an NPC table of only ten shapes
constexpr int kShortFrames = 10;
constexpr int kLastNpc = 287; // the last shape table, 1528

// Writes an NPC table into the shared tree under a temporary name first, so test processes
// running side by side never read half a file.
void ensureNpcTable(int npc, int frames) {
    // A table already written by an earlier run or a parallel process is reused unchanged.
    const fs::path path = DataTreeGenerator::npcTableFile(dataTree(), npc);
    if (fs::exists(path))
        return;
    // Seeding the noise from the NPC number makes the same table come out every time.
    std::vector<ShapeArt> shapes = FigurePainter::npcFrames(Noise(77u + npc), npc);
    shapes.resize(static_cast<std::size_t>(frames));
    // The process id keeps parallel writers apart; renaming the finished file into place means a
    // reader sees either no table or the whole one.
    const fs::path scratch = path.string() + ".tmp" + std::to_string(getpid());
    ASSERT_TRUE(PictureTableWriter::write(scratch.string(), shapes));
    fs::rename(scratch, path);
}

class NpcSpriteTest : public EditorFixture {
protected:
    static void SetUpTestSuite() {
        ensureNpcTable(kShortNpc, kShortFrames);
        // Two full animations' worth of frames, enough for the last table to have both animations.
        ensureNpcTable(kLastNpc, 2 * NPCSprite::framesPerAnimation);
    }

    std::unique_ptr<NPCSprite> sprite(int animNumber) {
        return std::make_unique<NPCSprite>(editor->getMap(), 96, 48, animNumber);
    }

    NYM_Shape* tableShape(int table, int shape) {
        return resources->shapeTables()->getShape(table, shape);
    }

    // Advances the animation shown and returns how many marks each showing lasted, for the
    // first `showings` switches.
    static std::vector<int> marksPerShowing(NPCSprite& npc, int showings) {
        std::vector<int> runs;
        int marks = 0;
        int playing = npc.isPlayingSecond();
        int left = npc.getLoopsLeft();
        // The 10000-step cap ends the loop even if the sprite never switches.
        for (int step = 0; step < 10000 && static_cast<int>(runs.size()) < showings; ++step) {
            // The shape shown is the animation currently playing, so advancing it drives the loop
            // counter.
            static_cast<NYM_AnimatedShape*>(npc.getShape())->advance();
            if (npc.isPlayingSecond() != playing) {
                runs.push_back(marks + 1);
                marks = 0;
            } else if (npc.getLoopsLeft() != left) {
                ++marks;
            }
            playing = npc.isPlayingSecond();
            left = npc.getLoopsLeft();
        }
        return runs;
    }
};

// Animation 0 uses the first NPC table: shapes 0 to 15 make the first animation and 16 to 31 the
// second. The first plays while the second waits idle.
TEST_F(NpcSpriteTest, AnimationNumbersChooseTableStillFigureOrNothing) {
    const int firstNpc = TileCatalogue::firstNpcTable;
    {
        auto npc = sprite(0);
        EXPECT_EQ(npc->isAnimated(), 1);
        ASSERT_NE(npc->getFirstAnimation(), nullptr);
        ASSERT_NE(npc->getSecondAnimation(), nullptr);
        EXPECT_EQ(npc->getShape(), npc->getFirstAnimation());
        EXPECT_EQ(npc->getFirstAnimation()->getFrameCount(), 16);
        EXPECT_EQ(npc->getSecondAnimation()->getFrameCount(), 16);
        EXPECT_EQ(npc->getFirstAnimation()->getFrame(0), tableShape(firstNpc, 0));
        EXPECT_EQ(npc->getSecondAnimation()->getFrame(0), tableShape(firstNpc, 16));
        EXPECT_EQ(npc->getShapeOffsetY(), 35);
        EXPECT_FALSE(npc->getFirstAnimation()->isIdle());
        EXPECT_TRUE(npc->getSecondAnimation()->isIdle());
        EXPECT_FALSE(npc->getFirstAnimation()->isDrawDriven());
    }
    {
        auto npc = sprite(kLastNpc);
        ASSERT_NE(npc->getFirstAnimation(), nullptr) << "287 is the last table, 1528";
        EXPECT_EQ(npc->getFirstAnimation()->getFrame(3), tableShape(1528, 3));
    }
    // 288 to 299 and negative numbers give no figure, and loopEnded must cope with a sprite that
    // has no animations.
    for (int missing : {288, 293, 299, -4}) {
        auto npc = sprite(missing);
        EXPECT_EQ(npc->getShape(), nullptr) << missing;
        EXPECT_EQ(npc->getFirstAnimation(), nullptr);
        npc->loopEnded(); // harmless without animations
    }
    {
        auto npc = sprite(300);
        EXPECT_EQ(npc->isAnimated(), 0);
        ASSERT_NE(npc->getShape(), nullptr);
        // 300 gives shape 0 of the still set, and loopEnded does not change it.
        EXPECT_EQ(npc->getShape(), tableShape(TileCatalogue::stillNpcTileSet, 0));
        EXPECT_EQ(npc->getFirstAnimation(), nullptr);
        npc->loopEnded();
        EXPECT_EQ(npc->getShape(), tableShape(TileCatalogue::stillNpcTileSet, 0));
    }
    EXPECT_EQ(sprite(100000)->getShape(), nullptr) << "beyond the still figures";
}

// The first animation is shown for 2 marks at the start. Every showing of the second lasts 1 mark,
// and every later showing of the first lasts 2 to 5.
TEST_F(NpcSpriteTest, MarksRunTwoOneThenTwoToFiveOne) {
    auto npc = sprite(0);
    const std::vector<int> runs = marksPerShowing(*npc, 12);
    ASSERT_EQ(runs.size(), 12u);
    EXPECT_EQ(runs[0], 2) << "the first animation at the start";
    for (std::size_t i = 1; i < runs.size(); i += 2)
        EXPECT_EQ(runs[i], 1) << "the second animation, showing " << i;
    for (std::size_t i = 2; i < runs.size(); i += 2) {
        EXPECT_GE(runs[i], 2) << i;
        EXPECT_LE(runs[i], 5) << i;
    }
    // The animation not shown stands still.
    EXPECT_EQ(npc->getShape(), npc->getFirstAnimation());
    EXPECT_TRUE(npc->getSecondAnimation()->isIdle());
}

// Without a second animation, 200 advances never switch the sprite, and its loop counter stays at
// 1 or more.
TEST_F(NpcSpriteTest, ATenShapeTableHasNoSecondAnimationAndKeepsTheFirst) {
    auto npc = sprite(kShortNpc);
    ASSERT_NE(npc->getFirstAnimation(), nullptr);
    EXPECT_EQ(npc->getFirstAnimation()->getFrameCount(), kShortFrames);
    EXPECT_EQ(npc->getSecondAnimation(), nullptr);
    for (int step = 0; step < 200; ++step)
        npc->getFirstAnimation()->advance();
    EXPECT_EQ(npc->isPlayingSecond(), 0);
    EXPECT_EQ(npc->getShape(), npc->getFirstAnimation());
    EXPECT_GE(npc->getLoopsLeft(), 1);
}

TEST_F(NpcSpriteTest, AnNpcSourceStandsOnItsTileAsAFigure) {
    testing::internal::CaptureStdout();
    editor->addNpcSource(3, 4, "Oren", 2, 0);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("========== NPC label = 'Oren', x,y=3,4\n"), std::string::npos);
    ASSERT_EQ(editor->getMap()->getSprites().size(), 1u);
    NYM_BaseSprite* figure = editor->getMap()->getSprites().front();
    int x = 0, y = 0;
    // A tile's figure stands at the screen point of the cell with doubled coordinates: tile (3,4)
    // maps to cell (6,8).
    editor->getMap()->cellToScreen(2 * 3, 2 * 4, x, y);
    EXPECT_EQ(figure->getX(), x);
    EXPECT_EQ(figure->getY(), y);
    // An NPC source's figure has the sprite id -1.
    EXPECT_EQ(figure->getSpriteId(), -1);
    EXPECT_NE(dynamic_cast<NPCSprite*>(figure), nullptr);

    // The first column of an even row lies half a cell left of the map: the figure is kept
    // at its edge and still removed with its source.
    testing::internal::CaptureStdout();
    editor->addNpcSource(0, 2, "Edge", 1, 300);
    editor->deleteNpcSource(0, 2);
    editor->deleteNpcSource(3, 4);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Deleting NPC sprite!!!!!!\n"),
              std::string::npos);
    EXPECT_TRUE(editor->getMap()->getSprites().empty());
    // Deleting the source removes both its sprite and the source itself.
    EXPECT_EQ(editor->findNpcSource(3, 4), nullptr);
}

} // namespace
} // namespace editortest
