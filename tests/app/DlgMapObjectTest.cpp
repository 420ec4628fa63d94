/*
 * Checks the chooser that MapObjectDialogs runs on a map tile before any object dialog: which
 * buttons it enables, what its first button says, what Delete removes and which dialog each create
 * button opens. Tests work on the tile at column 15, row 22, place objects through the editor, and
 * run the chooser modally with `runChooser`, acting from inside its event loop. Results are read
 * back through the editor's finders, the treasure marker at the tile's index and the tile's label.
 * The last test installs the dialogs on the editor so selecting a cell runs the chooser itself.
 */
#include "app/dialogs/MapObjectDialogs.h"
#include "editor/MapLink.h"
#include "tests/app/DlgTestSupport.h"

#include <set>

namespace {

using namespace dlgtest;
using C = CDlgMapObject;

constexpr int col = 15;
constexpr int row = 22;

class DlgMapObjectTest : public DialogFixture {
protected:
    void runChooser(const std::function<void()>& steps) {
        const SelectedObjectCell cell = select(col, row);
        drive(
            dialogs.chooser, [&] { dialogs.chooser.runFor(*editor, cell); }, steps);
    }

    // Scans every id from the link button to the delete button, so the chooser's buttons must have
    // consecutive ids in that range.
    std::set<int> enabledButtons() const {
        std::set<int> enabled;
        for (int id = C::linkButtonId; id <= C::deleteButtonId; ++id)
            if (dialogs.chooser.isControlEnabled(id))
                enabled.insert(id);
        return enabled;
    }

    void addLink() { editor->addMapLink(new MapLink(col, row, "Gate", "town2", "south")); }
    // Reads the treasure marker at the tile's index in the map; 0 means no treasure there.
    int marker() const { return editor->treasureMarkerAt(editor->getMap()->tileIndex(col, row)); }

