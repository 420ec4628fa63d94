#pragma once

// An item of NYM_PtrList holding one untyped pointer it does not own.
class PtrListItem {
public:
    explicit PtrListItem(void* pointer = nullptr);
    PtrListItem(const PtrListItem&) = delete;
    PtrListItem& operator=(const PtrListItem&) = delete;
    virtual ~PtrListItem();

    // Whether both items hold the same pointer.
    virtual bool isIdentical(const PtrListItem* other) const;

    void* getPtr() const { return ptr; }
    void setPtr(void* pointer) { ptr = pointer; }
    PtrListItem* getNext() const { return next; }
    PtrListItem* getPrev() const { return prev; }
    void setNext(PtrListItem* item) { next = item; }
    void setPrev(PtrListItem* item) { prev = item; }

    static int objectCount;

private:
    PtrListItem* next = nullptr;
    void* ptr = nullptr;
    PtrListItem* prev = nullptr;
};
