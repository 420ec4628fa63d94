/*
 * Checks the map-lint rules and the kvmap lint command. The first test reuses one shared editor
 * for every case. paintBase lays a fully walkable ground map with one link, the case's spoil
 * function adds one kind of fault, and MapLint::check must return exactly the expected rules and
 * cells, in that order. The second test reads the unreachable region straight from
 * MapReachability, starting from MapLint::linkCells, and ties it to the walk grid. The tool test
 * writes two maps into the pipeline tree, runs kvmap lint on them, and compares the JSON report
 * with a checked-in file, the text output with that file's findings, and the exit status with what
 * it expects.
 */
#include "PipelineTestSupport.h"

#include "editor/MapLint.h"
#include "editor/MapReachability.h"
#include "editor/MonsterSource.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace kvmaptest;

namespace {

// Objects are placed by tile but findings name cells. The expectations put tile (x, y) at cell
// (2x, 2y) on even tile rows and at (2x + 1, 2y) on odd ones, so tile (4, 3) is cell (9, 6) and
// tile (2, 6) is cell (4, 12).
constexpr int kWidth = 20;  // cells: 10 tiles
constexpr int kHeight = 16; // cells: 8 tiles

// One finding as the test compares it: the rule name and the cell, leaving the message aside.
struct Expected {
    std::string rule;
    int col;
    int row;
};

// A 20 x 16 ground map, every cell walkable, with a link at tile (1, 2) to castle.map.
void paintBase(EditorOnTree& tree) {
    // Every cell's walk code is set after painting, so only the blocked cells a case sets itself
    // stop movement.
    tree.paintGround(kWidth, kHeight);
    NYM_IsoMap* map = tree.editor()->getMap();
    for (int row = 0; row < kHeight; ++row)
        for (int col = 0; col < kWidth; ++col)
            map->setWalkCode(col, row, MapEditor::passableWalkCode);
    // This link, at cell (2, 4), is where reachability starts, so a part of the map walled off
    // from it is reported as unreachable.
    tree.editor()->addMapLink(new MapLink(1, 2, "Gate", "castle.map", "south"));
}

// Goes straight to the editor's NPC list rather than through an editor call, so a test can put an
// NPC outside the map or leave its name empty.
void addNpc(MapEditor& editor, int col, int row, const char* name) {
    auto* npc = new NpcSource();
    npc->x = col;
    npc->y = row;
    npc->name = name;
    editor.getNpcSources().addHead(npc);
}

// The clean case finds "Maps\\Meadow.MAP" among these map files and "ORC" among these monster ids,
// so lookups ignore case and a leading folder.
MapLint::Context context() {
    MapLint::Context c;
    c.mapFiles = {"castle.map", "meadow.map"};
    c.monsterIds = {"orc", "wlf"};
    return c;
}

// One small map per rule, built through the editor core, and what the checks must find.
TEST(MapLintTest, EachRuleFindsItsFaultAtItsCell) {
    EditorOnTree& tree = EditorOnTree::instance();
    struct Case {
        const char* name;
        std::function<void(MapEditor&, NYM_IsoMap&)> spoil;
        std::vector<Expected> expected;
    };
    // Each expected list follows the order check returns its findings, by row and then by column,
    // e.g. cell (9, 2) before (6, 8).
    const std::vector<Case> cases = {
        {"clean: a monster, an NPC, treasures, a link to a map found in any case",
         [](MapEditor& e, NYM_IsoMap&) {
             e.setMonsterSource(3, 4, "ORC", 2);
             addNpc(e, 4, 3, "Mira");
             e.setTreasure(2, 5, 7);
             // Treasure number -1 may appear twice without a finding, unlike 7 in the duplicate
             // case.
             e.setTreasure(6, 5, -1);
             e.setTreasure(7, 5, -1);
             e.addMapLink(new MapLink(5, 1, "Back", "Maps\\Meadow.MAP", "ford"));
         },
         {}},
        {"link to a map not in Maps/, and one without a destination",
         [](MapEditor& e, NYM_IsoMap&) {
             e.addMapLink(new MapLink(4, 3, "Lost", "nowhere.map", "x"));
             // An empty destination is reported under the same rule as a map that is not found.
             e.addMapLink(new MapLink(2, 6, "Blank", "", "x"));
         },
         {{MapLint::linkDestinationMissing, 9, 6}, {MapLint::linkDestinationMissing, 4, 12}}},
        {"objects outside the map",
         [](MapEditor& e, NYM_IsoMap&) {
             // As an older file holds them: the editor itself places nothing there.
             addNpc(e, 12, 3, "Far");
             // Added through the list rather than setMonsterSource, so it can sit at tile row 9,
             // past the map's 8 tile rows.
             auto* monster = new MonsterSource();
             monster->x = 2;
             monster->y = 9;
             monster->monsterId = "orc";
             monster->setNumber = 1;
             e.getMonsterSources().addHead(monster);
         },
         {{MapLint::objectOutsideMap, 25, 6}, {MapLint::objectOutsideMap, 5, 18}}},
        {"a monster source and a treasure on blocked cells",
         [](MapEditor& e, NYM_IsoMap& m) {
             e.setMonsterSource(3, 4, "orc", 2);
             // Cell (6, 8) is the cell of the monster source at tile (3, 4), and cell (9, 2) below
             // is the cell of the treasure at tile (4, 1).
             m.setWalkCode(6, 8, MapEditor::blockedWalkCode);
             e.setTreasure(4, 1, -2);
             m.setWalkCode(9, 2, MapEditor::blockedWalkCode);
         },
         {{MapLint::objectOnBlockedCell, 9, 2}, {MapLint::objectOnBlockedCell, 6, 8}}},
        // Two blocked rows are a wall: a cell's neighbours reach two rows down.
        {"a wall that cuts off the south of the map",
         [](MapEditor&, NYM_IsoMap& m) {
             // Rows 9 and 10 blocked across the full width leave the link's cell (2, 4) on the
             // north side. Everything from row 11 down becomes one region, reported at its first
             // cell (0, 11).
             for (int col = 0; col < kWidth; ++col) {
                 m.setWalkCode(col, 9, MapEditor::blockedWalkCode);
                 m.setWalkCode(col, 10, MapEditor::blockedWalkCode);
             }
         },
         {{MapLint::unreachableRegion, 0, 11}}},
        {"one blocked row is no wall",
         [](MapEditor&, NYM_IsoMap& m) {
             // With a single blocked row, cells above it still reach the cells two rows below, so
             // no finding is expected.
             for (int col = 0; col < kWidth; ++col)
                 m.setWalkCode(col, 9, MapEditor::blockedWalkCode);
         },
         {}},
        {"a unique treasure number used twice",
         [](MapEditor& e, NYM_IsoMap&) {
             e.setTreasure(2, 5, 7);
             // Reusing number 7 gives a single finding at cell (5, 10), the tile (2, 5) of the
             // first treasure; number 8 is used only once.
             e.setTreasure(4, 1, 7);
             e.setTreasure(6, 6, 8);
         },
         {{MapLint::duplicateUniqueTreasure, 5, 10}}},
        {"an NPC without a name",
         [](MapEditor& e, NYM_IsoMap&) { addNpc(e, 4, 3, ""); },
         {{MapLint::npcWithoutName, 9, 6}}},
        {"a monster the table lacks",
         [](MapEditor& e, NYM_IsoMap&) { e.setMonsterSource(3, 4, "ghost", 31); },
         {{MapLint::unknownMonster, 6, 8}}},
        // Tiles touching only at a corner make one hole; a hole at the map's edge counts.
        {"tiles left without ground",
         [](MapEditor&, NYM_IsoMap& m) {
             // Tiles (3, 4) and (4, 5) share only a corner, yet they form one hole of 2 tiles,
             // reported at cell (6, 8). Tile (0, 7) on the left edge makes a second hole, at cell
             // (1, 14).
             m.setCell(3, 4, NYM_TiledMap::groundLayerNumber, nullptr);
             m.setCell(4, 5, NYM_TiledMap::groundLayerNumber, nullptr);
             m.setCell(0, 7, NYM_TiledMap::groundLayerNumber, nullptr);
         },
         {{MapLint::groundHole, 6, 8}, {MapLint::groundHole, 1, 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paintBase(tree);
        // The spoil function receives both the editor and its map, so a case can use editor calls
        // or set walk codes and cells directly.
        c.spoil(*tree.editor(), *tree.editor()->getMap());
        const std::vector<LintFinding> findings = MapLint::check(*tree.editor(), context());
        std::vector<Expected> got;
        for (const LintFinding& f : findings)
            got.push_back({f.rule, f.col, f.row});
        // On a count mismatch the first finding's message is printed, to show what was found
        // instead.
        ASSERT_EQ(got.size(), c.expected.size()) << (findings.empty() ? "" : findings[0].message);
        // Only the ground-hole case expects two findings that start with groundHole, so the
        // message text, including the tile count, is checked there alone.
        if (c.expected.size() == 2 && c.expected[0].rule == MapLint::groundHole) {
            EXPECT_EQ(findings[0].message, "2 tiles without ground from cell (6, 8)");
        }
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].rule, c.expected[k].rule);
            EXPECT_EQ(got[k].col, c.expected[k].col) << findings[k].message;
            EXPECT_EQ(got[k].row, c.expected[k].row) << findings[k].message;
            EXPECT_FALSE(findings[k].message.empty());
        }
    }
}

// The unreachable region's size and the walk grid it is read from are the walk-grid
// utility's: every cell of the region is walkable there and cut off from the link.
TEST(MapLintTest, UnreachableRegionsCountTheCellsCutOffFromEveryLink) {
    EditorOnTree& tree = EditorOnTree::instance();
    paintBase(tree);
    NYM_IsoMap& map = *tree.editor()->getMap();
    // A closed ring of two-row-thick walls around a pocket in the middle of the map.
    for (int row = 5; row <= 12; ++row)
        for (int col = 10; col <= 16; ++col)
            if (row <= 6 || row >= 11 || col == 10 || col == 16)
                map.setWalkCode(col, row, MapEditor::blockedWalkCode);
    // The link cells are where reachability starts; only the base link at cell (2, 4) exists here,
    // outside the ring.
    const MapReachability reach(map, MapLint::linkCells(*tree.editor()));
    ASSERT_EQ(reach.unreachableRegions().size(), 1u);
    // The ring leaves rows 7 to 10 and columns 11 to 15 open: 5 columns by 4 rows, with (11, 7) as
    // the region's first cell.
    const MapReachability::Region region = reach.unreachableRegions()[0];
    EXPECT_EQ(region.col, 11);
    EXPECT_EQ(region.row, 7);
    EXPECT_EQ(region.size, 5 * 4);
    // The walk grid holds one byte per cell in row-major order, hence the index col + row * kWidth
    // below.
    const std::vector<std::uint8_t> grid = MapReachability::walkGridOf(map);
    int unreachable = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int col = 0; col < kWidth; ++col)
            if (reach.isUnreachable(col, row)) {
                ++unreachable;
                EXPECT_EQ(grid[static_cast<std::size_t>(col + row * kWidth)],
                          MapReachability::passable);
            }
    // The unreachable count equals the region's size, so no unreachable cell lies outside this one
    // region.
    EXPECT_EQ(unreachable, region.size);
    // A second link inside the pocket reaches it.
    tree.editor()->addMapLink(new MapLink(6, 4, "Trapdoor", "castle.map", "x"));
    // The new link at tile (6, 4), cell (12, 8), lies inside the pocket, so nothing is left
    // unreachable and the map is clean.
    EXPECT_TRUE(MapLint::check(*tree.editor(), context()).empty());
}

} // namespace

