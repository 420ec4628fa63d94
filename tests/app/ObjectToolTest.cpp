#include "app/EditToolActions.h"
#include "app/MapsDock.h"
#include "app/ObjectActions.h"
#include "app/ObjectOverlay.h"
#include "app/WorldThumbnails.h"
#include "app/WorldViewDock.h"
#include "editor/MapLink.h"
#include "editor/MapLint.h"
#include "editor/MonsterSource.h"
#include "editor/ObjectSelection.h"
#include "engine/world/NYM_MapView.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <map>
#include <set>

namespace shelltest {
namespace {

using Kind = MapObjectRef::Kind;

class ObjectToolTest : public ShellFixture {
protected:
    void TearDown() override {
        editor->objectSelection().clear();
        frame->findChild<EditToolActions*>()->action("paint")->trigger();
        for (const QString& made : madeMaps)
            QFile::remove(made);
        frame->setCurrentMapPath(QString());
        // Going to a link scrolled the view; the next test starts where the map starts.
        NYM_MapView* mapView = editor->getMapView();
        mapView->scrollBy(-mapView->getScrollX(), -mapView->getScrollY());
        view->noticeViewMove();
        ShellFixture::TearDown();
    }

    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view, pressed, modifiers);
        settle();
    }

    bool overlayShowsHighlight() {
        const QImage shown = view->grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == ObjectOverlay::highlight)
                    return true;
        return false;
    }

    QString mapPath(const QString& name) const { return QDir(frame->mapsFolder()).filePath(name); }

    // A map of its own in Maps/ (small unless told) with these links, saved and left open.
    void
    makeMap(const QString& name,
            const std::vector<std::tuple<int, int, const char*, const char*, const char*>>& links,
            int cells = 40) {
        testing::internal::CaptureStdout();
        editor->createMap(cells, cells, 1);
        editor->fillMap();
        for (const auto& [col, row, linkName, toMap, toLink] : links)
            editor->addMapLink(new MapLink(col, row, linkName, toMap, toLink));
        const QString path = mapPath(name);
        ASSERT_EQ(editor->saveMap(QFile::encodeName(path).constData()), 1);
        testing::internal::GetCapturedStdout();
        app->document()->markClean();
        madeMaps.push_back(path);
    }

    bool open(const QString& name) {
        testing::internal::CaptureStdout();
        const bool opened = frame->openMapPath(mapPath(name));
        testing::internal::GetCapturedStdout();
        settle();
        return opened;
    }

    QString openName() const { return QFileInfo(frame->currentMapPath()).fileName(); }

    // An edit the map's file lacks.
    void changeMap() {
        testing::internal::CaptureStdout();
        editor->beginObjectEdit();
        editor->setMonsterSource(1, 1, "rat", 2);
        editor->endObjectEdit();
        testing::internal::GetCapturedStdout();
        settle();
        ASSERT_TRUE(app->document()->isModified());
    }

    bool trigger(const char* name) {
        testing::internal::CaptureStdout();
        frame->objects()->action(name)->trigger();
        testing::internal::GetCapturedStdout();
        settle();
        return true;
    }

    // Where the middle of tile (col, row) shows in the view.
    QPoint viewPointOf(int col, int row) const {
        int x = 0, y = 0;
        editor->getMap()->tileToScreen(col, row, x, y);
        int shownX = 0, shownY = 0;
        editor->getMapView()->mapToPoint(x + MapEditor::tileWidth / 2 + 1,
                                         y + MapEditor::tileHeight / 2 + 1, shownX, shownY);
        return {shownX, shownY};
    }

    // Where the middle of the anchor cell of the link on tile (col, row) shows in the view.
    QPoint viewPointOfLink(int col, int row) const {
        const auto [cellCol, cellRow] = MapLint::anchorCell(col, row);
        NYM_IsoMap* map = editor->getMap();
        int left = 0, bottom = 0;
        map->cellToScreen(cellCol, cellRow, left, bottom);
        int shownX = 0, shownY = 0;
        editor->getMapView()->mapToPoint(left + map->getCellWidth() / 2,
                                         bottom - map->getCellHeight() / 2, shownX, shownY);
        return {shownX, shownY};
    }

    // Alt+click on the link's tile, Modify Link, then `inDialog` inside the Link dialog.
    void openLinkDialog(int col, int row, const std::function<void(CDlgLinkSrc&)>& inDialog) {
        MapObjectDialogs& dialogs = view->mapObjectDialogs();
        UiTestDriver::onNextModal([&](QWidget*) {
            UiTestDriver::onNextModal([&](QWidget*) { inDialog(dialogs.link); });
            UiTestDriver::clickButton(dialogs.chooser.button(CDlgMapObject::linkButtonId));
        });
        testing::internal::CaptureStdout();
        QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, viewPointOf(col, row));
        testing::internal::GetCapturedStdout();
        settle();
    }

    std::vector<QString> madeMaps;
};

