#pragma once

#include "engine/base/NYM_Observer.h"
#include "engine/base/NYM_Subject.h"

#include <cstdint>

class NYM_BaseShape;
class NYM_TiledMap;

// A figure standing on a map at a pixel position. (x, y) is the left and bottom of the
// bounding box of the cell it stands on. The sprite observes its shape and can itself be
// observed (a view following it); moves and shape changes are reported through the map.
class NYM_BaseSprite : public NYM_Observer, public NYM_Subject {
public:
    // Positions a sprite may take on either axis.
    static constexpr int maxCoordinate = 99999;

    NYM_BaseSprite(NYM_TiledMap* map, int x, int y, NYM_BaseShape* shape);
    NYM_BaseSprite(int drawSlot, NYM_TiledMap* map, int x, int y, NYM_BaseShape* shape);
    ~NYM_BaseSprite() override;

    void update(NYM_Subject* subject) override;
    void subjectDestroyed(NYM_Subject* subject) override;
    virtual void getBounds(int& left, int& top, int& right, int& bottom) = 0;
    virtual void setPosition(int newX, int newY);
    virtual void setShape(NYM_BaseShape* newShape);
    virtual void draw(int originX, int originY) = 0;
    virtual void getCenter(int& cx, int& cy);

    // Sets the position and tells the map when it changed.
    void moveTo(int newX, int newY);
    void getCell(int& col, int& row) const;
    int shapeWidth() const;
    int shapeHeight() const;
    // The marker must be intact and the position inside 0..maxCoordinate. A failure is a
    // programming error: it asserts in debug builds; release builds print a trace line and
    // return false so that the caller refuses the sprite.
    bool checkValid() const;
    void setSpriteId(int id) { spriteId = id; }

    NYM_TiledMap* getMap() const { return map; }
    NYM_BaseShape* getShape() const { return shape; }
    int getX() const { return x; }
    int getY() const { return y; }
    int getSpriteId() const { return spriteId; }
    int getDrawSlot() const { return drawSlot; }
    int isMoving() const { return moving; }
    NYM_BaseSprite* getNextInCell() const { return nextInCell; }
    // Links a sprite drawn right after this one; a link that would close a loop is refused.
    void setNextInCell(NYM_BaseSprite* next);
    // The cell under which the map's sprite index holds this sprite, -1 for none (kept by
    // the map, so that a removal clears one entry instead of searching every cell).
    int getIndexedCell() const { return indexedCell; }
    void setIndexedCell(int cell) { indexedCell = cell; }

    static int objectCount;

protected:
    // Whether the sprite still draws `oldShape` in another role, so that dropping it as the
    // main shape must keep observing it.
    virtual bool isStillNeeded(const NYM_BaseShape* oldShape) const;

    NYM_TiledMap* map = nullptr;
    NYM_BaseShape* shape = nullptr;
    int x = 0;
    int y = 0;

private:
    static constexpr std::uint32_t validMarker = 0x53505254; // "SPRT"
    std::uint32_t marker = validMarker;

protected:
    int spriteId = 0;
    int moving = 0;
    NYM_BaseSprite* nextInCell = nullptr;
    int drawSlot = 0;
    int indexedCell = -1;
};
