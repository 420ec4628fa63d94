/*
 * Tests three engine containers: NYM_List, a doubly linked list of ListItems; NYM_PtrList, which
 * links items around pointers it does not own; and the bucketed NYM_HashTable. The objectCount
 * statics of ListItem, PtrListItem and HashItem count live items. Comparing them before and after
 * a scope shows which container deletes which items. numbers and numbersBackwards walk a list
 * through its next and prev links, so both directions can be checked.
 */
#include "engine/base/NYM_HashTable.h"
#include "engine/base/NYM_List.h"
#include "engine/base/NYM_PtrList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

struct NumberItem : ListItem {
    explicit NumberItem(int n) : n(n) {}
    bool isIdentical(const ListItem* other) const override {
        // The other item is taken to be a NumberItem, and only n is compared.
        return static_cast<const NumberItem*>(other)->n == n;
    }
    int n;
};

std::vector<int> numbers(const NYM_List& list) {
    std::vector<int> out;
    for (ListItem* item = list.getHead(); item; item = item->getNext())
        out.push_back(static_cast<NumberItem*>(item)->n);
    return out;
}

std::vector<int> numbersBackwards(const NYM_List& list) {
    std::vector<int> out;
    for (ListItem* item = list.getTail(); item; item = item->getPrev())
        out.push_back(static_cast<NumberItem*>(item)->n);
    return out;
}

} // namespace

TEST(NYM_ListTest, AddsNewestFirstAndUnlinksAtBothEnds) {
    NYM_List list;
    // Removing from an empty list returns nullptr.
    EXPECT_EQ(list.removeHead(), nullptr);
    EXPECT_EQ(list.removeTail(), nullptr);
    EXPECT_EQ(list.getCount(), 0);

    for (int n : {1, 2, 3})
        list.addHead(new NumberItem(n));
    list.addTail(new NumberItem(0));
    EXPECT_EQ(numbers(list), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(numbersBackwards(list), (std::vector<int>{0, 1, 2, 3}));

    ListItem* head = list.removeHead();
    ListItem* tail = list.removeTail();
    EXPECT_EQ(static_cast<NumberItem*>(head)->n, 3);
    EXPECT_EQ(static_cast<NumberItem*>(tail)->n, 0);
    // Items taken off either end have both links cleared and belong to the caller, which deletes
    // them.
    for (ListItem* removed : {head, tail}) {
        EXPECT_EQ(removed->getNext(), nullptr);
        EXPECT_EQ(removed->getPrev(), nullptr);
        delete removed;
    }
    EXPECT_EQ(numbers(list), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.getCount(), 2);
}

TEST(NYM_ListTest, RemoveItemKeepsTheItemsOwnLinksAndIgnoresStrangers) {
    NYM_List list;
    auto* a = new NumberItem(1);
    auto* b = new NumberItem(2);
    auto* c = new NumberItem(3);
    list.addTail(a);
    list.addTail(b);
    list.addTail(c);

    // Unlinks b; its neighbours now point past it in both directions.
    list.removeItem(b);
    EXPECT_EQ(numbers(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(numbersBackwards(list), (std::vector<int>{3, 1}));
    // A walker that removes the current item can still step on from it.
    EXPECT_EQ(b->getNext(), c);
    EXPECT_EQ(b->getPrev(), a);
    delete b;

    NumberItem stranger(9);
    // An item not in the list and nullptr are both ignored, so the count stays at 2.
    list.removeItem(&stranger);
    list.removeItem(nullptr);
    EXPECT_EQ(list.getCount(), 2);

    list.removeItem(a);
    list.removeItem(c);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.getHead(), nullptr);
    EXPECT_EQ(list.getTail(), nullptr);
    // Removed items are the caller's to delete.
    delete a;
    delete c;
}

TEST(NYM_ListTest, FindsIdenticalAndOwnsItsItems) {
    int before = ListItem::objectCount;
    {
        NYM_List list;
        for (int n : {4, 5, 4})
            list.addTail(new NumberItem(n));
        NumberItem probe(4);
        // The first match from the head is returned, even though a second 4 follows.
        EXPECT_EQ(list.findIdentical(&probe), list.getHead());
        NumberItem missing(7);
        EXPECT_EQ(list.findIdentical(&missing), nullptr);
        // Three items in the list plus the two probes on the stack.
        EXPECT_EQ(ListItem::objectCount, before + 5);
    }
    // The list's destructor deleted its three items.
    EXPECT_EQ(ListItem::objectCount, before);
}

TEST(NYM_PtrListTest, HoldsPointersItDoesNotOwn) {
    int a = 0, b = 0, c = 0;
    NYM_PtrList list;
    // Null pointers are not stored.
    list.addHead(nullptr);
    list.addTail(nullptr);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.removeHead(), nullptr);

    list.addHead(&a);
    list.addHead(&b);
    list.addTail(&c);
    EXPECT_EQ(list.getHead(), &b);
    EXPECT_EQ(list.getTail(), &c);
    EXPECT_EQ(list.contains(&a), &a);
    EXPECT_TRUE(list.assertOK());

    NYM_PtrList other;
    other.addHead(&a);
    // An item belonging to another list is ignored, even though it holds the same pointer.
    list.removeItem(other.getHeadItem());
    EXPECT_EQ(list.getCount(), 3);
    EXPECT_FALSE(list.holdsItem(other.getHeadItem()));

    // remove finds the item by the pointer it holds.
    list.remove(&a);
    EXPECT_EQ(list.contains(&a), nullptr);
    EXPECT_EQ(list.removeTail(), &c);
    EXPECT_EQ(list.removeHead(), &b);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.getHeadItem(), nullptr);
    EXPECT_EQ(list.getTailItem(), nullptr);
    EXPECT_TRUE(list.assertOK());
}

