#include "editor/ObjectSnapshot.h"

#include "editor/MapEditor.h"

#include <tuple>
#include <utility>

namespace {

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

bool sameObject(const MonsterSource& a, const MonsterSource& b) {
    return a.x == b.x && a.y == b.y && a.monsterId == b.monsterId && a.setNumber == b.setNumber;
}

bool sameObject(const NpcSource& a, const NpcSource& b) {
    return a.x == b.x && a.y == b.y && a.name == b.name && a.roleCode == b.roleCode &&
           a.animNumber == b.animNumber;
}

template <typename T> bool sameList(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameObject(a[i], b[i]))
            return false;
    return true;
}

int markerCount(const std::vector<int>& markers) {
    int count = 0;
    for (int marker : markers)
        count += marker != 0 ? 1 : 0;
    return count;
}

std::string verbFor(std::size_t before, std::size_t after) {
    if (after > before)
        return "Add ";
    if (after < before)
        return "Delete ";
    return "Change ";
}

} // namespace

ObjectSnapshot::ObjectSnapshot(const MapEditor& editor) : treasureMarkers(editor.treasureMarkers) {
    for (ListItem* item = editor.links.getHead(); item != nullptr; item = item->getNext())
        links.push_back(*static_cast<MapLink*>(item));
    for (ListItem* item = editor.monsterSources.getHead(); item != nullptr; item = item->getNext())
        monsters.push_back(*static_cast<MonsterSource*>(item));
    for (PtrListItem* item = editor.npcSources.getHeadItem(); item != nullptr;
         item = item->getNext())
        npcs.push_back(*static_cast<NpcSource*>(item->getPtr()));
}

void ObjectSnapshot::exchangeWith(MapEditor& editor) {
    // Markers of a map of another size cannot be put back.
    if (treasureMarkers.size() != editor.treasureMarkers.size())
        return;
    ObjectSnapshot present(editor);
    present.removeFrom(editor);
    applyTo(editor);
    *this = std::move(present);
}

void ObjectSnapshot::removeFrom(MapEditor& editor) const {
    NYM_IsoMap* map = editor.getMap();
    const int tileCols = editor.tileCols();
    for (std::size_t k = 0; k < treasureMarkers.size(); ++k)
        if (treasureMarkers[k] != 0 && map != nullptr)
            editor.removeTileLabel(static_cast<int>(k) % tileCols, static_cast<int>(k) / tileCols);
    for (const MapLink& link : links)
        editor.removeTileLabel(link.x, link.y);
    for (const MonsterSource& source : monsters)
        editor.removeTileLabel(source.x, source.y);
    for (const NpcSource& source : npcs) {
        editor.removeTileLabel(source.x, source.y);
        editor.removeNpcSprite(source.x, source.y);
    }
    editor.links.removeAll();
    editor.monsterSources.removeAll();
    while (!editor.npcSources.isEmpty())
        delete static_cast<NpcSource*>(editor.npcSources.removeHead());
}

// Labels go on in the order a loaded file puts them, so a tile holding several objects
// shows the same one it showed before.
void ObjectSnapshot::applyTo(MapEditor& editor) const {
    editor.treasureMarkers = treasureMarkers;
    const int tileCols = editor.tileCols();
    for (std::size_t k = 0; k < treasureMarkers.size(); ++k)
        if (treasureMarkers[k] != 0)
            editor.labelTreasure(static_cast<int>(k) % tileCols, static_cast<int>(k) / tileCols,
                                 treasureMarkers[k]);
    for (const MapLink& link : links) {
        editor.links.addTail(new MapLink(link));
        editor.labelLink(link);
    }
    for (const MonsterSource& source : monsters) {
        editor.monsterSources.addTail(new MonsterSource(source));
        editor.labelMonsterSource(source);
    }
    for (const NpcSource& source : npcs) {
        editor.npcSources.addTail(new NpcSource(source));
        editor.labelNpcSource(source);
        editor.placeNpcSprite(source.x, source.y, source.animNumber);
    }
    editor.queueRootRedraw();
}

std::string ObjectSnapshot::describeChange(const ObjectSnapshot& before,
                                           const ObjectSnapshot& after) {
    if (!sameList(before.links, after.links))
        return verbFor(before.links.size(), after.links.size()) + "Link";
    if (!sameList(before.monsters, after.monsters))
        return verbFor(before.monsters.size(), after.monsters.size()) + "Monster Source";
    if (!sameList(before.npcs, after.npcs))
        return verbFor(before.npcs.size(), after.npcs.size()) + "NPC Source";
    if (before.treasureMarkers != after.treasureMarkers) {
        const auto count = [](const ObjectSnapshot& s) {
            return static_cast<std::size_t>(markerCount(s.treasureMarkers));
        };
        return verbFor(count(before), count(after)) + "Treasure";
    }
    return {};
}
