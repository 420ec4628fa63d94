/*
 * Places a monster source on the selected tile from the monster table. The monster list has one
 * entry per monster and keeps that monster's first table row as item data; the set list holds the
 * set numbers followed by a random entry. shownRow combines the two selections into a table row,
 * which showRow displays and onOk stores as a monster id and set number. The table is loaded
 * through loadOnce before the lists are filled, and a file that cannot be opened brings up an
 * error box.
 */
#include "app/dialogs/CDlgMonsterSrc.h"

#include "editor/MapEditor.h"
#include "editor/MonsterSource.h"
#include "editor/MonsterTable.h"
#include "editor/SelectedObjectCell.h"

namespace {

const QString couldNotOpenText = QStringLiteral("Could Not Open mon95.dat...");
const QString errorCaption = QStringLiteral("Error");
const QString randomText = QString::fromLatin1(ObjectFieldRules::randomSetText);

} // namespace

CDlgMonsterSrc::CDlgMonsterSrc(QWidget* owner) : UiDialog(makeTemplate(), owner) {
    // A change in either list shows the fields of the newly chosen row.
    onSelectionChanged(monsterListId, [this] { showChosenRow(); });
    onSelectionChanged(setListId, [this] { showChosenRow(); });
}

UiDialogTemplate CDlgMonsterSrc::makeTemplate() {
    using Ctl = UiControlDesc;
    UiDialogTemplate dialogTemplate("Create Monster Source");
    dialogTemplate
        .addRow({Ctl::listBox(monsterListId).labelled("Monster &Id").visibleRows(8),
                 Ctl::dropDownList(setListId).labelled("Monster &Set")})
        .addRow({Ctl::readOnlyEdit(classIds[0]).labelled("Monster Class #1 in Set"),
                 Ctl::readOnlyEdit(countIds[0]).labelled("# of Created")})
        .addRow({Ctl::readOnlyEdit(classIds[1]).labelled("Monster Class #2 in Set"),
                 Ctl::readOnlyEdit(countIds[1]).labelled("# of Created")})
        .addRow({Ctl::readOnlyEdit(classIds[2]).labelled("Monster Class #3 in Set"),
                 Ctl::readOnlyEdit(countIds[2]).labelled("# of Created")});
    return dialogTemplate;
}

int CDlgMonsterSrc::runFor(MapEditor& mapEditor, const SelectedObjectCell& selected) {
    editor = &mapEditor;
    cell = &selected;
    return runModal();
}

void CDlgMonsterSrc::onInitDialog() {
    loadTable();
    fillLists();
    showChosenRow();
    selectSource();
}

void CDlgMonsterSrc::loadTable() {
    if (MonsterTable::instance().loadOnce() == MonsterTable::LoadOutcome::CouldNotOpen)
        messageBox(couldNotOpenText, errorCaption);
}

void CDlgMonsterSrc::fillLists() {
    resetContent(setListId);
    // Positions 0 to setCount - 1 hold sets 1 to setCount, and the random entry comes after them
    // at position setCount.
    for (int set = 1; set <= setCount; ++set)
        addString(setListId, QString::number(set));
    addString(setListId, randomText);
    setCurSel(setListId, 0);

    const MonsterTable& table = MonsterTable::instance();
    resetContent(monsterListId);
    // Stepping by setsPerMonster visits each monster's first row; if setsPerMonster were 4, the
    // entries would carry rows 0, 4, 8 and so on.
    for (int first = 0; first < table.rowCount(); first += MonsterTable::setsPerMonster) {
        const int entry =
            addString(monsterListId, QString::fromLatin1(table.row(first)->id).toUpper());
        setItemData(monsterListId, entry, first);
    }
    setCurSel(monsterListId, 0);
}

// A tile that has a source starts on its monster and set, when the table knows the monster.
void CDlgMonsterSrc::selectSource() {
    if (cell == nullptr || cell->selectedMonster == nullptr)
        return;
    const MonsterSource& source = *cell->selectedMonster;
    // A source with an invalid set number keeps the default selection, even when the table knows
    // its monster.
    if (!MonsterSource::isValidSetNumber(source.setNumber))
        return;
    const MonsterTable& table = MonsterTable::instance();
    for (int monster = 0; monster < table.monsterCount(); ++monster) {
        if (source.monsterId == table.row(MonsterTable::firstRowOf(monster))->id) {
            // The monster index is used as the list position, which matches the one entry per
            // monster that fillLists adds in table order.
            setCurSel(monsterListId, monster);
            // Set numbers start at 1 and list positions at 0.
            setCurSel(setListId, source.setNumber - 1);
            showChosenRow();
            return;
        }
    }
}

int CDlgMonsterSrc::shownRow() const {
    const int first = itemData(monsterListId, curSel(monsterListId));
    const int set = curSel(setListId);
    if (first < 0 || set < 0)
        return -1;
    // Example: first row 8 and set position 2 give row 10, while the random entry gives row 8, the
    // monster's first row. The result is -1 when either list has no selection.
    return set == randomPosition ? first : first + set;
}

void CDlgMonsterSrc::showChosenRow() {
    showRow(MonsterTable::instance().row(shownRow()));
}

// A choice without a row (an empty table, or a set past the end of the last monster)
// shows empty fields.
void CDlgMonsterSrc::showRow(const CMonDataRec* row) {
    const char* classes[3] = {"", "", ""};
    QString counts[3];
    if (row != nullptr) {
        classes[0] = row->class1;
        classes[1] = row->class2;
        classes[2] = row->class3;
        counts[0] = QString::number(row->count1);
        counts[1] = QString::number(row->count2);
        counts[2] = QString::number(row->count3);
    }
    for (int i = 0; i < 3; ++i) {
        setControlText(classIds[i], QString::fromLatin1(classes[i]));
        setControlText(countIds[i], counts[i]);
    }
}

void CDlgMonsterSrc::onOk() {
    const CMonDataRec* row = MonsterTable::instance().row(shownRow());
    // Without a row there is nothing to place.
    if (row != nullptr && editor != nullptr && cell != nullptr)
        editor->setMonsterSource(cell->selectedX, cell->selectedY, row->id, curSel(setListId) + 1);
    // The dialog closes even when nothing was placed.
    endDialog(okId);
}
