/*
 * Checks the Link dialog on the tile at column 7, row 9, both in its controls and in the MapLink
 * it stores. Each test opens the dialog through `runOnTile`, which selects the tile, runs the
 * dialog modally and works it from inside its event loop; `createNamed` fills the three required
 * fields, runs extra steps and presses OK. Results are read back through the editor's link on that
 * tile, and reopening the dialog checks that stored values come back as ticks, selections and
 * texts. Further tests cover the rule that feature and condition boxes lock each other, the class
 * list's position-to-number mapping, and number fields that refuse text.
 */
#include "app/dialogs/CDlgLinkSrc.h"
#include "editor/MapLink.h"
#include "tests/app/DlgTestSupport.h"

#include <QComboBox>

#include <set>

namespace {

using namespace dlgtest;
using L = CDlgLinkSrc;

constexpr int col = 7;
constexpr int row = 9;

class DlgLinkSrcTest : public DialogFixture {
protected:
    // The tile is selected before the dialog runs, and `steps` is called once the dialog's own
    // event loop has started.
    void runOnTile(const std::function<void()>& steps) {
        const SelectedObjectCell cell = select(col, row);
        drive(
            dialog, [&] { dialog.runFor(*editor, cell); }, steps);
    }

    // Name, map and link are the three fields a plain link needs; `more` runs after them and
    // before OK, so extra ticks and choices are stored in the same link.
    void createNamed(
        const QString& name, const std::function<void()>& more = [] {}) {
        runOnTile([&] {
            type(dialog, L::linkNameId, name);
            type(dialog, L::toMapId, "town2");
            type(dialog, L::toLinkId, "south");
            more();
            pressOk(dialog);
        });
    }

    MapLink* link() { return editor->getMapLink(col, row); }

    void choose(int listId, int position) {
        UiTestDriver::chooseComboEntry(dialog.comboBox(listId), position);
    }

    // Returns the subset of `ids` whose controls are disabled, so a test can compare the whole
    // state in one expectation.
    std::set<int> disabledOf(const std::set<int>& ids) const {
        std::set<int> disabled;
        for (const int id : ids)
            if (!dialog.isControlEnabled(id))
                disabled.insert(id);
        return disabled;
    }

    CDlgLinkSrc dialog;
};

TEST_F(DlgLinkSrcTest, OnlyTheThreeNamesGiveAPlainLink) {
    createNamed("Gate");
    MapLink* made = link();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->linkName, "Gate");
    EXPECT_STREQ(made->toMap, "town2");
    EXPECT_STREQ(made->toLink, "south");
    // A plain link stores quest number -1 and extra text "0"; every other number is 0 and every
    // other text empty.
    EXPECT_EQ(made->questNumber, -1);
    EXPECT_STREQ(made->extraText1, "0");
    for (const int value :
         {made->minLevel, made->maxLevel, made->riddle, made->riddleNumber, made->classIndex,
          made->raceIndex, made->trapType, made->fountainType, made->wellType, made->extraValue1,
          made->extraValue2, made->extraValue3})
        EXPECT_EQ(value, 0);
    for (const NYM_String* text :
         {&made->password, &made->familyMemberText, &made->className, &made->raceName,
          &made->questMap, &made->questLink, &made->extraText2})
        EXPECT_TRUE(text->isEmpty()) << text->c_str();
    // The map label on the tile shows the link's name.
    EXPECT_EQ(labelAt(col, row), "Gate");
}

