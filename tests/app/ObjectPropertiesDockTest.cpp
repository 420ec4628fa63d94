/*
 * Checks the object properties dock against the map object dialogs and against the real window.
 * The fixture shows the dock on set-up. Each test places one link, NPC or treasure on a cell and
 * selects it, so the dock lists its fields, then types into those fields. enterInDock drives a
 * dock field with keystrokes, and refusalOfDialog drives the matching dialog with the same value,
 * so the messages of both can be compared. Undo history is cleared before the edits under test, so
 * undo counts measure only those edits.
 */
#include "app/ObjectPropertiesDock.h"
#include "app/EditToolActions.h"
#include "app/dialogs/CDlgLinkSrc.h"
#include "app/dialogs/CDlgNPCSrc.h"
#include "app/dialogs/CDlgTreasureSrc.h"
#include "editor/LinkFields.h"
#include "editor/MapLink.h"
#include "editor/MapLint.h"
#include "editor/NpcFields.h"
#include "editor/NpcSource.h"
#include "editor/ObjectSelection.h"
#include "editor/TreasureFields.h"
#include "tests/app/DlgTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using namespace dlgtest;
using Kind = MapObjectRef::Kind;

// The cell every object in the refusal test is placed on; the real-window test shadows these with
// the tile under the view's centre.
constexpr int kCol = 6;
constexpr int kRow = 40;

class ObjectPropertiesDockTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dock = frame->findChild<ObjectPropertiesDock*>();
        ASSERT_NE(dock, nullptr);
        dock->show();
    }

    void TearDown() override {
        // Clearing the selection before hiding means no object stays selected into the next test.
        editor->objectSelection().clear();
        dock->hide();
        DialogFixture::TearDown();
    }

    void showObject(Kind kind) {
        // Selecting the object is what fills the dock; settle lets it react before checking that
        // it shows exactly this kind at (kCol, kRow).
        editor->objectSelection().select({kind, kCol, kRow});
        settle();
        ASSERT_EQ(dock->shownObject(), (MapObjectRef{kind, kCol, kRow}));
    }

    QLineEdit* line(const char* key) const {
        return qobject_cast<QLineEdit*>(dock->fieldWidget(key));
    }

    // Types `text` into the dock's field and presses Return; the messages it raised.
    QStringList enterInDock(const char* key, const QString& text) {
        QLineEdit* edit = line(key);
        EXPECT_NE(edit, nullptr) << key;
        if (edit == nullptr)
            return {};
        // Clearing the record first means the returned list holds only messages raised by this
        // entry.
        answerer.clearRecord();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // An empty text types nothing, so Delete removes the selected old text and leaves the
        // field empty.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        // Output printed while the field is committed is captured and dropped; only the answerer's
        // recorded messages are returned.
        testing::internal::CaptureStdout();
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
        testing::internal::GetCapturedStdout();
        return answerer.messageTexts();
    }

    // What the dialog says of `text` in field `id` (its box `boxId` ticked first, 0: none).
    template <typename Dialog>
    QStringList refusalOfDialog(Dialog& dialog, int boxId, int id, const QString& text) {
        QStringList said;
        const SelectedObjectCell cell = select(kCol, kRow);
        drive(
            dialog, [&] { dialog.runFor(*editor, cell); },
            [&] {
                // Ticks the case's box if it has one and it is not yet ticked; boxId 0, as for the
                // NPC name, leaves the boxes alone.
                if (boxId != 0 && !dialog.isChecked(boxId))
                    click(dialog, boxId);
                answerer.clearRecord();
                dialog.edit(id)->setText(text);
                pressOk(dialog);
                said = answerer.messageTexts();
                // Cancel closes the dialog whatever OK did, so drive returns with said filled.
                dialog.endDialog(UiDialog::cancelId);
            });
        return said;
    }

    ObjectPropertiesDock* dock = nullptr;
};