// O, a click selects the monster source (highlighted), a drag moves it as one undo step,
// an arrow nudges it, Delete removes it; nothing else on the map changes.
TEST_F(ObjectToolTest, ClickDragNudgeAndDeleteOnTheRealView) {
    // Well inside the view: a drag near its edge scrolls the map.
    const QPoint centre = view->rect().center();
    const QPoint from = centre - QPoint(50, 30);
    const QPoint to = centre + QPoint(60, 40);
    const QPoint tile = tileAt(from);
    const QPoint target = tileAt(to);
    testing::internal::CaptureStdout();
    editor->setMonsterSource(tile.x(), tile.y(), "wlf", 3);
    testing::internal::GetCapturedStdout();
    resources->document().history().clear();
    key(Qt::Key_O);
    ASSERT_EQ(editor->getTool().id(), "object");
    EXPECT_FALSE(overlayShowsHighlight());
    QTest::mouseClick(view, Qt::LeftButton, {}, from);
    settle();
    EXPECT_EQ(editor->objectSelection().selected(),
              (MapObjectRef{Kind::monster, tile.x(), tile.y()}));
    EXPECT_TRUE(overlayShowsHighlight());

    leftDrag(straightPath(from, to, 6));
    settle();
    EXPECT_EQ(editor->findMonsterSource(tile.x(), tile.y()), nullptr);
    ASSERT_NE(editor->findMonsterSource(target.x(), target.y()), nullptr);
    EXPECT_EQ(resources->document().history().undoCount(), 1u);
    EXPECT_EQ(editor->objectSelection().selected().col, target.x()) << "the selection follows";

    key(Qt::Key_Right);
    EXPECT_NE(editor->findMonsterSource(target.x() + 1, target.y()), nullptr);
    key(Qt::Key_Delete);
    EXPECT_EQ(editor->getMonsterSources().getCount(), 0);
    EXPECT_TRUE(editor->objectSelection().selected().isNone());
    EXPECT_EQ(resources->document().history().undoCount(), 3u);
    testing::internal::CaptureStdout();
    editor->undo();
    editor->undo();
    testing::internal::GetCapturedStdout();
    EXPECT_NE(editor->findMonsterSource(target.x(), target.y()), nullptr);
}

