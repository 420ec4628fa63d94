// Edit > Preferences: every value survives a restart and a spoiled settings file, takes
// effect at once, and the keys of any command can be changed, shared as a file and reset.
#include "tests/app/ShellTestSupport.h"

#include "app/CrashRecovery.h"
#include "app/KeyBindings.h"
#include "app/KeyCaptureButton.h"
#include "app/KeyMapFile.h"
#include "app/PreferencesDialog.h"
#include "app/SelectionOverlay.h"
#include "app/Settings.h"
#include "app/ShortcutEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace shelltest;

namespace {

// The key several tests give to Undo.
const QKeyCombination kCtrlBackspace(Qt::ControlModifier, Qt::Key_Backspace);

// Every preference set away from its default in one dialog, read back by a fresh one from
// the same file: what an editor started again shows.
TEST(PreferencesRestartTest, EveryValueSurvivesARestart) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kvmapmaker.conf");
    const QString tree = QString::fromStdString(dataTree());
    {
        PreferencesDialog dialog(nullptr);
        dialog.load(Settings(file));
        dialog.setGridColour(QColor(255, 0, 0));
        dialog.setSelectionColour(QColor(0, 255, 255));
        dialog.gridOpacityBox()->setValue(40);
        dialog.setImpassableTint(QColor(0, 0, 255));
        // The recovery and zoom boxes hold their values as item data, so findData picks the item
        // for 30 and 50 whatever its index.
        dialog.recoveryBox()->setCurrentIndex(dialog.recoveryBox()->findData(30));
        dialog.zoomBox()->setCurrentIndex(dialog.zoomBox()->findData(50));
        dialog.askForTreeBox()->setChecked(false);
        dialog.dataTreeEdit()->setText(tree);
        dialog.readMeBox()->setChecked(false);
        dialog.shortcuts()->assign("undo", kCtrlBackspace);
        // store writes into a Settings opened on the same file that load read.
        Settings settings(file);
        dialog.store(settings);
    }
    PreferencesDialog again(nullptr);
    again.load(Settings(file));
    EXPECT_EQ(again.gridColour(), QColor(255, 0, 0));
    EXPECT_EQ(again.selectionColour(), QColor(0, 255, 255));
    EXPECT_EQ(again.gridOpacityBox()->value(), 40);
    EXPECT_EQ(again.impassableTint(), QColor(0, 0, 255));
    EXPECT_EQ(again.recoveryBox()->currentData().toInt(), 30);
    EXPECT_EQ(again.zoomBox()->currentData().toInt(), 50);
    EXPECT_EQ(again.dataTreeEdit()->text(), tree);
    EXPECT_FALSE(again.askForTreeBox()->isChecked());
    EXPECT_FALSE(again.readMeBox()->isChecked());
    KeyBindings::KeyMap keys;
    QString error;
    ASSERT_TRUE(KeyMapFile::fromLines(Settings(file).keyOverrides(), keys, error))
        << error.toStdString();
    EXPECT_EQ(keys, (KeyBindings::KeyMap{{"undo", {kCtrlBackspace}}})) << "only what differs";

    // Each control is compared with the Settings constants, so a changed default needs no edit
    // here. An invalid tint is the default.
    again.restoreDefaults();
    EXPECT_EQ(again.gridColour(), Settings::defaultGridColour);
    EXPECT_EQ(again.selectionColour(), Settings::defaultSelectionColour);
    EXPECT_EQ(again.gridOpacityBox()->value(), Settings::defaultGridOpacity);
    EXPECT_FALSE(again.impassableTint().isValid()) << "the markers' own colours";
    EXPECT_EQ(again.recoveryBox()->currentData().toInt(), Settings::defaultRecoverySeconds);
    EXPECT_EQ(again.zoomBox()->currentData().toInt(), Settings::defaultViewZoom);
}

