// The objects placed on a map: links, monster sources, NPC sources with their figures, and
// treasure markers.
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"

#include "editor/MapDocument.h"
#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "editor/NPCSprite.h"
#include "editor/NpcSource.h"
#include "editor/ObjectSnapshot.h"
#include "editor/commands/ObjectEditCommand.h"
#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <algorithm>
#include <cstdio>

namespace {

// Sprites are created with this identifier so that no game id can match them.
constexpr int kEditorSpriteId = -1;

// The left and bottom of the anchor cell of tile (col, row), kept inside the positions a
// sprite may take (the anchor cells of the first column reach left of the map).
void npcSpritePosition(NYM_IsoMap& map, int col, int row, int& x, int& y) {
    // The anchor cell of tile (3, 5) is cell (7, 10); its screen point is clamped into 0 to
    // maxCoordinate on each axis.
    map.cellToScreen(2 * col + row % 2, 2 * row, x, y);
    x = std::clamp(x, 0, NYM_BaseSprite::maxCoordinate);
    y = std::clamp(y, 0, NYM_BaseSprite::maxCoordinate);
}

// Searches every sprite on the map; only NPCSprite objects at exactly that screen point match, and
// the first one found is returned.
NPCSprite* npcSpriteAt(NYM_IsoMap& map, int x, int y) {
    for (NYM_BaseSprite* sprite : map.getSprites()) {
        auto* npc = dynamic_cast<NPCSprite*>(sprite);
        if (npc != nullptr && npc->getX() == x && npc->getY() == y)
            return npc;
    }
    return nullptr;
}

} // namespace

// The figure is found again only by the position its tile gives, so each tile holds at most one
// figure placed through here.
void MapEditor::placeNpcSprite(int col, int row, int animNumber) {
    if (map == nullptr || !insideTileGrid(col, row))
        return;
    int x = 0, y = 0;
    npcSpritePosition(*map, col, row, x, y);
    // An updated source gets a new figure, not a second one.
    delete npcSpriteAt(*map, x, y);
    // The pointer is not kept here; later calls find the figure by position.
    auto* sprite = new NPCSprite(map.get(), x, y, animNumber);
    sprite->setSpriteId(kEditorSpriteId);
}

void MapEditor::removeNpcSprite(int col, int row) {
    if (map == nullptr || !insideTileGrid(col, row))
        return;
    int x = 0, y = 0;
    npcSpritePosition(*map, col, row, x, y);
    NPCSprite* sprite = npcSpriteAt(*map, x, y);
    if (sprite == nullptr)
        return;
    std::printf("Deleting NPC sprite!!!!!!\n");
    std::fflush(stdout);
    delete sprite;
}

// Without a map nothing is labelled.
void MapEditor::labelTile(int col, int row, const char* text, const NYM_Color& colour) {
    if (map != nullptr)
        map->addLabel(col, row, text, resources.labelFont(), colour);
}

void MapEditor::removeTileLabel(int col, int row) {
    if (map != nullptr)
        map->removeLabel(col, row);
}

void MapEditor::labelLink(const MapLink& link) {
    labelTile(link.x, link.y, link.linkName, resources.colour("cornsilk1"));
}

void MapEditor::labelMonsterSource(const MonsterSource& source) {
    // The monster id is followed by "(Rnd)" for a random set, otherwise by the set number.
    NYM_String label = source.monsterId;
    if (source.setNumber == MonsterSource::randomSetNumber)
        label.append("(Rnd)");
    else
        label.append(NYM_String(source.setNumber));
    labelTile(source.x, source.y, label, resources.colour("white"));
}

void MapEditor::labelNpcSource(const NpcSource& source) {
    labelTile(source.x, source.y, source.name, resources.colour("IndianRed1"));
}

// As a loaded file labels its markers.
void MapEditor::labelTreasure(int col, int row, int value) {
    // Zero means no marker, so the tile's label goes.
    if (value == 0) {
        removeTileLabel(col, row);
        return;
    }
    NYM_String label(value == questTreasure ? "Q" : "T");
    // Positive values are formatted with "U%d"; questTreasure shows Q; any other non-zero value
    // keeps T.
    if (value > 0)
        label.format("U%d", value);
    labelTile(col, row, label, resources.colour("green"));
}

