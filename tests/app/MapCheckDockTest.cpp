#include "app/MapCheckDock.h"
#include "app/UnreachableOverlay.h"
#include "editor/MapLink.h"
#include "editor/MapLint.h"
#include "editor/NpcSource.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QTreeWidget>

namespace shelltest {
namespace {

class MapCheckDockTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        dock = frame->findChild<MapCheckDock*>();
        ASSERT_NE(dock, nullptr);
        dock->overlayAction()->setChecked(false);
        dock->unreachableOverlay()->markCell(-1, -1);
    }

    void addNamelessNpc(int col, int row) {
        auto* npc = new NpcSource();
        npc->x = col;
        npc->y = row;
        editor->getNpcSources().addHead(npc);
    }

    QPoint cellCentre(int col, int row) const {
        int left = 0, bottom = 0;
        editor->getMap()->cellToScreen(col, row, left, bottom);
        return dock->unreachableOverlay()->widgetPoint(left + MapEditor::cellWidth / 2,
                                                       bottom - MapEditor::cellHeight / 2);
    }

    QRgb shownAt(QPoint point) const { return view->grab().toImage().pixel(point); }

    MapCheckDock* dock = nullptr;
};

// F7 lists the findings of the map in memory, changing nothing; double-clicking one centres
// the view on its cell and highlights that tile.
TEST_F(MapCheckDockTest, F7ListsFindingsAndDoubleClickCentresOnTheCell) {
    editor->addMapLink(new MapLink(10, 20, "Lost", "nowhere.map", "x"));
    addNamelessNpc(30, 40);
    app->document()->markClean();
    QTest::keyClick(frame, Qt::Key_F7);
    ASSERT_TRUE(dock->isVisible());
    settle();
    EXPECT_FALSE(app->document()->isModified()) << "a check changes nothing a save writes";
    const std::vector<LintFinding>& findings = dock->currentFindings();
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].rule, MapLint::linkDestinationMissing);
    EXPECT_EQ(findings[1].rule, MapLint::npcWithoutName);
    ASSERT_EQ(dock->list()->topLevelItemCount(), 2);
    EXPECT_EQ(dock->list()->topLevelItem(1)->text(1).toStdString(), MapLint::npcWithoutName);

    settle();
    QTreeWidgetItem* npcRow = dock->list()->topLevelItem(1);
    const QRect rowRect = dock->list()->visualItemRect(npcRow);
    ASSERT_FALSE(rowRect.isEmpty());
    // A double-click is a press and a release, then the double-click event on the same row.
    QTest::mouseClick(dock->list()->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTest::mouseDClick(dock->list()->viewport(), Qt::LeftButton, {}, rowRect.center());
    settle();
    const QPoint centre = view->contentsRect().center();
    const QPoint shown = cellCentre(findings[1].col, findings[1].row);
    EXPECT_LE(std::abs(shown.x() - centre.x()), MapEditor::cellWidth) << shown.x();
    EXPECT_LE(std::abs(shown.y() - centre.y()), MapEditor::cellHeight) << shown.y();
    EXPECT_EQ(editor->getMap()->getHighlightCol(), 30);
    EXPECT_EQ(editor->getMap()->getHighlightRow(), 40);
}

// The View menu's overlay tints the pocket no link reaches and nothing else; once the wall
// is gone, Check Map finds no unreachable cells.
TEST_F(MapCheckDockTest, OverlayTintsOnlyTheUnreachableCells) {
    editor->addMapLink(new MapLink(1, 1, "Home", "home.map", "x"));
    NYM_IsoMap* map = editor->getMap();
    for (int row = 10; row <= 17; ++row)
        for (int col = 5; col <= 11; ++col)
            if (row <= 11 || row >= 16 || col == 5 || col == 11)
                map->setWalkCode(col, row, MapEditor::blockedWalkCode);
    settle();
    const QPoint pocket = cellCentre(8, 13);
    const QPoint open = cellCentre(3, 13);
    const QRgb pocketBefore = shownAt(pocket);
    const QRgb openBefore = shownAt(open);
    dock->overlayAction()->trigger();
    ASSERT_TRUE(dock->overlayAction()->isChecked());
    EXPECT_NE(shownAt(pocket), pocketBefore);
    EXPECT_EQ(shownAt(open), openBefore);
    dock->overlayAction()->trigger();
    EXPECT_EQ(shownAt(pocket), pocketBefore);

    for (int row = 10; row <= 17; ++row)
        for (int col = 5; col <= 11; ++col)
            map->setWalkCode(col, row, MapEditor::passableWalkCode);
    dock->checkAction()->trigger();
    // home.map is not in this tree's Maps folder: the one finding left.
    ASSERT_EQ(dock->currentFindings().size(), 1u);
    EXPECT_EQ(dock->currentFindings()[0].rule, MapLint::linkDestinationMissing);
}

} // namespace
} // namespace shelltest