// Three maps joined by links: Go to Destination asks about unsaved changes (Cancel stays),
// lands on the destination link, selected (a number counts in the file's order, the other
// way round from the open map's list); Back and Forward retrace the way.
TEST_F(ObjectToolTest, GoToDestinationBackAndForwardAcrossThreeMaps) {
    makeMap("nav-one.map", {{5, 6, "East", "NAV-TWO", "west"}});
    makeMap("nav-three.map", {{12, 14, "Down", "nav-two.map", "1"}});
    makeMap("nav-two.map",
            {{7, 8, "West", "nav-one.map", "East"}, {15, 3, "Up", "nav-three.map", "Down"}});
    ASSERT_TRUE(open("nav-one.map"));
    key(Qt::Key_O);
    editor->objectSelection().select({Kind::link, 5, 6});
    changeMap();

    answerer().clearRecord();
    answerer().queueMessageAnswer(UiMessageAnswer::Cancel);
    trigger(ObjectActions::goToDestinationAction);
    EXPECT_EQ(answerer().messages().size(), 1u) << "the unsaved-changes prompt";
    EXPECT_EQ(openName(), "nav-one.map") << "Cancel stays";
    EXPECT_FALSE(frame->objects()->action(ObjectActions::backAction)->isEnabled());

    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    trigger(ObjectActions::goToDestinationAction);
    EXPECT_EQ(openName(), "nav-two.map");
    EXPECT_EQ(editor->objectSelection().selected(), (MapObjectRef{Kind::link, 7, 8}));

    editor->objectSelection().select({Kind::link, 15, 3});
    trigger(ObjectActions::goToDestinationAction);
    EXPECT_EQ(openName(), "nav-three.map");
    EXPECT_EQ(editor->objectSelection().selected(), (MapObjectRef{Kind::link, 12, 14}));

    changeMap();
    answerer().queueMessageAnswer(UiMessageAnswer::Cancel);
    trigger(ObjectActions::backAction);
    EXPECT_EQ(openName(), "nav-three.map") << "Cancel stays";
    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    trigger(ObjectActions::backAction);
    EXPECT_EQ(openName(), "nav-two.map");
    EXPECT_EQ(editor->objectSelection().selected(), (MapObjectRef{Kind::link, 15, 3}));
    trigger(ObjectActions::backAction);
    EXPECT_EQ(openName(), "nav-one.map");
    EXPECT_EQ(editor->objectSelection().selected(), (MapObjectRef{Kind::link, 5, 6}));
    EXPECT_FALSE(frame->objects()->action(ObjectActions::backAction)->isEnabled());
    trigger(ObjectActions::forwardAction);
    EXPECT_EQ(openName(), "nav-two.map");
    EXPECT_TRUE(frame->objects()->action(ObjectActions::forwardAction)->isEnabled());
}

// The Link dialog's Go to Destination takes the dialog's change as OK does (one undo step),
// then goes as the Go menu does: a refused field keeps the dialog open and goes nowhere, the
// unsaved-changes prompt's Cancel stays, and Back returns to the link.
TEST_F(ObjectToolTest, TheLinkDialogGoesToTheDestination) {
    makeMap("dialog-two.map", {{12, 14, "Arrive", "dialog-one.map", "Leave"}});
    makeMap("dialog-one.map", {{5, 6, "Leave", "dialog-two", "1"}});
    ASSERT_TRUE(open("dialog-one.map"));
    resources->document().history().clear();
    auto goButton = [](CDlgLinkSrc& dialog) {
        return dialog.button(CDlgLinkSrc::goToDestinationId);
    };

    openLinkDialog(5, 6, [&](CDlgLinkSrc& dialog) {
        UiTestDriver::clickCheckBox(dialog.checkBox(CDlgLinkSrc::minLevelBoxId));
        dialog.edit(CDlgLinkSrc::minLevelId)->setText("abc");
        UiTestDriver::clickButton(goButton(dialog));
        EXPECT_TRUE(dialog.isVisible()) << "a refused field keeps the dialog open";
        UiTestDriver::clickButton(dialog.button(UiDialog::cancelId));
    });
    EXPECT_EQ(answerer().messageTexts(), QStringList{"Please enter an integer."});
    EXPECT_EQ(openName(), "dialog-one.map");
    EXPECT_EQ(resources->document().history().undoCount(), 0u);

    answerer().clearRecord();
    answerer().queueMessageAnswer(UiMessageAnswer::Cancel);
    openLinkDialog(5, 6, [&](CDlgLinkSrc& dialog) {
        UiTestDriver::typeInto(dialog.edit(CDlgLinkSrc::linkNameId), "Exit");
        UiTestDriver::clickButton(goButton(dialog));
    });
    EXPECT_EQ(answerer().messages().size(), 1u) << "the unsaved-changes prompt";
    EXPECT_EQ(openName(), "dialog-one.map") << "Cancel stays";
    EXPECT_STREQ(editor->getMapLink(5, 6)->linkName, "Exit");
    EXPECT_EQ(resources->document().history().undoCount(), 1u);

    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    openLinkDialog(5, 6, [&](CDlgLinkSrc& dialog) { UiTestDriver::clickButton(goButton(dialog)); });
    EXPECT_EQ(openName(), "dialog-two.map");
    EXPECT_EQ(editor->objectSelection().selected(), (MapObjectRef{Kind::link, 12, 14}));
    trigger(ObjectActions::backAction);
    EXPECT_EQ(openName(), "dialog-one.map");
    EXPECT_EQ(editor->objectSelection().selected(), (MapObjectRef{Kind::link, 5, 6}));
}

