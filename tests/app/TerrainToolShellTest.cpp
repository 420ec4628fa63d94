/*
 * Tests the terrain and path brushes, the Terrains dock and the rules editor on the shared shell.
 * SetUp writes stagedRules to a per-process temporary file and loads it into the map screen's
 * TerrainSession. TearDown goes back to the paint tool, deletes that file and has the dock reload
 * the tree's own rules, so the next test starts clean. seams() counts the terrain-seam warnings of
 * TerrainSeamLint on the current map.
 */
#include "tests/app/ShellTestSupport.h"

#include "app/EditToolActions.h"
#include "app/TerrainRulesDialog.h"
#include "app/TerrainTilesView.h"
#include "app/TerrainsDock.h"
#include "editor/MapLint.h"
#include "editor/terrain/TerrainRulesFile.h"
#include "editor/terrain/TerrainSeamLint.h"
#include "editor/terrain/TerrainSession.h"
#include "tools/datagen/GroundPainter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace {

using namespace shelltest;

constexpr int kGrass = 1;
constexpr int kScrub = 2;
// Shapes below this are treated as shore pieces and shapes from it on as road pieces.
constexpr int firstPiece = GroundPainter::shoreShapeCount / 2; // 13

// The shell's tree has no transition sets, so the test describes Scrub as if it held a
// shore (shapes 0..12) and road pieces (13..27) over grass: the brushes need only the rules.
TerrainRules stagedRules() {
    TerrainRules rules;
    // Terrains are numbered in the order they are added, so grass is 0 and water is 1, which the
    // dock's second row and session->terrain() rely on.
    const int grass = rules.addTerrain("grass", 0x40a040);
    const int water = rules.addTerrain("water", 0x4060c0);
    const int road = rules.addPath("road", 0xa08040);
    // Every shape of the start tile set is all grass, so the fresh map raises no seam.
    for (int shape = 0; shape < 32; ++shape)
        rules.setCorners(kGrass, shape, {grass, grass, grass, grass});
    for (int shape = 0; shape < firstPiece; ++shape) {
        // Each corner flagged wet by GroundPainter becomes water, and the others stay grass.
        const auto wet = GroundPainter::shoreWaterCorners(shape);
        rules.setCorners(kScrub, shape,
                         {wet[0] ? water : grass, wet[1] ? water : grass, wet[2] ? water : grass,
                          wet[3] ? water : grass});
    }
    // Each nonzero four-bit exit mask gets one piece, shape firstPiece + mask - 1. With firstPiece
    // 13, mask 1 is shape 13 and mask 15 is shape 27, each with grass corners and road on the
    // masked edges.
    for (int exits = 1; exits < 16; ++exits) {
        rules.setCorners(kScrub, firstPiece + exits - 1, {grass, grass, grass, grass});
        rules.setEdges(kScrub, firstPiece + exits - 1, road, exits);
    }
    return rules;
}

class TerrainToolShellTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The tool actions and the dock are found among the frame's children, so both must exist
        // before any test runs.
        tools = frame->findChild<EditToolActions*>();
        dock = frame->findChild<TerrainsDock*>();
        ASSERT_NE(tools, nullptr);
        ASSERT_NE(dock, nullptr);
        session = editor->terrainSession();
        // The process id in the name keeps test processes running side by side from sharing one
        // rules file.
        rulesPath = fs::temp_directory_path() / ("kv-terrains-" + std::to_string(::getpid()));
        std::string error;
        ASSERT_TRUE(TerrainRulesFile::write(rulesPath.string(), stagedRules(), error)) << error;
        ASSERT_TRUE(session->loadRules(rulesPath.string())) << session->rulesError();
    }
    void TearDown() override {
        // The paint tool is restored so that the next test's drags paint tiles again.
        tools->action("paint")->trigger();
        fs::remove(rulesPath);
        dock->loadRules(); // the tree's own rules again
        ShellFixture::TearDown();
    }

    std::size_t seams() {
        return TerrainSeamLint::check(*editor, session->rules(), MapLint::terrainSeam,
                                      LintFinding::Severity::warning)
            .size();
    }

    EditToolActions* tools = nullptr;
    TerrainsDock* dock = nullptr;
    TerrainSession* session = nullptr;
    fs::path rulesPath;
};

