/*
 * A travelling sprite with a waypoint queue: goTo edits the queue while the sprite is already
 * moving, and otherwise heads straight for the target. Destroying the sprite held in currentSprite
 * resets that pointer.
 */
#include "engine/world/NYM_sSprite.h"

#include "engine/base/NYM_Pair.h"

NYM_sSprite* NYM_sSprite::currentSprite = nullptr;
int NYM_sSprite::objectCount = 0;

NYM_sSprite::NYM_sSprite(NYM_TiledMap* map, int x, int y, NYM_BaseShape* shape)
    : NYM_EntitySprite(map, x, y, shape) {
    ++objectCount;
}

NYM_sSprite::~NYM_sSprite() {
    if (currentSprite == this)
        currentSprite = nullptr;
    --objectCount;
}

void NYM_sSprite::clearPath() {
    waypoints.removeAll();
    moving = 0;
}

void NYM_sSprite::dropOlderThan(ListItem* match) {
    // Deletes from the tail until match is the tail; a match not in the list empties it.
    while (waypoints.getTail() != nullptr && waypoints.getTail() != match)
        delete waypoints.removeTail();
}

void NYM_sSprite::goTo(int toX, int toY, int shortcut) {
    if (moving == 1) {
        // A request for targetX, targetY itself drops all queued waypoints.
        if (toX == targetX && toY == targetY) {
            waypoints.removeAll();
        } else {
            ListItem* match = nullptr;
            if (shortcut != 0) {
                for (ListItem* item = waypoints.getHead(); item != nullptr;
                     item = item->getNext()) {
                    const auto* pair = static_cast<const NYM_Pair*>(item);
                    if (pair->x == toX && pair->y == toY) {
                        match = item;
                        break;
                    }
                }
            }
            // A shortcut to a queued point discards the waypoints behind it instead of queueing a
            // duplicate.
            if (match != nullptr)
                dropOlderThan(match);
            else
                waypoints.addHead(new NYM_Pair(toX, toY));
        }
        if (variableSpeed == 1)
            speedProfile();
        return;
    }
    if (toX == x && toY == y)
        return;
    if (variableSpeed == 1)
        speedProfile();
    headTo(toX, toY);
    lastTick -= pixAdvance;
}
