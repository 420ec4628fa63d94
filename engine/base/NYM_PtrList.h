#pragma once

#include "engine/base/PtrListItem.h"

// A list of untyped pointers, newest first when filled with addHead. The list owns its
// PtrListItems, never the objects they point to.
class NYM_PtrList {
public:
    NYM_PtrList();
    NYM_PtrList(const NYM_PtrList&) = delete;
    NYM_PtrList& operator=(const NYM_PtrList&) = delete;
    // Removes every item, then sets head, tail and count to all bits set so that use of a
    // destroyed list stands out in a debugger.
    ~NYM_PtrList();

    // A null pointer is ignored.
    void addHead(void* pointer);
    void addTail(void* pointer);
    // Unlink and delete the first (last) item and return its pointer; null when empty.
    void* removeHead();
    void* removeTail();
    // Unlinks and deletes `item`; an item of another list (or null) is left alone.
    void removeItem(PtrListItem* item);
    // Removes the first item holding `pointer`.
    void remove(void* pointer);
    // `pointer` when an item holds it, else null.
    void* contains(void* pointer) const;
    bool holdsItem(const PtrListItem* item) const;
    void removeAll();

    void* getHead() const { return head ? head->getPtr() : nullptr; }
    void* getTail() const { return tail ? tail->getPtr() : nullptr; }
    PtrListItem* getHeadItem() const { return head; }
    PtrListItem* getTailItem() const { return tail; }
    int getCount() const { return count; }
    bool isEmpty() const { return count == 0; }

    // Walks the list from both ends; true when both walks agree with count.
    bool assertOK() const;

    static int objectCount;

private:
    void unlink(PtrListItem* item);

    PtrListItem* head = nullptr;
    PtrListItem* tail = nullptr;
    int count = 0;
};
