/*
 * A sprite that draws an optional under-shape beneath its shape and walks from waypoint to
 * waypoint. headTo() starts a leg towards one point. Each moveStep() takes the next waypoint from
 * the list's tail once both axes have arrived, lets accelerate() bring pixAdvance towards the
 * value speedProfile() chose, turns the time since the last step into pixels with takeStep(), and
 * stops each axis at its target with settleAxis(). pixAdvance is the time per pixel of path, so
 * smaller values move faster.
 */
#include "engine/world/NYM_EntitySprite.h"

#include "engine/base/NYM_Pair.h"
#include "engine/base/NYM_TimeVal.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/world/NYM_TiledMap.h"

#include <cmath>
#include <cstdio>

int NYM_EntitySprite::objectCount = 0;

namespace {

// The source named in the sprite's speed diagnostics.
constexpr const char* diagnosticSource = "nymw\\entsprite";
// A single step never moves further than this on one axis, so positions cannot overflow
// even after a very long pause between steps.
constexpr std::int64_t maxStepPixels = 200000;

std::int64_t clampStep(std::int64_t m) {
    return m > maxStepPixels ? maxStepPixels : (m < -maxStepPixels ? -maxStepPixels : m);
}

} // namespace

NYM_EntitySprite::NYM_EntitySprite(NYM_TiledMap* map, int x, int y, NYM_BaseShape* shape)
    : NYM_BaseSprite(map, x, y, shape) {
    ++objectCount;
}

NYM_EntitySprite::~NYM_EntitySprite() {
    waypoints.removeAll();
    --objectCount;
}

void NYM_EntitySprite::subjectDestroyed(NYM_Subject* subject) {
    // The same shape may serve as both shapes; forget every use of it.
    if (underShape != nullptr && subject == static_cast<NYM_Subject*>(underShape))
        underShape = nullptr;
    NYM_BaseSprite::subjectDestroyed(subject);
}

void NYM_EntitySprite::getBounds(int& left, int& top, int& right, int& bottom) {
    // Without a shape, the outputs are left as the caller set them.
    if (shape == nullptr)
        return;
    left = x + shapeOffsetX;
    right = left + shape->width();
    bottom = y;
    top = y - shape->height() + shapeOffsetY;
}

void NYM_EntitySprite::setShape(NYM_BaseShape* newShape) {
    NYM_BaseSprite::setShape(newShape);
    // Centre the shape on the cell; the shift rounds towards minus infinity.
    if (shape != nullptr && map != nullptr)
        shapeOffsetX = (map->getCellWidth() - shape->width()) >> 1;
}

void NYM_EntitySprite::draw(int originX, int originY) {
    if (underShape != nullptr) {
        underShape->drawTransparent(originX + x + underOffsetX,
                                    originY + y - underShape->height() + underOffsetY);
    }
    if (shape != nullptr) {
        shape->drawTransparent(originX + x + shapeOffsetX,
                               originY + y + shapeOffsetY - shape->height());
    }
    // The chain of sprites in a cell is drawn from its first sprite, each at the same origin.
    if (nextInCell != nullptr)
        nextInCell->draw(originX, originY);
}

void NYM_EntitySprite::getCenter(int& cx, int& cy) {
    int left = 0, top = 0, right = 0, bottom = 0;
    getBounds(left, top, right, bottom);
    // Taking the vertical offset off the bottom makes cy about y minus half the shape height,
    // whatever shapeOffsetY is.
    bottom -= shapeOffsetY;
    cx = (left + right) / 2;
    cy = (top + bottom) / 2;
}

void NYM_EntitySprite::onNewTarget(int, int) {}

void NYM_EntitySprite::onArrived() {}

void NYM_EntitySprite::onSpeedChanged() {}

void NYM_EntitySprite::setUnderShape(NYM_BaseShape* newShape) {
    // One link serves both shapes when they are the same one; keep it while still needed.
    if (underShape != nullptr && underShape != shape)
        underShape->NYM_Subject::detach(static_cast<NYM_Observer*>(this), false);
    underShape = newShape;
    if (underShape != nullptr)
        underShape->NYM_Subject::attach(static_cast<NYM_Observer*>(this), false);
    if (map != nullptr)
        map->changed();
}