// A double-click with the Object tool on a link opens its destination with the destination
// link selected, in the middle of the view.
TEST_F(ObjectToolTest, ADoubleClickOnALinkLandsCentredOnItsDestination) {
    constexpr int farCol = 50;
    constexpr int farRow = 60;
    makeMap("dbl-far.map", {{farCol, farRow, "Far", "dbl-near.map", "Near"}}, 200);
    makeMap("dbl-near.map", {{5, 6, "Near", "dbl-far", "Far"}});
    ASSERT_TRUE(open("dbl-near.map"));
    key(Qt::Key_O);
    // As the window system delivers one: a click, then the double-click and its release.
    const QPoint near = viewPointOf(5, 6);
    testing::internal::CaptureStdout();
    QTest::mouseClick(view, Qt::LeftButton, {}, near);
    QTest::mouseDClick(view, Qt::LeftButton, {}, near);
    QTest::mouseRelease(view, Qt::LeftButton, {}, near);
    testing::internal::GetCapturedStdout();
    settle();
    EXPECT_EQ(openName(), "dbl-far.map");
    EXPECT_EQ(editor->objectSelection().selected(), (MapObjectRef{Kind::link, farCol, farRow}));
    const QPoint offCentre = viewPointOfLink(farCol, farRow) - view->rect().center();
    EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << ", " << offCentre.y();
    EXPECT_TRUE(overlayShowsHighlight());
}

// The Maps dock lists the tree's maps with their links both ways; a map nothing leads into
// says so, and a double-click opens a map.
TEST_F(ObjectToolTest, TheMapsDockShowsLinksInAndOpensAMap) {
    makeMap("dock-one.map", {{5, 6, "East", "dock-two", "West"}});
    makeMap("dock-two.map", {{7, 8, "West", "dock-one.map", "East"}});
    makeMap("dock-lone.map", {{3, 3, "Out", "dock-one.map", "East"}});
    auto* dock = frame->findChild<MapsDock*>();
    ASSERT_NE(dock, nullptr);
    dock->show();
    std::map<QString, QTreeWidgetItem*> rows;
    for (int k = 0; k < dock->table()->topLevelItemCount(); ++k) {
        QTreeWidgetItem* item = dock->table()->topLevelItem(k);
        rows[item->text(MapsDock::kMap)] = item;
    }
    ASSERT_EQ(rows.count("dock-one.map"), 1u);
    EXPECT_EQ(rows["dock-one.map"]->text(MapsDock::kLinksIn), "2");
    EXPECT_EQ(rows["dock-two.map"]->text(MapsDock::kLinksIn), "1");
    EXPECT_EQ(rows["dock-lone.map"]->text(MapsDock::kLinksIn), "0 (nothing leads here)");
    EXPECT_EQ(rows["dock-lone.map"]->text(MapsDock::kSize), "40 x 40");
    emit dock->table()->itemDoubleClicked(rows["dock-two.map"], 0);
    settle();
    EXPECT_EQ(openName(), "dock-two.map");
    dock->hide();
}

// The World view: a box per map, an arrow per link, the map nothing leads into marked; a
// click on a box opens that map, a click on an arrow's middle opens its link's map there.
TEST_F(ObjectToolTest, TheWorldViewJoinsTheMapsAndOpensThem) {
    makeMap("world-one.map", {{5, 6, "East", "world-two", "West"}});
    makeMap("world-two.map", {{7, 8, "West", "world-one.map", "East"}});
    makeMap("world-lone.map", {{3, 3, "Out", "world-two.map", "West"}});
    auto* dock = frame->findChild<WorldViewDock*>();
    ASSERT_NE(dock, nullptr);
    dock->show();
    std::map<std::string, int> at;
    for (std::size_t k = 0; k < dock->nodes().size(); ++k)
        at[dock->nodes()[k].file] = static_cast<int>(k);
    ASSERT_EQ(at.count("world-lone.map"), 1u);
    EXPECT_FALSE(dock->nodes()[at["world-lone.map"]].linkedInto);
    EXPECT_TRUE(dock->nodes()[at["world-two.map"]].linkedInto);
    std::set<std::pair<int, int>> arrows;
    for (const WorldViewDock::Arrow& arrow : dock->arrows())
        arrows.insert({arrow.from, arrow.to});
    EXPECT_EQ(arrows.count({at["world-one.map"], at["world-two.map"]}), 1u);
    EXPECT_EQ(arrows.count({at["world-two.map"], at["world-one.map"]}), 1u);
    EXPECT_EQ(arrows.count({at["world-lone.map"], at["world-two.map"]}), 1u);

    EXPECT_TRUE(dock->clickAt(dock->nodes()[at["world-two.map"]].box.center()));
    settle();
    EXPECT_EQ(openName(), "world-two.map");
    const QRect lone = dock->nodes()[at["world-lone.map"]].box;
    const QRect two = dock->nodes()[at["world-two.map"]].box;
    EXPECT_TRUE(dock->clickAt((lone.center() + two.center()) / 2));
    settle();
    EXPECT_EQ(openName(), "world-lone.map");
    EXPECT_EQ(editor->objectSelection().selected(), (MapObjectRef{Kind::link, 3, 3}));
    dock->hide();
}

