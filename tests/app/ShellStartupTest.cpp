/*
 * Start-up tests of the editor shell. Most of them use the one application that shellApp() builds
 * per process and the StartupRecord taken while it started. Others check the static
 * display-refusal table, a refused start under a 32-bit display, and the toolbar's order, tips and
 * icons. The quit test reruns this test binary as a child with an environment variable set, so
 * that only ShellQuitChild runs inside it and its real event loop can end the process.
 */
#include "app/CDlgMapTiles.h"
#include "app/CommandIds.h"
#include "app/ToolbarIcons.h"
#include "app/ui/UiAnswererScope.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QProcess>
#include <QTimer>
#include <QToolBar>

namespace shelltest {
namespace {

TEST(ShellStartupTest, StartsWithReadMeAndTheStartPanes) {
    CKVMapMakerApp& app = shellApp();
    const StartupRecord& record = startupRecord();
    ASSERT_TRUE(record.initialised);
    // Pane 0 is left unchecked; panes 1 to 8 hold the start tile set, the map coordinates, the map
    // size and three zero counters.
    ASSERT_EQ(record.panes.size(), static_cast<std::size_t>(StatusPanes::paneCount));
    EXPECT_EQ(record.panes[1], "Grass-Dirt");
    EXPECT_EQ(record.panes[2], " Map X ");
    EXPECT_EQ(record.panes[3], " Map Y ");
    EXPECT_EQ(record.panes[4], " Width 100 ");
    EXPECT_EQ(record.panes[5], " Height 100 ");
    EXPECT_EQ(record.panes[6], "0");
    EXPECT_EQ(record.panes[7], "0");
    EXPECT_EQ(record.panes[8], "0");

    // The scripted answerer records the Read Me box during InitInstance, so it is the first
    // recorded message.
    ASSERT_FALSE(record.messages.empty());
    const UiMessageRequest& readMe = record.messages.front();
    EXPECT_EQ(readMe.caption, "Read Me");
    EXPECT_TRUE(readMe.text.startsWith("This is a Beta of the Advanced Map Maker.\n"));
    EXPECT_TRUE(readMe.text.contains("issue tracker"));
    // The Read Me text must contain no '@' at all.
    EXPECT_FALSE(readMe.text.contains('@')) << "no personal address";

    CMainFrame* frame = app.mainFrame();
    // The shown title ends with windowTitleText, which runs on past the base version text.
    EXPECT_TRUE(frame->windowTitle().endsWith(CMainFrame::windowTitleText));
    EXPECT_TRUE(CMainFrame::windowTitleText.startsWith("MapMaker Adv v1.1 Beta"));
    EXPECT_GT(CMainFrame::windowTitleText.size(), QString("MapMaker Adv v1.1 Beta").size());
    MapEditor1* palette = app.editorResources()->paletteScreen();
    // The palette starts on shape 12 of tile set 1, the same tile ShellFixture restores.
    EXPECT_EQ(palette->currentShape, 12);
    EXPECT_EQ(palette->currentTileSet, 1);
    EXPECT_FALSE(app.document()->isModified());
    EXPECT_TRUE(frame->view()->frameLoop().isRunning());
}

// Pointers are compared, so a repeated initial update must neither rebuild the map nor replace the
// render surface.
TEST(ShellStartupTest, SecondInitialUpdateChangesNothing) {
    CKVMapMakerApp& app = shellApp();
    CKVMapMakerView* view = app.mainFrame()->view();
    const NYM_IsoMap* map = app.editorResources()->mapScreen()->getMap();
    const KitSurface* render = MGL_GraphicsSystem::instance(0).getRenderDC();
    view->onInitialUpdate(false);
    EXPECT_EQ(app.editorResources()->mapScreen()->getMap(), map);
    EXPECT_EQ(MGL_GraphicsSystem::instance(0).getRenderDC(), render);
}

TEST(ShellStartupTest, DisplayCheckTable) {
    struct Case {
        int width;
        int height;
        int bits;
        const QString* refusal;
    };
    // In these cases any depth other than 16 is refused with depthRefusal even at 640x480, so
    // depth is judged before size. Both 640x600 and 800x480 pass, while 640x480 and 799x599 are
    // refused.
    const Case cases[] = {
        {640, 600, 16, nullptr},
        {800, 480, 16, nullptr},
        {1920, 1080, 16, nullptr},
        {1024, 768, 24, &CKVMapMakerApp::depthRefusal},
        {1024, 768, 32, &CKVMapMakerApp::depthRefusal},
        {1024, 768, 8, &CKVMapMakerApp::depthRefusal},
        {640, 480, 24, &CKVMapMakerApp::depthRefusal},
        {640, 480, 16, &CKVMapMakerApp::resolutionRefusal},
        {799, 599, 16, &CKVMapMakerApp::resolutionRefusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        // DisplayInfo takes bits first, then width and height, not the field order of Case.
        const auto refusal = CKVMapMakerApp::displayRefusal({c.bits, c.width, c.height});
        // A null refusal in the table means the display is accepted.
        ASSERT_EQ(refusal.has_value(), c.refusal != nullptr);
        if (refusal) {
            EXPECT_EQ(*refusal, *c.refusal);
        }
    }
    EXPECT_TRUE(CKVMapMakerApp::depthRefusal.startsWith("Please set your graphics mode to 16"));
}

TEST(ShellStartupTest, RefusedDisplayShowsGraphicsErrorAndCreatesNoWindow) {
    // The shared application is built first, so its start-up messages are recorded before
    // clearRecord and cannot count here.
    shellApp();
    const UiAnswererScope scripted(answerer());
    answerer().clearRecord();
    ShellOptions options;
    options.redirectTrace = false;
    options.display = DisplayKit::DisplayInfo{32, 1280, 1024};
    {
        // This second application is made and destroyed in this block, beside the shared one.
        CKVMapMakerApp refused(options);
        EXPECT_FALSE(refused.InitInstance());
        EXPECT_EQ(refused.mainFrame(), nullptr);
    }
    // Removes the display override left by options.display so that later tests see the real
    // display.
    DisplayKit::clearDisplayOverride();
    // The refusal shows exactly one box and opens no window.
    ASSERT_EQ(answerer().messages().size(), 1u);
    EXPECT_EQ(answerer().messages()[0].caption, "Graphics Error");
    EXPECT_EQ(answerer().messages()[0].text, CKVMapMakerApp::depthRefusal);
    answerer().clearRecord();
}

TEST(ShellStartupTest, ToolbarHasTheCommandsInOrderWithPromptsAndIcons) {
    CMainFrame* frame = shellApp().mainFrame();
    struct Expected {
        int id;
        const char* prompt;
    };
    // An id of 0 stands for a separator in the expected row.
    const Expected expected[] = {
        {CommandIds::saveMap, "Save the current map"},
        {CommandIds::openMapFile, "Open a new map from a file"},
        {0, nullptr},
        {CommandIds::createNewMap, "create a new blank map"},
        {CommandIds::openTileSetBrowser, "Open the Map Tile Browser Dialog"},
        {CommandIds::runWalkGrid, "Set Imapssable Utility"},
        {0, nullptr},
        {CommandIds::toggleGrid, "Show Map Grid"},
        {CommandIds::toggleImpassables, "Show Map Impassables"},
        {CommandIds::fillMap, "Fill Map With Current Tile"},
        {0, nullptr},
        {CommandIds::undo, "Undo Last Tile"},
        {CommandIds::redo, "Redo Last Tile"},
    };
    const QList<QAction*> actions = frame->toolBar()->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        QAction* action = actions[static_cast<qsizetype>(i)];
        if (expected[i].id == 0) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        // The toolbar holds the very action objects the frame keeps for each command id, not
        // copies.
        EXPECT_EQ(action, frame->action(expected[i].id));
        EXPECT_EQ(action->toolTip(), expected[i].prompt);
        // Each command needs an icon that renders at ToolbarIcons::size.
        EXPECT_FALSE(action->icon().pixmap(ToolbarIcons::size).isNull());
    }
    EXPECT_EQ(frame->toolBar()->iconSize(), QSize(16, 16));
}

// Set for the child process of the test below, which runs only the editor half.
constexpr const char* quitChildVariable = "KV_TEST_QUIT_WITH_MAP_TILES";

// The editor in its event loop with Map Tiles open (a window without owner); closing the
// frame must end the loop, as it ends the program.
TEST(ShellQuitChild, ClosingTheFrameEndsTheEventLoop) {
    // Without the variable this test is skipped, so a normal run never starts a second event loop.
    if (!qEnvironmentVariableIsSet(quitChildVariable))
        GTEST_SKIP() << "runs as the child of ClosingTheFrameWithMapTilesOpenEndsTheProcess";
    CMainFrame* frame = shellApp().mainFrame();
    ASSERT_NE(frame, nullptr);
    UiAnswererScope scope(answerer());
    // The queued Discard answers the first box asked while the window is closed.
    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    frame->action(CommandIds::openMapTiles)->trigger();
    CDlgMapTiles& mapTiles = frame->view()->mapTilesDialog();
    ASSERT_TRUE(mapTiles.isVisible());
    // The zero timer fires only once exec() has started, so the close happens inside the running
    // loop.
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    // exec() returns 0 only if closing the frame ended the loop, even with the ownerless Map Tiles
    // window still open.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(mapTiles.isVisible());
    // The dialog must also record itself as closed, not just be hidden.
    EXPECT_EQ(mapTiles.isOpen, 0);
}

TEST(ShellStartupTest, ClosingTheFrameWithMapTilesOpenEndsTheProcess) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(quitChildVariable, "1");
    child.setProcessEnvironment(environment);
    // Merged channels put the child's gtest summary into the one output read below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ShellQuitChild.ClosingTheFrameEndsTheEventLoop"});
    ASSERT_TRUE(child.waitForStarted());
    // Only a guard against a child that never ends; a sound one ends at once.
    constexpr int hangGuardMs = 120000;
    const bool ended = child.waitForFinished(hangGuardMs);
    if (!ended) {
        // A hung child is killed and reaped so that its exit status can be read.
        child.kill();
        child.waitForFinished();
    }
    const QByteArray output = child.readAll();
    EXPECT_TRUE(ended) << "the process still ran with its frame closed";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped child would report no passed test, so this line proves the child test really ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
} // namespace shelltest