// A hand-edited file: each spoiled value reads as its default, with a line in the trace.
TEST(PreferencesRestartTest, SpoiledValuesFallBackToTheirDefaultsWithATraceLine) {
    // The text of one spoiled line, and the key its trace line must name.
    struct Spoiled {
        const char* line;
        const char* key;
    };
    // Each line is wrong in a different way: an unreadable colour, a byte array where a colour
    // belongs, numbers the setting does not take, and a word where a number belongs.
    const Spoiled spoiled[] = {
        {"gridColour=reddish", "gridColour"},
        {"gridColour=@ByteArray(x)", "gridColour"},
        {"recoverySeconds=5", "recoverySeconds"},
        {"recoverySeconds=forever", "recoverySeconds"},
        {"defaultZoom=9000", "defaultZoom"},
        {"gridOpacity=0", "gridOpacity"},
        {"impassableTint=pinkish", "impassableTint"},
    };
    for (const Spoiled& value : spoiled) {
        SCOPED_TRACE(value.line);
        // A fresh directory each round keeps one spoiled line out of the next round.
        QTemporaryDir dir;
        const QString file = dir.filePath("kvmapmaker.conf");
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            // Every file also has a key override with an unknown key name, so the key list is
            // checked too. It must be refused at its first line.
            out.write(QByteArray("[Preferences]\n") + value.line +
                      "\n[Keys]\noverrides=undo = Ctrl+Banana\n");
        }
        // Standard error is captured across the Settings constructor, since reading the file is
        // what writes the trace line. That line must name the spoiled key.
        testing::internal::CaptureStderr();
        const Settings settings(file);
        EXPECT_EQ(settings.gridColour(), Settings::defaultGridColour);
        EXPECT_EQ(settings.recoverySeconds(), Settings::defaultRecoverySeconds);
        EXPECT_EQ(settings.defaultZoom(), Settings::defaultViewZoom);
        EXPECT_EQ(settings.gridOpacity(), Settings::defaultGridOpacity);
        EXPECT_FALSE(settings.impassableTint().isValid());
        const std::string trace = testing::internal::GetCapturedStderr();
        EXPECT_NE(trace.find(value.key), std::string::npos) << trace;
        KeyBindings::KeyMap keys;
        QString error;
        // keyOverrides still hands back the stored line. The failure comes from parsing it, and
        // the error starts with the line number.
        EXPECT_FALSE(KeyMapFile::fromLines(settings.keyOverrides(), keys, error));
        EXPECT_TRUE(error.startsWith("line 1")) << error.toStdString();
    }
}

// Key files: what is written reads back; a bad line is refused with its number and
// changes nothing.
TEST(KeyMapFileTest, KeysRoundTripAndABadLineIsNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("team.keys");
    // Covers one key, two keys, a punctuation key and a command with no key, so an empty list must
    // survive the round trip.
    const KeyBindings::KeyMap keys = {
        {"undo", {kCtrlBackspace}},
        {"redo",
         {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
          QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)}},
        {"preferences", {QKeyCombination(Qt::ControlModifier, Qt::Key_Comma)}},
        {"paint", {}},
    };
    QString error;
    ASSERT_TRUE(KeyMapFile::write(path, keys, error)) << error.toStdString();
    KeyBindings::KeyMap read;
    ASSERT_TRUE(KeyMapFile::read(path, read, error)) << error.toStdString();
    EXPECT_EQ(read, keys);

    const struct {
        QStringList lines;
        const char* expected;
    } bad[] = {
        {{"# fine", "undo Ctrl+Z"}, "line 2"},
        {{"fly = F9"}, "no command"},
        {{"undo = Ctrl+Z, Ctrl+Y"}, "not one key"},
        {{"undo = Banana+Q"}, "not one key"},
    };
    for (const auto& file : bad) {
        // Each round starts from the good map, which must come back unchanged, so a failed
        // fromLines leaves its output alone.
        KeyBindings::KeyMap kept = keys;
        EXPECT_FALSE(KeyMapFile::fromLines(file.lines, kept, error));
        EXPECT_TRUE(error.contains(file.expected)) << error.toStdString();
        EXPECT_EQ(kept, keys);
    }
}

class PreferencesTest : public ShellFixture {
protected:
    // Settings without a path is the store the shell reads. Resetting it, clearing the overrides,
    // syncing and then applying to the frame leaves the next test with default preferences and
    // keys.
    void TearDown() override {
        Settings settings;
        settings.restoreDefaultPreferences();
        settings.setKeyOverrides({});
        settings.sync();
        frame->applyPreferences();
        ShellFixture::TearDown();
    }