TEST(NYM_PtrListTest, DestroyedListCarriesAllBitsSet) {
    int items = PtrListItem::objectCount;
    // Zeroed storage and placement new let the test read the object's bytes after its destructor
    // has run.
    alignas(NYM_PtrList) unsigned char storage[sizeof(NYM_PtrList)] = {};
    auto* list = new (storage) NYM_PtrList;
    int x = 0;
    list->addHead(&x);
    list->addHead(&x);
    list->~NYM_PtrList();
    // The destructor freed both items the list created.
    EXPECT_EQ(PtrListItem::objectCount, items);

    // head, tail and count lie first in the object.
    constexpr size_t marked = 2 * sizeof(void*) + sizeof(int);
    static_assert(sizeof(NYM_PtrList) >= marked);
    // Each byte of head, tail and count reads 0xFF after destruction, though the storage started
    // at 0.
    for (size_t k = 0; k < marked; ++k)
        EXPECT_EQ(storage[k], 0xFF) << "byte " << k;
}

TEST(NYM_HashTableTest, InsertReplaceLookupDelete) {
    int itemsBefore = HashItem::objectCount;
    {
        NYM_HashTable table(4);
        // Keys are reduced modulo the size: 0xFFFFFFFF is 4294967295, which leaves 3 over 4.
        EXPECT_EQ(table.hashFunc(0xFFFFFFFFu), 3);
        // The key counts as an unsigned 32-bit number: a negative key is 2^32 - 1 and a
        // wider one keeps its low 32 bits, whatever the width of an address.
        struct Bucket {
            std::uintptr_t key;
            int size;
            int bucket;
        } buckets[] = {{static_cast<std::uintptr_t>(-1), 7, 3},
                       {static_cast<std::uintptr_t>(-2), 7, 2},
                       {static_cast<std::uintptr_t>(std::int64_t{-100}), 1000, 196},
                       {(std::uintptr_t{1} << 32) + 5, 7, 5}};
        // -1 becomes 4294967295, which leaves 3 over 7. -100 becomes 4294967196, which leaves 196
        // over 1000. 2^32 + 5 keeps its low part 5.
        for (const Bucket& b : buckets)
            EXPECT_EQ(NYM_HashTable(b.size).hashFunc(b.key), b.bucket) << b.key;
        // 1, 5 and 9 share a bucket.
        table.hashInsert(1, 10);
        table.hashInsert(5, 50);
        table.hashInsert(9, 0);
        // A second insert of key 5 replaces its value instead of adding an item, so only three
        // items exist.
        table.hashInsert(5, 55);
        EXPECT_EQ(HashItem::objectCount, itemsBefore + 3);

        struct Case {
            std::uintptr_t key;
            std::int32_t value;
            bool present;
        } cases[] = {{1, 10, true}, {5, 55, true}, {9, 0, true}, {13, 0, false}, {2, 0, false}};
        for (const Case& c : cases) {
            EXPECT_EQ(table.hashLookup(c.key), c.value) << c.key;
            EXPECT_EQ(table.getHashItem(c.key) != nullptr, c.present) << c.key;
        }

        table.hashDelete(5);
        // Deleting an absent key does nothing.
        table.hashDelete(77);
        EXPECT_EQ(table.getHashItem(5), nullptr);
        EXPECT_EQ(table.hashLookup(1), 10);
        EXPECT_EQ(table.hashLookup(9), 0);
        EXPECT_EQ(HashItem::objectCount, itemsBefore + 2);
    }
    EXPECT_EQ(HashItem::objectCount, itemsBefore);

    // A table asked for size 0 gets one bucket and still stores and finds keys.
    NYM_HashTable degenerate(0);
    degenerate.hashInsert(42, 7);
    EXPECT_EQ(degenerate.getSize(), 1);
    EXPECT_EQ(degenerate.hashLookup(42), 7);
}
