#pragma once

#include "engine/base/HashItem.h"
#include "engine/base/NYM_List.h"

#include <cstdint>
#include <memory>

// Integer keys to integer values in a fixed number of buckets, each a list of HashItems.
class NYM_HashTable {
public:
    // A bucket count below 1 is taken as 1.
    explicit NYM_HashTable(int bucketCount);
    NYM_HashTable(const NYM_HashTable&) = delete;
    NYM_HashTable& operator=(const NYM_HashTable&) = delete;
    ~NYM_HashTable();

    int hashFunc(std::uintptr_t key) const;
    HashItem* getHashItem(std::uintptr_t key) const;
    // The stored value, or 0 when the key is absent (indistinguishable from a stored 0).
    std::int32_t hashLookup(std::uintptr_t key) const;
    // Replaces the value of an existing key, else adds a new item at its bucket's head.
    void hashInsert(std::uintptr_t key, std::int32_t value);
    void hashDelete(std::uintptr_t key);

    int getSize() const { return _size; }

    static int objectCount;

private:
    int _size;
    std::unique_ptr<NYM_List[]> buckets;
};
