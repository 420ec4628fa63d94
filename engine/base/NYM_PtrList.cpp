/*
 * Keeps untyped pointers in PtrListItems that it allocates on add and deletes on every removal;
 * the pointed-to objects are never touched. All linking goes through ItemChain on head, tail and
 * count. The private unlink does no membership check, so the public removals either take the head
 * or tail or find the item by walking from the head.
 */
#include "engine/base/NYM_PtrList.h"

#include "engine/base/ItemChain.h"

#include <cstdint>

int NYM_PtrList::objectCount = 0;

namespace {
using Chain = ItemChain<PtrListItem>;

// All bits set: what a destroyed list's head and tail read.
PtrListItem* const destroyedMarker = reinterpret_cast<PtrListItem*>(~std::uintptr_t{0});
} // namespace

NYM_PtrList::NYM_PtrList() {
    ++objectCount;
}

NYM_PtrList::~NYM_PtrList() {
    removeAll();
    // Written through volatile so the compiler keeps these stores to a dying object.
    *static_cast<PtrListItem* volatile*>(&head) = destroyedMarker;
    *static_cast<PtrListItem* volatile*>(&tail) = destroyedMarker;
    *static_cast<volatile int*>(&count) = -1;
    --objectCount;
}

void NYM_PtrList::addHead(void* pointer) {
    if (!pointer)
        return;
    Chain::linkAtHead(head, tail, count, new PtrListItem(pointer));
}

void NYM_PtrList::addTail(void* pointer) {
    if (!pointer)
        return;
    Chain::linkAtTail(head, tail, count, new PtrListItem(pointer));
}

void NYM_PtrList::unlink(PtrListItem* item) {
    Chain::unlink(head, tail, count, item);
}

void* NYM_PtrList::removeHead() {
    PtrListItem* item = head;
    if (!item)
        return nullptr;
    void* pointer = item->getPtr();
    unlink(item);
    delete item;
    return pointer;
}

void* NYM_PtrList::removeTail() {
    PtrListItem* item = tail;
    if (!item)
        return nullptr;
    void* pointer = item->getPtr();
    unlink(item);
    delete item;
    return pointer;
}

void NYM_PtrList::removeItem(PtrListItem* item) {
    // holdsItem walks the whole list, so removing an item is linear in the list's length.
    if (!item || !holdsItem(item))
        return;
    unlink(item);
    delete item;
}

void NYM_PtrList::remove(void* pointer) {
    // Items never hold null because the add methods refuse it, so remove(nullptr) finds nothing; a
    // pointer stored twice loses only its first item.
    for (PtrListItem* item = head; item; item = item->getNext()) {
        if (item->getPtr() == pointer) {
            unlink(item);
            delete item;
            return;
        }
    }
}

void* NYM_PtrList::contains(void* pointer) const {
    if (!pointer)
        return nullptr;
    for (PtrListItem* item = head; item; item = item->getNext())
        if (item->getPtr() == pointer)
            return pointer;
    return nullptr;
}

bool NYM_PtrList::holdsItem(const PtrListItem* item) const {
    for (PtrListItem* own = head; own; own = own->getNext())
        if (own == item)
            return true;
    return false;
}

void NYM_PtrList::removeAll() {
    Chain::deleteAll(head, tail, count);
}

bool NYM_PtrList::assertOK() const {
    int forward = 0;
    // Each walk stops after count+1 steps, so a cycle in the links ends the loop and gives a
    // mismatch instead of hanging; for example, count 3 with a loop gives forward 4.
    for (PtrListItem* item = head; item && forward <= count; item = item->getNext())
        ++forward;
    int backward = 0;
    for (PtrListItem* item = tail; item && backward <= count; item = item->getPrev())
        ++backward;
    return forward == count && backward == count;
}
