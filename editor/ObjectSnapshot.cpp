/*
 * Copies a map's links, monster sources, NPC sources and treasure markers into plain vectors, so
 * an undo step can swap them back and name the change. The constructor walks the editor's lists in
 * order. exchangeWith hands the stored vectors to replaceObjects and keeps a fresh snapshot of
 * what was there, so a second call restores the first state. describeChange compares two snapshots
 * list by list with the sameObject overloads and turns the first difference it finds into an Edit
 * menu label.
 */
#include "editor/ObjectSnapshot.h"

#include "editor/MapEditor.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// Gathers every field of a link into one tuple, with the strings turned into std::string so the
// tuple's == compares their characters.
auto fieldsOf(const MapLink& link) {
    const auto text = [](const NYM_String& value) { return std::string(value.c_str()); };
    return std::make_tuple(link.x, link.y, text(link.linkName), text(link.toMap), text(link.toLink),
                           link.questNumber, text(link.questMap), text(link.questLink),
                           link.extraValue1, link.riddle, link.minLevel, link.maxLevel,
                           link.extraValue2, link.riddleNumber, link.extraValue3, link.raceIndex,
                           link.classIndex, text(link.familyMemberText), text(link.className),
                           text(link.raceName), text(link.password), text(link.extraText1),
                           text(link.extraText2), link.trapType, link.fountainType, link.wellType);
}

bool sameObject(const MapLink& a, const MapLink& b) {
    return fieldsOf(a) == fieldsOf(b);
}

// Two monster sources match when their tile, monster id and set number are equal.
bool sameObject(const MonsterSource& a, const MonsterSource& b) {
    return a.x == b.x && a.y == b.y && a.monsterId == b.monsterId && a.setNumber == b.setNumber;
}

bool sameObject(const NpcSource& a, const NpcSource& b) {
    return a.x == b.x && a.y == b.y && a.name == b.name && a.roleCode == b.roleCode &&
           a.animNumber == b.animNumber;
}

// Lists match only when they are the same length and each pair at the same index matches, so a
// reordering also counts as a change.
template <typename T> bool sameList(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameObject(a[i], b[i]))
            return false;
    return true;
}

// Counts the non-zero entries, which describeChange takes as the treasures placed.
int markerCount(const std::vector<int>& markers) {
    int count = 0;
    for (int marker : markers)
        count += marker != 0 ? 1 : 0;
    return count;
}

// Chooses the verb from the sizes: a longer list is an Add, a shorter one a Delete, an equal
// length a Change; 3 links becoming 2 gives "Delete ".
std::string verbFor(std::size_t before, std::size_t after) {
    if (after > before)
        return "Add ";
    if (after < before)
        return "Delete ";
    return "Change ";
}

} // namespace

ObjectSnapshot::ObjectSnapshot(const MapEditor& editor)
    : treasureMarkers(editor.getTreasureMarkers()) {
    // Negative counts are clamped to zero before the cast to size_t, so they cannot become a huge
    // reserve.
    links.reserve(static_cast<std::size_t>(std::max(0, editor.getLinks().getCount())));
    monsters.reserve(static_cast<std::size_t>(std::max(0, editor.getMonsterSources().getCount())));
    npcs.reserve(static_cast<std::size_t>(std::max(0, editor.getNpcSources().getCount())));
    for (ListItem* item = editor.getLinks().getHead(); item != nullptr; item = item->getNext())
        links.push_back(*static_cast<MapLink*>(item));
    for (ListItem* item = editor.getMonsterSources().getHead(); item != nullptr;
         item = item->getNext())
        monsters.push_back(*static_cast<MonsterSource*>(item));
    // NPC sources sit in a pointer list, so each item is reached through getPtr() and the object
    // it points to is copied.
    for (PtrListItem* item = editor.getNpcSources().getHeadItem(); item != nullptr;
         item = item->getNext())
        npcs.push_back(*static_cast<NpcSource*>(item->getPtr()));
}

void ObjectSnapshot::exchangeWith(MapEditor& editor) {
    // Markers of a map of another size cannot be put back.
    if (treasureMarkers.size() != editor.getTreasureMarkers().size())
        return;
    // The present objects have to be captured before replaceObjects overwrites them; moving that
    // capture into *this is what lets the next exchange swap back.
    ObjectSnapshot present(editor);
    editor.replaceObjects(links, monsters, npcs, treasureMarkers);
    *this = std::move(present);
}

std::string ObjectSnapshot::describeChange(const ObjectSnapshot& before,
                                           const ObjectSnapshot& after) {
    // The lists are checked in a fixed order and only the first that differs names the step: a
    // step that changes both a link and a treasure is labelled by the link.
    if (!sameList(before.links, after.links))
        return verbFor(before.links.size(), after.links.size()) + "Link";
    if (!sameList(before.monsters, after.monsters))
        return verbFor(before.monsters.size(), after.monsters.size()) + "Monster Source";
    if (!sameList(before.npcs, after.npcs))
        return verbFor(before.npcs.size(), after.npcs.size()) + "NPC Source";
    // The markers are compared whole, but the verb comes from the count of non-zero markers, so
    // moving a treasure keeps the count the same and reads as "Change Treasure".
    if (before.treasureMarkers != after.treasureMarkers) {
        const auto count = [](const ObjectSnapshot& s) {
            return static_cast<std::size_t>(markerCount(s.treasureMarkers));
        };
        return verbFor(count(before), count(after)) + "Treasure";
    }
    return {};
}
