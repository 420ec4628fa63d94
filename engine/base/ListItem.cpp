/*
 * objectCount tracks live items, copies included; assignment changes neither item's links.
 */
#include "engine/base/ListItem.h"

int ListItem::objectCount = 0;

ListItem::ListItem() {
    ++objectCount;
}

ListItem::ListItem(const ListItem&) {
    ++objectCount;
}

ListItem& ListItem::operator=(const ListItem&) {
    return *this;
}

ListItem::~ListItem() {
    --objectCount;
}
