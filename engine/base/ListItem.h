#pragma once

// An item of an intrusive doubly linked list (NYM_List). Derive from it; the list owns
// its items and deletes them through the virtual destructor.
class ListItem {
public:
    ListItem();
    // A copy is a new, unlinked item: links belong to the list, not to the value.
    ListItem(const ListItem& other);
    ListItem& operator=(const ListItem& other);
    virtual ~ListItem();

    // Whether `other` stands for the same thing as this item (used by findIdentical).
    virtual bool isIdentical(const ListItem* other) const = 0;

    ListItem* getNext() const { return next; }
    ListItem* getPrev() const { return prev; }
    void setNext(ListItem* item) { next = item; }
    void setPrev(ListItem* item) { prev = item; }

    static int objectCount;

private:
    ListItem* next = nullptr;
    ListItem* prev = nullptr;
};
