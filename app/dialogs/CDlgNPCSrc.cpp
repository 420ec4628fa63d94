/*
 * Builds and runs the NPC source dialog. The template lays out a name field, ten role check boxes
 * and an animation list, and runFor resets the fields before the modal run. On opening, an NPC
 * already on the tile is shown by ticking the box its role code falls in and disabling the others.
 * Each click on a role box then disables or re-enables the rest and records the choice in
 * pendingRole. On OK, the marker of a numbered role is combined with its number into the final
 * code, and the tile's NPC source is replaced through the editor.
 */
#include "app/dialogs/CDlgNPCSrc.h"

#include "editor/MapEditor.h"
#include "editor/NpcSource.h"
#include "editor/ObjectFieldRules.h"
#include "editor/SelectedObjectCell.h"
#include "engine/gfx/StringTable.h"

namespace {

const QString nameMissingText = QString::fromLatin1(ObjectFieldRules::npcNameMissing);
const QString nameErrorCaption = QString::fromLatin1(ObjectFieldRules::npcNameCaption);

// Role codes of the two plain boxes that have no constant in the header; the merchants use their
// literal codes in roles().
constexpr int questRecieverCode = 0;
constexpr int peaceKeeperCode = 9999;

// Inclusive at both ends, so within(2000, 2000, 3000) is true.
bool within(int code, int low, int high) {
    return code >= low && code <= high;
}

} // namespace

// Each box with the code it stores. dependent is nonzero only for the three boxes whose value is
// folded into the code, and that is how disableForRole and tickForRole tell them apart from the
// plain boxes. Built once, on the first call.
const std::vector<CDlgNPCSrc::Role>& CDlgNPCSrc::roles() {
    static const std::vector<Role> all = {
        {questRecieverId, questRecieverCode, 0},
        {armorMerchantId, 17, 0},
        {weaponsMerchantId, 18, 0},
        {clothingMerchantId, 19, 0},
        {jewelryMerchantId, 20, 0},
        {magicMerchantId, 21, 0},
        {peaceKeeperId, peaceKeeperCode, 0},
        {npcTextBoxId, npcTextMarker, textNumberId},
        {familyBoxId, familyMarker, familyListId},
        {questGiverBoxId, questGiverMarker, questNumberId},
    };
    return all;
}

// Box ids in the same order as roles(), collected once on first use.
const std::vector<int>& CDlgNPCSrc::roleBoxIds() {
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const Role& role : roles())
            all.push_back(role.boxId);
        return all;
    }();
    return ids;
}

// A linear search that returns null for an id that is not a role box; roleClicked ignores such a
// click.
const CDlgNPCSrc::Role* CDlgNPCSrc::roleOf(int boxId) {
    for (const Role& role : roles())
        if (role.boxId == boxId)
            return &role;
    return nullptr;
}

// Binds the name and the two number fields to members for updateData, and sends a click on each
// role box to roleClicked with that box's own id.
CDlgNPCSrc::CDlgNPCSrc(QWidget* owner) : UiDialog(makeTemplate(), owner) {
    exchange().addText(nameId, &name);
    exchange().addInteger(textNumberId, &textNumber);
    exchange().addInteger(questNumberId, &questNumber);
    for (const Role& role : roles()) {
        const int id = role.boxId;
        onClicked(id, [this, id] { roleClicked(id); });
    }
}

