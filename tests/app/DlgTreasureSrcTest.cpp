/*
 * Drives the treasure source dialog on tile (3, 44), checking which of its three boxes and the
 * unique number field are enabled, and which marker OK leaves on the tile. The marker is read
 * through treasureMarkerAt. -1 is random (also stored when nothing is ticked), -2 is quest, and a
 * positive number is a unique treasure. The map label shows "T", "Q" or "U" followed by the
 * number.
 */
#include "app/dialogs/CDlgTreasureSrc.h"
#include "editor/ObjectFieldRules.h"
#include "tests/app/DlgTestSupport.h"

#include <set>

namespace {

using namespace dlgtest;
using T = CDlgTreasureSrc;

constexpr int col = 3;
constexpr int row = 44;

class DlgTreasureSrcTest : public DialogFixture {
protected:
    void runOnTile(const std::function<void()>& steps) {
        const SelectedObjectCell cell = select(col, row);
        drive(
            dialog, [&] { dialog.runFor(*editor, cell); }, steps);
    }

    // The marker lookup works on the map's tile index, not on column and row.
    int marker() const { return editor->treasureMarkerAt(editor->getMap()->tileIndex(col, row)); }

    std::set<int> enabledControls() const {
        std::set<int> enabled;
        for (const int id : {T::randomBoxId, T::questBoxId, T::uniqueBoxId, T::uniqueNumberId})
            if (dialog.isControlEnabled(id))
                enabled.insert(id);
        return enabled;
    }

    CDlgTreasureSrc dialog;
};

// Each case first gives the tile marker 0, so every run starts from the same tile state.
TEST_F(DlgTreasureSrcTest, OkStoresTheTickedKind) {
    struct Case {
        int boxId; // 0: nothing ticked
        QString number;
        int stored;
        const char* label;
    };
    const Case cases[] = {
        {0, "", -1, "T"},
        {T::randomBoxId, "", -1, "T"},
        {T::questBoxId, "", -2, "Q"},
        {T::uniqueBoxId, "7", 7, "U7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        editor->setTreasure(col, row, 0);
        runOnTile([&] {
            if (c.boxId != 0)
                click(dialog, c.boxId);
            if (!c.number.isEmpty())
                type(dialog, T::uniqueNumberId, c.number);
            pressOk(dialog);
        });
        EXPECT_EQ(marker(), c.stored);
        EXPECT_EQ(labelAt(col, row), c.label);
    }
}

// Quest markers go through setQuestTreasure. Reopening ticks only the box for the stored kind and
// disables the other boxes. The number field is enabled and filled only for a unique treasure.
TEST_F(DlgTreasureSrcTest, ReopeningTicksTheMarkerAlone) {
    struct Case {
        int stored;
        int ticked;
        std::set<int> enabled;
        QString number;
    };
    const Case cases[] = {
        {-1, T::randomBoxId, {T::randomBoxId}, ""},
        {-2, T::questBoxId, {T::questBoxId}, ""},
        {7, T::uniqueBoxId, {T::uniqueBoxId, T::uniqueNumberId}, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored == -2)
            editor->setQuestTreasure(col, row, c.stored);
        else
            editor->setTreasure(col, row, c.stored);
        runOnTile([&] {
            EXPECT_TRUE(dialog.isChecked(c.ticked));
            EXPECT_EQ(enabledControls(), c.enabled);
            if (!c.number.isEmpty()) {
                EXPECT_EQ(dialog.controlText(T::uniqueNumberId), c.number);
            }
            dialog.endDialog(UiDialog::cancelId);
        });
    }
}

// Ticking Unique disables the other boxes and enables the number field. Unticking re-enables the
// boxes but leaves the field enabled. Quest alone leaves only itself enabled.
TEST_F(DlgTreasureSrcTest, TheBoxesExcludeEachOtherAndUntickingKeepsTheField) {
    runOnTile([&] {
        EXPECT_EQ(dialog.windowTitle(), "Create Treasure Source");
        EXPECT_EQ(enabledControls(),
                  (std::set<int>{T::randomBoxId, T::questBoxId, T::uniqueBoxId}));
        click(dialog, T::uniqueBoxId);
        EXPECT_EQ(enabledControls(), (std::set<int>{T::uniqueBoxId, T::uniqueNumberId}));
        click(dialog, T::uniqueBoxId);
        EXPECT_EQ(enabledControls(), (std::set<int>{T::randomBoxId, T::questBoxId, T::uniqueBoxId,
                                                    T::uniqueNumberId}));
        click(dialog, T::questBoxId);
        EXPECT_EQ(enabledControls(), std::set<int>{T::questBoxId});
        dialog.endDialog(UiDialog::cancelId);
    });
}

// The number of the last OK shows on the next tile, and a unique treasure there takes it.
TEST_F(DlgTreasureSrcTest, TheKeptNumberShowsOnAnEmptyTile) {
    // The number from the first OK stays in the reused dialog. On the next tile it shows,
    // disabled, until Unique is ticked, and OK then stores 7 without retyping.
    runOnTile([&] {
        click(dialog, T::uniqueBoxId);
        type(dialog, T::uniqueNumberId, "7");
        pressOk(dialog);
    });
    editor->setTreasure(col, row, 0);
    runOnTile([&] {
        EXPECT_EQ(dialog.controlText(T::uniqueNumberId), "7");
        EXPECT_FALSE(dialog.isControlEnabled(T::uniqueNumberId));
        click(dialog, T::uniqueBoxId);
        pressOk(dialog);
    });
    EXPECT_EQ(marker(), 7);
}

// A Unique Treasure number that is no whole number keeps the dialog open with the focus in
// it, and the tile keeps its marker until the field holds one.
TEST_F(DlgTreasureSrcTest, ARefusedNumberKeepsTheDialogOpenAndStoresNothing) {
    // Marker 3 makes the dialog reopen with Unique ticked. The refused texts must leave marker 3,
    // and typing 8 afterwards replaces it.
    for (const QString& refused : refusedNumbers()) {
        SCOPED_TRACE(refused.toStdString());
        editor->setTreasure(col, row, 3);
        runOnTile([&] {
            ASSERT_TRUE(dialog.isChecked(T::uniqueBoxId));
            expectRefused(dialog, answerer, T::uniqueNumberId, refused);
            EXPECT_EQ(marker(), 3);
            type(dialog, T::uniqueNumberId, "8");
            pressOk(dialog);
        });
        EXPECT_EQ(marker(), 8);
    }
}

// A unique number of zero or below would be stored as another kind of marker (or remove
// the treasure): it is refused, and the dialog stays open with the old marker kept.
TEST_F(DlgTreasureSrcTest, AUniqueNumberBelowOneIsRefused) {
    // Each value draws the uniqueNumberRefusal message and keeps marker 3. The later 4 is accepted
    // in the same run of the dialog.
    for (const QString& number :
         {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("-9")}) {
        SCOPED_TRACE(number.toStdString());
        editor->setTreasure(col, row, 3);
        runOnTile([&] {
            answerer.clearRecord();
            type(dialog, T::uniqueNumberId, number);
            pressOk(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(answerer.messageTexts(),
                      QStringList{QString::fromLatin1(ObjectFieldRules::uniqueNumberRefusal)});
            EXPECT_EQ(marker(), 3);
            type(dialog, T::uniqueNumberId, "4");
            pressOk(dialog);
        });
        EXPECT_EQ(marker(), 4);
    }
}

} // namespace
