/*
 * Wraps an owning NYM_List of NYM_Pair items. The add methods allocate pairs, the remove methods
 * delete what the list unlinks, and reads cast list items back to NYM_Pair.
 */
#include "engine/base/NYM_Path.h"

#include <cstdio>

int NYM_Path::objectCount = 0;

NYM_Path::NYM_Path() {
    ++objectCount;
}

NYM_Path::~NYM_Path() {
    --objectCount;
}

void NYM_Path::addHead(int x, int y) {
    path.addHead(new NYM_Pair(x, y));
}

void NYM_Path::addTail(int x, int y) {
    path.addTail(new NYM_Pair(x, y));
}

bool NYM_Path::removeHead() {
    ListItem* pair = path.removeHead();
    delete pair;
    return pair != nullptr;
}

bool NYM_Path::removeTail() {
    ListItem* pair = path.removeTail();
    delete pair;
    return pair != nullptr;
}

void NYM_Path::removeAll() {
    path.removeAll();
}

bool NYM_Path::removeAfter(int x, int y) {
    NYM_Pair probe(x, y);
    ListItem* found = path.findIdentical(&probe);
    if (!found)
        return false;
    // For pairs (1,1),(2,2),(3,3), removeAfter(2,2) finds the middle pair and deletes tail pairs
    // until it is last, leaving two.
    while (path.getTail() != found)
        removeTail();
    return true;
}

bool NYM_Path::getFirst(int& x, int& y) const {
    // The cast holds while only NYM_Pairs are linked, which the add methods keep; getPathList also
    // gives outside code access to the list.
    auto* pair = static_cast<const NYM_Pair*>(path.getHead());
    if (!pair)
        return false;
    x = pair->x;
    y = pair->y;
    return true;
}

bool NYM_Path::getLast(int& x, int& y) const {
    auto* pair = static_cast<const NYM_Pair*>(path.getTail());
    if (!pair)
        return false;
    x = pair->x;
    y = pair->y;
    return true;
}

void NYM_Path::printPath() const {
    std::printf("PATH:\n");
    if (path.isEmpty())
        std::printf("\tpath size = 0\n");
    for (const ListItem* item = path.getHead(); item; item = item->getNext()) {
        auto* pair = static_cast<const NYM_Pair*>(item);
        std::printf("\t%d,%d\n", pair->x, pair->y);
    }
    std::fflush(stdout);
}