UiDialogTemplate CDlgNPCSrc::makeTemplate() {
    using Ctl = UiControlDesc;
    UiDialogTemplate dialogTemplate("Create NPC Source");
    dialogTemplate.addRow({Ctl::edit(nameId).labelled("NPC &Name").span(2)})
        .beginGroup("Role")
        .addRow({Ctl::checkBox(questRecieverId, "Quest Reciever"),
                 Ctl::checkBox(armorMerchantId, "Armor Merchant"),
                 Ctl::checkBox(weaponsMerchantId, "Weapons Merchant")})
        .addRow({Ctl::checkBox(clothingMerchantId, "Clothing Merchant"),
                 Ctl::checkBox(jewelryMerchantId, "Jewelry Merchant"),
                 Ctl::checkBox(magicMerchantId, "Magic Merchant")})
        .addRow({Ctl::checkBox(peaceKeeperId, "Peace Keeper")})
        .addRow({Ctl::checkBox(npcTextBoxId, "NPC Text"), Ctl::edit(textNumberId).disabled()})
        .addRow({Ctl::checkBox(familyBoxId, "Family Join NPC"),
                 Ctl::dropDownList(familyListId).disabled()})
        .addRow(
            {Ctl::checkBox(questGiverBoxId, "Quest Giver"), Ctl::edit(questNumberId).disabled()})
        .endGroup()
        .addRow({Ctl::dropDownList(animListId).labelled("NPC &Anim #")});
    return dialogTemplate;
}

// The same dialog object is reused, so the fields of a previous run are cleared before the window
// opens; onInitDialog then fills them from the tile.
int CDlgNPCSrc::runFor(MapEditor& mapEditor, const SelectedObjectCell& selected) {
    editor = &mapEditor;
    cell = &selected;
    name = QString();
    textNumber = 0;
    questNumber = 0;
    pendingRole = noRole;
    return runModal();
}

// The lists are filled before showNpc so that its setCurSel calls land on entries that exist.
// updateData(false) comes last and copies name and the numbers into the fields.
void CDlgNPCSrc::onInitDialog() {
    pendingRole = noRole;
    fillLists();
    if (cell != nullptr && cell->selectedNpc != nullptr)
        showNpc();
    updateData(false);
}

// Family entries are string-table entries 1..familyCount, so list position p is entry p+1.
// Animation position p shows the number p+1.
void CDlgNPCSrc::fillLists() {
    const StringTable& strings = StringTable::instance();
    resetContent(familyListId);
    for (int entry = 1; entry <= familyCount; ++entry)
        addString(familyListId, QString::fromStdString(strings.getString(familySubtable, entry)));
    setCurSel(familyListId, 0);
    resetContent(animListId);
    for (int anim = 1; anim <= animCount; ++anim)
        addString(animListId, QString::number(anim));
    setCurSel(animListId, defaultAnimPosition);
}

void CDlgNPCSrc::showNpc() {
    const NpcSource& npc = *cell->selectedNpc;
    const int code = npc.roleCode;
    name = QString::fromLatin1(npc.name.c_str());
    showRole(code);
    // The stored animation number is 1-based, so number 12 selects list position 11.
    setCurSel(animListId, npc.animNumber - 1);
    pendingRole = code;
    // A numbered role keeps its marker as the pending role and splits off its value. For example,
    // code 950 gives textNumber 950 - 899 = 51, and finalRole later rebuilds 899 + 51 = 950. Code
    // 2005 selects family position 4, and code 5100 gives quest number 101. Any other code stays
    // as pendingRole unchanged.
    if (within(code, 23, 1998)) {
        setCheck(npcTextBoxId, true);
        enableControl(textNumberId);
        textNumber = code - npcTextBase;
        pendingRole = npcTextMarker;
    } else if (within(code, 2000, 3000)) {
        setCheck(familyBoxId, true);
        enableControl(familyListId);
        setCurSel(familyListId, code - familyBase);
        pendingRole = familyMarker;
    } else if (within(code, 5000, 8999)) {
        setCheck(questGiverBoxId, true);
        enableControl(questGiverBoxId);
        enableControl(questNumberId);
        questNumber = code - questGiverBase;
        pendingRole = questGiverMarker;
    }
    showRole(code);
}