// The Go keys work from the map view: Ctrl+Return follows the selected link, Alt+Left comes
// back and Alt+Right goes again.
TEST_F(ObjectToolTest, TheGoKeysWorkOnTheView) {
    makeMap("keys-one.map", {{5, 6, "East", "keys-two.map", "West"}});
    makeMap("keys-two.map", {{7, 8, "West", "keys-one.map", "East"}});
    ASSERT_TRUE(open("keys-one.map"));
    key(Qt::Key_O);
    editor->objectSelection().select({Kind::link, 5, 6});
    view->setFocus();
    settle(); // the Object Properties dock has opened beside the view
    testing::internal::CaptureStdout();
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(openName(), "keys-two.map");
    const int scrollX = editor->getMapView()->getScrollX();
    const int scrollY = editor->getMapView()->getScrollY();
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(openName(), "keys-one.map");
    key(Qt::Key_Right, Qt::AltModifier);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(openName(), "keys-two.map");
    EXPECT_EQ(editor->getMapView()->getScrollX(), scrollX) << "the same link, centred alike";
    EXPECT_EQ(editor->getMapView()->getScrollY(), scrollY);
}

// Each box of the World view shows a picture of its map, drawn by kvmap once per version
// of the file: showing the dock again draws nothing, a changed file is drawn again.
TEST_F(ObjectToolTest, TheWorldViewShowsAPictureOfEachMap) {
    makeMap("picture-one.map", {{5, 6, "East", "picture-two", "West"}});
    makeMap("picture-two.map", {{7, 8, "West", "picture-one.map", "East"}});
    auto* dock = frame->findChild<WorldViewDock*>();
    ASSERT_NE(dock, nullptr);
    dock->thumbnails().setProgram(QString::fromStdString(
        (std::filesystem::path(KV_BINARY_DIR) / "tools" / "kvmap" / "kvmap").string()));
    auto nodeOf = [&](const std::string& file) -> const WorldViewDock::Node* {
        for (const WorldViewDock::Node& node : dock->nodes())
            if (node.file == file)
                return &node;
        return nullptr;
    };
    auto pictured = [&] {
        return nodeOf("picture-one.map") != nullptr &&
               !nodeOf("picture-one.map")->picture.isNull() &&
               !nodeOf("picture-two.map")->picture.isNull();
    };
    dock->show();
    QTRY_VERIFY_WITH_TIMEOUT(pictured(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!dock->thumbnails().isDrawing(), 60000);

    const QImage shown = dock->canvas()->grab().toImage();
    const QRect area = nodeOf("picture-one.map")->pictureArea();
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(shown.pixel(x, y));
    EXPECT_GT(colours.size(), 8u) << "a picture, not a flat fill";

    const int draws = dock->thumbnails().drawsStarted();
    dock->hide();
    dock->show();
    EXPECT_TRUE(pictured());
    EXPECT_EQ(dock->thumbnails().drawsStarted(), draws) << "nothing drawn again";

    makeMap("picture-one.map", {{9, 9, "East", "picture-two", "West"}}, 60);
    dock->refresh();
    EXPECT_EQ(dock->thumbnails().drawsStarted(), draws + 1) << "the changed map is drawn again";
    QTRY_VERIFY_WITH_TIMEOUT(pictured(), 60000);
    dock->hide();
}

} // namespace
} // namespace shelltest