TEST_F(DlgLinkSrcTest, OpensWithDefaultsAndPickOnlyFeatureLists) {
    runOnTile([&] {
        EXPECT_EQ(dialog.windowTitle(), "Create Link");
        EXPECT_EQ(dialog.controlText(L::minLevelId), "1");
        EXPECT_EQ(dialog.controlText(L::maxLevelId), "500");
        EXPECT_EQ(dialog.controlText(L::questNumberId), "0");
        for (const int id : {L::trapListId, L::fountainListId, L::wellListId}) {
            // All three feature lists share one table: entry 3 is declared but empty, and entry 5
            // lies beyond the given names and reads "nothing".
            EXPECT_EQ(dialog.itemCount(id), L::featureCount);
            EXPECT_EQ(dialog.itemText(id, 0), "Spike Pit");
            EXPECT_EQ(dialog.itemText(id, 2), "Fire Rune");
            EXPECT_EQ(dialog.itemText(id, 3), "");        // declared, not given
            EXPECT_EQ(dialog.itemText(id, 5), "nothing"); // beyond the subtable
            EXPECT_FALSE(dialog.comboBox(id)->isEditable());
            EXPECT_FALSE(dialog.isControlEnabled(id));
        }
        EXPECT_FALSE(dialog.comboBox(L::classListId)->isEditable());
        // These default selections hold while the lists are still disabled.
        EXPECT_EQ(dialog.curSel(L::trapListId), 1);
        EXPECT_EQ(dialog.curSel(L::fountainListId), 28);
        EXPECT_EQ(dialog.curSel(L::wellListId), 28);
        EXPECT_EQ(dialog.controlText(L::classListId), "Knight");
        // Escape only reaches the dialog once it is the active window; cancelling this way stores
        // no link.
        ASSERT_TRUE(UiTestDriver::activate(&dialog));
        UiTestDriver::pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(link(), nullptr);
}

// Ticking a box locks the features that differ from it; unticking unlocks the features and
// the class and level fields whatever their own boxes show.
TEST_F(DlgLinkSrcTest, FeatureAndConditionBoxesFollowTheExclusivityRule) {
    // The password box is watched too, to show that none of these ticks ever locks it.
    const std::set<int> watched = {
        L::wellBoxId,   L::trapBoxId,  L::fountainBoxId, L::questBoxId, L::questNumberId,
        L::classListId, L::minLevelId, L::maxLevelId,    L::trapListId, L::passwordBoxId};
    runOnTile([&] {
        // Ticking Trap disables the other features, the quest fields, the class list and both
        // level fields, while its own list opens.
        click(dialog, L::trapBoxId);
        EXPECT_EQ(disabledOf(watched),
                  (std::set<int>{L::wellBoxId, L::fountainBoxId, L::questBoxId, L::questNumberId,
                                 L::classListId, L::minLevelId, L::maxLevelId}));
        EXPECT_TRUE(dialog.isControlEnabled(L::trapListId));

        // The quest fields stay locked until Quest itself is ticked.
        click(dialog, L::trapBoxId);
        // Unticking Trap frees the class and level fields although their boxes are unticked; only
        // the trap list and quest number remain locked.
        EXPECT_EQ(disabledOf(watched), (std::set<int>{L::trapListId, L::questNumberId}));

        // A condition box works the other way: ticking min level locks all four feature boxes and
        // the quest number.
        click(dialog, L::minLevelBoxId);
        EXPECT_EQ(disabledOf(watched),
                  (std::set<int>{L::wellBoxId, L::trapBoxId, L::fountainBoxId, L::questBoxId,
                                 L::questNumberId, L::trapListId}));

        click(dialog, L::minLevelBoxId);
        // After unticking, the min level field itself is locked again because its box is off.
        EXPECT_EQ(disabledOf(watched),
                  (std::set<int>{L::trapListId, L::questNumberId, L::minLevelId}));

        click(dialog, L::questBoxId);
        // Ticking Quest locks the three other feature boxes and opens the quest number; the trap
        // list and min level field stay locked from before.
        EXPECT_EQ(disabledOf(watched), (std::set<int>{L::wellBoxId, L::trapBoxId, L::fountainBoxId,
                                                      L::trapListId, L::minLevelId}));
        EXPECT_TRUE(dialog.isControlEnabled(L::questNumberId));
        dialog.endDialog(UiDialog::cancelId);
    });
}

TEST_F(DlgLinkSrcTest, FeaturesAndClassAreStoredAndReopenTicked) {
    struct Case {
        int boxId;
        int listId;
        int position;
        int MapLink::*field;
        bool reopensTicked;
    };
    // Position 0 is stored as 0 but reopens unticked, while positions 5, 2 and 319 reopen ticked
    // with the same selection; the well case uses a position far beyond the trap list's.
    const Case cases[] = {
        {L::trapBoxId, L::trapListId, 0, &MapLink::trapType, false},
        {L::trapBoxId, L::trapListId, 5, &MapLink::trapType, true},
        {L::fountainBoxId, L::fountainListId, 2, &MapLink::fountainType, true},
        {L::wellBoxId, L::wellListId, 319, &MapLink::wellType, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Each case removes the link first, so `createNamed` always creates rather than modifies.
        editor->deleteMapLink(col, row);
        createNamed("Pit", [&] {
            click(dialog, c.boxId);
            choose(c.listId, c.position);
        });
        ASSERT_NE(link(), nullptr);
        // The list position is stored unchanged in the feature's field, reached through the member
        // pointer.
        EXPECT_EQ(link()->*c.field, c.position);
        runOnTile([&] {
            EXPECT_EQ(dialog.isChecked(c.boxId), c.reopensTicked);
            EXPECT_EQ(dialog.isControlEnabled(c.listId), c.reopensTicked);
            if (c.reopensTicked) {
                EXPECT_EQ(dialog.curSel(c.listId), c.position);
            }
            dialog.endDialog(UiDialog::cancelId);
        });
    }
}

TEST_F(DlgLinkSrcTest, FireMageIsStoredLowerCaseWithItsClassNumber) {
    createNamed("Tower", [&] {
        click(dialog, L::classBoxId);
        // List position 3 is stored as class number 4 with a lower-case name, and reopens as "Fire
        // Mage".
        choose(L::classListId, 3);
    });
    ASSERT_NE(link(), nullptr);
    EXPECT_STREQ(link()->className, "fire mage");
    EXPECT_EQ(link()->classIndex, 4);
    runOnTile([&] {
        EXPECT_TRUE(dialog.isChecked(L::classBoxId));
        EXPECT_TRUE(dialog.isControlEnabled(L::classListId));
        EXPECT_EQ(dialog.controlText(L::classListId), "Fire Mage");
        // A condition locks the four features.
        EXPECT_FALSE(dialog.isControlEnabled(L::trapBoxId));
        dialog.endDialog(UiDialog::cancelId);
    });
}

TEST_F(DlgLinkSrcTest, ClassPositionsAndNumbersMatch) {
    // The list offers 8 classes; class number `numbers[p]` sits at position p, so classPosition(4)
    // is 3 as in the Fire Mage test.
    const int numbers[] = {0, 1, 2, 4, 5, 6, 8, 9};
    for (int position = 0; position < 8; ++position)
        EXPECT_EQ(L::classPosition(numbers[position]), position);
    // Numbers not offered, including -1 and 10, fall back to position 0.
    for (const int unoffered : {3, 7, 10, -1})
        EXPECT_EQ(L::classPosition(unoffered), 0);
}

TEST_F(DlgLinkSrcTest, QuestIsStoredAndOnlyAPositiveNumberReopensTicked) {
    createNamed("Crypt", [&] {
        click(dialog, L::questBoxId);
        type(dialog, L::questNumberId, "12");
        type(dialog, L::questMapId, "crypt");
        type(dialog, L::questLinkId, "altar");
        click(dialog, L::passwordBoxId);
        type(dialog, L::passwordId, "opensesame");
    });
    ASSERT_NE(link(), nullptr);
    EXPECT_EQ(link()->questNumber, 12);
    EXPECT_STREQ(link()->questMap, "crypt");
    EXPECT_STREQ(link()->questLink, "altar");
    EXPECT_STREQ(link()->password, "opensesame");
    // The stored quest number 12 reopens the quest box ticked and enabled, with its texts and the
    // password.
    runOnTile([&] {
        EXPECT_TRUE(dialog.isChecked(L::questBoxId));
        EXPECT_TRUE(dialog.isControlEnabled(L::questBoxId));
        EXPECT_EQ(dialog.controlText(L::questNumberId), "12");
        EXPECT_EQ(dialog.controlText(L::questLinkId), "altar");
        EXPECT_TRUE(dialog.isChecked(L::passwordBoxId));
        EXPECT_EQ(dialog.controlText(L::passwordId), "opensesame");
        // Storing 0 keeps the number but the box reopens unticked, since only a positive number
        // ticks it.
        type(dialog, L::questNumberId, "0");
        pressOk(dialog);
    });
    EXPECT_EQ(link()->questNumber, 0);
    runOnTile([&] {
        EXPECT_FALSE(dialog.isChecked(L::questBoxId));
        dialog.endDialog(UiDialog::cancelId);
    });
}

TEST_F(DlgLinkSrcTest, ModifyingTheNameReplacesTheLabelOfTheSameLink) {
    createNamed("Gate");
    MapLink* first = link();
    runOnTile([&] {
        EXPECT_EQ(dialog.controlText(L::linkNameId), "Gate");
        EXPECT_EQ(dialog.controlText(L::toMapId), "town2");
        type(dialog, L::linkNameId, "Portal");
        pressOk(dialog);
    });
    // The same MapLink object is changed in place: the pointer is unchanged, the list still holds
    // one link and the tile's label shows the new name.
    EXPECT_EQ(link(), first);
    EXPECT_STREQ(first->linkName, "Portal");
    EXPECT_EQ(editor->getLinks().getCount(), 1);
    EXPECT_EQ(labelAt(col, row), "Portal");
}

// A number field that holds no whole number keeps the dialog open, with the focus there,
// and no link is made until every field holds one.
TEST_F(DlgLinkSrcTest, ARefusedNumberKeepsTheDialogOpenAndStoresNothing) {
    struct Case {
        int boxId;
        int fieldId;
        int MapLink::*stored;
    };
    const Case cases[] = {
        {L::minLevelBoxId, L::minLevelId, &MapLink::minLevel},
        {L::riddleBoxId, L::riddleNumberId, &MapLink::riddleNumber},
        {L::maxLevelBoxId, L::maxLevelId, &MapLink::maxLevel},
    };
    for (const Case& c : cases) {
        // Every refused text is tried in each of the three number fields, each time on a fresh
        // tile with no link.
        for (const QString& refused : refusedNumbers()) {
            SCOPED_TRACE(QString("field %1, \"%2\"").arg(c.fieldId).arg(refused).toStdString());
            editor->deleteMapLink(col, row);
            createNamed("Bridge", [&] {
                click(dialog, c.boxId);
                // While a field is refused the dialog stays open and no link exists; typing a
                // whole number then lets OK store 12 together with the name.
                expectRefused(dialog, answerer, c.fieldId, refused);
                EXPECT_EQ(link(), nullptr);
                type(dialog, c.fieldId, "12");
            });
            ASSERT_NE(link(), nullptr);
            EXPECT_EQ(link()->*c.stored, 12);
            EXPECT_STREQ(link()->linkName, "Bridge");
        }
    }
}

} // namespace
