#include "editor/terrain/TerrainBrush.h"
#include "editor/terrain/PathBrush.h"
#include "editor/terrain/TerrainSeams.h"
#include "tests/editor/TerrainTestSupport.h"
#include "tools/datagen/TerrainRulesWriter.h"

#include <gtest/gtest.h>

#include <map>

using editortest::ArrayTerrainGrid;
using Point = TerrainLattice::Point;

namespace {

constexpr int kGrass = 1, kRoad = 4, kTrail = 5, kStream = 6, kShore = 8;
const TerrainTile plainGrass{kGrass, 12};

class TerrainBrushTest : public testing::Test {
protected:
    TerrainBrushTest()
        : rules(TerrainRulesWriter::demoRules({kGrass, kRoad, kTrail, kStream, kShore})),
          choices(rules) {}

    int terrain(const char* name) const { return rules.terrainIndex(name); }
    int path(const char* name) const { return rules.pathIndex(name); }

    TerrainChoices::Corners cornersAt(const TerrainGrid& grid, int col, int row) const {
        TerrainChoices::Corners corners{};
        EXPECT_TRUE(choices.cornersOf(grid.tileAt(col, row), corners));
        return corners;
    }
    int exitsAt(const TerrainGrid& grid, int col, int row, int p) const {
        return choices.exitsOf(grid.tileAt(col, row), p);
    }
    std::string seamsOf(const TerrainGrid& grid) const {
        std::string text;
        for (const auto& s : TerrainSeams::find(rules, grid))
            text += "(" + std::to_string(s.col) + "," + std::to_string(s.row) + ")-(" +
                    std::to_string(s.otherCol) + "," + std::to_string(s.otherRow) +
                    "): " + TerrainSeams::describe(rules, s) + "\n";
        return text;
    }

    TerrainRules rules;
    TerrainChoices choices;
    std::mt19937 random{7};
};

// Any sequence of terrain and path strokes on a map of the demo sets, which hold every
// combination but the opposite corners, leaves no seam; the tile under a terrain stroke
// ends all of the painted terrain.
TEST_F(TerrainBrushTest, RandomStrokesNeverLeaveASeam) {
    const int paths[] = {path("road"), path("trail"), path("stream")};
    const int terrains[] = {terrain("grass"), terrain("water")};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 script(seed);
        ArrayTerrainGrid grid(10, 20, plainGrass);
        TerrainBrush terrainBrush(choices, grid, random);
        PathBrush pathBrush(choices, grid, random);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(script); };
        for (int stroke = 0; stroke < 30; ++stroke) {
            const int col = pick(grid.cols()), row = pick(grid.rows());
            std::string what;
            if (pick(3) == 0) {
                const int t = terrains[pick(2)];
                terrainBrush.paint(TerrainBrush::cornersOfTile(col, row), t);
                const TerrainChoices::Corners all{t, t, t, t};
                EXPECT_EQ(cornersAt(grid, col, row), all) << "seed " << seed;
                what = "terrain " + std::to_string(t);
            } else {
                const int toCol = std::clamp(col + pick(5) - 2, 0, grid.cols() - 1);
                const int toRow = std::clamp(row + pick(9) - 4, 0, grid.rows() - 1);
                pathBrush.draw(col, row, toCol, toRow, paths[pick(3)]);
                what = "path";
            }
            ASSERT_EQ(seamsOf(grid), "") << "seed " << seed << " stroke " << stroke << " (" << what
                                         << " at " << col << "," << row << ")";
        }
    }
}

