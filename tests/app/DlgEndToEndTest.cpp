/*
 * Drives the whole editor window with real clicks: Alt+click on the map opens the object chooser
 * and then the Link dialog, toolbar buttons save and open map files, and the test answerer
 * supplies file names and message replies. The fixture's helpers nest the modal handlers so each
 * dialog is worked from inside its own event loop. One test saves a link, reopens the file and
 * checks every field comes back. Another checks that each kind of edit leaves the document
 * modified and that Save clears it. A third opens a file holding objects off the grid and checks
 * the single warning.
 */
#include "app/CommandIds.h"
#include "app/dialogs/MapObjectDialogs.h"
#include "editor/MapFileImage.h"
#include "editor/MapLink.h"
#include "engine/pack/CompressedFile.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace shelltest {
namespace {

using L = CDlgLinkSrc;
using C = CDlgMapObject;

class DlgEndToEndTest : public ShellFixture {
protected:
    // Finds the toolbar widget bound to the command's action and clicks it, so the command goes
    // through the same path as a person's click; the test stops if the toolbar shows no widget for
    // it.
    void clickToolButton(int commandId) {
        QWidget* button = frame->toolBar()->widgetForAction(frame->action(commandId));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Alt+click at `point`; the chooser, then the dialog it opens, are worked by `inChooser`
    // and `inDialog` from inside their own event loops.
    void altClick(QPoint point, const std::function<void()>& inChooser,
                  const std::function<void()>& inLink) {
        // The handler for the Link dialog is queued before `inChooser` runs, because the chooser's
        // button opens that dialog modally and its handler must already be waiting; the stored
        // callables are captured by value.
        UiTestDriver::onNextModal([&, inChooser, inLink](QWidget* chooser) {
            EXPECT_EQ(chooser, &dialogs().chooser);
            UiTestDriver::onNextModal([&, inLink](QWidget* link) {
                EXPECT_EQ(link, &dialogs().link);
                inLink();
            });
            inChooser();
        });
        // This click only returns after both modal loops have ended.
        QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, point);
    }

    // Ids that name a check box are toggled as a check box; any other id is pressed as a button.
    static void click(UiDialog& dialog, int id) {
        if (QCheckBox* box = dialog.checkBox(id))
            UiTestDriver::clickCheckBox(box);
        else
            UiTestDriver::clickButton(dialog.button(id));
    }

    // The chooser and Link dialog come from the view, so these are the instances the Alt+click
    // really opens.
    MapObjectDialogs& dialogs() { return view->mapObjectDialogs(); }
};

// The chooser is the one the view installed on the map screen at start-up.
TEST_F(DlgEndToEndTest, ALinkMadeByAltClickIsSavedAndFoundAgainAfterOpening) {
    // The tile under this point is the one the link is made on and later looked up again after
    // reopening.
    const QPoint point(260, 180);
    const QPoint tile = tileAt(point);
    altClick(
        point,
        [&] {
            // On a tile without a link the first button offers creation and Delete is off.
            EXPECT_EQ(dialogs().chooser.controlText(C::linkButtonId), "Create Link");
            EXPECT_FALSE(dialogs().chooser.isControlEnabled(C::deleteButtonId));
            click(dialogs().chooser, C::linkButtonId);
        },
        [&] {
            UiTestDriver::typeInto(dialogs().link.edit(L::linkNameId), "Gate");
            UiTestDriver::typeInto(dialogs().link.edit(L::toMapId), "town2");
            UiTestDriver::typeInto(dialogs().link.edit(L::toLinkId), "south");
            click(dialogs().link, L::fountainBoxId);
            // Picks the fountain list's entry at position 3, which the reopened dialog must show
            // as its selection.
            UiTestDriver::chooseComboEntry(dialogs().link.comboBox(L::fountainListId), 3);
            click(dialogs().link, L::maxLevelBoxId);
            UiTestDriver::typeInto(dialogs().link.edit(L::maxLevelId), "40");
            UiTestDriver::clickButton(dialogs().link.button(UiDialog::okId));
        });
    // Stdout is captured around editor calls and the captured text is thrown away, which keeps the
    // test output quiet.
    testing::internal::CaptureStdout();
    MapLink* made = editor->getMapLink(tile.x(), tile.y());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->linkName, "Gate");