namespace {

using namespace pipelinetest;

// Output that is not JSON parses to a null document, which then fails the comparisons below.
QJsonDocument jsonOf(const std::string& text) {
    return QJsonDocument::fromJson(text.c_str());
}

// kvmap lint on files: one JSON report for all maps (against the checked-in report), the
// same findings as text, and the exit status for clean maps, findings and unreadable files.
TEST(MapLintToolTest, ReportsEveryMapOnceAndExitsByTheWorstOutcome) {
    EditorOnTree& editor = EditorOnTree::instance();
    // Both maps are written before the first run, because the pipeline tree's Maps folder holds
    // only the maps written here.
    writeTreeMaps(editor);
    const std::string tree = pipelineTree();
    const ToolRun json =
        runTool("kvmap", {"lint", "Maps/north.map", "Maps/south.map", "--json"}, tree);
    // Exit status 1 means findings were reported: south.map has some, north.map has none.
    EXPECT_EQ(json.exitCode, 1) << json.err;
    QFile expectedFile(KV_SOURCE_DIR "/tests/tools/data/lint-report.json");
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly));
    const QJsonDocument expected = QJsonDocument::fromJson(expectedFile.readAll());
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(jsonOf(json.out), expected) << json.out;

    const ToolRun text = runTool("kvmap", {"lint", "Maps/south.map"}, tree);
    EXPECT_EQ(text.exitCode, 1);
    // The text output must contain one line for each finding of the report's second map,
    // south.map, in the form "severity rule cell (col, row): message".
    for (const QJsonValue finding : expected["maps"][1]["findings"].toArray()) {
        const std::string line = finding["severity"].toString().toStdString() + " " +
                                 finding["rule"].toString().toStdString() + " cell (" +
                                 std::to_string(finding["cell"]["col"].toInt()) + ", " +
                                 std::to_string(finding["cell"]["row"].toInt()) +
                                 "): " + finding["message"].toString().toStdString();
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
    }

    const fs::path folder = ToolTestSupport::freshDir("lint-unreadable");
    // A file that is not a map makes the run exit with 2 even beside good maps. The report still
    // has one entry for each named map, the unreadable one included.
    writeFile((folder / "junk.map").string(), Bytes{'n', 'o', ' ', 'm', 'a', 'p'});
    struct Run {
        QStringList maps;
        int exitCode;
    };
    // A clean map on its own exits with 0.
    for (const Run& r :
         {Run{{"Maps/north.map"}, 0},
          Run{{"Maps/north.map", QString::fromStdString((folder / "junk.map").string()),
               "Maps/south.map"},
              2}}) {
        const ToolRun run = runTool("kvmap", QStringList{"lint", "--json"} + r.maps, tree);
        EXPECT_EQ(run.exitCode, r.exitCode) << run.out << run.err;
        const QJsonDocument report = jsonOf(run.out);
        EXPECT_EQ(report["maps"].toArray().size(), r.maps.size()) << run.out;
    }
}

} // namespace
