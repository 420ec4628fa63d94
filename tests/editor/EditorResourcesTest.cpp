/*
 * Checks what the editor resources set up at start-up and hold afterwards: the start-up trace of
 * shape tables and animations, and the single resources instance with its current screen and root
 * widget. It also covers colour lookup by name or RGB text, the label font, shape table names,
 * screen switching, and the map screen's drawing area following a resize.
 */
#include "tests/editor/MapEditorTestSupport.h"

#include "editor/catalogue/AnimationNames.h"
#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/widgets/NYM_DrawingArea.h"

#include <sstream>
#include <vector>

using namespace editortest;

namespace {

class EditorResourcesTest : public EditorFixture {};

TEST_F(EditorResourcesTest, StartUpTracesEveryAnimationBetweenTwoSeparators) {
    std::istringstream in(startupTrace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 162u);
    EXPECT_EQ(lines[0], "initializeShapeTables() - numShapeTables = 1529");
    const std::string separator(60, '=');
    EXPECT_EQ(lines[1], separator);
    EXPECT_EQ(lines[161], separator);
    EXPECT_EQ(lines[2], AnimationNames::name(0) + " - Pshapes\\Char\\char0000.ptb");
    EXPECT_EQ(lines[160], AnimationNames::name(158) + " - Pshapes\\Char\\char0948.ptb");
}

TEST_F(EditorResourcesTest, HoldsTheScreensColoursFontsAndTables) {
    EXPECT_EQ(EditorResources::instance(), resources.get());
    EXPECT_EQ(resources->currentScreen(), editor);
    EXPECT_EQ(GraphicsSystem::current()->getRootWidget(), editor->rootWidget());
    EXPECT_EQ(editor->getDrawingArea()->width(), MapEditor::defaultAreaWidth);
    EXPECT_EQ(editor->getDrawingArea()->height(), MapEditor::defaultAreaHeight);

    int r = 0, g = 0, b = 0;
    resources->colour("gold").getRGB(r, g, b);
    // The red channel must come back as 255 with its low three bits cleared, which is 248.
    EXPECT_EQ(r, 255 & ~7);
    // The text "151,182,165" is read as RGB. Green is only expected within 4 of 182.
    resources->colour("151,182,165").getRGB(r, g, b);
    EXPECT_NEAR(g, 182, 4);
    EXPECT_EQ(resources->colour("no such colour").value(), 0u);
    ASSERT_NE(resources->labelFont(), nullptr);
    EXPECT_TRUE(resources->labelFont()->isLoaded());
    // The font list holds 12 entries, indexed 0 to 11, so index 12 gives no font.
    EXPECT_EQ(resources->font(12), nullptr);

    EXPECT_EQ(resources->shapeTables()->getTableName(2), "Pshapes\\Wrld\\scrub.ptb");
    EXPECT_EQ(resources->shapeTables()->getTableName(1528), "Pshapes\\Npc\\npc0287.ptb");
    // Table names come from the catalogue and need no loaded file. Table 30 has no file in the
    // test tree, so getTable returns null for it.
    EXPECT_EQ(resources->shapeTables()->getTable(30), nullptr) << "not in the test tree";

    // Showing a screen also makes its root widget the graphics system's root.
    resources->showScreen(palette, 0);
    EXPECT_EQ(resources->currentScreen(), palette);
    EXPECT_EQ(GraphicsSystem::current()->getRootWidget(), palette->rootWidget());
}

TEST_F(EditorResourcesTest, ResizingTheMapScreenResizesItsDrawingArea) {
    // The resize reaches the drawing area, which the map view shares rather than keeping one of
    // its own.
    editor->resize(800, 500);
    EXPECT_EQ(editor->getDrawingArea()->width(), 800);
    EXPECT_EQ(editor->getDrawingArea()->height(), 500);
    EXPECT_EQ(editor->getMapView()->getDrawingArea(), editor->getDrawingArea());
}

} // namespace
