/*
 * Tests the main frame's file handling, window title, recent-map list, undo and redo, scrolling,
 * status tips and View menu, run on the shell fixture. answerer() queues the file choices, message
 * answers and check-box states that dialogs return, and records each request. Files go into a
 * temporary folder owned by the fixture. The helpers wrap key presses, painting and menu lookup
 * and call settle, so each check sees the events already handled. Some tests call RecentMaps,
 * Settings, ShellOptions and WindowGeometry directly, and the last test runs without the fixture.
 */
#include "app/CommandIds.h"
#include "app/RecentMaps.h"
#include "app/Settings.h"
#include "app/ShellOptions.h"
#include "app/ViewScrolling.h"
#include "app/WindowGeometry.h"
#include "tests/support/HistoryRecords.h"
#include "editor/MapLink.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>

#include <functional>

namespace shelltest {
namespace {

// The habits of desktop editors on top of the specified commands: Save and Save As, recent
// maps, the title, opening from outside, undo by whole actions, scrolling, status tips.
class DesktopConventionsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Stops the test before anything is written if the temporary folder could not be made.
        ASSERT_TRUE(scratch.isValid());
    }

    // Only joins the name onto the temporary folder; no file is created.
    QString scratchPath(const QString& name) const { return scratch.filePath(name); }

    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        // A missing or unreadable file gives an empty QByteArray instead of an error.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Ctrl is the default, so press(Qt::Key_S) is Ctrl+S. The default must be replaced by the full
    // set when Shift is also wanted.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(view, key, modifiers);
        settle();
    }

    void paintAt(QPoint point, int shape = 3) {
        // Always paints from tile set 1, with whichever tool is current, at one click point.
        chooseTile(1, shape);
        QTest::mouseClick(view, Qt::LeftButton, {}, point);
        settle();
    }

    QMenu* menuTitled(const QString& title) const {
        // The match includes the mnemonic mark, so callers pass "&Edit" rather than "Edit".
        // Returns nullptr when no menu has that title.
        for (QAction* item : frame->menuBar()->actions())
            if (item->menu() != nullptr && item->text() == title)
                return item->menu();
        return nullptr;
    }

    // A menu item's text as the user reads it: no mnemonic marks, no shortcut column.
    static QString shownText(const QAction* item) {
        // For example, "&Undo Paint\tCtrl+Z" becomes "Undo Paint": the ampersands are dropped and
        // only the part before the first tab is kept.
        return item->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    }

    // "[*]" is Qt's place for the modified mark, so for "titled.map[*] - …" this returns
    // "titled.map".
    QString titleName() const { return frame->windowTitle().section(QStringLiteral("[*]"), 0, 0); }

    // QTemporaryDir deletes its folder when the fixture is destroyed, so each test starts with an
    // empty one.
    QTemporaryDir scratch;
};

TEST_F(DesktopConventionsTest, SaveAsAddsTheSuffixOnlyWhenTheNameHasNone) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"plain", "plain.map"}, {"kept.map", "kept.map"}, {"other.lvl", "other.lvl"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        answerer().queueFileChoice(scratchPath(c.typed));
        // Ctrl+Shift+S is Save As. Each round must write the file, make it current, retitle the
        // window and ask in Save mode.
        press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        const QString written = scratchPath(c.written);
        EXPECT_TRUE(QFile::exists(written));
        EXPECT_EQ(frame->currentMapPath(), written);
        EXPECT_EQ(titleName(), c.written);
        EXPECT_EQ(answerer().fileRequests().back().mode, UiFileDialogMode::Save);
    }
    EXPECT_FALSE(QFile::exists(scratchPath("plain"))) << "no file without the suffix";
    // After the first round a map is current, so the last dialog opens in its folder, the
    // temporary one.
    EXPECT_EQ(QDir(answerer().fileRequests().back().directory), QDir(scratch.path()))
        << "the dialog starts in the current map's folder";
}