void MapEditor::linkEdited(const MapLink& link) {
    // The old label goes first so the link's name replaces it.
    removeTileLabel(link.x, link.y);
    labelLink(link);
    objectsEdited();
}

// Every object change marks the editor changed and then tells the document.
void MapEditor::objectsEdited() {
    noteChange();
    document().objectsChanged();
}

void MapEditor::removeAllObjects() {
    // treasureMarkers is indexed row by row: with 20 columns, k = 45 is tile (5, 2).
    const int cols = tileCols();
    for (std::size_t k = 0; k < treasureMarkers.size(); ++k)
        if (treasureMarkers[k] != 0)
            removeTileLabel(static_cast<int>(k) % cols, static_cast<int>(k) / cols);
    for (ListItem* item = links.getHead(); item != nullptr; item = item->getNext())
        removeTileLabel(static_cast<MapLink*>(item)->x, static_cast<MapLink*>(item)->y);
    for (ListItem* item = monsterSources.getHead(); item != nullptr; item = item->getNext())
        removeTileLabel(static_cast<MonsterSource*>(item)->x, static_cast<MonsterSource*>(item)->y);
    // Each NPC source loses its label and its figure before the lists are emptied.
    for (PtrListItem* item = npcSources.getHeadItem(); item != nullptr; item = item->getNext()) {
        const auto* source = static_cast<NpcSource*>(item->getPtr());
        removeTileLabel(source->x, source->y);
        removeNpcSprite(source->x, source->y);
    }
    links.removeAll();
    monsterSources.removeAll();
    // npcSources holds plain pointers, so each source is deleted as it leaves the list.
    while (!npcSources.isEmpty())
        delete static_cast<NpcSource*>(npcSources.removeHead());
}

// Labels go on in the order a loaded file puts them, so a tile holding several objects
// shows the same one it showed before.
void MapEditor::replaceObjects(const std::vector<MapLink>& newLinks,
                               const std::vector<MonsterSource>& newMonsters,
                               const std::vector<NpcSource>& newNpcs,
                               const std::vector<int>& newTreasureMarkers) {
    // Marker arrays of another size are refused whole, leaving the current objects untouched.
    if (map == nullptr || newTreasureMarkers.size() != treasureMarkers.size())
        return;
    // Old labels are removed while treasureMarkers still holds the old markers, which tell where
    // they are.
    removeAllObjects();
    treasureMarkers = newTreasureMarkers;
    const int cols = tileCols();
    for (std::size_t k = 0; k < treasureMarkers.size(); ++k)
        if (treasureMarkers[k] != 0)
            labelTreasure(static_cast<int>(k) % cols, static_cast<int>(k) / cols,
                          treasureMarkers[k]);
    // Copies are added at the tail, so the lists keep the order of the given vectors.
    for (const MapLink& link : newLinks) {
        links.addTail(new MapLink(link));
        labelLink(link);
    }
    for (const MonsterSource& source : newMonsters) {
        monsterSources.addTail(new MonsterSource(source));
        labelMonsterSource(source);
    }
    for (const NpcSource& source : newNpcs) {
        npcSources.addTail(new NpcSource(source));
        labelNpcSource(source);
        placeNpcSprite(source.x, source.y, source.animNumber);
    }
    queueRootRedraw();
    // One notification for the whole replacement.
    objectsEdited();
}

void MapEditor::beginObjectEdit() {
    // A nested begin keeps the snapshot already taken.
    if (objectsBeforeEdit != nullptr)
        return;
    // An object edit made while a stroke is open must not hide inside the stroke's step.
    finishStroke(false);
    // Snapshot of every object before the edit; endObjectEdit compares the current objects with
    // it.
    objectsBeforeEdit = std::make_unique<ObjectSnapshot>(*this);
    document().beginRecordedChange();
}

void MapEditor::endObjectEdit() {
    if (objectsBeforeEdit == nullptr)
        return;
    std::unique_ptr<ObjectSnapshot> before = std::move(objectsBeforeEdit);
    const std::string name = ObjectSnapshot::describeChange(*before, ObjectSnapshot(*this));
    // An empty description means nothing changed, so no step is pushed, but the recorded change is
    // still ended.
    if (!name.empty())
        pushStep(std::make_unique<ObjectEditCommand>(name, std::move(*before)));
    document().endRecordedChange();
}