    // The file goes into the data tree's Maps folder; any copy left by an earlier run is removed
    // first.
    const QString path = QDir(QString::fromStdString(dataTree())).filePath("Maps/dialog-link.map");
    QFile::remove(path);
    // The queued choice answers the file dialog that Save opens.
    answerer().queueFileChoice(path);
    clickToolButton(CommandIds::saveMap);
    ASSERT_TRUE(QFile::exists(path));

    testing::internal::CaptureStdout();
    // A fresh map proves the link is gone from memory, so finding it later can only come from the
    // file.
    editor->createMap(100, 100, 1);
    ASSERT_EQ(editor->getMapLink(tile.x(), tile.y()), nullptr);
    testing::internal::GetCapturedStdout();
    // The document is marked clean before opening, and the test then expects the answerer to have
    // shown no messages.
    app->document()->markClean();
    answerer().queueFileChoice(path);
    clickToolButton(CommandIds::openMapFile);
    EXPECT_TRUE(answerer().messages().empty());

    altClick(
        point,
        [&] {
            // With a link on the tile the chooser offers to modify it, enables Delete and keeps
            // the monster button off.
            EXPECT_EQ(dialogs().chooser.controlText(C::linkButtonId), "Modify Link");
            EXPECT_TRUE(dialogs().chooser.isControlEnabled(C::deleteButtonId));
            EXPECT_FALSE(dialogs().chooser.isControlEnabled(C::monsterButtonId));
            click(dialogs().chooser, C::linkButtonId);
        },
        [&] {
            CDlgLinkSrc& link = dialogs().link;
            EXPECT_EQ(link.controlText(L::linkNameId), "Gate");
            EXPECT_EQ(link.controlText(L::toMapId), "town2");
            EXPECT_EQ(link.controlText(L::toLinkId), "south");
            // The fountain and max level ticks, the fountain selection 3 and the text "40" all
            // survived the save and open; min level was never ticked.
            EXPECT_TRUE(link.isChecked(L::fountainBoxId));
            EXPECT_EQ(link.curSel(L::fountainListId), 3);
            EXPECT_TRUE(link.isChecked(L::maxLevelBoxId));
            EXPECT_EQ(link.controlText(L::maxLevelId), "40");
            EXPECT_FALSE(link.isChecked(L::minLevelBoxId));
            UiTestDriver::clickButton(link.button(UiDialog::cancelId));
        });
    QFile::remove(path);
}

