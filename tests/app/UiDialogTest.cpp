/*
 * Tests UiDialog by driving real widgets through UiTestDriver's clicks and keys. Two subclasses
 * are built from row templates. NumbersDialog binds its members to controls through the exchange,
 * and FeatureDialog registers click handlers. Each test opens a dialog modeless or modal, acts on
 * it, then reads back members, control state and result(). The fixture installs a
 * UiScriptedAnswerer through UiAnswererScope, so message requests from dialogs land in it and can
 * be read back. The file also checks the integer parser and UiWindowPlacement's clamping on their
 * own.
 */
#include "app/ui/UiDialog.h"
#include "app/ui/UiAnswererScope.h"
#include "app/ui/UiScriptedAnswerer.h"
#include "app/ui/UiWindowPlacement.h"
#include "tests/app/UiTestDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Ids as a link-like dialog numbers its fields.
constexpr int nameId = 1011;
constexpr int questId = 1023;
constexpr int riddleId = 1026;
constexpr int minLevelId = 1031;
constexpr int maxLevelId = 1033;
constexpr int digitsId = 1040;

// A name and four numbers exchanged in a fixed order, with one digits-only field.
class NumbersDialog : public UiDialog {
public:
    QString name;
    int quest = 0;
    int riddle = 0;
    // minLevel and maxLevel start at 1 and 500; the tests expect 500 as the control's text at
    // opening and both values unchanged after a refused exchange.
    int minLevel = 1;
    int maxLevel = 500;
    int digits = 0;
    // Counts onWindowClosed calls, so a test can see that a dialog closed exactly once.
    int closings = 0;
    // Filled inside onInitDialog, so it shows what the control held when initialisation ran.
    QString questTextAtInit;

    // The exchange takes fields in this registration order, and the refused-number test relies on
    // it: quest is taken before riddle, and min and max level come after it.
    NumbersDialog() : UiDialog(makeTemplate()) {
        exchange().addText(nameId, &name);
        exchange().addInteger(questId, &quest);
        exchange().addInteger(riddleId, &riddle);
        exchange().addInteger(minLevelId, &minLevel);
        exchange().addInteger(maxLevelId, &maxLevel);
        exchange().addInteger(digitsId, &digits);
    }

protected:
    void onInitDialog() override { questTextAtInit = controlText(questId); }
    void onWindowClosed() override { ++closings; }

private:
    // Static because it runs in the base-class initializer, before any member of this class
    // exists.
    static UiDialogTemplate makeTemplate() {
        UiDialogTemplate dialogTemplate("Numbers");
        // The last row is a numberEdit; the digits test shows that it drops non-digit characters
        // as they are typed.
        dialogTemplate.addRow({UiControlDesc::edit(nameId).labelled("Link Name")})
            .addRow({UiControlDesc::edit(questId).labelled("Quest")})
            .addRow({UiControlDesc::edit(riddleId).labelled("Riddle")})
            .addRow({UiControlDesc::edit(minLevelId).labelled("Min Level")})
            .addRow({UiControlDesc::edit(maxLevelId).labelled("Max Level")})
            .addRow({UiControlDesc::numberEdit(digitsId).labelled("Digits")});
        return dialogTemplate;
    }
};

class UiDialogTest : public ::testing::Test {
protected:
    UiScriptedAnswerer answerer;
    // Declared after answerer, so the scope is built after it and torn down before it.
    UiAnswererScope scope{answerer};
};

// quest and name are set before opening; questTextAtInit reading "5" proves members were copied
// into controls before onInitDialog ran.
TEST_F(UiDialogTest, OpeningCopiesMembersIntoControlsBeforeInitialisation) {
    NumbersDialog dialog;
    dialog.quest = 5;
    dialog.name = "Gate";
    dialog.openModeless();
    EXPECT_EQ(dialog.questTextAtInit, "5");
    EXPECT_EQ(dialog.controlText(nameId), "Gate");
    EXPECT_EQ(dialog.controlText(maxLevelId), "500");
    EXPECT_EQ(dialog.windowTitle(), "Numbers");
}

