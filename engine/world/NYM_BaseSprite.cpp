/*
 * Base behaviour shared by map sprites. Construction counts the sprite, has it observe its shape
 * and adds it to the map; destruction removes it from the map and clears its marker. Moves and
 * shape changes notify the map through changed(), and subjectDestroyed() drops the shape or map
 * pointer when that subject goes away.
 */
#include "engine/world/NYM_BaseSprite.h"

#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/world/NYM_TiledMap.h"

#include <cassert>
#include <cstdio>

int NYM_BaseSprite::objectCount = 0;

NYM_BaseSprite::NYM_BaseSprite(NYM_TiledMap* map, int x, int y, NYM_BaseShape* shape)
    : NYM_BaseSprite(0, map, x, y, shape) {}

NYM_BaseSprite::NYM_BaseSprite(int drawSlot, NYM_TiledMap* map, int x, int y, NYM_BaseShape* shape)
    : map(map), shape(shape), x(x), y(y), drawSlot(drawSlot) {
    ++objectCount;
    if (shape != nullptr)
        shape->NYM_Subject::attach(static_cast<NYM_Observer*>(this), false);
    if (map != nullptr)
        map->addSprite(this);
}

NYM_BaseSprite::~NYM_BaseSprite() {
    x = 0;
    y = 0;
    if (map != nullptr)
        map->removeSprite(this);
    marker = 0;
    --objectCount;
}

void NYM_BaseSprite::update(NYM_Subject*) {}

void NYM_BaseSprite::subjectDestroyed(NYM_Subject* subject) {
    if (shape != nullptr && subject == static_cast<NYM_Subject*>(shape))
        shape = nullptr;
    if (map != nullptr && subject == static_cast<NYM_Subject*>(map))
        map = nullptr;
}

void NYM_BaseSprite::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void NYM_BaseSprite::setShape(NYM_BaseShape* newShape) {
    selectGraphicsSystem(0);
    // The base isStillNeeded is always false, so a base sprite stops observing its old shape;
    // subclasses may keep observing it.
    if (shape != nullptr && !isStillNeeded(shape))
        shape->NYM_Subject::detach(static_cast<NYM_Observer*>(this), false);
    shape = newShape;
    if (shape != nullptr)
        shape->NYM_Subject::attach(static_cast<NYM_Observer*>(this), false);
    if (map != nullptr)
        map->changed();
}

bool NYM_BaseSprite::isStillNeeded(const NYM_BaseShape*) const {
    return false;
}

void NYM_BaseSprite::getCenter(int& cx, int& cy) {
    int left = 0, top = 0, right = 0, bottom = 0;
    getBounds(left, top, right, bottom);
    cx = (left + right) / 2;
    cy = (top + bottom) / 2;
}

void NYM_BaseSprite::moveTo(int newX, int newY) {
    // An unchanged position sends no change to the map.
    if (newX == x && newY == y)
        return;
    setPosition(newX, newY);
    if (map != nullptr)
        map->changed();
}

void NYM_BaseSprite::getCell(int& col, int& row) const {
    col = 0;
    row = 0;
    if (map == nullptr || shape == nullptr)
        return;
    // (x, y) is the left and bottom of the cell's box, so moving half a cell width right and half
    // a cell height towards the top gives that box's middle. Without a map or a shape the result
    // is cell (0, 0).
    map->screenToCell(x + map->getCellWidth() / 2, y - map->getCellHeight() / 2, col, row);
}

int NYM_BaseSprite::shapeWidth() const {
    return shape != nullptr ? shape->width() : 0;
}

int NYM_BaseSprite::shapeHeight() const {
    return shape != nullptr ? shape->height() : 0;
}

bool NYM_BaseSprite::checkValid() const {
    const bool markerIntact = marker == validMarker;
    const bool inside = x >= 0 && x <= maxCoordinate && y >= 0 && y <= maxCoordinate;
    if (markerIntact && inside)
        return true;
    std::printf("Invalid sprite %p: marker %s, position (%d, %d)\n", static_cast<const void*>(this),
                markerIntact ? "ok" : "broken", x, y);
    std::fflush(stdout);
    // The negated string literal is false, so the assert fires whenever asserts are enabled;
    // otherwise the trace line above is printed and false is returned.
    assert(!"sprite failed its validity check");
    return false;
}

void NYM_BaseSprite::setNextInCell(NYM_BaseSprite* next) {
    // Walking the chain from next finds this sprite only if linking to it would close a loop.
    for (NYM_BaseSprite* s = next; s != nullptr; s = s->nextInCell) {
        if (s == this)
            return;
    }
    nextInCell = next;
}
