/*
 * Exercises the main window's file commands (save, open, new map, close and the walk-grid run)
 * through toolbar buttons and keys. A scripted answerer replies to file and message dialogs from
 * answers queued before each command, used in order. The answerer also records every file request
 * and message, which the tests read back and reset with clearRecord between phases. Map files are
 * written in the data tree's Maps folder.
 */
#include "app/CommandIds.h"
#include "app/WalkGridRun.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QToolBar>

namespace shelltest {
namespace {

class MainFrameFileTest : public ShellFixture {
protected:
    void clickToolButton(int commandId) {
        QWidget* button = frame->toolBar()->widgetForAction(frame->action(commandId));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // mapPath("") gives the Maps folder itself, which the save test compares with the dialog's
    // starting directory.
    QString mapPath(const char* name) const {
        return QDir(QString::fromStdString(dataTree())).filePath(QString("Maps/") + name);
    }

    void paintAt(QPoint point) {
        chooseTile(1, 3);
        QTest::mouseClick(view, Qt::LeftButton, {}, point);
    }

    // Ctrl+O goes through the keyboard. Unlike the toolbar's Open, it empties both undo lists even
    // when the file dialog is cancelled.
    void pressCtrlO() { QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier); }
};

TEST_F(MainFrameFileTest, SaveThenOpenRoundTripsTheMap) {
    const QPoint painted(240, 160);
    const QPoint tile = tileAt(painted);
    paintAt(painted);
    const QString path = mapPath("round-trip.map");
    // The old file is removed first, so its existence afterwards proves this save wrote it.
    QFile::remove(path);
    answerer().queueFileChoice(path);
    clickToolButton(CommandIds::saveMap);
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_EQ(answerer().fileRequests().size(), 1u);
    const UiFileRequest& saveRequest = answerer().fileRequests()[0];
    EXPECT_EQ(saveRequest.mode, UiFileDialogMode::Save);
    // The filter is written as description|pattern pairs and ends with a double bar.
    EXPECT_EQ(saveRequest.filter, "Maps (*.map)|*.map|All files (*)|*||");
    EXPECT_EQ(QDir(saveRequest.directory), QDir(mapPath("")));
    EXPECT_EQ(frame->statusPanes()->paneText(0), path);
    EXPECT_FALSE(app->document()->isModified());
    EXPECT_TRUE(answerer().messages().empty());

    // Back to a plain map, then open the file again.
    chooseTile(1, 12);
    editor->fillMap();
    ASSERT_EQ(groundShape(tile), 12);
    // Marked clean so that Open does not first ask about the refilled map.
    app->document()->markClean();
    answerer().queueFileChoice(path);
    clickToolButton(CommandIds::openMapFile);
    EXPECT_EQ(groundShape(tile), 3);
    EXPECT_EQ(groundShape(tileAt({400, 300})), 12);
    // The reopened map reports a width of 100.
    EXPECT_EQ(editor->getMapWidth(), 100);
    EXPECT_EQ(frame->statusPanes()->paneText(0), path);
    EXPECT_EQ(answerer().fileRequests().back().filter, "Maps (*.map)|*.map|All files (*)|*||");
    EXPECT_TRUE(answerer().messages().empty());
    EXPECT_EQ(QDir::currentPath(), QDir(QString::fromStdString(dataTree())).absolutePath())
        << "the working directory never moves";
}

// Two paints and one undo leave exactly one record in each list. Discard answers the
// unsaved-changes question, and the file dialog is then cancelled.
TEST_F(MainFrameFileTest, CtrlOEmptiesBothUndoListsAndToolbarOpenKeepsThem) {
    paintAt({200, 150});
    paintAt({320, 220});
    editor->undo();
    ASSERT_EQ(undoRecordsOf(*resources).size(), 1u);
    ASSERT_EQ(redoRecordsOf(*resources).size(), 1u);

    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    answerer().queueFileCancel();
    clickToolButton(CommandIds::openMapFile);
    EXPECT_EQ(undoRecordsOf(*resources).size(), 1u);
    EXPECT_EQ(redoRecordsOf(*resources).size(), 1u);

    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    answerer().queueFileCancel();
    pressCtrlO();
    EXPECT_EQ(answerer().fileRequests().back().filter, "Maps (*.map)|*.map|All files (*)|*||");
    EXPECT_TRUE(undoRecordsOf(*resources).empty());
    EXPECT_TRUE(redoRecordsOf(*resources).empty());
    const QPoint tile = tileAt({200, 150});
    const int before = groundShape(tile);
    // Undo does nothing, because Ctrl+O left no record to take back.
    clickToolButton(CommandIds::undo);
    EXPECT_EQ(groundShape(tile), before) << "nothing left to undo";
}

TEST_F(MainFrameFileTest, UnsavedChangesAreNeverDroppedWithoutAsking) {
    paintAt({200, 150});
    settle();
    ASSERT_TRUE(app->document()->isModified());

    // Cancel: no file dialog, the map stays.
    answerer().queueMessageAnswer(UiMessageAnswer::Cancel);
    pressCtrlO();
    ASSERT_EQ(answerer().messages().size(), 1u);
    EXPECT_EQ(answerer().messages()[0].text, "Save changes to Untitled?");
    EXPECT_EQ(answerer().messages()[0].buttons, UiMessageButtons::SaveDiscardCancel);
    EXPECT_TRUE(answerer().fileRequests().empty());
    EXPECT_FALSE(undoRecordsOf(*resources).empty());

    // Save: the save dialog comes first, then the open dialog.
    answerer().clearRecord();
    const QString saved = mapPath("asked-first.map");
    QFile::remove(saved);
    // Save on the untitled map opens a save dialog, answered with the queued path. The open dialog
    // that follows is cancelled.
    answerer().queueMessageAnswer(UiMessageAnswer::Save);
    answerer().queueFileChoice(saved);
    answerer().queueFileCancel();
    clickToolButton(CommandIds::openMapFile);
    ASSERT_EQ(answerer().fileRequests().size(), 2u);
    EXPECT_EQ(answerer().fileRequests()[0].mode, UiFileDialogMode::Save);
    EXPECT_EQ(answerer().fileRequests()[1].mode, UiFileDialogMode::Open);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(app->document()->isModified());

    // Closing the window asks too; Cancel keeps it open.
    paintAt({320, 220});
    settle();
    answerer().clearRecord();
    answerer().queueMessageAnswer(UiMessageAnswer::Cancel);
    // close() returns false when the save question is cancelled, and the window stays visible.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(answerer().messages().size(), 1u);

    // A new map asks as well; a cancelled save keeps the current map. (The map has a file
    // now, where Save would write without a dialog: make it untitled again.)
    frame->setCurrentMapPath(QString());
    answerer().clearRecord();
    answerer().queueMessageAnswer(UiMessageAnswer::Save);
    answerer().queueFileCancel();
    EXPECT_FALSE(frame->createNewMap(60, 80));
    EXPECT_EQ(editor->getMapWidth(), 100);
    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    EXPECT_TRUE(frame->createNewMap(60, 80));
    EXPECT_EQ(editor->getMapWidth(), 60);
    EXPECT_EQ(frame->statusPanes()->paneText(4), " Width 60 ");
}

TEST_F(MainFrameFileTest, FailedOpenAndSaveAreReportedWithPathAndReason) {
    const QString missing = mapPath("no-such.map");
    const QString garbage = mapPath("garbage.map");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a map file at all");
    }
    const QString unwritable = mapPath("no-such-folder/out.map");
    // Keeps the current map's pointer, to show that failed opens do not replace it.
    const NYM_IsoMap* before = editor->getMap();

