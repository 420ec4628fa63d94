/*
 * Maps an NPC source's single roleCode to the dock's Role, Role Number and Family fields, and
 * back. rolePosition reads a code as a row of kRoles. It matches exact codes for (none) and the
 * plain roles, then ranges for NPC Text (23-1998), Family Join (2001-2021) and Quest Giver
 * (5000-8999). apply rebuilds the fields with of() first, so a field locked for the current role
 * is refused. It writes back the role's base plus the number or the family position.
 */
#include "editor/NpcFields.h"

#include "editor/NpcSource.h"
#include "editor/ObjectFieldChoice.h"
#include "editor/ObjectFieldRules.h"
#include "engine/gfx/StringTable.h"

#include <algorithm>

namespace {

using Rules = ObjectFieldRules;

// The roles in the NPC dialog's order; a role with a base code adds its number (or the
// family's position) to it.
enum class RoleKind { none, plain, npcText, family, questGiver, other };
struct Role {
    const char* text;
    RoleKind kind;
    int code;
};
constexpr int kNoRole = -1;
constexpr int kNpcTextBase = 899;
constexpr int kFamilyBase = 2001;
constexpr int kQuestGiverBase = 4999;
// Row order is the dialog's order and also the Role field's positions; a plain row's code is the
// whole stored value, while the other kinds' codes are bases.
const Role kRoles[] = {
    {"(none)", RoleKind::none, kNoRole},
    {"Quest Reciever", RoleKind::plain, 0},
    {"Armor Merchant", RoleKind::plain, 17},
    {"Weapons Merchant", RoleKind::plain, 18},
    {"Clothing Merchant", RoleKind::plain, 19},
    {"Jewelry Merchant", RoleKind::plain, 20},
    {"Magic Merchant", RoleKind::plain, 21},
    {"Peace Keeper", RoleKind::plain, 9999},
    {"NPC Text", RoleKind::npcText, kNpcTextBase},
    {"Family Join NPC", RoleKind::family, kFamilyBase},
    {"Quest Giver", RoleKind::questGiver, kQuestGiverBase},
};
constexpr int kRoleCount = static_cast<int>(std::size(kRoles));

bool within(int code, int low, int high) {
    return code >= low && code <= high;
}

// The dialog's reading of a stored code: which role it ticks.
int rolePosition(int code) {
    // Exact matches come first: -1 ticks (none) and 18 ticks Weapons Merchant.
    for (int k = 0; k < kRoleCount; ++k)
        if ((kRoles[k].kind == RoleKind::plain || kRoles[k].kind == RoleKind::none) &&
            kRoles[k].code == code)
            return k;
    // Ranges come next: 900 reads as NPC Text, 2005 as Family Join NPC and 5003 as Quest Giver,
    // while 22 or 1999 match nothing and give -1.
    for (int k = 0; k < kRoleCount; ++k) {
        const RoleKind kind = kRoles[k].kind;
        if ((kind == RoleKind::npcText && within(code, 23, 1998)) ||
            (kind == RoleKind::family &&
             within(code, kFamilyBase, kFamilyBase + Rules::familyCount - 1)) ||
            (kind == RoleKind::questGiver && within(code, 5000, 8999)))
            return k;
    }
    return -1;
}

// No row of kRoles has RoleKind::other, so an unknown code never shares a kind with a chosen role.
RoleKind kindOf(int code) {
    const int position = rolePosition(code);
    return position < 0 ? RoleKind::other : kRoles[position].kind;
}

// Position p shows string entry p+1 of the family subtable and stands for code kFamilyBase + p.
std::vector<std::string> familyEntries() {
    std::vector<std::string> entries;
    for (int entry = 1; entry <= Rules::familyCount; ++entry)
        entries.push_back(StringTable::instance().getString(Rules::familySubtable, entry));
    return entries;
}

// Labels run from 1 to 327 and the field's first value is 1, so position p stands for animation
// p+1.
std::vector<std::string> animEntries() {
    std::vector<std::string> entries;
    for (int anim = 1; anim <= Rules::animCount; ++anim)
        entries.push_back(std::to_string(anim));
    return entries;
}

// An unknown code gets an extra entry after the eleven roles: make adds it at position kRoleCount
// with value kRoleCount, and its label is then replaced.
ObjectField roleField(int code) {
    std::vector<std::string> entries;
    for (const Role& each : kRoles)
        entries.push_back(each.text);
    const int position = rolePosition(code);
    ObjectField field = ObjectFieldChoice::make(NpcFields::role, "Role", std::move(entries), 0,
                                                position < 0 ? kRoleCount : position);
    if (position < 0)
        field.choices.back() = "Stored code " + std::to_string(code);
    return field;
}

// The number is relative to the role's base: NPC Text 900 gives 1, Quest Giver 5003 gives 4,
// Family 2005 gives position 4, and plain or unknown codes give 0.
int numberOf(int code) {
    switch (kindOf(code)) {
    case RoleKind::npcText:
        return code - kNpcTextBase;
    case RoleKind::questGiver:
        return code - kQuestGiverBase;
    case RoleKind::family:
        return code - kFamilyBase;
    default:
        return 0;
    }
}

// The code of role `position` keeping the number (or family) the old code carried.
int codeFor(int position, int oldCode) {
    // The old number carries over only within the same kind: choosing NPC Text for Quest Giver
    // 5003 gives 899, while choosing Quest Giver again keeps 5003.
    const Role& chosen = kRoles[position];
    const bool carries = chosen.kind == kindOf(oldCode);
    switch (chosen.kind) {
    case RoleKind::npcText:
    case RoleKind::questGiver:
    case RoleKind::family:
        return chosen.code + (carries ? numberOf(oldCode) : 0);
    default:
        return chosen.code;
    }
}

} // namespace

