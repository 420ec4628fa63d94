#pragma once

#include "app/ui/UiAnswererScope.h"
#include "app/ui/UiDialog.h"
#include "app/ui/UiScriptedAnswerer.h"
#include "editor/MapEditor.h"
#include "editor/SelectedObjectCell.h"
#include "engine/base/NYM_File.h"
#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/StringTable.h"
#include "engine/world/NYM_IsoMap.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/app/UiTestDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

namespace dlgtest {

// A small string table: three trap names in subtable 11 (declared with 5 entries, so
// entries 4 and 5 are empty and 6 on are "nothing") and three family names in subtable 49.
inline const char* const testStrings = "49\n"
                                       "11 5\n"
                                       "    1Spike Pit\n"
                                       "    2Poison Needle\n"
                                       "    3Fire Rune\n"
                                       "-1\n"
                                       "49 21\n"
                                       "    1Aldric\n"
                                       "    2Brenna\n"
                                       "    3Corwin\n"
                                       "-1\n"
                                       "-1\n";

// The editor as the program starts it (one per test process, shared with the shell's
// tests), with a string table of known texts and message boxes answered by this fixture's
// own script, for driving the object dialogs on the real map screen.
class DialogFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        previousBaseDirectory = NYM_File::getBaseDirectory();
        StringTable::instance().parse(testStrings);
    }

    void TearDown() override {
        restoreChooser();
        NYM_File::setBaseDirectory(previousBaseDirectory);
        restoreStringTable();
        ShellFixture::TearDown();
    }

    // The texts the program started with, for the tests that follow in this process.
    static void restoreStringTable() {
        GraphicsSystem* system = GraphicsSystem::current();
        const auto& setting =
            system != nullptr ? system->config().stringTable : std::optional<std::string>();
        StringTable::instance().loadSetting(setting ? &*setting : nullptr);
    }

    // Alt+click runs the view's own chooser again.
    void restoreChooser() { view->mapObjectDialogs().install(*editor); }

    // A map pixel point just inside the centre of tile (col, row).
    void tilePoint(int col, int row, int& x, int& y) const {
        editor->getMap()->tileToScreen(col, row, x, y);
        x += MapEditor::tileWidth / 2 + 1;
        y += MapEditor::tileHeight / 2 + 1;
    }

    // What an Alt+click on tile (col, row) hands the chooser.
    SelectedObjectCell select(int col, int row) {
        SelectedObjectCell found;
        editor->setObjectChooser([&found](SelectedObjectCell& cell) { found = cell; });
        int x = 0, y = 0;
        tilePoint(col, row, x, y);
        testing::internal::CaptureStdout();
        editor->selectObjectCell(x, y);
        testing::internal::GetCapturedStdout();
        restoreChooser();
        EXPECT_EQ(found.selectedX, col);
        EXPECT_EQ(found.selectedY, row);
        return found;
    }

    // The text of the label on a tile, or "(none)".
    std::string labelAt(int col, int row) const {
        const MapLabel* label = editor->getMap()->findLabel(col, row);
        return label != nullptr ? std::string(label->text.c_str()) : "(none)";
    }

    UiScriptedAnswerer answerer;
    UiAnswererScope answererScope{answerer};
    std::string previousBaseDirectory;
};

// Runs `run`, which opens `dialog` modally, and works it with `steps` from inside its event
// loop, as a person would. Steps normally end the dialog (OK, Cancel, Escape); a dialog they
// leave open is cancelled and reported.
inline void drive(UiDialog& dialog, const std::function<void()>& run,
                  const std::function<void()>& steps) {
    UiTestDriver::onNextModal([&dialog, steps](QWidget*) {
        steps();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog.endDialog(UiDialog::cancelId);
        }
    });
    testing::internal::CaptureStdout();
    run();
    testing::internal::GetCapturedStdout();
}

inline void click(UiDialog& dialog, int id) {
    if (QCheckBox* box = dialog.checkBox(id))
        UiTestDriver::clickCheckBox(box);
    else if (QPushButton* button = dialog.button(id))
        UiTestDriver::clickButton(button);
    else
        ADD_FAILURE() << "no check box or button " << id;
}

inline void type(UiDialog& dialog, int id, const QString& text) {
    UiTestDriver::typeInto(dialog.edit(id), text);
}

inline void pressOk(UiDialog& dialog) {
    UiTestDriver::clickButton(dialog.button(UiDialog::okId));
}

// The texts a number field refuses: empty, letters, and digits inside letters.
inline const QStringList& refusedNumbers() {
    static const QStringList texts = {"", "abc", "x9y"};
    return texts;
}

// Puts `text` in number field `id` (as pasted: digits-only fields take no typed letters)
// and presses OK: the dialog must say "Please enter an integer." once and stay open with
// the focus in that field.
inline void expectRefused(UiDialog& dialog, UiScriptedAnswerer& answerer, int id,
                          const QString& text) {
    answerer.clearRecord();
    dialog.edit(id)->setText(text);
    pressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(answerer.messageTexts(), QStringList{"Please enter an integer."});
    EXPECT_EQ(dialog.focusWidget(), dialog.edit(id));
}

} // namespace dlgtest