MapLink* MapEditor::getMapLink(int col, int row) {
    std::printf("MapEditor::getMapLink %d\n", links.isEmpty() ? 1 : 0);
    std::fflush(stdout);
    // The first link at the tile is returned.
    for (ListItem* item = links.getHead(); item != nullptr; item = item->getNext()) {
        auto* link = static_cast<MapLink*>(item);
        if (link->x == col && link->y == row)
            return link;
    }
    return nullptr;
}

void MapEditor::addMapLink(MapLink* link) {
    if (link == nullptr)
        return;
    // The editor owns the link from here: a rejected one is deleted, so the caller must not use it
    // after the call.
    if (map == nullptr || !insideTileGrid(link->x, link->y)) {
        delete link;
        return;
    }
    std::printf("MapEditor::addMapLink\n");
    std::fflush(stdout);
    labelLink(*link);
    // Added at the head, so a newer link at a tile is found before an older one.
    links.addHead(link);
    objectsEdited();
    queueRootRedraw();
}

void MapEditor::deleteMapLink(int col, int row) {
    if (map != nullptr)
        map->removeLabel(col, row);
    // At most one link is deleted, the first found at the tile.
    for (ListItem* item = links.getHead(); item != nullptr; item = item->getNext()) {
        auto* link = static_cast<MapLink*>(item);
        if (link->x == col && link->y == row) {
            links.removeItem(link);
            delete link;
            objectsEdited();
            return;
        }
    }
}

MonsterSource* MapEditor::findMonsterSource(int col, int row) {
    for (ListItem* item = monsterSources.getHead(); item != nullptr; item = item->getNext()) {
        auto* source = static_cast<MonsterSource*>(item);
        if (source->x == col && source->y == row)
            return source;
    }
    return nullptr;
}

void MapEditor::setMonsterSource(int col, int row, const char* monsterId, int setNumber) {
    // A bad set number, no map or a tile off the grid changes nothing.
    if (!MonsterSource::isValidSetNumber(setNumber) || map == nullptr || !insideTileGrid(col, row))
        return;
    // A source already at the tile is updated in place; a new one is filled and labelled before it
    // joins the head of the list.
    MonsterSource* source = findMonsterSource(col, row);
    const bool isNew = source == nullptr;
    if (isNew)
        source = new MonsterSource();
    source->x = col;
    source->y = row;
    source->setNumber = setNumber;
    source->monsterId = monsterId;
    labelMonsterSource(*source);
    queueRootRedraw();
    if (isNew)
        monsterSources.addHead(source);
    objectsEdited();
}

void MapEditor::deleteMonsterSource(int col, int row) {
    if (map != nullptr)
        map->removeLabel(col, row);
    if (MonsterSource* source = findMonsterSource(col, row)) {
        monsterSources.removeItem(source);
        delete source;
        objectsEdited();
    }
}

NpcSource* MapEditor::findNpcSource(int col, int row) {
    for (PtrListItem* item = npcSources.getHeadItem(); item != nullptr; item = item->getNext()) {
        auto* source = static_cast<NpcSource*>(item->getPtr());
        if (source->x == col && source->y == row)
            return source;
    }
    return nullptr;
}

void MapEditor::addNpcSource(int col, int row, const char* name, int roleCode, int animNumber) {
    if (map == nullptr || !insideTileGrid(col, row))
        return;
    NpcSource* source = findNpcSource(col, row);
    const bool isNew = source == nullptr;
    // An existing source keeps its position; only name, role and animation are replaced.
    if (isNew) {
        source = new NpcSource();
        source->x = col;
        source->y = row;
    }
    source->name = name;
    source->roleCode = roleCode;
    source->animNumber = animNumber;
    std::printf("========== NPC label = '%s', x,y=%d,%d\n", source->name.c_str(), col, row);
    std::fflush(stdout);
    labelNpcSource(*source);
    if (isNew)
        npcSources.addHead(source);
    // Replaces any figure already at the tile with one for the new animation.
    placeNpcSprite(col, row, animNumber);
    objectsEdited();
    queueRootRedraw();
}