TEST_F(DesktopConventionsTest, SaveWritesToTheCurrentFileWithoutAskingOnceItHasOne) {
    // Before the first save, Save is a Save As.
    answerer().queueFileChoice(scratchPath("first.map"));
    // The map is untitled, so this Ctrl+S asks for a name; later saves must not ask again.
    press(Qt::Key_S);
    ASSERT_EQ(answerer().fileRequests().size(), 1u);
    EXPECT_EQ(QDir(answerer().fileRequests()[0].directory), QDir(frame->mapsFolder()))
        << "an untitled map's dialog starts in Maps/";
    const QString path = scratchPath("first.map");
    ASSERT_EQ(frame->currentMapPath(), path);

    paintAt({240, 160});
    ASSERT_TRUE(app->document()->isModified());
    // The painted map must differ from the file on disk, so the equality after the save proves a
    // write took place.
    ASSERT_NE(fileBytes(path), mapBytes());
    // The save goes through the shortcut's action here instead of the key, but the request count
    // must still stay at 1.
    frame->action(CommandIds::saveShortcut)->trigger();
    EXPECT_EQ(answerer().fileRequests().size(), 1u) << "no dialog the second time";
    EXPECT_EQ(fileBytes(path), mapBytes());
    EXPECT_FALSE(app->document()->isModified());
    // Status pane 0 shows the full path after the save.
    EXPECT_EQ(frame->statusPanes()->paneText(0), path);
}

TEST_F(DesktopConventionsTest, TheTitleShowsTheFileAndTheModifiedMark) {
    EXPECT_EQ(titleName(), "Untitled");
    EXPECT_TRUE(frame->windowTitle().endsWith(" - " + CMainFrame::windowTitleText));
    EXPECT_FALSE(frame->isWindowModified());
    paintAt({200, 200});
    EXPECT_TRUE(frame->isWindowModified()) << "an edit marks the title";

    answerer().queueFileChoice(scratchPath("titled.map"));
    press(Qt::Key_S);
    EXPECT_EQ(titleName(), "titled.map");
    EXPECT_FALSE(frame->isWindowModified());

    // The Undo comes after the save, so the map differs from the file again and must be marked.
    press(Qt::Key_Z);
    EXPECT_TRUE(frame->isWindowModified()) << "an undo is a change too";
    // The map is modified, so createNewMap asks about saving it, and Discard lets it go ahead.
    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    ASSERT_TRUE(frame->createNewMap(20, 20));
    settle();
    EXPECT_EQ(titleName(), "Untitled");
    EXPECT_FALSE(frame->isWindowModified());

    ASSERT_TRUE(frame->openMapPath(scratchPath("titled.map")));
    settle();
    EXPECT_EQ(titleName(), "titled.map");
    EXPECT_FALSE(frame->isWindowModified());
}