    MapObjectDialogs dialogs;
};

TEST_F(DlgMapObjectTest, OffersTheActionsThatFitTheTile) {
    struct Case {
        const char* what;
        std::function<void(MapEditor&)> place;
        QString firstCaption;
        std::set<int> enabled;
    };
    // An empty tile offers the four create buttons with Delete off; a tile holding an object
    // enables only that object's button, captioned Modify, plus Delete. Treasure values -1, 9 and
    // -2 are the random, unique and quest cases.
    const Case cases[] = {
        {"empty",
         [](MapEditor&) {},
         "Create Link",
         {C::linkButtonId, C::monsterButtonId, C::treasureButtonId, C::npcButtonId}},
        {"link",
         [](MapEditor& e) { e.addMapLink(new MapLink(col, row, "Gate", "a", "b")); },
         "Modify Link",
         {C::linkButtonId, C::deleteButtonId}},
        {"monster",
         [](MapEditor& e) { e.setMonsterSource(col, row, "kob", 3); },
         "Modify Monster",
         {C::monsterButtonId, C::deleteButtonId}},
        {"npc",
         [](MapEditor& e) { e.addNpcSource(col, row, "Mira", 17, 12); },
         "Modify NPC",
         {C::npcButtonId, C::deleteButtonId}},
        {"random",
         [](MapEditor& e) { e.setTreasure(col, row, -1); },
         "Modify Treasure",
         {C::treasureButtonId, C::deleteButtonId}},
        {"unique",
         [](MapEditor& e) { e.setTreasure(col, row, 9); },
         "Modify Treasure",
         {C::treasureButtonId, C::deleteButtonId}},
        {"quest",
         [](MapEditor& e) { e.setQuestTreasure(col, row, -2); },
         "Modify Treasure",
         {C::treasureButtonId, C::deleteButtonId}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a new empty map, so objects from an earlier case cannot change the
        // buttons.
        editor->createMap(100, 100, 1);
        testing::internal::CaptureStdout();
        c.place(*editor);
        testing::internal::GetCapturedStdout();
        runChooser([&] {
            EXPECT_EQ(dialogs.chooser.windowTitle(), "Create Map Link Object");
            EXPECT_EQ(dialogs.chooser.controlText(C::linkButtonId), c.firstCaption);
            EXPECT_EQ(enabledButtons(), c.enabled);
            dialogs.chooser.endDialog(UiDialog::cancelId);
        });
    }
}

// The treasure marker wins the tile; deleting it leaves the link in place.
TEST_F(DlgMapObjectTest, DeleteOnALinkWithATreasureRemovesOnlyTheMarker) {
    // With both a link and a random treasure on the tile, the chooser picks the treasure.
    addLink();
    editor->setTreasure(col, row, -1);
    runChooser([&] {
        EXPECT_EQ(dialogs.chooser.controlText(C::linkButtonId), "Modify Treasure");
        click(dialogs.chooser, C::deleteButtonId);
    });
    // Delete clears only the marker: the link is still there, yet the label reads "(none)".
    EXPECT_EQ(marker(), 0);
    EXPECT_NE(editor->getMapLink(col, row), nullptr);
    EXPECT_EQ(labelAt(col, row), "(none)");
}

TEST_F(DlgMapObjectTest, DeleteRemovesTheObjectOfTheTile) {
    struct Case {
        const char* what;
        std::function<void(MapEditor&)> place;
        std::function<bool(MapEditor&)> present;
    };
    const Case cases[] = {
        {"link", [](MapEditor& e) { e.addMapLink(new MapLink(col, row, "Gate", "a", "b")); },
         [](MapEditor& e) { return e.getMapLink(col, row) != nullptr; }},
        {"monster", [](MapEditor& e) { e.setMonsterSource(col, row, "kob", 3); },
         [](MapEditor& e) { return e.findMonsterSource(col, row) != nullptr; }},
        {"npc", [](MapEditor& e) { e.addNpcSource(col, row, "Mira", 17, 12); },
         [](MapEditor& e) { return e.findNpcSource(col, row) != nullptr; }},
    };
    // No new map is made between cases; each case's Delete leaves the tile empty for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStdout();
        c.place(*editor);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(c.present(*editor));
        runChooser([&] { click(dialogs.chooser, C::deleteButtonId); });
        testing::internal::CaptureStdout();
        EXPECT_FALSE(c.present(*editor));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(labelAt(col, row), "(none)");
    }
}

// Each create button closes the chooser, then runs its object dialog on the same tile.
TEST_F(DlgMapObjectTest, CreateButtonsOpenTheirDialogsAfterTheChooserClosed) {
    struct Case {
        int buttonId;
        UiDialog* dialog;
        QString caption;
    };
    const Case cases[] = {
        {C::linkButtonId, &dialogs.link, "Create Link"},
        {C::monsterButtonId, &dialogs.monster, "Create Monster Source"},
        {C::treasureButtonId, &dialogs.treasure, "Create Treasure Source"},
        {C::npcButtonId, &dialogs.npc, "Create NPC Source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        bool chooserClosed = false;
        runChooser([&] {
            // The object dialog's handler is queued before the click; when it runs, the chooser
            // must already be hidden, which shows the chooser closed before its object dialog
            // opened.
            UiTestDriver::onNextModal([&](QWidget* modal) {
                EXPECT_EQ(modal, c.dialog);
                EXPECT_EQ(modal->windowTitle(), c.caption);
                chooserClosed = !dialogs.chooser.isVisible();
                c.dialog->endDialog(UiDialog::cancelId);
            });
            click(dialogs.chooser, c.buttonId);
        });
        EXPECT_TRUE(chooserClosed);
    }
    // Cancelling each object dialog never raised the integer prompt.
    EXPECT_FALSE(answerer.messageTexts().contains("Please enter an integer."));
}

// Alt+click on the map runs the chooser through the screen's hook; creating a treasure
// there and choosing the tile again offers to modify it.
TEST_F(DlgMapObjectTest, AltClickRunsTheInstalledChooser) {
    // Installing hooks the chooser into the editor, so selecting a cell by its screen point runs
    // the chooser without calling it directly.
    dialogs.install(*editor);
    int x = 0, y = 0;
    // Converts the tile to the screen point that selects it.
    tilePoint(col, row, x, y);
    drive(
        dialogs.chooser, [&] { editor->selectObjectCell(x, y); },
        [&] {
            UiTestDriver::onNextModal([&](QWidget*) {
                // Ticking the quest box in the treasure dialog stores the marker -2, which labels
                // the tile "Q".
                click(dialogs.treasure, CDlgTreasureSrc::questBoxId);
                pressOk(dialogs.treasure);
            });
            click(dialogs.chooser, C::treasureButtonId);
        });
    EXPECT_EQ(marker(), -2);
    EXPECT_EQ(labelAt(col, row), "Q");
    drive(
        dialogs.chooser, [&] { editor->selectObjectCell(x, y); },
        [&] {
            // Choosing the same tile again now offers to modify the treasure.
            EXPECT_EQ(dialogs.chooser.controlText(C::linkButtonId), "Modify Treasure");
            dialogs.chooser.endDialog(UiDialog::cancelId);
        });
}

} // namespace