void NYM_EntitySprite::setVelocity(int v) {
    if (v == 0) {
        std::printf("Illegal sprite velocity - %d (%s.%d)\n", v, diagnosticSource, __LINE__);
        std::fflush(stdout);
        v = defaultVelocity;
    }
    // With a fixed speed, or on the first velocity, the speed takes effect at once; with a
    // variable speed, speedProfile sets the target and accelerate() reaches it step by step.
    if (variableSpeed == 0 || velocity == 0) {
        pixAdvance = v;
        targetPixAdvance = v;
    }
    velocity = v;
    if (variableSpeed == 1)
        speedProfile();
}

void NYM_EntitySprite::waypointAt(int fromOldest, int& wx, int& wy) const {
    wx = wy = 0;
    ListItem* item = waypoints.getTail();
    // Index 0 is the tail, the waypoint taken next; an index past the list's end yields (0, 0).
    for (int i = 0; item != nullptr && i < fromOldest; ++i)
        item = item->getPrev();
    if (const auto* pair = static_cast<const NYM_Pair*>(item)) {
        wx = pair->x;
        wy = pair->y;
    }
}

NYM_Pair* NYM_EntitySprite::nextWaypoint() const {
    return static_cast<NYM_Pair*>(waypoints.getTail());
}

void NYM_EntitySprite::headTo(int toX, int toY) {
    moving = 1;
    // onNewTarget runs before the target fields change, so it still sees the previous target.
    onNewTarget(toX, toY);
    targetX = toX;
    targetY = toY;
    arrivedX = arrivedY = 0;
    deltaX = targetX - x;
    deltaY = targetY - y;
    // 64-bit squares: a leg across the whole coordinate range would overflow 32 bits.
    const std::int64_t squares =
        static_cast<std::int64_t>(deltaX) * deltaX + static_cast<std::int64_t>(deltaY) * deltaY;
    // Deltas of (3, 4) give a distance of 5.
    distance = static_cast<int>(std::sqrt(static_cast<double>(squares)) + 0.5);
    remainderX = remainderY = 0;
    lastTick = NYM_TimeVal::getCurrent();
}

void NYM_EntitySprite::takeStep(int& mx, int& my) {
    const std::int32_t now = NYM_TimeVal::getCurrent();
    // Unsigned subtraction keeps the elapsed time correct across a wrap of the tick counter.
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                                   static_cast<std::uint32_t>(lastTick));
    // Only gaps longer than half a pixel's time enter the running average, and each one halves the
    // weight of the earlier ones.
    if (elapsed > (pixAdvance >> 1))
        averageStepTime =
            static_cast<int>((static_cast<std::int64_t>(averageStepTime) + elapsed) >> 1);
    lastTick = now;
    // n is the number of pixels whose time has passed, at least one per call.
    std::int64_t n = pixAdvance != 0 ? elapsed / pixAdvance : 1;
    if (n < 1)
        n = 1;
    // Once an axis has passed its target, its delta is turned to point back at the target.
    if ((targetX < x && deltaX > 0) || (targetX > x && deltaX < 0))
        deltaX = -deltaX;
    if ((targetY < y && deltaY > 0) || (targetY > y && deltaY < 0))
        deltaY = -deltaY;
    if (distance == 0) {
        mx = my = 0;
        return;
    }
    // The remainders carry what each division drops: with deltas (3, 4), distance 5 and n 1, x
    // moves 0, 1, 0, 1, 1 over five steps, 3 in all, without drifting off the line.
    const std::int64_t sX = n * deltaX + remainderX;
    const std::int64_t sY = n * deltaY + remainderY;
    const std::int64_t stepX = sX / distance;
    const std::int64_t stepY = sY / distance;
    remainderX = static_cast<int>(sX - stepX * distance);
    remainderY = static_cast<int>(sY - stepY * distance);
    mx = static_cast<int>(clampStep(stepX));
    my = static_cast<int>(clampStep(stepY));
}