TEST_F(DesktopConventionsTest, RecentMapsKeepTheFourNewestAndForgetMissingFiles) {
    RecentMaps recent;
    // Adding a to e gives e, d, c, b; a drops out because only four are kept.
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        QFile file(scratchPath(QString::fromLatin1(name) + ".map"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        recent.add(file.fileName());
    }
    // c moves from third place to the front, so the list becomes c, e, d, b.
    recent.add(scratchPath("c.map")); // opened again: to the front, not twice
    const QStringList expected = {scratchPath("c.map"), scratchPath("e.map"), scratchPath("d.map"),
                                  scratchPath("b.map")};
    EXPECT_EQ(recent.entries(), expected);

    QFile::remove(scratchPath("e.map"));
    // A new RecentMaps reads the stored list and drops e.map, which is gone from disk, leaving
    // three entries.
    EXPECT_EQ(RecentMaps().entries(),
              QStringList({scratchPath("c.map"), scratchPath("d.map"), scratchPath("b.map")}))
        << "a new run reads the same list, without the file that is gone";

    // A save through the window puts the map first, and the menu lists it.
    answerer().queueFileChoice(scratchPath("saved.map"));
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QMenu* menu = frame->recentMapsMenu();
    // aboutToShow is emitted, as opening the menu would, before the entries are read.
    emit menu->aboutToShow();
    // saved.map joins c, d and b, so the menu again holds four entries.
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_TRUE(
        menu->actions()[0]->text().endsWith(QDir::toNativeSeparators(scratchPath("saved.map"))));
    EXPECT_TRUE(
        menu->actions()[1]->text().endsWith(QDir::toNativeSeparators(scratchPath("c.map"))));

    // Choosing an entry opens it.
    ASSERT_TRUE(frame->createNewMap(30, 30));
    menu->actions()[0]->trigger();
    settle();
    EXPECT_EQ(editor->getMapWidth(), 100);
    EXPECT_EQ(frame->currentMapPath(), scratchPath("saved.map"));
}

// A map last opened in another data tree is marked so in the menu; choosing it asks whether
// to open it in an editor on its own tree or here. The title names the tree this one runs on.
TEST_F(DesktopConventionsTest, RecentMapOfAnotherDataTreeAsksWhereToOpen) {
    const QString tree = scratchPath("other-tree");
    // An empty support/korrin.cfg file is created inside the second folder.
    QDir().mkpath(tree + "/support");
    QFile config(tree + "/support/korrin.cfg");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.close();
    answerer().queueFileChoice(scratchPath("elsewhere.map"));
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The map is recorded with the second folder as its tree, unlike the plain add calls of the
    // last test.
    RecentMaps().add(scratchPath("elsewhere.map"), tree);
    EXPECT_TRUE(frame->windowTitle().contains(
        "(" + QDir::toNativeSeparators(QDir(QString::fromStdString(dataTree())).absolutePath())))
        << frame->windowTitle().toStdString();

    QStringList started;
    // This records the tree and the map instead of starting another editor, and reports success.
    // It is reset at the end so it does not reach later tests.
    frame->editorStarter = [&](const QString& startTree, const QString& map) {
        started << startTree << map;
        return true;
    };
    QMenu* menu = frame->recentMapsMenu();
    emit menu->aboutToShow();
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_TRUE(
        menu->actions()[0]->text().endsWith("(data tree " + QDir::toNativeSeparators(tree) + ")"))
        << menu->actions()[0]->text().toStdString();

    ASSERT_TRUE(frame->createNewMap(30, 30));
    // The record is cleared so that the count below covers only this trigger's question.
    answerer().clearRecord();
    // The same entry is triggered three times. Cancel does nothing, Yes hands the map to the
    // starter and keeps this one, and No opens the map here.
    answerer().queueMessageAnswer(UiMessageAnswer::Cancel);
    menu->actions()[0]->trigger();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(editor->getMapWidth(), 30);
    ASSERT_EQ(answerer().messages().size(), 1u);
    EXPECT_TRUE(
        answerer().messages()[0].text.startsWith("elsewhere.map was last opened in the data tree"));

    answerer().queueMessageAnswer(UiMessageAnswer::Yes);
    menu->actions()[0]->trigger();
    EXPECT_EQ(started, QStringList({tree, scratchPath("elsewhere.map")}));
    EXPECT_EQ(editor->getMapWidth(), 30) << "this editor keeps its map";

    answerer().queueMessageAnswer(UiMessageAnswer::No);
    menu->actions()[0]->trigger();
    settle();
    EXPECT_EQ(frame->currentMapPath(), scratchPath("elsewhere.map"));
    EXPECT_EQ(editor->getMapWidth(), 100);
    frame->editorStarter = nullptr;
}

TEST_F(DesktopConventionsTest, ReadMeStopsAfterDoNotShowAgain) {
    answerer().clearRecord();
    frame->showReadMe();
    ASSERT_EQ(answerer().messages().size(), 1u);
    EXPECT_EQ(answerer().messages()[0].checkBoxText, "Do not show again");
    // No check-box answer is queued, so the box stays unticked and the setting is unchanged.
    EXPECT_TRUE(Settings().showReadMe()) << "left unticked";

    answerer().queueCheckBox(true);
    frame->showReadMe();
    EXPECT_FALSE(Settings().showReadMe());
    answerer().clearRecord();
    frame->showReadMe();
    // Once the box has been ticked, the call shows no message at all.
    EXPECT_TRUE(answerer().messages().empty());
    // The setting is restored so that later tests and runs see the read-me again.
    Settings().setShowReadMe(true);
}

TEST_F(DesktopConventionsTest, AMapNamedOnTheCommandLineOpensRelativeToTheStartFolder) {
    const QString saved = QDir(frame->mapsFolder()).filePath("from-command-line.map");
    // Any file left from an earlier run is removed first, so the exists check proves this save
    // wrote it.
    QFile::remove(saved);
    answerer().queueFileChoice(saved);
    press(Qt::Key_S);
    ASSERT_TRUE(QFile::exists(saved));
    ASSERT_TRUE(frame->createNewMap(20, 20));

    // The tests run in the data tree, as the editor does.
    const ShellOptions options = ShellOptions::parse(
        {"kvmapmaker", "--keep-trace", QDir(QDir::currentPath()).relativeFilePath(saved)});
    EXPECT_EQ(options.mapPath, QFileInfo(saved).absoluteFilePath());
    // --keep-trace leaves redirectTrace false.
    EXPECT_FALSE(options.redirectTrace);
    ASSERT_TRUE(frame->openMapPath(options.mapPath));
    EXPECT_EQ(editor->getMapWidth(), 100);
    EXPECT_EQ(titleName(), "from-command-line.map");
    EXPECT_EQ(QDir::currentPath(), QDir(QString::fromStdString(dataTree())).absolutePath());
    QFile::remove(saved);
}

TEST_F(DesktopConventionsTest, AFailedOpenWarnsUnderItsCaptionAndKeepsTheMap) {
    const int width = editor->getMapWidth();
    EXPECT_FALSE(frame->openMapPath(scratchPath("missing.map")));
    ASSERT_EQ(answerer().messages().size(), 1u);
    EXPECT_EQ(answerer().messages()[0].caption, CMainFrame::fileErrorCaption);
    // The message must be shown as a warning.
    EXPECT_TRUE(answerer().messages()[0].warning);
    EXPECT_EQ(editor->getMapWidth(), width);
    EXPECT_EQ(titleName(), "Untitled");
    // A failed open adds nothing to the recent list.
    EXPECT_TRUE(RecentMaps().entries().filter("missing.map").isEmpty());
}

TEST_F(DesktopConventionsTest, ADroppedMapFileOpensAfterTheUnsavedChangesPrompt) {
    answerer().queueFileChoice(scratchPath("dropped.map"));
    // This writes dropped.map. The new map is then painted so that the drop must first deal with
    // unsaved changes.
    press(Qt::Key_S);
    ASSERT_TRUE(frame->createNewMap(20, 20));
    paintAt({100, 100});
    ASSERT_TRUE(app->document()->isModified());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(scratchPath("dropped.map"))});
    const QPoint at(50, 50);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    answerer().clearRecord();
    // Discard is queued as the answer to the save question that the drop raises.
    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame, &drop);
    settle();
    ASSERT_EQ(answerer().messages().size(), 1u);
    // The question names the map being left, here "Untitled".
    EXPECT_EQ(answerer().messages()[0].text, CMainFrame::saveChangesText.arg("Untitled"));
    EXPECT_EQ(editor->getMapWidth(), 100);
    EXPECT_EQ(titleName(), "dropped.map");

    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(scratchPath("notes.txt"))});
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, {});
    // The accepted flag is cleared before sending, so afterwards it shows only what the frame did
    // with a .txt file.
    refused.setAccepted(false);
    QApplication::sendEvent(frame, &refused);
    EXPECT_FALSE(refused.isAccepted()) << "only map files are taken";
}

