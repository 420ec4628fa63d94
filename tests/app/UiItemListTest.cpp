/*
 * Tests the item lists of UiDialog. ListsDialog has a sorted list box, a pick-only drop-down list
 * whose selected position is exchanged with chosenSet, and an editable combo box. The fixture
 * opens and activates the dialog in SetUp, so every test starts after onInitDialog has filled the
 * sets list. Selection-change handlers only count here, and the tests check that filling or
 * selecting from code leaves the counts alone while user clicks and keys raise them.
 */
#include "app/ui/UiAnswererScope.h"
#include "app/ui/UiDialog.h"
#include "app/ui/UiScriptedAnswerer.h"
#include "tests/app/UiTestDriver.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int namesId = 1001;
constexpr int setsId = 1009;
constexpr int classesId = 1029;
// The sets list holds "1" to "30" at positions 0 to 29, then "Random" at position 30, which is
// randomPosition.
constexpr int setCount = 30;
constexpr int randomPosition = 30;

// A sorted name list whose entries carry numbers, and a pick-only list of sets.
class ListsDialog : public UiDialog {
public:
    int nameChanges = 0;
    int setChanges = 0;
    // Position 4, the entry "5"; the pick-only test expects it selected after opening.
    int chosenSet = 4;

    ListsDialog() : UiDialog(makeTemplate()) {
        onSelectionChanged(namesId, [this] { ++nameChanges; });
        onSelectionChanged(setsId, [this] { ++setChanges; });
        exchange().addSelection(setsId, &chosenSet);
    }

protected:
    void onInitDialog() override {
        for (int set = 1; set <= setCount; ++set)
            addString(setsId, QString::number(set));
        addString(setsId, "Random");
        // The exchange ran before the list was filled; select again now it has entries.
        setCurSel(setsId, chosenSet);
    }

private:
    static UiDialogTemplate makeTemplate() {
        UiDialogTemplate dialogTemplate("Lists");
        dialogTemplate.addRow({UiControlDesc::listBox(namesId).sorted().labelled("Names")})
            .addRow({UiControlDesc::dropDownList(setsId).labelled("Set")})
            .addRow({UiControlDesc::comboBox(classesId).labelled("Class")});
        return dialogTemplate;
    }
};

class UiItemListTest : public ::testing::Test {
protected:
    // A failed ASSERT here stops the test before its body runs.
    void SetUp() override {
        dialog.openModeless();
        ASSERT_TRUE(UiTestDriver::activate(&dialog));
    }

    UiScriptedAnswerer answerer;
    UiAnswererScope scope{answerer};
    // Declared last, so the dialog is destroyed first, while the answerer's scope is still in
    // place.
    ListsDialog dialog;
};

