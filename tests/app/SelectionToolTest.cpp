/*
 * Drives the Select tool and the selection commands through the real view with keys and the mouse,
 * then checks the map, the editor's selection and the undo history. The fixture holds the frame's
 * tool actions and the editor's selection. Teardown drops any floating stamp, empties the
 * selection and goes back to the paint tool, in that order, so no test leaves a stamp or a
 * selection behind. A landmark is a monolith on the upper layer over a chosen ground shape, so a
 * moved or pasted tile can be recognised by its upper tile set and its ground shape.
 */
#include "app/EditToolActions.h"
#include "app/ReplaceTileDialog.h"
#include "app/SelectionActions.h"
#include "app/SelectionOverlay.h"
#include "app/Settings.h"
#include "editor/MapSelection.h"
#include "editor/MapStampText.h"
#include "editor/StampTransfer.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRadioButton>
#include <QSpinBox>

namespace shelltest {
namespace {

constexpr int kGrass = 1;
constexpr int kMonolith = 48; // Adobe Log, upper layer

class SelectionToolTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        tools = frame->findChild<EditToolActions*>();
        ASSERT_NE(tools, nullptr);
        selection = &editor->selection();
    }

    void TearDown() override {
        selection->dropFloating();
        selection->selectNone();
        tools->action("paint")->trigger();
        ShellFixture::TearDown();
    }

    // Settles after each key, so the view has handled it before the next check.
    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view, pressed, modifiers);
        settle();
    }

    // Paints a monolith on the upper layer and a ground shape at a view point.
    void paintLandmark(QPoint at, int groundShape) {
        chooseTile(kGrass, groundShape);
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        chooseTile(kMonolith, 1);
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        // Ends with a grass tile chosen, so the monolith is no longer the chosen tile when the
        // test goes on.
        chooseTile(kGrass, 12);
        settle();
    }

    // Reads layer 2. The move test expects 0 where the monolith was.
    int upperTileSet(QPoint tile) const { return editor->readSlot(2, tile.x(), tile.y()).tileSet; }

    // Scans every pixel of the view for the default selection colour and stops at the first match.
    // It relies on preferences being at their defaults.
    bool overlayShowsOutline() {
        const QImage shown = view->grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == Settings::defaultSelectionColour)
                    return true;
        return false;
    }

    EditToolActions* tools = nullptr;
    MapSelection* selection = nullptr;
};

// S, a drag on the real view, Ctrl+C, Ctrl+V, a move of the pointer and a click: the stamp
// lands where the pointer is, as one undo step; the desktop clipboard holds its text.
TEST_F(SelectionToolTest, SelectCopyAndPasteWithKeysAndMouse) {
    const QPoint house(200, 150);
    paintLandmark(house, 3);
    const QPoint houseTile = tileAt(house);
    key(Qt::Key_S);
    EXPECT_EQ(editor->getTool().id(), "select");
    EXPECT_FALSE(overlayShowsOutline());
    // A drag 120 by 80 view pixels around the house, in five steps.
    leftDrag(straightPath(house - QPoint(60, 40), house + QPoint(60, 40), 5));
    settle();
    EXPECT_TRUE(selection->tiles().contains(houseTile.x(), houseTile.y()));
    EXPECT_TRUE(overlayShowsOutline()) << "the selection is outlined";
    // Taken after both paintings, so undoing the paste alone must return to these bytes.
    const QByteArray before = mapBytes();

    key(Qt::Key_C, Qt::ControlModifier);
    // Copy fills both the editor's own clipboard and the desktop one, which holds the stamp's mime
    // type and text beginning with the stamp header.
    ASSERT_TRUE(selection->clipboard().has_value());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(MapStampText::mimeType));
    EXPECT_TRUE(data->text().startsWith(QString::fromLatin1(MapStampText::header)));

    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(selection->isFloating());
    const QPoint target(450, 300);
    // The pointer moves first, so the floating stamp is at the target when the click places it.
    QTest::mouseMove(view, target);
    settle();
    QTest::mouseClick(view, Qt::LeftButton, {}, target);
    settle();
    const QPoint landed = tileAt(target);
    EXPECT_EQ(upperTileSet(landed), kMonolith);
    EXPECT_EQ(groundShape(landed), 3);
    EXPECT_EQ(resources->document().history().undoCount(), 3u) << "two paintings, one paste";
    EXPECT_TRUE(selection->isFloating()) << "the stamp floats on for another click";
    key(Qt::Key_Escape);
    EXPECT_FALSE(selection->isFloating());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mapBytes(), before);
    key(Qt::Key_Escape);
    EXPECT_TRUE(selection->tiles().isEmpty()) << "the second Escape drops the selection";
}