TEST_F(DesktopConventionsTest, AStrokeIsUndoneInOneStepToTheExactPixelsAndBytes) {
    // Both ends inside the view, whatever the docks beside it leave of the frame.
    const QPoint start(view->width() / 5, 140);
    const QPoint end(view->width() * 4 / 5, 220);
    // The pointer goes to the stroke's end before the first grab. It ends at the same place after
    // the stroke, so both grabs differ only by the paint.
    QTest::mouseMove(view, end);
    settle();
    const QImage before = view->grab().toImage();
    const QByteArray bytesBefore = mapBytes();

    chooseTile(1, 3);
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    for (int i = 1; i <= 12; ++i)
        QTest::mouseMove(view, start + (end - start) * i / 12);
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
    settle();
    // More than three undo records show the stroke painted in several steps, and yet one Ctrl+Z
    // below takes back all of them.
    ASSERT_GT(undoRecordsOf(*resources).size(), 3u);
    const QByteArray bytesAfter = mapBytes();
    const QImage after = view->grab().toImage();
    ASSERT_NE(after, before);

    press(Qt::Key_Z);
    EXPECT_EQ(view->grab().toImage(), before);
    EXPECT_EQ(mapBytes(), bytesBefore);
    // One Undo empties the stack, so no earlier step is left.
    EXPECT_FALSE(frame->action(CommandIds::undo)->isEnabled()) << "the whole stroke went back";
    // Ctrl+Y redoes; after a further Undo, Ctrl+Shift+Z must redo as well.
    press(Qt::Key_Y);
    EXPECT_EQ(view->grab().toImage(), after);
    EXPECT_EQ(mapBytes(), bytesAfter);
    press(Qt::Key_Z);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(mapBytes(), bytesAfter) << "Ctrl+Shift+Z redoes as well";
}

