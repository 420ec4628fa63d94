#pragma once

// The linking shared by the engine's doubly linked lists: their items carry their own
// previous and next links (getPrev, getNext, setPrev, setNext), and each list keeps a head,
// a tail and a count of its own.
template <typename Item> class ItemChain {
public:
    static void linkAtHead(Item*& head, Item*& tail, int& count, Item* item) {
        item->setPrev(nullptr);
        item->setNext(head);
        if (head)
            head->setPrev(item);
        else
            tail = item;
        head = item;
        ++count;
    }

    static void linkAtTail(Item*& head, Item*& tail, int& count, Item* item) {
        item->setNext(nullptr);
        item->setPrev(tail);
        if (tail)
            tail->setNext(item);
        else
            head = item;
        tail = item;
        ++count;
    }

    // Takes a linked item out, joining its neighbours; the item keeps its own links.
    static void unlink(Item*& head, Item*& tail, int& count, Item* item) {
        Item* prev = item->getPrev();
        Item* next = item->getNext();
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

    // Empties the chain first, then deletes what it held, so a destructor that looks at the
    // list finds it empty.
    static void deleteAll(Item*& head, Item*& tail, int& count) {
        Item* item = head;
        head = tail = nullptr;
        count = 0;
        while (item) {
            Item* next = item->getNext();
            delete item;
            item = next;
        }
    }
};
