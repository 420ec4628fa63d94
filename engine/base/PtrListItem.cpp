/*
 * Counts live items in objectCount; isIdentical compares only the held pointers and is false for a
 * null other.
 */
#include "engine/base/PtrListItem.h"

int PtrListItem::objectCount = 0;

PtrListItem::PtrListItem(void* pointer) : ptr(pointer) {
    ++objectCount;
}

PtrListItem::~PtrListItem() {
    --objectCount;
}

bool PtrListItem::isIdentical(const PtrListItem* other) const {
    return other && other->ptr == ptr;
}
