/*
 * Drives the NPC source dialog on tile (20, 31) through the shared dialog fixture, checking its
 * role boxes, role number fields, family and animation lists, and the NpcSource that OK leaves on
 * the editor. enabledRoles and tickedRoles read every box in roleBoxIds, so tests compare whole
 * sets rather than single boxes. Ticking a box sets pendingRole to that role's code and disables
 * the boxes it excludes. On reopening, a box is ticked only when the stored code falls in that
 * box's range.
 */
#include "app/dialogs/CDlgNPCSrc.h"
#include "editor/NpcSource.h"
#include "tests/app/DlgTestSupport.h"

#include <QComboBox>

#include <set>

namespace {

using namespace dlgtest;
using N = CDlgNPCSrc;

constexpr int col = 20;
constexpr int row = 31;

class DlgNPCSrcTest : public DialogFixture {
protected:
    void runOnTile(const std::function<void()>& steps) {
        const SelectedObjectCell cell = select(col, row);
        drive(
            dialog, [&] { dialog.runFor(*editor, cell); }, steps);
    }

    std::set<int> enabledRoles() const {
        std::set<int> enabled;
        for (const int id : N::roleBoxIds())
            if (dialog.isControlEnabled(id))
                enabled.insert(id);
        return enabled;
    }
    std::set<int> tickedRoles() const {
        std::set<int> ticked;
        for (const int id : N::roleBoxIds())
            if (dialog.isChecked(id))
                ticked.insert(id);
        return ticked;
    }
    // The full set that enabledRoles must match whenever no box is ticked.
    static std::set<int> allRoles() { return {N::roleBoxIds().begin(), N::roleBoxIds().end()}; }

    NpcSource* npc() { return editor->findNpcSource(col, row); }

    CDlgNPCSrc dialog;
};

// The family list has the 21 entries that testStrings declares for subtable 49; entry 2 is the
// third name, and entry 20 is empty. The animation list holds "1" to "327" with "12" chosen. The
// number fields and the family list stay disabled until their box is ticked.
TEST_F(DlgNPCSrcTest, OpensWithEveryRoleFreeAndItsLists) {
    runOnTile([&] {
        EXPECT_EQ(dialog.windowTitle(), "Create NPC Source");
        EXPECT_EQ(dialog.checkBox(N::questRecieverId)->text(), "Quest Reciever");
        EXPECT_EQ(enabledRoles(), allRoles());
        EXPECT_TRUE(tickedRoles().empty());
        EXPECT_EQ(dialog.pendingRole, -1);
        EXPECT_EQ(dialog.itemCount(N::familyListId), 21);
        EXPECT_EQ(dialog.itemText(N::familyListId, 2), "Corwin");
        EXPECT_EQ(dialog.itemText(N::familyListId, 20), "");
        ASSERT_EQ(dialog.itemCount(N::animListId), 327);
        EXPECT_EQ(dialog.itemText(N::animListId, 326), "327");
        EXPECT_EQ(dialog.controlText(N::animListId), "12");
        for (const int id : {N::textNumberId, N::questNumberId, N::familyListId})
            EXPECT_FALSE(dialog.isControlEnabled(id));
        dialog.endDialog(UiDialog::cancelId);
    });
}

// Every box except Peace Keeper disables all the others, and unticking restores every box with
// pendingRole back at -1. Peace Keeper leaves Quest Giver free.
TEST_F(DlgNPCSrcTest, TickingARoleLocksTheOthersByTheirRanges) {
    struct Case {
        int boxId;
        std::set<int> stillEnabled;
        int pending;
    };
    const Case cases[] = {
        {N::weaponsMerchantId, {N::weaponsMerchantId}, 18},
        {N::peaceKeeperId, {N::peaceKeeperId, N::questGiverBoxId}, 9999},
        {N::npcTextBoxId, {N::npcTextBoxId}, 901},
        {N::familyBoxId, {N::familyBoxId}, 2001},
        {N::questGiverBoxId, {N::questGiverBoxId}, 5001},
    };
    runOnTile([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.boxId);
            click(dialog, c.boxId);
            EXPECT_EQ(enabledRoles(), c.stillEnabled);
            EXPECT_EQ(dialog.pendingRole, c.pending);
            click(dialog, c.boxId);
            EXPECT_EQ(enabledRoles(), allRoles());
            EXPECT_EQ(dialog.pendingRole, -1);
        }
        // Peace Keeper leaves Quest Giver free, which then takes over the pending role.
        click(dialog, N::peaceKeeperId);
        click(dialog, N::questGiverBoxId);
        EXPECT_EQ(dialog.pendingRole, 5001);
        EXPECT_TRUE(dialog.isControlEnabled(N::questNumberId));
        dialog.endDialog(UiDialog::cancelId);
    });
}

