/*
 * Gives waypoints value equality: isIdentical matches only another NYM_Pair for which equals
 * holds, so findIdentical finds pairs by coordinates.
 */
#include "engine/base/NYM_Pair.h"

int NYM_Pair::objectCount = 0;

NYM_Pair::NYM_Pair(int x, int y) : x(x), y(y) {
    ++objectCount;
}

NYM_Pair::~NYM_Pair() {
    --objectCount;
}

bool NYM_Pair::isIdentical(const ListItem* other) const {
    auto* pair = dynamic_cast<const NYM_Pair*>(other);
    return pair && equals(*pair);
}
