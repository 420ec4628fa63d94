/*
 * Shows a chooser of five buttons for the selected tile. offerFor uses the tile's kind to pick
 * which buttons are enabled and what the first button says. A create or modify button records its
 * id and closes, and runFor, once runModal has returned, runs the matching object dialog on the
 * same editor and cell. Delete removes whatever the tile holds through the editor and closes
 * without a further dialog.
 */
#include "app/dialogs/CDlgMapObject.h"

#include "app/dialogs/CDlgLinkSrc.h"
#include "app/dialogs/CDlgMonsterSrc.h"
#include "app/dialogs/CDlgNPCSrc.h"
#include "app/dialogs/CDlgTreasureSrc.h"
#include "editor/MapEditor.h"
#include "editor/SelectedObjectCell.h"

#include <vector>

namespace {

// Values of SelectedObjectCell::selectedKind; the three treasure kinds share one button and one
// delete path.
constexpr int emptyKind = 0;
constexpr int linkKind = 1;
constexpr int monsterKind = 2;
constexpr int npcKind = 3;
constexpr int randomTreasureKind = 4;
constexpr int uniqueTreasureKind = 5;
constexpr int questTreasureKind = 6;
// The treasure value Delete Object gives setTreasure for a treasure tile.
constexpr int noTreasure = 0;

// What the chooser offers for one kind of tile: the first button's caption (empty: the
// template's) and the buttons enabled.
struct Offer {
    const char* firstCaption;
    std::vector<int> enabled;
};

// Any other kind, including the -1 used when there is no cell, enables no button.
Offer offerFor(int kind) {
    switch (kind) {
    case emptyKind:
        // An empty tile offers the four create buttons but not Delete.
        return {"",
                {CDlgMapObject::linkButtonId, CDlgMapObject::monsterButtonId,
                 CDlgMapObject::treasureButtonId, CDlgMapObject::npcButtonId}};
    case linkKind:
        return {"Modify Link", {CDlgMapObject::linkButtonId, CDlgMapObject::deleteButtonId}};
    case monsterKind:
        return {"Modify Monster", {CDlgMapObject::monsterButtonId, CDlgMapObject::deleteButtonId}};
    case npcKind:
        return {"Modify NPC", {CDlgMapObject::npcButtonId, CDlgMapObject::deleteButtonId}};
    case randomTreasureKind:
    case uniqueTreasureKind:
    case questTreasureKind:
        return {"Modify Treasure",
                {CDlgMapObject::treasureButtonId, CDlgMapObject::deleteButtonId}};
    default:
        return {"", {}};
    }
}

} // namespace

CDlgMapObject::CDlgMapObject(CDlgLinkSrc& link, CDlgMonsterSrc& monster, CDlgTreasureSrc& treasure,
                             CDlgNPCSrc& npc, QWidget* owner)
    : UiDialog(makeTemplate(), owner), linkDialog(link), monsterDialog(monster),
      treasureDialog(treasure), npcDialog(npc) {
    for (const int id : {linkButtonId, monsterButtonId, treasureButtonId, npcButtonId})
        onClicked(id, [this, id] { chooseDialog(id); });
    onClicked(deleteButtonId, [this] { deleteObject(); });
}

UiDialogTemplate CDlgMapObject::makeTemplate() {
    using Ctl = UiControlDesc;
    UiDialogTemplate dialogTemplate("Create Map Link Object");
    dialogTemplate.addRow({Ctl::pushButton(linkButtonId, "Create Link").disabled()})
        .addRow({Ctl::pushButton(monsterButtonId, "Monster Source").disabled()})
        .addRow({Ctl::pushButton(treasureButtonId, "Treasure Source").disabled()})
        .addRow({Ctl::pushButton(npcButtonId, "NPC Source").disabled()})
        .addRow({Ctl::pushButton(deleteButtonId, "Delete Object").disabled()});
    return dialogTemplate;
}

int CDlgMapObject::runFor(MapEditor& mapEditor, const SelectedObjectCell& selected) {
    editor = &mapEditor;
    cell = &selected;
    // Cleared on each run so that a choice from an earlier run is not acted on.
    chosenButton = 0;
    const int result = runModal();
    // This runs after runModal has returned, so the object dialog does not open on top of the
    // chooser. chosenButton is still 0 when the chooser closed without a choice, and then nothing
    // runs.
    runChosenDialog();
    return result;
}

void CDlgMapObject::onInitDialog() {
    const Offer offer = offerFor(cell != nullptr ? cell->selectedKind : -1);
    // An empty caption keeps the template's Create Link text.
    if (*offer.firstCaption != '\0')
        setControlText(linkButtonId, QString::fromLatin1(offer.firstCaption));
    for (const int id : offer.enabled)
        enableControl(id);
}

// The object dialog runs once the chooser has closed.
void CDlgMapObject::chooseDialog(int buttonId) {
    chosenButton = buttonId;
    endDialog(okId);
}

void CDlgMapObject::runChosenDialog() {
    // Cleared at once, so a second call runs nothing.
    const int button = chosenButton;
    chosenButton = 0;
    if (editor == nullptr || cell == nullptr)
        return;
    switch (button) {
    case linkButtonId:
        linkDialog.runFor(*editor, *cell);
        break;
    case monsterButtonId:
        monsterDialog.runFor(*editor, *cell);
        break;
    case treasureButtonId:
        treasureDialog.runFor(*editor, *cell);
        break;
    case npcButtonId:
        npcDialog.runFor(*editor, *cell);
        break;
    default:
        break;
    }
}

void CDlgMapObject::deleteObject() {
    if (editor != nullptr && cell != nullptr) {
        const int x = cell->selectedX;
        const int y = cell->selectedY;
        switch (cell->selectedKind) {
        case linkKind:
            editor->deleteMapLink(x, y);
            break;
        case monsterKind:
            editor->deleteMonsterSource(x, y);
            break;
        case npcKind:
            editor->deleteNpcSource(x, y);
            break;
        case randomTreasureKind:
        case uniqueTreasureKind:
        case questTreasureKind:
            editor->setTreasure(x, y, noTreasure);
            break;
        default:
            break;
        }
        // The changed cell is shown again. The chooser closes in every case, even when no editor
        // was set.
        editor->showCellPosition(x, y);
    }
    endDialog(okId);
}