// Role Number is enabled only for NPC Text and Quest Giver, and Family only for Family Join;
// locked fields are still listed, but apply refuses them.
std::vector<ObjectField> NpcFields::of(const NpcSource& npc) {
    const RoleKind kind = kindOf(npc.roleCode);
    const bool numbered = kind == RoleKind::npcText || kind == RoleKind::questGiver;
    const bool joins = kind == RoleKind::family;
    ObjectField number =
        ObjectFieldChoice::number(roleNumber, "Role Number", numberOf(npc.roleCode), numbered);
    number.enabled = numbered;
    // For other roles, Family sits at position 0, the first family.
    ObjectField families = ObjectFieldChoice::make(family, "Family", familyEntries(), 0,
                                                   joins ? numberOf(npc.roleCode) : 0);
    families.enabled = joins;
    return {ObjectFieldChoice::text(name, "NPC Name", npc.name.c_str()), roleField(npc.roleCode),
            number, families,
            ObjectFieldChoice::make(anim, "NPC Anim #", animEntries(), 1, npc.animNumber)};
}

std::optional<ObjectFieldRefusal> NpcFields::apply(NpcSource& npc, const std::string& key,
                                                   const std::string& value) {
    // The fields are rebuilt from the NPC as it is now, so the enabled flags follow its present
    // role.
    const std::vector<ObjectField> fields = of(npc);
    const ObjectField* field = ObjectFieldChoice::find(fields, key);
    if (field == nullptr || !field->enabled)
        return ObjectFieldRefusal{"The NPC's role has no " + key + " to set.", ""};
    if (key == name) {
        if (value.empty())
            return ObjectFieldRefusal{Rules::npcNameMissing, Rules::npcNameCaption};
        npc.name = value.c_str();
        return std::nullopt;
    }
    if (key == roleNumber) {
        // Role Number is typed, not chosen. It is enabled only for NPC Text or Quest Giver, so
        // rolePosition finds a row here: 7 on a Quest Giver stores 5006.
        int number = 0;
        if (!Rules::parseInteger(value, &number))
            return ObjectFieldRefusal{Rules::integerRefusal, ""};
        npc.roleCode = kRoles[rolePosition(npc.roleCode)].code + number;
        return std::nullopt;
    }
    int chosen = 0;
    // valueAt turns the position into the stored value, or refuses a position outside the entries.
    if (!ObjectFieldChoice::valueAt(*field, value, &chosen))
        return ObjectFieldRefusal{"No such entry in " + field->label + ".", ""};
    if (key == role) {
        // Position kRoleCount is the "Stored code" entry; choosing it leaves the code as it was.
        if (chosen < kRoleCount)
            npc.roleCode = codeFor(chosen, npc.roleCode);
    } else if (key == family) {
        // The family value is its position, so position 4 stores 2005.
        npc.roleCode = kFamilyBase + chosen;
    } else if (key == anim) {
        // Animations 288 to 299 are stored as 13.
        npc.animNumber = Rules::usableAnim(chosen);
    }
    return std::nullopt;
}
