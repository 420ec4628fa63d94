/*
 * Counts live items in objectCount and compares items by key alone; an item that is not a HashItem
 * is never identical.
 */
#include "engine/base/HashItem.h"

int HashItem::objectCount = 0;

HashItem::HashItem(std::uintptr_t key, std::int32_t value) : key(key), value(value) {
    ++objectCount;
}

HashItem::~HashItem() {
    --objectCount;
}

bool HashItem::isIdentical(const ListItem* other) const {
    auto* item = dynamic_cast<const HashItem*>(other);
    return item && item->key == key;
}