TEST_F(DesktopConventionsTest, UndoAndRedoAreEnabledAndNamedByWhatTheyTakeBack) {
    QAction* undo = frame->action(CommandIds::undo);
    QAction* redo = frame->action(CommandIds::redo);
    QMenu* edit = menuTitled("&Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->actions().contains(undo));
    EXPECT_TRUE(edit->actions().contains(redo));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // The toolbar tooltip keeps its own text, while the menu text below follows the last step.
    EXPECT_EQ(undo->toolTip(), "Undo Last Tile") << "the toolbar keeps its prompt";

    paintAt({200, 180});
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(shownText(undo), "Undo Paint");

    const QByteArray withoutLink = mapBytes();
    // Stdout is captured and dropped around each object edit; beginObjectEdit and endObjectEdit
    // frame each step.
    testing::internal::CaptureStdout();
    editor->beginObjectEdit();
    editor->addMapLink(new MapLink(5, 6, "Gate", "town", "north"));
    editor->endObjectEdit();
    testing::internal::GetCapturedStdout();
    const QByteArray withLink = mapBytes();
    testing::internal::CaptureStdout();
    editor->beginObjectEdit();
    editor->deleteMapLink(5, 6);
    editor->endObjectEdit();
    testing::internal::GetCapturedStdout();
    settle();
    EXPECT_EQ(shownText(undo), "Undo Delete Link");

    // The stack is paint, add link, delete link, and each Undo takes the top one. Undo, Undo and
    // Redo leave paint and add link, and the two Undos at the end empty the stack.
    undo->trigger();
    EXPECT_EQ(mapBytes(), withLink);
    EXPECT_EQ(shownText(undo), "Undo Add Link");
    EXPECT_EQ(shownText(redo), "Redo Delete Link");
    undo->trigger();
    EXPECT_EQ(mapBytes(), withoutLink);
    redo->trigger();
    EXPECT_EQ(mapBytes(), withLink);
    undo->trigger();
    undo->trigger();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(shownText(redo), "Redo Paint");
}

TEST_F(DesktopConventionsTest, WheelAndKeysScrollWithinTheViewsLimits) {
    NYM_MapView* mapView = editor->getMapView();
    // Both limits must be above 0, so there is room to scroll on each axis.
    ASSERT_GT(mapView->getMaxScrollX(), 0);
    ASSERT_GT(mapView->getMaxScrollY(), 0);
    const QPoint centre = view->rect().center();
    // Sends one wheel event at the view's centre with the given angle delta. A delta of -120 is
    // one notch toward the user.
    const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(centre, view->mapToGlobal(centre), {}, delta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    const struct {
        const char* what;
        std::function<void()> act;
        int dx;
        int dy;
    } cases[] = {
        {"wheel down",
         [&] {
             wheel({0, -120}, {});
         },
         0, ViewScrolling::step},
        {"wheel up",
         [&] {
             wheel({0, 120}, {});
         },
         0, -ViewScrolling::step},
        {"Shift+wheel",
         [&] {
             wheel({0, -120}, Qt::ShiftModifier);
         },
         ViewScrolling::step, 0},
        {"Right", [&] { QTest::keyClick(view, Qt::Key_Right); }, ViewScrolling::step, 0},
        {"Left", [&] { QTest::keyClick(view, Qt::Key_Left); }, -ViewScrolling::step, 0},
        {"Down", [&] { QTest::keyClick(view, Qt::Key_Down); }, 0, ViewScrolling::step},
        {"Up", [&] { QTest::keyClick(view, Qt::Key_Up); }, 0, -ViewScrolling::step},
        {"Page Down", [&] { QTest::keyClick(view, Qt::Key_PageDown); }, 0,
         view->clientHeight() - ViewScrolling::pageOverlap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from (300, 300). It gets there by first scrolling back by the current
        // offsets, so earlier cases do not carry over.
        mapView->scrollBy(-mapView->getScrollX(), -mapView->getScrollY());
        mapView->scrollBy(300, 300);
        const int x = mapView->getScrollX();
        const int y = mapView->getScrollY();
        c.act();
        EXPECT_EQ(mapView->getScrollX() - x, c.dx);
        EXPECT_EQ(mapView->getScrollY() - y, c.dy);
    }
    // 400 pages and 400 notches are far more than the range, so the position must stop at the
    // maximum and then at 0.
    for (int i = 0; i < 400; ++i)
        QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(mapView->getScrollY(), mapView->getMaxScrollY());
    for (int i = 0; i < 400; ++i)
        wheel({0, 120}, {});
    EXPECT_EQ(mapView->getScrollY(), 0);
    // An empty undo record shows that scrolling never edits the map.
    EXPECT_TRUE(undoRecordsOf(*resources).empty()) << "scrolling paints nothing";
}

TEST_F(DesktopConventionsTest, StatusTipsBorrowPaneZeroAndGiveItBack) {
    QAction* fill = frame->action(CommandIds::fillMap);
    QWidget* button = frame->toolBar()->widgetForAction(fill);
    const QString idle = frame->statusPanes()->paneText(0);
    // Showing the action's status text from its toolbar button puts it into pane 0.
    fill->showStatusText(button);
    EXPECT_EQ(frame->statusPanes()->paneText(0), "Fill Map With Current Tile");
    // An empty status tip, as sent when the pointer leaves, must give pane 0 back its idle text.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(frame->statusPanes()->paneText(0), idle);

    QAction* saveAs = frame->action(CommandIds::saveAs);
    // The same holds for a menu action shown on the frame: pane 0 takes its statusTip and then
    // gives it back.
    saveAs->showStatusText(frame);
    EXPECT_EQ(frame->statusPanes()->paneText(0), saveAs->statusTip());
    QApplication::sendEvent(frame, &leave);
    EXPECT_EQ(frame->statusPanes()->paneText(0), idle);
}

TEST_F(DesktopConventionsTest, TheViewMenuMirrorsTheCheckableGridAndMarkerButtons) {
    QMenu* viewMenu = menuTitled("&View");
    ASSERT_NE(viewMenu, nullptr);
    for (int id : {CommandIds::toggleGrid, CommandIds::toggleImpassables}) {
        SCOPED_TRACE(id);
        QAction* toggle = frame->action(id);
        EXPECT_TRUE(viewMenu->actions().contains(toggle));
        EXPECT_TRUE(toggle->isCheckable());
        EXPECT_TRUE(toggle->isChecked());
        // Clicking the toolbar button clears the shared action, and the editor's flag reads 0. The
        // trigger below checks it again, so the test leaves both toggles as it found them.
        QTest::mouseClick(frame->toolBar()->widgetForAction(toggle), Qt::LeftButton);
        EXPECT_FALSE(toggle->isChecked());
        const int shown =
            id == CommandIds::toggleGrid ? editor->getShowGrid() : editor->getShowImpassables();
        EXPECT_EQ(shown, 0);
        toggle->trigger();
        EXPECT_TRUE(toggle->isChecked());
    }
    const auto titles = [&] {
        QStringList texts;
        for (QAction* item : frame->menuBar()->actions())
            texts << item->text();
        return texts;
    }();
    // Counts the menu-bar titles equal to "&View".
    EXPECT_EQ(titles.count("&View"), 1) << "the map checks share the one View menu";
}

// Runs without the shell fixture, on plain widgets.
TEST(WindowGeometryTest, ALayoutThatNoLongerFitsComesBackOnScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget saved;
    // The position is far beyond the available area. restore must move the window back inside
    // while keeping its 400 by 300 size.
    saved.setGeometry(screen.right() + 2000, screen.bottom() + 1500, 400, 300);
    WindowGeometry::save(saved);
    QWidget restored;
    ASSERT_TRUE(WindowGeometry::restore(restored));
    EXPECT_TRUE(screen.contains(restored.frameGeometry()));
    EXPECT_EQ(restored.size(), QSize(400, 300));

    QWidget huge;
    // A window three times the screen's size must be fitted into the available area by
    // keepOnScreen.
    huge.setGeometry(screen.x(), screen.y(), screen.width() * 3, screen.height() * 3);
    WindowGeometry::keepOnScreen(huge);
    EXPECT_TRUE(screen.contains(huge.frameGeometry()));
}

} // namespace
} // namespace shelltest