// Combinations the shore set lacks widen the change until every tile has a fitting one.
TEST_F(TerrainBrushTest, MissingCombinationsWidenTheChange) {
    const int g = terrain("grass"), w = terrain("water");
    struct Case {
        const char* what;
        std::vector<int> painted; // corners of the centre tile: 0 north, 1 east, 2 south, 3 west
        int ground;
        int paint;
        bool widened;
        TerrainChoices::Corners centre;
    };
    const Case cases[] = {
        {"one corner", {0}, g, w, false, {w, g, g, g}},
        {"two neighbouring corners", {0, 1}, g, w, false, {w, w, g, g}},
        {"three corners", {0, 1, 2}, g, w, false, {w, w, w, g}},
        {"north and south", {0, 2}, g, w, true, {w, w, w, w}},
        {"east and west", {1, 3}, g, w, true, {w, w, w, w}},
        {"grass at opposite corners of a lake", {1, 3}, w, g, true, {g, g, g, g}},
    };
    const TerrainTile water{kShore, 0};
    for (const Case& c : cases) {
        ArrayTerrainGrid grid(8, 16, c.ground == g ? plainGrass : water);
        TerrainBrush brush(choices, grid, random);
        const Point centre = TerrainLattice::ofTile(3, 7);
        std::vector<Point> vertices;
        for (int k : c.painted)
            vertices.push_back(TerrainLattice::corner(centre, k));
        const TerrainBrush::Result result = brush.paint(vertices, c.paint);
        EXPECT_EQ(result.widened, c.widened) << c.what;
        EXPECT_FALSE(result.incomplete) << c.what;
        EXPECT_EQ(cornersAt(grid, 3, 7), c.centre) << c.what;
        EXPECT_EQ(seamsOf(grid), "") << c.what;
    }
}

// A terrain without a way to its neighbour (no transition between them) stops widening
// and says so instead of flooding the map.
TEST_F(TerrainBrushTest, TerrainWithoutTransitionsIsReportedNotFlooded) {
    TerrainRules twoGrounds = TerrainRulesWriter::demoRules({1, 3});
    const TerrainChoices limited(twoGrounds);
    ArrayTerrainGrid grid(30, 60, plainGrass);
    TerrainBrush brush(limited, grid, random);
    const TerrainBrush::Result result =
        brush.paint(TerrainBrush::cornersOfTile(10, 30), twoGrounds.terrainIndex("stony"));
    EXPECT_TRUE(result.incomplete);
    EXPECT_LE(grid.writes, TerrainBrush::maxWidenedTiles * 4);
}

// All four corners alike give the plain ground, never a road over it, and equal variants
// are chosen by their weights.
TEST_F(TerrainBrushTest, AgreeingCornersGivePlainGroundByWeight) {
    const int g = terrain("grass");
    std::map<int, int> picks;
    TerrainTile chosen;
    for (int k = 0; k < 5200; ++k) {
        ASSERT_TRUE(choices.pickPlain({g, g, g, g}, TerrainTile{}, random, chosen));
        ASSERT_EQ(chosen.tileSet, kGrass);
        ++picks[chosen.shape];
    }
    const double plainToFeatured = double(picks[12]) / double(std::max(1, picks[0]));
    EXPECT_GT(plainToFeatured, 4.0);
    EXPECT_LT(plainToFeatured, 9.0);
    // A tile that already fits stays.
    ASSERT_TRUE(choices.pickPlain({g, g, g, g}, TerrainTile{kGrass, 3}, random, chosen));
    EXPECT_EQ(chosen, (TerrainTile{kGrass, 3}));
}

