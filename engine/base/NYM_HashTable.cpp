#include "engine/base/NYM_HashTable.h"

int NYM_HashTable::objectCount = 0;

NYM_HashTable::NYM_HashTable(int bucketCount)
    : _size(bucketCount < 1 ? 1 : bucketCount), buckets(new NYM_List[_size]) {
    ++objectCount;
}

NYM_HashTable::~NYM_HashTable() {
    --objectCount;
}

// Keys are 32-bit values: a negative key or a wider address hashes by its low 32 bits, so
// buckets (and the order of a walk over them) are the same on every platform.
int NYM_HashTable::hashFunc(std::uintptr_t key) const {
    const auto key32 = static_cast<std::uint32_t>(key);
    return static_cast<int>(key32 % static_cast<std::uint32_t>(_size));
}

HashItem* NYM_HashTable::getHashItem(std::uintptr_t key) const {
    HashItem probe(key, 0);
    return static_cast<HashItem*>(buckets[hashFunc(key)].findIdentical(&probe));
}

std::int32_t NYM_HashTable::hashLookup(std::uintptr_t key) const {
    HashItem* item = getHashItem(key);
    return item ? item->getValue() : 0;
}

void NYM_HashTable::hashInsert(std::uintptr_t key, std::int32_t value) {
    if (HashItem* item = getHashItem(key)) {
        item->setValue(value);
        return;
    }
    buckets[hashFunc(key)].addHead(new HashItem(key, value));
}

void NYM_HashTable::hashDelete(std::uintptr_t key) {
    HashItem* item = getHashItem(key);
    if (!item)
        return;
    buckets[hashFunc(key)].removeItem(item);
    delete item;
}
