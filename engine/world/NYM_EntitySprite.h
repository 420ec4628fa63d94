#pragma once

#include "engine/base/NYM_List.h"
#include "engine/world/NYM_BaseSprite.h"

#include <cstdint>

class NYM_Pair;

// A sprite with drawing offsets, an optional shape drawn beneath its own, and the mechanics
// of travel: legs along straight lines in whole-pixel steps with the fractions carried over,
// a speed in milliseconds per pixel that accelerates towards a target speed, and a queue of
// waypoints (newest at the head, the next one to travel to at the tail).
class NYM_EntitySprite : public NYM_BaseSprite {
public:
    static constexpr int defaultVelocity = 20;

    NYM_EntitySprite(NYM_TiledMap* map, int x, int y, NYM_BaseShape* shape);
    ~NYM_EntitySprite() override;

    void subjectDestroyed(NYM_Subject* subject) override;
    void getBounds(int& left, int& top, int& right, int& bottom) override;
    void setShape(NYM_BaseShape* newShape) override;
    void draw(int originX, int originY) override;
    void getCenter(int& cx, int& cy) override;
    virtual void onNewTarget(int targetX, int targetY);
    virtual void onArrived();
    virtual void onSpeedChanged();
    virtual void clearPath() = 0;
    virtual void goTo(int targetX, int targetY, int shortcut) = 0;
    // Moves the sprite at most once along its path. Does nothing before the first target.
    virtual void moveStep();

    void setUnderShape(NYM_BaseShape* newShape);
    void setShapeOffsetY(int dy) { shapeOffsetY = dy; }
    void setVelocity(int v);
    void setVariableSpeed(int flag) { variableSpeed = flag; }

    NYM_BaseShape* getUnderShape() const { return underShape; }
    int getShapeOffsetX() const { return shapeOffsetX; }
    int getShapeOffsetY() const { return shapeOffsetY; }
    int getDistance() const { return distance; }
    int getRemainderX() const { return remainderX; }
    int getRemainderY() const { return remainderY; }
    int getArrivedX() const { return arrivedX; }
    int getArrivedY() const { return arrivedY; }
    int getVelocity() const { return velocity; }
    int getPixAdvance() const { return pixAdvance; }
    int getAccelStep() const { return accelStep; }
    int getTargetPixAdvance() const { return targetPixAdvance; }
    int getTargetX() const { return targetX; }
    int getTargetY() const { return targetY; }
    int waypointCount() const { return waypoints.getCount(); }
    // The queued waypoints, oldest (next to travel to) first.
    void waypointAt(int fromOldest, int& wx, int& wy) const;
    int getAverageStepTime() const { return averageStepTime; }

    static int objectCount;

protected:
    bool isStillNeeded(const NYM_BaseShape* oldShape) const override {
        return oldShape == underShape;
    }
    void headTo(int toX, int toY);
    void takeStep(int& mx, int& my);
    void accelerate();
    void speedProfile();
    NYM_Pair* nextWaypoint() const;

    NYM_BaseShape* underShape = nullptr;
    int shapeOffsetX = 0;
    int shapeOffsetY = 0;
    int underOffsetX = 0;
    int underOffsetY = 0;
    int distance = 0;
    int deltaX = 0;
    int deltaY = 0;
    int remainderX = 0;
    int remainderY = 0;
    int arrivedX = 0;
    int arrivedY = 0;
    int variableSpeed = 1;
    int velocity = defaultVelocity;
    int pixAdvance = defaultVelocity;
    int accelStep = 0;
    int targetPixAdvance = defaultVelocity;
    NYM_List waypoints;
    int targetX = 0;
    int targetY = 0;
    std::int32_t lastTick = 0;
    int averageStepTime = 0;

private:
    // Where the pass over the next waypoint leaves nx on one axis (see moveStep).
    static int settleAxis(int position, int target, int next, bool hasNext, int stepped,
                          int& arrived);
};
