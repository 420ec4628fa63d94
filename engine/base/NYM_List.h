#pragma once

#include "engine/base/ListItem.h"

// An intrusive doubly linked list of ListItems. The list owns its items: removeAll and
// the destructor delete them; the remove operations only unlink.
class NYM_List {
public:
    NYM_List();
    NYM_List(const NYM_List&) = delete;
    NYM_List& operator=(const NYM_List&) = delete;
    ~NYM_List();

    void addHead(ListItem* item);
    void addTail(ListItem* item);
    // Unlinks and returns the first (last) item with its links cleared, or null when empty.
    ListItem* removeHead();
    ListItem* removeTail();
    // Unlinks `item`; its own links are left as they were so a caller walking the list can
    // still step on from it. Null, an empty list or an item that is not linked do nothing.
    void removeItem(ListItem* item);
    // Deletes every item.
    void removeAll();
    // The first item for which probe->isIdentical(item) holds, or null.
    ListItem* findIdentical(const ListItem* probe) const;

    ListItem* getHead() const { return head; }
    ListItem* getTail() const { return tail; }
    int getCount() const { return count; }
    bool isEmpty() const { return count == 0; }

    static int objectCount;

private:
    bool isLinkedHere(const ListItem* item) const;

    int count = 0;
    ListItem* head = nullptr;
    ListItem* tail = nullptr;
};