// Each tile of a path gets the piece whose exits join its neighbours.
TEST_F(TerrainBrushTest, PathPiecesFollowTheirNeighbours) {
    ArrayTerrainGrid grid(10, 20, plainGrass);
    PathBrush brush(choices, grid, random);
    const int road = path("road");
    constexpr int ne = 1, se = 2, sw = 4, nw = 8;
    // Along the south-east axis: a straight run with an end piece at each end.
    const Point start = TerrainLattice::ofTile(2, 8);
    const Point end{start.u + 3, start.v};
    int col = 0, row = 0, endCol = 0, endRow = 0;
    TerrainLattice::toTile(end, endCol, endRow);
    brush.draw(2, 8, endCol, endRow, road);
    EXPECT_EQ(exitsAt(grid, 2, 8, road), se);
    TerrainLattice::toTile({start.u + 1, start.v}, col, row);
    EXPECT_EQ(exitsAt(grid, col, row, road), se | nw);
    EXPECT_EQ(exitsAt(grid, endCol, endRow, road), nw);
    // A branch to the north-east from the middle makes a junction; crossing makes a cross.
    TerrainLattice::toTile({start.u + 1, start.v + 1}, endCol, endRow);
    brush.draw(col, row, endCol, endRow, road);
    EXPECT_EQ(exitsAt(grid, col, row, road), se | nw | ne);
    TerrainLattice::toTile({start.u + 1, start.v - 1}, endCol, endRow);
    brush.draw(col, row, endCol, endRow, road);
    EXPECT_EQ(exitsAt(grid, col, row, road), se | nw | ne | sw);
    EXPECT_EQ(seamsOf(grid), "");
    // Another path does not cross it.
    const PathBrush::Result crossing = brush.draw(endCol, endRow, col, row, path("trail"));
    EXPECT_TRUE(crossing.blocked);
    EXPECT_EQ(exitsAt(grid, col, row, road), se | nw | ne | sw);
}

// Water painted over a road cuts it: the pieces beside the water become ends.
TEST_F(TerrainBrushTest, TerrainOverAPathCutsIt) {
    ArrayTerrainGrid grid(10, 20, plainGrass);
    PathBrush paths(choices, grid, random);
    const Point start = TerrainLattice::ofTile(2, 8);
    int endCol = 0, endRow = 0, midCol = 0, midRow = 0;
    TerrainLattice::toTile({start.u + 6, start.v}, endCol, endRow);
    TerrainLattice::toTile({start.u + 3, start.v}, midCol, midRow);
    paths.draw(2, 8, endCol, endRow, path("road"));
    TerrainBrush terrainBrush(choices, grid, random);
    terrainBrush.paint(TerrainBrush::cornersOfTile(midCol, midRow), terrain("water"));
    EXPECT_EQ(seamsOf(grid), "");
    int col = 0, row = 0;
    TerrainLattice::toTile({start.u + 1, start.v}, col, row);
    EXPECT_EQ(exitsAt(grid, col, row, path("road")), 8) << "a bend or straight became an end";
    EXPECT_EQ(exitsAt(grid, 2, 8, path("road")), 2) << "the far end keeps its piece";
}

// The seam check finds what hand painting leaves: a water corner against grass, a road
// that ends at an edge.
TEST_F(TerrainBrushTest, SeamCheckFindsHandPaintedSeams) {
    ArrayTerrainGrid grid(6, 12, plainGrass);
    EXPECT_TRUE(TerrainSeams::find(rules, grid).empty());
    grid.setTile(2, 6, TerrainTile{kShore, 5}); // a water corner in the middle of grass
    const auto corner = TerrainSeams::find(rules, grid);
    ASSERT_FALSE(corner.empty());
    EXPECT_FALSE(corner[0].atEdge);
    EXPECT_NE(TerrainSeams::describe(rules, corner[0]).find("water against grass"),
              std::string::npos);
    grid.setTile(2, 6, plainGrass);
    grid.setTile(1, 1, TerrainTile{kRoad, 0}); // a straight road piece alone
    const auto edges = TerrainSeams::find(rules, grid);
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_TRUE(edges[0].atEdge);
    grid.setTile(1, 1, TerrainTile{60, 0}); // a tile the rules do not know
    EXPECT_TRUE(TerrainSeams::find(rules, grid).empty());
    // Grounds no tile joins meet with a hard edge by choice: no seam.
    const TerrainRules withScrub = TerrainRulesWriter::demoRules({kGrass, 2, kShore});
    grid.setTile(1, 1, TerrainTile{2, 12});
    EXPECT_TRUE(TerrainSeams::find(withScrub, grid).empty());
}

} // namespace