// Codes are a base plus the field value: text 5 gives 904, quest 42 gives 5041, and family
// position 2 gives 2003. Text 1100 stores 1999 and quest 0 stores 4999, and both reopen with no
// box ticked because the code falls outside the box's range.
TEST_F(DlgNPCSrcTest, RoleCodesAreStoredAndReopenByTheirRanges) {
    struct Case {
        int boxId;
        int valueId; // edit or list carrying the number, or 0
        QString value;
        int stored;
        std::set<int> reopenTicked;
    };
    const Case cases[] = {
        {N::npcTextBoxId, N::textNumberId, "5", 904, {N::npcTextBoxId}},
        {N::npcTextBoxId, N::textNumberId, "1100", 1999, {}},
        {N::questGiverBoxId, N::questNumberId, "0", 4999, {}},
        {N::questGiverBoxId, N::questNumberId, "42", 5041, {N::questGiverBoxId}},
        {N::familyBoxId, N::familyListId, "2", 2003, {N::familyBoxId}},
        {N::magicMerchantId, 0, "", 21, {N::magicMerchantId}},
        {N::questRecieverId, 0, "", 0, {N::questRecieverId}},
        {N::peaceKeeperId, 0, "", 9999, {N::peaceKeeperId}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        editor->deleteNpcSource(col, row);
        runOnTile([&] {
            type(dialog, N::nameId, "Mira");
            click(dialog, c.boxId);
            // The family number is chosen by list position, so it cannot be typed like the other
            // fields.
            if (c.valueId == N::familyListId)
                UiTestDriver::chooseComboEntry(dialog.comboBox(c.valueId), c.value.toInt());
            else if (c.valueId != 0)
                type(dialog, c.valueId, c.value);
            pressOk(dialog);
        });
        ASSERT_NE(npc(), nullptr);
        EXPECT_EQ(npc()->roleCode, c.stored);
        EXPECT_STREQ(npc()->name, "Mira");
        EXPECT_EQ(labelAt(col, row), "Mira");
        runOnTile([&] {
            EXPECT_EQ(tickedRoles(), c.reopenTicked);
            EXPECT_EQ(dialog.controlText(N::nameId), "Mira");
            // Field values are checked only when the reopened code ticks a box; otherwise the
            // field's text is not defined by the stored code.
            if (!c.reopenTicked.empty() && c.valueId == N::familyListId) {
                EXPECT_EQ(dialog.curSel(N::familyListId), 2);
            } else if (!c.reopenTicked.empty() && c.valueId != 0) {
                EXPECT_EQ(dialog.controlText(c.valueId), c.value);
            }
            dialog.endDialog(UiDialog::cancelId);
        });
    }
}

// List position p is animation p + 1. Animations 288, 290 and 299 are stored as 13 (and the list
// then shows "13"), while 1, 287 and 300 are kept.
TEST_F(DlgNPCSrcTest, UnusableAnimationsBecome13) {
    struct Case {
        int position;
        int stored;
    };
    const Case cases[] = {{289, 13}, {286, 287}, {299, 300}, {287, 13}, {298, 13}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position + 1);
        runOnTile([&] {
            type(dialog, N::nameId, "Anim");
            UiTestDriver::chooseComboEntry(dialog.comboBox(N::animListId), c.position);
            pressOk(dialog);
            if (c.stored == 13) {
                EXPECT_EQ(dialog.controlText(N::animListId), "13");
            }
        });
        ASSERT_NE(npc(), nullptr);
        EXPECT_EQ(npc()->animNumber, c.stored);
    }
    // Every run edits the one source on the tile rather than adding another.
    EXPECT_EQ(editor->getNpcSources().getCount(), 1);
}