// Trace: name "Gate" and quest "7" are taken, then "abc" fails for riddle. The exchange stops
// there, so the 9 and 12 typed for the levels never reach minLevel and maxLevel, which keep 1 and
// 500.
TEST_F(UiDialogTest, RefusedNumberStopsTheExchangeThereAndKeepsLaterFields) {
    NumbersDialog dialog;
    dialog.openModeless();
    // Keys sent by pressKey only reach the dialog once it is the active window.
    ASSERT_TRUE(UiTestDriver::activate(&dialog));

    UiTestDriver::typeInto(dialog.edit(nameId), "Gate");
    UiTestDriver::typeInto(dialog.edit(questId), "7");
    UiTestDriver::typeInto(dialog.edit(riddleId), "abc");
    UiTestDriver::typeInto(dialog.edit(minLevelId), "9");
    UiTestDriver::typeInto(dialog.edit(maxLevelId), "12");
    UiTestDriver::pressKey(Qt::Key_Return);

    ASSERT_EQ(answerer.messages().size(), 1u);
    const UiMessageRequest& shown = answerer.messages().front();
    EXPECT_EQ(shown.text, "Please enter an integer.");
    EXPECT_EQ(shown.caption, "KVMapMaker");
    EXPECT_EQ(shown.owner, &dialog);
    EXPECT_EQ(shown.buttons, UiMessageButtons::Ok);

    // Fields before the refused one were taken; it and the ones after kept their values.
    EXPECT_EQ(dialog.name, "Gate");
    EXPECT_EQ(dialog.quest, 7);
    EXPECT_EQ(dialog.riddle, 0);
    EXPECT_EQ(dialog.minLevel, 1);
    EXPECT_EQ(dialog.maxLevel, 500);
    EXPECT_EQ(dialog.exchange().refusedControl(), riddleId);

    // The window stays open with the refused field focused and its text selected for retyping.
    EXPECT_TRUE(dialog.isWindowOpen());
    EXPECT_EQ(QApplication::focusWidget(), dialog.edit(riddleId));
    EXPECT_EQ(dialog.edit(riddleId)->selectedText(), "abc");

    // The text "abc" is selected, so typing "3" replaces it and the field reads "3".
    QTest::keyClicks(dialog.edit(riddleId), "3");
    UiTestDriver::pressKey(Qt::Key_Return);
    EXPECT_FALSE(dialog.isWindowOpen());
    EXPECT_EQ(dialog.result(), UiDialog::okId);
    // Still one message: the second Enter found every field valid and closed the window with OK.
    EXPECT_EQ(answerer.messages().size(), 1u);
    EXPECT_EQ(dialog.riddle, 3);
    EXPECT_EQ(dialog.minLevel, 9);
    EXPECT_EQ(dialog.maxLevel, 12);
}

// "4a2-" arrives as "42", because the letter and the minus sign are dropped. Clearing the field
// then makes updateData(true) fail on it with the usual message.
TEST_F(UiDialogTest, DigitsOnlyFieldTakesOnlyTypedDigitsAndRefusesBeingEmpty) {
    NumbersDialog dialog;
    dialog.openModeless();
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    UiTestDriver::typeInto(dialog.edit(digitsId), "4a2-");
    EXPECT_EQ(dialog.controlText(digitsId), "42");

    // An empty text makes typeInto press Delete on the fully selected field, leaving it empty.
    UiTestDriver::typeInto(dialog.edit(digitsId), "");
    EXPECT_FALSE(dialog.updateData(true));
    EXPECT_EQ(dialog.exchange().refusedControl(), digitsId);
    EXPECT_EQ(answerer.messageTexts(), QStringList{"Please enter an integer."});
}