// The dock lists the terrains; choosing one takes up the Terrain tool, and a drag on the
// view paints a pond with its shore in one undo step and no seam. P and a drag lay a road.
TEST_F(TerrainToolShellTest, TerrainAndPathToolsPaintOnTheView) {
    dock->show();
    ASSERT_EQ(dock->terrainList()->count(), 2);
    EXPECT_EQ(dock->terrainList()->item(1)->text(), QStringLiteral("water"));
    // Picking the water row both checks the Terrain tool and sets the session's terrain to 1.
    dock->terrainList()->setCurrentRow(1);
    EXPECT_TRUE(tools->action("terrain")->isChecked());
    EXPECT_EQ(session->terrain(), 1);

    // The bytes saved before the drag let undo be checked against the exact prior map.
    const QByteArray before = mapBytes();
    const QPoint from(200, 150), to(320, 180);
    const QPoint pond = tileAt(from);
    leftDrag(straightPath(from, to, 6));
    settle();
    EXPECT_EQ(groundTileSet(pond), kScrub);
    EXPECT_EQ(groundShape(pond) % firstPiece, 0) << "all water under the brush";
    EXPECT_EQ(seams(), 0u);
    // The whole drag is one undo step named Terrain; undo gives back the bytes from before it and
    // redo gives the painted bytes again.
    EXPECT_EQ(nextUndoNameOf(*resources), "Terrain");
    const QByteArray painted = mapBytes();
    editor->undo();
    EXPECT_EQ(mapBytes(), before);
    editor->redo();
    EXPECT_EQ(mapBytes(), painted);

    // The P key switches to the Path tool, and T switches back.
    QTest::keyClick(view, Qt::Key_P);
    settle();
    EXPECT_TRUE(tools->action("path")->isChecked());
    const QPoint roadStart(60, 300);
    leftDrag(straightPath(roadStart, QPoint(60, 420), 8));
    settle();
    EXPECT_EQ(nextUndoNameOf(*resources), "Path");
    // The tile where the drag started must now hold a road piece.
    EXPECT_GE(groundShape(tileAt(roadStart)), firstPiece);
    EXPECT_EQ(seams(), 0u);
    QTest::keyClick(view, Qt::Key_T);
    EXPECT_TRUE(tools->action("terrain")->isChecked());
}

// A damaged rules file shows its line in the dock and the tools then change nothing.
TEST_F(TerrainToolShellTest, DamagedRulesShowInTheDock) {
    QFile bad(QString::fromStdString(rulesPath.string()));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("terrain grass #40a040\ncorners 2 1 grass grass grass\n");
    bad.close();
    EXPECT_FALSE(session->loadRules(rulesPath.string()));
    EXPECT_TRUE(dock->statusLabel()->text().contains(QStringLiteral("line 2")))
        << dock->statusLabel()->text().toStdString();
    // A failed load leaves no terrains listed, so the Terrain tool has nothing to paint and the
    // map bytes stay the same.
    EXPECT_EQ(dock->terrainList()->count(), 0);
    tools->action("terrain")->trigger();
    const QByteArray before = mapBytes();
    leftDrag(straightPath(QPoint(200, 150), QPoint(260, 150), 3));
    EXPECT_EQ(mapBytes(), before);
}

// The rules editor: a click on a corner gives it the chosen terrain, on an edge the chosen
// path; Save writes a file the brushes read back.
TEST_F(TerrainToolShellTest, RulesEditorDescribesATileAndSaves) {
    // The dialog starts from empty rules and will save to the temporary rules path.
    TerrainRulesDialog dialog(*resources, TerrainRules(), frame,
                              QString::fromStdString(rulesPath.string()));
    dialog.nameField()->setText(QStringLiteral("meadow"));
    dialog.addKind(true);
    dialog.nameField()->setText(QStringLiteral("lava"));
    dialog.addKind(true);
    dialog.nameField()->setText(QStringLiteral("lane"));
    dialog.addKind(false);
    // "bad name" has a space, and the count staying at 2 shows it was refused; addKind(false)
    // added lane as a path, not a terrain.
    dialog.nameField()->setText(QStringLiteral("bad name"));
    dialog.addKind(true);
    EXPECT_EQ(dialog.rules().terrains().size(), 2u);
    dialog.tileSetBox()->setValue(kScrub);
    TerrainTilesView* tiles = dialog.tiles();
    ASSERT_GT(tiles->shapeCount(), 3);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.terrainBox()->setCurrentIndex(0);
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->spotOf(3, 0));
    dialog.terrainBox()->setCurrentIndex(1);
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->spotOf(3, 2) + QPoint(0, -3));
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->spotOf(3, 4));
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->spotOf(3, 6));
    // After these clicks corner 2 of Scrub shape 3 holds terrain 1, the others hold 0, and exits
    // bits 0 and 2 are set.
    const TerrainRules::Tile* tile = dialog.rules().find(kScrub, 3);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->corners, (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_EQ(tile->exits, 0b0101);
    ASSERT_TRUE(dialog.save());
    TerrainRules read;
    std::string error;
    ASSERT_TRUE(TerrainRulesFile::read(rulesPath.string(), read, error)) << error;
    // Comparing the text forms checks that the whole rules set survives a save and a read.
    EXPECT_EQ(read.toText(), dialog.rules().toText());
    dialog.close();
}

} // namespace
