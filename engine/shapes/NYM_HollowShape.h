#pragma once

#include "engine/shapes/NYM_Shape.h"

class NYM_ShapeTable;

// A deferred reference to a table entry: the entry is loaded the first time the shape is
// drawn or measured, and every slot forwards to it. The loaded shape stays with its table.
class NYM_HollowShape : public NYM_Shape {
public:
    NYM_HollowShape(NYM_ShapeTable* table, int index);
    ~NYM_HollowShape() override;

    // The loaded shape, loading it if needed; null when the table has none.
    NYM_Shape* resolve();
    // The table the entry is read from.
    NYM_ShapeTable* owner() const { return table; }
    void lock();
    void unlock();

    int width() override;
    int height() override;
    void drawTransparent(int x, int y) override;
    void drawStretched(int left, int top, int right, int bottom) override;
    int hasTransparency() override;
    const NYM_Color& transparentColor() override;
    const std::uint8_t* palette() override;
    int isTransparentAt(int x, int y) override;
    int savePCX(const char* filename) override;
    int convertToRuns() override;
    int isRunForm() override;
    void opaqueBounds(int& left, int& top, int& right, int& bottom) override;
    int serialize(RecordSink& file) override;

    static int objectCount;

private:
    NYM_ShapeTable* table;
    int index;
    NYM_Shape* loaded = nullptr;
    bool resolving = false;
};