// Every value the dock refuses, the object's dialog refuses with the same words, and the
// dock's field shows the old value again with the map unchanged.
TEST_F(ObjectPropertiesDockTest, RefusalsMatchTheDialogs) {
    CDlgLinkSrc linkDialog;
    CDlgNPCSrc npcDialog;
    CDlgTreasureSrc treasureDialog;
    using L = CDlgLinkSrc;
    using N = CDlgNPCSrc;
    // For NPCs, setting picks the role: with 900 and 5001 the same dock key roleNumber is compared
    // against different dialog fields, the text number and the quest number.
    struct Case {
        Kind kind;
        int setting; // NPC role code or unique treasure number
        int boxId;
        int id;
        const char* key;
        QStringList values;
    };
    // The dialog must answer each of these with exactly one message; the treasure case adds 0 and
    // -4.
    const QStringList notWhole = {"abc", "x9y", "1.5"};
    const Case cases[] = {
        {Kind::link, 0, L::riddleBoxId, L::riddleNumberId, LinkFields::riddle, notWhole},
        {Kind::link, 0, L::minLevelBoxId, L::minLevelId, LinkFields::minLevel, notWhole},
        {Kind::link, 0, L::maxLevelBoxId, L::maxLevelId, LinkFields::maxLevel, notWhole},
        {Kind::link, 0, L::questBoxId, L::questNumberId, LinkFields::quest, notWhole},
        {Kind::npc, 900, N::npcTextBoxId, N::textNumberId, NpcFields::roleNumber, notWhole},
        {Kind::npc, 5001, N::questGiverBoxId, N::questNumberId, NpcFields::roleNumber, notWhole},
        {Kind::npc, 17, 0, N::nameId, NpcFields::name, {""}},
        {Kind::treasure, 3, CDlgTreasureSrc::uniqueBoxId, CDlgTreasureSrc::uniqueNumberId,
         TreasureFields::number, notWhole + QStringList{"0", "-4"}},
    };
    for (const Case& c : cases) {
        for (const QString& value : c.values) {
            SCOPED_TRACE(std::string(c.key) + "=" + value.toStdString());
            testing::internal::CaptureStdout();
            // Every pass removes whatever link, NPC or treasure the last pass left on the cell and
            // places a fresh object of this case's kind, so each value starts from the same
            // object.
            editor->deleteMapLink(kCol, kRow);
            editor->deleteNpcSource(kCol, kRow);
            editor->setTreasure(kCol, kRow, 0);
            if (c.kind == Kind::link)
                editor->addMapLink(new MapLink(kCol, kRow, "Gate", "meadow.map", "Road"));
            else if (c.kind == Kind::npc)
                editor->addNpcSource(kCol, kRow, "Bram", c.setting, 5);
            else
                editor->setTreasure(kCol, kRow, c.setting);
            testing::internal::GetCapturedStdout();
            // The dialog is asked first; its single message is the answer expected from the dock.
            const QStringList dialogSaid =
                c.kind == Kind::link  ? refusalOfDialog(linkDialog, c.boxId, c.id, value)
                : c.kind == Kind::npc ? refusalOfDialog(npcDialog, c.boxId, c.id, value)
                                      : refusalOfDialog(treasureDialog, c.boxId, c.id, value);
            ASSERT_EQ(dialogSaid.size(), 1);
            showObject(c.kind);
            const QString before = line(c.key)->text();
            // History is cleared after the dialog run, so an undo count of 0 shows that the
            // refused dock entry added no step.
            resources->document().history().clear();
            EXPECT_EQ(enterInDock(c.key, value), dialogSaid);
            EXPECT_EQ(line(c.key)->text(), before) << "the old value is shown again";
            EXPECT_EQ(resources->document().history().undoCount(), 0u);
        }
    }
}

// On the real window: the Object tool's click shows the object, a changed field is one undo
// step that relabels the object, Undo brings the old value back into the dock, and the
// object's map-check findings are listed.
TEST_F(ObjectPropertiesDockTest, EditsOnTheRealWindowAreUndoSteps) {
    // The tile under the view's centre is used so that the Object tool's click at that point lands
    // on the link.
    const QPoint onView = view->rect().center();
    const QPoint tile = tileAt(onView);
    const int kCol = tile.x();
    const int kRow = tile.y();
    testing::internal::CaptureStdout();
    editor->addMapLink(new MapLink(kCol, kRow, "Gate", "nowhere.map", "Road"));
    testing::internal::GetCapturedStdout();
    // Cleared after placing the link, so the two dock edits below account for exactly two undo
    // steps.
    resources->document().history().clear();
    frame->findChild<EditToolActions*>()->action("object")->trigger();
    QTest::mouseClick(view, Qt::LeftButton, {}, onView);
    settle();
    ASSERT_EQ(dock->shownObject(), (MapObjectRef{Kind::link, kCol, kRow}));
    EXPECT_EQ(dock->heading()->text(), QStringLiteral("Link at %1, %2").arg(kCol).arg(kRow));

    EXPECT_TRUE(enterInDock(LinkFields::name, "East Gate").isEmpty());
    EXPECT_EQ(labelAt(kCol, kRow), "East Gate");
    auto* well = qobject_cast<QComboBox*>(dock->fieldWidget(LinkFields::well));
    ASSERT_NE(well, nullptr);
    testing::internal::CaptureStdout();
    well->setCurrentIndex(5);
    // setCurrentIndex alone does not emit activated, which Qt sends only on a user's choice, so
    // the test emits it to commit the well type as a user would.
    emit well->activated(5);
    settle();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(editor->getMapLink(kCol, kRow)->wellType, 5);
    EXPECT_EQ(resources->document().history().undoCount(), 2u);

    testing::internal::CaptureStdout();
    // Two undos revert the well change, then the name change, in reverse order.
    editor->undo();
    editor->undo();
    settle();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(line(LinkFields::name)->text(), "Gate");
    EXPECT_EQ(labelAt(kCol, kRow), "Gate");

    // Findings are rechecked after a delay, so the test waits recheckDelayMs plus a margin before
    // reading the list.
    QTest::qWait(ObjectPropertiesDock::recheckDelayMs + 100);
    QStringList findings;
    for (int k = 0; k < dock->findingList()->count(); ++k)
        findings << dock->findingList()->item(k)->text();
    EXPECT_TRUE(findings.join('\n').contains(MapLint::linkDestinationMissing))
        << findings.join('\n').toStdString();
    // Switches back to the paint tool so the Object tool is not left active.
    frame->findChild<EditToolActions*>()->action("paint")->trigger();
}

} // namespace
