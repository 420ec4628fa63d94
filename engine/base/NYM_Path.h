#pragma once

#include "engine/base/NYM_List.h"
#include "engine/base/NYM_Pair.h"

// A list of (x, y) waypoints. The path owns its pairs.
class NYM_Path {
public:
    NYM_Path();
    NYM_Path(const NYM_Path&) = delete;
    NYM_Path& operator=(const NYM_Path&) = delete;
    virtual ~NYM_Path();

    virtual void addHead(int x, int y);
    virtual void addTail(int x, int y);
    // Release the first (last) pair; false when the path is empty.
    virtual bool removeHead();
    virtual bool removeTail();
    virtual void removeAll();

    int getSize() const { return path.getCount(); }
    NYM_List& getPathList() { return path; }
    const NYM_List& getPathList() const { return path; }
    // Finds the first pair equal to (x, y) and removes every pair after it; false when
    // there is no such pair.
    bool removeAfter(int x, int y);
    // The first (last) pair; false (and x, y untouched) when the path is empty.
    bool getFirst(int& x, int& y) const;
    bool getLast(int& x, int& y) const;
    // Writes the path to standard output.
    void printPath() const;

    static int objectCount;

private:
    NYM_List path;
};
