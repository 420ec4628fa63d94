/*
 * Tests the Create New Map dialog on its own. The fixture builds the dialog with a callback that
 * records each requested width and height and returns accept. Tests open it, read and choose
 * entries in its two lists, and close it with OK, Enter or Escape. They then check what was
 * requested, whether the window is still visible and the dialog's isOpen field. Setting accept to
 * false makes the callback refuse, and the dialog must then stay open.
 */
#include "app/dialogs/CDlgCreateMap.h"
#include "app/ui/UiAnswererScope.h"
#include "app/ui/UiScriptedAnswerer.h"
#include "tests/app/UiTestDriver.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Size = std::pair<int, int>;

class DlgCreateMapTest : public ::testing::Test {
protected:
    // Closes whatever a test left open, such as the dialog that stays visible in the last test.
    void TearDown() override { dialog.close(); }

    std::vector<Size> made;
    bool accept = true;
    // The dialog keeps this callback. Its result decides whether OK closes the window.
    CDlgCreateMap dialog{[this](int width, int height) {
        made.emplace_back(width, height);
        return accept;
    }};
};

TEST_F(DlgCreateMapTest, OpensOnceWithBothListsFrom50To199At100) {
    EXPECT_EQ(dialog.isOpen, 0);
    dialog.open();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.isOpen, 1);
    EXPECT_EQ(dialog.windowTitle(), "Create New Map");
    for (const int id : {CDlgCreateMap::widthListId, CDlgCreateMap::heightListId}) {
        // Each list holds 150 entries, 50 to 199, so index i reads 50 + i, and 100 is selected at
        // first.
        ASSERT_EQ(dialog.itemCount(id), 150);
        EXPECT_EQ(dialog.itemText(id, 0), "50");
        EXPECT_EQ(dialog.itemText(id, 149), "199");
        EXPECT_EQ(dialog.controlText(id), "100");
        EXPECT_FALSE(dialog.comboBox(id)->isEditable());
    }
    // A second open while the window exists leaves it as it is.
    UiTestDriver::chooseComboEntry(dialog.comboBox(CDlgCreateMap::widthListId), 3);
    dialog.open();
    EXPECT_EQ(dialog.controlText(CDlgCreateMap::widthListId), "53");
}

TEST_F(DlgCreateMapTest, OkCreatesTheChosenWidthThenHeight) {
    struct Case {
        int widthPosition;
        int heightPosition;
        Size expected;
    };
    // Position -1 leaves both lists at their defaults, giving 100 by 100. Positions 0 and 149 give
    // the ends, 50 and 199, and the swapped cases show that width comes first in the pair.
    const Case cases[] = {{-1, -1, {100, 100}}, {0, 149, {50, 199}}, {149, 0, {199, 50}}};
    for (const Case& c : cases) {
        // The fixture and its dialog are shared across the cases, so the record is cleared each
        // round.
        made.clear();
        dialog.open();
        if (c.widthPosition >= 0) {
            UiTestDriver::chooseComboEntry(dialog.comboBox(CDlgCreateMap::widthListId),
                                           c.widthPosition);
            UiTestDriver::chooseComboEntry(dialog.comboBox(CDlgCreateMap::heightListId),
                                           c.heightPosition);
        }
        UiTestDriver::clickButton(dialog.button(UiDialog::okId));
        EXPECT_EQ(made, std::vector<Size>{c.expected});
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.isOpen, 0);
    }
}

TEST_F(DlgCreateMapTest, EnterCreatesEscapeCreatesNothing) {
    dialog.open();
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    // Escape closes the dialog without calling the callback.
    UiTestDriver::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(dialog.isOpen, 0);

    dialog.open();
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    // Return acts as OK on the default sizes.
    UiTestDriver::pressKey(Qt::Key_Return);
    EXPECT_EQ(made, std::vector<Size>{Size(100, 100)});
    EXPECT_EQ(dialog.isOpen, 0);
}

// When the designer keeps the current map (answers Cancel to saving it), the dialog stays.
TEST_F(DlgCreateMapTest, StaysOpenWhenTheMapWasNotReplaced) {
    // The callback refuses, so OK asks once but the dialog stays visible with isOpen at 1.
    accept = false;
    dialog.open();
    UiTestDriver::clickButton(dialog.button(UiDialog::okId));
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.isOpen, 1);
}

} // namespace