// Shift adds and Ctrl takes away while the Select tool is chosen; neither erases nor picks.
TEST_F(SelectionToolTest, ShiftAddsAndCtrlSubtractsWithTheSelectTool) {
    key(Qt::Key_S);
    const QByteArray before = mapBytes();
    const QPoint a(150, 120), b(420, 300);
    // Short drags of five pixels select the tile under each starting point.
    leftDrag({a, a + QPoint(5, 5)});
    leftDrag({b, b + QPoint(5, 5)}, Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(selection->tiles().contains(tileAt(a).x(), tileAt(a).y()));
    EXPECT_TRUE(selection->tiles().contains(tileAt(b).x(), tileAt(b).y()));
    leftDrag({a, a + QPoint(5, 5)}, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(selection->tiles().contains(tileAt(a).x(), tileAt(a).y()));
    EXPECT_TRUE(selection->tiles().contains(tileAt(b).x(), tileAt(b).y()));
    EXPECT_EQ(mapBytes(), before) << "nothing was erased";
    key(Qt::Key_A, Qt::ControlModifier);
    // Select All takes every tile: columns times rows.
    EXPECT_EQ(selection->tiles().count(),
              static_cast<std::size_t>(editor->tileCols() * editor->tileRows()));
    key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(selection->tiles().isEmpty());
}

// A drag that starts inside the selection moves what it holds, in one step.
TEST_F(SelectionToolTest, DraggingTheSelectionMovesIt) {
    const QPoint house(200, 150);
    paintLandmark(house, 5);
    key(Qt::Key_S);
    leftDrag({house, house + QPoint(3, 3)});
    settle();
    // Counted after the selecting drag, so the one extra step must be the move alone.
    const std::size_t steps = resources->document().history().undoCount();
    const QPoint to(400, 250);
    // This drag starts on the selected house, so it moves the selection instead of making a new
    // one.
    leftDrag(straightPath(house, to, 6));
    settle();
    EXPECT_EQ(resources->document().history().undoCount(), steps + 1);
    EXPECT_EQ(upperTileSet(tileAt(to)), kMonolith);
    EXPECT_EQ(upperTileSet(tileAt(house)), 0);
    EXPECT_TRUE(selection->tiles().contains(tileAt(to).x(), tileAt(to).y()));
}

// A text on the desktop clipboard that claims to be a stamp but fails its checks changes
// nothing and says why; the clipboard outlives a new map.
TEST_F(SelectionToolTest, AHostileClipboardTextIsRefusedAndTheStampOutlivesANewMap) {
    const QPoint spot(250, 200);
    paintLandmark(spot, 4);
    key(Qt::Key_S);
    leftDrag({spot, spot + QPoint(2, 2)});
    key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(selection->clipboard().has_value());
    const std::size_t kept = selection->clipboard()->placeCount();

    // Text that begins with the stamp header but holds a tile entry the checks refuse. The paste
    // must leave the map and the kept stamp alone and say "refused" in the first status pane.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(MapStampText::header) +
                                          "\ntile ground 0 0 600 1\nend\n");
    const QByteArray before = mapBytes();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(selection->isFloating());
    EXPECT_TRUE(frame->statusPanes()->paneText(0).contains(QStringLiteral("refused")))
        << frame->statusPanes()->paneText(0).toStdString();
    EXPECT_EQ(mapBytes(), before);
    EXPECT_EQ(selection->clipboard()->placeCount(), kept);

    // Plain text is not a stamp, so after the new map the paste uses the stamp kept from the copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("a shopping list"));
    // Captures and drops what making the new map prints to standard output.
    testing::internal::CaptureStdout();
    editor->createMap(60, 60, 1);
    editor->fillMap();
    testing::internal::GetCapturedStdout();
    settle();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(selection->isFloating()) << "the stamp kept from the other map floats";
    QTest::mouseMove(view, QPoint(300, 200));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, 200));
    settle();
    EXPECT_EQ(upperTileSet(tileAt(QPoint(300, 200))), kMonolith);
}

// Select Same Tile and Replace Tile start from the tile last clicked with the Select tool.
TEST_F(SelectionToolTest, SelectSameTileAndReplaceTileFromTheEditMenu) {
    const QPoint a(200, 150), b(420, 280);
    paintLandmark(a, 6);
    paintLandmark(b, 6);
    key(Qt::Key_S);
    // The click-sized drag on the first landmark makes it the tile last clicked. Layer 2 makes
    // Select Same compare upper tiles.
    leftDrag({a, a + QPoint(2, 2)});
    editor->setCurrentLayer(2);
    SelectionActions* actions = frame->selection();
    actions->action(SelectionActions::selectSameAction)->trigger();
    // Both monoliths share their tile set and shape, so exactly those two tiles are selected.
    EXPECT_EQ(selection->tiles().count(), 2u);
    EXPECT_TRUE(selection->tiles().contains(tileAt(b).x(), tileAt(b).y()));

    selection->selectBox(GridArea{tileAt(a).x(), tileAt(a).y(), tileAt(a).x(), tileAt(a).y()},
                         TileSelection::Combine::replace);
    // The chosen tile, a monolith with shape 2, becomes the dialog's target. The source is the
    // tile at the first landmark.
    chooseTile(kMonolith, 2);
    editor->setCurrentLayer(2);
    bool asked = false;
    // Stands in for the modal dialog and answers as if OK were pressed. It is set back afterwards
    // to a function that runs the dialog and reports whether it was accepted.
    actions->runReplaceDialog = [&](ReplaceTileDialog& dialog) {
        asked = true;
        EXPECT_EQ(dialog.from(), (TileReplace::Tile{kMonolith, 1}));
        EXPECT_EQ(dialog.to(), (TileReplace::Tile{kMonolith, 2}));
        EXPECT_TRUE(dialog.selectionChoice()->isChecked());
        return true;
    };
    actions->action(SelectionActions::replaceAction)->trigger();
    EXPECT_TRUE(asked);
    EXPECT_EQ(editor->readSlot(2, tileAt(a).x(), tileAt(a).y()).shapeIndex, 2);
    EXPECT_EQ(editor->readSlot(2, tileAt(b).x(), tileAt(b).y()).shapeIndex, 1)
        << "outside the selection nothing changed";
    // The replacement is recorded as one undo step under the replace step's name.
    EXPECT_EQ(resources->document().history().nextUndo()->name(), TileReplace::stepName);
    actions->runReplaceDialog = [](ReplaceTileDialog& dialog) {
        return dialog.exec() == QDialog::Accepted;
    };
}

} // namespace
} // namespace shelltest