TEST(UiIntegerText, OnlyWholeNumbersInRangeAreTaken) {
    struct Case {
        const char* text;
        bool taken;
        int value;
    };
    // Surrounding spaces and a leading sign are accepted. Trailing text, decimals, inner spaces,
    // hex and 2147483648 (one past the int maximum) are refused. Refused cases expect value 0,
    // which is also its starting value.
    const Case cases[] = {
        {"12", true, 12},         {" 12 ", true, 12}, {"-4", true, -4},
        {"+5", true, 5},          {"0", true, 0},     {"2147483647", true, 2147483647},
        {"", false, 0},           {"   ", false, 0},  {"abc", false, 0},
        {"12abc", false, 0},      {"1.5", false, 0},  {"1 2", false, 0},
        {"2147483648", false, 0}, {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        // Reset for each case, so one case's result cannot carry into the next.
        int value = 0;
        EXPECT_EQ(UiDataExchange::parseInteger(c.text, &value), c.taken) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Ids as a dialog with optional features numbers them.
constexpr int passwordCheckId = 1018;
constexpr int passwordId = 1017;
constexpr int riddleCheckId = 1015;
constexpr int applyId = 1050;

// A check box that enables its field, a second one that does not, and a push button.
class FeatureDialog : public UiDialog {
public:
    int passwordClicks = 0;
    int applyClicks = 0;
    int closings = 0;

    FeatureDialog() : UiDialog(makeTemplate()) {
        // Enables the password edit to match the check box's new state; the template starts that
        // edit disabled.
        onClicked(passwordCheckId, [this] {
            ++passwordClicks;
            enableControl(passwordId, isChecked(passwordCheckId));
        });
        onClicked(applyId, [this] { ++applyClicks; });
    }

protected:
    void onWindowClosed() override { ++closings; }

private:
    static UiDialogTemplate makeTemplate() {
        UiDialogTemplate dialogTemplate("Features");
        dialogTemplate
            .addRow({UiControlDesc::checkBox(passwordCheckId, "Password").span(3),
                     UiControlDesc::edit(passwordId).disabled()})
            .addRow({UiControlDesc::checkBox(riddleCheckId, "Riddle"),
                     UiControlDesc::pushButton(applyId, "Apply")});
        return dialogTemplate;
    }
};

// A user click runs the handler. setCheck and enableControl called from code change state without
// running it: passwordClicks stays 1. Two more clicks bring the count to 3 and leave the box
// unchecked and its edit disabled again.
TEST_F(UiDialogTest, CheckBoxClickRunsItsHandlerAndSettingByIdDoesNot) {
    FeatureDialog dialog;
    dialog.openModeless();
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    EXPECT_FALSE(dialog.isControlEnabled(passwordId));

    UiTestDriver::clickCheckBox(dialog.checkBox(passwordCheckId));
    EXPECT_TRUE(dialog.isChecked(passwordCheckId));
    EXPECT_TRUE(dialog.isControlEnabled(passwordId));
    EXPECT_EQ(dialog.passwordClicks, 1);

    dialog.setCheck(passwordCheckId, false);
    dialog.enableControl(riddleCheckId, false);
    EXPECT_FALSE(dialog.isChecked(passwordCheckId));
    EXPECT_FALSE(dialog.isControlEnabled(riddleCheckId));
    EXPECT_EQ(dialog.passwordClicks, 1);

    // A disabled check box ignores the click.
    UiTestDriver::clickCheckBox(dialog.checkBox(riddleCheckId));
    EXPECT_FALSE(dialog.isChecked(riddleCheckId));

    UiTestDriver::clickCheckBox(dialog.checkBox(passwordCheckId));
    UiTestDriver::clickCheckBox(dialog.checkBox(passwordCheckId));
    EXPECT_FALSE(dialog.isChecked(passwordCheckId));
    EXPECT_FALSE(dialog.isControlEnabled(passwordId));
    EXPECT_EQ(dialog.passwordClicks, 3);
}

// While the window is open, state set by code persists. After endDialog and a reopening, the check
// box, the edit's enabled state and its text all return to the template's values.
TEST_F(UiDialogTest, EveryOpeningStartsFromTheTemplateState) {
    FeatureDialog dialog;
    dialog.openModeless();
    dialog.setCheck(passwordCheckId, true);
    dialog.enableControl(passwordId);
    dialog.setControlText(passwordId, "secret");

    // Opening an open window only brings it forward.
    dialog.openModeless();
    EXPECT_TRUE(dialog.isChecked(passwordCheckId));

    dialog.endDialog(UiDialog::cancelId);
    EXPECT_EQ(dialog.closings, 1);
    dialog.openModeless();
    EXPECT_FALSE(dialog.isChecked(passwordCheckId));
    EXPECT_FALSE(dialog.isControlEnabled(passwordId));
    EXPECT_EQ(dialog.controlText(passwordId), "");

    // Handlers are connected to the new controls once, not once per opening.
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    UiTestDriver::clickCheckBox(dialog.checkBox(passwordCheckId));
    EXPECT_EQ(dialog.passwordClicks, 1);
}

TEST_F(UiDialogTest, EnterIsOkAndEscapeIsCancelWhereverTheFocusIs) {
    struct Case {
        int focusedId;
        Qt::Key key;
        int result;
    };
    // applyId is paired only with Escape, since Enter on a focused push button presses that button
    // instead (next test).
    const Case cases[] = {
        {passwordId, Qt::Key_Return, UiDialog::okId},
        {passwordId, Qt::Key_Enter, UiDialog::okId},
        {riddleCheckId, Qt::Key_Return, UiDialog::okId},
        {passwordId, Qt::Key_Escape, UiDialog::cancelId},
        {riddleCheckId, Qt::Key_Escape, UiDialog::cancelId},
        {applyId, Qt::Key_Escape, UiDialog::cancelId},
    };
    for (const Case& c : cases) {
        // A fresh dialog per case, so closings is expected to be exactly 1 each time.
        FeatureDialog dialog;
        dialog.openModeless();
        ASSERT_TRUE(UiTestDriver::activate(&dialog));
        // The edit starts disabled, and a disabled widget cannot take focus, so it is enabled
        // before focusControl.
        dialog.enableControl(passwordId);
        dialog.focusControl(c.focusedId);
        UiTestDriver::pressKey(c.key);
        EXPECT_FALSE(dialog.isWindowOpen()) << c.focusedId << " key " << c.key;
        EXPECT_EQ(dialog.result(), c.result) << c.focusedId << " key " << c.key;
        EXPECT_EQ(dialog.closings, 1);
    }
}

// Enter on the focused Apply button runs its handler once and leaves the window open.
TEST_F(UiDialogTest, EnterOnAFocusedPushButtonPressesThatButton) {
    FeatureDialog dialog;
    dialog.openModeless();
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    dialog.focusControl(applyId);
    UiTestDriver::pressKey(Qt::Key_Return);
    EXPECT_EQ(dialog.applyClicks, 1);
    EXPECT_TRUE(dialog.isWindowOpen());
}

// With UiDialogButtons::None there is no OK control, yet Enter still ends the dialog with okId.
TEST_F(UiDialogTest, EnterIsOkAlsoInAWindowWithoutClosingButtons) {
    UiDialogTemplate dialogTemplate("Browser");
    dialogTemplate.addRow({UiControlDesc::listBox(1001)}).setButtons(UiDialogButtons::None);
    UiDialog dialog(dialogTemplate);
    dialog.openModeless();
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    EXPECT_EQ(dialog.control(UiDialog::okId), nullptr);
    dialog.focusControl(1001);
    UiTestDriver::pressKey(Qt::Key_Return);
    EXPECT_FALSE(dialog.isWindowOpen());
    EXPECT_EQ(dialog.result(), UiDialog::okId);
}

// runModal blocks, so the zero-delay timer fires inside the modal's own event loop. If activation
// or the key press fails, endDialog(-1) still ends the loop, and the test fails on the result
// instead of hanging.
TEST_F(UiDialogTest, ModalDialogEndsWithTheKeyPressedInIt) {
    const std::pair<Qt::Key, int> cases[] = {{Qt::Key_Return, UiDialog::okId},
                                             {Qt::Key_Escape, UiDialog::cancelId}};
    for (const auto& [key, expected] : cases) {
        NumbersDialog dialog;
        // key = key copies the structured binding into the lambda by value.
        QTimer::singleShot(0, &dialog, [&dialog, key = key] {
            if (UiTestDriver::activate(&dialog)) {
                dialog.focusControl(questId);
                UiTestDriver::pressKey(key);
            }
            if (dialog.isWindowOpen())
                dialog.endDialog(-1);
        });
        EXPECT_EQ(dialog.runModal(), expected);
        EXPECT_EQ(dialog.closings, 1);
    }
}

// The outer onNextModal is registered before chooser.runModal and clicks the button from inside
// it. The handler ends chooser and runs numbers modally. The inner onNextModal, registered during
// the outer action, then types into numbers and presses Enter.
TEST_F(UiDialogTest, AButtonOfAModalDialogEndsItAndRunsTheNextModalDialog) {
    constexpr int nextId = 1015;
    UiDialog chooser(
        UiDialogTemplate("Chooser").addRow({UiControlDesc::pushButton(nextId, "Create Link")}));
    NumbersDialog numbers;
    int numbersResult = 0;
    chooser.onClicked(nextId, [&] {
        chooser.endDialog(UiDialog::okId);
        // Runs inside the click handler, so chooser.runModal returns only after numbers has ended.
        numbersResult = numbers.runModal();
    });

    UiTestDriver::onNextModal([&](QWidget* modal) {
        ASSERT_EQ(modal, &chooser);
        UiTestDriver::onNextModal([&](QWidget* next) {
            ASSERT_EQ(next, &numbers);
            EXPECT_FALSE(chooser.isWindowOpen());
            UiTestDriver::activate(&numbers);
            UiTestDriver::typeInto(numbers.edit(questId), "42");
            UiTestDriver::pressKey(Qt::Key_Return);
        });
        UiTestDriver::clickButton(chooser.button(nextId));
    });
    EXPECT_EQ(chooser.runModal(), UiDialog::okId);
    EXPECT_EQ(numbersResult, UiDialog::okId);
    EXPECT_EQ(numbers.quest, 42);
}

// Five Tab presses from the first edit should visit six widgets in row order. The plain label and
// the group frame are skipped, and OK then Cancel come last.
TEST_F(UiDialogTest, TabWalksTheControlsTopToBottomThenTheClosingButtons) {
    constexpr int editId = 1, checkId = 2, comboId = 3, listId = 4;
    UiDialogTemplate dialogTemplate("Order");
    dialogTemplate
        .addRow({UiControlDesc::edit(editId + 100).labelled("First"),
                 UiControlDesc::checkBox(checkId + 100, "Second")})
        .beginGroup("Group")
        .addRow({UiControlDesc::dropDownList(comboId + 100)})
        .endGroup()
        .addRow({UiControlDesc::label("not a stop"), UiControlDesc::listBox(listId + 100)});
    UiDialog dialog(dialogTemplate);
    dialog.openModeless();
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    dialog.focusControl(editId + 100);

    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (int step = 0; step < 5; ++step) {
        UiTestDriver::pressKey(Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget*> expected{
        dialog.control(editId + 100),   dialog.control(checkId + 100),
        dialog.control(comboId + 100),  dialog.control(listId + 100),
        dialog.control(UiDialog::okId), dialog.control(UiDialog::cancelId)};
    EXPECT_EQ(visited, expected);
}

TEST_F(UiDialogTest, ClosingButtonsAreControlsLikeTheOthers) {
    FeatureDialog dialog;
    dialog.openModeless();
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    // OK is the default button. Once OK is disabled, Enter must leave the window open; Cancel
    // still closes it with cancelId.
    EXPECT_TRUE(dialog.button(UiDialog::okId)->isDefault());
    dialog.enableControl(UiDialog::okId, false);
    UiTestDriver::pressKey(Qt::Key_Return);
    EXPECT_TRUE(dialog.isWindowOpen()) << "Enter must not bypass a disabled OK";
    UiTestDriver::clickButton(dialog.button(UiDialog::cancelId));
    EXPECT_FALSE(dialog.isWindowOpen());
    EXPECT_EQ(dialog.result(), UiDialog::cancelId);
}

} // namespace

// A window the editor places stays where it was asked to go when it fits the screen's
// available area, and otherwise moves just far enough to lie inside it.
TEST(UiWindowPlacement, KeepsAWindowThatFitsAndMovesOneThatDoesNotJustInside) {
    const QRect area(0, 30, 800, 570); // 0..799 by 30..599
    struct Case {
        const char* what;
        QRect asked;
        QPoint placed;
    };
    // Traces in the 0..799 by 30..599 area. "below the bottom edge" would reach y 699, so y
    // becomes 600 - 200 = 400. "past the right edge" would reach x 999, so x becomes 800 - 300 =
    // 500. "higher than the area" cannot fit, and its top is placed at the area's top, 30.
    const Case cases[] = {
        {"fits", {100, 200, 300, 200}, {100, 200}},
        {"touches every edge", {0, 30, 800, 570}, {0, 30}},
        {"below the bottom edge", {100, 500, 300, 200}, {100, 400}},
        {"past the right edge", {700, 100, 300, 200}, {500, 100}},
        {"above and left of the area", {-50, 0, 300, 200}, {0, 30}},
        {"wholly below the screen", {100, 2000, 300, 200}, {100, 400}},
        {"higher than the area", {100, 300, 300, 900}, {100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect kept = UiWindowPlacement::keptInside(c.asked, area);
        EXPECT_EQ(kept.topLeft(), c.placed);
        EXPECT_EQ(kept.size(), c.asked.size());
    }
}
