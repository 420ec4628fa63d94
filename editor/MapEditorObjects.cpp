// The NPC figures that stand on the tiles of NPC sources.
#include "editor/MapEditor.h"
#include "editor/NPCSprite.h"
#include "engine/world/NYM_IsoMap.h"

#include <algorithm>
#include <cstdio>

namespace {

// Sprites are created with this identifier so that no game id can match them.
constexpr int kEditorSpriteId = -1;

// The left and bottom of the anchor cell of tile (col, row), kept inside the positions a
// sprite may take (the anchor cells of the first column reach left of the map).
void npcSpritePosition(NYM_IsoMap& map, int col, int row, int& x, int& y) {
    map.cellToScreen(2 * col + row % 2, 2 * row, x, y);
    x = std::clamp(x, 0, NYM_BaseSprite::maxCoordinate);
    y = std::clamp(y, 0, NYM_BaseSprite::maxCoordinate);
}

NPCSprite* npcSpriteAt(NYM_IsoMap& map, int x, int y) {
    for (NYM_BaseSprite* sprite : map.getSprites()) {
        auto* npc = dynamic_cast<NPCSprite*>(sprite);
        if (npc != nullptr && npc->getX() == x && npc->getY() == y)
            return npc;
    }
    return nullptr;
}

} // namespace

void MapEditor::placeNpcSprite(int col, int row, int animNumber) {
    if (map == nullptr || !insideTileGrid(col, row))
        return;
    int x = 0, y = 0;
    npcSpritePosition(*map, col, row, x, y);
    // An updated source gets a new figure, not a second one.
    delete npcSpriteAt(*map, x, y);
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