// Every kind of edit leaves the map modified, so no edit is lost without a prompt; Save
// makes it clean again.
TEST_F(DlgEndToEndTest, EveryKindOfEditMarksTheMapModified) {
    // All edits work on the same tile, so each one finds the object left by the edit before it.
    const QPoint point(260, 180);
    const QPoint tile = tileAt(point);
    // Runs the chooser, checks the caption of the chosen button, presses it and hands the Link
    // dialog to `inLink`.
    auto linkDialog = [&](const char* chooserButtonText, int chooserButton,
                          const std::function<void()>& inLink) {
        altClick(
            point,
            [&] {
                EXPECT_EQ(dialogs().chooser.controlText(chooserButton), chooserButtonText);
                click(dialogs().chooser, chooserButton);
            },
            inLink);
    };
    // The order of entries matters: undo follows fill, redo follows undo, and each change or
    // delete works on the object set by the entry before.
    const struct {
        const char* edit;
        std::function<void()> make;
    } edits[] = {
        {"a painted tile", [&] { QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, 200)); }},
        {"fill", [&] { clickToolButton(CommandIds::fillMap); }},
        {"undo", [&] { clickToolButton(CommandIds::undo); }},
        {"redo", [&] { clickToolButton(CommandIds::redo); }},
        {"a link created",
         [&] {
             linkDialog("Create Link", C::linkButtonId, [&] {
                 UiTestDriver::typeInto(dialogs().link.edit(L::linkNameId), "Gate");
                 UiTestDriver::clickButton(dialogs().link.button(UiDialog::okId));
             });
         }},
        {"a link changed",
         [&] {
             linkDialog("Modify Link", C::linkButtonId, [&] {
                 UiTestDriver::typeInto(dialogs().link.edit(L::toMapId), "elsewhere");
                 UiTestDriver::clickButton(dialogs().link.button(UiDialog::okId));
             });
         }},
        {"a link deleted",
         [&] {
             // Delete opens no second dialog, so only the chooser's modal loop is handled here.
             UiTestDriver::onNextModal(
                 [&](QWidget*) { click(dialogs().chooser, C::deleteButtonId); });
             QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, point);
         }},
        {"a monster source set", [&] { editor->setMonsterSource(tile.x(), tile.y(), "wlf", 3); }},
        {"a monster source changed",
         [&] { editor->setMonsterSource(tile.x(), tile.y(), "wlf", 4); }},
        {"a monster source deleted", [&] { editor->deleteMonsterSource(tile.x(), tile.y()); }},
        {"an NPC source added", [&] { editor->addNpcSource(tile.x(), tile.y(), "Mira", 0, 0); }},
        {"an NPC source changed", [&] { editor->addNpcSource(tile.x(), tile.y(), "Mara", 1, 0); }},
        {"an NPC source deleted", [&] { editor->deleteNpcSource(tile.x(), tile.y()); }},
        {"a treasure set", [&] { editor->setTreasure(tile.x(), tile.y(), 5); }},
        {"a treasure changed", [&] { editor->setQuestTreasure(tile.x(), tile.y(), -2); }},
        {"a treasure removed", [&] { editor->setTreasure(tile.x(), tile.y(), 0); }},
    };
    // A tile other than the ground's, so that painting and filling change the map.
    chooseTile(2, 1);
    // Each edit starts from a clean document, so the modified flag can only come from that edit.
    for (const auto& e : edits) {
        // Marking clean here also lets the next failure message name exactly which edit left the
        // map unmodified.
        app->document()->markClean();
        testing::internal::CaptureStdout();
        e.make();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(app->document()->isModified()) << e.edit;
    }
    const QString path = QDir(QString::fromStdString(dataTree())).filePath("Maps/modified.map");
    answerer().queueFileChoice(path);
    // After the save the flag is cleared even though every edit above left it set.
    clickToolButton(CommandIds::saveMap);
    EXPECT_FALSE(app->document()->isModified());
    QFile::remove(path);
    // A new map has nothing to save yet.
    editor->setTreasure(tile.x(), tile.y(), 5);
    // The treasure just set makes the document modified, so creating a new map asks first; Discard
    // lets it go on and leaves the new map clean.
    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    EXPECT_TRUE(frame->createNewMap(60, 60));
    EXPECT_FALSE(app->document()->isModified());
}

// A file that holds objects outside the tile grid opens, and the designer is told once.
TEST_F(DlgEndToEndTest, OpeningAFileWithObjectsOutsideTheMapSaysHowMany) {
    // Builds the file in memory instead of through the editor so that it can hold the two links
    // whose tiles the checked message counts as outside the map.
    MapFileImage image;
    image.reset(60, 60);
    image.links.push_back(std::make_unique<MapLink>(3, 30, "Below", "town", "south"));
    image.links.push_back(std::make_unique<MapLink>(1, -1, "Above", "town", "north"));
    // The compressed buffer is sized from the image's payload before it is written; a zero return
    // from the flush marks a failed write.
    CompressedFile out(static_cast<int>(image.payloadSize()));
    ASSERT_TRUE(image.write(out));
    const QString path = QDir(QString::fromStdString(dataTree())).filePath("Maps/outside.map");
    ASSERT_NE(out.compressAndFlush(QFile::encodeName(path).constData()), 0);
    // Marked clean first so that opening the file gives no question about unsaved changes, leaving
    // only the warning as a message.
    app->document()->markClean();
    answerer().queueFileChoice(path);
    testing::internal::CaptureStdout();
    clickToolButton(CommandIds::openMapFile);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(editor->getMapWidth(), 60);
    // The file still opens at 60 columns and the designer sees exactly one message, whose text
    // starts with the count 2 for the two links.
    ASSERT_EQ(answerer().messages().size(), 1u);
    EXPECT_TRUE(answerer().messages()[0].text.startsWith("2 map objects of this file lie outside"))
        << answerer().messages()[0].text.toStdString();
    EXPECT_EQ(answerer().messages()[0].caption, "KVMapMaker");
    // Dropping the outside objects on open does not count as an edit.
    EXPECT_FALSE(app->document()->isModified());
    QFile::remove(path);
}

} // namespace
} // namespace shelltest
