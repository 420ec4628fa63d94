#pragma once

#include "engine/base/ListItem.h"

// One (x, y) waypoint of a path.
class NYM_Pair : public ListItem {
public:
    NYM_Pair(int x = 0, int y = 0);
    ~NYM_Pair() override;

    virtual bool equals(const NYM_Pair& other) const { return x == other.x && y == other.y; }
    bool isIdentical(const ListItem* other) const override;

    int x;
    int y;

    static int objectCount;
};