    answerer().queueFileChoice(missing);
    clickToolButton(CommandIds::openMapFile);
    answerer().queueFileChoice(garbage);
    pressCtrlO();
    paintAt({200, 150});
    settle();
    answerer().queueFileChoice(unwritable);
    clickToolButton(CommandIds::saveMap);

    const auto& messages = answerer().messages();
    ASSERT_EQ(messages.size(), 3u);
    const QString paths[] = {missing, garbage, unwritable};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each failure gives a message captioned "Filename Error" whose text starts with the path.
        // More than two further characters must follow the path, so a reason is given.
        EXPECT_EQ(messages[i].caption, "Filename Error");
        EXPECT_TRUE(messages[i].text.startsWith(paths[i]));
        EXPECT_GT(messages[i].text.size(), paths[i].size() + 2) << "a reason follows the path";
    }
    EXPECT_EQ(editor->getMap(), before) << "a failed open keeps the current map";
    EXPECT_TRUE(app->document()->isModified()) << "a failed save is not a save";
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(MainFrameFileTest, WalkGridStartsWithoutAShellOrReportsItCannot) {
    // Kept so the real utility can be restored for the last phase.
    const QString original = frame->walkGrid();
    // A program that does not exist cannot start, so the error appears at once without waiting.
    frame->setWalkGridProgram(mapPath("missing-walkgrid"));
    clickToolButton(CommandIds::runWalkGrid);
    ASSERT_EQ(answerer().messages().size(), 1u);
    EXPECT_EQ(answerer().messages()[0].text, "Unable to run application!");
    EXPECT_EQ(answerer().messages()[0].caption, "Error");

    // A run that fails is reported when it ends.
    answerer().clearRecord();
    // /bin/false starts but ends with a failing status, so the message comes only when the run
    // ends; QTRY_COMPARE waits for it.
    frame->setWalkGridProgram("/bin/false");
    clickToolButton(CommandIds::runWalkGrid);
    QTRY_COMPARE(answerer().messages().size(), 1u);
    EXPECT_EQ(answerer().messages()[0].caption, "KVMapMaker");

    // The real utility says what it wrote.
    answerer().clearRecord();
    frame->setWalkGridProgram(original);
    EXPECT_TRUE(original.endsWith("/walkgrid"));
    clickToolButton(CommandIds::runWalkGrid);
    // The real run may take up to 20 seconds. Success appears as a summary in status pane 0, with
    // no message box.
    QTRY_VERIFY_WITH_TIMEOUT(frame->statusPanes()->paneText(0).startsWith("Walk grids written"),
                             20000);
    EXPECT_TRUE(answerer().messages().empty());
}

// Each case pairs utility output and an exit code with the summary expected. Two per-map lines
// give "2 maps"; one gives the singular "1 map", with the skipped line appended even when the exit
// code is 1. Other output passes through unchanged, and empty output with exit code -1 reports
// that the utility stopped early.
TEST(WalkGridRunTest, SummarizesWhatTheUtilityWroteAndSkipped) {
    const struct {
        const char* output;
        int exitCode;
        const char* summary;
    } cases[] = {
        {"Maps/a.map: 100 x 100 = 10000 cells, 12 blocked\nMaps/b.map: 50 x 50 = 2500 cells, 0 "
         "blocked\n",
         0, "Walk grids written for 2 maps (.walk and .walk.png beside each)"},
        {"Maps/a.map: 100 x 100 = 10000 cells, 1 blocked\nMaps/x.map: skipped, not a map\n", 1,
         "Walk grids written for 1 map (.walk and .walk.png beside each); 1 skipped:\n"
         "Maps/x.map: skipped, not a map"},
        {"no maps found in Maps\n", 0, "no maps found in Maps"},
        {"", -1, "The walk-grid utility stopped before it finished."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WalkGridRun::summarize(c.output, c.exitCode).toStdString(), c.summary);
}

} // namespace
} // namespace shelltest