// Each OK without a name raises the message and leaves the dialog open, so only Escape ends it,
// and no source is created.
TEST_F(DlgNPCSrcTest, AMissingNameIsReportedEachTimeAndNothingIsMade) {
    runOnTile([&] {
        click(dialog, N::armorMerchantId);
        pressOk(dialog);
        pressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_TRUE(UiTestDriver::activate(&dialog));
        UiTestDriver::pressKey(Qt::Key_Escape);
    });
    ASSERT_EQ(answerer.messages().size(), 2u);
    for (const UiMessageRequest& message : answerer.messages()) {
        EXPECT_EQ(message.text, "Please Give the NPC a Name");
        EXPECT_EQ(message.caption, "Name Error");
    }
    EXPECT_EQ(npc(), nullptr);
}

// Nothing of an earlier run carries over: a new NPC without a role gets -1.
// A role number that is no whole number keeps the dialog open with the focus in it, and no
// NPC source is made until the field holds one.
TEST_F(DlgNPCSrcTest, ARefusedNumberKeepsTheDialogOpenAndStoresNothing) {
    struct Case {
        int boxId;
        int fieldId;
        int stored; // with 5 in the field
    };
    // The stored code is the role's base plus the 5 typed after the refusals.
    const Case cases[] = {
        {N::npcTextBoxId, N::textNumberId, N::npcTextBase + 5},
        {N::questGiverBoxId, N::questNumberId, N::questGiverBase + 5},
    };
    for (const Case& c : cases) {
        // Every refused text runs on a freshly emptied tile, so a source present afterwards must
        // come from the later OK.
        for (const QString& refused : refusedNumbers()) {
            SCOPED_TRACE(QString("field %1, \"%2\"").arg(c.fieldId).arg(refused).toStdString());
            editor->deleteNpcSource(col, row);
            runOnTile([&] {
                type(dialog, N::nameId, "Mira");
                click(dialog, c.boxId);
                expectRefused(dialog, answerer, c.fieldId, refused);
                EXPECT_EQ(npc(), nullptr);
                type(dialog, c.fieldId, "5");
                pressOk(dialog);
            });
            ASSERT_NE(npc(), nullptr);
            EXPECT_EQ(npc()->roleCode, c.stored);
        }
    }
}

// After the first NPC is deleted, the dialog opens with an empty name and quest field "0". An NPC
// saved with no box ticked stores -1 and animation 12.
TEST_F(DlgNPCSrcTest, ANewNpcWithoutARoleGetsMinusOne) {
    runOnTile([&] {
        type(dialog, N::nameId, "First");
        click(dialog, N::questGiverBoxId);
        type(dialog, N::questNumberId, "8");
        pressOk(dialog);
    });
    editor->deleteNpcSource(col, row);
    runOnTile([&] {
        EXPECT_EQ(dialog.controlText(N::nameId), "");
        EXPECT_EQ(dialog.controlText(N::questNumberId), "0");
        type(dialog, N::nameId, "Second");
        pressOk(dialog);
    });
    ASSERT_NE(npc(), nullptr);
    EXPECT_EQ(npc()->roleCode, -1);
    EXPECT_EQ(npc()->animNumber, 12);
}

} // namespace