void MapEditor::deleteNpcSource(int col, int row) {
    if (map != nullptr)
        map->removeLabel(col, row);
    NpcSource* source = findNpcSource(col, row);
    if (source == nullptr)
        return;
    // The source leaves the pointer list before it is deleted, then its figure is removed.
    npcSources.remove(source);
    delete source;
    objectsEdited();
    removeNpcSprite(col, row);
}

void MapEditor::setTreasure(int col, int row, int value) {
    if (map == nullptr || !insideTileGrid(col, row))
        return;
    // The marker is stored at the tile's index in the row-by-row array.
    treasureMarkers[static_cast<std::size_t>(map->tileIndex(col, row))] = value;
    objectsEdited();
    // Zero removes the label; positive values show "U%d", other values T.
    if (value == 0) {
        map->removeLabel(col, row);
    } else {
        NYM_String label("T");
        if (value > 0)
            label.format("U%d", value);
        labelTile(col, row, label, resources.colour("green"));
    }
    queueRootRedraw();
}

void MapEditor::setQuestTreasure(int col, int row, int value) {
    if (map == nullptr || !insideTileGrid(col, row))
        return;
    treasureMarkers[static_cast<std::size_t>(map->tileIndex(col, row))] = value;
    objectsEdited();
    // Q is shown whatever value is stored.
    labelTile(col, row, "Q", resources.colour("green"));
    queueRootRedraw();
}

void MapEditor::selectObjectCell(int x, int y) {
    if (mapView == nullptr)
        return;
    // Reset each call so pointers from an earlier selection do not survive.
    selectedCell = SelectedObjectCell();
    // Off the grid, the chooser is not called and the button is not reset.
    mapView->screenToTile(x, y, selectedCell.selectedX, selectedCell.selectedY);
    const int col = selectedCell.selectedX;
    const int row = selectedCell.selectedY;
    // Nothing may be placed where no tile is: the file could not hold it.
    if (!insideTileGrid(col, row))
        return;
    // Later checks overwrite selectedKind: link 1, monster 2, NPC 3, then random, numbered or
    // quest treasure 4, 5 and 6. A tile holding a link and a random treasure gives kind 4 with
    // selectedLink still set.
    if ((selectedCell.selectedLink = getMapLink(col, row)) != nullptr)
        selectedCell.selectedKind = 1;
    if ((selectedCell.selectedMonster = findMonsterSource(col, row)) != nullptr)
        selectedCell.selectedKind = 2;
    if ((selectedCell.selectedNpc = findNpcSource(col, row)) != nullptr)
        selectedCell.selectedKind = 3;
    const int marker = insideTileGrid(col, row) ? treasureMarkerAt(map->tileIndex(col, row)) : 0;
    if (marker == randomTreasure) {
        selectedCell.selectedKind = 4;
    } else if (marker > 0) {
        selectedCell.selectedKind = 5;
        selectedCell.selectedTreasure = marker;
    } else if (marker == questTreasure) {
        selectedCell.selectedKind = 6;
    }
    // Called only when a chooser is set.
    if (objectChooser)
        objectChooser(selectedCell);
    // The chooser took the button release: no drag painting may follow.
    if (GraphicsSystem* system = GraphicsSystem::current())
        system->resetLeftButton();
}

// Each link, monster source and NPC source whose tile lies off the grid counts once; treasure
// markers are indexed by tile and are not counted.
int MapEditor::countObjectsOutsideMap() const {
    int count = 0;
    for (ListItem* item = links.getHead(); item != nullptr; item = item->getNext()) {
        const auto* link = static_cast<MapLink*>(item);
        count += insideTileGrid(link->x, link->y) ? 0 : 1;
    }
    for (ListItem* item = monsterSources.getHead(); item != nullptr; item = item->getNext()) {
        const auto* source = static_cast<MonsterSource*>(item);
        count += insideTileGrid(source->x, source->y) ? 0 : 1;
    }
    for (PtrListItem* item = npcSources.getHeadItem(); item != nullptr; item = item->getNext()) {
        const auto* source = static_cast<NpcSource*>(item->getPtr());
        count += insideTileGrid(source->x, source->y) ? 0 : 1;
    }
    return count;
}