    // Opens Preferences with Ctrl+, and lets `change` work on the dialog before OK.
    void changePreferences(const std::function<void(PreferencesDialog&)>& change) {
        bool opened = false;
        // The dialog runs modally, so keyClick does not return until it closes. The zero-delay
        // timer fires inside that modal loop and finds the dialog as the active modal widget. If
        // change leaves it open, reject closes it so the test cannot hang.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget());
            // A failing ASSERT here leaves only the lambda; opened staying false is what then
            // fails the test.
            ASSERT_NE(dialog, nullptr);
            opened = true;
            change(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::keyClick(view, Qt::Key_Comma, Qt::ControlModifier);
        EXPECT_TRUE(opened);
        // Focus goes back to the frame and then to the view, so later key clicks reach the view.
        EXPECT_TRUE(UiTestDriver::activate(frame));
        view->setFocus();
        settle();
    }

    // Ground shape of the tile under kPoint, the tile that paint changes.
    int paintedShape() { return groundShape(tileAt(kPoint)); }

    void paint() {
        chooseTile(1, 30);
        QTest::mouseClick(view, Qt::LeftButton, {}, kPoint);
    }

    const QPoint kPoint{200, 150};
};

TEST_F(PreferencesTest, ColoursAndRecoveryIntervalTakeEffectAtOnce) {
    changePreferences([](PreferencesDialog& dialog) {
        dialog.setGridColour(QColor(255, 0, 0));
        dialog.setSelectionColour(QColor(0, 255, 255));
        dialog.gridOpacityBox()->setValue(30);
        // The tint needs both its box ticked and a colour. The editor then reports it as the
        // packed value 0x0000ff.
        dialog.tintBox()->setChecked(true);
        dialog.tintButton()->setColour(QColor(0, 0, 255));
        dialog.recoveryBox()->setCurrentIndex(dialog.recoveryBox()->findData(30));
        dialog.okButton()->click();
    });
    // The editor keeps colours as packed RGB numbers, so red reads as 0xff0000.
    EXPECT_EQ(editor->gridColour(), 0xff0000u);
    EXPECT_EQ(editor->gridOpacity(), 30);
    EXPECT_EQ(editor->impassableTint(), std::optional<std::uint32_t>(0x0000ff));
    EXPECT_FALSE(app->document()->isModified()) << "the markers' colour is not saved";
    EXPECT_EQ(frame->findChild<SelectionOverlay*>()->outlineColour(), QColor(0, 255, 255));
    ASSERT_NE(app->crashRecovery(), nullptr);
    ASSERT_TRUE(app->crashRecovery()->isActive());
    // The period is in milliseconds: 30 seconds gives 30000.
    EXPECT_EQ(app->crashRecovery()->periodMs(), 30 * 1000);

    changePreferences([](PreferencesDialog& dialog) {
        // Choosing 0 leaves the recovery object in place, reporting a period of 0.
        dialog.recoveryBox()->setCurrentIndex(dialog.recoveryBox()->findData(0));
        dialog.okButton()->click();
    });
    EXPECT_EQ(app->crashRecovery()->periodMs(), 0) << "off";
}

// Undo moved to Ctrl+Backspace by pressing that key in the Keyboard page: the new key undoes
// on the real window, the old one no longer does, and the Edit menu names the new one.
TEST_F(PreferencesTest, AChangedShortcutWorksAndTheOldKeyNoLongerDoes) {
    changePreferences([](PreferencesDialog& dialog) {
        ShortcutEditor& keys = *dialog.shortcuts();
        keys.filterEdit()->setText("undo");
        const int row = keys.rowOf("undo");
        ASSERT_GE(row, 0);
        EXPECT_FALSE(keys.table()->isRowHidden(row));
        EXPECT_TRUE(keys.table()->isRowHidden(keys.rowOf("save"))) << "the filter hides others";
        keys.table()->setCurrentCell(row, 0);
        // The capture button takes the next key. Control pressed alone must not be taken as the
        // key, so only Ctrl+Backspace lands.
        keys.captureButton()->click();
        QTest::keyClick(keys.captureButton(), Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(keys.captureButton(), Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(keys.keys().at("undo"), std::vector<QKeyCombination>{kCtrlBackspace});
        dialog.okButton()->click();
    });
    // The menu entry's text must end with the new key in the platform's native form.
    EXPECT_TRUE(frame->action(CommandIds::undo)
                    ->text()
                    .endsWith(QKeySequence(kCtrlBackspace).toString(QKeySequence::NativeText)));
    const int before = paintedShape();
    // Painting first leaves a step to undo. Ctrl+Z must leave that step in place, and
    // Ctrl+Backspace must take it back.
    paint();
    ASSERT_NE(paintedShape(), before);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(paintedShape(), before) << "Ctrl+Z no longer undoes";
    QTest::keyClick(view, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(paintedShape(), before) << "Ctrl+Backspace undoes";
}

// A tool's key moves too: the actions that own their keys follow the table.
TEST_F(PreferencesTest, AToolTakesItsNewKey) {
    changePreferences([](PreferencesDialog& dialog) {
        dialog.shortcuts()->assign("eraser", QKeyCombination(Qt::Key_X));
        dialog.okButton()->click();
    });
    QTest::keyClick(view, Qt::Key_X);
    EXPECT_EQ(editor->getTool().id(), "eraser");
    // B first makes paint the tool, so paint still chosen after E shows that E chose nothing.
    QTest::keyClick(view, Qt::Key_B);
    QTest::keyClick(view, Qt::Key_E);
    EXPECT_EQ(editor->getTool().id(), "paint") << "E is nobody's key now";
    QAction* eraser = nullptr;
    // Finds the eraser action by its menu text. Its tool tip must carry the new key in brackets.
    for (QAction* action : frame->findChildren<QAction*>())
        if (action->text() == QStringLiteral("&Eraser"))
            eraser = action;
    ASSERT_NE(eraser, nullptr);
    EXPECT_EQ(eraser->toolTip(), QStringLiteral("Eraser (X)")) << "the tool tip names the new key";
}

// Giving Undo the key of Redo shows both rows as conflicting and OK refuses until one of
// them has another key; nothing is kept meanwhile.
TEST_F(PreferencesTest, AConflictingAssignmentIsRefused) {
    changePreferences([](PreferencesDialog& dialog) {
        ShortcutEditor& keys = *dialog.shortcuts();
        // Ctrl+Y is expected to be Redo's key, so both rows conflict.
        keys.assign("undo", QKeyCombination(Qt::ControlModifier, Qt::Key_Y));
        const std::vector<std::string> clashing = keys.conflicting();
        EXPECT_EQ(clashing.size(), 2u);
        // Column 2 of Undo's row holds the conflict text, which names the other command with its
        // menu.
        const QString conflict = keys.table()->item(keys.rowOf("undo"), 2)->text();
        EXPECT_TRUE(conflict.contains("Edit: Redo")) << conflict.toStdString();
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        // accept is refused while keys clash, so the dialog stays open.
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << "OK is refused while keys clash";
        keys.assign("redo", QKeyCombination(Qt::ControlModifier, Qt::Key_R));
        EXPECT_FALSE(keys.hasConflicts());
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        // After the reset the lambda returns with the dialog still open, so the helper rejects it
        // and nothing is stored, which the empty overrides confirm.
        keys.resetToDefaults();
        EXPECT_EQ(keys.keys().at("undo"),
                  std::vector<QKeyCombination>{QKeyCombination(Qt::ControlModifier, Qt::Key_Z)});
    });
    EXPECT_TRUE(Settings().keyOverrides().isEmpty());
}

// The table goes to a file and comes back from it in another editor's dialog.
TEST_F(PreferencesTest, TheKeyTableIsSharedAsAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("team.keys");
    {
        // The dialogs are made directly, not through the menu, so the only link between them is
        // the file.
        PreferencesDialog dialog(frame);
        dialog.shortcuts()->assign("undo", kCtrlBackspace);
        dialog.shortcuts()->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
        QString error;
        ASSERT_TRUE(dialog.shortcuts()->exportFile(path, error)) << error.toStdString();
    }
    PreferencesDialog other(frame);
    QString error;
    ASSERT_TRUE(other.shortcuts()->importFile(path, error)) << error.toStdString();
    EXPECT_EQ(other.shortcuts()->keys().at("undo"), std::vector<QKeyCombination>{kCtrlBackspace});
    // Commands missing from the file keep their default keys after the import.
    EXPECT_EQ(other.shortcuts()->keys().at("redo"),
              KeyBindings::defaultKeysOf(*KeyBindings::findCommand("redo")));
}

} // namespace
