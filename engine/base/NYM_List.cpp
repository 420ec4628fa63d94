#include "engine/base/NYM_List.h"

int NYM_List::objectCount = 0;

NYM_List::NYM_List() {
    ++objectCount;
}

NYM_List::~NYM_List() {
    removeAll();
    --objectCount;
}

void NYM_List::addHead(ListItem* item) {
    if (!item)
        return;
    item->setPrev(nullptr);
    item->setNext(head);
    if (head)
        head->setPrev(item);
    else
        tail = item;
    head = item;
    ++count;
}

void NYM_List::addTail(ListItem* item) {
    if (!item)
        return;
    item->setNext(nullptr);
    item->setPrev(tail);
    if (tail)
        tail->setNext(item);
    else
        head = item;
    tail = item;
    ++count;
}

ListItem* NYM_List::removeHead() {
    ListItem* item = head;
    if (!item)
        return nullptr;
    removeItem(item);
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
    if (!item || count == 0 || !isLinkedHere(item))
        return;
    ListItem* prev = item->getPrev();
    ListItem* next = item->getNext();
    if (prev)
        prev->setNext(next);
    else
        head = next;
    if (next)
        next->setPrev(prev);
    else
        tail = prev;
    --count;
}

void NYM_List::removeAll() {
    ListItem* item = head;
    head = tail = nullptr;
    count = 0;
    while (item) {
        ListItem* next = item->getNext();
        delete item;
        item = next;
    }
}

ListItem* NYM_List::findIdentical(const ListItem* probe) const {
    if (!probe)
        return nullptr;
    for (ListItem* item = head; item; item = item->getNext())
        if (probe->isIdentical(item))
            return item;
    return nullptr;
}