void NYM_EntitySprite::accelerate() {
    if (accelStep == 0)
        return;
    // Reaching the target speed ends acceleration, and a step that would go past it lands exactly
    // on it.
    if (pixAdvance == targetPixAdvance) {
        accelStep = 0;
        return;
    }
    pixAdvance += accelStep;
    if ((accelStep > 0 && pixAdvance >= targetPixAdvance) ||
        (accelStep < 0 && pixAdvance <= targetPixAdvance)) {
        pixAdvance = targetPixAdvance;
        accelStep = 0;
    }
    if (pixAdvance == 0) {
        std::printf("Pix advance is zero!!! %s.%d\n", diagnosticSource, __LINE__);
        std::fflush(stdout);
        pixAdvance = 1;
    }
    onSpeedChanged();
}

void NYM_EntitySprite::speedProfile() {
    // Longer queues travel faster and change speed more quickly.
    struct Band {
        int percent;
        int divisor;
        int step;
    };
    static constexpr Band bands[] = {
        {100, 1, 1}, {100, 1, 1}, {100, 1, 1}, {80, 1, 1}, {65, 1, 2}, {100, 2, 3}, {100, 3, 4},
    };
    constexpr int lastBand = static_cast<int>(sizeof bands / sizeof bands[0]) - 1;
    const int queued = waypoints.getCount();
    // The band is chosen by queue length, and the last band serves every longer queue. With
    // velocity 30, four queued waypoints give 30 * 65 / 100 = 19 with steps of 2, and five give 30
    // / 2 = 15 with steps of 3.
    const Band& band = bands[queued < lastBand ? queued : lastBand];
    targetPixAdvance = velocity * band.percent / 100 / band.divisor;
    // A target that rounds to zero becomes 1 with the velocity's sign.
    if (targetPixAdvance == 0)
        targetPixAdvance = velocity > 0 ? 1 : -1;
    if (targetPixAdvance > pixAdvance)
        accelStep = band.step;
    else if (targetPixAdvance < pixAdvance)
        accelStep = -band.step;
    else
        accelStep = 0;
}

// arrived is only ever set here, when the axis reaches or passes its target. Going from 10 towards
// 20, a step to 23 keeps 23 when the next waypoint is at 30, and stops at 20 when it is at 15 or
// when there is none.
int NYM_EntitySprite::settleAxis(int position, int target, int next, bool hasNext, int stepped,
                                 int& arrived) {
    if (stepped == target) {
        arrived = 1;
        return stepped;
    }
    const bool passedGoingLeft = target < position && stepped < target;
    const bool passedGoingRight = target > position && stepped > target;
    if (!passedGoingLeft && !passedGoingRight)
        return stepped;
    arrived = 1;
    if (!hasNext)
        return target;
    // Keep the overshoot when the next waypoint lies further the same way.
    const bool nextFurther = passedGoingLeft ? next < stepped : next > stepped;
    return nextFurther ? stepped : target;
}

void NYM_EntitySprite::moveStep() {
    // A leg always joins two different points, so a zero distance means no target yet.
    if (distance == 0)
        return;
    // Waypoints are taken until one differs from the current position; an empty list ends the walk
    // and calls onArrived().
    while (arrivedX == 1 && arrivedY == 1) {
        if (waypoints.isEmpty()) {
            moving = 0;
            onArrived();
            return;
        }
        auto* waypoint = static_cast<NYM_Pair*>(waypoints.removeTail());
        const int wx = waypoint->x;
        const int wy = waypoint->y;
        delete waypoint;
        if (variableSpeed == 1)
            speedProfile();
        if (wx == x && wy == y)
            continue;
        // headTo resets lastTick, so the old tick is put back and the time since the last step
        // still counts on the new leg.
        const std::int32_t keptTick = lastTick;
        headTo(wx, wy);
        lastTick = keptTick;
    }
    accelerate();
    int mx = 0, my = 0;
    takeStep(mx, my);
    const NYM_Pair* next = nextWaypoint();
    const bool hasNext = next != nullptr;
    // Each axis settles on its own, so one may arrive before the other; both must arrive before
    // the next waypoint is taken.
    const int nx = settleAxis(x, targetX, hasNext ? next->x : 0, hasNext, x + mx, arrivedX);
    const int ny = settleAxis(y, targetY, hasNext ? next->y : 0, hasNext, y + my, arrivedY);
    moveTo(nx, ny);
}
