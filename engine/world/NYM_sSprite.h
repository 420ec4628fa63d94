#pragma once

#include "engine/world/NYM_EntitySprite.h"

// A travelling sprite with the waypoint policy: goTo queues targets (or takes a shortcut
// through the queue) and clearPath drops them.
class NYM_sSprite : public NYM_EntitySprite {
public:
    NYM_sSprite(NYM_TiledMap* map, int x, int y, NYM_BaseShape* shape);
    ~NYM_sSprite() override;

    void clearPath() override;
    void goTo(int toX, int toY, int shortcut) override;

    // Kept for callers; nothing here reads it.
    static NYM_sSprite* currentSprite;
    static int objectCount;

private:
    // Drops every waypoint older than `match`, which becomes the next one.
    void dropOlderThan(ListItem* match);
};
