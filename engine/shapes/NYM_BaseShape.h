#pragma once

#include "engine/base/NYM_Subject.h"

#include <cstdint>

class NYM_AnimatedShape;
class NYM_Color;
class NYM_MapShape;

// Anything the engine can draw at a position: a tile, an object, a frame of a sprite. Views
// observe shapes that change by themselves (animations). Coordinates are pixels of the
// current graphics system. Maps, sprites and widgets only point to shapes; tables own them.
class NYM_BaseShape : public NYM_Subject {
public:
    NYM_BaseShape();
    // A locked shape must not be destroyed.
    ~NYM_BaseShape() override;

    virtual int width() = 0;
    virtual int height() = 0;
    // Draws with (x, y) as the top-left corner; by default the same as drawTransparent.
    virtual void draw(int x, int y);
    // Draws, leaving the shape's transparent pixels untouched.
    virtual void drawTransparent(int x, int y) = 0;
    // Draws scaled into the rectangle, bounds inclusive.
    virtual void drawStretched(int left, int top, int right, int bottom) = 0;
    virtual int hasTransparency() = 0;
    virtual const NYM_Color& transparentColor() = 0;
    // 256 entries of blue, green, red, reserved, or null.
    virtual const std::uint8_t* palette() = 0;
    // 1 when the pixel at (x, y), relative to the top-left corner, is transparent.
    virtual int isTransparentAt(int x, int y) = 0;
    // Writes the shape as a PCX picture; 0 on success, -1 on failure.
    virtual int savePCX(const char* filename);
    // Changes to the run-length form; 0 when converted, -1 when not.
    virtual int convertToRuns();
    virtual int isRunForm();
    // The smallest rectangle (inclusive) holding all opaque pixels.
    virtual void opaqueBounds(int& left, int& top, int& right, int& bottom) = 0;

    // What kind of shape this is, asked for every tile of every frame (cheaper than a cast).
    virtual NYM_MapShape* asMapShape() { return nullptr; }
    virtual NYM_AnimatedShape* asAnimatedShape() { return nullptr; }

    int isLocked() const { return locked; }
    void setLocked(int flag) { locked = flag; }

    static int objectCount;

protected:
    int locked = 0;
};
