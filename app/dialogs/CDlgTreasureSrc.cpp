/*
 * Runs the treasure source dialog, which has three check boxes and a number field used only with
 * Unique Treasure. onInitDialog ticks the box that matches the tile's kind. Ticking a box disables
 * the other two, and unticking it enables all three again. OK checks the unique number, then
 * writes a random, quest or unique treasure through the editor.
 */
#include "app/dialogs/CDlgTreasureSrc.h"

#include <QGuiApplication>

#include "editor/MapEditor.h"
#include "editor/ObjectFieldRules.h"
#include "editor/SelectedObjectCell.h"

namespace {

// Tile kinds that preselect a box. Any other kind leaves every box as it is.
constexpr int randomKind = 4;
constexpr int uniqueKind = 5;
constexpr int questKind = 6;

} // namespace

// uniqueNumber is bound for updateData, and each box reports its clicks with its own id.
CDlgTreasureSrc::CDlgTreasureSrc(QWidget* owner) : UiDialog(makeTemplate(), owner) {
    exchange().addInteger(uniqueNumberId, &uniqueNumber);
    for (const int id : {randomBoxId, questBoxId, uniqueBoxId})
        onClicked(id, [this, id] { boxClicked(id); });
}

UiDialogTemplate CDlgTreasureSrc::makeTemplate() {
    using Ctl = UiControlDesc;
    UiDialogTemplate dialogTemplate("Create Treasure Source");
    dialogTemplate.addRow({Ctl::checkBox(randomBoxId, "Random Treasure")})
        .addRow({Ctl::checkBox(questBoxId, "Quest Treasure Location")})
        .addRow(
            {Ctl::checkBox(uniqueBoxId, "Unique Treasure"), Ctl::edit(uniqueNumberId).disabled()});
    return dialogTemplate;
}

int CDlgTreasureSrc::runFor(MapEditor& mapEditor, const SelectedObjectCell& selected) {
    editor = &mapEditor;
    cell = &selected;
    return runModal();
}

// The field already shows the number of the last run; the kind of the tile decides the rest.
void CDlgTreasureSrc::onInitDialog() {
    uniqueNumber = 0;
    // A null cell counts as kind 0, so nothing is preselected.
    switch (cell != nullptr ? cell->selectedKind : 0) {
    case randomKind:
        tickAlone(randomBoxId, false);
        break;
    case uniqueKind:
        tickAlone(uniqueBoxId, true);
        // Only this case copies a number into the field, so the tile's own number replaces the one
        // shown.
        uniqueNumber = cell->selectedTreasure;
        updateData(false);
        break;
    case questKind:
        tickAlone(questBoxId, false);
        break;
    default:
        break;
    }
}

void CDlgTreasureSrc::tickAlone(int boxId, bool numberEnabled) {
    for (const int id : {randomBoxId, questBoxId, uniqueBoxId})
        enableControl(id, id == boxId);
    setCheck(boxId, true);
    enableControl(uniqueNumberId, numberEnabled);
}

void CDlgTreasureSrc::boxClicked(int boxId) {
    // Only Unique Treasure enables the number field when ticked.
    if (isChecked(boxId)) {
        tickAlone(boxId, boxId == uniqueBoxId);
        return;
    }
    // The number field keeps its state.
    for (const int id : {randomBoxId, questBoxId, uniqueBoxId})
        enableControl(id);
}

bool CDlgTreasureSrc::uniqueChosen() const {
    return isChecked(uniqueBoxId) && !isChecked(randomBoxId) && !isChecked(questBoxId);
}

void CDlgTreasureSrc::onOk() {
    // A refused number has been reported and has the focus; nothing is stored until the
    // field holds a whole number.
    if (!updateData(true))
        return;
    // A unique number below firstUniqueNumber is refused with a message, and the focus returns to
    // the field.
    if (uniqueChosen() && uniqueNumber < ObjectFieldRules::firstUniqueNumber) {
        messageBox(QString::fromLatin1(ObjectFieldRules::uniqueNumberRefusal),
                   QGuiApplication::applicationDisplayName());
        focusControl(uniqueNumberId);
        return;
    }
    if (editor != nullptr && cell != nullptr) {
        const int x = cell->selectedX;
        const int y = cell->selectedY;
        // Quest wins when it is ticked without Random. Anything that is neither a quest nor a
        // unique choice, including no box ticked, stores randomMarker (-1).
        if (isChecked(questBoxId) && !isChecked(randomBoxId))
            editor->setQuestTreasure(x, y, questMarker);
        else if (uniqueChosen())
            editor->setTreasure(x, y, uniqueNumber);
        else
            editor->setTreasure(x, y, randomMarker);
    }
    endDialog(okId);
}
