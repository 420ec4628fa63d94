/*
 * Drives the terrain and path brushes through real mouse events on a full editor map. Results are
 * checked through saved bytes, the undo list and the seam lint. SetUp loads the standard rules
 * file and reseeds the session, so each test starts from the same rules and random state. drag
 * selects a tool, then presses, moves and releases the pointer across tile points. seams counts
 * the seam warnings that remain afterwards.
 */
#include "tests/editor/EditStepTestSupport.h"

#include "editor/MapLint.h"
#include "editor/terrain/TerrainSeamLint.h"
#include "editor/terrain/TerrainSession.h"
#include "editor/tools/ToolRegistry.h"

#include <fstream>
#include <random>

using namespace editortest;

namespace {

// Ground, road, trail, stream and shore sets beside what the editor needs to start.
const std::string& terrainTree() {
    // Built on the first call only; later calls return the same root without rebuilding the tree.
    static const std::string tree = [] {
        const fs::path root = fs::path(KV_BINARY_DIR) / "editor-test-tree-terrain";
        testsupport::makeDataTree(root.string(), {0, 1, 4, 5, 6, 8, 180});
        return root.string();
    }();
    return tree;
}

class TerrainSessionTest : public EditStepFixture {
protected:
    const std::string& treeRoot() const override { return terrainTree(); }

    void SetUp() override {
        EditStepFixture::SetUp();
        session = editor->terrainSession();
        ASSERT_NE(session, nullptr);
        // Stops the test at once with the parser's message if the standard rules cannot be read.
        ASSERT_TRUE(session->loadRules(TerrainRules::fileName)) << session->rulesError();
        // A fixed seed keeps the session's random tile choices the same on every run.
        session->reseed(3);
    }
    void TearDown() override {
        // Restores the default tool so the next test does not start with a brush selected.
        editor->setTool(ToolRegistry::defaultTool());
        EditStepFixture::TearDown();
    }

    // A drag with `tool` from tile to tile.
    void drag(const char* tool, std::vector<std::pair<int, int>> tiles) {
        editor->setTool(*ToolRegistry::find(tool));
        GraphicsSystem* system = GraphicsSystem::current();
        int x = 0, y = 0;
        tilePoint(tiles[0].first, tiles[0].second, x, y);
        system->leftButtonDown(x, y);
        for (std::size_t k = 1; k < tiles.size(); ++k) {
            tilePoint(tiles[k].first, tiles[k].second, x, y);
            system->mouseMove(x, y);
        }
        system->leftButtonUp(x, y);
    }

    std::size_t seams() {
        // Counts only warning-level terrainSeam findings, judged against the session's current
        // rules.
        return TerrainSeamLint::check(*editor, session->rules(), MapLint::terrainSeam,
                                      LintFinding::Severity::warning)
            .size();
    }

    TerrainSession* session = nullptr;
};

// Strokes of both tools on the real map: no seams, one undo step each, and undo and redo
// give back the exact bytes a save writes.
TEST_F(TerrainSessionTest, StrokesAreOneExactStepWithoutSeams) {
    // Seed 11 makes the ten strokes the same on every run; pick returns a value from 0 to n - 1.
    std::mt19937 script(11);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(script); };
    const int water = session->rules().terrainIndex("water");
    int changed = 0;
    for (int stroke = 0; stroke < 10; ++stroke) {
        const bool terrain = stroke % 2 == 0;
        const std::vector<char> before = savedBytes();
        std::vector<std::pair<int, int>> tiles;
        // Tiles the 640 by 480 test window shows.
        int col = 1 + pick(4), row = 2 + pick(14);
        // The start tile is in columns 1..4 and rows 2..15. Each step moves at most one column and
        // two rows, clamped to columns 0..5 and rows 0..17.
        for (int k = 0; k < 4; ++k) {
            tiles.push_back({col, row});
            col = std::clamp(col + pick(3) - 1, 0, 5);
            row = std::clamp(row + pick(5) - 2, 0, 17);
        }
        // Even strokes paint terrain: one in three uses terrain 0 and the rest use water. Odd
        // strokes lay a randomly picked path.
        if (terrain)
            session->setTerrain(pick(3) == 0 ? 0 : water);
        else
            session->setPath(pick(static_cast<int>(session->rules().paths().size())));
        drag(terrain ? "terrain" : "path", tiles);
        EXPECT_EQ(seams(), 0u) << "stroke " << stroke;
        const std::vector<char> after = savedBytes();
        // A stroke that leaves the saved bytes unchanged has no undo step to check.
        if (after == before)
            continue;
        ++changed;
        EXPECT_EQ(nextUndoName(), terrain ? "Terrain" : "Path");
        expectOneStepBetween(before, after);
    }
    // At least 6 of the 10 strokes must change the map, so most strokes reach the undo checks.
    EXPECT_GE(changed, 6);
}

// The chosen tiles block as their edge codes say, as any placement does.
TEST_F(TerrainSessionTest, WaterBlocksItsCells) {
    // The walk cell anchored by tile 3,8; it starts unblocked, so the change after painting can be
    // seen.
    const auto [col, row] = MapLint::anchorCell(3, 8);
    EXPECT_NE(editor->getMap()->walkCode(col, row), MapEditor::blockedWalkCode);
    session->setTerrain(session->rules().terrainIndex("water"));
    drag("terrain", {{3, 8}});
    EXPECT_EQ(editor->getMap()->walkCode(col, row), MapEditor::blockedWalkCode);
    editor->undo();
    EXPECT_NE(editor->getMap()->walkCode(col, row), MapEditor::blockedWalkCode);
}

// A damaged rules file is refused with its line; the brushes then change nothing.
TEST_F(TerrainSessionTest, DamagedRulesTurnTheBrushesOff) {
    const fs::path bad = fs::temp_directory_path() / "kv-terrains-bad.txt";
    std::ofstream(bad) << "terrain grass #00ff00\ncorners 8 900 grass grass grass grass\n";
    EXPECT_FALSE(session->loadRules(bad.string()));
    EXPECT_NE(session->rulesError().find("line 2: shape \"900\""), std::string::npos)
        << session->rulesError();
    // The file is no longer needed once loadRules has refused it.
    fs::remove(bad);
    const std::vector<char> before = savedBytes();
    drag("terrain", {{10, 10}, {11, 10}});
    // Nothing saved changes and no undo entry appears, so after a failed load the brushes do
    // nothing.
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(nextUndoName(), "");
}

} // namespace