TEST_F(UiItemListTest, SortedEntriesKeepTheirItemDataAndTheUserChoosesByClicking) {
    struct Entry {
        const char* name;
        int data;
        int positionWhenAdded;
    };
    // Insert positions traced: "ruins" at 0, then "Grass-Dirt" at 0 before it, then "Cave" at 0.
    // "grass" goes to 1, between Cave and Grass-Dirt, so case is ignored. The second "Cave" goes
    // to 1, after the equal name already there. Each entry's data travels with it.
    const Entry entries[] = {
        {"ruins", 9, 0}, {"Grass-Dirt", 3, 0}, {"Cave", 4, 0}, {"grass", 2, 1}, {"Cave", 7, 1}};
    for (const Entry& entry : entries) {
        const int position = dialog.addString(namesId, entry.name);
        EXPECT_EQ(position, entry.positionWhenAdded) << entry.name;
        dialog.setItemData(namesId, position, entry.data);
    }
    const QStringList expectedOrder{"Cave", "Cave", "grass", "Grass-Dirt", "ruins"};
    const int expectedData[] = {4, 7, 2, 3, 9};
    ASSERT_EQ(dialog.itemCount(namesId), expectedOrder.size());
    for (int position = 0; position < dialog.itemCount(namesId); ++position) {
        EXPECT_EQ(dialog.itemText(namesId, position), expectedOrder[position]);
        EXPECT_EQ(dialog.itemData(namesId, position), expectedData[position]);
    }
    EXPECT_EQ(dialog.curSel(namesId), -1);
    EXPECT_EQ(dialog.nameChanges, 0) << "filling the list is not the user's choice";

    // Row 3 is "Grass-Dirt", with data 3; this user click is the only one that raises nameChanges.
    UiTestDriver::clickListEntry(dialog.listBox(namesId), 3);
    EXPECT_EQ(dialog.nameChanges, 1);
    EXPECT_EQ(dialog.curSel(namesId), 3);
    EXPECT_EQ(dialog.itemData(namesId, dialog.curSel(namesId)), 3);
    EXPECT_EQ(dialog.controlText(namesId), "Grass-Dirt");

    dialog.setCurSel(namesId, 1);
    EXPECT_EQ(dialog.curSel(namesId), 1);
    EXPECT_EQ(dialog.nameChanges, 1);

    // Position 99 is out of range: the selection clears to -1, itemData answers -1 for invalid
    // positions and itemText answers "".
    dialog.setCurSel(namesId, 99);
    EXPECT_EQ(dialog.curSel(namesId), -1);
    EXPECT_EQ(dialog.itemData(namesId, 99), -1);
    EXPECT_EQ(dialog.itemData(namesId, -1), -1);
    EXPECT_EQ(dialog.itemText(namesId, 99), "");

    dialog.resetContent(namesId);
    EXPECT_EQ(dialog.itemCount(namesId), 0);
    EXPECT_EQ(dialog.curSel(namesId), -1);
    EXPECT_EQ(dialog.nameChanges, 1);
}

// The drop-down is not editable and holds 31 entries, starting at position 4. Choosing with the
// keys reaches "Random". updateData(true) then copies its position, 30, into chosenSet.
TEST_F(UiItemListTest, PickOnlyListIsChosenWithKeysAndExchangesItsPosition) {
    QComboBox* sets = dialog.comboBox(setsId);
    EXPECT_FALSE(sets->isEditable());
    EXPECT_EQ(dialog.itemCount(setsId), setCount + 1);
    EXPECT_EQ(dialog.curSel(setsId), 4);
    EXPECT_EQ(dialog.setChanges, 0);

    UiTestDriver::chooseComboEntry(sets, randomPosition);
    EXPECT_EQ(dialog.curSel(setsId), randomPosition);
    EXPECT_EQ(dialog.controlText(setsId), "Random");
    EXPECT_GT(dialog.setChanges, 0);

    // Typing into a pick-only list picks entries; it never makes a text of its own.
    QTest::keyClicks(sets, "x");
    EXPECT_EQ(dialog.controlText(setsId), dialog.itemText(setsId, dialog.curSel(setsId)));

    UiTestDriver::chooseComboEntry(sets, randomPosition);
    ASSERT_TRUE(dialog.updateData(true));
    EXPECT_EQ(dialog.chosenSet, randomPosition);
}

TEST_F(UiItemListTest, ComboItemDataAndAnEmptyListsAnswers) {
    EXPECT_EQ(dialog.curSel(classesId), -1);
    EXPECT_EQ(dialog.itemData(classesId, 0), -1);
    const int knight = dialog.addString(classesId, "Knight");
    EXPECT_EQ(dialog.curSel(classesId), -1) << "adding an entry must not select it";
    const int mage = dialog.addString(classesId, "Fire Mage");
    // A valid entry without data set reads 0, unlike an invalid position, which reads -1.
    EXPECT_EQ(dialog.itemData(classesId, mage), 0) << "data is 0 until set";
    dialog.setItemData(classesId, mage, 4);
    dialog.setItemData(classesId, knight, 0);
    dialog.setCurSel(classesId, mage);
    EXPECT_EQ(dialog.itemData(classesId, dialog.curSel(classesId)), 4);
    EXPECT_EQ(dialog.controlText(classesId), "Fire Mage");
}

} // namespace
