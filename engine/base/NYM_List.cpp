/*
 * Implements the intrusive list on three fields: head, tail and count. Every change goes through
 * ItemChain's helpers, which keep the three in step. Removal first checks that the item is linked
 * where its neighbours say it is. Lookup walks from the head and asks each item's isIdentical.
 */
#include "engine/base/NYM_List.h"

#include "engine/base/ItemChain.h"

namespace {
using Chain = ItemChain<ListItem>;
} // namespace

int NYM_List::objectCount = 0;

NYM_List::NYM_List() {
    ++objectCount;
}

NYM_List::~NYM_List() {
    removeAll();
    --objectCount;
}

void NYM_List::addHead(ListItem* item) {
    if (item)
        Chain::linkAtHead(head, tail, count, item);
}

void NYM_List::addTail(ListItem* item) {
    if (item)
        Chain::linkAtTail(head, tail, count, item);
}

ListItem* NYM_List::removeHead() {
    ListItem* item = head;
    if (!item)
        return nullptr;
    removeItem(item);
    // removeItem leaves the item's links in place, so they are cleared here before the caller gets
    // an item it may link into another list.
    item->setNext(nullptr);
    item->setPrev(nullptr);
    return item;
}

ListItem* NYM_List::removeTail() {
    ListItem* item = tail;
    if (!item)
        return nullptr;
    removeItem(item);
    item->setNext(nullptr);
    item->setPrev(nullptr);
    return item;
}

// A cheap check that `item` sits in a list and, at the ends, in this one; it keeps a
// stray removeItem from corrupting count, head or tail.
bool NYM_List::isLinkedHere(const ListItem* item) const {
    const ListItem* prev = item->getPrev();
    const ListItem* next = item->getNext();
    bool frontOk = prev ? prev->getNext() == item : head == item;
    bool backOk = next ? next->getPrev() == item : tail == item;
    return frontOk && backOk;
}

void NYM_List::removeItem(ListItem* item) {
    // The count check returns before isLinkedHere reads the item's links, so removing from an
    // empty list touches nothing.
    if (!item || count == 0 || !isLinkedHere(item))
        return;
    Chain::unlink(head, tail, count, item);
}

void NYM_List::removeAll() {
    Chain::deleteAll(head, tail, count);
}

ListItem* NYM_List::findIdentical(const ListItem* probe) const {
    if (!probe)
        return nullptr;
    for (ListItem* item = head; item; item = item->getNext())
        if (probe->isIdentical(item))
            return item;
    return nullptr;
}