// The ranges are the game's own and overlap oddly (9999 leaves Quest Giver enabled, 1999
// leaves NPC Text enabled though nothing is ticked); designers know them, so they stay.
void CDlgNPCSrc::disableForRole(int code) {
    // Every plain box except the one whose code matches is disabled, so the matching box stays
    // enabled. Each numbered group is disabled unless the code falls in its range.
    for (const Role& role : roles())
        if (role.dependent == 0 && role.code != code)
            enableControl(role.boxId, false);
    if (!within(code, 2000, 2999)) {
        enableControl(familyBoxId, false);
        enableControl(familyListId, false);
    }
    if (!within(code, 23, 2000)) {
        enableControl(npcTextBoxId, false);
        enableControl(textNumberId, false);
    }
    if (code <= 4998) {
        enableControl(questGiverBoxId, false);
        enableControl(questNumberId, false);
    }
}

// A matching plain box is ticked and nothing else. Otherwise the range decides: 23-1998 ticks NPC
// Text, 2000-3000 ticks Family and 5000 and up ticks Quest Giver. noRole (-1) and codes in no
// range tick nothing.
void CDlgNPCSrc::tickForRole(int code) {
    for (const Role& role : roles())
        if (role.dependent == 0 && role.code == code) {
            setCheck(role.boxId, true);
            return;
        }
    if (within(code, 23, 1998))
        setCheck(npcTextBoxId, true);
    else if (within(code, 2000, 3000))
        setCheck(familyBoxId, true);
    else if (code >= 5000)
        setCheck(questGiverBoxId, true);
}

// Disabling comes before ticking. Neither step touches the values in the number fields or the
// family list.
void CDlgNPCSrc::showRole(int code) {
    disableForRole(code);
    tickForRole(code);
}

// The markers lie inside their own ranges. Ticking NPC Text (901) therefore keeps that box enabled
// while Family and Quest Giver are disabled; its number field is then enabled as its dependent.
void CDlgNPCSrc::roleClicked(int boxId) {
    const Role* role = roleOf(boxId);
    if (role == nullptr)
        return;
    if (isChecked(boxId)) {
        disableForRole(role->code);
        if (role->dependent != 0)
            enableControl(role->dependent);
        pendingRole = role->code;
        return;
    }
    // Unticking reopens the choice: all ten boxes are enabled again and the three value controls
    // are disabled.
    for (const Role& each : roles())
        enableControl(each.boxId);
    for (const int id : {familyListId, textNumberId, questNumberId})
        enableControl(id, false);
    pendingRole = noRole;
}

// A marker becomes its base plus the value. Family position 3 gives 2001 + 3 = 2004, and quest
// number 7 gives 4999 + 7 = 5006. A plain code passes through unchanged, and so does noRole (-1)
// when no box is ticked.
int CDlgNPCSrc::finalRole() const {
    switch (pendingRole) {
    case npcTextMarker:
        return npcTextBase + textNumber;
    case familyMarker:
        return familyBase + curSel(familyListId);
    case questGiverMarker:
        return questGiverBase + questNumber;
    default:
        return pendingRole;
    }
}

void CDlgNPCSrc::onOk() {
    // A refused number has been reported and has the focus; nothing is stored until every
    // number field holds a whole number.
    if (!updateData(true))
        return;
    // An empty name stops OK with a message and leaves the dialog open.
    if (name.isEmpty()) {
        messageBox(nameMissingText, nameErrorCaption);
        return;
    }
    // Computed after updateData(true), so textNumber and questNumber hold what was typed.
    const int role = finalRole();
    int anim = curSel(animListId) + 1;
    // usableAnim gives the number the game can show for this one. When it differs, the list is
    // moved to the replacement so that it matches what is stored.
    if (ObjectFieldRules::usableAnim(anim) != anim) {
        anim = ObjectFieldRules::usableAnim(anim);
        setCurSel(animListId, anim - 1);
    }
    // The tile's old NPC source is deleted before the new one is added. The name is passed as
    // Latin-1 bytes that live until the end of this block.
    if (editor != nullptr && cell != nullptr) {
        const QByteArray npcName = name.toLatin1();
        editor->deleteNpcSource(cell->selectedX, cell->selectedY);
        editor->addNpcSource(cell->selectedX, cell->selectedY, npcName.constData(), role, anim);
        editor->showCellPosition(cell->selectedX, cell->selectedY);
    }
    endDialog(okId);
}
