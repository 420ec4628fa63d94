#pragma once

class NYM_Shape;

// A numbered collection of shapes that can be saved to a file.
class NYM_BaseTable {
public:
    virtual ~NYM_BaseTable() = default;
    // 1 when written, 0 when the file could not be written.
    virtual int saveTable(const char* name) = 0;
    virtual int saveTableCompressed(const char* name) = 0;
    virtual int maxCompressedSize() = 0;
    virtual int getCount() = 0;
    virtual void setShape(int index, NYM_Shape* shape) = 0;
    // The shape at `index`, or null.
    virtual NYM_Shape* getShape(int index) = 0;
    virtual int firstFreeIndex() = 0;
    // Wraps every image shape in an NYM_MapShape.
    virtual void makeMapShapes() {}
};
