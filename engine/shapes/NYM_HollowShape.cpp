/*
 * Stands in for one table entry until it is needed. resolve selects the main graphics system,
 * makes the table load itself, looks up the entry at `index` and keeps it in `loaded`. Every other
 * member forwards to that shape, or returns a zero, null or -1 default when there is none. lock
 * and unlock set the lock flag on the loaded shape, not on the hollow one.
 */
#include "engine/shapes/NYM_HollowShape.h"

#include "engine/gfx/NYM_Color.h"
#include "engine/shapes/NYM_ShapeTable.h"
#include "engine/shapes/ShapeDisplay.h"

// Counts hollow shapes that are alive.
int NYM_HollowShape::objectCount = 0;

namespace {

const NYM_Color& defaultColour() {
    static const NYM_Color colour(0);
    return colour;
}

} // namespace

NYM_HollowShape::NYM_HollowShape(NYM_ShapeTable* table, int index) : table(table), index(index) {
    ++objectCount;
}

// The loaded shape belongs to its table, which releases it.
NYM_HollowShape::~NYM_HollowShape() {
    --objectCount;
}

NYM_Shape* NYM_HollowShape::resolve() {
    // A table entry that refers back to itself must not recurse forever.
    if (loaded == nullptr && table != nullptr && !resolving) {
        resolving = true;
        ShapeDisplay::selectMainSystem();
        table->ensureLoaded();
        NYM_Shape* shape = table->getShape(index);
        // An entry that is this very hollow shape counts as missing.
        loaded = shape != this ? shape : nullptr;
        resolving = false;
    }
    return loaded;
}

void NYM_HollowShape::lock() {
    if (NYM_Shape* shape = resolve()) {
        // Locking marks the shape that its table owns, which keeps that shape from being
        // destroyed.
        shape->setLocked(1);
    }
}

void NYM_HollowShape::unlock() {
    if (NYM_Shape* shape = resolve()) {
        shape->setLocked(0);
    }
}

int NYM_HollowShape::width() {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->width() : 0;
}

int NYM_HollowShape::height() {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->height() : 0;
}

void NYM_HollowShape::drawTransparent(int x, int y) {
    if (NYM_Shape* shape = resolve()) {
        shape->drawTransparent(x, y);
    }
}

void NYM_HollowShape::drawStretched(int left, int top, int right, int bottom) {
    if (NYM_Shape* shape = resolve()) {
        shape->drawStretched(left, top, right, bottom);
    }
}

int NYM_HollowShape::hasTransparency() {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->hasTransparency() : 0;
}

const NYM_Color& NYM_HollowShape::transparentColor() {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->transparentColor() : defaultColour();
}

const std::uint8_t* NYM_HollowShape::palette() {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->palette() : nullptr;
}

int NYM_HollowShape::isTransparentAt(int x, int y) {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->isTransparentAt(x, y) : 0;
}

// Without a shape this gives -1, the same failure value as the base class.
int NYM_HollowShape::savePCX(const char* filename) {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->savePCX(filename) : -1;
}

int NYM_HollowShape::convertToRuns() {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->convertToRuns() : -1;
}

int NYM_HollowShape::isRunForm() {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->isRunForm() : 0;
}

void NYM_HollowShape::opaqueBounds(int& left, int& top, int& right, int& bottom) {
    if (NYM_Shape* shape = resolve()) {
        shape->opaqueBounds(left, top, right, bottom);
    }
}

// Writes the loaded shape's own record, or nothing and 0 when there is none.
int NYM_HollowShape::serialize(RecordSink& file) {
    NYM_Shape* shape = resolve();
    return shape != nullptr ? shape->serialize(file) : 0;
}
